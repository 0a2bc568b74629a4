#pragma once
// A fixed, little-endian byte layout for saves: the same bytes on every machine and every build.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/store_error.h"

namespace engine {

/// Appends values to a byte string. Integers and floats are little-endian at their full width; a string is
/// a 32-bit length followed by its bytes (the game's text is UTF-8).
class BinaryWriter {
public:
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(std::uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void WriteInt(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
    void WriteUInt32(std::uint32_t value);
    void WriteInt64(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    /// Throws StoreError for text of 4 GiB or more, which the length cannot hold.
    void WriteString(std::string_view value);
    /// Bytes as they are, with no length; the reader must know how many to expect.
    void WriteRaw(std::string_view value) { bytes.append(value); }

    const std::string& Bytes() const { return bytes; }
    std::string Take() { return std::move(bytes); }

private:
    std::string bytes;
};

/// Reads back what BinaryWriter wrote. Reading past the end, a length longer than what is left or a bool
/// that is neither 0 nor 1 throws StoreError, so damaged input never turns into a made-up value.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes_) : bytes(bytes_) {}

    bool ReadBool();
    std::uint8_t ReadByte();
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadUInt32()); }
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    std::string_view ReadRaw(std::size_t count);

    std::size_t Remaining() const { return bytes.size() - position; }
    bool AtEnd() const { return position == bytes.size(); }

private:
    std::string_view bytes;
    std::size_t position = 0;
};

}  // namespace engine
