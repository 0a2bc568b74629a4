#pragma once
// What the graph's answers about friends and requests have in common: their paging cursors, a
// user with a picture, and the reading of a key that may be missing. A missing key leaves its
// field unset, and a key of another type reads as missing.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace lobby::graph_reply {

struct Cursors {
    std::optional<std::string> before, after;
};
struct Paging {
    std::optional<Cursors> cursors;
};
/// "picture": {"data": {...}}, with the picture's own fields in `Data`.
template <class Data>
struct Picture {
    std::optional<Data> data;
};
/// One user of a list: "id", "name" and, where asked, "picture".
template <class Picture>
struct User {
    std::optional<std::string> id, name;
    std::optional<Picture> picture;
};

/// The member `key` of an object; none when `object` is none or not an object.
inline const engine::Json* Member(const engine::Json* object, std::string_view key) {
    return object && object->IsObject() ? object->Find(key) : nullptr;
}

/// The text at `key`, or none.
inline std::optional<std::string> Text(const engine::Json* object, std::string_view key) {
    const engine::Json* v = Member(object, key);
    if (!v || !v->IsString()) return std::nullopt;
    return v->AsString();
}

/// The "paging" member of a list, or none.
inline std::optional<Paging> PagingOf(const engine::Json* list) {
    const engine::Json* paging = Member(list, "paging");
    if (!paging) return std::nullopt;
    Paging out;
    if (const engine::Json* cursors = Member(paging, "cursors"))
        out.cursors = Cursors{Text(cursors, "before"), Text(cursors, "after")};
    return out;
}

}  // namespace lobby::graph_reply
