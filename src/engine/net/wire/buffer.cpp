/*
 * Turns numbers, text and vectors into bytes and back, and hashes names. Writer appends to a
 * growing vector, with the larger fields built from U8-sized pushes, U32 and Packed. Reader walks
 * a borrowed span: its primitive reads pass through Need, which checks the remaining length before
 * the position moves, and the first fault sticks in ok_. NextCodePoint is the shared UTF-8 decoder
 * behind both NameHash and IsUtf8, and Reader::Text relies on the latter.
 */
#include "engine/net/wire/buffer.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace engine::net {

namespace {

/// Decodes one code point at `i`, moving `i` past it; false on a malformed sequence.
bool NextCodePoint(std::string_view s, std::size_t& i, std::uint32_t& cp) {
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    std::size_t extra;
    std::uint32_t min;
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    } else if ((b0 & 0xe0) == 0xc0) {
        extra = 1, cp = b0 & 0x1f, min = 0x80;
    } else if ((b0 & 0xf0) == 0xe0) {
        extra = 2, cp = b0 & 0x0f, min = 0x800;
    } else if ((b0 & 0xf8) == 0xf0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // The last continuation byte sits at i + extra, so that index must exist before the loop reads
    // it.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<std::uint8_t>(s[i + k]);
        if ((b & 0xc0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3f);
    }
    // min rejects overlong forms: C0 80 decodes to 0, below 0x80. Since i moves only on success, a
    // caller that wants to go on after a failure must step it itself.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += extra + 1;
    return true;
}

}  // namespace

std::uint32_t NameHash(std::string_view utf8) {
    std::uint32_t h = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::uint32_t cp;
        if (!NextCodePoint(utf8, i, cp)) {
            cp = 0xfffd;  // a name is ours and always UTF-8; a bad byte still hashes deterministically
            ++i;
        }
        if (cp >= 0x10000) {
            // Splits into a surrogate pair so the hash sees UTF-16 units: U+1F600 gives v =
            // 0xF600, hashed as 0xD83D and then 0xDE00.
            const std::uint32_t v = cp - 0x10000;
            h = 31 * h + (0xd800 + (v >> 10));
            h = 31 * h + (0xdc00 + (v & 0x3ff));
        } else {
            h = 31 * h + cp;
        }
    }
    return h;
}

bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    std::uint32_t cp;
    while (i < bytes.size())
        if (!NextCodePoint(bytes, i, cp)) return false;
    return true;
}

void Writer::U16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Writer::U32(std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

void Writer::Packed(std::uint32_t v) {
    // Example: 300 goes out as AC 02, the low seven bits (0x2C) with the top bit set, then 300 >>
    // 7 = 2. Zero still takes one byte.
    while (v >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
}

void Writer::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }

void Writer::Text(std::string_view utf8) {
    Packed(static_cast<std::uint32_t>(utf8.size()));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
}

void Writer::Vec3(const Vector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
}

void Writer::Quat(const Quaternion& q) {
    F32(q.x);
    F32(q.y);
    F32(q.z);
    F32(q.w);
}

void Writer::PatchU16(std::size_t at, std::uint16_t v) {
    // Both bytes must already be written, as at() throws past the end instead of growing the
    // buffer.
    bytes_.at(at) = static_cast<std::uint8_t>(v);
    bytes_.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

bool Reader::Need(std::size_t count) {
    if (!ok_) return false;
    // Subtracting cannot wrap because at_ never exceeds the size, whereas at_ + count could
    // overflow for a huge count.
    if (bytes_.size() - at_ < count) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t Reader::U8() {
    if (!Need(1)) return 0;
    return bytes_[at_++];
}

std::uint16_t Reader::U16() {
    if (!Need(2)) return 0;
    const std::uint16_t v = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return v;
}

std::uint32_t Reader::U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    // The cast comes before the shift so that a high byte moved up 24 bits stays unsigned.
    for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(bytes_[at_ + k]) << (8 * k);
    at_ += 4;
    return v;
}

std::uint32_t Reader::Packed() {
    std::uint32_t v = 0;
    for (int k = 0; k < 5; ++k) {
        if (!Need(1)) return 0;
        const std::uint8_t b = bytes_[at_++];
        // The fifth byte carries bits 28-31 only; anything more would not fit 32 bits.
        if (k == 4 && (b & 0xf0) != 0) break;
        v |= static_cast<std::uint32_t>(b & 0x7f) << (7 * k);
        if ((b & 0x80) == 0) return v;
    }
    ok_ = false;
    return 0;
}

bool Reader::Bool() {
    const std::uint8_t b = U8();
    if (b > 1) ok_ = false;
    // A failed U8 also yields 0, so false alone does not tell a sent false from a fault.
    return ok_ && b == 1;
}

float Reader::F32() {
    const float v = std::bit_cast<float>(U32());
    if (!std::isfinite(v)) {
        ok_ = false;
        return 0;
    }
    return ok_ ? v : 0.0f;
}

std::string Reader::Text() {
    const std::uint32_t size = Packed();
    if (!ok_) return {};
    // The length comes from the sender, so it is held to the limit and to the bytes left before
    // any string is allocated.
    if (size > textLimit_ || !Need(size)) {
        ok_ = false;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), size);
    if (!IsUtf8(text)) {
        ok_ = false;
        return {};
    }
    at_ += size;
    return text;
}

Vector3 Reader::Vec3() {
    Vector3 v;
    v.x = F32();
    v.y = F32();
    v.z = F32();
    // One bad component discards the whole vector, so no half-read value gets out.
    return ok_ ? v : Vector3{};
}

Quaternion Reader::Quat() {
    Quaternion q;
    q.x = F32();
    q.y = F32();
    q.z = F32();
    q.w = F32();
    return ok_ ? q : Quaternion{};
}

std::span<const std::uint8_t> Reader::Raw(std::size_t count) {
    if (!Need(count)) return {};
    // This is a view into the reader's input, not a copy, so it is valid only as long as those
    // bytes are.
    auto s = bytes_.subspan(at_, count);
    at_ += count;
    return s;
}

}  // namespace engine::net
