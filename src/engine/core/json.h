#pragma once
// JSON for the game: designer files under assets/, records exchanged as text (match settings,
// remote values) and anything saved as JSON. `Json` is a plain value tree; `DataNode` reads a
// designer file field by field and names the file and the field in every error it throws.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// Text that is not JSON; the message gives the line and column.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One JSON value. Objects keep their members in the order they were read or added.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    Json(int n) : value_(static_cast<double>(n)) {}
    Json(std::int64_t n) : value_(static_cast<double>(n)) {}
    Json(float n) : value_(static_cast<double>(n)) {}
    Json(double n) : value_(n) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    static Json MakeArray() { return Json(Array{}); }
    static Json MakeObject() { return Json(Object{}); }

    /// Throws JsonError.
    static Json Parse(std::string_view text);
    /// Compact text, or indented by `indent` spaces when it is 0 or more.
    std::string Dump(int indent = -1) const;

    Type GetType() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsNumber() const { return GetType() == Type::Number; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    /// These throw JsonError when the value is of another type.
    bool AsBool() const;
    double AsNumber() const;
    const std::string& AsString() const;
    const Array& Items() const;
    const Object& Members() const;

    /// The member, or null when this is not an object or has no such member.
    const Json* Find(std::string_view key) const;
    /// The member, added as null when missing; a null value becomes an object first.
    Json& operator[](std::string_view key);
    /// Appends to an array; a null value becomes an array first.
    void Push(Json item);
    /// Number of items or members; 0 for any other value.
    std::size_t Size() const;

    bool operator==(const Json& o) const = default;

private:
    explicit Json(Array a) : value_(std::move(a)) {}
    explicit Json(Object o) : value_(std::move(o)) {}
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value_;
};

/// A designer file that does not hold what the game needs: "weapons.json: weapons[3].price: missing".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A place in a designer file. Reading a field that is missing or of the wrong kind throws
/// DataError naming the file and the path to the field.
class DataNode {
public:
    DataNode(std::shared_ptr<const Json> root, const Json& value, std::string file, std::string path);

    /// Reads `path` under the asset root; throws DataError when it is missing or not JSON.
    static DataNode Load(std::string_view path);
    /// The same for text already in hand, named `file` in errors.
    static DataNode FromText(std::string_view text, std::string file);

    const std::string& File() const { return file_; }
    /// "weapons[3].price"; empty at the root.
    const std::string& Path() const { return path_; }
    const Json& Value() const { return *value_; }

    /// The member `key`; throws when this is not an object or the member is missing.
    DataNode operator[](std::string_view key) const;
    std::optional<DataNode> Optional(std::string_view key) const;
    bool Has(std::string_view key) const;
    /// The items of an array; throws for any other value.
    std::vector<DataNode> Items() const;
    /// The member names of an object, in file order.
    std::vector<std::string> Keys() const;

    int Int() const;  ///< a whole number in int's range
    float Float() const;
    bool Bool() const;
    std::string String() const;
    /// `Int(key)` is `(*this)[key].Int()`; with a fallback, a missing member gives it.
    int Int(std::string_view key) const { return (*this)[key].Int(); }
    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key) const { return (*this)[key].Float(); }
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key) const { return (*this)[key].Bool(); }
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key) const { return (*this)[key].String(); }
    std::string String(std::string_view key, std::string fallback) const;

    /// Throws DataError "file: path: what".
    [[noreturn]] void Fail(std::string_view what) const;

private:
    std::shared_ptr<const Json> root_;  ///< keeps the tree alive
    const Json* value_;
    std::string file_, path_;
};

}  // namespace engine
