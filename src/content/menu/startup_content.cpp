// The start-up scene: logo, language, first loading screen, clock.

#include <string>

#include "content/install.h"
#include "content/menu/loading_content.h"
#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/selectable.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/frontend/start_up_scene.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::Color;
using engine::RectTransform;
using engine::SceneObject;

namespace {

// Builds the start-up scene entirely in code. BuildStartUpScene makes the camera, the managers and
// one canvas, then calls a builder each for the loading panel, the language box and the logo
// movie. It ends by handing all three, with the clock object, to a LogoVideoPlayer, so the player
// is the place where the pieces meet. A tap on a language button changes the device's language and
// stores it as a preference at once, then tells the box which button was pressed.
const kit::UiTheme& Theme() { return kit::UiTheme::Current(); }

/// The languages offered at the first start, in the order shown: each button's object is named
/// after the language and shows the language's own name.
struct Offered {
    // Passed to SetLanguage and stored unchanged under kLanguagePreference, so a code that changes
    // here no longer matches preferences saved earlier.
    const char* code;
    const char* objectName;
    const char* term;
};
// The list in BuildLanguageBox is sized for exactly three rows, so a fourth entry needs that
// height changed too, and perhaps the panel's 380.
constexpr Offered kOffered[] = {
    {"en", "English", "LanguageEnglish"}, {"es", "Spanish", "LanguageSpanish"}, {"ru", "Russian", "LanguageRussian"}};

/// The movie's stand-in: the emblem swelling in over black with the title under it.
frontend::LogoReveal& BuildLogoMovie(RectTransform& screen) {
    const kit::UiTheme& t = Theme();
    RectTransform& cover = kit::Node(screen, "LogoMovie");
    auto& black = kit::AddImage(cover.Object(), kit::UiSprites::Current().solid, Color::Black());
    black.raycastTarget = true;  // a touch does not reach anything under the movie
    // This group sits on the cover, so its alpha acts on the black and the logo together, while
    // the group on the logo below acts on the logo alone.
    auto& group = cover.Object().AddComponent<engine::CanvasGroup>();

    RectTransform& logo =
        kit::Place(kit::Node(cover, "Logo"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {560, 420});
    auto& logoGroup = logo.Object().AddComponent<engine::CanvasGroup>();
    // The logo starts invisible over solid black; a group's alpha carries to its children, so
    // emblem, title, rule and studio name are all hidden by this one value.
    logoGroup.alpha = 0;
    // The parts fill the logo's 420 units: the emblem hangs from the top down to 160, the title
    // spans 70 to 150, the rule 52 to 55 and the studio name 0 to 40. Growing one means moving its
    // neighbours.
    RectTransform& emblem = kit::Place(kit::Node(logo, "Emblem"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {260, 260});
    kit::AddImage(emblem.Object(), EmblemSprite(0, 512), Color::White()).raycastTarget = false;
    RectTransform& title = kit::Place(kit::Node(logo, "Title"), {0, 0}, {1, 0}, {0.5f, 0}, {0, 70}, {0, 80});
    TermLabel(title, "GameTitle", 64, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    RectTransform& rule = kit::Place(kit::Node(logo, "Rule"), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 52}, {300, 3});
    kit::AddImage(rule.Object(), kit::UiSprites::Current().solid, t.accent).raycastTarget = false;
    RectTransform& studio = kit::Place(kit::Node(logo, "Studio"), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40});
    TermLabel(studio, "StudioName", t.bodySize, t.textMuted, engine::TextAnchor::MiddleCenter);

    auto& reveal = cover.Object().AddComponent<frontend::LogoReveal>();
    reveal.movieScreen = &group;
    reveal.logo = &logo;
    return reveal;
}

/// The first-run language box: a button per language, the chosen one tinted, and OK.
frontend::SelectLanguageBox& BuildLanguageBox(RectTransform& screen) {
    const kit::UiTheme& t = Theme();
    RectTransform& boxRoot = kit::Node(screen, "SelectLanguageBox");
    // Hidden from the start, so its list and colours are set before the box is ever shown.
    boxRoot.Object().SetActive(false);
    // The dimmed backdrop takes touches itself, which keeps them from whatever lies under the open
    // box.
    kit::AddImage(boxRoot.Object(), kit::UiSprites::Current().solid, t.dim).raycastTarget = true;

    kit::PanelParts panel = kit::Panel(boxRoot, engine::Device::Current().Texts().Get("SelectLanguage"));
    panel.root->SetName("LanguagePanel");
    // The text passed to the panel is looked up once, in the language of that moment. Binding the
    // term matters here because the language changes while this very box is open.
    if (panel.title) panel.title->Object().AddComponent<engine::LocalizedText>().SetTerm("SelectLanguage");
    auto& panelRect = *panel.root->GetComponent<RectTransform>();
    kit::Place(panelRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {t.popupWidth, 380});

    // Three buttons need two gaps: with a button height of 50 and a gap of 8 the list would be 3 *
    // 50 + 2 * 8 = 166 high.
    RectTransform& list =
        kit::Place(kit::Column(*panel.content, "Languages", t.spaceS, engine::TextAnchor::UpperCenter), {0, 1}, {1, 1},
                   {0.5f, 1}, {0, -t.spaceS}, {0, 3 * t.buttonHeight + 2 * t.spaceS});

    auto& box = boxRoot.Object().AddComponent<frontend::SelectLanguageBox>();
    box.content = &list;
    box.selectedLaguageColor = t.accent;
    box.otherLanguageColor = t.surfaceRaised;

    // The handlers keep checked references instead of bare pointers, so a click can test whether
    // the box and its button still exist.
    engine::Ref<frontend::SelectLanguageBox> boxRef(&box);
    for (const Offered& language : kOffered) {
        kit::ButtonParts button =
            kit::Button(list, engine::Device::Current().Texts().Get(language.term), kit::ButtonStyle::Secondary);
        button.root->SetName(language.objectName);
        kit::Size(*button.root->GetComponent<RectTransform>(), t.popupWidth - 2 * t.spaceL, t.buttonHeight);
        if (button.label) button.label->Object().AddComponent<engine::LocalizedText>().SetTerm(language.term);
        // The box tints the picture itself, so the states only lighten and darken that tint.
        button.button->colors = t.States(Color::White());
        // The same colour as otherLanguageColor, so every button starts out looking unchosen.
        button.background->color = t.surfaceRaised;
        engine::Ref<engine::Button> self(button.button);
        const std::string code = language.code;
        // The choice takes effect on the tap, not on OK: language and preference are set first,
        // and do not depend on the box still being there. The captures are copies because the
        // handler outlives this pass of the loop.
        button.button->onClick.Add(button.button, [boxRef, self, code] {
            engine::Device& device = engine::Device::Current();
            device.Texts().SetLanguage(code);
            device.Prefs().SetString(kLanguagePreference, code);
            if (boxRef && self) boxRef->LanguageButtonClick(*self);
        });
    }

    RectTransform& footer =
        kit::Place(kit::Node(*panel.content, "Footer"), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, t.buttonHeight});
    kit::ButtonParts ok =
        kit::Button(footer, engine::Device::Current().Texts().Get("LanguageOk"), kit::ButtonStyle::Primary);
    ok.root->SetName("OkButton");
    kit::Place(*ok.root->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
               {220, t.buttonHeight});
    if (ok.label) ok.label->Object().AddComponent<engine::LocalizedText>().SetTerm("LanguageOk");
    ok.button->onClick.Add(&box, &frontend::SelectLanguageBox::OnOkButtonClicked);
    return box;
}

}  // namespace

void BuildStartUpScene(engine::Scene& scene) {
    // Only the interface shows: the camera clears to black behind it.
    auto& camera = SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    auto& view = camera.AddComponent<engine::Camera>();
    view.clearFlags = engine::CameraClearFlags::SolidColor;
    view.backgroundColor = Color::Black();

    // The sound the loading screen plays lives on across scenes; the progress owner and the fader
    // are the scene's own and go just before the menu is loaded.
    foundation::Constants::DefineGameLayers();
    // The audio manager outlives scene changes, so building this scene again finds the earlier one
    // and must not add a second.
    if (!foundation::AudioManager::Instance.Get().Get()) {
        auto& audio = SceneObject::Create("AudioManager");
        engine::DontDestroyOnLoad(audio);
        audio.AddComponent<foundation::AudioManager>();
    }
    SceneObject::Create("DataManager").AddComponent<foundation::DataManager>();
    EnsureScreenFader(false);

    kit::UiScreen screen = kit::Screen("StartUpCanvas", 30);
    // Build order is also stacking order: later siblings draw over earlier ones, so the movie
    // covers the language box, and the box covers the loading panel.
    frontend::LoadingPanel& loading = BuildLoadingPanel(*screen.root);
    frontend::SelectLanguageBox& box = BuildLanguageBox(*screen.root);
    frontend::LogoReveal& reveal = BuildLogoMovie(*screen.root);

    auto& clockObject = SceneObject::Create("InternetTime");
    // Switched off before the component is added and set up. The player below receives the object,
    // not the component, so it holds what is needed to switch the clock on.
    clockObject.SetActive(false);
    auto& clock = clockObject.AddComponent<frontend::InternetTime>();
    clock.useInternetTime = false;

    auto& player = SceneObject::Create("LogoVideoPlayer").AddComponent<frontend::LogoVideoPlayer>();
    player.loadingScreen = &loading;
    player.internetTime = &clockObject;
    player.languageSelectionBox = &box.Object();
    player.logoReveal = &reveal;
    // The box and the player point at each other, so this link has to wait until both exist.
    box.logoVideoPlayer = &player;
}

}  // namespace content::menu
