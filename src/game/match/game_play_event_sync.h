#pragma once
// GamePlayEventSync: the award counters of a player (kill streaks from double kill to god-like,
// grenade, remote-charge, melee, long-shot, revenge and survivor kills). The player's own device
// counts them and sends every new value by award name, so that every copy of the player shows the
// same awards on the end-of-round scoreboard.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/behaviour_base.h"
#include "game/foundation/participant_mediator.h"
#include "game/player/player_participant.h"

namespace match {

class GamePlayEventSync;
class GamePlayEventSyncMediator;

class IGamePlayEventSyncParticipant : public player::IPlayerParticipant {
public:
    virtual const std::shared_ptr<GamePlayEventSyncMediator>& Mediator() const = 0;
    virtual void SetMediator(std::shared_ptr<GamePlayEventSyncMediator> mediator) = 0;
    virtual void SendGameEventCount(const std::string& eventName, int count) = 0;
    virtual void ReceiveGameEventCount(const std::string& eventName, int count) = 0;
};

/// Without a twin (offline) a count is not sent anywhere.
class GamePlayEventSyncMediator : public foundation::ParticipantMediator<GamePlayEventSyncMediator, GamePlayEventSync,
                                                                         IGamePlayEventSyncParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    void SendGameEventCount(const std::string& eventName, int count) {
        Send(&IGamePlayEventSyncParticipant::SendGameEventCount, eventName, count);
    }
    void ReceiveGameEventCount(const std::string& eventName, int count);
};

class GamePlayEventSync : public foundation::BehaviourBase, public IGamePlayEventSyncParticipant {
public:
    /// The awards, in the order of their wire names.
    enum Award {
        GrenadeKill,
        RemoterKill,
        LongShot,
        Revenge,
        Survivor,
        MeleeKill,
        DoubleKill,
        TripleKill,
        MultiKill,
        UltraKill,
        KillingSpree,
        BloodThirsty,
        Rampage,
        Dominating,
        Unstoppable,
        GodLike,
        AwardCount
    };
    /// What SendGameEventCount and ReceiveGameEventCount name each award by.
    static constexpr std::array<std::string_view, AwardCount> kWireNames{
        "grenadeKill", "remoterKill", "longShot",    "revenge",   "survivor",     "meleeKill",
        "doubleKill",  "tripleKill",  "multiKill",   "ultraKill", "killingSpree", "bloodThirsty",
        "rampage",     "dominating",  "unstoppable", "godLike"};

    /// Head-shot kills; counted on the owner's device, never sent.
    int noOfHeadShots = 0;

    void Awake() override;

    // --- IGamePlayEventSyncParticipant -----------------------------------------------------
    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override { return _mediator && _mediator->IsLocalPlayer(); }
    const std::shared_ptr<GamePlayEventSyncMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<GamePlayEventSyncMediator> mediator) override { _mediator = std::move(mediator); }
    void SendGameEventCount(const std::string& eventName, int count) override;
    /// Stores a count that arrived, without sending it on; unknown names are ignored.
    void ReceiveGameEventCount(const std::string& eventName, int count) override;
    void OnEventOccured(const std::string& eventName, int count) { SendGameEventCount(eventName, count); }

    /// Counts the streak award of `eventKill` kills in a row (2 to 11); other lengths count nothing.
    void EventKillSet(int eventKill);
    /// Clears every counter, head shots included, without sending.
    void ResetEventData();
    /// The display names of the awards earned, in the scoreboard's order.
    std::vector<std::string> PameliSiddhio() const;
    static void SiddhiBhegiKaro(int count, const std::string& name, std::vector<std::string>& list);

    int Count(Award award) const { return _counts[award]; }
    /// Stores the count and sends it.
    void SetCount(Award award, int count);

    int NoOfGrenadeKill() const { return Count(GrenadeKill); }
    void SetNoOfGrenadeKill(int v) { SetCount(GrenadeKill, v); }
    int NoOfRemoterKill() const { return Count(RemoterKill); }
    void SetNoOfRemoterKill(int v) { SetCount(RemoterKill, v); }
    int NoOfLongShot() const { return Count(LongShot); }
    void SetNoOfLongShot(int v) { SetCount(LongShot, v); }
    int NoOfRevenge() const { return Count(Revenge); }
    void SetNoOfRevenge(int v) { SetCount(Revenge, v); }
    int NoOfSurvivor() const { return Count(Survivor); }
    void SetNoOfSurvivor(int v) { SetCount(Survivor, v); }
    int NoOfMeleeKill() const { return Count(MeleeKill); }
    void SetNoOfMeleeKill(int v) { SetCount(MeleeKill, v); }
    int NoOfDoubleKill() const { return Count(DoubleKill); }
    void SetNoOfDoubleKill(int v) { SetCount(DoubleKill, v); }
    int NoOfTripleKill() const { return Count(TripleKill); }
    void SetNoOfTripleKill(int v) { SetCount(TripleKill, v); }
    int NoOfMultiKill() const { return Count(MultiKill); }
    void SetNoOfMultiKill(int v) { SetCount(MultiKill, v); }
    int NoOfUltraKill() const { return Count(UltraKill); }
    void SetNoOfUltraKill(int v) { SetCount(UltraKill, v); }
    int NoOfKillingSpree() const { return Count(KillingSpree); }
    void SetNoOfKillingSpree(int v) { SetCount(KillingSpree, v); }
    int NoOfBloodThirsty() const { return Count(BloodThirsty); }
    void SetNoOfBloodThirsty(int v) { SetCount(BloodThirsty, v); }
    int NoOfRampage() const { return Count(Rampage); }
    void SetNoOfRampage(int v) { SetCount(Rampage, v); }
    int NoOfDominating() const { return Count(Dominating); }
    void SetNoOfDominating(int v) { SetCount(Dominating, v); }
    int NoOfUnstoppable() const { return Count(Unstoppable); }
    void SetNoOfUnstoppable(int v) { SetCount(Unstoppable, v); }
    int NoOfGodLike() const { return Count(GodLike); }
    void SetNoOfGodLike(int v) { SetCount(GodLike, v); }

private:
    std::shared_ptr<GamePlayEventSyncMediator> _mediator;
    bool _isAi = false;
    std::array<int, AwardCount> _counts{};
};

}  // namespace match
