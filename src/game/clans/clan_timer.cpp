#include "game/clans/clan_timer.h"

namespace clans {

engine::Static<engine::Ref<ClanTimer>> ClanTimer::Instance;

// TODO: issue 13 builds the war timer.

void ClanTimer::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}
void ClanTimer::OnEnable() {}
void ClanTimer::SetClanWarTimers(int, int) {}
void ClanTimer::SetClanTimerFromUniversalTime(const std::string&) {}
void ClanTimer::SetClanTimerInText(const std::string&) {}

}  // namespace clans
