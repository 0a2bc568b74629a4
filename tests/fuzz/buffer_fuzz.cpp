// The buffer's Reader over any bytes: the first byte says how many script bytes follow, each
// naming the next field to read; the rest is the message. Whatever the bytes, the reader stays
// inside them, a fault sticks and zeroes every later field, a text it gives is UTF-8 within its
// limit, and a float is finite. What it read cleanly, written again and read back, is the same.

#include <bit>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/wire/buffer.h"
#include "engine/net/wire/relay_protocol.h"
#include "fuzz/fuzz_input.h"

namespace {

using engine::net::Reader;
using engine::net::Writer;
using Field = std::variant<std::uint32_t, float, bool, std::string, engine::relay::Value, engine::relay::Properties>;

void Check(bool holds) {
    if (!holds) std::abort();
}

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

/// Equal to the bit: a quaternion's own == means the same rotation, which is not the question here.
bool Same(const Field& a, const Field& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) return SameBits(*f, std::get<float>(b));
    if (auto* v = std::get_if<engine::relay::Value>(&a)) {
        const auto& w = std::get<engine::relay::Value>(b);
        if (auto* q = std::get_if<engine::Quaternion>(v)) {
            const auto* p = std::get_if<engine::Quaternion>(&w);
            return p && SameBits(q->x, p->x) && SameBits(q->y, p->y) && SameBits(q->z, p->z) && SameBits(q->w, p->w);
        }
        if (auto* f = std::get_if<float>(v))
            return std::holds_alternative<float>(w) && SameBits(*f, std::get<float>(w));
    }
    return a == b;
}

/// Reads one field of kind `k` (0..11).
Field ReadField(Reader& r, std::uint8_t k) {
    switch (k) {
        case 0:
            return std::uint32_t{r.U8()};
        case 1:
            return std::uint32_t{r.U16()};
        case 2:
            return r.U32();
        case 3:
            return r.Packed();
        case 4:
            return static_cast<std::uint32_t>(r.Int());
        case 5:
            return std::uint32_t{r.Byte()};
        case 6:
            return r.Bool();
        case 7:
            return r.F32();
        case 8:
            return r.Text();
        case 9: {
            const engine::Vector3 v = r.Vec3();
            return std::string(reinterpret_cast<const char*>(&v), sizeof v);
        }
        case 10:
            return engine::relay::ReadValue(r);
        default:
            return engine::relay::ReadProperties(r);
    }
}

void WriteField(Writer& w, std::uint8_t k, const Field& f) {
    switch (k) {
        case 0:
            w.U8(static_cast<std::uint8_t>(std::get<std::uint32_t>(f)));
            break;
        case 1:
            w.U16(static_cast<std::uint16_t>(std::get<std::uint32_t>(f)));
            break;
        case 2:
            w.U32(std::get<std::uint32_t>(f));
            break;
        case 3:
            w.Packed(std::get<std::uint32_t>(f));
            break;
        case 4:
            w.Int(static_cast<std::int32_t>(std::get<std::uint32_t>(f)));
            break;
        case 5:
            w.Byte(static_cast<std::uint8_t>(std::get<std::uint32_t>(f)));
            break;
        case 6:
            w.Bool(std::get<bool>(f));
            break;
        case 7:
            w.F32(std::get<float>(f));
            break;
        case 8:
            w.Text(std::get<std::string>(f));
            break;
        case 9: {
            engine::Vector3 v;
            const std::string& raw = std::get<std::string>(f);
            std::memcpy(&v, raw.data(), sizeof v);
            w.Vec3(v);
            break;
        }
        case 10:
            engine::relay::WriteValue(w, std::get<engine::relay::Value>(f));
            break;
        default:
            engine::relay::WriteProperties(w, std::get<engine::relay::Properties>(f));
            break;
    }
}

bool Zero(const Field& f) {
    if (auto* n = std::get_if<std::uint32_t>(&f)) return *n == 0;
    if (auto* x = std::get_if<float>(&f)) return *x == 0;
    if (auto* b = std::get_if<bool>(&f)) return !*b;
    if (auto* s = std::get_if<std::string>(&f)) return s->empty() || *s == std::string(sizeof(engine::Vector3), '\0');
    if (auto* v = std::get_if<engine::relay::Value>(&f)) return std::holds_alternative<std::monostate>(*v);
    return std::get<engine::relay::Properties>(f).empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::size_t textLimit = 1 + in.Byte() * 8;
    const auto script = in.Take(in.Byte() % 32);
    const auto message = in.Rest();

    Reader r(message, textLimit);
    std::vector<Field> fields;
    bool failed = false;
    for (std::uint8_t step : script) {
        const std::uint8_t kind = step % 12;
        Field f = ReadField(r, kind);
        Check(r.Position() <= message.size());
        if (failed) Check(!r.Ok() && Zero(f));
        failed = !r.Ok();
        if (failed) {
            Check(r.Left() == 0 && r.AtEnd());
            continue;
        }
        if (auto* text = std::get_if<std::string>(&f); text && kind == 8)
            Check(text->size() <= textLimit && engine::net::IsUtf8(*text));
        if (auto* x = std::get_if<float>(&f)) Check(std::isfinite(*x));
        fields.push_back(std::move(f));
    }
    if (r.Ok()) {
        Check(r.Position() + r.Left() == message.size());
        // What was read cleanly survives a round trip.
        Writer w;
        std::size_t k = 0;
        for (std::uint8_t step : script) WriteField(w, step % 12, fields[k++]);
        Reader again(w.Bytes(), textLimit);
        k = 0;
        for (std::uint8_t step : script) Check(Same(ReadField(again, step % 12), fields[k++]));
        Check(again.Ok() && again.AtEnd());
    }
    // Names hash the same whatever bytes they hold; the UTF-8 test never reads past its text.
    const std::string_view text(reinterpret_cast<const char*>(message.data()), message.size());
    Check(engine::net::NameHash(text) == engine::net::NameHash(std::string(text)));
    engine::net::IsUtf8(text);
    return 0;
}
