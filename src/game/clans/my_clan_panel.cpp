/*
 * Shows the player's own clan, first from values already at hand and then from replies. A clan
 * record fills the stored values, extends the member ids and triggers the member-record request,
 * whose reply replaces the rows. The player's own row stands in until that reply arrives. Ids are
 * passed to the clan-war screen as they are learned and again before they are cleared here, so
 * that screen can work with them after this one closes.
 */
#include "game/clans/my_clan_panel.h"

#include "engine/storage/preferences.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_records.h"
#include "game/clans/clan_requests.h"
#include "game/clans/clan_timer.h"
#include "game/clans/clan_war_panel.h"
#include "game/clans/screen_support.h"
#include "game/clans/user_manager.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/lobby/user_profile_info.h"

namespace clans {

namespace {

using foundation::DebugHelper;

std::string TextOf(const std::optional<std::string>& value) { return value.value_or(""); }

}  // namespace

void MyClanMemberPanel::OnEnable() {
    // The own row needs no reply, so the list has something to show while the clan record is on
    // its way.
    SetDefaultClanMember();
    const bool owner = screens::IsOwner();
    screens::Show(inviteButton.Get(), owner);
    screens::SetText(screens::Caption(leaveButton.Get()), owner ? "Delete" : "Leave");
    if (screens::IsInClan())
        if (ClanManager* manager = screens::Manager()) manager->GetClanData(screens::MyClanId());
    // Shows the values kept from the last record until the reply to the request above replaces
    // them; before any record there is nothing to draw.
    if (!clanID.empty()) SetClanData();
    ClanTimerChecker();
}

void MyClanMemberPanel::OnDisable() { ClearMemberList(); }

void MyClanMemberPanel::SetDefaultClanMember() {
    // Listed under the player's uid like any other row, so it is found by id and goes with the
    // rest at the next reset.
    MyClanMemberPrefab* row = AddMemberRow(myClanMemberPrefab.Get(), screens::Uid());
    if (!row) return;
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    row->memberClanID = screens::MyClanId();
    row->memberUID = screens::Uid();
    row->memberName = lobby::UserProfileInfo::UserName();
    row->memberRank = "1";
    // Without a DataManager the three counts read "0" and the row is still made.
    row->memberKills = std::to_string(owner ? owner->Gamedata().Kills() : 0);
    row->memberDeath = std::to_string(owner ? owner->Gamedata().Deaths() : 0);
    row->memberRoundWin = std::to_string(owner ? owner->Gamedata().Victories() : 0);
    row->memberPictureNumber = clanPictureNumber;
    row->SetMemberData();
    // A reset turns the loading indicator on, so it has to be turned off once there is a row to
    // see.
    screens::ShowLoading(loadingPanel.Get(), false);
}

void MyClanMemberPanel::SetClanData() {
    screens::SetLogo(clanImage.Get(), clanPictureNumber);
    screens::SetText(clanNameText.Get(), clanName);
    screens::SetText(clanMemberCountText.Get(), clanMemberCount + "/" + std::to_string(ClanManager::kMaxMembers));
    screens::SetText(clanWarwinText.Get(), clanWarWin);
    screens::SetText(clanLosswarText.Get(), clanWarLoss);
    screens::SetText(clanRankText.Get(), clanRank);
}

// Checks the whole record before storing anything, so a rejected one leaves the previous values on
// screen. A good record is stored even while the screen is hidden; the handshake, the drawing and
// the member request wait for it to be shown.
void MyClanMemberPanel::SetMyClanData(const std::string& jsonData) {
    const std::optional<TopClanParser::TopClan> clan = TopClanParser::ParseClan(jsonData);
    if (!clan) return;
    if (!clan->HasShownFields()) {
        DebugHelper::LogError("A clan record that lacks a field: " + jsonData);
        return;
    }
    // The rank request needs the war wins as a number: without one nothing of the record is kept.
    const std::optional<int> wins = ParseCount(clan->warwin ? clan->warwin->N : std::nullopt);
    if (!wins) {
        DebugHelper::LogError("A clan record without a war-win count: " + jsonData);
        return;
    }
    clanID = TextOf(clan->clanid ? clan->clanid->S : std::nullopt);
    clanName = TextOf(clan->display_name ? clan->display_name->S : std::nullopt);
    // Needs no check of warwin, because the count above was already read from it.
    clanWarWin = TextOf(clan->warwin->N);
    clanWarLoss = TextOf(clan->warloss ? clan->warloss->N : std::nullopt);
    clanMemberCount = TextOf(clan->member_count ? clan->member_count->N : std::nullopt);
    clanPictureNumber = TextOf(clan->iconid ? clan->iconid->N : std::nullopt);
    // The rank is not taken from this record but asked for by war wins, so SetClanData below draws
    // the rank stored so far.
    if (ClanManager* manager = screens::Manager()) manager->GetClanRank(*wins);

    MyClanWarPanel* war = ClanWarScreen();
    for (const std::string& id : clan->MemberIds()) {
        if (screens::Contains(clanMemberIds, id)) continue;
        clanMemberIds.push_back(id);
        // Passed on at once and not just on closing, so the war screen knows the members even if
        // this one stays open.
        if (war) war->AddMemberId(id);
    }
    if (!Object().ActiveInHierarchy()) return;
    // Raised before the request below so that the request travels with the new number.
    ++handshakenumber;
    SetClanData();
    if (UserManager* users = UserManager::Instance.Get().Get()) users->GetUserData(screens::IdsText(clanMemberIds));
}

// Works in two passes: the first checks the uids, the second builds rows. One record without a uid
// rejects the whole reply while the old rows are still intact.
void MyClanMemberPanel::SetMyClanMembers(const std::string& jsonData) {
    if (!Object().ActiveInHierarchy()) return;
    const auto members = TopClanMemberParser::ParseMembers(jsonData);
    if (!members) return;
    // The rows are kept by uid: a record without one is no member to show.
    for (const TopClanMemberParser::TopClanMember& member : *members) {
        if (member.UidText().empty()) {
            DebugHelper::LogError("A member record without a uid: " + jsonData);
            return;
        }
    }
    // An empty reply keeps the present rows, the own row included, and leaves the loading
    // indicator alone.
    if (!members->empty()) {
        ClearMemberList();
        // Must follow ClearMemberList, which switches the indicator on.
        screens::ShowLoading(loadingPanel.Get(), false);
    }
    for (const TopClanMemberParser::TopClanMember& member : *members) {
        const std::string uid = member.UidText();
        // The rows were just cleared, so this catches a uid that occurs twice in the same reply.
        if (memberDictionary.contains(uid)) continue;
        if (!AddMemberRow(myClanMemberPrefab.Get(), uid)) return;
    }
}

void MyClanMemberPanel::ClearMemberList() {
    // The hand-over has to come before the clear, or the ids would be lost. Repeating it does no
    // harm, since the war screen ignores ids it already lists.
    if (MyClanWarPanel* war = ClanWarScreen())
        for (const std::string& id : clanMemberIds) war->AddMemberId(id);
    clanMemberIds.clear();
    ResetRows();
}

void MyClanMemberPanel::ResetMemberList() {
    ClearMemberList();
    // A hidden screen gets no delayed row; OnEnable makes one at the next showing.
    if (Object().ActiveInHierarchy()) StartCoroutine(OwnRowAfterReset());
}

engine::Sequence MyClanMemberPanel::OwnRowAfterReset() {
    co_await engine::Seconds(kOwnRowDelay);
    SetDefaultClanMember();
}

void MyClanMemberPanel::SetWarTimerTextInUI(const std::string& time) {
    std::string shown;
    // A text that cannot be turned into a shown form leaves the countdown unchanged.
    if (screens::WarStartText(time, shown)) screens::SetText(warStartTimerText.Get(), shown);
}

// Reads the preference that ClanTimer keeps, so it gives the right result when the timer calls it
// after deleting the key. It changes visibility and leaves the text to the countdown.
void MyClanMemberPanel::ClanTimerChecker() {
    const bool pending = engine::Device::Current().Prefs().HasKey(ClanTimer::kStartTimeKey);
    DebugHelper::Log(pending ? "has key" : "not key");
    screens::Show(warStartTimerText.Get(), pending);
}

void MyClanMemberPanel::OnLeaveButtonClicked() {
    const std::string uid = screens::Uid();
    if (clanID.empty() || uid.empty()) return;
    if (ClanManager* manager = screens::Manager()) {
        // A clan whose id equals the player's uid is removed as a whole; from any other clan just
        // this player is taken out.
        if (clanID == uid) {
            manager->RemoveClan(clanID);
        } else {
            manager->KickorLeave(uid, clanID);
        }
    }
    // Set before the reset, which makes the indicator visible, so it appears with this text.
    if (LoadingImage* loading = loadingPanel.Get()) loading->SetLoadingText("Loading...");
    ResetMemberList();
}

void MyClanMemberPanel::OnInviteButtonClicked() { FBRequest::RequestFriend(); }

void MyClanMemberPanel::OnRefreshButtonClicked() {
    if (screens::IsInClan())
        if (ClanManager* manager = screens::Manager()) manager->GetClanData(screens::MyClanId());
    // Clearing the ids lets the clan reply list its members afresh, since SetMyClanData adds ids
    // to those present and removes none.
    ResetMemberList();
}

}  // namespace clans
