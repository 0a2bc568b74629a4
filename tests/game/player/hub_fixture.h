/*
 * Builds player avatars by hand and runs them in simulated time, so that tests can call the hub
 * directly and read back what it sent, counted or changed. MakeAvatar assembles one avatar on an
 * inactive root, connects its components, activates it and returns plain pointers to the parts. On
 * avatars of another device or of a relay member, the twins stand at the network boundary: they
 * note outgoing calls as text or numbers, while arriving messages are played in by the tests
 * through the mediators. Name makes an avatar findable through the provider that the avatars of
 * one test share, and Run moves the scene on frame by frame. MakeController has to be called
 * before a test uses the controller pointer.
 */
#pragma once
// A small arena for the player hub: avatars built by hand (hub, identity, health and the parts the
// hub touches), transport twins that record what they are asked to send, a player lookup by
// unique id and a match controller that counts restart requests.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/fixture.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/hud/mini_map.h"
#include "game/match/event_register.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_play_event_sync.h"
#include "game/match/player_object_provider.h"
#include "game/player/player_controller.h"
#include "game/player/player_damage_handler.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_injector.h"
#include "game/player/player_manager.h"
#include "game/player/player_markers.h"
#include "game/player/propack_effector.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"

namespace hubtest {

using player::PlayerManager;

/// The hub's twin: says whether its copy is this device's and records every send.
class HubTwin : public engine::Behaviour, public player::IPlayerManagerParticipant {
public:
    // Answers IsLocalPlayer. MakeAvatar sets it for Kind::OnlineLocal and leaves it false for
    // Kind::Remote.
    bool ownedHere = false;
    // MakeAvatar leaves this false, so a test that needs the master's copy has to set it on the
    // twin itself.
    bool master = false;
    // One entry per recorded call, in call order. Tests compare the whole vector, so changing a
    // text or recording another call changes what they have to expect.
    std::vector<std::string> sent;

    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return ownedHere; }
    void RestartGame() override { sent.push_back("restart"); }
    bool IsServer() const override { return master; }
    // Returns a reference to the member, which is null until SetMediator has been called.
    const std::shared_ptr<player::PlayerManagerMediator>& Mediator() const override { return mediator_; }
    void SetMediator(std::shared_ptr<player::PlayerManagerMediator> m) override { mediator_ = std::move(m); }
    void RespawnPlayer() override { sent.push_back("respawn"); }
    // The receiving half is empty on purpose of the recording: a test delivers an arriving message
    // through the mediator, and nothing sent loops back by itself.
    void RespawnPlayerReceived() override {}
    void SendKillCount(int n) override { sent.push_back("kills " + std::to_string(n)); }
    void ReceiveKillCount(int) override {}
    void SendDeathCount(int n) override { sent.push_back("deaths " + std::to_string(n)); }
    void SendHeadShotCount(int n) override { sent.push_back("headshots " + std::to_string(n)); }
    void ReceiveDeathCount(int) override {}
    void ReceiveHeadShotCount(int) override {}
    void SendAvailabilityMessage() override { sent.push_back("available"); }
    void ReceivedAvailabilityMessage() override {}
    void Crouching(bool s) override { sent.push_back(s ? "crouch on" : "crouch off"); }
    void Jump() override { sent.push_back("jump"); }
    void CrouchingReceived(bool) override {}
    void JumpReceived() override {}
    void Climbing(bool s) override { sent.push_back(s ? "climb on" : "climb off"); }
    void ClimbingReceived(bool) override {}

private:
    std::shared_ptr<player::PlayerManagerMediator> mediator_;
};

/// The health's twin: records the health and armour values sent.
class HealthTwin : public engine::Behaviour, public player::IPlayerHealthParticipant {
public:
    bool ownedHere = false;
    // Health and armour go to separate lists, so the order within each is kept but the order
    // between a health send and an armour send is not.
    std::vector<float> health;
    std::vector<float> armour;

    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return ownedHere; }
    void SetHealth(float) override {}
    void SetKevlarHealth(float) override {}
    void SendPlayerHealthData(float h) override { health.push_back(h); }
    void SendPlayerKevlarHealthData(float a) override { armour.push_back(a); }
    void SendLastShooterName(int) override {}
    void SetLastAmmoShooter(int) override {}
    const std::shared_ptr<player::PlayerHealthMediator>& Mediator() const override { return mediator_; }
    void SetMediator(std::shared_ptr<player::PlayerHealthMediator> m) override { mediator_ = std::move(m); }

private:
    std::shared_ptr<player::PlayerHealthMediator> mediator_;
};

/// The identity's twin: the relay view's id and ownership; records names and teams sent.
class IdTwin : public engine::Behaviour, public player::IPlayerIdParticipant {
public:
    bool ownedHere = false;
    // Set by MakeAvatar before the root is activated. Avatars without twins get their number
    // through the identity's mediator instead.
    int id = 0;
    std::vector<std::string> sent;

    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return ownedHere; }
    void SendPlayerNameClientMethod(const std::string& n) override { sent.push_back("name " + n); }
    // Numeric id, colour and avatar name leave no entry in the list. Tests that expect exactly the
    // names or teams sent rely on that.
    void SendPlayerIdClientMethod(int) override {}
    void SendPlayerColorClientMethod(const engine::Color&) override {}
    void SendPlayerAvatarNameClientMethod(const std::string&) override {}
    void SendPlayerFbId(const std::string& f) override { sent.push_back("fb " + f); }
    void SendPlayerTeamId(int t) override { sent.push_back("team " + std::to_string(t)); }
    void SetReceivedPlayerName(const std::string&) override {}
    void SetReceivedPlayerId(int) override {}
    void RpcSetReceivedPlayerTeamId(int) override {}
    void SetReceivedPlayerColor(const engine::Color&) override {}
    void SetReceivedPlayerAvatarName(const std::string&) override {}
    void SetReceivedPlayerFbId(const std::string&) override {}
    int Id() const override { return id; }
    const std::shared_ptr<player::PlayerIdMediator>& Mediator() const override { return mediator_; }
    void SetMediator(std::shared_ptr<player::PlayerIdMediator> m) override { mediator_ = std::move(m); }

private:
    std::shared_ptr<player::PlayerIdMediator> mediator_;
};

/// Finds avatars by unique id, as the match controller's registry would.
class Provider : public match::IPlayerObjectProvider {
public:
    // Keyed by PlayerId::UniqueId and filled by HubTest::Name; an avatar that was built but not
    // named cannot be found here.
    std::map<std::string, engine::Ref<PlayerManager>> players;

    // Uses find rather than operator[], so asking for an unknown id gives nullptr and does not add
    // an empty entry to the map.
    PlayerManager* GetPlayer(const std::string& uniqueId) override {
        auto it = players.find(uniqueId);
        return it == players.end() ? nullptr : it->second.Get();
    }
    // Goes through GetPlayer, and the null test has to come before Object(), because an unknown id
    // yields no hub to ask.
    engine::SceneObject* GetPlayerObject(const std::string& uniqueId) override {
        PlayerManager* p = GetPlayer(uniqueId);
        return p ? &p->Object() : nullptr;
    }
    // Lookups by number find nobody, even when an avatar with that number is listed under its
    // unique id.
    PlayerManager* GetPlayer(int) override { return nullptr; }
    engine::SceneObject* GetPlayerObject(int) override { return nullptr; }
};

/// A match controller that counts the restarts asked of it.
class CountingGameManager : public match::GameManager {
public:
    int restarts = 0;
    // Replaces the base behaviour completely: a restart request raises the counter and has no
    // other effect, so the scene stays as it was for the checks that follow.
    void RpcRestartGame() override { ++restarts; }
};

/// Game-mode rules set by the test.
class Rules : public match::IPlayerAbilityParameters {
public:
    // At 1 damage passes unchanged; at 0.5 a hit of 40 would be applied as 20, and at 0 as
    // nothing.
    float multiplier = 1;
    bool gate = true;
    bool respawn = true;
    bool fire = true;
    float GetApplicableDamage(float damage) override { return damage * multiplier; }
    bool CanPlayerOpenGate() override { return gate; }
    bool IsRespawnable() override { return respawn; }
    // The three overloads answer from the same flag and ignore both arguments, so a test forbids
    // fire for all pairs at once, not for one team.
    bool CanFire(engine::SceneObject*, engine::SceneObject*) override { return fire; }
    bool CanFire(PlayerManager*, engine::SceneObject*) override { return fire; }
    bool CanFire(PlayerManager*, PlayerManager*) override { return fire; }
};

/// How a copy of an avatar sits on this device.
enum class Kind {
    OfflinePlayer,  ///< no twin, not a bot: this device's player
    Bot,            ///< no twin, a bot of this device
    Remote,         ///< twins of another device's avatar
    OnlineLocal,    ///< twins of this device's player on a relay member that is not the master
};

// Holds non-owning pointers, so a copy refers to the same scene objects and no pointer may be used
// once the root is destroyed. The three twin pointers stay null for OfflinePlayer and Bot; check
// them before use, as Name does.
struct Avatar {
    engine::SceneObject* root = nullptr;
    PlayerManager* hub = nullptr;
    player::PlayerId* id = nullptr;
    player::PlayerHealth* health = nullptr;
    engine::CharacterController* body = nullptr;
    engine::SceneObject* shadow = nullptr;
    engine::SceneObject* icon = nullptr;
    engine::SceneObject* arrow = nullptr;
    engine::SceneObject* aim = nullptr;
    engine::SceneObject* pickup = nullptr;
    weapons::WeaponCommonProperties* weapon = nullptr;
    HubTwin* hubTwin = nullptr;
    HealthTwin* healthTwin = nullptr;
    IdTwin* idTwin = nullptr;

    // Asked from the identity on each call and not stored, so it reflects the identity's state at
    // that moment.
    std::string UniqueId() const { return id->UniqueId(); }
};

class HubTest : public enginetest::DeviceTest {
protected:
    // The numbers are the fixture's own choice. They work because the constructor registers each
    // under its name, and tests compare an object's Layer() with them.
    static constexpr int kPlayerLayer = 8, kBodyLayer = 9, kDeadBodyLayer = 10, kDetectorLayer = 11, kWeaponLayer = 12;

    // Runs before the test body and before the constructor of a derived fixture, so the layer
    // names exist by the time an avatar is built.
    HubTest() {
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        engine::LayerMask::SetLayerName(kBodyLayer, "Body");
        engine::LayerMask::SetLayerName(kDeadBodyLayer, "DeadBody");
        engine::LayerMask::SetLayerName(kDetectorLayer, "PlayerDetector");
        engine::LayerMask::SetLayerName(kWeaponLayer, "WeaponDetector");
    }

    /// Builds an avatar inactive, wires it, then activates it (as an instantiated template).
    Avatar MakeAvatar(Kind kind, int numericId, const std::string& weaponName = "AKM") {
        Avatar a;
        a.root = &engine::SceneObject::Create("Avatar");
        // Stays inactive until the references below are set, so that the components do not become
        // active with half of their connections missing.
        a.root->SetActive(false);
        const bool twins = kind == Kind::Remote || kind == Kind::OnlineLocal;
        if (twins) {
            // The twins go on the root ahead of the hub, identity and health, and get ownership
            // and id before activation. An avatar without twins skips this block.
            a.hubTwin = &a.root->AddComponent<HubTwin>();
            a.hubTwin->ownedHere = kind == Kind::OnlineLocal;
            a.healthTwin = &a.root->AddComponent<HealthTwin>();
            a.healthTwin->ownedHere = kind == Kind::OnlineLocal;
            a.idTwin = &a.root->AddComponent<IdTwin>();
            a.idTwin->ownedHere = kind == Kind::OnlineLocal;
            a.idTwin->id = numericId;
        }
        a.hub = &a.root->AddComponent<PlayerManager>();
        a.id = &a.root->AddComponent<player::PlayerId>();
        a.health = &a.root->AddComponent<player::PlayerHealth>();
        auto& propack = a.root->AddComponent<player::PropackEffector>();
        auto& weapons = a.root->AddComponent<weapons::WeaponManager>();
        auto& events = a.root->AddComponent<match::EventRegister>();
        auto& awards = a.root->AddComponent<match::GamePlayEventSync>();
        auto& mover = a.root->AddComponent<player::playercontroller>();
        a.body = &a.root->AddComponent<engine::CharacterController>();

        a.shadow = &engine::SceneObject::Create("Shadow", &a.root->GetTransform());
        a.icon = &engine::SceneObject::Create("Icon", &a.root->GetTransform());
        auto& icon = a.icon->AddComponent<hud::MiniMapItem>();
        a.arrow = &engine::SceneObject::Create("Arrow", &a.root->GetTransform());
        auto& arrow = a.arrow->AddComponent<player::PlayerIndicatorArrow>();
        a.aim = &engine::SceneObject::Create("AimTarget", &a.root->GetTransform());
        // The presence tests watch this collider: it has to go off when the avatar is hidden and
        // come back when it is shown.
        a.aim->AddComponent<engine::BoxCollider>();
        a.pickup = &engine::SceneObject::Create("Pickup", &a.root->GetTransform());
        auto& trigger = a.pickup->AddComponent<player::PlayerCollisionResponse>();
        auto& gun = engine::SceneObject::Create("Gun", &a.root->GetTransform());
        a.weapon = &gun.AddComponent<weapons::WeaponCommonProperties>();
        // The awards depend on this name; the scoring tests pass "BaseballBat" to get a melee kill
        // and keep "AKM" for the others.
        a.weapon->weaponName = weaponName;

        a.hub->playerId = a.id;
        a.hub->playerHealth = a.health;
        a.hub->propackEffector = &propack;
        a.hub->weaponManager = &weapons;
        a.hub->eventRegister = &events;
        a.hub->gamePlayEventSync = &awards;
        a.hub->fpsController = &mover;
        a.hub->shadow = a.shadow;
        a.hub->miniMapItem = &icon;
        a.hub->playerIndicatorArrow = &arrow;
        a.hub->aimTarget = &a.aim->GetTransform();
        a.hub->playerCollisionResponse = &trigger;
        // One provider is shared by the avatars of a test, which is how one avatar can be looked
        // up from another by unique id.
        a.hub->playerObjectProvider = provider;
        weapons.currentWeapon = a.weapon;
        // The identity and the health point back to the hub, so these links are set in both
        // directions before activation.
        a.id->player = a.hub;
        a.health->playerManager = a.hub;
        // Hub, identity and health each keep their own bot flag, so all three have to be told, and
        // before the root becomes active.
        if (kind == Kind::Bot) {
            a.hub->SetIsAI(true);
            a.id->SetIsAI(true);
            a.health->SetIsAI(true);
        }
        a.root->SetActive(true);
        // Without an IdTwin there is no relay view to supply the number, so it is handed to the
        // identity's mediator, after activation. With twins it is already in IdTwin::id.
        if (!twins) a.id->Mediator()->SetId(numericId);
        return a;
    }

    /// Names the avatar (offline the name arrives back at once) and lists it for lookups.
    void Name(Avatar& a, const std::string& name) {
        a.id->SetPlayerName(name);
        // A twin merely notes the outgoing name, so its return from the network is played here by
        // hand.
        if (a.idTwin) a.id->Mediator()->SetReceivedPlayerName(name);
        // The unique id is read after the name has been delivered. Listing an avatar under an id
        // already present replaces the earlier entry.
        provider->players[a.UniqueId()] = a.hub;
    }

    struct Duel {
        Avatar killer, victim;
    };
    /// A bot named "Killer" (id 1) and a victim named "Victim" (id 2) of the given kind, started.
    Duel MakeDuel(Kind victimKind) {
        // Braced initialisers are evaluated from left to right, so the killer is built before the
        // victim.
        Duel duel{MakeAvatar(Kind::Bot, 1), MakeAvatar(victimKind, 2)};
        // Four frames of 0.05 s pass before the names are given.
        Run(0.2f);
        Name(duel.killer, "Killer");
        Name(duel.victim, "Victim");
        return duel;
    }

    // Stores the pointer in the fixture as well as returning it; until this call the controller
    // member is null.
    CountingGameManager& MakeController() {
        auto& object = engine::SceneObject::Create("GameManager");
        controller = &object.AddComponent<CountingGameManager>();
        return *controller;
    }

    /// Runs game time in steps of 0.05 s.
    void Run(float seconds) {
        // The margin of 0.0001 keeps rounding in the running sum from adding a frame: 0.2 s gives
        // frames at 0, 0.05, 0.1 and 0.15. A length between steps is rounded up, so 0.12 s runs
        // three frames, and 0 runs none.
        for (float t = 0; t < seconds - 1e-4f; t += kStep) Frame(kStep);
    }

    // Describes a hit without applying it; the test passes the result to Damage. The source is the
    // shooter's root transform, and without a shooter originalSource keeps its default value.
    static weapons::DamageParameters Hit(float damage, Avatar* shooter = nullptr, int accessory = 0,
                                         std::uint8_t sourceId = 1) {
        weapons::DamageParameters hit;
        hit.damage = damage;
        hit.detectedAccessoryNo = accessory;
        hit.sourceId = sourceId;
        if (shooter) hit.originalSource = &shooter->root->GetTransform();
        return hit;
    }

    static constexpr float kStep = 0.05f;
    // GoogleTest builds a new fixture object for each test, so each test starts with an empty
    // lookup.
    std::shared_ptr<Provider> provider = std::make_shared<Provider>();
    CountingGameManager* controller = nullptr;
};

}  // namespace hubtest
