/*
 * Runs the top-clans tab, which shows either the list or one clan's detail. Enabling the list asks
 * ClanManager for the clans, and TopClanResponse turns the reply into rows. A tap on a row copies
 * its strings and member ids to the detail and then activates it, which sends the member request
 * through UserManager; that reply ends in SetClanMembers. Both panels destroy their rows when
 * disabled and build them again from a new reply.
 */
#include "game/clans/top_clan_panels.h"

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_records.h"
#include "game/clans/screen_support.h"
#include "game/clans/user_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/services/my_fb.h"

namespace clans {

namespace {

using foundation::DebugHelper;

std::string TextOf(const std::optional<std::string>& value) { return value.value_or(""); }

std::string CountText(const std::string& count) { return count + "/" + std::to_string(ClanManager::kMaxMembers); }

}  // namespace

void TopClanPanel::OnEnable() { ShowList(); }
void TopClanPanel::OnDisable() { ShowList(); }

void TopClanPanel::ShowList() {
    screens::Show(topClanBasePanel ? &topClanBasePanel->Object() : nullptr, true);
    screens::Show(topClanDetailPanel ? &topClanDetailPanel->Object() : nullptr, false);
}

// The ids live only as long as the row is shown, which is why a tap hands the detail a copy.
void TopClanPrefab::OnDisable() { clanMemberIDs.clear(); }

void TopClanPrefab::SetClanData() {
    screens::SetText(clanRankText.Get(), clanRank);
    screens::SetText(clanNameText.Get(), clanName);
    screens::SetText(clanMembercountText.Get(), CountText(clanMemberCount));
    screens::SetText(clanWarWinText.Get(), clanWarwon);
    screens::SetLogo(clanImage.Get(), clanPictureNumber);
}

void TopClanPrefab::OnTapToViewClicked() {
    ClanPanel* window = Window();
    TopClanPanel* tab = window ? window->topClanPanel.Get() : nullptr;
    TopClanDetailPanel* detail = tab ? tab->topClanDetailPanel.Get() : nullptr;
    if (!detail) return;
    // The fields must be filled before the detail is activated: its OnEnable draws the texts and
    // builds the member request from them.
    detail->clanMemberCount = clanMemberCount;
    detail->clanName = clanName;
    detail->clanRank = clanRank;
    detail->clanWarWin = clanWarwon;
    detail->clanWarLose = clanWarloss;
    detail->clanPictureNumber = clanPictureNumber;
    detail->clanID = clanID;
    detail->clanMemberIDs = clanMemberIDs;
    detail->Object().SetActive(true);
    // Hiding the list runs its OnDisable, which destroys this very row. From here on the code uses
    // only the local pointers, not the row's own fields.
    if (TopClanBasePanel* list = tab->topClanBasePanel.Get()) list->Object().SetActive(false);
    // The detail's list was this row's, which the list just emptied; its request has gone out.
    detail->clanMemberIDs.clear();
}

void TopClanBasePanel::OnEnable() { AskForList(); }

void TopClanBasePanel::AskForList() {
    const bool signedIn = services::MyFB::IsLoggedIn();
    screens::Show(signInPrompt.Get(), !signedIn);
    screens::ShowLoading(loadingPanel.Get(), signedIn);
    if (!signedIn) return;
    // A range below 1 asks for nothing.
    if (ClanManager* manager = screens::Manager(); manager && topClanRange >= 1) manager->TopClans(topClanRange);
}

void TopClanBasePanel::Update() {
    // The visible prompt doubles as the flag for a pending sign-in. AskForList hides it once the
    // player is signed in, so the list is asked for once and not on every frame.
    if (signInPrompt && signInPrompt->ActiveSelf() && services::MyFB::IsLoggedIn()) AskForList();
}

void TopClanBasePanel::OnSignInButtonClicked() {
    if (services::MyFB* fb = services::MyFB::Instance.Get().Get()) fb->FbInit(true);
}

void TopClanBasePanel::OnDisable() {
    for (engine::Ref<TopClanPrefab>& row : currentTopClanList) {
        if (!row) continue;
        row->clanMemberIDs.clear();
        // Destroys the row's whole scene object, not just the TopClanPrefab component; a reference
        // whose row is already gone was skipped above.
        engine::Destroy(row->Object());
    }
    currentTopClanList.clear();
}

void TopClanBasePanel::TopClanResponse(const std::string& jsonData) {
    // A reply can arrive after the list was hidden. Rows made then would miss the clean-up in
    // OnDisable, so the reply is dropped.
    if (!Object().ActiveInHierarchy()) return;
    const auto clans = TopClanParser::ParseClans(jsonData);
    if (!clans) return;
    // Each row's rank is its place in the reply: one broken record spoils the whole list.
    for (const TopClanParser::TopClan& clan : *clans) {
        // All records are checked before the first row is made, so a bad reply never leaves half a
        // list.
        if (!clan.HasShownFields()) {
            DebugHelper::LogError("The top clans hold a record that lacks a field: " + jsonData);
            return;
        }
    }
    if (!clans->empty()) screens::ShowLoading(loadingPanel.Get(), false);
    for (std::size_t i = 0; i < clans->size(); ++i) {
        const TopClanParser::TopClan& clan = (*clans)[i];
        engine::SceneObject* made = screens::MakeRow(topClanPrefab.Get(), content.Get());
        TopClanPrefab* row = made ? made->GetComponent<TopClanPrefab>() : nullptr;
        if (!row) return;
        // Recorded as soon as it exists, so that OnDisable can find and destroy it.
        currentTopClanList.push_back(engine::Ref<TopClanPrefab>(row));
        // Text values are read from S and numeric ones from N, which are strings too; an absent
        // value becomes an empty string.
        row->clanID = TextOf(clan.clanid ? clan.clanid->S : std::nullopt);
        // The index counts from 0 and the rank from 1: the first record gets "1".
        row->clanRank = std::to_string(i + 1);
        row->clanName = TextOf(clan.display_name ? clan.display_name->S : std::nullopt);
        row->clanWarwon = TextOf(clan.warwin ? clan.warwin->N : std::nullopt);
        row->clanWarloss = TextOf(clan.warloss ? clan.warloss->N : std::nullopt);
        row->clanMemberCount = TextOf(clan.member_count ? clan.member_count->N : std::nullopt);
        row->clanPictureNumber = TextOf(clan.iconid ? clan.iconid->N : std::nullopt);
        for (const std::string& id : clan.MemberIds()) row->clanMemberIDs.push_back(id);
        row->SetClanData();
    }
}

void TopClanDetailPanel::OnEnable() {
    SetClanDetails();
    SendMemberRequest();
    screens::ShowLoading(loadingPanel.Get(), true);
}

void TopClanDetailPanel::OnDisable() { DestroyRows(); }

void TopClanDetailPanel::SetClanDetails() {
    screens::SetText(clanNameText.Get(), clanName);
    screens::SetText(clanMemberCountText.Get(), CountText(clanMemberCount));
    screens::SetText(clanRankText.Get(), clanRank);
    screens::SetText(clanWarWinText.Get(), clanWarWin);
    screens::SetText(clanWarLoseText.Get(), clanWarLose);
    DebugHelper::Log("Picture number: " + clanPictureNumber);
    screens::SetLogo(clanImage.Get(), clanPictureNumber);
}

void TopClanDetailPanel::SendMemberRequest() {
    // The reply is not tied to this request: UserManager hands member records to whichever clan
    // screens are shown when it arrives.
    const std::string ids = screens::IdsText(clanMemberIDs);
    DebugHelper::Log(ids);
    if (UserManager* users = UserManager::Instance.Get().Get()) users->GetUserData(ids);
}

void TopClanDetailPanel::SetClanMembers(const std::string& jsonData) {
    if (!Object().ActiveInHierarchy()) {
        DebugHelper::Log("InActive....");
        return;
    }
    const auto members = TopClanMemberParser::ParseMembers(jsonData);
    if (!members) return;
    screens::ShowLoading(loadingPanel.Get(), false);
    // One row for each record; the first row that cannot be added ends the loop.
    for (std::size_t i = 0; i < members->size(); ++i)
        if (!AddRow(topclanDetailMemberPrefab.Get())) return;
}

}  // namespace clans
