/*
 * Writes relay values and property maps into bytes with the engine's Writer and reads them back
 * with its Reader. The first test covers nine kinds of value in one stream. The second covers a
 * property map that is accepted, several that must be refused, and a lone bad tag. A refusal shows
 * in the reader's Ok(), so each check looks at the reader as well as at the result.
 */
#include <gtest/gtest.h>

#include "engine/net/wire/relay_protocol.h"

namespace relay_values_test {

namespace {

using namespace engine::relay;

TEST(RelayValues, EveryTypeReadsBackAsWritten) {
    const std::vector<Value> values = {std::monostate{},
                                       std::uint8_t{200},
                                       std::int32_t{-5},
                                       2.5f,
                                       true,
                                       std::string("TeamRed"),
                                       engine::Vector3{1, 2, 3},
                                       engine::Quaternion{0, 0, 0, 1},
                                       PlayerArg{1002}};
    engine::net::Writer w;
    for (const Value& v : values) WriteValue(w, v);
    engine::net::Reader r(w.Bytes());
    for (const Value& v : values) {
        const Value back = ReadValue(r);
        // A wrong kind ends the test here, because the values share one stream and a misread one
        // would shift all that follow.
        ASSERT_EQ(back.index(), v.index());
        EXPECT_TRUE(back == v) << "value " << v.index();
    }
    EXPECT_TRUE(r.Ok() && r.AtEnd());
}

TEST(RelayValues, PropertiesTakeOnlyTextNumbersAndSwitchesUnderTheirLimits) {
    const Properties room = {{"gm", std::string("DeathMatch")}, {"RT", std::int32_t{300}}, {"IGS", false}};
    engine::net::Writer w;
    WriteProperties(w, room);
    engine::net::Reader r(w.Bytes());
    EXPECT_EQ(ReadProperties(r), room);
    EXPECT_TRUE(r.Ok());

    auto refused = [](const Properties& p) {
        engine::net::Writer w;
        WriteProperties(w, p);
        engine::net::Reader r(w.Bytes(), kMaxPropertyBytes + 16);
        // Both halves matter: the reader must report the failure, and no half-read map may come
        // back.
        return ReadProperties(r).empty() && !r.Ok();
    };
    EXPECT_TRUE(refused({{"pos", engine::Vector3{}}})) << "a vector is no property";
    EXPECT_TRUE(refused({{"", std::int32_t{1}}})) << "an empty key";
    EXPECT_TRUE(refused({{std::string(65, 'k'), std::int32_t{1}}})) << "a long key";
    EXPECT_TRUE(refused({{"GSD", std::string(kMaxPropertyBytes + 1, 'x')}})) << "a long text";
    Properties many;
    // Keys k0 to k32 make 33 entries, each fine by itself, so only their number can be refused.
    for (int i = 0; i < 33; ++i) many["k" + std::to_string(i)] = std::int32_t{i};
    EXPECT_TRUE(refused(many)) << "too many keys";

    const std::vector<std::uint8_t> badTag = {9};
    engine::net::Reader bad(badTag);
    ReadValue(bad);
    EXPECT_FALSE(bad.Ok());
}

}  // namespace

}  // namespace relay_values_test
