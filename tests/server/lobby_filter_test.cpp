#include "server/relay/lobby_filter.h"

#include <gtest/gtest.h>

namespace lobby_filter_test {

namespace {

using server::relay::LobbyFilter;

TEST(LobbyFilter, TheMatchmakingConditionPicksTheRightRooms) {
    const auto filter = LobbyFilter::Parse(R"(C1 = "TeamdeathMatch" AND C0 BETWEEN 7 AND 14)");
    ASSERT_TRUE(filter);
    struct Case {
        LobbyFilter::Properties room;
        bool matches;
    };
    const Case cases[] = {
        {{{"C0", 9}, {"C1", "TeamdeathMatch"}}, true},
        {{{"C0", 7}, {"C1", "TeamdeathMatch"}}, true},
        {{{"C0", 14}, {"C1", "TeamdeathMatch"}}, true},
        {{{"C0", 15}, {"C1", "TeamdeathMatch"}}, false},
        {{{"C0", 9}, {"C1", "DeathMatch"}}, false},
        {{{"C1", "TeamdeathMatch"}}, false},               // no skill bucket: a private room
        {{{"C0", "9"}, {"C1", "TeamdeathMatch"}}, false},  // a text is no number
    };
    for (const Case& c : cases) EXPECT_EQ(filter->Matches(c.room), c.matches);
}

TEST(LobbyFilter, OperatorsPrecedenceAndParentheses) {
    const LobbyFilter::Properties room = {{"C0", 5}, {"C1", "a"}, {"C2", "b"}};
    struct Case {
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"", true},
        {"C0 > 4", true},
        {"C0 >= 6", false},
        {"C0 <> 5", false},
        {"C0 != 4", true},
        {"c0 < 6 and c1 = 'a'", true},
        {"C1 = 'x' OR C2 = 'b' AND C0 = 5", true},
        {"(C1 = 'x' OR C2 = 'b') AND C0 = 6", false},
        {"NOT C1 = 'x'", true},
        {"C9 = 1", false},
    };
    for (const Case& c : cases) {
        const auto f = LobbyFilter::Parse(c.text);
        ASSERT_TRUE(f) << c.text;
        EXPECT_EQ(f->Matches(room), c.matches) << c.text;
    }
}

TEST(LobbyFilter, AnythingElseIsRefused) {
    for (const char* text : {"C0 = 1; DROP TABLE rooms", "name = 'x'", "C0 =", "C1 = \"open", "C0 BETWEEN 1", "(C0 = 1",
                             "C0 = 1)", "C10 = 1", "C0 LIKE 'x'", "C0 = 99999999999999999999"})
        EXPECT_FALSE(LobbyFilter::Parse(text)) << text;
    std::string deep(20, '(');
    deep.append("C0 = 1").append(20, ')');
    EXPECT_FALSE(LobbyFilter::Parse(deep)) << "too deep";
    EXPECT_FALSE(LobbyFilter::Parse("C0 = 1" + std::string(600, ' '))) << "too long";
}

}  // namespace

}  // namespace lobby_filter_test
