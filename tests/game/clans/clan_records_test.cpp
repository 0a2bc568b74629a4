// The typed-value records of the clan replies: what is read, what is skipped, and which replies
// are no record at all.

#include "game/clans/clan_records.h"

#include <gtest/gtest.h>

#include "../../engine/fixture.h"

namespace clan_records_test {

namespace {

using clans::ParseCount;
using clans::TopClanMemberParser;
using clans::TopClanParser;

// Adds nothing to the device fixture: the parsers are called as static functions on literal JSON,
// so the tests here set up no scene of their own.
class ClanRecordsTest : public enginetest::DeviceTest {};

TEST_F(ClanRecordsTest, AClanRecordReadsEveryFieldAsText) {
    // Each field is wrapped by its type: S for text, N for a number, L for a list. N comes both
    // quoted and, for iconid, as a bare number.
    const auto clan = TopClanParser::ParseClan(
        R"({"warloss":{"N":"1"},"clanid":{"S":"7"},"display_name":{"S":"Wolves"},"iconid":{"N":3},)"
        R"("member_count":{"N":"2"},"warwin":{"N":"007"},"members":{"L":[{"S":"7"},{"S":"9"},{"N":"x"}]},)"
        R"("gametitle":{"S":""},"region":{"S":"eu"}})");
    ASSERT_TRUE(clan);
    EXPECT_EQ(clan->clanid->S, "7");
    EXPECT_EQ(clan->display_name->S, "Wolves");
    EXPECT_EQ(clan->iconid->N, "3") << "a JSON number is kept as its text";
    // The record keeps "007" as text; turning it into 7 is a separate step, which may fail without
    // spoiling the record.
    EXPECT_EQ(ParseCount(clan->warwin->N), 7);
    EXPECT_EQ(ParseCount(clan->warloss->N), 1);
    // The third entry has an N and no S, so it gives no id; the other two keep their order.
    EXPECT_EQ(clan->MemberIds(), (std::vector<std::string>{"7", "9"}));
}

TEST_F(ClanRecordsTest, AbsentFieldsAreNoneAndAnEmptyListHasNoMembers) {
    const auto clan = TopClanParser::ParseClan(R"({"clanid":{"S":"7"},"members":{"L":[]}})");
    ASSERT_TRUE(clan);
    EXPECT_FALSE(clan->display_name);
    EXPECT_FALSE(clan->warwin);
    // An empty list is still a field that was sent: members is set, unlike display_name, though
    // both an empty and a filled list go through MemberIds.
    EXPECT_TRUE(clan->members);
    EXPECT_TRUE(clan->MemberIds().empty());
}

TEST_F(ClanRecordsTest, RepliesOfTheWrongShapeAreNoRecord) {
    struct Case {
        const char* reply;
        bool clan, clans, members;
    };
    // Each reply goes through all three parsers: a clan needs an object, the two lists need an
    // array. Missing fields do not spoil a record, so the uid array passes as clans too, but one
    // element that is no object, the 5, rejects the whole array.
    const Case cases[] = {
        {"", false, false, false},
        {"fail", false, false, false},
        {"null", false, false, false},
        {"{", false, false, false},
        {R"({"clanid":{"S":"7"}})", true, false, false},
        {"[]", false, true, true},
        {R"([{"uid":{"S":"7"},"kills":{"N":"4"}}])", false, true, true},
        {R"([{"uid":{"S":"7"}}, 5])", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TopClanParser::ParseClan(c.reply).has_value(), c.clan) << c.reply;
        EXPECT_EQ(TopClanParser::ParseClans(c.reply).has_value(), c.clans) << c.reply;
        EXPECT_EQ(TopClanMemberParser::ParseMembers(c.reply).has_value(), c.members) << c.reply;
    }
    const auto members = TopClanMemberParser::ParseMembers(R"([{"uid":{"S":"7"},"kills":{"N":"4"}}])");
    EXPECT_EQ(members->at(0).uid->S, "7");
    EXPECT_EQ(members->at(0).kills->N, "4");
}

TEST_F(ClanRecordsTest, CountsAreWholeDecimalNumbers) {
    struct Case {
        std::optional<std::string> text;
        std::optional<int> count;
    };
    // The whole text has to be digits: "3x" is not read as 3 and a leading space is not skipped.
    // The last number is too large for a 32-bit int and gives none instead of a wrapped value.
    const Case cases[] = {{"0", 0},
                          {"007", 7},
                          {"42", 42},
                          {std::nullopt, std::nullopt},
                          {"", std::nullopt},
                          {"3x", std::nullopt},
                          {"1.5", std::nullopt},
                          {" 3", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParseCount(c.text), c.count) << c.text.value_or("<none>");
}

}  // namespace

}  // namespace clan_records_test
