// The hub's scoring: a kill is counted once, on the killer's owner copy, when it sees the
// victim's health reach 0; a death on the victim's owner copy. The owner then sends its new
// totals, which the remote copies store. A kill also feeds the saved progress, the HUD, the
// missions and the in-match awards.

#include <string>

#include "engine/math/vector.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_events.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/player_ui_manager.h"
#include "game/match/game_manager.h"
#include "game/match/game_play_event_sync.h"
#include "game/match/player_object_provider.h"
#include "game/player/player_config.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"

namespace player {

namespace {
// These two apply only when there is no DataManager to supply the tuned values.
constexpr int kDefaultSurvivorHealth = 10;    ///< percent
constexpr int kDefaultLongShotDistance = 60;  ///< world units

// Gives an empty name when there is no weapon manager or no weapon in hand, so callers can compare
// and pass on the result without a null test.
std::string CurrentWeaponName(const PlayerManager& hub) {
    if (!hub.weaponManager) return {};
    weapons::WeaponCommonProperties* current = hub.weaponManager->currentWeapon.Get();
    return current ? current->weaponName : std::string();
}
}  // namespace

void PlayerManager::OnKilledEnemy() { killedEnemy(); }
void PlayerManager::OnKilledWithHeadshot(const std::string& weaponName) { killedWithHeadshot(weaponName); }
void PlayerManager::OnYouKilledEnemyByWeapon(const std::string& weaponName) { youKilledEnemyByWeapon(weaponName); }
void PlayerManager::OnKilledEnemyWithoutDeath(const std::string& property) {
    if (isTutorialPlayer) return;
    killedEnemiesWithoutDeath(property, foundation::AnyValue(1));
}

// The totals go up and out first, then progress, HUD and kill events follow, and the awards come
// last. The order matters: the sends and IsThisFirstBlood both read a count that already includes
// this kill.
void PlayerManager::YouKilledEnemy(engine::Transform& victim, bool isHeadShot) {
    // Other copies of the killer stop here and get the total through ReceiveKillCount, so one kill
    // is not added once per device.
    if (!IsOwnerCopy()) return;
    OnKilledEnemy();
    playerMissionProgress.SetNoOfKills(playerMissionProgress.NoOfKills() + 1);
    SendKillCountMethod();
    playerRoundProgress.SetNoOfKills(playerRoundProgress.NoOfKills() + 1);
    ProcessRoundProgress();
    ++_eventkill;
    if (gamePlayEventSync) gamePlayEventSync->EventKillSet(_eventkill);
    // A bot's kill has been counted and sent by now; saved progress, HUD and awards are left to
    // human players.
    if (IsAI()) return;

    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (progress) {
        foundation::GameData& data = progress->Gamedata();
        data.SetKills(data.Kills() + 1);
    }
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get())
        if (hud::InGamePlayUi* hud = menu->inGamePlayui.Get()) hud->ShowKillCount(playerMissionProgress.NoOfKills());
    if (progress) ++progress->sessionKill;

    // The victim's object name serves as its id in the lookup. If no hub is found, the weapon
    // statistics are skipped and the awards run with a null victimHub.
    PlayerManager* victimHub = playerObjectProvider ? playerObjectProvider->GetPlayer(victim.Object().Name()) : nullptr;
    if (victimHub) {
        std::string weapon;
        // The flags on the victim tell how it died, because the weapon in hand may be a different
        // one by the time an explosive goes off. A headshot is reported only for a death by the
        // weapon in hand.
        if (victimHub->gonnaBeKilledByGrenade && !victimHub->gonnaBeKilledByRemoter) {
            weapon = "FragGrenade";
        } else if (victimHub->gonnaBeKilledByRemoter) {
            weapon = "RemoteC4";
        } else {
            weapon = CurrentWeaponName(*this);
            if (isHeadShot) OnKilledWithHeadshot(weapon);
        }
        OnYouKilledEnemyByWeapon(weapon);
        if (progress) progress->Gamedata().AddKillCount(weapon, 1);
    }
    // CountKillAwards dereferences the events instance without a test, so this condition is its
    // precondition. It must also follow the weapon naming above, because it clears flags that the
    // naming reads.
    if (hud::InGameEvents::Instance.Get().Get()) _lastKillAwards = CountKillAwards(victim, victimHub, isHeadShot);
    if (playerUiManager) playerUiManager->YouKilledEnemy(isHeadShot);
}

// One kill can earn several awards, since each test stands alone except for grenade, melee and
// remoter, of which at most one is given. Without gamePlayEventSync the events are still raised
// and only its counters are skipped.
PlayerManager::KillAwards PlayerManager::CountKillAwards(engine::Transform& victim, PlayerManager* victimHub,
                                                         bool isHeadShot) {
    hud::InGameEvents& events = *hud::InGameEvents::Instance.Get();
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    match::GamePlayEventSync* awardCounters = gamePlayEventSync.Get();
    KillAwards awards;
    const bool victimGrenade = victimHub && victimHub->gonnaBeKilledByGrenade;
    const bool victimRemoter = victimHub && victimHub->gonnaBeKilledByRemoter;

    awards.firstBlood = IsThisFirstBlood();
    if (awards.firstBlood) events.FirstBloodEventCall();

    // Needs a known victim and neither explosive flag, so an explosive kill is not a headshot even
    // when isHeadShot is set.
    awards.headShot = victimHub && !victimGrenade && !victimRemoter && isHeadShot;
    if (awards.headShot) {
        playerMissionProgress.SetNoOfHeadShots(playerMissionProgress.NoOfHeadShots() + 1);
        if (awardCounters) ++awardCounters->noOfHeadShots;
        SendHeadShotCountMethod();
        events.HeadShotKillEventCall();
    }

    events.SetEventKill(events.EventKill() + 1);

    const int survivorHealth = progress ? progress->survivorHelathValue : kDefaultSurvivorHealth;
    const float ownHealth = playerHealth ? playerHealth->Health() : 0;
    // The limit itself counts: with the default of 10, a killer at 10 health earns the award and
    // one at 11 does not.
    awards.survivor = ownHealth <= static_cast<float>(survivorHealth);
    if (awards.survivor) {
        if (awardCounters) awardCounters->SetNoOfSurvivor(awardCounters->NoOfSurvivor() + 1);
        events.SurvivorEventCall();
    }

    // Compares the scene object of the last killer with the victim's. It is cleared below, so
    // killing the same player again earns nothing until _myLastKiller is set anew.
    awards.revenge = _myLastKiller && _myLastKiller.Get() == &victim.Object();
    if (awards.revenge) {
        if (awardCounters) awardCounters->SetNoOfRevenge(awardCounters->NoOfRevenge() + 1);
        events.RevengeEventCall();
        _myLastKiller = nullptr;
    }

    const std::string weapon = CurrentWeaponName(*this);
    // The grenade flag is tested before the weapon in hand, so a grenade kill made while holding a
    // knife counts as a grenade kill and not as melee.
    if (victimGrenade) {
        awards.grenadeKill = true;
        if (awardCounters) awardCounters->SetNoOfGrenadeKill(awardCounters->NoOfGrenadeKill() + 1);
        events.GrenadeKillEventCall();
        // The flag is used up with the award, so it cannot colour a later death of the same
        // victim.
        victimHub->gonnaBeKilledByGrenade = false;
    } else if (weapon == "BaseballBat" || weapon == "Knife") {
        awards.meleeKill = true;
        if (awardCounters) awardCounters->SetNoOfMeleeKill(awardCounters->NoOfMeleeKill() + 1);
        events.MeleeKilleEventCall();
    } else if (victimRemoter) {
        awards.remoterKill = true;
        if (awardCounters) awardCounters->SetNoOfRemoterKill(awardCounters->NoOfRemoterKill() + 1);
        events.RemoterKillEventCall();
        victimHub->gonnaBeKilledByRemoter = false;
    }

    const int longShot = progress ? progress->longShotDistance : kDefaultLongShotDistance;
    // Measured between the positions at the time of counting. With the default, 60 units earn the
    // award and 59.9 do not.
    awards.longShot = engine::Vector3::Distance(victim.Position(), GetTransform().Position()) >= longShot;
    if (awards.longShot) {
        if (awardCounters) awardCounters->SetNoOfLongShot(awardCounters->NoOfLongShot() + 1);
        events.LongShotEventCall();
    }
    return awards;
}

// This kill is already in the count, so the first one reads 1 and passes, while a second reads 2
// and fails. Any other listed player with a kill also rules it out, as far as its total has
// reached this device.
bool PlayerManager::IsThisFirstBlood() const {
    if (playerMissionProgress.NoOfKills() > 1) return false;
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    if (!controller) return true;
    for (const auto& [uniqueId, registered] : controller->playerList) {
        PlayerManager* other = registered.Get();
        // The own entry must be skipped: its count is already 1 and would deny the award each
        // time.
        if (!other || &other->Object() == &Object()) continue;
        if (other->playerMissionProgress.NoOfKills() >= 1) return false;
    }
    return true;
}

// The count rises by one per kill, so each step is met exactly as it is reached: kills 2, 3 and 4
// report in turn, and a fifth reports nothing.
void PlayerManager::ProcessRoundProgress() {
    if (isTutorialPlayer) return;
    switch (playerRoundProgress.NoOfKills()) {
        case 2:
            OnKilledEnemyWithoutDeath("doublekill");
            break;
        case 3:
            OnKilledEnemyWithoutDeath("triplekill");
            break;
        case 4:
            OnKilledEnemyWithoutDeath("fourkill");
            break;
        default:
            break;
    }
}

void PlayerManager::SendKillCountMethod() { SendKillCount(playerMissionProgress.NoOfKills()); }
void PlayerManager::SendDeathCountMethod() { SendDeathCount(playerMissionProgress.NoOfDeaths()); }
void PlayerManager::SendHeadShotCountMethod() { SendHeadShotCount(playerMissionProgress.NoOfHeadShots()); }

// Without a mediator nothing goes out, but the local total has already changed.
void PlayerManager::SendKillCount(int killCount) {
    if (_mediator) _mediator->SendKillCount(killCount);
}
void PlayerManager::SendDeathCount(int deathCount) {
    if (_mediator) _mediator->SendDeathCount(deathCount);
}
void PlayerManager::SendHeadShotCount(int headShotCount) {
    if (_mediator) _mediator->SendHeadShotCount(headShotCount);
}
// The received number replaces the stored one instead of adding to it. After a missed 3, an
// arriving 4 still gives 4, and a repeated 4 changes nothing. Nothing is sent on from here.
void PlayerManager::ReceiveKillCount(int killCount) { playerMissionProgress.SetNoOfKills(killCount); }
void PlayerManager::ReceiveDeathCount(int deathCount) { playerMissionProgress.SetNoOfDeaths(deathCount); }
void PlayerManager::ReceiveHeadShotCount(int headShotCount) { playerMissionProgress.SetNoOfHeadShots(headShotCount); }

// Sends all three totals as they stand; because receivers overwrite, sending them again does not
// count anything twice.
void PlayerManager::SendKillAndDeathCount() {
    SendKillCountMethod();
    SendDeathCountMethod();
    SendHeadShotCountMethod();
}

void PlayerManager::InitializeAgain() {
    SendKillAndDeathCount();
    if (playerConfig) playerConfig->InitializeAgain();
}

}  // namespace player
