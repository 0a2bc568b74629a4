#pragma once
// The services' store: one SQLite file in write-ahead mode, reached through prepared statements
// only. Request threads share one connection under one lock; a `Database::Use` holds the lock for
// as long as a request needs the store, so a request's reads and writes never interleave with
// another's. Every write is on disk before its statement returns.
//
//   auto use = db.Use();
//   auto st = use.Prepare("SELECT name FROM accounts WHERE id = ?");
//   st.Bind(1, id);
//   if (st.Step()) name = st.Text(0);

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace server::services {

/// The store failed (cannot open, a statement is wrong, the disk is full).
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One prepared statement; parameters count from 1 and columns from 0, as SQLite has them.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& BindNull(int index);

    /// Runs to the next row; false once there is none. Throws DatabaseError on failure.
    bool Step();
    /// Runs a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    /// Opens (making it when missing) the store at `file`, in write-ahead mode with full syncs.
    /// Each part of the services creates its own tables when it is mounted. Throws DatabaseError.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// The store for one request: holds the lock until it goes out of scope.
    class Use {
    public:
        explicit Use(Database& db) : db_(db), lock_(db.mutex_) {}
        Statement Prepare(std::string_view sql) { return Statement(db_.db_, sql); }
        /// Runs statements that take no parameters (schema, BEGIN, COMMIT).
        void Exec(std::string_view sql);
        /// The rowid of the last insert.
        std::int64_t LastInsertId() const;
        /// Rows changed by the last statement.
        int Changes() const;

    private:
        Database& db_;
        std::unique_lock<std::mutex> lock_;
    };
    Use Lock() { return Use(*this); }

    /// Runs `body(use)` inside one transaction, committed when it returns and rolled back when it
    /// throws (the exception goes on).
    template <class Body>
    auto Transaction(Body&& body) {
        Use use(*this);
        use.Exec("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(body(use))>) {
                body(use);
                use.Exec("COMMIT");
            } else {
                auto result = body(use);
                use.Exec("COMMIT");
                return result;
            }
        } catch (...) {
            use.Exec("ROLLBACK");
            throw;
        }
    }

private:
    friend class Use;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace server::services
