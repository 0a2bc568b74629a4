#pragma once
// The top-clans screens: the list of the best clans (TopClanBasePanel, one TopClanPrefab row
// each) and one clan's detail with its members (TopClanDetailPanel).

#include <string>
#include <vector>

#include "game/clans/member_list.h"

namespace clans {

class TopClanBasePanel;
class TopClanDetailPanel;

/// The tab: shown or hidden, it returns to the list, so that it always opens on the list.
class TopClanPanel : public engine::Behaviour {
public:
    engine::Ref<TopClanBasePanel> topClanBasePanel;
    engine::Ref<TopClanDetailPanel> topClanDetailPanel;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowList();
};

/// One clan row of the list.
class TopClanPrefab : public engine::Behaviour {
public:
    engine::Ref<engine::Text> clanRankText, clanNameText, clanMembercountText, clanWarWinText;
    engine::Ref<engine::Image> clanImage;
    std::string clanID, clanRank, clanName, clanWarwon, clanWarloss, clanMemberCount, clanPictureNumber;
    std::vector<std::string> clanMemberIDs;

    void OnDisable() override;
    void SetClanData();
    void OnTapToViewClicked();
};

class TopClanBasePanel : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::SceneObject> topClanPrefab;
    engine::Ref<LoadingImage> loadingPanel;
    int topClanRange = 10;  ///< how many clans to ask for
    std::vector<engine::Ref<TopClanPrefab>> currentTopClanList;
    /// Says that the list needs a sign-in and offers one; shown in place of the loading indicator
    /// while nobody is signed in, since the backend answers only a signed-in player.
    engine::Ref<engine::SceneObject> signInPrompt;

    /// Showing asks for the top clans, or offers the sign-in; hiding destroys the rows.
    void OnEnable() override;
    void OnDisable() override;
    /// While the sign-in is offered: a sign-in meanwhile asks for the list.
    void Update() override;
    /// The prompt's button: the sign-in.
    void OnSignInButtonClicked();

    /// The top-clans reply: an array of clan records, best first.
    void TopClanResponse(const std::string& jsonData);

private:
    void AskForList();
};

/// One member row of the detail.
class TopClanDetailMemberPrefab : public MemberRowBase {
public:
    std::string memberDisplayname;
};

class TopClanDetailPanel : public MemberRows<TopClanDetailMemberPrefab> {
public:
    engine::Ref<engine::Text> clanNameText, clanMemberCountText, clanWarWinText, clanWarLoseText, clanRankText;
    engine::Ref<engine::Image> clanImage;
    engine::Ref<engine::SceneObject> topclanDetailMemberPrefab;
    std::string clanName, clanMemberCount, clanRank, clanPictureNumber, clanID, clanWarWin, clanWarLose;
    std::vector<std::string> clanMemberIDs;

    /// Showing fills the texts and asks for the members; hiding destroys their rows.
    void OnEnable() override;
    void OnDisable() override;
    void SetClanDetails();
    void SendMemberRequest();
    /// The member-records reply, while the detail is shown.
    void SetClanMembers(const std::string& jsonData);
};

}  // namespace clans
