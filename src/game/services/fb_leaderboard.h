#pragma once
// FBLeaderboard: the friends leaderboard window opened by the top bar's ranking button. It ranks
// the player among friends by kills: the best four in large rows with their rank artwork, the
// rest in plain rows, and the player's own entry again in the your-rank row.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/services/my_fb.h"

namespace engine {
class Button;
class RawImage;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace foundation {
class Atlas;
}  // namespace foundation

namespace services {

/// One row of the window.
class FBLeaderboardPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::RawImage> profilePic;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> killsText;
};

class FBLeaderboard : public engine::Behaviour {
public:
    static constexpr const char* kAtlasPath = "GUI/LeaderBoard";

    engine::Ref<engine::Transform> topFourContent;  ///< the large rows
    engine::Ref<engine::Transform> commonContent;   ///< the plain rows
    engine::Ref<FBLeaderboardPlayer> topFourPrefab;
    engine::Ref<FBLeaderboardPlayer> commonPrefab;
    engine::Ref<FBLeaderboardPlayer> yourRank;  ///< the fixed row of the player's own entry
    engine::Ref<engine::Button> permissionSeekerButton;
    /// Says that the ranking needs a sign-in, which the join button then asks for; shown exactly
    /// while nobody is signed in.
    engine::Ref<engine::SceneObject> signInNotice;
    int topPlayer = 4;                     ///< entries that get large rows
    std::vector<std::string> usersListed;  ///< ids given a row since the window was last shown
    /// Row backgrounds ("Rank" + n) and medals ("Medal" + n); element i belongs to rank i + 1.
    std::vector<std::shared_ptr<engine::Sprite>> top4BG, top4Rank;
    engine::Ref<foundation::Atlas> leaderBoard;  ///< held while the window is shown

    /// Loads the rank artwork, empties the rows, offers the join button without the publish
    /// permission, and asks for the friends' scores.
    void OnEnable() override;
    void OnDisable() override;
    /// While the sign-in notice shows: a sign-in meanwhile brings the notice down and the rows in.
    void Update() override;

    /// Fills the rows from the list, which comes best first.
    void ShowLeaderboard(const std::vector<MyFB::UserScoreInfo>& friends);
    /// Signs in first when nobody is signed in, else asks for the publish permission.
    void OnJoinLeaderboardButtonPressed();
    /// Shows the join button exactly when the publish permission is missing, and the sign-in
    /// notice exactly when nobody is signed in.
    void EnableJoinLeaderboardButton();
    void LoadInfo(FBLeaderboardPlayer& row, const MyFB::UserScoreInfo& entry, int index, bool yourId);
    void AddTop4SpriteInList();
    void ClearList();

private:
    /// Asks for the friends' scores, which fill the rows; nothing while nobody is signed in.
    void AskForScores();
};

}  // namespace services
