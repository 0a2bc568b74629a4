#pragma once
// The persistent root of the menu UI, which holds the loading screen that covers every scene
// change and long wait.

#include <functional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace frontend {

/// The full-screen loading picture; the loading screen counts as shown while its object is active.
class LoadingPanel : public engine::Behaviour {};

/// The menu's UI root helper, kept across scene loads.
class GUIManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<GUIManager>> Instnace;

    /// The first copy takes Instnace and is kept; a later copy destroys its own object.
    void Awake() override;
};

class StartScreenUIManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<StartScreenUIManager>> Instance;

    engine::Ref<LoadingPanel> loadingPanel;

    // TODO: issue 9 builds the loading screen's fades, sets and tips.
    void Awake() override {
        if (!Instance.Get().Get()) Instance = this;
    }
    /// Shows or hides the loading screen, then runs `action` and `endAction`. Fade times are in
    /// seconds; `loadingindex` -1 picks a set at random.
    void EnableLoadingScreen(bool isEnable, const std::function<void()>& action, float fadeInTime, float fadeOutTime,
                             const std::function<void()>& endAction, int loadingindex, const std::string& text) {
        if (loadingPanel) loadingPanel->Object().SetActive(isEnable);
        if (action) action();
        if (endAction) endAction();
    }
    /// Subscribed to the minimap switch; does nothing.
    void EnableInputForGamePlayUI(bool enable) {}
    /// Flips the audio manager's master switch (a debug toggle).
    void EnableAudio();
    // TODO: issue 9 mutes "SFX" from the saved sound switch and sets the "Music" volume from the
    // saved music volume divided by 10.
    void SetAudioSettings() {}
};

}  // namespace frontend
