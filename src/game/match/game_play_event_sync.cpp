/*
 * Keeps one total per award for a player and turns the totals into the list of award names for the
 * scoreboard. A count set locally is stored, then sent through the mediator under its wire name;
 * an arriving count is only stored. Head shots sit outside the table and stay local.
 */
#include "game/match/game_play_event_sync.h"

#include <map>

#include "game/foundation/interface_helper.h"

namespace match {

namespace {
// Initialised for its side effect: it registers the component under its participant interface
// before the class is used.
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<GamePlayEventSync, IGamePlayEventSyncParticipant>(foundation::kLogicOrder);
}

void GamePlayEventSyncMediator::ReceiveGameEventCount(const std::string& eventName, int count) {
    // Defined here because the member pointer needs the complete GamePlayEventSync type, which the
    // header only declares ahead of the mediator.
    Deliver(&GamePlayEventSync::ReceiveGameEventCount, eventName, count);
}

void GamePlayEventSync::Awake() { GamePlayEventSyncMediator::CreateInstance(*this); }

void GamePlayEventSync::SendGameEventCount(const std::string& eventName, int count) {
    if (_mediator) _mediator->SendGameEventCount(eventName, count);
}

void GamePlayEventSync::SetCount(Award award, int count) {
    // The new total is sent, not the increase. A receiver overwrites its value, so a repeated
    // message does no harm and a later one makes up for a lost one.
    _counts[award] = count;
    SendGameEventCount(std::string(kWireNames[award]), count);
}

void GamePlayEventSync::ReceiveGameEventCount(const std::string& eventName, int count) {
    if (eventName.empty()) return;
    // Built once, on first use.
    static const std::map<std::string_view, Award> byName = [] {
        // The keys are views into the static kWireNames, so they stay valid. Each index doubles as
        // the Award value, which ties the order of the names to the enum.
        std::map<std::string_view, Award> table;
        for (int i = 0; i < AwardCount; ++i) table[kWireNames[i]] = static_cast<Award>(i);
        return table;
    }();
    auto it = byName.find(eventName);
    // Written directly, since SetCount would send the arriving value out again.
    if (it != byName.end()) _counts[it->second] = count;
}

void GamePlayEventSync::EventKillSet(int eventKill) {
    if (eventKill < 2 || eventKill > 11) return;
    // Relies on the ten streak awards standing together in the enum, in order of length: 2 gives
    // DoubleKill, 5 gives UltraKill and 11 gives GodLike.
    const Award award = static_cast<Award>(DoubleKill + (eventKill - 2));
    SetCount(award, Count(award) + 1);
}

void GamePlayEventSync::ResetEventData() {
    _counts.fill(0);
    noOfHeadShots = 0;
}

void GamePlayEventSync::SiddhiBhegiKaro(int count, const std::string& name, std::vector<std::string>& list) {
    // One entry however high the count: three double kills list "Double Kill" once.
    if (count > 0) list.push_back(name);
}

std::vector<std::string> GamePlayEventSync::PameliSiddhio() const {
    std::vector<std::string> earned;
    SiddhiBhegiKaro(Count(GrenadeKill), "Grenade Kill", earned);
    SiddhiBhegiKaro(Count(BloodThirsty), "Blood Thirsty", earned);
    SiddhiBhegiKaro(Count(Dominating), "Dominating", earned);
    SiddhiBhegiKaro(Count(DoubleKill), "Double Kill", earned);
    SiddhiBhegiKaro(Count(GodLike), "GodLike", earned);
    SiddhiBhegiKaro(noOfHeadShots, "Head Shot", earned);
    SiddhiBhegiKaro(Count(KillingSpree), "Killing Spree", earned);
    SiddhiBhegiKaro(Count(LongShot), "LongShot", earned);
    SiddhiBhegiKaro(Count(MeleeKill), "Melee Kill", earned);
    SiddhiBhegiKaro(Count(MultiKill), "Multi Kill", earned);
    SiddhiBhegiKaro(Count(Rampage), "Rampage", earned);
    SiddhiBhegiKaro(Count(RemoterKill), "Remoter Kill", earned);
    SiddhiBhegiKaro(Count(Revenge), "Revenge", earned);
    SiddhiBhegiKaro(Count(Survivor), "Survivor", earned);
    SiddhiBhegiKaro(Count(TripleKill), "Triple Kill", earned);
    SiddhiBhegiKaro(Count(UltraKill), "Ultra Kill", earned);
    SiddhiBhegiKaro(Count(Unstoppable), "Unstoppable", earned);
    return earned;
}

}  // namespace match
