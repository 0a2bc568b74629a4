/*
 * Keeps typed settings in memory and mirrors them in one JSON file. Construction loads the file,
 * and getters then answer from the map alone. A change that alters something builds a complete new
 * map, which Commit writes out before making it the live one, so a failed write throws and leaves
 * the values in memory as they were. Each such change rewrites the whole file.
 */
#include "engine/storage/preferences.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/storage/file_io.h"

namespace engine {

namespace {

using nlohmann::json;

/// Bumped when the layout of the file changes; older files are then converted at load.
constexpr int kFormat = 1;

// A value is written as an object with one member whose name gives its type: {"int": 3}, {"float": 0.5},
// {"string": "Ada"}, so that an int 1 and a float 1 stay apart through the round trip.
constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

using Value = std::variant<int, float, std::string>;

/// The value held in a stored member, or nullopt when the member is not one this file can hold.
std::optional<Value> ParseValue(const json& stored) {
    if (!stored.is_object() || stored.size() != 1) return std::nullopt;
    auto member = stored.begin();
    const std::string& tag = member.key();
    const json& value = member.value();
    if (tag == kIntTag && value.is_number_integer()) {
        // The JSON library holds non-negative parsed integers as unsigned, so they are checked at
        // full width before narrowing: 3000000000 exceeds 2147483647 and is refused rather than
        // wrapped to a negative int.
        if (value.is_number_unsigned()) {
            auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return Value(static_cast<int>(u));
        }
        auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(static_cast<int>(i));
    }
    // Any JSON number will do here, so {"float": 1} reads as 1.0.
    if (tag == kFloatTag && value.is_number()) return Value(value.get<float>());
    if (tag == kStringTag && value.is_string()) return Value(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file_) : file(std::move(file_)) { Load(); }

// A missing file leaves the map empty. Errors from ReadFile or MoveAside pass out through the
// constructor.
void Preferences::Load() {
    std::optional<std::string> text = ReadFile(file);
    if (!text) return;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the first test below.
    json root = json::parse(*text, nullptr, false);
    // The order matters, as each test guards the next one. A format number other than kFormat
    // counts as unreadable.
    bool readable = root.is_object() && root.contains("format") && root["format"] == kFormat &&
                    root.contains("values") && root["values"].is_object();
    // Entries gather here first, so one bad entry rejects the whole file instead of leaving half
    // of it in the live map.
    Values loaded;
    if (readable) {
        for (const auto& [key, stored] : root["values"].items()) {
            std::optional<Value> value = ParseValue(stored);
            if (!value) {
                readable = false;
                break;
            }
            loaded.emplace(key, std::move(*value));
        }
    }
    if (readable) {
        values = std::move(loaded);
        return;
    }
    // Moving the file away keeps the next Commit from overwriting it; the new path is kept in
    // damagedCopy.
    damagedCopy = MoveAside(file);
}

// The stored type must match, as nothing is converted: a key set with SetFloat gives def here,
// although HasKey says true.
int Preferences::GetInt(std::string_view key, int def) const {
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : def;
}

float Preferences::GetFloat(std::string_view key, float def) const {
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : def;
}

std::string Preferences::GetString(std::string_view key, std::string def) const {
    auto it = values.find(key);
    if (it != values.end() && std::holds_alternative<std::string>(it->second)) return std::get<std::string>(it->second);
    return def;
}

bool Preferences::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity. The library would write null, which ParseValue refuses, so the
    // next load would set the whole file aside.
    if (!std::isfinite(value)) throw StoreError(fmt::format("Preference '{}' cannot hold {}", key, value));
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    Values next = values;
    next.erase(std::string(key));
    Commit(std::move(next));
}

void Preferences::DeleteAll() {
    if (values.empty()) return;
    // Writes a file with an empty set of values rather than removing it.
    Commit({});
}

void Preferences::Set(std::string_view key, Value value) {
    auto it = values.find(key);
    // Variants are equal only when type and value both match, so replacing int 1 with float 1 is
    // still written, while setting the same value again costs no disk write.
    if (it != values.end() && it->second == value) return;
    Values next = values;
    next.insert_or_assign(std::string(key), std::move(value));
    Commit(std::move(next));
}

void Preferences::Commit(Values next) {
    json stored = json::object();
    for (const auto& [key, value] : next) {
        if (const int* i = std::get_if<int>(&value)) stored[key] = {{kIntTag, *i}};
        // The float is widened to a double, so 0.1f may appear with more digits in the file, but
        // it reads back as the same float.
        if (const float* f = std::get_if<float>(&value)) stored[key] = {{kFloatTag, *f}};
        if (const std::string* s = std::get_if<std::string>(&value)) stored[key] = {{kStringTag, *s}};
    }
    std::string text;
    try {
        // dump throws on text that is not valid UTF-8. That happens before the file is touched, so
        // both the file and the live map keep their old contents.
        text = json{{"format", kFormat}, {"values", std::move(stored)}}.dump(1, '\t');
    } catch (const json::exception&) {
        throw StoreError(fmt::format("Preferences {}: a key or text is not valid UTF-8", file.string()));
    }
    WriteFileAtomic(file, text);
    values = std::move(next);
}

}  // namespace engine
