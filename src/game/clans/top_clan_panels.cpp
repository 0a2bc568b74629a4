#include "game/clans/top_clan_panels.h"

namespace clans {

// TODO: issue 13 builds the top-clans screens.

void TopClanPrefab::SetClanData() {}
void TopClanPrefab::OnTapToViewClicked() {}
void TopClanBasePanel::TopClanResponse(const std::string&) {}
void TopClanDetailMemberPrefab::SetMemberData() {}
void TopClanDetailPanel::SetClanDetails() {}
void TopClanDetailPanel::SendMemberRequest() {}
void TopClanDetailPanel::SetClanMembers(const std::string&) {}

}  // namespace clans
