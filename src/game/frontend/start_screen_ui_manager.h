#pragma once
// The persistent root of the menu UI, which holds the loading screen that covers every scene
// change and long wait.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
class Scene;
class Text;
}  // namespace engine

namespace frontend {

/// The full-screen loading picture with its tip, rings, logos, version and server region; the
/// loading screen counts as shown while its object is active. The loading set picks the look.
class LoadingPanel : public engine::Behaviour {
public:
    /// The lower loader: three rings and the tip line.
    struct LoadingImages {
        engine::Ref<engine::Image> outerImage;
        engine::Ref<engine::Image> middelImage;
        engine::Ref<engine::Image> innerImage;
        engine::Ref<engine::Text> text;
    };

    engine::Ref<engine::Image> loadingBackgroundImage;
    LoadingImages lowerLoaderImages;
    // The working rings and tip, copied from lowerLoaderImages at each showing.
    engine::Ref<engine::Image> outerImage;
    engine::Ref<engine::Image> middleImage;
    engine::Ref<engine::Image> innerImage;
    engine::Ref<engine::Text> textToShowText;
    engine::Ref<engine::Text> upperVersionText;
    engine::Ref<engine::Text> serverTitleText;
    engine::Ref<engine::Text> serverText;
    std::vector<engine::Ref<engine::Image>> loadingScreenLogo;  ///< used by sets 7 and above

    bool useLoadingScreen = true;  ///< false shows a plain picture
    int loadingSetNo = -1;         ///< -1 picks one of 1 to 6 when shown
    float maxRotationAngle = 180;
    float timeToRotateCycle = 1;  ///< seconds per half swing
    bool outerLoaderRotationClockwise = true;
    std::vector<std::string> permanentTextToShow = {"LPT0", "LPT1", "LPT2", "LPT3",  "LPT4",  "LPT5",  "LPT6",
                                                    "LPT7", "LPT8", "LPT9", "LPT10", "LPT11", "LPT12", "LPT13"};
    std::vector<std::string> tempTextToShow = {"LTT0", "LTT5", "LTT2", "LTT3", "LTT4", "LTT5"};
    std::string customText;               ///< replaces the tip for one showing
    engine::SequenceHandle ringSequence;  ///< the running ring swing

    /// Set, tip, logos, rings, music, version and region.
    void OnEnable() override;
    /// Back to set -1, texts emptied, rings stopped, textures released.
    void OnDisable() override;
    void SetLoaderImages(bool isEnable);
    void SetLowerLoaderImages(bool isEnable);
    void StartLoadingEffect();
    void StopLoadingEffect();
    void StartLoader();
    void StopLoader();
    /// The stored tip index ("PermanentLoadingScreen", default 0).
    int GetPermanentLoadingScreen();
    /// Stores a + 1, wrapping to 1 after 13.
    void SetPermanentLoadingScreenNo(int a);
    void LoadTextures();
    void UnLoadTextures();
    /// The stored tip index brought back into the list's range.
    int PermanentTipIndex();

private:
    engine::Sequence RingSwing();
};

class StartScreenUIManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<StartScreenUIManager>> Instance;

    engine::Ref<LoadingPanel> loadingPanel;
    /// A LAN client lost its server outside "LobbyScene"; loading that scene then keeps the screen up.
    bool disconnectedFromServerInLan = false;
    bool mainMenuLoadedOnce = false;  ///< "Mainmenu" has been loaded in this process
    /// Run once when "LobbyScene" has loaded, then cleared.
    std::function<void()> onLanLobbySceneLoaded;

    /// Becomes the kept root; a later copy destroys its own object.
    void Awake() override;
    /// Subscribes to scene loads.
    void Start() override;
    /// Unsubscribes from scene loads.
    void OnDisable() override;
    /// Shows or hides the loading screen, then runs `action` and `endAction`. Fade times are in
    /// seconds; `loadingindex` -1 picks a set at random.
    void EnableLoadingScreen(bool isEnable, const std::function<void()>& action, float fadeInTime, float fadeOutTime,
                             const std::function<void()>& endAction, int loadingindex, const std::string& text);
    /// Whether the loading screen is up (its panel active in the hierarchy).
    bool IsLoadingScreenShown() const;
    /// A fade over a loading screen already shown.
    void EnableLoadingScreenForQuickPlay(bool isEnable, std::function<void()> action, float fadeInTime,
                                         float fadeOutTime, std::function<void()> endAction);
    /// Hides the loading screen after `time` seconds.
    void DisableLodingScreen(float time);
    /// One full-screen fade with `action` at full cover.
    void TransitPanel(std::function<void()> action, float fadeInTime, float fadeOutTime,
                      std::function<void()> endAction);
    /// Subscribed to the minimap switch; does nothing.
    void EnableInputForGamePlayUI(bool enable) {}
    /// Flips the audio manager's master switch (a debug toggle).
    void EnableAudio();
    /// "SFX" on or off from the saved sound switch, "Music" at the saved music volume / 10.
    void SetAudioSettings();
    /// Runs and clears onLanLobbySceneLoaded.
    void OnLanLobbySceneLoaded();

private:
    void OnSceneLoaded(engine::Scene& scene);
    engine::Sequence DisableLoadingAfter(float time);
    bool listening_ = false;  ///< subscribed to scene loads
    /// What the last call asked for: a show that reaches its middle after a later hide stays hidden.
    bool requestedShown_ = false;
};

/// Keeps a popup of the menu out of sight while the loading screen is up: a popup opened as the
/// menu starts behind it (the daily gift, say) shows, with its intro, once the loading screen has
/// gone, and cannot be pressed before. The popup counts as open all along; only its look waits.
class WaitsForLoadingScreen : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Whether the popup is being kept out of sight.
    bool Waiting() const { return waiting_; }

private:
    /// Clears the popup's group while waiting, and gives back what it held.
    void Hold(bool on);
    bool waiting_ = false;
    struct Kept {
        float alpha = 1;
        bool interactable = true, blocksRaycasts = true;
    } kept_;
};

}  // namespace frontend
