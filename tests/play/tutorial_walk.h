#pragma once
// Playing the first-run tutorial match through the driver as a player does: mouse moves to aim,
// W to walk, G for the grenade, E to take a gun, taps for the end screens. The reaches into the
// scene here only read where things are, so that the walk can steer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/device.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"
#include "game/bots/tutorial.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/weapons/weapon_manager.h"
#include "match_fixture.h"

namespace play {

/// Steers the local player through the tutorial match of a run.
class TutorialWalker {
public:
    explicit TutorialWalker(MatchRun& run) : run_(run) {}

    static bots::TutorialManager* Manager() { return bots::TutorialManager::Instance.Get().Get(); }
    static bots::TutorialGamePlay* Tutorial() {
        bots::TutorialManager* manager = Manager();
        return manager ? manager->tutorialGamePlay.Get() : nullptr;
    }
    static float Distance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    engine::DeviceScope Scope() { return engine::DeviceScope(run_.driver.Current()); }

    /// The lesson the match is at, -1 outside it.
    int Step() {
        auto scope = Scope();
        bots::TutorialManager* manager = Manager();
        return manager ? manager->tutorialStepNumber : -1;
    }
    /// Whether the lesson panel `index` shows.
    bool Panel(int index) {
        auto scope = Scope();
        bots::TutorialGamePlay* tutorial = Tutorial();
        return tutorial && tutorial->tutorialSteps[index]->Object().ActiveInHierarchy() &&
               tutorial->tutorialSteps[index]->alpha > 0.5f;
    }
    bool LoadingShown() {
        auto scope = Scope();
        frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get();
        return loading && loading->loadingPanel && loading->loadingPanel->Object().ActiveInHierarchy();
    }
    engine::Vector3 EnemyAt(int index) {
        auto scope = Scope();
        return Tutorial()->targetPlayer[index]->GetTransform().Position();
    }
    bool EnemyAlive(int index) {
        auto scope = Scope();
        bots::TutorialGamePlay* tutorial = Tutorial();
        return tutorial && tutorial->targetPlayer[index] && tutorial->targetPlayer[index]->IsAlive();
    }
    engine::Vector3 CircleAt(engine::Ref<engine::Renderer> bots::TutorialGamePlay::*circle) {
        auto scope = Scope();
        return (Tutorial()->*circle)->GetTransform().Position();
    }
    engine::Vector3 PlayerAt() {
        auto scope = Scope();
        return run_.LocalHub()->GetTransform().Position();
    }
    /// The name of the gun in the local player's hands.
    std::string Weapon() {
        auto scope = Scope();
        player::PlayerManager* local = run_.LocalHub();
        return local && local->weaponManager && local->weaponManager->currentWeapon
                   ? local->weaponManager->currentWeapon->weaponName
                   : std::string();
    }

    /// The signed turn, in degrees, from the player's facing to `target` (positive to the right),
    /// and the distance on the ground.
    std::pair<float, float> Bearing(engine::Vector3 target) {
        auto scope = Scope();
        const engine::Transform& me = run_.LocalHub()->GetTransform();
        const engine::Vector3 forward = me.Forward();
        const engine::Vector3 to = target - me.Position();
        const float turn = (std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z)) * 180 / 3.14159265f;
        const float wrapped = std::remainder(turn, 360.f);
        return {wrapped, std::hypot(to.x, to.z)};
    }

    /// Turns the player to face `target` with mouse moves, learning the mouse's rate on the way.
    void Face(engine::Vector3 target) {
        for (int i = 0; i < 12; ++i) {
            const float before = Bearing(target).first;
            if (std::abs(before) < 1.2f) return;
            run_.Run("look " + std::to_string(static_cast<int>(before * pixelsPerDegree_)) + " 0");
            run_.Run("wait 0.5");
            const float after = Bearing(target).first;
            const float turned = before - after;
            if (std::abs(turned) > 0.5f) pixelsPerDegree_ = std::clamp(pixelsPerDegree_ * before / turned, 2.f, 60.f);
        }
    }

    /// Walks with W towards `target`, facing it before every stride, until `arrived` holds.
    template <class F>
    bool WalkTo(engine::Vector3 target, F arrived) {
        for (int i = 0; i < 40 && !arrived(); ++i) {
            Face(target);
            const float distance = Bearing(target).second;
            run_.Run("key W " + std::to_string(std::clamp(distance / 8, 0.1f, 0.6f)));
            run_.Run("wait 0.05");
        }
        return arrived();
    }

    /// With QM_PICTURES set to a folder, a picture of the screen there (for looking at the scene).
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("QM_PICTURES"))
            run_.Run("shot " + (std::filesystem::path(folder) / (name + ".png")).string());
    }

    /// Plays the tutorial match from its loading to the name popup, lesson by lesson, with no
    /// more checks than it needs to steer: each lesson's end is waited for before the next.
    void PlayToTheNamePopup() {
        ASSERT_TRUE(run_.RunUntil([&] { return Step() == 1 && !LoadingShown(); }, 30)) << "the first lesson";
        run_.Run("wait 0.6");
        Face(EnemyAt(0));
        ASSERT_TRUE(run_.RunUntil([&] { return !EnemyAlive(0); }, 20)) << "auto-fire kills enemy 1";
        run_.Run("wait 0.6");
        Face(EnemyAt(1));
        ASSERT_TRUE(run_.RunUntil([&] { return Step() >= 4; }, 5)) << "aiming at enemy 2 runs the grenade lesson";
        run_.Run("wait 0.6");
        run_.Run("key G");
        ASSERT_TRUE(run_.RunUntil([&] { return !EnemyAlive(1); }, 8)) << "the grenade kills enemy 2";
        run_.Run("wait 0.6");
        ASSERT_TRUE(WalkTo(CircleAt(&bots::TutorialGamePlay::circle1), [&] { return Step() >= 7; }))
            << "the first circle";
        run_.Run("wait 0.6");
        run_.Run("key E");
        ASSERT_TRUE(run_.RunUntil([&] { return Weapon() == "AKM"; }, 5)) << "the enemy's gun is taken";
        ASSERT_TRUE(WalkTo(CircleAt(&bots::TutorialGamePlay::circle2), [&] { return Panel(8); }))
            << "the second waypoint";
        ASSERT_TRUE(WalkTo(CircleAt(&bots::TutorialGamePlay::circle3), [&] { return Panel(9); }))
            << "the third waypoint";
        ASSERT_TRUE(WalkTo(CircleAt(&bots::TutorialGamePlay::circle4), [&] { return !EnemyAlive(2); }))
            << "the last circle starts the scripted shot";
        run_.Run("wait 0.6");
        Face(EnemyAt(3));
        ASSERT_TRUE(run_.RunUntil([&] { return !EnemyAlive(3); }, 15)) << "auto-fire kills the last enemy";
        ASSERT_TRUE(run_.RunUntil([&] { return Pressable("Tutorial2xButton"); }, 10)) << "the double-reward lesson";
        run_.Run("tap Tutorial2xButton");
        ASSERT_TRUE(run_.RunUntil([&] { return Pressable("TutorialNextButton"); }, 5));
        run_.Run("tap TutorialNextButton");
        ASSERT_TRUE(run_.RunUntil([&] { return Pressable("NameOk"); }, 5)) << "the name popup after the match";
    }

private:
    bool Pressable(const std::string& name) {
        const json widgets = run_.Widgets();
        return std::any_of(widgets.begin(), widgets.end(),
                           [&](const json& w) { return w["name"] == name && w["pressable"].get<bool>(); });
    }

    MatchRun& run_;
    float pixelsPerDegree_ = 15;  ///< a first guess of the mouse look; corrected as it goes
};

}  // namespace play
