// The crate panel: a window over the dashboard with the three crates side by side (each a selector
// with its normal and selected look, its countdown and its claim button) and the prize table of the
// free and video crates along the bottom.

#include <memory>
#include <string>

#include "content/menu/crate_pictures.h"
#include "content/menu/item_pictures.h"
#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/crates.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// The three crates and their gaps take 3 * 250 + 2 * 40 = 830 of the 940 width, which leaves 55 on
// either side.
constexpr Vector2 kWindow{940, 560};
constexpr float kCrateWidth = 250;
constexpr float kCrateHeight = 250;
constexpr float kCrateGap = 40;
// Must match the number of entries in PrizeStrip's table, which is indexed up to this count; the
// strip's centring also assumes six.
constexpr int kRewardRows = 6;
/// Between a crate and its claim button: room for the selected crate's swell.
constexpr float kClaimGap = 36;
/// From the window's title to the crates, room for the same swell.
constexpr float kRowTop = 30;

struct CrateLook {
    // Names the selector's object; the claim button gets the same name with "Claim" added, as in
    // RentCrateClaim.
    const char* name;
    const char* paint;  ///< the crate picture's colour, as the popup opens it
    // The title, hint and claim are localization terms, not the text to show.
    const char* title;
    const char* hint;
    const char* claim;
    Color colour;
};

/// The prize pictures of the crate popup that no other screen paints, and the items' own.
void RegisterPrizePictures() {
    RegisterItemPictures();
    engine::Resources& assets = engine::Device::Current().Assets();
    const std::pair<const char*, std::pair<char32_t, Color>> pictures[] = {
        {"Popup/SpecialGun", {kit::Icon::Sword, Color::Hex(0xf2c230)}}};
    // A path that already exists is left alone, so building the panel again does not register a
    // picture twice.
    for (const auto& [path, look] : pictures) {
        if (assets.Exists(path)) continue;
        // The factory is kept after this function and its local table are gone, so it captures
        // plain copies of the icon and colour.
        const char32_t icon = look.first;
        const Color colour = look.second;
        assets.Register(path, [icon, colour]() -> std::shared_ptr<engine::Asset> {
            return kit::SpriteOf(kit::TextIcon(160, kit::IconText(icon), colour, "Material Design Icons"));
        });
    }
}

// Adds a centred bold line hung from the top middle of the parent, so a more negative y in `at`
// puts it lower. With a term the label is localized; with a null term it starts empty, for text
// that is written later, such as the free crate's countdown.
engine::Text& Words(RectTransform& parent, const char* name, Vector2 at, Vector2 size, const char* term, int fontSize,
                    Color colour) {
    RectTransform& rt = Placed(parent, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at, size);
    engine::Text& text = term ? TermLabel(rt, term, fontSize, colour, TextAnchor::MiddleCenter, engine::FontStyle::Bold)
                              : kit::Label(rt, "", fontSize, colour, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    // The words lie over the selector; with raycasts on they would take the pointer from the image
    // its button uses.
    text.raycastTarget = false;
    return text;
}

/// One crate: the selector (its two looks as children 1 and 2) and its claim button below it.
struct Crate {
    engine::Button* selector = nullptr;
    engine::Button* claim = nullptr;
    RectTransform* face = nullptr;  ///< the selector's rectangle
};

// Builds one crate, x away from the row's middle. The claim button is a sibling of the selector
// and not its child, so scaling the face leaves the claim at its own size. The crate pictures must
// be registered before this runs, because the badge loads its sprite at once.
Crate MakeCrate(RectTransform& row, const CrateLook& look, float x) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Crate crate;
    // Pivoted on its centre, so that the selected crate swells evenly and stays clear of its claim.
    RectTransform& rt =
        Placed(row, look.name, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, -kCrateHeight / 2}, {kCrateWidth, kCrateHeight});
    crate.face = &rt;
    RectTransform& normal = kit::Node(rt, "Normal");
    kit::AddImage(normal.Object(), kit::UiSprites::Current().panel, t.surfaceRaised);
    RectTransform& selected = kit::Node(rt, "Selected");
    kit::AddImage(selected.Object(), kit::UiSprites::Current().panel, look.colour.WithAlpha(0.45f));
    selected.Object().SetActive(false);
    // The invisible image covers the whole face and is the button's target graphic, so the crate
    // answers to a press anywhere on its rectangle, whichever look is showing.
    auto& hit = kit::AddImage(rt.Object(), kit::UiSprites::Current().solid, Color::Clear());
    crate.selector = &rt.Object().AddComponent<engine::Button>();
    crate.selector->targetGraphic = &hit;
    RectTransform& badge = Placed(rt, "Icon", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {100, 100});
    engine::Image& picture = badge.Object().AddComponent<engine::Image>();
    // Frame 1 is the shut crate. The paint has to be one of the names in kPaints, since the path
    // is built from it: "Yellow" gives CrateUi/Yellow1.
    picture.sprite = engine::Device::Current().Assets().Load<engine::Sprite>(CratePicture(look.paint, 1));
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    Words(rt, "Title", {0, -116}, {kCrateWidth - 16, 30}, look.title, t.headingSize, t.text);
    Words(rt, "Hint", {0, -150}, {kCrateWidth - 16, 24}, look.hint, t.captionSize, t.textMuted);
    kit::ButtonParts claim =
        kit::Button(row, engine::Device::Current().Texts().Get(look.claim), kit::ButtonStyle::Primary, kit::Icon::Play);
    claim.root->SetName(std::string(look.name) + "Claim");
    // The button was made with the text already looked up; this component also keeps the term, so
    // the label stays tied to the localization.
    if (claim.label) claim.label->Object().AddComponent<engine::LocalizedText>().SetTerm(look.claim);
    // The face is centred at -125 and 250 high, so it ends at -250. The claim hangs from -286,
    // which leaves the gap of 36 for the swell.
    kit::Place(engine::RectOf(*claim.root), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {x, -kCrateHeight - kClaimGap},
               {kCrateWidth - 40, t.buttonHeight});
    // Starts hidden, in step with the Selected look above: no crate is chosen when the panel is
    // built.
    claim.root->SetActive(false);
    crate.claim = claim.button;
    return crate;
}

/// The six prizes of the free and video crates, in the table's order.
void PrizeStrip(RectTransform& content) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& strip = Placed(content, "Prizes", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kWindow.x - 60, 70});
    kit::AddImage(strip.Object(), kit::UiSprites::Current().pill, t.background.WithAlpha(0.5f)).raycastTarget = false;
    // The last amount is empty because the loop takes that cell's words from a term instead.
    const std::pair<const char*, const char*> prizes[] = {{kMedKitPicture, "5"},  {kCashPicture, "400"},
                                                          {kGoldPicture, "80"},   {kRemoteChargePicture, "5"},
                                                          {kGrenadePicture, "5"}, {"Popup/SpecialGun", ""}};
    const float step = (kWindow.x - 120) / kRewardRows;
    for (int i = 0; i < kRewardRows; ++i) {
        // Spreads six cells evenly about the strip's middle. The step is (940 - 120) / 6, about
        // 136.7, so the centres run from -341.7 to 341.7.
        const float x = -step * 2.5f + step * i;
        // The picture covers x - 46 to x + 2 and the amount starts at x + 6, so the pair sits
        // roughly centred on its cell.
        RectTransform& picture =
            Placed(strip, "Prize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x - 22, 0}, {48, 48});
        engine::Image& image = picture.Object().AddComponent<engine::Image>();
        image.sprite = engine::Device::Current().Assets().Load<engine::Sprite>(prizes[i].first);
        image.preserveAspect = true;
        image.raycastTarget = false;
        RectTransform& amount =
            Placed(strip, "Amount", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {x + 6, 0}, {step / 2, 30});
        // The day's rental is a term (its unit is a word); the amounts are numbers.
        engine::Text& label = i == kRewardRows - 1 ? TermLabel(amount, "CratePrizeDay", t.bodySize, t.text,
                                                               TextAnchor::MiddleLeft, engine::FontStyle::Bold)
                                                   : kit::Label(amount, prizes[i].second, t.bodySize, t.text,
                                                                TextAnchor::MiddleLeft, engine::FontStyle::Bold);
        label.raycastTarget = false;
    }
}

}  // namespace

// Builds the panel once and wires it to its CrateScript, which sits on the popup's root and
// receives the buttons. Later steps reach back into the crates made in the loop, so the timers and
// claim handlers must come after it.
void BuildCratePanel(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // Both registrations come first because MakeCrate and PrizeStrip load sprites by path while
    // they build.
    RegisterPrizePictures();
    RegisterCratePictures();
    RectTransform& parent = ui.screensRoot ? *ui.screensRoot : *ui.screen.root;
    PopupShell shell = MakePopup(parent, "CratePanel", "CratesTitle", kWindow, false);
    auto& panel = shell.root->AddComponent<economy::CrateScript>();
    if (ui.hub) ui.hub->cratePanelScript = &panel;

    RectTransform& row = Placed(*shell.content, "Crates", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kRowTop},
                                {3 * kCrateWidth + 2 * kCrateGap, kCrateHeight + t.buttonHeight + 20});
    // The data manager may not exist yet when the menu is built; the price then falls back to
    // 4000.
    const foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    // The order here fixes the meaning of each index: 0 is the rent crate, 1 the free one and 2
    // the ad one. The handlers and timers below rely on it, and CrateButtons and ClaimButtons are
    // filled in the same order, so a selector and its claim share an index.
    const CrateLook looks[] = {
        {"RentCrate", "Yellow", "CrateRent", "CrateRentHint", "CrateRentClaim", Color::Hex(0xf2c230)},
        {"FreeCrate", "Green", "CrateFree", "CrateFreeHint", "CrateFreeClaim", Color::Hex(0x3ecf7a)},
        {"AdCrate", "Blue", "CrateAd", "CrateAdHint", "CrateAdClaim", Color::Hex(0x4a9df0)}};
    const float offsets[] = {-(kCrateWidth + kCrateGap), 0, kCrateWidth + kCrateGap};
    Crate crates[3];
    for (int i = 0; i < 3; ++i) {
        crates[i] = MakeCrate(row, looks[i], offsets[i]);
        panel.CrateButtons.push_back(crates[i].selector);
        panel.ClaimButtons.push_back(crates[i].claim);
        engine::Button* selector = crates[i].selector;
        // The selector is captured as its own pointer, not through the local crates array, which
        // is gone by the time of a click. The panel is held by a Ref and tested before use.
        selector->onClick.Add(&panel, [p = engine::Ref<economy::CrateScript>(&panel), selector] {
            if (p) p->CrateButtonSelect(*selector);
        });
    }
    crates[0].claim->onClick.Add(&panel, [p = engine::Ref<economy::CrateScript>(&panel)] {
        if (p) p->OnPressedClaimButton(economy::CrateScript::kRentCrate);
    });
    // This handler needs no crate argument, so it is bound directly; the other two go through a
    // lambda that passes which crate is claimed.
    crates[1].claim->onClick.Add(&panel, &economy::CrateScript::OnFreeCrateClaimButton);
    crates[2].claim->onClick.Add(&panel, [p = engine::Ref<economy::CrateScript>(&panel)] {
        if (p) p->OnPressedClaimButton(economy::CrateScript::kAdCrate);
    });

    // The rent crate's price or cooldown, the free crate's "Ready!" or countdown.
    RectTransform& rentFace = *crates[0].face;
    auto& rent = rentFace.Object().AddComponent<economy::RentCrateTimer>();
    RectTransform& price = Placed(rentFace, "Price", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 14}, {kCrateWidth - 30, 32});
    // The price is written into the label once, here; a later change of rentCratePrice does not
    // reach this text by itself.
    const std::string cost = std::to_string(owner ? owner->rentCratePrice : 4000);
    kit::Label(price, kit::IconText(kit::Icon::Cash) + " " + cost, t.headingSize, t.success, TextAnchor::MiddleCenter,
               engine::FontStyle::Bold)
        .raycastTarget = false;
    // Takes exactly the same rectangle as the price, so only one of the two may be active at a
    // time. The timer gets both objects, and the cooldown starts switched off.
    RectTransform& cooldown =
        Placed(rentFace, "Cooldown", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 14}, {kCrateWidth - 30, 32});
    rent.rentCrateTimerText =
        &kit::Label(cooldown, "00:00:00", t.headingSize, t.gold, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    rent.rentCrateTimerText->raycastTarget = false;
    rent.moneyObject = &price.Object();
    rent.TimerObject = &cooldown.Object();
    cooldown.Object().SetActive(false);

    RectTransform& freeFace = *crates[1].face;
    auto& free = freeFace.Object().AddComponent<economy::CrateTimer>();
    // Created empty, with no term, because its content is a changing time rather than a fixed
    // phrase.
    free.freeCrateTimerText =
        &Words(freeFace, "Countdown", {0, -186}, {kCrateWidth - 30, 32}, nullptr, t.headingSize, t.gold);

    PrizeStrip(*shell.content);

    kit::ButtonParts close =
        kit::IconButton(engine::RectOf(*shell.panel.root), kit::Icon::Close, kit::ButtonStyle::Ghost);
    close.root->SetName("CloseCrates");
    kit::Place(engine::RectOf(*close.root), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {t.buttonHeight, t.buttonHeight});
    // Closing only deactivates the popup's root, so the panel, its script and its listeners remain
    // and can be shown again.
    close.button->onClick.Add(&panel, [root = engine::Ref<engine::SceneObject>(shell.root)] {
        if (root) root->SetActive(false);
    });
}

}  // namespace content::menu
