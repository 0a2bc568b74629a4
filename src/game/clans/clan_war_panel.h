#pragma once
// The clan-war screen: the members with their online marks, the owner's war time controls, quick
// fetch, ready to war and the war-room sequence that gathers the members in the clan's relay room.
// clanMemberIds is filled by the my-clan screen, by member records and by quick fetch.

#include <string>
#include <vector>

#include "engine/core/sequence.h"
#include "game/clans/member_list.h"

namespace engine {
class Dropdown;
}  // namespace engine

namespace clans {

/// One member row of the clan-war screen.
class ClanWarMemberPrefab : public engine::Behaviour {
public:
    engine::Ref<engine::Text> clanmemberRankText, clanmemberNameText, clanmemberKillsText, clanmemberdeathText,
        clanmemberRoundWonText;
    engine::Ref<engine::Image> OnlineStatusImage;  ///< shown: the member is online
    engine::Ref<engine::Button> KickButton;
    std::string memberClanid, memberid, memberName, memberRank, memberKills, memberDeath, memberRoundWon,
        memberPictureNumber, memberDisplayName;

    void SetUserData();
    /// The row's kick control: it only checks that the row names a clan and a member.
    void OnKickButtonClicked();
};

/// Hooks: showing asks for the listed members' records; hiding destroys the rows and ends the
/// war-room sequence. The member ids stay, for the clan they were collected for: once the
/// player's clan changes they are dropped.
class MyClanWarPanel : public MemberListScreen<ClanWarMemberPrefab> {
public:
    engine::Ref<engine::Dropdown> hourDropdown, minuteDropdown;
    engine::Ref<engine::Button> QuickFetchButton, ReadytoWarButton, StartWarButton;
    engine::Ref<engine::Text> QuickText, warTimerText;
    engine::Ref<engine::SceneObject> myClanWarMemberPrefab, setTimerPanel;

    void OnEnable() override;
    void OnDisable() override;

    /// Lists a member id of the player's clan once (the my-clan screen's hand-over).
    void AddMemberId(const std::string& uid);
    /// clanMemberIds, emptied first when the player's clan has changed since they were listed.
    const std::vector<std::string>& MemberIds();

    /// The member-records reply, while the screen is shown.
    void SetClanMemberInList(const std::string& jsonData);
    /// Push "req" + "uid": the quick fetch found a player.
    void CheckForMemberWhenQuickFetchingPlayer(const std::string& uid);
    /// Starts the war-room sequence for `roomname` (only while the screen is shown).
    void StartWarRoom(const std::string& roomname);
    /// One online-status answer; it counts only with the current handshake.
    void SetMemberOnlineStatus(const std::string& uid, const std::string& handshake, const std::string& isopen);
    bool IsAllMemberOnlineInClanWar() const;
    void KickPlayer(const std::string& memberid);
    // The war timer's calls.
    void CheckForClanTimerExistance();
    void CheckForWarOwner();
    void SetWarTimerTextInUI(const std::string& time);

    void OnStartWarButtonClicked();
    void WarMatching();
    void OnSetTimerButtonClicked();
    void OnQuickFetchButtonClicked();
    void OnReadyToWarButtonClicked();

private:
    /// Empties clanMemberIds when the player's clan is no longer the one they were listed for.
    void FollowClan();
    void RequestMemberRecords();
    void SendOnlineStatusRequest();
    engine::Sequence WarRoom(std::string roomname);

    std::string idsClan;  ///< the clan id clanMemberIds were collected for
};

}  // namespace clans
