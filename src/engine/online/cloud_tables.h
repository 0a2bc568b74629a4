#pragma once
// Cloud database tables of the game's own server, acting as the device's own cloud identity
// whoever is signed in (the leaderboard keeps one item a device, which only that device may
// replace): typed items put whole, and count queries over an index. Completions run on the main
// thread at a later frame, or on the time-out.
//
//   engine::CloudTables::Of(device).PutItem("leaderboard",
//       {{"uid", engine::TableValue::S(id)}, {"gametitle", engine::TableValue::S(title)},
//        {"kills", engine::TableValue::N("12")}}, [](const std::string& error) { ... });

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/device.h"

namespace engine {

/// One typed value: text ("S") or number ("N", kept as its text).
struct TableValue {
    enum class Type { S, N };
    Type type = Type::S;
    std::string text;
    static TableValue S(std::string t) { return {Type::S, std::move(t)}; }
    static TableValue N(std::string t) { return {Type::N, std::move(t)}; }
};

using TableItem = std::map<std::string, TableValue>;

/// A count query: `condition` over an index, with its named values (":v_hash" and the like).
struct TableCountQuery {
    std::string table;
    std::string index;
    std::string condition;  ///< such as "gametitle = :v_hash and kills > :v_range"
    std::map<std::string, TableValue> values;
    std::string select = "COUNT";
};

class CloudTables : public Service {
public:
    explicit CloudTables(Device& device);
    ~CloudTables() override;

    static CloudTables& Of(Device& device);

    /// Puts the item; an item with the table's key already there is replaced. `done` gets the
    /// error text, empty on success.
    void PutItem(const std::string& table, const TableItem& item, std::function<void(const std::string& error)> done);
    /// Counts the items the query selects; `done` gets the count, or -1 and the error text.
    void Count(const TableCountQuery& query, std::function<void(std::int64_t count, const std::string& error)> done);

private:
    struct Impl;
    Device& device_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
