/*
 * Turns numbers and text into bytes and back without storing any type marks, so values must be
 * read in the order and with the types they were written. Signed and floating-point values pass
 * through unsigned integers of the same width, which keeps their exact bits. Reads take their
 * bytes through ReadRaw, which checks the bounds and moves the position on.
 */
#include "engine/storage/binary.h"

#include <bit>
#include <limits>

#include <fmt/format.h>

namespace engine {

namespace {

template <class U>
void AppendLittleEndian(std::string& bytes, U value) {
    // Shifting works on the value rather than its memory, so the machine's own byte order has no
    // effect: 0x01020304 becomes 04 03 02 01.
    for (std::size_t i = 0; i < sizeof(U); ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

template <class U>
U LittleEndianAt(std::string_view bytes) {
    U value = 0;
    // The step through uint8_t matters where char is signed: 0x80 would otherwise widen to a
    // negative number and set all the higher bits.
    for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<std::uint8_t>(bytes[i])) << (8 * i);
    return value;
}

}  // namespace

void BinaryWriter::WriteUInt32(std::uint32_t value) { AppendLittleEndian(bytes, value); }
void BinaryWriter::WriteInt64(std::int64_t value) { AppendLittleEndian(bytes, static_cast<std::uint64_t>(value)); }
void BinaryWriter::WriteFloat(float value) { AppendLittleEndian(bytes, std::bit_cast<std::uint32_t>(value)); }
void BinaryWriter::WriteDouble(double value) { AppendLittleEndian(bytes, std::bit_cast<std::uint64_t>(value)); }

void BinaryWriter::WriteString(std::string_view value) {
    if (value.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw StoreError(fmt::format("Text of {} bytes is too long to store", value.size()));
    }
    WriteUInt32(static_cast<std::uint32_t>(value.size()));
    bytes.append(value);
}

std::string_view BinaryReader::ReadRaw(std::size_t count) {
    // Comparing with what is left avoids adding count to position, a sum that could wrap round. A
    // refused read leaves the position alone.
    if (count > Remaining()) {
        throw StoreError(
            fmt::format("Stored data ends early: {} bytes wanted at offset {}, {} left", count, position, Remaining()));
    }
    // The result points into the reader's input and is valid only as long as that is.
    std::string_view part = bytes.substr(position, count);
    position += count;
    return part;
}

bool BinaryReader::ReadBool() {
    std::uint8_t value = ReadByte();
    if (value > 1) throw StoreError(fmt::format("Stored bool at offset {} is {}", position - 1, value));
    return value == 1;
}

std::uint8_t BinaryReader::ReadByte() { return static_cast<std::uint8_t>(ReadRaw(1)[0]); }
std::uint32_t BinaryReader::ReadUInt32() { return LittleEndianAt<std::uint32_t>(ReadRaw(4)); }
std::int64_t BinaryReader::ReadInt64() { return static_cast<std::int64_t>(LittleEndianAt<std::uint64_t>(ReadRaw(8))); }
float BinaryReader::ReadFloat() { return std::bit_cast<float>(LittleEndianAt<std::uint32_t>(ReadRaw(4))); }
double BinaryReader::ReadDouble() { return std::bit_cast<double>(LittleEndianAt<std::uint64_t>(ReadRaw(8))); }

std::string BinaryReader::ReadString() {
    std::uint32_t length = ReadUInt32();
    // Checked here, before any text is copied, so the message can name the offset of the length
    // itself, four bytes back.
    if (length > Remaining()) {
        throw StoreError(
            fmt::format("Stored text at offset {} claims {} bytes, {} left", position - 4, length, Remaining()));
    }
    return std::string(ReadRaw(length));
}

}  // namespace engine
