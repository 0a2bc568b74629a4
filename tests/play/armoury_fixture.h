#pragma once
// A match with a target in front of the local player, for trying every gun through real input:
// the fire, reload and grenade keys. Both the player and the bots are made too tough to die, so
// each hit's record and its exact damage can be read off the target's health.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/weapons/gun_objects.h"
#include "content/weapons/gun_table.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/player/player_damage_handler.h"
#include "game/player/player_detector.h"
#include "game/player/player_health.h"
#include "game/player/remote_values.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_set.h"
#include "game/frontend/main_menu_manager.h"
#include "match_fixture.h"

namespace play {

/// What a target took: one entry per hit that lowered its health.
struct Hit {
    float damage = 0;  ///< raw health lost
    weapons::DamageParameters record;
};

/// Listens to a target's health and keeps the hits.
class HitLog : public engine::Behaviour {
public:
    engine::Ref<player::PlayerHealth> health;
    std::vector<Hit> hits;
    float last = 0;

    void Watch(player::PlayerHealth& h) {
        health = &h;
        last = h._health;
        h.healthValueChanged.Add(this, &HitLog::Changed);
    }
    void Changed(bool damage) {
        player::PlayerHealth* h = health.Get();
        if (!h) return;
        if (damage && h->_health < last) hits.push_back({last - h->_health, h->GetDamageParameters()});
        last = h->_health;
    }
};

class Armoury {
public:
    static constexpr float kTough = 1e7f;

    explicit Armoury(float fps = 60) : run(std::make_unique<MatchRun>(fps)) {}

    std::unique_ptr<MatchRun> run;

    /// A match in the hangar with `bots` targets; the player becomes local, auto-fire is off and
    /// everyone is too tough to die. In third person the view button is pressed once. Armed
    /// targets keep their aim and gun, to fire at what a test hands them.
    bool Open(weapons::CharacterType view, int bots = 1, bool armed = false) {
        // A round long enough for every gun of the table.
        if (!run->Start("HangarMaze", "DeathMatch", 30, bots)) return false;
        run->RemoveBotsFrom(bots + 1);
        for (int id = 1; id <= bots; ++id) run->Still(id, armed);
        for (int i = 0; i < 40 && run->Local().is_null(); ++i) run->Run("wait 0.5");
        if (run->Local().is_null()) return false;
        // Nobody takes damage in the freeze time.
        for (int i = 0; i < 60 && run->hud && run->hud->freezePassed == 0; ++i) run->Run("wait 0.5");
        if (!run->hud || run->hud->freezePassed == 0) return false;
        // The targets stand where they are put and never fire (their senses woke with the game's
        // start); the other bots have left.
        for (int id = 1; id <= bots; ++id) run->Still(id, armed);
        {
            engine::DeviceScope scope(Device());
            player::PlayerManager* me = run->LocalHub();
            if (!me) return false;
            Toughen(*me);
            me->SwitchOnAutoShoot(false);
            // The aim stays where the test puts it: no pull towards a caught target.
            if (me->playerDetector) me->playerDetector->isAutoAimEnabled = false;
            // The match's menu shell hands the weapon set's requests to the local player.
            weapons::WeaponSetManager::Instance().weaponChangeRequest.Add(me->weaponManager.Get(),
                                                                          &weapons::WeaponManager::OnWeaponRequested);
            for (int id = 1; id <= bots; ++id) {
                player::PlayerManager* bot = run->Hub(id);
                if (!bot) return false;
                Toughen(*bot);
                logs.push_back(&bot->Object().AddComponent<HitLog>());
                logs.back()->Watch(*bot->playerHealth);
            }
        }
        if (view == weapons::CharacterType::ThirdPerson) {
            run->Run("key V");
            run->Run("wait 0.6");
        }
        return true;
    }

    engine::Device& Device() { return run->driver.Current(); }

    static void Toughen(player::PlayerManager& p) {
        player::PlayerHealth& h = *p.playerHealth;
        h.maxHealth = h._health = kTough;
        h._healthPercentage = 100 / kTough;
    }

    weapons::WeaponManager* Manager() {
        player::PlayerManager* me = run->LocalHub();
        return me ? me->weaponManager.Get() : nullptr;
    }

    /// The gun in hand (the view's own copy).
    weapons::WeaponCommonProperties* InHand() {
        engine::DeviceScope scope(Device());
        weapons::WeaponManager* m = Manager();
        return m ? m->currentWeapon.Get() : nullptr;
    }

    /// The view whose copy of the gun is in hand.
    weapons::CharacterType ViewInHand() {
        engine::DeviceScope scope(Device());
        weapons::WeaponManager* m = Manager();
        weapons::WeaponCommonProperties* gun = m ? m->currentWeapon.Get() : nullptr;
        auto it = gun ? m->weapons.find(gun->weaponName) : m->weapons.end();
        return gun && it != m->weapons.end() && it->second.Get() == gun ? weapons::CharacterType::FPS
                                                                        : weapons::CharacterType::ThirdPerson;
    }

    /// Asks for the gun as the HUD's gun list does and waits for it to be out.
    weapons::WeaponCommonProperties* Take(const std::string& name) {
        {
            engine::DeviceScope scope(Device());
            if (weapons::WeaponManager* m = Manager()) m->OnWeaponRequested(name);
        }
        for (int i = 0; i < 20; ++i) {
            run->Run("wait 0.1");
            weapons::WeaponCommonProperties* gun = InHand();
            if (gun && gun->weaponName == name) {
                run->Run("wait 0.8");  // ready: the draw and the first frame of its script
                // A launcher put away gives the player back the laser's automatic fire.
                engine::DeviceScope scope(Device());
                if (player::PlayerManager* me = run->LocalHub()) me->SwitchOnAutoShoot(false);
                return InHand();
            }
        }
        return nullptr;
    }

    engine::Camera* ViewCamera() { return run->ViewCamera(); }
    void PlaceTarget(int id, float distance, float side = 0) { run->PlaceInFront(id, distance, side); }

    /// Sets the clip and reserve of the gun in hand (both views' copies). The round's allowance of
    /// consumables starts again too, so that a pulse pistol's two shots a round do not take it out
    /// of the hand before the test is done with it.
    void Load(int clip, int reserve) {
        engine::DeviceScope scope(Device());
        if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get()) menu->ResetUsageLimits();
        weapons::WeaponManager* m = Manager();
        weapons::WeaponCommonProperties* gun = m ? m->currentWeapon.Get() : nullptr;
        ASSERT_TRUE(gun);
        for (auto* table : {&m->weapons, &m->weaponsThirdPerson}) {
            auto it = table->find(gun->weaponName);
            if (it == table->end() || !it->second) continue;
            it->second->UpdateAmmoCount(clip, reserve);
            it->second->UpdateAmmoCountInWeaponScripts();
        }
    }

    int Clip() {
        weapons::WeaponCommonProperties* gun = InHand();
        return gun ? gun->CurrentAmmo() : -1;
    }
    int Reserve() {
        weapons::WeaponCommonProperties* gun = InHand();
        return gun ? gun->TotalAmmo() : -1;
    }

    /// Runs until `done` holds, `seconds` at most; whether it held.
    template <class F>
    bool WaitFor(F done, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (done()) return true;
            run->Run("wait 0.1");
        }
        return done();
    }

    std::vector<Hit>& Hits(int id = 1) { return logs.at(static_cast<std::size_t>(id - 1))->hits; }
    void ClearHits() {
        for (HitLog* log : logs) log->hits.clear();
    }

    std::vector<HitLog*> logs;
};

}  // namespace play
