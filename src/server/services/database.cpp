/*
 * Wraps SQLite's C calls so that a failed open, prepare, bind, step or exec becomes a
 * DatabaseError carrying SQLite's own message. A Statement comes from a Database::Use and goes
 * through bind, step and column reads while that Use holds the lock. All threads share the one
 * connection, so its last error, last rowid and change count mean something only under that lock.
 */
#include "server/services/database.h"

#include <sqlite3.h>

namespace server::services {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no store"));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed, so the view needs no terminating zero.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        Fail(db, "prepare");
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// Emptying the source leaves its destructor a null to finalize, which SQLite ignores; otherwise
// the statement would be finalized twice.
Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a caller's temporary may die before Step.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // NULL reads as an empty text; IsNull tells the two apart.
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. A failed open can
        // still leave a handle to close.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open " + file.string() + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);
    // Write-ahead mode with full syncs: an acknowledged write survives the process being killed.
    Use use(*this);
    use.Exec("PRAGMA journal_mode=WAL");
    use.Exec("PRAGMA synchronous=FULL");
    use.Exec("PRAGMA foreign_keys=ON");
}

Database::~Database() { sqlite3_close(db_); }

void Database::Use::Exec(std::string_view sql) {
    // sqlite3_exec needs a terminated string, which a view does not promise.
    const std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(db_.db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown";
        sqlite3_free(error);
        throw DatabaseError("exec: " + why);
    }
}

std::int64_t Database::Use::LastInsertId() const { return sqlite3_last_insert_rowid(db_.db_); }

int Database::Use::Changes() const { return sqlite3_changes(db_.db_); }

}  // namespace server::services
