/*
 * Lists the friends who can be invited, lets the player tick them, sends the invitations and pays
 * cash or gold for each friend invited. The screen builds its rows by copying a template, either
 * from the whole saved friend list or from a name search, and destroys the old rows before each
 * rebuild. The picked ids live in the screen's fidlist, not in the rows: a toggle edits that list,
 * and a rebuilt row reads its tick back from it, so picks survive a search. Sending hands the same
 * list to the backend posts before the request starts, and the reward is paid in the request's
 * callback.
 */
#include "game/economy/friend_invite.h"

#include <algorithm>

#include "engine/text/number_text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/fb_friends_data.h"
#include "game/lobby/profile_pictures.h"
#include "game/lobby/send_to_db.h"

namespace economy {

namespace {

/// What a row says inviting the friend pays, whatever the screen's amounts.
constexpr int kShownCashPerFriend = 5;
constexpr int kShownGoldPerFriend = 1;

bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

/// Whether `name` starts with `prefix`, letter case aside.
bool StartsWithIgnoringCase(const std::string& name, const std::string& prefix) {
    // Only the beginning of the name counts: "an" finds "Anna" but not "Joanna".
    return engine::NumberText::ToUpper(name).starts_with(engine::NumberText::ToUpper(prefix));
}

std::optional<lobby::FBInvitableFriendsData> InvitableFriends() {
    if (!lobby::FBInvitableFriendsData::isFileExists()) return std::nullopt;
    return lobby::FBInvitableFriendsData::Load();
}

}  // namespace

// --- one row ------------------------------------------------------------------------------------

void FreeFriendInvite::Awake() {
    if (engine::Toggle* t = toggle.Get()) t->onValueChanged.Add(this, [this](bool) { OnToggleChanged(); });
}

void FreeFriendInvite::OnToggleChanged() {
    InviteFriendGunSelect* owner = screen.Get();
    if (!owner) {
        frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
        owner = hub ? hub->invitFriendGunSelect.Get() : nullptr;
    }
    if (!owner || !owner->fidlist || !toggle) return;
    // This is a reference to the screen's own list, so the edit is seen at once by sending and by
    // rows built later.
    std::vector<std::string>& picked = *owner->fidlist;
    if (toggle->IsOn()) {
        // An id is added once at most, so a friend is not handed over twice when the toggle
        // handler runs again for a row already ticked.
        if (!Holds(picked, fid)) picked.push_back(fid);
    } else {
        std::erase(picked, fid);
    }
}

void FreeFriendInvite::ImageEnableManage(bool cash, bool gold) {
    if (engine::Image* c = Cash.Get()) c->Object().SetActive(cash);
    if (engine::Image* g = Gold.Get()) g->Object().SetActive(gold);
    if (engine::Text* value = youGetValue.Get())
        value->text = std::to_string(cash ? kShownCashPerFriend : kShownGoldPerFriend);
}

// --- the screen ---------------------------------------------------------------------------------

void InviteFriendGunSelect::OnEnable() { InviteFriend(); }

void InviteFriendGunSelect::OnDisable() { DestroyRows(); }

void InviteFriendGunSelect::InviteFriend() {
    // Clears the search results as well as the full list, so rows of the two kinds are not on
    // screen together. The picks in fidlist are left alone.
    DestroyRows();
    if (auto friends = InvitableFriends()) {
        for (const lobby::Friend& f : friends->Friends) AddRow(f, listOfFriens);
    }
    ShowClearSearch(false);
    ShowEmpty();
}

void InviteFriendGunSelect::OnSearch() {
    if (engine::InputField* field = SerachBar.Get()) input = field->GetText();
    if (input.empty()) {
        ShowClearSearch(false);
        InviteFriend();
        return;
    }
    ShowClearSearch(true);
    DestroyRows();
    if (auto friends = InvitableFriends()) {
        for (const lobby::Friend& f : friends->Friends) {
            const std::string id = f.FId.value_or("");
            // Friends without an id share the empty string here, so after the first match the
            // others are skipped as duplicates. The full list in InviteFriend makes no such test.
            if (!StartsWithIgnoringCase(f.FName.value_or(""), input) || Holds(searchFriendID, id)) continue;
            searchFriendID.push_back(id);
            AddRow(f, searchFriendList);
        }
    }
    ShowEmpty();
}

void InviteFriendGunSelect::OnClearSearchBarButtonClicked() {
    // The text is set silently, so the search runs once, through the call below. Clearing input as
    // well matters when there is no search field, because OnSearch then keeps its old value.
    if (engine::InputField* field = SerachBar.Get()) field->SetTextWithoutNotify("");
    input.clear();
    ShowClearSearch(false);
    OnSearch();
}

void InviteFriendGunSelect::OnInviteAllButtonClicked() {
    for (auto* rows : {&listOfFriens, &searchFriendList}) {
        for (const engine::Ref<engine::SceneObject>& object : *rows) {
            FreeFriendInvite* row = object ? object->GetComponent<FreeFriendInvite>() : nullptr;
            if (!row || !row->toggle) continue;
            // Each tick is flipped, not set: with A ticked and B clear, A leaves the list and B
            // joins it. The silent change is followed by a direct call, so the list is updated
            // once per row.
            row->toggle->SetIsOnWithoutNotify(!row->toggle->IsOn());
            row->OnToggleChanged();
        }
    }
}

void InviteFriendGunSelect::OnSendButtonClicked() {
    if (!fidlist || fidlist->empty()) return;
    lobby::SendToDB* posts = lobby::SendToDB::Instance.Get().Get();
    if (!posts) {
        // Without the list handed over, the dialog would ask whom to invite all over again.
        foundation::DebugHelper::LogError("Friend invitation not sent: no backend posts");
        return;
    }
    posts->FBplayerList = fidlist;
    // The currency and the amount are fixed when sending, so a change on the screen before the
    // answer arrives does not alter the reward.
    const bool cash = isCashGold;
    const int perFriend = cash ? getCashValue : getGoldValue;
    engine::Ref<InviteFriendGunSelect> self(this);
    lobby::FBRequest::RequestFriendForInvite([self, cash, perFriend](int invited) {
        // The reward is the player's even when the screen has gone in the meantime.
        foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
        // Nothing is paid or saved when no one was invited. With 3 invited at 5 cash each, the
        // player's cash grows by 15.
        if (owner && invited > 0) {
            foundation::GameData& g = owner->Gamedata();
            if (cash)
                g.SetCash(g.Cash() + invited * perFriend);
            else
                g.SetGold(g.Gold() + invited * perFriend);
            // Saved at once: a reward kept only in memory would be lost on quitting.
            owner->SaveDataProcess(false);
        }
        if (InviteFriendGunSelect* screen = self.Get()) screen->Object().SetActive(false);
    });
    // The request took the picked ids with it: no row stays ticked for a list that is now empty.
    for (auto* rows : {&listOfFriens, &searchFriendList}) {
        for (const engine::Ref<engine::SceneObject>& object : *rows) {
            FreeFriendInvite* row = object ? object->GetComponent<FreeFriendInvite>() : nullptr;
            // Unticked silently, so the toggle handler does not run and edit the list that was
            // just handed over.
            if (row && row->toggle) row->toggle->SetIsOnWithoutNotify(false);
        }
    }
}

void InviteFriendGunSelect::DestroyRows() {
    for (auto* rows : {&listOfFriens, &searchFriendList}) {
        for (const engine::Ref<engine::SceneObject>& row : *rows) {
            if (engine::SceneObject* o = row.Get()) {
                // Gone from the screen now, though destruction waits for the frame's end.
                o->SetActive(false);
                engine::Destroy(*o);
            }
        }
        rows->clear();
    }
    // Must be emptied together with the rows, or the next search would skip friends found by the
    // last one.
    searchFriendID.clear();
}

void InviteFriendGunSelect::AddRow(const lobby::Friend& f, std::vector<engine::Ref<engine::SceneObject>>& rows) {
    FreeFriendInvite* original = InitObject.Get();
    if (!original) return;
    FreeFriendInvite& row = engine::Instantiate(*original, content.Get());
    row.screen = this;
    if (engine::RawImage* picture = row.profilePicture.Get()) picture->texture = lobby::UserProfileInfo::GuestPicture();
    if (engine::Text* name = row.friendName.Get()) name->text = f.FName.value_or("");
    row.fid = f.FId.value_or("");
    row.ImageEnableManage(isCashGold, !isCashGold);
    // The row's fid has to be set before this lookup. The tick is restored silently, since the id
    // is already in the list.
    if (engine::Toggle* t = row.toggle.Get()) t->SetIsOnWithoutNotify(fidlist && Holds(*fidlist, row.fid));
    row.Object().SetActive(true);
    rows.emplace_back(&row.Object());

    if (!f.FPicURL || f.FPicURL->empty()) return;
    // The picture may arrive after a new search has destroyed the row, so the callback tests this
    // reference. Until then, or if no texture comes, the row shows the guest picture.
    engine::Ref<FreeFriendInvite> shown(&row);
    lobby::FBProfilePicture::GetProfilePictureByWebUrl(*f.FPicURL, [shown](std::shared_ptr<engine::Texture> texture) {
        FreeFriendInvite* r = shown.Get();
        engine::RawImage* picture = r ? r->profilePicture.Get() : nullptr;
        if (!picture) return;
        picture->texture = texture ? std::move(texture) : lobby::UserProfileInfo::GuestPicture();
    });
}

void InviteFriendGunSelect::ShowEmpty() {
    if (engine::SceneObject* empty = emptyText.Get())
        empty->SetActive(listOfFriens.empty() && searchFriendList.empty());
}

void InviteFriendGunSelect::ShowClearSearch(bool on) {
    if (engine::Button* clear = ClearSearch.Get()) clear->Object().SetActive(on);
}

}  // namespace economy
