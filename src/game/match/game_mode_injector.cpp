/*
 * Builds one rule object per game mode, gives it the match settings and hands the one for the
 * current mode to the mode manager. Later mode changes arrive through the manager's event and pick
 * from the same map, so an object keeps its state between switches. The subscriptions are tied to
 * the injector and are removed when it is destroyed. A separate example component sets fixed
 * behaviours on four contexts.
 */
#include "game/match/game_mode_injector.h"

#include "game/foundation/behaviour_extension.h"
#include "game/match/data_manager.h"

namespace match {

void GameModeInjector::Start() { StartCoroutine(Initialize()); }

engine::Sequence GameModeInjector::Initialize() {
    // Two ends of frame pass before either manager is looked up, instead of looking them up in
    // Start itself.
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    gameModeBehaviours[GameMode::DeathMatch] = std::make_shared<DeathMatchBehaviour>();
    gameModeBehaviours[GameMode::None] = std::make_shared<SurvivalMatchBehaviour>();
    gameModeBehaviours[GameMode::SurvivalMatch] = std::make_shared<SurvivalMatchBehaviour>();
    gameModeBehaviours[GameMode::HardcoreMode] = std::make_shared<HardcoreModeBehaviour>();
    gameModeBehaviours[GameMode::TeamdeathMatch] = std::make_shared<TeamDeathMatchBehaviour>();
    GameStartData* settings = nullptr;
    if (DataManager* holder = DataManager::Instance.Get().Get()) settings = &holder->gameStartData;
    for (auto& [mode, behaviour] : gameModeBehaviours) {
        if (settings) {
            std::weak_ptr<IGameMode> weak = behaviour;
            // The handler holds a weak reference, so the map stays the owner; `this` is the key by
            // which OnDestroy removes the handlers of all modes at once.
            settings->roundTimeChangedAction.Add(this, [weak](int minutes) {
                if (auto alive = weak.lock()) alive->OnRoundTimeChanged(minutes);
            });
            // The event reports changes, so the present value is copied as well: a setting of 5
            // gives a 300-second round.
            behaviour->SetRoundTime(static_cast<float>(settings->RoundTime()));
        }
        behaviour->SetRoundTimeEndCommand(std::make_shared<RoundTimeEndCommand>());
    }
    _registered = true;
    GameModeManager* manager = GameModeManager::Instance.Get().Get();
    if (!manager) co_return;
    // Subscribed only once the map is filled, and before the current mode is applied, so both
    // paths find their behaviour.
    manager->gameModeChanged.Add(this, &GameModeInjector::SetGameModeBehaviour);
    SetGameModeBehaviour(manager->GetGameMode());
}

void GameModeInjector::OnDestroy() {
    if (_registered)
        if (DataManager* holder = DataManager::Instance.Get().Get())
            holder->gameStartData.roundTimeChangedAction.RemoveAll(this);
    if (GameModeManager* manager = GameModeManager::Instance.Get().Get())
        manager->gameModeChanged.Remove(this, &GameModeInjector::SetGameModeBehaviour);
}

void GameModeInjector::SetGameModeBehaviour(GameMode mode) {
    auto it = gameModeBehaviours.find(mode);
    // A mode without an entry, which means every mode until Initialize has filled the map, leaves
    // the manager untouched.
    if (it == gameModeBehaviours.end()) return;
    if (GameModeManager* manager = GameModeManager::Instance.Get().Get())
        manager->InitializeGameModeBehaviour(it->second);
}

void ExampleContext::Start() {
    deathMatchContext.SetGameModeBehaviour(std::make_shared<DeathMatchBehaviour>(5.f, 1.f));
    survivalContext.SetGameModeBehaviour(std::make_shared<SurvivalMatchBehaviour>(5.f, 1.f));
    hardcoreContext.SetGameModeBehaviour(std::make_shared<HardcoreModeBehaviour>(true, 5.f, 2.f));
    teamDeathMatchContext.SetGameModeBehaviour(std::make_shared<TeamDeathMatchBehaviour>());
    engine::SceneObject& object = Object();
    object.SetActive(false);
    // The reference is tested when the delayed action runs, since the object may be gone by then.
    engine::Ref<engine::SceneObject> self(object);
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [self] {
            if (self) self->SetActive(true);
        },
        2);
}

}  // namespace match
