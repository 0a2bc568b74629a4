#include "game/frontend/start_screen_ui_manager.h"

#include "game/foundation/audio_manager.h"

namespace frontend {

engine::Static<engine::Ref<StartScreenUIManager>> StartScreenUIManager::Instance;

void StartScreenUIManager::EnableAudio() {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->enableAudio = !audio->enableAudio;
}

void StartScreenUIManager::Start() {
    // TODO: issue 9 subscribes OnSceneLoaded to the engine's scene-loaded notification.
}

void StartScreenUIManager::OnDisable() {
    // TODO: issue 9 unsubscribes OnSceneLoaded.
}

void StartScreenUIManager::EnableLoadingScreenForQuickPlay(bool isEnable, std::function<void()> action,
                                                           float fadeInTime, float fadeOutTime,
                                                           std::function<void()> endAction) {
    // TODO: issue 9 fades over a shown loading screen; until then both actions run at once.
    if (action) action();
    if (endAction) endAction();
}

void StartScreenUIManager::DisableLodingScreen(float time) {
    // TODO: issue 9 starts DisableLoadingAfter on this behaviour.
}

void StartScreenUIManager::TransitPanel(std::function<void()> action, float fadeInTime, float fadeOutTime,
                                        std::function<void()> endAction) {
    // TODO: issue 9 runs the actions through the screen fader; until then at once.
    if (action) action();
    if (endAction) endAction();
}

void StartScreenUIManager::OnLanLobbySceneLoaded() {
    // TODO: issue 9 runs and clears onLanLobbySceneLoaded.
}

void StartScreenUIManager::OnSceneLoaded(engine::Scene& scene) {
    // TODO: issue 9 handles "LobbyScene" and "Mainmenu".
}

engine::Sequence StartScreenUIManager::DisableLoadingAfter(float time) {
    // TODO: issue 9 waits `time` seconds, then hides the loading screen with 0.5 s fades.
    co_return;
}

void LoadingPanel::OnEnable() {
    // TODO: issue 9 picks the set, fills the tip and logos, starts the rings, music and texts.
}

void LoadingPanel::OnDisable() {
    // TODO: issue 9 resets the set and texts, stops the rings and releases the textures.
}

void LoadingPanel::SetLoaderImages(bool isEnable) {
    // TODO: issue 9 picks the set, fills the tip line and the logos.
}

void LoadingPanel::SetLowerLoaderImages(bool isEnable) {
    // TODO: issue 9 makes the lower loader's rings and tip the working ones.
}

void LoadingPanel::StartLoadingEffect() {
    // TODO: issue 9 restarts RingSwing.
}

void LoadingPanel::StopLoadingEffect() {
    // TODO: issue 9 stops RingSwing.
}

void LoadingPanel::StartLoader() {
    // TODO: issue 9 runs SetLoaderImages(true) and StartLoadingEffect.
}

void LoadingPanel::StopLoader() {
    // TODO: issue 9 stops the rings.
}

int LoadingPanel::GetPermanentLoadingScreen() {
    // TODO: issue 9 reads "PermanentLoadingScreen".
    return 0;
}

void LoadingPanel::SetPermanentLoadingScreenNo(int a) {
    // TODO: issue 9 stores the next tip index.
}

void LoadingPanel::LoadTextures() {
    // TODO: issue 9 loads the background of sets 1 to 6, else tints it black.
}

void LoadingPanel::UnLoadTextures() {
    // TODO: issue 9 releases the background and logo sprites.
}

engine::Sequence LoadingPanel::RingSwing() {
    // TODO: issue 9 swings the three rings back and forth forever.
    co_return;
}

}  // namespace frontend
