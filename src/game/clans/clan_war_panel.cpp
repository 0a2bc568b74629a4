#include "game/clans/clan_war_panel.h"

namespace clans {

// TODO: issue 13 builds the clan-war screen.

void ClanWarMemberPrefab::SetUserData() {}
void MyClanWarPanel::SetClanMemberInList(const std::string&) {}
void MyClanWarPanel::CheckForMemberWhenQuickFetchingPlayer(const std::string&) {}
void MyClanWarPanel::StartWarRoom(const std::string&) {}
void MyClanWarPanel::SetMemberOnlineStatus(const std::string&, const std::string&, const std::string&) {}
bool MyClanWarPanel::IsAllMemberOnlineInClanWar() const { return false; }
void MyClanWarPanel::KickPlayer(const std::string&) {}
void MyClanWarPanel::CheckForClanTimerExistance() {}
void MyClanWarPanel::CheckForWarOwner() {}
void MyClanWarPanel::SetWarTimerTextInUI(const std::string&) {}
void MyClanWarPanel::OnStartWarButtonClicked() {}
void MyClanWarPanel::WarMatching() {}
void MyClanWarPanel::OnSetTimerButtonClicked() {}
void MyClanWarPanel::OnQuickFetchButtonClicked() {}
void MyClanWarPanel::OnReadyToWarButtonClicked() {}

}  // namespace clans
