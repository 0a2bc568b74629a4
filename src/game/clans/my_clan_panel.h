#pragma once
// The my-clan screen: the clan's logo, name, counts, rank and war countdown, and one row per
// member from the member records. MyClanMemberPanel::Handshakenumber counts the clan records
// applied while the screen is shown and travels as the "handshake" of every member-record request.

#include <string>
#include <vector>

#include "engine/core/sequence.h"
#include "game/clans/member_list.h"

namespace clans {

/// One member row of the my-clan screen.
class MyClanMemberPrefab : public MemberRowBase {
public:
    std::string memberPictureNumber, memberDisplayName;
};

/// Hooks: showing makes the player's own row and loads the clan's record; hiding destroys the rows
/// and hands the member ids on to the clan-war screen.
class MyClanMemberPanel : public MemberListScreen<MyClanMemberPrefab> {
public:
    static constexpr float kOwnRowDelay = 1;  ///< seconds from a reset to the own row
    engine::Ref<engine::Image> clanImage;
    engine::Ref<engine::Text> clanNameText, clanMemberCountText, clanLosswarText, clanWarwinText, clanRankText,
        warStartTimerText;
    engine::Ref<engine::Button> inviteButton, leaveButton;  ///< leave's caption: its first child's text
    engine::Ref<engine::SceneObject> myClanMemberPrefab;

    // The last clan record's values, as text.
    std::string clanID, clanRank, clanName, clanWarWin, clanWarLoss, clanMemberCount, clanPictureNumber;

    void OnEnable() override;
    void OnDisable() override;

    /// The clan-data reply: one clan record.
    void SetMyClanData(const std::string& jsonData);
    /// The member-records reply, while the screen is shown.
    void SetMyClanMembers(const std::string& jsonData);
    /// The war timer's countdown text, and its check for a pending war start.
    void SetWarTimerTextInUI(const std::string& time);
    void ClanTimerChecker();

    void OnLeaveButtonClicked();
    void OnInviteButtonClicked();
    void OnRefreshButtonClicked();

private:
    /// The player's own row, from the signed-in user and the progress record.
    void SetDefaultClanMember();
    /// The clan texts from the stored values.
    void SetClanData();
    /// Hands the ids on to the clan-war screen, destroys the rows, empties the lists and shows
    /// the loading indicator.
    void ClearMemberList();
    /// ClearMemberList, then the own row again kOwnRowDelay later.
    void ResetMemberList();
    engine::Sequence OwnRowAfterReset();
};

}  // namespace clans
