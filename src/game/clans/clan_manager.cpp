#include "game/clans/clan_manager.h"

namespace clans {

engine::Static<engine::Ref<ClanManager>> ClanManager::Instance;

// TODO: issue 13 builds the clan requests and their replies; until then nothing is sent.

struct ClanManager::Reply {
    bool done = false;
    engine::HttpResponse response;
};

void ClanManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}
void ClanManager::OnDisable() { myClanId.reset(); }
void ClanManager::SetMyClanId(std::optional<std::string> id) { myClanId = std::move(id); }
void ClanManager::CreateClan(const std::string&, const std::string&, int) {}
void ClanManager::JoinClan(const std::string&, const std::string&) {}
void ClanManager::GetUserClanID(const std::string&) {}
void ClanManager::GetClanData(const std::string&) {}
void ClanManager::RemoveClan(const std::string&) {}
void ClanManager::GetClanRank(int) {}
void ClanManager::TopClans(int) {}
void ClanManager::KickorLeave(const std::string&, const std::string&) {}
void ClanManager::QuickFetch(const std::string&) {}
void ClanManager::StopQuickFetch(const std::string&) {}
void ClanManager::QuickJoin(const std::string&) {}
void ClanManager::StopQuickJoin(const std::string&) {}
void ClanManager::StartWar(const std::string&) {}
void ClanManager::SendClanTime(const std::string&, const std::string&) {}
void ClanManager::UpdateClanScoreWin(const std::string&) {}
void ClanManager::UpdateClanScoreLose(const std::string&) {}
void ClanManager::FetchAndJoin() {}
void ClanManager::StartWarMatching() {}
void ClanManager::OnClanJoinEvent(const std::string&) {}
void ClanManager::OnClanMemberEvent(const std::string&) {}
void ClanManager::OnClanWarRoomEvent(const std::string&) {}
void ClanManager::OnClanTimerEvent(const std::string&) {}
void ClanManager::OnClanKickEvent() {}

}  // namespace clans
