/*
 * Pins down the byte format that Writer produces and Reader takes apart, along with the name hash.
 * Most tests write fields, hand the bytes to a Reader and compare, while the packed-number and
 * byte-order checks also look at the raw bytes. Fields are read in the order they were written. A
 * Reader that meets bad input stays failed: it gives zero or empty values and has nothing left to
 * read, so a caller may read on and ask Ok() at the end.
 */
#include "engine/net/wire/buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace buffer_test {

namespace {

using engine::net::Reader;
using engine::net::Writer;
using Bytes = std::vector<std::uint8_t>;

// Each unit is added after multiplying the sum so far by 31: "ab" gives 97 * 31 + 98 = 3105.
TEST(NetBuffer, NameHashIsThirtyOneTimesOverUtf16Units) {
    EXPECT_EQ(engine::net::NameHash(""), 0u);
    EXPECT_EQ(engine::net::NameHash("a"), 97u);
    EXPECT_EQ(engine::net::NameHash("ab"), 97u * 31 + 98);
    // Wraps modulo 2^32, computed here the long way.
    const std::string name = "GameManagerLokar:Rpc:RpcStartGameMethod";
    // Masking at every step keeps h below 2^32, so 31 * h plus a byte cannot overflow 64 bits.
    // Going byte by byte is right only because this name is plain ASCII.
    std::uint64_t h = 0;
    for (char c : name) h = (31 * h + static_cast<unsigned char>(c)) & 0xffffffffu;
    EXPECT_EQ(engine::net::NameHash(name), static_cast<std::uint32_t>(h));
    // A character beyond the basic plane counts as its two surrogate units.
    EXPECT_EQ(engine::net::NameHash("\xF0\x9F\x98\x80"), 0xD83Du * 31 + 0xDE00u);
    // Two bytes in UTF-8 but a single UTF-16 unit, so the hash is that unit itself.
    EXPECT_EQ(engine::net::NameHash("\xC3\xA9"), 0xE9u);
}

// The low seven bits go first, and a set top bit says that more follow. 300 is 2 * 128 + 44, so it
// becomes 0x2c with the top bit set, 0xac, and then 0x02.
TEST(NetBuffer, PackedNumbersTakeSevenBitsAByte) {
    struct Case {
        std::uint32_t value;
        Bytes bytes;
    };
    // 127 and 128 lie on either side of the step from one byte to two. The largest value needs
    // five, the last holding the four bits left after 28.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7f}},
        {128, {0x80, 0x01}},
        {300, {0xac, 0x02}},
        {0xffffffffu, {0xff, 0xff, 0xff, 0xff, 0x0f}},
    };
    for (const Case& c : cases) {
        Writer w;
        w.Packed(c.value);
        EXPECT_EQ(w.Bytes(), c.bytes) << c.value;
        Reader r(w.Bytes());
        EXPECT_EQ(r.Packed(), c.value);
        EXPECT_TRUE(r.Ok() && r.AtEnd());
    }
    Writer w;
    w.Int(-1);
    w.Byte(200);
    Reader r(w.Bytes());
    EXPECT_EQ(r.Int(), -1);
    EXPECT_EQ(r.Byte(), 200);
    EXPECT_TRUE(r.Ok());
}

// The floats are all sums of powers of two, which are stored exactly, so comparing with == is
// sound.
TEST(NetBuffer, EveryFieldReadsBackAsWritten) {
    Writer w;
    w.U16(0xbeef);
    w.U32(0x01020304);
    w.Bool(true);
    w.F32(122.5f);
    w.Text("Ranger's Host");
    w.Vec3({1, -2, 3.25f});
    w.Quat({0, 0.5f, 0, 0.75f});
    EXPECT_EQ(w.Bytes()[0], 0xef) << "little-endian";
    Reader r(w.Bytes());
    EXPECT_EQ(r.U16(), 0xbeef);
    EXPECT_EQ(r.U32(), 0x01020304u);
    EXPECT_TRUE(r.Bool());
    EXPECT_EQ(r.F32(), 122.5f);
    EXPECT_EQ(r.Text(), "Ranger's Host");
    const engine::Vector3 v = r.Vec3();
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, -2);
    EXPECT_EQ(v.z, 3.25f);
    const engine::Quaternion q = r.Quat();
    EXPECT_EQ(q.y, 0.5f);
    EXPECT_EQ(q.w, 0.75f);
    EXPECT_TRUE(r.Ok() && r.AtEnd());
}

TEST(NetBuffer, BadInputFailsTheReaderAndReadsNothingMore) {
    // The 7 behind the bad float lets the test tell a stopped reader, which gives 0, from one that
    // reads on.
    auto nonFinite = [](float f) {
        Writer w;
        w.F32(f);
        w.U8(7);
        return w.Take();
    };
    // The length is given apart from the body, so it can claim more than is there, as with 5 for
    // two bytes.
    auto textOf = [](Bytes body, std::uint32_t length) {
        Writer w;
        w.Packed(length);
        w.Raw(body);
        return w.Take();
    };
    struct Case {
        const char* what;
        Bytes bytes;
        int field;  // 0 U16, 1 Packed, 2 Text, 3 F32 then U8, 4 Bool
    };
    // Each row breaks one rule. 0x1f as a fifth byte has five bits where only four still fit, and
    // the 5000-byte text has an honest length, so that only the limit can refuse it. The last text
    // is U+D800, half of a surrogate pair.
    const Case cases[] = {
        {"short", {0x01}, 0},
        {"packed without its end", {0x80, 0x80}, 1},
        {"packed over 32 bits", {0xff, 0xff, 0xff, 0xff, 0x1f}, 1},
        {"packed over five bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, 1},
        {"text longer than the message", textOf({'a', 'b'}, 5), 2},
        {"text over the limit", textOf(Bytes(5000, 'a'), 5000), 2},
        {"text not utf-8", textOf({0xc3, 0x28}, 2), 2},
        {"text with an overlong form", textOf({0xc0, 0xaf}, 2), 2},
        {"text with a surrogate", textOf({0xed, 0xa0, 0x80}, 3), 2},
        {"nan", nonFinite(std::numeric_limits<float>::quiet_NaN()), 3},
        {"infinity", nonFinite(std::numeric_limits<float>::infinity()), 3},
        {"bool neither 0 nor 1", {0x02}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        switch (c.field) {
            case 0:
                EXPECT_EQ(r.U16(), 0);
                break;
            case 1:
                EXPECT_EQ(r.Packed(), 0u);
                break;
            case 2:
                EXPECT_EQ(r.Text(), "");
                break;
            case 3:
                EXPECT_EQ(r.F32(), 0.0f);
                EXPECT_EQ(r.U8(), 0) << "nothing after the fault";
                break;
            case 4:
                EXPECT_FALSE(r.Bool());
                break;
        }
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.Left(), 0u);
    }
}

// The two leading fields take four bytes and the text two, its length and "x". The size is then 6,
// and 6 - 4 = 2 is written over the zero at offset 0.
TEST(NetBuffer, ALengthCanBeFilledInAfterTheBody) {
    Writer w;
    w.U16(0);
    w.U16(2);
    w.Text("x");
    w.PatchU16(0, static_cast<std::uint16_t>(w.Size() - 4));
    Reader r(w.Bytes());
    EXPECT_EQ(r.U16(), 2);
}

}  // namespace

}  // namespace buffer_test
