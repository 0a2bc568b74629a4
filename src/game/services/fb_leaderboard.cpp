/*
 * Fills the friends ranking window from a score list that arrives asynchronously. Showing the
 * window loads the artwork, clears the old rows and asks for scores; the reply goes through
 * ShowLeaderboard, which creates rows and has LoadInfo fill each one. The list of ids already
 * shown lets a later reply add to the rows without doubling them. Callbacks hold weak references
 * to the window or row and do nothing once it is gone.
 */
#include "game/services/fb_leaderboard.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/ui/atlas.h"
#include "game/lobby/profile_pictures.h"
#include "game/lobby/user_profile_info.h"

namespace services {

namespace {

constexpr int kLargePicture = 128;  ///< pixels
constexpr int kSmallPicture = 64;   ///< pixels

foundation::AtlasManager* Atlases() { return foundation::AtlasManager::Instance.Get().Get(); }

void DestroyRows(engine::Transform* content) {
    if (!content) return;
    for (int i = 0; i < content->ChildCount(); ++i) engine::Destroy(content->GetChild(i).Object());
}

}  // namespace

// The order matters: the sprite lists are cut from the atlas loaded just before, and the old rows
// and ids must be gone before the scores are asked for, or returning friends would be skipped as
// already listed.
void FBLeaderboard::OnEnable() {
    if (foundation::AtlasManager* atlases = Atlases()) leaderBoard = atlases->LoadAtlasAtPath(kAtlasPath);
    AddTop4SpriteInList();
    ClearList();
    // The player's own row waits for a list that holds the player.
    if (yourRank) yourRank->Object().SetActive(false);
    EnableJoinLeaderboardButton();
    AskForScores();
}

// The reply may come after the window is destroyed, so the callback checks its reference first.
// Called on opening and again from Update after a sign-in.
void FBLeaderboard::AskForScores() {
    engine::Ref<FBLeaderboard> self(this);
    if (MyFB* fb = MyFB::Instance.Get().Get()) {
        fb->GetSocialLeaderboard([self](std::vector<MyFB::UserScoreInfo> friends) {
            if (FBLeaderboard* window = self.Get()) window->ShowLeaderboard(friends);
        });
    }
}

void FBLeaderboard::OnDisable() {
    // Gives back the atlas that OnEnable loaded under the same path. The sprite lists keep their
    // entries until the next OnEnable rebuilds them.
    if (foundation::AtlasManager* atlases = Atlases()) atlases->RemoveAtlas(kAtlasPath);
    leaderBoard = nullptr;
}

// Refills both lists with topPlayer elements. Artwork names count from 1 while elements count from
// 0, so "Rank1" and "Medal1" land at element 0.
void FBLeaderboard::AddTop4SpriteInList() {
    top4BG.clear();
    top4Rank.clear();
    foundation::Atlas* atlas = leaderBoard.Get();
    for (int i = 1; i <= topPlayer; ++i) {
        // Without an atlas a null is stored, which keeps the element positions in step with the
        // ranks.
        top4BG.push_back(atlas ? atlas->GetSpriteImageRegistrationNotRequired("Rank" + std::to_string(i)) : nullptr);
        top4Rank.push_back(atlas ? atlas->GetSpriteImageRegistrationNotRequired("Medal" + std::to_string(i)) : nullptr);
    }
}

// Rows and ids must be emptied together, since ShowLeaderboard gives no row to an id that is still
// listed.
void FBLeaderboard::ClearList() {
    usersListed.clear();
    DestroyRows(topFourContent.Get());
    DestroyRows(commonContent.Get());
}

void FBLeaderboard::EnableJoinLeaderboardButton() {
    if (engine::Button* join = permissionSeekerButton.Get()) join->Object().SetActive(!MyFB::HavePublishPermission());
    if (engine::SceneObject* notice = signInNotice.Get()) notice->SetActive(!MyFB::IsLoggedIn());
}

// One press does one step: a signed-out player only starts the sign-in, and it takes a further
// press to ask for the publish permission. The button is refreshed when that request answers.
void FBLeaderboard::OnJoinLeaderboardButtonPressed() {
    MyFB* fb = MyFB::Instance.Get().Get();
    if (!fb) return;
    if (!MyFB::IsLoggedIn()) {
        // The game's ordinary sign-in, which Update follows.
        fb->FbInit(true);
        return;
    }
    engine::Ref<FBLeaderboard> self(this);
    fb->LoginWithPublishPermission([self] {
        if (FBLeaderboard* window = self.Get()) window->EnableJoinLeaderboardButton();
    });
}

void FBLeaderboard::Update() {
    // Signed in while the window waited: the rows it could not ask for when it opened.
    if (!signInNotice || !signInNotice->ActiveSelf() || !MyFB::IsLoggedIn()) return;
    // Hides the notice that the check above uses as its flag, so the scores are asked for once per
    // sign-in and not on every frame.
    EnableJoinLeaderboardButton();
    AskForScores();
}

// Ranks come from the position in the list, so the caller must pass it sorted. A player within the
// first topPlayer entries appears both in a large row and in yourRank; further down, in yourRank
// alone.
void FBLeaderboard::ShowLeaderboard(const std::vector<MyFB::UserScoreInfo>& friends) {
    const MyFB::UserScoreInfo* mine = nullptr;
    int myIndex = 0;
    for (std::size_t idx = 0; idx < friends.size(); ++idx) {
        const MyFB::UserScoreInfo& entry = friends[idx];
        if (std::find(usersListed.begin(), usersListed.end(), entry.id) != usersListed.end()) continue;
        usersListed.push_back(entry.id);
        const bool own = MyFB::IsMyId(entry.id);
        if (own) {
            // Points into the caller's list, so it is valid only during this call.
            mine = &entry;
            myIndex = static_cast<int>(idx);
        }
        const int index = static_cast<int>(idx);
        if (index < topPlayer) {
            if (topFourPrefab && topFourContent) {
                auto& row = engine::Instantiate(topFourPrefab->Object(), topFourContent.Get(), false);
                row.SetActive(true);
                LoadInfo(*row.GetComponent<FBLeaderboardPlayer>(), entry, index, false);
            }
        } else if (!own && commonPrefab && commonContent) {
            auto& row = engine::Instantiate(commonPrefab->Object(), commonContent.Get(), false);
            row.SetActive(true);
            LoadInfo(*row.GetComponent<FBLeaderboardPlayer>(), entry, index, false);
        }
    }
    // Filled after the loop, and left as it was when this list brings no new entry for the player.
    if (mine && yourRank) {
        yourRank->Object().SetActive(true);
        LoadInfo(*yourRank, *mine, myIndex, true);
    }
}

// The index is zero-based: index 0 shows "Rank - 1". With yourId set the rank artwork is left
// alone, so the fixed row keeps its own look even for a top player.
void FBLeaderboard::LoadInfo(FBLeaderboardPlayer& row, const MyFB::UserScoreInfo& entry, int index, bool yourId) {
    if (index < topPlayer && !yourId) {
        const std::size_t at = static_cast<std::size_t>(index);
        if (engine::Image* background = row.GetComponent<engine::Image>(); background && at < top4BG.size())
            background->sprite = top4BG[at];
        engine::Transform& t = row.GetTransform();
        // The medal image is expected on the row's second child; a prefab with another child order
        // would have the medal put on the wrong image or on none.
        if (t.ChildCount() > 1 && at < top4Rank.size())
            if (engine::Image* medal = t.GetChild(1).Object().GetComponent<engine::Image>())
                medal->sprite = top4Rank[at];
    }
    // The guest picture stands in until the requested one arrives, and stays if none does.
    if (engine::RawImage* picture = row.profilePic.Get()) picture->texture = lobby::UserProfileInfo::GuestPicture();
    if (engine::Text* kills = row.killsText.Get()) kills->text = "Kills - " + std::to_string(entry.score);
    if (engine::Text* name = row.playerNameText.Get()) name->text = entry.userName;
    if (engine::Text* rank = row.rankText.Get()) rank->text = "Rank - " + std::to_string(index + 1);
    row.GetTransform().SetLocalScale({1, 1, 1});

    // The size follows the rank, not the kind of row: a player at index 2 gets the large picture
    // in yourRank as well.
    const int size = index < topPlayer ? kLargePicture : kSmallPicture;
    // Rows can be destroyed by ClearList while a picture is still loading, so the callback must
    // not keep a plain reference to the row.
    engine::Ref<FBLeaderboardPlayer> target(&row);
    lobby::FBProfilePicture::GetProfilePictureBySize(
        entry.id,
        [target](std::shared_ptr<engine::Texture> texture) {
            FBLeaderboardPlayer* r = target.Get();
            if (!r || !r->profilePic) return;
            r->profilePic->texture = texture ? texture : lobby::UserProfileInfo::GuestPicture();
        },
        size, size);
}

}  // namespace services
