/*
 * Keeps health and armour in absolute units and converts to percent for thresholds and for
 * sending. On the owner copy a hit passes through the armour, then through SetHealthProperty,
 * which decides whether the change is worth sending and runs the death check; TakeDamage sends
 * afterwards and clears the mark. A received value enters through SetHealth and ends in the same
 * death check. That check reads the stored last hit, so the hit must be stored before the health
 * drops.
 */
#include "game/player/player_health.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/interface_helper.h"
#include "game/match/game_manager.h"
#include "game/match/player_object_provider.h"
#include "game/player/player_manager.h"
#include "game/player/propack_effector.h"
#include "game/player/remote_values.h"

namespace player {

namespace {
// The value is never read; its initialiser performs the registration at program start.
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<PlayerHealth, IPlayerHealthParticipant, IPlayerParticipant>(
        foundation::kLogicOrder);

constexpr float kBotHealthFactorInTutorial = 0.5f;
constexpr float kBotHealthFactor = 0.7f;
constexpr float kArmourLeftThreshold = 0.5f;  ///< percent of armour below which it counts as gone
// Absolute health, not percent.
constexpr float kLeastHealthToRegenerate = 0.5f;
constexpr float kZeroRepeatInterval = 0.2f;
constexpr float kRestartSubscriptionDelay = 2;
constexpr float kDefaultHealthIncreaseFactor = 2;  ///< health per second without a progress owner
}  // namespace

// --- mediator ------------------------------------------------------------------------------

void PlayerHealthMediator::SendPlayerHealthData(float health) {
    Send(&IPlayerHealthParticipant::SendPlayerHealthData, health);
}
void PlayerHealthMediator::SendPlayerKevlarHealthData(float armour) {
    Send(&IPlayerHealthParticipant::SendPlayerKevlarHealthData, armour);
}
void PlayerHealthMediator::SendLastShooterName(int shooterId) {
    SendOrLoopBack(&IPlayerHealthParticipant::SendLastShooterName, &PlayerHealth::SetLastAmmoShooter, shooterId);
}
// These three are the receiving direction: each hands its value to the PlayerHealth method of the
// same name.
void PlayerHealthMediator::SetHealth(float health) { Deliver(&PlayerHealth::SetHealth, health); }
void PlayerHealthMediator::SetKevlarHealth(float armour) { Deliver(&PlayerHealth::SetKevlarHealth, armour); }
void PlayerHealthMediator::SetLastAmmoShooter(int shooterId) { Deliver(&PlayerHealth::SetLastAmmoShooter, shooterId); }

// --- health --------------------------------------------------------------------------------

PlayerHealth::PlayerHealth() = default;

// While no mediator is set, IsLocalPlayer answers false and the sends reach nobody.
void PlayerHealth::Awake() { PlayerHealthMediator::CreateInstance(*this); }

void PlayerHealth::Start() { StartCoroutine(StartUp()); }

engine::Sequence PlayerHealth::StartUp() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    maxHealth = static_cast<float>(RemoteValues::MaxHealth());
    // The bot flag has to be set before the two frames are over, or the bot keeps the full
    // maximum. A configured 200 becomes 100 in the tutorial and 140 elsewhere.
    if (IsAI()) {
        match::GameManager* controller = match::GameManager::Instance.Get().Get();
        const bool tutorial = controller && controller->isInTutorialScene;
        maxHealth *= tutorial ? kBotHealthFactorInTutorial : kBotHealthFactor;
    }
    maxKevlarHealth = 100;
    _health = maxHealth;
    _kevlarHealth = maxKevlarHealth;
    _lastHealth = maxHealth;
    // Must follow the maxima: a maximum of 140 gives a factor of 100 / 140 = 0.714.
    CalculateHealthPercentage();
    CalculateKevlarHealthPercentage();
    co_await engine::Seconds(kRestartSubscriptionDelay);
    match::GameManager::gameRestart->Add(this, &PlayerHealth::OnGameRestart);
    _restartSubscribed = true;
}

void PlayerHealth::OnDestroy() {
    // The flag covers an avatar destroyed before the delayed subscription took place.
    if (_restartSubscribed) match::GameManager::gameRestart->Remove(this, &PlayerHealth::OnGameRestart);
}

bool PlayerHealth::IsLocalPlayer() const { return _mediator && _mediator->IsLocalPlayer(); }

bool PlayerHealth::IsOwnerCopy() const { return IsLocalPlayer() || IsAI(); }

void PlayerHealth::SetHealthProperty(float value) {
    _health = value;
    // Compared with the last marked value, not the previous one, so small hits add up: from 100,
    // hits of 2 give 98 and 96 unmarked, then 94 differs by 6 and is marked.
    if (value <= 0 || std::fabs(_lastSentHealth - value) >= allowedDifference) _sendData = true;
    if (_health > maxHealth) _health = maxHealth;
    // After the clamp, so an overfull value is remembered as the maximum.
    if (_sendData) _lastSentHealth = _health;
    DeathCheck();
}

void PlayerHealth::SetKevlarHealthProperty(float value) {
    // std::clamp needs a maximum that is not negative.
    _kevlarHealth = std::clamp(value, 0.f, maxKevlarHealth);
    ArmourNotice();
}

void PlayerHealth::ArmourNotice() {
    if (IsLocalPlayer()) kevlarHealthValueChanged();
}

// With a maximum of 140, a health of 50 is 35.7 percent and travels as 35; 0.9 is 0.64 percent,
// truncates to 0 and is raised to 1.
float PlayerHealth::HealthToSend() const {
    if (_health <= 0) return 0;
    // A living avatar never travels as 0: every other device would take it for dead.
    return std::max(1.f, std::trunc(_health * _healthPercentage));
}

void PlayerHealth::TakeDamage(const weapons::DamageParameters& hit) {
    // The pause timer and the last hit are set on every copy, before the owner test, because the
    // death check of a remote copy needs the hit to name the killer.
    _tempT = 0;
    SetDamageParams(hit);
    PlayerManager* hub = playerManager.Get();
    if (!IsOwnerCopy() || !hub || !hub->IsAlive()) return;
    float d = hit.damage;
    PropackEffector* propack = hub->propackEffector.Get();
    const bool propackOn = propack && propack->IsProPackAvailable();
    const bool headShot = hit.detectedAccessoryNo == weapons::DamageParameters::kHeadAccessoryNo;
    // Head shots and a predicted remote bomb kill bypass the armour. Otherwise, with armour 10 of
    // 100 and a hit of 30, the armour stops at 0 and health still loses only 30 * 0.4 = 12: the
    // excess is not passed on.
    if (propackOn && !hub->gonnaBeKilledByRemoter && !headShot && KevlarHealth() > kArmourLeftThreshold) {
        // The armour loses the whole hit in its own units; only the 0.5 test and the value sent are
        // in percent.
        SetKevlarHealthProperty(_kevlarHealth - d);
        const float armourLeft = KevlarHealth();
        SendPlayerKevlarHealthData(armourLeft <= kArmourLeftThreshold ? 0 : armourLeft);
        d *= kevlarFactorOnHealthReduction;
    }
    SetHealthProperty(_health - d);
    // The death check has already run, so a lethal hit finds _health at 0 and sends the zero.
    if (_sendData) {
        SendPlayerHealthData(HealthToSend());
        _sendData = false;
    }
}

void PlayerHealth::TakeFullDamage() {
    if (!IsOwnerCopy()) return;
    SetHealthProperty(0);
    // Sent like a lethal hit, so that the other devices see this death too.
    if (_sendData) {
        SendPlayerHealthData(0);
        _sendData = false;
    }
}

engine::SceneObject* PlayerHealth::GetLastAmmoShooter() const {
    engine::Transform* source = _damageParameters.originalSource.Get();
    // The avatar's own object means "no killer" to the death check.
    if (_damageParameters.damageType == weapons::DamageParameters::DamageType::khudkushi || !source) return &Object();
    return &source->Object();
}

void PlayerHealth::DeathCheck() {
    healthValueChanged(true);
    PlayerManager* hub = playerManager.Get();
    // The alive test keeps a further zero from killing a dead avatar again.
    if (_health > 0 || !hub || !hub->IsAlive()) return;
    // Removes a negative rest, so a health of 5 hit by 12 ends at 0, not -7.
    _health = 0;
    const bool headShot = _damageParameters.detectedAccessoryNo == weapons::DamageParameters::kHeadAccessoryNo;
    hub->MakePlayerDead(headShot);
    engine::SceneObject* shooter = GetLastAmmoShooter();
    if (!shooter || shooter == &Object() || !hub->playerObjectProvider) return;
    if (PlayerManager* killer = hub->playerObjectProvider->GetPlayer(shooter->Name()))
        killer->YouKilledEnemy(GetTransform(), headShot);
}

void PlayerHealth::SetHealth(float health) {
    // Repeated zeros from the sender stop here, as the first one already set _health to 0.
    if (health == _health) return;
    _health = health;
    DeathCheck();
}

void PlayerHealth::SetKevlarHealth(float armour) {
    _kevlarHealth = armour;
    ArmourNotice();
}

void PlayerHealth::SendPlayerHealthData(float health) {
    if (health > 0) {
        if (_mediator) _mediator->SendPlayerHealthData(health);
        return;
    }
    // A living value is replaced by the next one, but a lost zero would leave the avatar alive on
    // another device, hence the repetition. It is tied to the object's life.
    foundation::CoroutineHandleExtensions::CancelWithDestroy(ZeroHealthRepetition(), Object());
}

engine::Sequence PlayerHealth::ZeroHealthRepetition() {
    for (int sent = 0; sent < noOfTimeHealthZeroCall; ++sent) {
        if (_mediator) _mediator->SendPlayerHealthData(0);
        co_await engine::Seconds(kZeroRepeatInterval);
    }
    co_await engine::Seconds(kZeroRepeatInterval);
}

void PlayerHealth::SendPlayerKevlarHealthData(float armour) {
    if (_mediator) _mediator->SendPlayerKevlarHealthData(armour);
}

void PlayerHealth::SendLastShooterName(int shooterId) {
    if (_mediator) _mediator->SendLastShooterName(shooterId);
}

void PlayerHealth::LateUpdate() {
    // Bots are owner copies too, but do not regenerate.
    if (!IsLocalPlayer() || IsAI()) return;
    _tempT += engine::Time::Delta();
    PlayerManager* hub = playerManager.Get();
    if (_tempT <= nonIncreaseThresholdAfterHit || !hub || !hub->IsAlive()) return;
    if (_health <= kLeastHealthToRegenerate || _health >= maxHealth) return;
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    const float perSecond = progress ? progress->healthIncreaseFactor : kDefaultHealthIncreaseFactor;
    // Written directly, without the death check or a mark for sending. At 2 per second, 50 of 100
    // takes 25 seconds to fill once the pause is over.
    _health = std::min(maxHealth, _health + engine::Time::Delta() * perSecond);
    // Listeners hear of each gain of more than 1 and of the full value, not of every frame.
    // std::min yields exactly maxHealth, so the equality test is reliable.
    if (std::fabs(_health - _lastHealth) > 1 || _health == maxHealth) {
        _lastHealth = _health;
        healthValueChanged(false);
    }
}

void PlayerHealth::MedKitUsed() {
    // The configured value is a percent of the maximum: 25 with a maximum of 200 adds 50.
    _health = std::min(maxHealth, _health + maxHealth * static_cast<float>(RemoteValues::MedKitHealth()) / 100);
    healthValueChanged(false);
}

void PlayerHealth::ResetHealth() {
    // May mark the health for sending, but the value itself waits for the next hit.
    SetHealthProperty(maxHealth);
    _kevlarHealth = maxKevlarHealth <= 0 ? 0 : maxKevlarHealth;
    ArmourNotice();
}

// Disabling stops LateUpdate, and with it regeneration, until the next spawn.
void PlayerHealth::OnPlayerDied() { SetEnabled(false); }

void PlayerHealth::OnPlayerSpawned() {
    // A new life starts without a last hit, so a later death credits nobody of an earlier life.
    _damageParameters = {};
    ResetHealth();
    SetEnabled(true);
}

// A restart counts as a new life for living avatars as well.
void PlayerHealth::OnGameRestart() { OnPlayerSpawned(); }

// Raises compound: 10 percent twice turns 100 into 110, then 121. StartUp overwrites the maximum,
// so an earlier raise is lost. The factor is renewed so that full health still reads as 100
// percent.
void PlayerHealth::IncreaseHealthBy(float percent) {
    maxHealth = (percent / 100 + 1) * maxHealth;
    _health = maxHealth;
    CalculateHealthPercentage();
}

void PlayerHealth::IncreaseKevlarHealthBy(float percent) {
    maxKevlarHealth = (percent / 100 + 1) * maxKevlarHealth;
    _kevlarHealth = maxKevlarHealth;
    CalculateKevlarHealthPercentage();
}

// Percent of the maximum, not of the current health: 25 with a maximum of 140 adds 35, and the
// setter cuts off what exceeds the maximum.
void PlayerHealth::IncreaseHealthByValue(float percent) { SetHealthProperty(_health + maxHealth * percent / 100); }

engine::Sequence PlayerHealth::SetHealthAfterSomeTime() {
    co_await engine::Seconds(0.5);
    _health = 100;
}

void ArmourLifeIncreaseEffect::Initialize(PlayerManager* player, float effectValue, float /*time*/) {
    PlayerHealth* health = player ? player->playerHealth.Get() : nullptr;
    if (!health) return;
    // An effect value of 50 turns 100 into 150. Hits are subtracted in absolute units, so the
    // larger maximum absorbs more of them.
    health->maxKevlarHealth = (effectValue / 100 + 1) * health->maxKevlarHealth;
    health->_kevlarHealth = health->maxKevlarHealth;
    health->CalculateKevlarHealthPercentage();
}

}  // namespace player
