#pragma once
// Shots between avatars built by hand: a shooter with its shot relay, a hit-scan component and a
// gun whose laser points down the range, and a target with head, armour and plain body colliders
// on the Body layer. A pool "Bullet" holds the effects; the relay's twin records what it sends.

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/pool.h"
#include "game/foundation/constants.h"
#include "game/player/hub_fixture.h"
#include "game/weapons/core_fixture.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/raycastfire.h"

namespace firetest {

using hubtest::Avatar;
using hubtest::Kind;

/// The relay's twin: says whether its copy is this device's and records every send.
class RelayTwin : public engine::Behaviour, public weapons::IBasicLauncherShooterParticipant {
public:
    bool ownedHere = false;
    std::vector<std::string> sent;

    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return ownedHere; }
    bool IsServer() const override { return false; }
    void SendBulletDirectionAndPosition(engine::Vector3, engine::Quaternion) override { sent.push_back("pose"); }
    void OnSyncBulletDirectionAndPositionListener(engine::Vector3, engine::Quaternion) override {}
    void SendFireInfo(int target, std::uint8_t accessory) override {
        sent.push_back("fire " + std::to_string(target) + " " + std::to_string(accessory));
    }
    void OnSendFireInfoListener(int, std::uint8_t) override {}
    void SendBulletHit(int target, std::uint8_t count) override {
        sent.push_back("hits " + std::to_string(target) + " " + std::to_string(count));
    }
    void OnReceiveBulletHit(int, std::uint8_t) override {}
};

/// The hub fixture's lookup, which also finds avatars by player id.
class IdProvider : public hubtest::Provider {
public:
    player::PlayerManager* GetPlayer(const std::string& uniqueId) override { return Provider::GetPlayer(uniqueId); }
    player::PlayerManager* GetPlayer(int id) override {
        for (auto& [name, hub] : players)
            if (hub && hub->playerId && hub->playerId->Id() == id) return hub.Get();
        return nullptr;
    }
};

struct Shooter {
    Avatar avatar;
    weapons::BasicLauncherShooter* relay = nullptr;
    weapons::raycastfire* firer = nullptr;
    RelayTwin* twin = nullptr;
    coretest::WeaponTwin* weaponTwin = nullptr;  ///< the weapon manager's, beside the relay's
    engine::SceneObject* laser = nullptr;        ///< the gun's laser drawer, where a bot's shots start
};

class FireTest : public hubtest::HubTest {
protected:
    static constexpr int kShooterId = 1, kTargetId = 2;
    static constexpr std::uint8_t kGunId = 7;
    static constexpr float kGunDamage = 100;  ///< raw: 10 health units
    static constexpr float kBotMax = 140;     ///< a bot's full health
    /// Heights above the target's feet of its hit shapes.
    static constexpr float kChest = 1.2f, kHead = 1.7f, kLegs = 0.5f;
    static constexpr float kRange = 10;  ///< the target stands this far down +Z

    FireTest() {
        foundation::Constants::DefineGameLayers();
        provider = std::make_shared<IdProvider>();
        auto& pool = engine::SceneObject::Create("Bullet").AddComponent<engine::Pool>();
        pool.poolName = "Bullet";
        bullets = &pool;
    }

    /// A shooter at the origin looking down +Z; the hit-scan component sits at eye height.
    /// `withTwin` adds twins of the relay and the weapon manager that say, by `twinOwned`, whether the
    /// copy belongs to this device.
    Shooter MakeShooter(Kind kind, bool withTwin = false, bool twinOwned = false) {
        Shooter s;
        s.avatar = MakeAvatar(kind, kShooterId);
        s.avatar.root->SetTag(kind == Kind::Bot ? "Enemy" : "Player");
        if (withTwin) {
            s.twin = &s.avatar.root->AddComponent<RelayTwin>();
            s.twin->ownedHere = twinOwned;
            s.weaponTwin = &s.avatar.root->AddComponent<coretest::WeaponTwin>();
            s.weaponTwin->ownedHere = twinOwned;
            weapons::WeaponManagerMediator::CreateInstance(*s.avatar.hub->weaponManager);  // joins the late twin
        }
        s.relay = &s.avatar.root->AddComponent<weapons::BasicLauncherShooter>();
        s.relay->playerManager = s.avatar.hub;
        s.relay->SetIsAI(kind == Kind::Bot);
        s.avatar.hub->weaponManager->SetIsAI(kind == Kind::Bot);
        s.avatar.hub->weaponManager->playerManager = s.avatar.hub;

        s.laser = &engine::SceneObject::Create("Laser", &s.avatar.weapon->GetTransform());
        s.laser->GetTransform().SetLocalPosition({0, kChest, 0.6f});
        s.avatar.weapon->laserDrawer = s.laser;
        s.avatar.weapon->weaponId = kGunId;
        s.avatar.weapon->SetDamage(kGunDamage);

        auto& eye = engine::SceneObject::Create("Eye", &s.avatar.root->GetTransform());
        eye.GetTransform().SetLocalPosition({0, kChest, 0.3f});
        if (kind == Kind::OfflinePlayer) eye.AddComponent<engine::Camera>();  // the local player aims through it
        s.firer = &eye.AddComponent<weapons::raycastfire>();
        s.firer->basicLauncherShooter = s.relay;
        s.firer->mask = 1 << foundation::Constants::kBodyLayer;
        s.firer->SetRange(50);
        s.firer->SetInaccuracy(0);
        return s;
    }

    /// A bot target standing kRange down +Z, with hit shapes tagged as a soldier's bones are.
    Avatar MakeTarget(Kind kind = Kind::Bot, float at = kRange) {
        Avatar a = MakeAvatar(kind, kTargetId);
        a.root->SetTag(kind == Kind::Bot ? "Enemy" : "Player");
        a.root->GetTransform().SetPosition({0, 0, at});
        Shape(a, "Head", "head", {0, kHead, 0}, {0.3f, 0.3f, 0.3f});
        Shape(a, "Chest", "Armour", {0, kChest, 0}, {0.5f, 0.6f, 0.3f});
        Shape(a, "Legs", "Untagged", {0, kLegs, 0}, {0.4f, 0.8f, 0.3f});
        return a;
    }

    /// A box on the Body layer under the avatar's root.
    static engine::SceneObject& Shape(Avatar& a, const char* name, const char* tag, engine::Vector3 at,
                                      engine::Vector3 size) {
        auto& o = engine::SceneObject::Create(name, &a.root->GetTransform());
        o.SetTag(tag);
        o.SetLayer(foundation::Constants::kBodyLayer);
        o.GetTransform().SetLocalPosition(at);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    }

    /// Starts both avatars, lists them for lookups and lets the target take hits.
    void Start(Shooter& shooter, Avatar& target) {
        Run(0.2f);  // a bot's health takes its maximum two frames after start
        Name(shooter.avatar, "Shooter");
        Name(target, "Target");
        target.hub->OnFreezeTimePassed();
        shooter.avatar.hub->weaponManager->currentWeapon = shooter.avatar.weapon;
    }

    /// Aims a bot's gun at a height of the target.
    static void AimAt(Shooter& s, float height) { s.laser->GetTransform().SetLocalPosition({0, height, 0.6f}); }

    /// An effect template the pool can hand out.
    engine::SceneObject& EffectTemplate(const char* name) {
        templates.push_back(engine::SceneObject::CreateTemplate(name));
        return *templates.back();
    }

    engine::Pool* bullets = nullptr;
    std::vector<std::unique_ptr<engine::SceneObject>> templates;
};

}  // namespace firetest
