#pragma once
// The player's small settings and flags: sensitivity, volume, tutorial done, name last typed.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// Typed values under text keys, kept in one JSON file. Every change is on disk before the setter returns,
/// because some of these flags gate the player's progress and a lost one would reset it.
///
/// Each value remembers whether it is an int, a float or a text; reading it with another getter gives the
/// caller's default, as a missing key does. Keys are any UTF-8 text, the empty text included.
class Preferences {
public:
    /// Loads `file`; a missing file is an empty set. A file that cannot be parsed is renamed to
    /// `<file>.damaged` (or `.damaged.2`, `.3`... when that is taken) so that nothing overwrites what the
    /// player had, and the set starts empty. Throws StoreError when the file exists but cannot be read or
    /// moved aside.
    explicit Preferences(std::filesystem::path file);

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string def = "") const;
    bool HasKey(std::string_view key) const;
    /// Every key, in byte order.
    std::vector<std::string> Keys() const;

    /// Setters write the whole file at once and throw StoreError when that fails, leaving both the file
    /// and this object as they were. Text must be valid UTF-8; SetFloat refuses NaN and infinities.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file; }
    /// Where the damaged file found at load was moved, if there was one.
    const std::optional<std::filesystem::path>& DamagedCopy() const { return damagedCopy; }

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    void Load();
    void Set(std::string_view key, Value value);
    void Commit(Values next);

    std::filesystem::path file;
    Values values;
    std::optional<std::filesystem::path> damagedCopy;
};

}  // namespace engine
