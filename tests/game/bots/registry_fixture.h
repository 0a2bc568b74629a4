#pragma once
// A small arena for the bots' registry: a ControllerScript, avatars that carry a TargetScript at a
// position, and bots among them whose brain stays asleep (its object is never activated), so the
// senses can be watched on their own. An offline game-mode manager and no match controller keep
// the sense loops from starting unless a test starts them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/fixture.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/target_script.h"
#include "game/match/game_mode_manager.h"

namespace registrytest {

using bots::BaseScript;
using bots::ControllerScript;
using bots::Target;
using bots::TargetScript;
using engine::Vector3;

inline std::vector<int> Ids(const std::vector<Target>& targets) {
    std::vector<int> ids;
    for (const Target& t : targets) ids.push_back(t.uniqueIdentifier);
    return ids;
}

struct Avatar {
    engine::SceneObject* root = nullptr;
    TargetScript* target = nullptr;
    BaseScript* brain = nullptr;  ///< null for a pure target

    int Id() const { return target->GetUniqueID(); }
    void MoveTo(Vector3 at) const { root->GetTransform().SetPosition(at); }
};

class RegistryTest : public enginetest::DeviceTest {
protected:
    RegistryTest() {
        modes = &engine::SceneObject::Create("GameModeManager").AddComponent<match::GameModeManager>();
        match::GameModeManager::Instance = modes;
        modes->isOfflineCampaignMode = true;
    }

    ControllerScript& MakeRegistry() {
        registry = &engine::SceneObject::Create("Registry").AddComponent<ControllerScript>();
        return *registry;
    }

    /// An avatar at `at` looking along +z; a bot when `bot`. Set `configure` fields before it wakes.
    /// `Script` is the avatar's target script: TargetScript or a kind of it.
    template <class Script = TargetScript, class F>
    Avatar Make(Vector3 at, bool bot, F configure) {
        Avatar a;
        a.root = &engine::SceneObject::Create(bot ? "Bot" : "Target");
        a.root->SetActive(false);
        a.root->GetTransform().SetPosition(at);
        a.target = &a.root->AddComponent<Script>();
        if (bot) {
            auto& sleeping = engine::SceneObject::Create("Brain", &a.root->GetTransform());
            sleeping.SetActive(false);
            a.brain = &sleeping.AddComponent<BaseScript>();
            a.target->myAIBaseScript = a.brain;
        }
        configure(*a.target);
        a.root->SetActive(true);
        return a;
    }
    Avatar Make(Vector3 at, bool bot = false) {
        return Make(at, bot, [](TargetScript&) {});
    }

    /// An avatar registered with `team` and enemy teams `enemies`.
    Avatar Join(Vector3 at, bool bot, int team, std::vector<int> enemies) {
        Avatar a = Make(at, bot);
        a.target->OnTeamAssigned(team, enemies);
        return a;
    }

    static std::vector<int> Noticed(const Avatar& bot) { return Ids(bot.target->listOfCurrentlyNoticedTargets); }
    static std::vector<int> EnemyIds(const Avatar& bot) {
        return bot.target->enemyTargets ? Ids(*bot.target->enemyTargets) : std::vector<int>{};
    }
    /// Whether the listener took a sound since it last could.
    static bool Heard(const Avatar& a) { return !a.target->shouldReactToNewSound; }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) Frame();
    }

    match::GameModeManager* modes = nullptr;
    ControllerScript* registry = nullptr;
};

}  // namespace registrytest
