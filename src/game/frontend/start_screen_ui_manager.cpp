/*
 * Raises and lowers the loading screen over scene changes and long waits, and dresses it for each
 * showing. A request enters through EnableLoadingScreen, which switches the panel at once or, when
 * a fade time is given, inside a full-screen fade run by TransitPanel. Activating the panel's
 * object is what starts its work: OnEnable picks a set, tip and logo and starts the rings, and
 * OnDisable puts it all back, so the set number and custom text must be written before activation.
 * The manager also follows scene loads, to drop the screen in the lobby and to synchronise on
 * returns to the menu. Popups poll the same shown state and stay invisible until the screen has
 * gone.
 */
#include "game/frontend/start_screen_ui_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/tween.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/ui/ui_animations.h"
#include "game/foundation/utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/settings_panel.h"
#include "game/services/aws_manager.h"
#include "game/services/update_checker.h"

namespace frontend {

namespace {

constexpr const char* kLobbyScene = "LobbyScene";
constexpr const char* kMenuScene = "Mainmenu";
constexpr const char* kPermanentLoadingScreen = "PermanentLoadingScreen";
constexpr const char* kLoadingMusic = "Loading Music";
constexpr float kHideFade = 0.5f;
// Highest index that is shown or stored. It matches the fourteen default entries of
// permanentTextToShow, so the two have to change together.
constexpr int kLastPermanentTip = 13;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

engine::Static<engine::Ref<StartScreenUIManager>> StartScreenUIManager::Instance;

// --- the root ----------------------------------------------------------------------------------

void StartScreenUIManager::Awake() { foundation::Utility::InitializeSingleton(Instance, *this, true); }

void StartScreenUIManager::Start() {
    // The flag pairs this subscription with the removal in OnDisable, so neither is done twice.
    if (listening_) return;
    engine::SceneManager& scenes = engine::Device::Current().Scenes();
    scenes.sceneLoaded.Add(this, &StartScreenUIManager::OnSceneLoaded);
    listening_ = true;
    // The root wakes inside the menu scene's own load, before it can hear of it: that load is the
    // first, so every later one synchronises.
    if (scenes.ActiveOrNull() && scenes.ActiveName() == kMenuScene) mainMenuLoadedOnce = true;
}

void StartScreenUIManager::OnDisable() {
    if (!listening_) return;
    engine::Device::Current().Scenes().sceneLoaded.Remove(this, &StartScreenUIManager::OnSceneLoaded);
    listening_ = false;
}

// The panel's active state is the only record of being shown. A missing panel reads as hidden, so
// a hide request without one counts as no change and just runs its actions.
bool StartScreenUIManager::IsLoadingScreenShown() const {
    return loadingPanel && loadingPanel->Object().ActiveInHierarchy();
}

void StartScreenUIManager::EnableLoadingScreen(bool isEnable, const std::function<void()>& action, float fadeInTime,
                                               float fadeOutTime, const std::function<void()>& endAction,
                                               int loadingindex, const std::string& text) {
    // A hide that comes while a show still fades in (a relay lobby on this machine answers that
    // fast) wins over it; a show during a fading hide does not.
    requestedShown_ = isEnable;
    // During a show's fade-in the panel is still inactive, so a hide arriving then finds no change
    // and returns here with its actions run. It still takes effect, because requestedShown_ is
    // already false when the pending show reaches its middle and computes true && false.
    const bool change = IsLoadingScreenShown() != isEnable;
    if (!change) {
        if (action) action();
        if (endAction) endAction();
        return;
    }
    // One non-zero time is enough for the fading road; 0.5 in and 0 out still goes through
    // TransitPanel.
    if (fadeInTime != 0 || fadeOutTime != 0) {
        engine::Ref<LoadingPanel> panel = loadingPanel;
        engine::Ref<StartScreenUIManager> self(*this);
        // The switch runs later, so the panel and the manager are held as references and tested
        // again then. If the manager has gone by that time, isEnable alone decides.
        TransitPanel(
            [panel, self, isEnable, action, loadingindex, text] {
                if (panel) {
                    // Set and text come before SetActive because the panel's OnEnable reads both
                    // while it is being activated.
                    panel->loadingSetNo = loadingindex;
                    panel->customText = text;
                    panel->Object().SetActive(isEnable && (!self || self->requestedShown_));
                }
                if (action) action();
            },
            fadeInTime, fadeOutTime, endAction);
        return;
    }
    // At once: neither the text nor the end action applies on this road.
    if (loadingPanel) {
        // Written first for the same reason as in the fading road: activation reads the set number
        // straight away.
        loadingPanel->loadingSetNo = loadingindex;
        loadingPanel->Object().SetActive(isEnable);
    }
    if (action) action();
}

void StartScreenUIManager::EnableLoadingScreenForQuickPlay(bool isEnable, std::function<void()> action,
                                                           float fadeInTime, float fadeOutTime,
                                                           std::function<void()> endAction) {
    // The panel's visibility is never changed here. isEnable only chooses between a fade over a
    // screen that is already up and running both actions immediately.
    if (isEnable && IsLoadingScreenShown()) {
        TransitPanel(std::move(action), fadeInTime, fadeOutTime, std::move(endAction));
        return;
    }
    if (action) action();
    if (endAction) endAction();
}

void StartScreenUIManager::DisableLodingScreen(float time) { StartCoroutine(DisableLoadingAfter(time)); }

engine::Sequence StartScreenUIManager::DisableLoadingAfter(float time) {
    co_await engine::Seconds(time);
    // Set -1 and an empty text are neutral values for a hide. The screen goes half a second of
    // fade-in after the wait, not at its very end.
    EnableLoadingScreen(false, {}, kHideFade, kHideFade, {}, -1, "");
}

// With no fader both actions have already run when this returns, so a caller must have its own
// state ready before calling.
void StartScreenUIManager::TransitPanel(std::function<void()> action, float fadeInTime, float fadeOutTime,
                                        std::function<void()> endAction) {
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get()) {
        fader->StartFadeInOut(fadeInTime, fadeOutTime, {}, std::move(action), std::move(endAction));
        return;
    }
    // Without a fader the screen simply changes.
    if (action) action();
    if (endAction) endAction();
}

void StartScreenUIManager::SetAudioSettings() {
    foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get();
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (!audio || !progress) return;
    const foundation::GameSettings& settings = progress->Gamedata().gameSettings;
    audio->SetCategoryVolume("SFX", settings.sfxOn ? 1.f : 0.f);
    // The saved music volume counts in tenths: 7 gives 0.7 and 10 gives full volume. The float
    // divisor keeps the fraction.
    audio->SetCategoryVolume("Music", settings.musicVolume / 10.f);
}

void StartScreenUIManager::EnableAudio() {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->enableAudio = !audio->enableAudio;
}

void StartScreenUIManager::OnLanLobbySceneLoaded() {
    if (!onLanLobbySceneLoaded) return;
    // The callback is taken out and the member cleared before the call, so a callback that stores
    // a new one for the next lobby load does not have it wiped afterwards. The explicit nullptr is
    // needed because a moved-from std::function is not guaranteed to be empty.
    std::function<void()> once = std::move(onLanLobbySceneLoaded);
    onLanLobbySceneLoaded = nullptr;
    once();
}

void StartScreenUIManager::OnSceneLoaded(engine::Scene& scene) {
    const std::string& name = scene.Name();
    if (name == kLobbyScene) {
        // After a lost LAN server the screen stays up, but the waiting callback still runs.
        if (!disconnectedFromServerInLan) EnableLoadingScreen(false, {}, kHideFade, kHideFade, {}, -1, "");
        OnLanLobbySceneLoaded();
    } else if (name == kMenuScene) {
        services::AWSManager* cloud = services::AWSManager::Instance.Get().Get();
        // Skipped on the first menu load of the process, and whenever no user is authorised.
        // Scenes other than these two leave the screen as it is.
        if (mainMenuLoadedOnce && cloud && cloud->isUserAuthorized) cloud->SynchronizeCognitoData({}, true);
        mainMenuLoadedOnce = true;
    }
}

// --- the panel ---------------------------------------------------------------------------------

void LoadingPanel::OnEnable() {
    if (!useLoadingScreen) return;
    // This has to precede StartLoadingEffect: it fills the working ring references that the swing
    // turns, and the tip label.
    SetLoaderImages(true);
    StartLoadingEffect();
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlayMusic(kLoadingMusic);

    // Shown when no update checker exists to supply the version.
    std::string version = "1.0";
    if (services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get())
        version = remote->applicationVersion;
    SetText(upperVersionText, " : " + version);

    MainMenuManager* hub = MainMenuManager::Instance.Get().Get();
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    // The title and the region label appear together or not at all; without the menu hub there is
    // nobody to name the region.
    const bool showServer = hub && serverText;
    if (serverTitleText) serverTitleText->Object().SetActive(showServer);
    if (serverText) serverText->Object().SetActive(showServer);
    if (showServer) {
        const int region = progress ? static_cast<int>(progress->Gamedata().gameSettings.regionCode) : 0;
        // Any text this call gives the label is replaced below by the name from the settings
        // panel. If the heading or the panel is missing the name stays empty and the label reads
        // just " : ".
        hub->CheckRegionCodeInUI(region, *serverText);
        std::string regionName;
        if (hub->mainMenuHeading && hub->mainMenuHeading->settingsPanel)
            regionName = hub->mainMenuHeading->settingsPanel->GetRegionName(region);
        serverText->text = " : " + regionName;
    }
}

void LoadingPanel::OnDisable() {
    // SetLoaderImages has replaced -1 with a concrete number by now. Resetting it lets the next
    // showing pick afresh, and clearing customText below limits that text to one showing.
    loadingSetNo = -1;
    SetText(textToShowText, "");
    StopLoadingEffect();
    UnLoadTextures();
    customText.clear();
}

void LoadingPanel::SetLoaderImages(bool isEnable) {
    if (!isEnable) return;
    // Sets 1 to 6 use the permanent tips, and each entry of tempTextToShow adds one set from 7 on.
    // With six entries 12 is the last known set, and 13 falls back to a random one of 1 to 6.
    const bool known = loadingSetNo >= 1 && loadingSetNo <= 6 + static_cast<int>(tempTextToShow.size());
    if (loadingSetNo == -1 || !known) loadingSetNo = engine::Random::Range(1, 7);
    // Must come before the tip is written, since it points textToShowText at the lower loader's
    // label.
    SetLowerLoaderImages(true);

    engine::Localization& texts = engine::Device::Current().Texts();
    std::string tip;
    // A custom text wins over both lists and leaves the stored tip index where it was, so no tip
    // is skipped.
    if (!customText.empty()) {
        tip = customText;
    } else if (loadingSetNo < 7) {
        const int index = PermanentTipIndex();
        tip = "Tip : " + texts.Get(permanentTextToShow[static_cast<std::size_t>(index)]);
        // Stores the following index, so the next showing of a permanent set moves on to another
        // tip.
        SetPermanentLoadingScreenNo(index);
    } else {
        tip = "Tip : " + texts.Get(tempTextToShow[static_cast<std::size_t>(loadingSetNo - 7)]);
    }
    SetText(textToShowText, tip);

    // Set 9 gives logo 2. Sets below 7 give -1, which matches no logo, so the loop hides them all.
    const int logoIndex = loadingSetNo >= 7 ? loadingSetNo - 7 : -1;
    engine::Resources& assets = engine::Device::Current().Assets();
    for (int i = 0; i < static_cast<int>(loadingScreenLogo.size()); ++i) {
        engine::Image* logo = loadingScreenLogo[static_cast<std::size_t>(i)].Get();
        if (!logo) continue;
        const bool shown = i == logoIndex;
        logo->Object().SetActive(shown);
        // The sprite is looked up by the logo object's own name, so renaming that object breaks
        // the lookup. Only the visible logo is loaded.
        if (shown) logo->sprite = assets.Load<engine::Sprite>("Logo/" + logo->Object().Name());
    }
}

void LoadingPanel::SetLowerLoaderImages(bool isEnable) {
    if (!isEnable) return;
    outerImage = lowerLoaderImages.outerImage;
    middleImage = lowerLoaderImages.middelImage;
    innerImage = lowerLoaderImages.innerImage;
    textToShowText = lowerLoaderImages.text;
}

void LoadingPanel::StartLoadingEffect() {
    // Ends a swing that is still running, as two loops would turn the same rings against each
    // other.
    StopLoadingEffect();
    ringSequence = StartCoroutine(RingSwing());
}

void LoadingPanel::StopLoadingEffect() {
    // Stops the loop from starting new turns; turns already handed to the tweener are not
    // cancelled here.
    if (ringSequence) ringSequence.Kill();
}

void LoadingPanel::StartLoader() {
    SetLoaderImages(true);
    StartLoadingEffect();
}

void LoadingPanel::StopLoader() {
    StopLoadingEffect();
    SetLoaderImages(false);
}

int LoadingPanel::GetPermanentLoadingScreen() {
    return engine::Device::Current().Prefs().GetInt(kPermanentLoadingScreen, 0);
}

int LoadingPanel::PermanentTipIndex() {
    // The start chain lowers the stored index, so a fresh install reads -1: such a value starts
    // the list again rather than reading outside it.
    const int last = std::min(kLastPermanentTip, static_cast<int>(permanentTextToShow.size()) - 1);
    // A value past the end also restarts at 0: with a list of ten entries the last index is 9, so
    // a stored 12 reads as 0.
    const int stored = GetPermanentLoadingScreen();
    return stored < 0 || stored > last ? 0 : stored;
}

void LoadingPanel::SetPermanentLoadingScreenNo(int a) {
    // After 13 the sum is 14, which wraps to 1. Tip 0 therefore appears only from the default
    // value or from one that is out of range.
    const int next = a + 1 > kLastPermanentTip ? 1 : a + 1;
    engine::Device::Current().Prefs().SetInt(kPermanentLoadingScreen, next);
}

void LoadingPanel::LoadTextures() {
    if (!loadingBackgroundImage) return;
    if (loadingSetNo >= 1 && loadingSetNo <= 6) {
        // White removes the black tint that another set may have left, so the picture shows in its
        // own colours.
        loadingBackgroundImage->color = engine::Color::White();
        loadingBackgroundImage->sprite =
            engine::Device::Current().Assets().Load<engine::Sprite>("loadinScreenBg" + std::to_string(loadingSetNo));
    } else {
        loadingBackgroundImage->color = engine::Color::Black();
    }
}

void LoadingPanel::UnLoadTextures() {
    if (loadingBackgroundImage && loadingBackgroundImage->sprite) loadingBackgroundImage->sprite = nullptr;
    for (const engine::Ref<engine::Image>& logo : loadingScreenLogo) {
        if (!logo) continue;
        logo->sprite = nullptr;
        logo->Object().SetActive(false);
    }
}

engine::Sequence LoadingPanel::RingSwing() {
    // Direction, angle and cycle time are read once, so changing them takes effect at the next
    // start of the effect. The ring references are read again for each half swing.
    const float swing = outerLoaderRotationClockwise ? maxRotationAngle : -maxRotationAngle;
    const float cycle = timeToRotateCycle;
    float sign = 1;
    while (true) {
        engine::Tweens& tweens = engine::Device::Current().Tweening();
        const engine::Ref<engine::Image> rings[] = {outerImage, middleImage, innerImage};
        // The middle ring turns against the other two. With 180 degrees and one second, the outer
        // ring goes +180 and then -180, back where it began after two seconds.
        const float turns[] = {swing * sign, -swing * sign, swing * sign};
        for (int i = 0; i < 3; ++i) {
            if (rings[i])
                tweens.RotateAround(rings[i]->GetTransform(), {0, 0, 1}, turns[i], cycle)
                    .SetEase(engine::Ease::OutQuad);
        }
        // Waits exactly as long as the turns last, so the reverse turn follows on from a finished
        // one.
        co_await engine::Seconds(cycle);
        sign = -sign;
    }
}

// --- popups that wait for the loading screen ------------------------------------------------------

namespace {

// Without a manager the screen counts as down, so a popup is never held with nothing to release
// it.
bool LoadingScreenUp() {
    StartScreenUIManager* screens = StartScreenUIManager::Instance.Get().Get();
    return screens && screens->IsLoadingScreenShown();
}

}  // namespace

void WaitsForLoadingScreen::OnEnable() {
    // Checked only on opening; a loading screen that rises over a popup already open does not hide
    // it.
    if (LoadingScreenUp()) Hold(true);
}

void WaitsForLoadingScreen::OnDisable() {
    // Closing while held gives the look back. Otherwise the next opening would save the zeroed
    // values as the popup's own.
    if (waiting_) Hold(false);
}

void WaitsForLoadingScreen::Update() {
    if (!waiting_ || LoadingScreenUp()) return;
    Hold(false);
    // The intro played while nobody could see it: it plays again now that the popup shows.
    if (auto* intro = Object().GetComponent<foundation::UIAnimation>(); intro && intro->Enabled()) {
        intro->SetEnabled(false);
        intro->SetEnabled(true);
    }
}

// The object stays active, so Update can go on polling for the release. Hold(true) must not run
// twice in a row, since the second call would overwrite kept_ with the hidden state.
void WaitsForLoadingScreen::Hold(bool on) {
    waiting_ = on;
    auto* group = Object().GetComponent<engine::CanvasGroup>();
    if (!group) group = &Object().AddComponent<engine::CanvasGroup>();
    if (on) {
        kept_ = {group->alpha, group->interactable, group->blocksRaycasts};
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    } else {
        group->alpha = kept_.alpha;
        group->interactable = kept_.interactable;
        group->blocksRaycasts = kept_.blocksRaycasts;
    }
}

}  // namespace frontend
