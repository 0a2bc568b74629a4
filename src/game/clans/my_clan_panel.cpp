#include "game/clans/my_clan_panel.h"

namespace clans {

// TODO: issue 13 builds the my-clan screen.

void MyClanMemberPrefab::SetMemberData() {}
void MyClanMemberPanel::SetMyClanData(const std::string&) {}
void MyClanMemberPanel::SetMyClanMembers(const std::string&) {}
void MyClanMemberPanel::SetWarTimerTextInUI(const std::string&) {}
void MyClanMemberPanel::ClanTimerChecker() {}
void MyClanMemberPanel::OnLeaveButtonClicked() {}
void MyClanMemberPanel::OnInviteButtonClicked() {}
void MyClanMemberPanel::OnRefreshButtonClicked() {}

}  // namespace clans
