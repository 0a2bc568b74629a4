/*
 * Runs the clan-war screen from a list of member ids that outlives the rows built for it. Showing
 * the screen requests records for those ids; the reply makes rows and sends an online-status
 * request, whose answers switch on the marks that starting a war depends on. A handshake number
 * ties answers to the latest request, and the id list is checked against the player's current clan
 * before most uses. Many actions simply destroy the rows and let a later reply build them again,
 * so a row pointer should not be kept across calls.
 */
#include "game/clans/clan_war_panel.h"

#include <algorithm>
#include <charconv>

#include "engine/net/relay.h"
#include "engine/storage/preferences.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_records.h"
#include "game/clans/clan_room.h"
#include "game/clans/clan_timer.h"
#include "game/clans/screen_support.h"
#include "game/clans/user_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/lobby/send_to_db.h"

namespace clans {

namespace {

using foundation::DebugHelper;

constexpr const char* kFetchPlayers = "Fetch Players";
constexpr const char* kStopFetching = "Stop Fetching...";

// Accepts a caption that is a number from its first to its last character: "05" gives 5, while "5
// min", " 5" and an empty caption give none. A missing dropdown or caption gives none as well.
std::optional<int> WholeNumber(const engine::Dropdown* dropdown) {
    const engine::Text* caption = dropdown ? dropdown->captionText.Get() : nullptr;
    if (!caption) return std::nullopt;
    const std::string& text = caption->text;
    int value = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || at != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void Interactable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

void ClanWarMemberPrefab::SetUserData() {
    screens::SetText(clanmemberRankText.Get(), memberRank);
    screens::SetText(clanmemberNameText.Get(), memberName);
    screens::SetText(clanmemberKillsText.Get(), memberKills);
    screens::SetText(clanmemberdeathText.Get(), memberDeath);
    screens::SetText(clanmemberRoundWonText.Get(), memberRoundWon);
}

void ClanWarMemberPrefab::OnKickButtonClicked() {
    if (memberClanid.empty() || memberid.empty()) return;
    DebugHelper::Log("Kick " + memberid + " from " + memberClanid);
}

void MyClanWarPanel::OnEnable() {
    // Comes before the request so that ids of a former clan are not asked for.
    FollowClan();
    if (!clanMemberIds.empty()) RequestMemberRecords();
    screens::Show(setTimerPanel.Get(), screens::IsOwner());
    CheckForClanTimerExistance();
}

// Rows and their online marks go, but clanMemberIds stays, so the next showing can ask for the
// records straight away.
void MyClanWarPanel::OnDisable() { ResetRows(); }

void MyClanWarPanel::FollowClan() {
    const std::string clan = screens::MyClanId();
    // An unchanged clan keeps its ids, which makes this cheap enough to call before any use of the
    // list.
    if (clan == idsClan) return;
    // The ids belong to the clan they were collected for: another clan starts a new list.
    clanMemberIds.clear();
    idsClan = clan;
}

// Works while the screen is hidden too, because it touches no rows. Empty and repeated ids are
// ignored, so callers may hand over the same list again.
void MyClanWarPanel::AddMemberId(const std::string& uid) {
    FollowClan();
    if (!uid.empty() && !screens::Contains(clanMemberIds, uid)) clanMemberIds.push_back(uid);
}

const std::vector<std::string>& MyClanWarPanel::MemberIds() {
    FollowClan();
    return clanMemberIds;
}

void MyClanWarPanel::RequestMemberRecords() {
    if (UserManager* users = UserManager::Instance.Get().Get()) users->GetUserData(screens::IdsText(clanMemberIds));
}

// Adds to the rows that are present instead of replacing them, so a repeated reply makes no second
// row for a member. An unreadable reply changes nothing, and an empty one leaves the loading
// indicator as it was.
void MyClanWarPanel::SetClanMemberInList(const std::string& jsonData) {
    if (!Object().ActiveInHierarchy()) return;
    const auto members = TopClanMemberParser::ParseMembers(jsonData);
    if (!members) return;
    FollowClan();
    if (!members->empty()) screens::ShowLoading(loadingPanel.Get(), false);
    const bool owner = screens::IsOwner();
    for (const TopClanMemberParser::TopClanMember& member : *members) {
        const std::string uid = member.uid && member.uid->S ? *member.uid->S : std::string();
        // Covers both a member who already has a row and a member listed twice in one reply.
        if (memberDictionary.contains(uid)) continue;
        ClanWarMemberPrefab* row = AddMemberRow(myClanWarMemberPrefab.Get(), uid);
        // The controls are set again for every new row, so the last row decides. From an empty id
        // list, three new members see counts 0, 1 and 2 and an owner keeps the quick-fetch button;
        // a fourth sees 3 and hides it.
        if (!row) break;
        // The count is taken before this row's member joins the list.
        if (clanMemberIds.size() <= 2) {
            screens::Show(QuickText.Get(), owner);
            screens::Show(QuickFetchButton.Get(), owner);
        } else {
            screens::Show(QuickFetchButton.Get(), false);
        }
        if (!screens::Contains(clanMemberIds, uid)) clanMemberIds.push_back(uid);
        screens::Show(row->KickButton.Get(), !owner);
        // The player's own row: online by being here. The others wait for their status answers.
        if (engine::Image* online = row->OnlineStatusImage.Get()) online->Object().SetActive(uid == screens::Uid());
    }
    // Sent after the loop so that it covers the ids just added, and sent also when the loop
    // stopped early.
    SendOnlineStatusRequest();
}

void MyClanWarPanel::SendOnlineStatusRequest() {
    // Raising the number first makes answers to earlier requests stale: once request 5 is out, an
    // answer carrying "4" is dropped.
    ++handshakenumber;
    lobby::SendToDB* posts = lobby::SendToDB::Instance.Get().Get();
    if (!posts) return;
    // This list belongs to SendToDB, so ids are merged into it without duplicates and entries
    // already there are left alone.
    std::vector<std::string>& asked = *posts->OnlinePlayerList;
    for (const std::string& id : clanMemberIds)
        if (!screens::Contains(asked, id)) asked.push_back(id);
    posts->UserStatusRequest(std::to_string(handshakenumber));
}

void MyClanWarPanel::SetMemberOnlineStatus(const std::string& uid, const std::string& handshake,
                                           const std::string& isopen) {
    // An answer can switch a mark on but not off: anything other than "true" is ignored, and marks
    // go away when the rows are reset.
    if (handshake != std::to_string(handshakenumber) || isopen != "true") return;
    DebugHelper::Log("Match Handshake...");
    const auto found = memberDictionary.find(uid);
    // The rows may have been reset while the answer was on its way, in which case there is nothing
    // to mark.
    if (found == memberDictionary.end() || !found->second) return;
    DebugHelper::Log("Match Object Found...");
    if (engine::Image* online = found->second->OnlineStatusImage.Get()) online->Object().SetActive(true);
}

// Compares active marks with listed ids, not with rows. With three ids listed and the rows just
// reset, the count is 0 against 3 and the result is false until the marks are back.
bool MyClanWarPanel::IsAllMemberOnlineInClanWar() const {
    const auto online = std::count_if(currentMemberList.begin(), currentMemberList.end(), [](const auto& row) {
        const engine::Image* mark = row ? row->OnlineStatusImage.Get() : nullptr;
        // Looks at the mark's own active flag, not at whether its parents are shown.
        return mark && mark->Object().ActiveSelf();
    });
    return static_cast<std::size_t>(online) == clanMemberIds.size();
}

// Adds the found player, ends the search once enough are listed, then drops the rows and asks for
// the clan record again. With two ids listed, a new player makes three and the fetch stops. With
// three listed, one more can still join; with four, none.
void MyClanWarPanel::CheckForMemberWhenQuickFetchingPlayer(const std::string& uid) {
    FollowClan();
    if (clanMemberIds.size() <= 3 && !screens::Contains(clanMemberIds, uid)) clanMemberIds.push_back(uid);
    ClanManager* manager = screens::Manager();
    if (clanMemberIds.size() > 2) {
        // Keeps the caption in step with the stopped fetch, because the button's click handler
        // reads the caption to choose between starting and stopping.
        screens::SetText(screens::Caption(QuickFetchButton.Get()), kFetchPlayers);
        if (manager) manager->StopQuickFetch(screens::MyClanId());
    }
    ResetRows();
    if (manager && screens::IsInClan()) manager->GetClanData(screens::MyClanId());
}

// Removes the member from the ids, the row list and the dictionary, then resets the rows that
// remain. Each step tolerates an id that is not found.
void MyClanWarPanel::KickPlayer(const std::string& memberid) {
    const auto listed = std::find(clanMemberIds.begin(), clanMemberIds.end(), memberid);
    if (listed != clanMemberIds.end()) {
        clanMemberIds.erase(listed);
        DebugHelper::Log("Remove Clan Member Id...");
    }
    const auto found = memberDictionary.find(memberid);
    if (found != memberDictionary.end()) {
        if (ClanWarMemberPrefab* row = found->second.Get()) {
            const std::string name = row->Object().Name();
            DebugHelper::Log("Obj Name:" + name);
            // Rows are named after their member's uid when made, so the name leads from the
            // dictionary's row to its entry in currentMemberList.
            const auto same = std::find_if(currentMemberList.begin(), currentMemberList.end(),
                                           [&name](const auto& r) { return r && r->Object().Name() == name; });
            if (same != currentMemberList.end()) {
                engine::Destroy((*same)->Object());
                // Leaves the list before ResetRows runs, so the row is not destroyed a second time
                // there.
                currentMemberList.erase(same);
            }
        }
        memberDictionary.erase(found);
    }
    ResetRows();
}

void MyClanWarPanel::StartWarRoom(const std::string& roomname) {
    if (Object().ActiveInHierarchy()) StartCoroutine(WarRoom(roomname));
}

// Takes the name by value because the sequence runs on after the caller's string may be gone.
engine::Sequence MyClanWarPanel::WarRoom(std::string roomname) {
    co_await engine::NextFrame();
    if (!screens::IsInClan()) co_return;
    const std::string clan = screens::MyClanId();
    // The owner's own room goes first; the members follow a frame later.
    if (!(roomname.starts_with(clan) && screens::IsOwner())) co_await engine::NextFrame();
    engine::relay::RelayClient& relay = engine::relay::RelayClient::Of(engine::Device::Current());
    // Checked after the waits, so that it reflects the connection at the moment the room is
    // needed.
    if (!relay.IsConnected() || !relay.InLobby()) co_return;
    if (NetworkManager* room = NetworkManager::Instance.Get().Get()) room->CreateClanRoom(roomname);
}

// Decides from the stored start time alone. While it exists, the countdown text is visible and the
// ready button is locked; without it the button is freed and the text depends on who is looking.
void MyClanWarPanel::CheckForClanTimerExistance() {
    if (engine::Device::Current().Prefs().HasKey(ClanTimer::kStartTimeKey)) {
        DebugHelper::Log("War Timer On");
        screens::Show(warTimerText.Get(), true);
        Interactable(ReadytoWarButton.Get(), false);
    } else {
        Interactable(ReadytoWarButton.Get(), true);
        CheckForWarOwner();
    }
}

void MyClanWarPanel::CheckForWarOwner() {
    // Without a clan or a signed-in user the timer text is left as it is.
    if (screens::MyClanId().empty() || screens::Uid().empty()) return;
    if (screens::IsOwner()) {
        screens::Show(warTimerText.Get(), false);
        return;
    }
    DebugHelper::Log("War Timer On");
    screens::Show(warTimerText.Get(), true);
    screens::SetText(warTimerText.Get(), "No War in Your Clan");
}

void MyClanWarPanel::SetWarTimerTextInUI(const std::string& time) {
    std::string shown;
    // When WarStartText returns false, the text on screen stays.
    if (screens::WarStartText(time, shown)) screens::SetText(warTimerText.Get(), shown);
}

void MyClanWarPanel::OnStartWarButtonClicked() {
    if (!IsAllMemberOnlineInClanWar() || !screens::IsInClan()) return;
    if (ClanManager* manager = screens::Manager()) manager->StartWar(screens::MyClanId());
}

void MyClanWarPanel::WarMatching() {
    if (!screens::IsInClan()) return;
    if (ClanManager* manager = screens::Manager()) manager->StartWarMatching();
}

// Does nothing unless there are members to tell, a clan, and both dropdowns hold whole numbers, so
// a half-filled choice starts no timer.
void MyClanWarPanel::OnSetTimerButtonClicked() {
    FollowClan();
    if (clanMemberIds.empty() || !screens::IsInClan()) return;
    const std::optional<int> hours = WholeNumber(hourDropdown.Get());
    const std::optional<int> minutes = WholeNumber(minuteDropdown.Get());
    if (!hours || !minutes) return;
    if (ClanTimer* timer = ClanTimer::Instance.Get().Get()) timer->SetClanWarTimers(*hours, *minutes);
}

void MyClanWarPanel::OnQuickFetchButtonClicked() {
    if (!screens::IsInClan()) return;
    engine::Text* caption = screens::Caption(QuickFetchButton.Get());
    ClanManager* manager = screens::Manager();
    // The caption is the switch's state; there is no separate flag. Changing the button's text
    // elsewhere changes what the next click does, and a button without a caption takes the stop
    // branch.
    if (caption && caption->text == kFetchPlayers) {
        Interactable(ReadytoWarButton.Get(), false);
        Interactable(StartWarButton.Get(), false);
        caption->text = kStopFetching;
        if (manager) manager->QuickFetch(screens::MyClanId());
    } else {
        screens::SetText(caption, kFetchPlayers);
        Interactable(ReadytoWarButton.Get(), true);
        Interactable(StartWarButton.Get(), true);
        if (manager) manager->StopQuickFetch(screens::MyClanId());
    }
    ResetRows();
}

void MyClanWarPanel::OnReadyToWarButtonClicked() {
    if (screens::IsOwner()) {
        screens::Show(ReadytoWarButton.Get(), false);
        screens::Show(StartWarButton.Get(), true);
    }
    // Applies to owners and members alike: the rows are dropped and the records requested again,
    // and their reply starts a fresh online check.
    ResetRows();
    FollowClan();
    if (!clanMemberIds.empty()) RequestMemberRecords();
}

}  // namespace clans
