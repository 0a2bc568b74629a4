/*
 * Fixes the byte layout of BinaryWriter against a literal, reads the same bytes back in the order
 * written, and checks that BinaryReader throws StoreError on short or bad input.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/storage/binary.h"

namespace binary_test {

using namespace engine;
using namespace std::string_literals;

TEST(Binary, LayoutIsLittleEndianAndFixed) {
    BinaryWriter w;
    w.WriteBool(true);
    w.WriteByte(0xab);
    w.WriteInt(-2);
    w.WriteInt64(0x0102030405060708);
    w.WriteFloat(1.0f);
    w.WriteDouble(-2.0);
    w.WriteString("h\xc3\xa9");
    // Integers have their low byte first, so -2 is fe ff ff ff. The string has a 4-byte length
    // that counts bytes, not characters: 3 here for two characters. The s suffix keeps the zero
    // bytes, at which a plain literal would end.
    const std::string expected =
        "\x01"
        "\xab"
        "\xfe\xff\xff\xff"
        "\x08\x07\x06\x05\x04\x03\x02\x01"
        "\x00\x00\x80\x3f"
        "\x00\x00\x00\x00\x00\x00\x00\xc0"
        "\x03\x00\x00\x00h\xc3\xa9"s;
    ASSERT_EQ(w.Bytes(), expected);

    BinaryReader r(w.Bytes());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadByte(), 0xab);
    EXPECT_EQ(r.ReadInt(), -2);
    EXPECT_EQ(r.ReadInt64(), 0x0102030405060708);
    EXPECT_EQ(r.ReadFloat(), 1.0f);
    EXPECT_EQ(r.ReadDouble(), -2.0);
    EXPECT_EQ(r.ReadString(), "h\xc3\xa9");
    EXPECT_TRUE(r.AtEnd());
}

TEST(Binary, ShortOrBadInputThrows) {
    // The numeric cases are one byte short, the bool is neither 0 nor 1, and the string lengths
    // promise more than follows, such as 5 with two bytes left.
    struct Case {
        std::string bytes;
        std::function<void(BinaryReader&)> read;
    } cases[] = {
        {"", [](BinaryReader& r) { r.ReadByte(); }},
        {"\x02", [](BinaryReader& r) { r.ReadBool(); }},
        {"abc", [](BinaryReader& r) { r.ReadInt(); }},
        {"abcdefg", [](BinaryReader& r) { r.ReadInt64(); }},
        {"abcdefg", [](BinaryReader& r) { r.ReadDouble(); }},
        {"\x05\x00\x00\x00"
         "ab"s,
         [](BinaryReader& r) { r.ReadString(); }},
        {"\xff\xff\xff\xff", [](BinaryReader& r) { r.ReadString(); }},
    };
    for (const Case& c : cases) {
        BinaryReader r(c.bytes);
        EXPECT_THROW(c.read(r), StoreError) << testing::PrintToString(c.bytes);
    }
}

}  // namespace binary_test
