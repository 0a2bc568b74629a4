/*
 * Encodes a value as a one-byte tag and its payload, and property maps and value lists as a packed
 * count and their entries. The writers check no limits; the readers do, and report bad input by
 * failing the reader, so a caller has to look at its Ok() before using a result.
 */
#include "engine/net/wire/relay_protocol.h"

namespace engine::relay {

void WriteValue(net::Writer& w, const Value& v) {
    // The tag is the alternative's position in Value, so reordering that variant changes the wire
    // format and breaks the cases of ReadValue. PlayerArg{7} goes out as tag 8, then the integer
    // 7; an empty value is tag 0 alone.
    w.U8(static_cast<std::uint8_t>(v.index()));
    std::visit(
        [&w](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::uint8_t>)
                w.U8(x);
            else if constexpr (std::is_same_v<T, std::int32_t>)
                w.Int(x);
            else if constexpr (std::is_same_v<T, float>)
                w.F32(x);
            else if constexpr (std::is_same_v<T, bool>)
                w.Bool(x);
            else if constexpr (std::is_same_v<T, std::string>)
                w.Text(x);
            else if constexpr (std::is_same_v<T, Vector3>)
                w.Vec3(x);
            else if constexpr (std::is_same_v<T, Quaternion>)
                w.Quat(x);
            else if constexpr (std::is_same_v<T, PlayerArg>)
                w.Int(x.actorNumber);
        },
        v);
}

Value ReadValue(net::Reader& r) {
    switch (r.U8()) {
        case 0:
            return std::monostate{};
        case 1:
            return r.U8();
        case 2:
            return r.Int();
        case 3:
            return r.F32();
        case 4:
            return r.Bool();
        case 5:
            return r.Text();
        case 6:
            return r.Vec3();
        case 7:
            return r.Quat();
        case 8:
            return PlayerArg{r.Int()};
        default:
            r.Fail();
            return std::monostate{};
    }
}

void WriteProperties(net::Writer& w, const Properties& p) {
    w.Packed(static_cast<std::uint32_t>(p.size()));
    for (const auto& [key, value] : p) {
        w.Text(key);
        WriteValue(w, value);
    }
}

Properties ReadProperties(net::Reader& r) {
    Properties p;
    const std::uint32_t count = r.Packed();
    // Checked before any entry is read, so a forged count cannot drive the loop: 32 passes, 33
    // fails.
    if (count > kMaxPropertyKeys) {
        r.Fail();
        return {};
    }
    for (std::uint32_t i = 0; i < count && r.Ok(); ++i) {
        std::string key = r.Text();
        Value value = ReadValue(r);
        // Properties hold text, whole numbers and switches; keys are short names.
        const bool typed = std::holds_alternative<std::string>(value) || std::holds_alternative<std::int32_t>(value) ||
                           std::holds_alternative<bool>(value);
        if (key.empty() || key.size() > kMaxNameBytes || !typed) r.Fail();
        if (auto* text = std::get_if<std::string>(&value); text && text->size() > kMaxPropertyBytes) r.Fail();
        // A key sent twice keeps its last value.
        if (r.Ok()) p[std::move(key)] = std::move(value);
    }
    // One bad entry discards the whole map, so no caller sees half of it.
    return r.Ok() ? p : Properties{};
}

void WriteValues(net::Writer& w, const std::vector<Value>& values) {
    w.Packed(static_cast<std::uint32_t>(values.size()));
    for (const Value& v : values) WriteValue(w, v);
}

std::vector<Value> ReadValues(net::Reader& r) {
    const std::uint32_t n = r.Packed();
    if (n > kMaxCallArguments) {
        r.Fail();
        return {};
    }
    std::vector<Value> values;
    // Stops after the first value that fails, which is still appended; unlike ReadProperties, the
    // list then comes back partly filled.
    for (std::uint32_t i = 0; i < n && r.Ok(); ++i) values.push_back(ReadValue(r));
    return values;
}

}  // namespace engine::relay
