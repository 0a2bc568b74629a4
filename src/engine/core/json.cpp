/*
 * Turns JSON text into the engine's own value tree and back, and reads that tree field by field
 * with errors that say where they arose. The nlohmann types stay inside the two converters: Parse
 * lets the library read the text and copies the result over, and Dump copies the other way before
 * printing. FromText puts a parsed tree under shared ownership, and nodes reached from there carry
 * the same root, the file name and a longer path. The typed readers check the kind first, so a
 * mismatch becomes a DataError with that path instead of a bare JsonError.
 */
#include "engine/core/json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/core/device.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

using Ordered = nlohmann::ordered_json;

// Recurses once per nesting level. The three number kinds all become a double, so whole numbers
// are exact only up to 2^53.
Json FromLibrary(const Ordered& j) {
    switch (j.type()) {
        case Ordered::value_t::boolean:
            return Json(j.get<bool>());
        case Ordered::value_t::number_integer:
        case Ordered::value_t::number_unsigned:
        case Ordered::value_t::number_float:
            return Json(j.get<double>());
        case Ordered::value_t::string:
            return Json(j.get<std::string>());
        case Ordered::value_t::array: {
            Json a = Json::MakeArray();
            for (const auto& item : j) a.Push(FromLibrary(item));
            return a;
        }
        case Ordered::value_t::object: {
            Json o = Json::MakeObject();
            for (const auto& [k, v] : j.items()) o[k] = FromLibrary(v);
            return o;
        }
        // Null lands here, as do library kinds that JSON text cannot produce, such as binary.
        default:
            return Json();
    }
}

Ordered ToLibrary(const Json& j) {
    switch (j.GetType()) {
        case Json::Type::Bool:
            return j.AsBool();
        case Json::Type::Number: {
            // The bound below lies under 2^53 (about 9.007e15), so the cast to an integer is
            // exact: 3.0 goes out as 3, while 2.5 and 1e16 stay floating point.
            double d = j.AsNumber();
            // Whole numbers print without a fraction, as designers and peers wrote them.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<std::int64_t>(d);
            return d;
        }
        case Json::Type::String:
            return j.AsString();
        case Json::Type::Array: {
            Ordered a = Ordered::array();
            for (const Json& item : j.Items()) a.push_back(ToLibrary(item));
            return a;
        }
        case Json::Type::Object: {
            Ordered o = Ordered::object();
            for (const auto& [k, v] : j.Members()) o[k] = ToLibrary(v);
            return o;
        }
        default:
            return nullptr;
    }
}

// The wording completes "expected ..., found ..." in the errors below.
const char* NameOf(Json::Type t) {
    switch (t) {
        case Json::Type::Null:
            return "null";
        case Json::Type::Bool:
            return "true or false";
        case Json::Type::Number:
            return "a number";
        case Json::Type::String:
            return "a text";
        case Json::Type::Array:
            return "a list";
        case Json::Type::Object:
            return "an object";
    }
    return "?";
}

}  // namespace

Json Json::Parse(std::string_view text) {
    try {
        return FromLibrary(Ordered::parse(text));
    } catch (const Ordered::exception& e) {
        // Rethrown as the engine's type, which is the one FromText catches.
        throw JsonError(e.what());
    }
}

std::string Json::Dump(int indent) const { return ToLibrary(*this).dump(indent); }

// Testing the kind before std::get makes a mismatch a JsonError that names both kinds; the
// accessors after this one do the same.
bool Json::AsBool() const {
    if (!IsBool()) throw JsonError(std::string("expected true or false, found ") + NameOf(GetType()));
    return std::get<bool>(value_);
}
double Json::AsNumber() const {
    if (!IsNumber()) throw JsonError(std::string("expected a number, found ") + NameOf(GetType()));
    return std::get<double>(value_);
}
const std::string& Json::AsString() const {
    if (!IsString()) throw JsonError(std::string("expected a text, found ") + NameOf(GetType()));
    return std::get<std::string>(value_);
}
const Json::Array& Json::Items() const {
    if (!IsArray()) throw JsonError(std::string("expected a list, found ") + NameOf(GetType()));
    return std::get<Array>(value_);
}
const Json::Object& Json::Members() const {
    if (!IsObject()) throw JsonError(std::string("expected an object, found ") + NameOf(GetType()));
    return std::get<Object>(value_);
}

// Searches in order, so the cost grows with the member count. The pointer leads into the member
// vector and may dangle once a member is added.
const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [k, v] : std::get<Object>(value_))
        if (k == key) return &v;
    return nullptr;
}

// The reference is good until the next member is added, since the vector may then move its
// elements. Only null is converted: on a number or a list, std::get throws
// std::bad_variant_access, not JsonError.
Json& Json::operator[](std::string_view key) {
    if (IsNull()) value_ = Object{};
    auto& members = std::get<Object>(value_);
    for (auto& [k, v] : members)
        if (k == key) return v;
    members.emplace_back(std::string(key), Json());
    return members.back().second;
}

// As with operator[], a value that is neither null nor an array ends in std::bad_variant_access.
void Json::Push(Json item) {
    if (IsNull()) value_ = Array{};
    std::get<Array>(value_).push_back(std::move(item));
}

std::size_t Json::Size() const {
    if (IsArray()) return std::get<Array>(value_).size();
    if (IsObject()) return std::get<Object>(value_).size();
    return 0;
}

// `value` must lie inside the tree `root` owns, because only its address is kept.
DataNode::DataNode(std::shared_ptr<const Json> root, const Json& value, std::string file, std::string path)
    : root_(std::move(root)), value_(&value), file_(std::move(file)), path_(std::move(path)) {}

DataNode DataNode::Load(std::string_view path) {
    std::optional<std::string> text = Device::Current().Assets().ReadText(path);
    if (!text) throw DataError(std::string(path) + ": missing");
    return FromText(*text, std::string(path));
}

DataNode DataNode::FromText(std::string_view text, std::string file) {
    try {
        auto root = std::make_shared<const Json>(Json::Parse(text));
        // Moving the shared_ptr on the next line leaves the Json itself in place, so this
        // reference stays valid.
        const Json& value = *root;
        return DataNode(std::move(root), value, std::move(file), "");
    } catch (const JsonError& e) {
        // Parse throws before `file` is moved from, so the name is still intact here.
        throw DataError(file + ": not JSON: " + e.what());
    }
}

void DataNode::Fail(std::string_view what) const {
    throw DataError(file_ + ": " + (path_.empty() ? std::string() : path_ + ": ") + std::string(what));
}

DataNode DataNode::operator[](std::string_view key) const {
    std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    // Checked ahead of the lookup because Find returns null for a non-object too. This error names
    // the node itself, the next one the absent child.
    if (!value_->IsObject()) Fail(std::string("expected an object, found ") + NameOf(value_->GetType()));
    const Json* member = value_->Find(key);
    // A temporary node carrying the child's path does the failing, so the message reads
    // "weapons[3].price: missing" and not just "weapons[3]: missing".
    if (!member) DataNode(root_, *value_, file_, path).Fail("missing");
    return DataNode(root_, *member, file_, std::move(path));
}

std::optional<DataNode> DataNode::Optional(std::string_view key) const {
    // Has is also false when this node is not an object, so that case gives nullopt although
    // operator[] would throw.
    if (!Has(key)) return std::nullopt;
    return (*this)[key];
}

bool DataNode::Has(std::string_view key) const { return value_->Find(key) != nullptr; }

// Indices count from 0 and are appended without a dot: a list at the root yields "[0]", and a
// member below it "[0].price".
std::vector<DataNode> DataNode::Items() const {
    if (!value_->IsArray()) Fail(std::string("expected a list, found ") + NameOf(value_->GetType()));
    std::vector<DataNode> out;
    const auto& items = value_->Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        out.emplace_back(root_, items[i], file_, path_ + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<std::string> DataNode::Keys() const {
    if (!value_->IsObject()) Fail(std::string("expected an object, found ") + NameOf(value_->GetType()));
    std::vector<std::string> out;
    for (const auto& [k, v] : value_->Members()) out.push_back(k);
    return out;
}

int DataNode::Int() const {
    if (!value_->IsNumber()) Fail(std::string("expected a whole number, found ") + NameOf(value_->GetType()));
    double d = value_->AsNumber();
    // The floor test rejects fractions and NaN, the limits reject infinities. Both must precede
    // the cast, which is undefined for a double outside int's range: 3.0 gives 3, while 3.5 and
    // 3e9 fail.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        Fail("expected a whole number, found " + value_->Dump());
    return static_cast<int>(d);
}

float DataNode::Float() const {
    if (!value_->IsNumber()) Fail(std::string("expected a number, found ") + NameOf(value_->GetType()));
    return static_cast<float>(value_->AsNumber());
}

bool DataNode::Bool() const {
    if (!value_->IsBool()) Fail(std::string("expected true or false, found ") + NameOf(value_->GetType()));
    return value_->AsBool();
}

std::string DataNode::String() const {
    if (!value_->IsString()) Fail(std::string("expected a text, found ") + NameOf(value_->GetType()));
    return value_->AsString();
}

// The fallback covers an absent member or a node that is not an object. A member that is present
// with the wrong kind, null included, still throws.
int DataNode::Int(std::string_view key, int fallback) const { return Has(key) ? Int(key) : fallback; }
float DataNode::Float(std::string_view key, float fallback) const { return Has(key) ? Float(key) : fallback; }
bool DataNode::Bool(std::string_view key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
std::string DataNode::String(std::string_view key, std::string fallback) const {
    return Has(key) ? String(key) : std::move(fallback);
}

}  // namespace engine
