#pragma once
// The guns that launch a projectile with each shot, built as the weapon-script tests build guns:
// a test pool "Bullet", templates for the rocket, the pulse and the arrow, the shot relay with a
// twin that records the muzzle poses the slots send on, and the two fixed sounds of these guns.

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/pool.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/rockets.h"
#include "game/weapons/script_fixture.h"

namespace scripttest {

/// The relay's twin: every muzzle pose sent to the other devices.
class PoseTwin : public engine::Behaviour, public weapons::IBasicLauncherShooterParticipant {
public:
    std::vector<engine::Vector3> poses;

    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return true; }
    bool IsServer() const override { return false; }
    void SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion) override {
        poses.push_back(position);
    }
    void OnSyncBulletDirectionAndPositionListener(engine::Vector3, engine::Quaternion) override {}
    void SendFireInfo(int, std::uint8_t) override {}
    void OnSendFireInfoListener(int, std::uint8_t) override {}
    void SendBulletHit(int, std::uint8_t) override {}
    void OnReceiveBulletHit(int, std::uint8_t) override {}
};

class ProjectileScriptTest : public ScriptTest {
protected:
    static constexpr std::uint8_t kGunId = 42;
    static constexpr float kGunDamage = 900;

    ProjectileScriptTest() {
        for (const char* id : {"switchweapon", "slugImpact"}) {
            engine::AudioItem item;
            item.id = id;
            item.clips = {enginetest::Tone(1, 300)};
            engine::AudioPlayer::Current().Library().Add(item);
        }
        SceneObject::Create("Bullet").AddComponent<engine::Pool>().poolName = "Bullet";
        SceneObject& relay = SceneObject::Create("Relay");
        relay.SetActive(false);
        twin = &relay.AddComponent<PoseTwin>();
        slots->basicLauncherShooter = &relay.AddComponent<weapons::BasicLauncherShooter>();
        relay.SetActive(true);
        rocketTemplate = Template<weapons::rocket>("Rocket");
        arrowTemplate = Template<weapons::arrow>("Arrow");
    }

    /// A flying projectile's template: a body without gravity, a ball and the component.
    template <class Flight>
    static std::unique_ptr<SceneObject> Template(const char* name) {
        auto made = SceneObject::CreateTemplate(name);
        made->AddComponent<engine::Rigidbody>().SetUseGravity(false);
        made->AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        made->AddComponent<Flight>();
        return made;
    }

    /// A gun of the kind that launches `projectile`, its hub carrying the catalogue's id and
    /// damage, and (third person) a muzzle point of its own.
    template <class Script>
    Gun<Script> MakeLauncher(const std::vector<Clip>& clips, const SceneObject& projectile, int extra = 0) {
        auto gun = MakeGun<Script>(clips, extra);
        gun.hub->weaponId = kGunId;
        gun.hub->SetDamage(kGunDamage);
        gun.script->projectile = const_cast<SceneObject*>(&projectile);
        if (gun.script->View() == CharacterType::ThirdPerson)
            gun.script->projectilePos = &SceneObject::Create("Muzzle", &gun.object->GetTransform()).GetTransform();
        return gun;
    }

    /// Every projectile with that component now in the world.
    template <class Flight>
    static std::vector<Flight*> Flying() {
        return engine::FindObjectsOfType<Flight>();
    }

    PoseTwin* twin = nullptr;
    std::unique_ptr<SceneObject> rocketTemplate, arrowTemplate;
};

}  // namespace scripttest
