// The clan screens through their own interfaces: the tabs as the player's clan decides them, the
// create and quick-join guards, the war timer's one date form and its countdown, the clan-war
// screen's member list (kept per clan, capped by quick fetch, online marks by handshake), and the
// clan records as the my-clan and top-clans screens show them.

#include <gtest/gtest.h>

#include "../../engine/fixture.h"
#include "engine/storage/preferences.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_records.h"
#include "game/clans/clan_timer.h"
#include "game/clans/clan_war_panel.h"
#include "game/clans/my_clan_panel.h"
#include "game/clans/top_clan_panels.h"
#include "game/lobby/user_profile_info.h"
#include "game/services/fire_base_handler.h"

namespace clan_screens_test {

namespace {

using clans::ClanTimer;
using engine::SceneObject;

// A clan goes by its owner's uid. With SetMyClanId(kOwner), the player kMember is an ordinary
// member and the player kOwner is the owner.
constexpr const char* kOwner = "1001";
constexpr const char* kMember = "2002";

// The caption has to be the button's first child, because the fixture's Caption reads child 0.
engine::Button& CaptionedButton(SceneObject& parent, const std::string& name, const std::string& caption) {
    SceneObject& object = SceneObject::Create(name, &parent.GetTransform());
    auto& button = object.AddComponent<engine::Button>();
    SceneObject::Create("Caption", &object.GetTransform()).AddComponent<engine::Text>().text = caption;
    return button;
}

/// The clan window with its tabs, screens and the clan client, shown or hidden by hand.
class ClanScreensTest : public enginetest::DeviceTest {
protected:
    ClanScreensTest() {
        // The manager, the timer and the UI links sit apart from the window, so they stay active
        // while it is hidden.
        SceneObject& kept = SceneObject::Create("Clans");
        manager = &kept.AddComponent<clans::ClanManager>();
        timer = &kept.AddComponent<ClanTimer>();
        auto& ui = kept.AddComponent<clans::UIManager>();

        SceneObject& windowObject = SceneObject::Create("ClanPanel");
        // Hidden before its parts are added, so that opening the window is a step each test takes
        // for itself, after its own wiring.
        windowObject.SetActive(false);
        window = &windowObject.AddComponent<clans::ClanPanel>();
        ui.clanPanel = window;
        auto screen = [&](const char* name) -> SceneObject& {
            return SceneObject::Create(name, &windowObject.GetTransform());
        };
        SceneObject& tabsObject = screen("Tabs");
        tabs = &tabsObject.AddComponent<clans::HeaderButtonPanel>();
        tabs->topClanButton = &CaptionedButton(tabsObject, "Top", "Top");
        tabs->joinClanButton = &CaptionedButton(tabsObject, "Join", "Join");
        tabs->myClanButton = &CaptionedButton(tabsObject, "Mine", "Mine");
        tabs->createClanButton = &CaptionedButton(tabsObject, "Create", "Create");
        tabs->clanwarInviteButton = &CaptionedButton(tabsObject, "War", "War");
        window->headerButtonPanel = tabs;
        window->topClanPanel = &screen("TopClans").AddComponent<clans::TopClanPanel>();
        SceneObject& joinObject = screen("Join");
        join = &joinObject.AddComponent<clans::JoinClanPanel>();
        join->quickJoinButton = &CaptionedButton(joinObject, "QuickJoin", "Quick Join");
        window->joinClanPanel = join;
        SceneObject& mineObject = screen("MyClan");
        // Both my-clan components share one object, so the member panel's Object() is the whole
        // my-clan screen.
        window->myClanPanel = &mineObject.AddComponent<clans::MyClanPanel>();
        window->myClanPanel->myClanMemberPanel = &mineObject.AddComponent<clans::MyClanMemberPanel>();
        SceneObject& createObject = screen("Create");
        create = &createObject.AddComponent<clans::CreateClanPanel>();
        create->clanName =
            &SceneObject::Create("Name", &createObject.GetTransform()).AddComponent<engine::InputField>();
        window->createClanPanel = create;
        SceneObject& warObject = screen("ClanWar");
        war = &warObject.AddComponent<clans::MyClanWarPanel>();
        war->QuickFetchButton = &CaptionedButton(warObject, "QuickFetch", "Fetch Players");
        war->ReadytoWarButton = &CaptionedButton(warObject, "Ready", "Ready");
        war->warTimerText = &SceneObject::Create("WarTimer", &warObject.GetTransform()).AddComponent<engine::Text>();
        window->myClanWarPanel = war;
        // Tests start as a signed-in player who does not own the clan kOwner.
        lobby::UserProfileInfo::SetUid(kMember);
    }

    // Looks at the object's own flag, not at its parents: a screen can count as shown while the
    // window around it is hidden. A null component counts as not shown.
    bool Shown(const engine::Component* c) const { return c && c->Object().ActiveSelf(); }
    std::string Caption(engine::Button* b) const {
        return b->GetTransform().GetChild(0).Object().GetComponent<engine::Text>()->text;
    }
    engine::Preferences& Prefs() { return device_.Prefs(); }
    /// Wall-clock seconds pass with the frames.
    void Seconds(int seconds) {
        // Four frames of a quarter second make one second, so Seconds(4) runs 16 frames.
        for (int i = 0; i < seconds * 4; ++i) Frame(0.25f);
    }

    clans::ClanManager* manager = nullptr;
    ClanTimer* timer = nullptr;
    clans::ClanPanel* window = nullptr;
    clans::HeaderButtonPanel* tabs = nullptr;
    clans::JoinClanPanel* join = nullptr;
    clans::CreateClanPanel* create = nullptr;
    clans::MyClanWarPanel* war = nullptr;
};

TEST_F(ClanScreensTest, OpeningTheWindowShowsTheTabsOfThePlayersClanWithTopClansChosen) {
    struct Case {
        std::optional<std::string> clan;
        bool join, mine, create, clanWar;
    };
    for (const Case& c : {Case{std::nullopt, true, false, true, false}, Case{kOwner, false, true, false, true}}) {
        // Set before the window opens, since opening is what decides which tabs show.
        manager->SetMyClanId(c.clan);
        window->Object().SetActive(true);
        SCOPED_TRACE(c.clan.value_or("no clan"));
        EXPECT_TRUE(Shown(tabs->topClanButton.Get()));
        EXPECT_EQ(Shown(tabs->joinClanButton.Get()), c.join);
        EXPECT_EQ(Shown(tabs->myClanButton.Get()), c.mine);
        EXPECT_EQ(Shown(tabs->createClanButton.Get()), c.create);
        EXPECT_EQ(Shown(tabs->clanwarInviteButton.Get()), c.clanWar);
        // The chosen tab is the one that cannot be pressed; only the top clans' screen shows.
        EXPECT_FALSE(tabs->topClanButton->interactable);
        EXPECT_TRUE(tabs->myClanButton->interactable);
        EXPECT_TRUE(Shown(window->topClanPanel.Get()));
        // The list type is spelled out because the screens are of different classes and have only
        // the component base in common.
        for (const engine::Component* s :
             std::initializer_list<const engine::Component*>{join, window->myClanPanel.Get(), create, war})
            EXPECT_FALSE(Shown(s)) << s->Object().Name();
        // The same window serves both cases, so it must be closed: setting an active object active
        // again would not count as opening it.
        window->OnPressedCloseClanPanelButton();
        EXPECT_FALSE(window->Object().ActiveSelf());
    }
}

TEST_F(ClanScreensTest, EachTabShowsItsScreenAloneAndSharesItsFlagWithItsPartner) {
    manager->SetMyClanId(std::string(kOwner));
    window->Object().SetActive(true);
    tabs->OnClanWarInviteButtonClicked();
    EXPECT_TRUE(Shown(war));
    EXPECT_FALSE(Shown(window->topClanPanel.Get()));
    EXPECT_FALSE(tabs->clanwarInviteButton->interactable);
    // War and Create lock together, as My Clan and Join do below, even though a player with a clan
    // does not see the Create tab.
    EXPECT_FALSE(tabs->createClanButton->interactable);
    EXPECT_TRUE(tabs->topClanButton->interactable);
    tabs->OnMyClanButtonClicked();
    EXPECT_TRUE(Shown(window->myClanPanel.Get()));
    EXPECT_FALSE(Shown(war));
    EXPECT_FALSE(tabs->myClanButton->interactable);
    EXPECT_FALSE(tabs->joinClanButton->interactable);
    EXPECT_TRUE(tabs->clanwarInviteButton->interactable);
}

TEST_F(ClanScreensTest, QuickJoinTogglesItsCaptionOnlyForASignedInPlayer) {
    lobby::UserProfileInfo::ResetData();
    // Signing out takes two steps, resetting the profile and removing the stored fbUid; the tests
    // that change the player do the same.
    Prefs().DeleteKey("fbUid");
    join->OnQuickJoinButtonClicked();
    EXPECT_EQ(Caption(join->quickJoinButton.Get()), "Quick Join");
    lobby::UserProfileInfo::SetUid(kMember);
    join->OnQuickJoinButtonClicked();
    EXPECT_EQ(Caption(join->quickJoinButton.Get()), "Stop Join");
    join->OnQuickJoinButtonClicked();
    EXPECT_EQ(Caption(join->quickJoinButton.Get()), "Quick Join");
    // Any other caption is no state of the toggle.
    join->SetQuickJoinButtonText("Joining");
    // The press goes by the caption it finds: "Quick Join" and "Stop Join" swap, and a text that
    // is neither stays as it is.
    join->OnQuickJoinButtonClicked();
    EXPECT_EQ(Caption(join->quickJoinButton.Get()), "Joining");
}

TEST_F(ClanScreensTest, TappingALogoChoosesItForTheNewClan) {
    clans::CreateLogoPrefab& logo = SceneObject::Create("Logo").AddComponent<clans::CreateLogoPrefab>();
    // The logo is made outside the window and is given only its number. The tap has to find the
    // create panel by itself, here while the window is still hidden.
    logo.pictureNumber = 5;
    logo.OnLogoButtonClicked();
    EXPECT_EQ(create->pictureNumber, 5);
}

// ---- the war timer ------------------------------------------------------------------------------

TEST_F(ClanScreensTest, StartTimesHaveOneFormOnEveryDevice) {
    // The 678 milliseconds are lost in the text, so a start time read back can lie up to a second
    // before the one written.
    const engine::DateTime start(2027, 1, 2, 3, 4, 5, 678, engine::DateTimeKind::Utc);
    EXPECT_EQ(ClanTimer::StartTimeText(start), "2027-01-02 03:04:05");
    const auto read = ClanTimer::ReadStartTime("2027-01-02 03:04:05");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, engine::DateTime(2027, 1, 2, 3, 4, 5));
    // The expected value above names no kind, so that the time is UTC needs a check of its own.
    EXPECT_EQ(read->Kind(), engine::DateTimeKind::Utc);
    // The last text has the right form but no month 13, so matching the pattern alone is not
    // enough.
    for (const char* bad : {"", "02/01/2027 03:04:05", "tomorrow", "2027-13-01 00:00:00"})
        EXPECT_FALSE(ClanTimer::ReadStartTime(bad)) << bad;
}

TEST_F(ClanScreensTest, AnUnreadableStartTimeIsNeverStoredAndLeavesReadyToWarOpen) {
    // A readable date in another form is turned down before it reaches the preferences, where the
    // war screen looks for a running timer.
    timer->SetClanTimerFromUniversalTime("31.12.2026 23:00:00");
    EXPECT_FALSE(Prefs().HasKey(ClanTimer::kStartTimeKey));
    war->CheckForClanTimerExistance();
    EXPECT_TRUE(war->ReadytoWarButton->interactable);
}

TEST_F(ClanScreensTest, APastStartTimeEndsAtOnceAndNowEndsAfterOneStep) {
    const engine::DateTime now = engine::DateTime::UtcNow();
    timer->SetClanTimerFromUniversalTime(ClanTimer::StartTimeText(now.AddMinutes(-5)));
    // For a start five minutes ago, no stored time may be left behind, or the war screen would
    // take the war as still to come.
    EXPECT_FALSE(Prefs().HasKey(ClanTimer::kStartTimeKey));

    // Cut to whole seconds, the text of the present moment is at or just behind the clock. Nothing
    // is left to count, so the key is gone with no frame run in between.
    timer->SetClanTimerFromUniversalTime(ClanTimer::StartTimeText(engine::DateTime::UtcNow()));
    EXPECT_FALSE(Prefs().HasKey(ClanTimer::kStartTimeKey));
}

TEST_F(ClanScreensTest, TheCountdownRunsThroughWholeDaysAndShowsHoursMinutesSeconds) {
    window->Object().SetActive(true);
    manager->SetMyClanId(std::string(kOwner));
    tabs->OnClanWarInviteButtonClicked();
    // A day and three seconds: during the run below the time left passes 1.00:00:00, where hours,
    // minutes and seconds are all zero. A countdown that looked at those parts alone would end a
    // day early.
    const engine::DateTime start = engine::DateTime::UtcNow().AddDays(1).AddSeconds(3);
    timer->SetClanTimerFromUniversalTime(ClanTimer::StartTimeText(start));
    EXPECT_EQ(Prefs().GetString(ClanTimer::kStartTimeKey, ""), ClanTimer::StartTimeText(start));
    EXPECT_FALSE(war->ReadytoWarButton->interactable);
    // Past the three seconds, one whole day with no hours, minutes or seconds is still to go.
    Seconds(4);
    EXPECT_TRUE(Prefs().HasKey(ClanTimer::kStartTimeKey));
    // Only the 15 characters before the digits are compared, since the digits depend on the moment
    // the test runs.
    EXPECT_EQ(war->warTimerText->text.substr(0, 15), "War Start In : ");
    // A second time from another push does not replace the stored one.
    timer->SetClanTimerFromUniversalTime(ClanTimer::StartTimeText(start.AddHours(2)));
    // The first start time holds while its countdown runs; the one two hours later is ignored.
    EXPECT_EQ(Prefs().GetString(ClanTimer::kStartTimeKey, ""), ClanTimer::StartTimeText(start));
}

TEST_F(ClanScreensTest, TheCountdownEndsOnceLessThanASecondIsLeft) {
    window->Object().SetActive(true);
    manager->SetMyClanId(std::string(kOwner));
    tabs->OnClanWarInviteButtonClicked();
    // Written to the second, the start is 3 s and a fraction away.
    timer->SetClanTimerFromUniversalTime(ClanTimer::StartTimeText(engine::DateTime::UtcNow().AddSeconds(4)));
    // No frame has run yet, but one second is already taken off: 3 and a fraction becomes 2 and a
    // fraction, shown as 02. The next second gives 01, and the one after leaves less than a
    // second, which ends the countdown.
    EXPECT_EQ(war->warTimerText->text, "War Start In : 00:00:02");
    Seconds(1);
    EXPECT_TRUE(Prefs().HasKey(ClanTimer::kStartTimeKey));
    EXPECT_EQ(war->warTimerText->text, "War Start In : 00:00:01");
    Seconds(1);
    EXPECT_FALSE(Prefs().HasKey(ClanTimer::kStartTimeKey));
    // The end of the countdown does two things together: it removes the stored time and lets the
    // owner's button be pressed again.
    EXPECT_TRUE(war->ReadytoWarButton->interactable);
}

TEST_F(ClanScreensTest, WarCountdownTextsKeepTwoDigitsAndLeaveTheDaysOut) {
    struct Case {
        const char* duration;
        const char* shown;
    };
    // The third duration has two days before the first dot and a fraction after the second; both
    // are cut, so 2.03:04:05.5000000 shows as 03:04:05.
    for (const Case& c : {Case{"00:00:09", "War Start In : 00:00:09"}, Case{"12:34:56", "War Start In : 12:34:56"},
                          Case{"2.03:04:05.5000000", "War Start In : 03:04:05"}}) {
        war->SetWarTimerTextInUI(c.duration);
        EXPECT_EQ(war->warTimerText->text, c.shown);
    }
    war->SetWarTimerTextInUI("soon");
    // A text that is no duration leaves the last one standing, here from the third case above.
    EXPECT_EQ(war->warTimerText->text, "War Start In : 03:04:05");
}

TEST_F(ClanScreensTest, AMembersWarScreenSaysThereIsNoWarAndTheOwnersHidesTheText) {
    manager->SetMyClanId(std::string(kOwner));
    war->CheckForClanTimerExistance();
    EXPECT_EQ(war->warTimerText->text, "No War in Your Clan");
    EXPECT_TRUE(war->warTimerText->Object().ActiveSelf());
    // The old player is cleared from the profile and the preferences before the owner signs in, so
    // no trace of kMember decides what the screen shows.
    lobby::UserProfileInfo::ResetData();
    Prefs().DeleteKey("fbUid");
    lobby::UserProfileInfo::SetUid(kOwner);
    war->CheckForClanTimerExistance();
    EXPECT_FALSE(war->warTimerText->Object().ActiveSelf());
}

// ---- the clan-war member list ---------------------------------------------------------------------

TEST_F(ClanScreensTest, MemberIdsOfAFormerClanAreDroppedWhenThePlayersClanChanges) {
    manager->SetMyClanId(std::string(kOwner));
    war->AddMemberId(kOwner);
    war->AddMemberId("3003");
    // Adding an id twice lists it once.
    war->AddMemberId("3003");
    EXPECT_EQ(war->MemberIds(), (std::vector<std::string>{kOwner, "3003"}));
    // The list belongs to one clan: a different clan id empties it before new ids come in.
    manager->SetMyClanId(std::string("4004"));
    EXPECT_TRUE(war->MemberIds().empty());
    war->AddMemberId("4004");
    EXPECT_EQ(war->MemberIds(), (std::vector<std::string>{"4004"}));

    // Removed from the clan and placed in it again: nobody of the earlier list stays.
    war->AddMemberId("5005");
    // The player returns to the same clan id, so comparing the old id with the new one would not
    // notice a change. The kick itself has to make the list stale, or 4004 and 5005 would still be
    // there.
    manager->OnClanKickEvent();
    manager->SetMyClanId(std::string("4004"));
    EXPECT_TRUE(war->MemberIds().empty());
}

TEST_F(ClanScreensTest, QuickFetchAddsAFourthIdAndStopsOnceThreeAreListed) {
    manager->SetMyClanId(std::string(kOwner));
    war->OnQuickFetchButtonClicked();
    EXPECT_EQ(Caption(war->QuickFetchButton.Get()), "Stop Fetching...");
    // Ready is locked while players are being fetched.
    EXPECT_FALSE(war->ReadytoWarButton->interactable);
    // The fetch and the list have different limits. With a, b and c listed, the third ends the
    // fetch and resets the caption; d still gets in as the fourth, and e is dropped.
    war->CheckForMemberWhenQuickFetchingPlayer("a");
    war->CheckForMemberWhenQuickFetchingPlayer("b");
    EXPECT_EQ(Caption(war->QuickFetchButton.Get()), "Stop Fetching...");
    war->CheckForMemberWhenQuickFetchingPlayer("c");
    EXPECT_EQ(Caption(war->QuickFetchButton.Get()), "Fetch Players");
    war->CheckForMemberWhenQuickFetchingPlayer("d");
    war->CheckForMemberWhenQuickFetchingPlayer("e");
    EXPECT_EQ(war->MemberIds(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A kick closes the gap and keeps the others in order.
    war->KickPlayer("b");
    EXPECT_EQ(war->MemberIds(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(ClanScreensTest, OnlineMarksCountOnlyForTheCurrentHandshake) {
    // With nobody listed and no rows, everyone is online.
    EXPECT_TRUE(war->IsAllMemberOnlineInClanWar());
    SceneObject& row = SceneObject::Create("2002");
    auto& member = row.AddComponent<clans::ClanWarMemberPrefab>();
    SceneObject& mark = SceneObject::Create("Online", &row.GetTransform());
    member.OnlineStatusImage = &mark.AddComponent<engine::Image>();
    mark.SetActive(false);
    war->currentMemberList.push_back(&member);
    // The key is the member's uid. A status answer finds its row through this dictionary, while
    // the list of rows and the list of ids are filled as well for the question whether all are
    // online.
    war->memberDictionary["2002"] = &member;
    war->AddMemberId("2002");
    war->SetHandshakenumber(4);
    // Two things must match. This answer says "true" but carries number 3, not 4; the next carries
    // 4 but says "false". Neither sets the mark, and only 4 with "true" does.
    war->SetMemberOnlineStatus("2002", "3", "true");
    war->SetMemberOnlineStatus("2002", "4", "false");
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_FALSE(war->IsAllMemberOnlineInClanWar());
    war->SetMemberOnlineStatus("2002", "4", "true");
    EXPECT_TRUE(mark.ActiveSelf());
    EXPECT_TRUE(war->IsAllMemberOnlineInClanWar());
}

TEST_F(ClanScreensTest, AClanMatesStatusAnswerMarksThatMemberOnline) {
    // The answering game always says "isopen" "false": its answer is what counts.
    SceneObject& row = SceneObject::Create("2002");
    auto& member = row.AddComponent<clans::ClanWarMemberPrefab>();
    SceneObject& mark = SceneObject::Create("Online", &row.GetTransform());
    member.OnlineStatusImage = &mark.AddComponent<engine::Image>();
    mark.SetActive(false);
    war->memberDictionary["2002"] = &member;
    war->SetHandshakenumber(4);
    // The answer comes in as a map of texts, so the number 3 is compared as sent against the
    // current handshake 4.
    services::FireBaseHandler::OnMessageReceived({{"uid", "2002"}, {"handshakenumber", "3"}, {"isopen", "false"}});
    EXPECT_FALSE(mark.ActiveSelf()) << "an answer to an earlier question";
    // Given straight to SetMemberOnlineStatus, "false" would leave the mark off. On this path the
    // handler must not hand on the isopen value as the member's state.
    services::FireBaseHandler::OnMessageReceived({{"uid", "2002"}, {"handshakenumber", "4"}, {"isopen", "false"}});
    EXPECT_TRUE(mark.ActiveSelf());
}

// ---- clan records on the screens ------------------------------------------------------------------

std::string Clan(const std::string& id, const std::string& name, const std::string& wins,
                 const std::vector<std::string>& members) {
    // Builds one typed clan record. The wins go in as given, so a test can pass a text that is no
    // number; the member count follows from the list, and the losses are fixed at 2.
    std::string list;
    // A comma goes before each entry but the first: ids a and b give {"S":"a"},{"S":"b"}.
    for (const std::string& m : members) list += (list.empty() ? "" : ",") + std::string(R"({"S":")") + m + "\"}";
    return R"({"clanid":{"S":")" + id + R"("},"display_name":{"S":")" + name + R"("},"warwin":{"N":")" + wins +
           R"("},"warloss":{"N":"2"},"member_count":{"N":")" + std::to_string(members.size()) +
           R"("},"iconid":{"N":"1"},"members":{"L":[)" + list + "]}}";
}

/// A screen's text and row template, for the screens that make rows.
struct Rows {
    // Both objects belong to the screen's scene; the struct only points to them.
    SceneObject* content;
    SceneObject* prefab;
};
template <class Row>
Rows RowsOf(SceneObject& screen) {
    // Makes a parent for rows and a hidden template carrying the Row component. The caller still
    // has to hand both to its panel, as the panels' fields differ in name.
    SceneObject& content = SceneObject::Create("Content", &screen.GetTransform());
    SceneObject& prefab = SceneObject::Create("Row", &screen.GetTransform());
    prefab.AddComponent<Row>();
    prefab.SetActive(false);
    return {&content, &prefab};
}

TEST_F(ClanScreensTest, AClanRecordFillsMyClanAndHandsItsMembersToTheWarScreenOnce) {
    manager->SetMyClanId(std::string(kOwner));
    clans::MyClanMemberPanel& mine = *window->myClanPanel->myClanMemberPanel;
    SceneObject& screen = mine.Object();
    mine.clanNameText = &SceneObject::Create("Name", &screen.GetTransform()).AddComponent<engine::Text>();
    mine.clanMemberCountText = &SceneObject::Create("Count", &screen.GetTransform()).AddComponent<engine::Text>();
    Rows rows = RowsOf<clans::MyClanMemberPrefab>(screen);
    mine.content = &rows.content->GetTransform();
    mine.myClanMemberPrefab = rows.prefab;

    // Hidden, the record is kept and its members listed, but nothing is shown or asked for.
    mine.SetMyClanData(Clan(kOwner, "Wolves", "4", {kOwner, kMember}));
    EXPECT_EQ(mine.clanName, "Wolves");
    // The handshake number stays at 0 because a hidden screen asks nobody for a status; the war
    // screen's list is filled all the same.
    EXPECT_EQ(mine.Handshakenumber(), 0);
    EXPECT_EQ(war->MemberIds(), (std::vector<std::string>{kOwner, kMember}));
    EXPECT_EQ(mine.clanNameText->text, "");

    // Shown, the stored record fills the texts at once; the own row comes first.
    window->Object().SetActive(true);
    tabs->OnMyClanButtonClicked();
    EXPECT_EQ(mine.clanNameText->text, "Wolves");
    EXPECT_EQ(mine.clanMemberCountText->text, "2/3");
    // The record names two members but only the player's own row is made from it; the other rows
    // wait for the reply with the member records.
    ASSERT_EQ(mine.currentMemberList.size(), 1u);
    EXPECT_EQ(mine.currentMemberList[0]->memberUID, kMember);
    mine.SetMyClanData(Clan(kOwner, "Wolves", "5", {kOwner, kMember, "3003"}));
    // With the screen showing, a new record starts one round of status questions and the number
    // goes up by one.
    EXPECT_EQ(mine.Handshakenumber(), 1);
    // The whole member list is handed over again, but ids already listed are not added twice, so
    // only 3003 is new.
    EXPECT_EQ(war->MemberIds(), (std::vector<std::string>{kOwner, kMember, "3003"}));

    // A reply with records replaces the own row by one unfilled row per member; an empty one
    // changes nothing.
    mine.SetMyClanMembers("[]");
    EXPECT_EQ(mine.currentMemberList.size(), 1u);
    // The second record has no uid, and that spoils the whole reply: 1001 gets no row either. The
    // size would be 1 in both cases, so the uid check is what shows that the own row is still
    // there.
    mine.SetMyClanMembers(R"([{"uid":{"S":"1001"}},{"kills":{"N":"3"}}])");
    EXPECT_EQ(mine.currentMemberList.size(), 1u);
    EXPECT_EQ(mine.currentMemberList[0]->memberUID, kMember);
    // Three records make two rows, as the repeated uid 2002 gets one. A new row has its object
    // named by uid, while its memberUID stays empty until it is filled.
    mine.SetMyClanMembers(R"([{"uid":{"S":"1001"}},{"uid":{"S":"2002"}},{"uid":{"S":"2002"}}])");
    ASSERT_EQ(mine.currentMemberList.size(), 2u);
    EXPECT_EQ(mine.currentMemberList[0]->Object().Name(), "1001");
    EXPECT_EQ(mine.currentMemberList[1]->memberUID, "");
}

TEST_F(ClanScreensTest, AMalformedClanRecordChangesNothingOnMyClan) {
    manager->SetMyClanId(std::string(kOwner));
    clans::MyClanMemberPanel& mine = *window->myClanPanel->myClanMemberPanel;
    mine.SetMyClanData(Clan(kOwner, "Wolves", "4", {kOwner}));
    std::string nameless = Clan("9", "Bears", "3", {"9"});
    // Cuts the field out together with its comma, so what remains is valid JSON and is turned down
    // for the missing name, not for its syntax.
    nameless.erase(nameless.find(R"("display_name")"), std::string(R"("display_name":{"S":"Bears"},)").size());
    // The four are no JSON, an array, wins that are no number, and a record without a name. The
    // last two are readable as JSON, so the panel has to check the whole record before it takes
    // over a single field.
    for (const std::string& bad :
         {std::string("<html>"), std::string("[]"), Clan("9", "Bears", "many", {"9"}), nameless}) {
        mine.SetMyClanData(bad);
        EXPECT_EQ(mine.clanName, "Wolves") << bad;
        EXPECT_EQ(mine.clanID, kOwner) << bad;
    }
    // An id 9 here would mean that a rejected record had still handed its members to the war
    // screen.
    EXPECT_EQ(war->MemberIds(), (std::vector<std::string>{kOwner}));
}

TEST_F(ClanScreensTest, TopClansAreRankedByTheirPlaceInTheReplyAndATapOpensTheDetail) {
    clans::TopClanPanel& tab = *window->topClanPanel;
    SceneObject& listObject = SceneObject::Create("List", &tab.Object().GetTransform());
    auto& list = listObject.AddComponent<clans::TopClanBasePanel>();
    Rows rows = RowsOf<clans::TopClanPrefab>(listObject);
    list.content = &rows.content->GetTransform();
    list.topClanPrefab = rows.prefab;
    SceneObject& loading = SceneObject::Create("Loading", &listObject.GetTransform());
    list.loadingPanel = &loading.AddComponent<clans::LoadingImage>();
    SceneObject& detailObject = SceneObject::Create("Detail", &tab.Object().GetTransform());
    auto& detail = detailObject.AddComponent<clans::TopClanDetailPanel>();
    detail.clanNameText = &SceneObject::Create("Name", &detailObject.GetTransform()).AddComponent<engine::Text>();
    tab.topClanBasePanel = &list;
    tab.topClanDetailPanel = &detail;
    // All links must be set before this: opening the window chooses the top clans tab, which shows
    // the list and hides the detail that was created visible.
    window->Object().SetActive(true);
    ASSERT_TRUE(listObject.ActiveInHierarchy());
    EXPECT_FALSE(detailObject.ActiveSelf());

    // The list asks the backend for a signed-in player only, and waits for it with the indicator up.
    loading.SetActive(true);
    // Not an array of records: no rows, the loading indicator stays; nor does an empty array.
    const std::string partial = "[" + Clan("1", "Wolves", "3", {"1"}) + R"(,{"clanid":{"S":"2"}}])";
    for (const std::string& bad :
         {std::string("fail"), std::string("[]"), std::string(R"({"clanid":{"S":"1"}})"), partial}) {
        list.TopClanResponse(bad);
        EXPECT_TRUE(list.currentTopClanList.empty()) << bad;
        EXPECT_TRUE(loading.ActiveSelf()) << bad;
    }
    std::string reply = "[";
    // Every clan has 0 wins, so the ranks below can come only from the place in the reply: index 0
    // gives "1" and index 9 gives "10".
    for (int i = 0; i < 10; ++i)
        reply += (i ? "," : "") + Clan(std::to_string(i), "Clan" + std::to_string(i), "0", {"m"});
    list.TopClanResponse(reply + "]");
    ASSERT_EQ(list.currentTopClanList.size(), 10u);
    EXPECT_EQ(list.currentTopClanList[0]->clanRank, "1");
    EXPECT_EQ(list.currentTopClanList[9]->clanRank, "10");
    EXPECT_EQ(list.currentTopClanList[9]->clanName, "Clan9");
    EXPECT_FALSE(loading.ActiveSelf());

    // Index 3 is the fourth row, hence rank "4" and the name Clan3.
    list.currentTopClanList[3]->OnTapToViewClicked();
    EXPECT_TRUE(detailObject.ActiveSelf());
    EXPECT_FALSE(listObject.ActiveSelf());
    EXPECT_EQ(detail.clanNameText->text, "Clan3");
    EXPECT_EQ(detail.clanRank, "4");
    // The tap also empties the list of rows, so a row pointer taken from it before must not be
    // used afterwards.
    EXPECT_TRUE(list.currentTopClanList.empty());
}

}  // namespace

}  // namespace clan_screens_test
