#pragma once
// The bytes of game traffic: what the LAN layer and the relay put on the wire, written and read
// field by field.
//
//   engine::net::Writer w;
//   w.Packed(id);  w.Text("Ranger");  w.Vec3(position);
//   engine::net::Reader r(w.Bytes());
//   const std::uint32_t id = r.Packed();  std::string name = r.Text();  Vector3 p = r.Vec3();
//   if (!r.Ok()) return;  // short, overlong or otherwise bad: the whole message is dropped
//
// Encodings, fixed for every peer:
// - U16 and U32 are little-endian; F32 is the IEEE single in little-endian byte order.
// - Packed is an unsigned 32-bit number, seven bits a byte from the lowest up, the top bit of a
//   byte saying another follows; at most five bytes, and nothing beyond bit 31.
// - Int travels as Packed of its two's complement, Byte as Packed of its value.
// - Bool is one byte, 0 or 1.
// - Text is Packed of its length in bytes, then that many bytes of UTF-8.
// - Vec3 is three F32 (x, y, z); Quat four (x, y, z, w).
//
// A Reader never reads past its end and never throws: a field that is missing, overlong, not
// UTF-8, longer than the reader's text limit or a float that is not finite makes Ok() false, and
// every later read gives zero or empty. Decoders read everything, then test Ok() once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine::net {

/// The message id of a wire name: h = 31 * h + c over its UTF-16 code units, from 0, modulo 2^32.
std::uint32_t NameHash(std::string_view utf8);

class Writer {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void Packed(std::uint32_t v);
    void Int(std::int32_t v) { Packed(static_cast<std::uint32_t>(v)); }
    void Byte(std::uint8_t v) { Packed(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void F32(float v);
    void Text(std::string_view utf8);
    void Vec3(const Vector3& v);
    void Quat(const Quaternion& q);
    void Raw(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    /// Overwrites two bytes already written, little-endian (a length filled in afterwards).
    void PatchU16(std::size_t at, std::uint16_t v);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }
    std::size_t Size() const { return bytes_.size(); }
    void Clear() { bytes_.clear(); }

private:
    std::vector<std::uint8_t> bytes_;
};

class Reader {
public:
    /// Longest text a reader accepts unless told otherwise, in bytes.
    static constexpr std::size_t DefaultTextLimit = 4096;

    explicit Reader(std::span<const std::uint8_t> bytes, std::size_t textLimit = DefaultTextLimit)
        : bytes_(bytes), textLimit_(textLimit) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint32_t Packed();
    std::int32_t Int() { return static_cast<std::int32_t>(Packed()); }
    /// The low eight bits of a packed number.
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Packed() & 0xff); }
    /// Any byte other than 0 and 1 is a fault.
    bool Bool();
    float F32();
    std::string Text();
    Vector3 Vec3();
    Quaternion Quat();
    /// The next `count` bytes, or none (and a fault) when fewer are left.
    std::span<const std::uint8_t> Raw(std::size_t count);

    /// Nothing has gone wrong so far.
    bool Ok() const { return ok_; }
    /// Marks the message bad from outside (a value out of its range, say).
    void Fail() { ok_ = false; }
    std::size_t Left() const { return ok_ ? bytes_.size() - at_ : 0; }
    bool AtEnd() const { return Left() == 0; }
    std::size_t Position() const { return at_; }

private:
    bool Need(std::size_t count);

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::size_t textLimit_;
    bool ok_ = true;
};

/// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view bytes);

}  // namespace engine::net
