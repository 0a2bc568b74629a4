// The boost cards: a tinted background for the running and the idle state, the boost's name, a
// caption, the time left and the video button.

#include "content/menu/boost_panels.h"

#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/text/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/propack_timer.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

namespace {

constexpr float kButtonWidth = 120;
/// Where the lines of text start, right of the icon.
constexpr float kTextLeft = 62;
/// Cards narrower than this leave the pro pack's hint out.
constexpr float kHintWidth = 440;
/// Cards narrower than this show the video button's icon alone, so the time left keeps its room
/// beside it.
constexpr float kLabelledButtonWidth = 300;

struct Card {
    RectTransform* root = nullptr;
    engine::Image* on = nullptr;   ///< the running background
    engine::Image* off = nullptr;  ///< the idle background
    kit::ButtonParts watch;
    float lineWidth = 0;  ///< of the lines under the title, which end before the button
};

/// One line of text at `at` from the card's top left; the text is its own box, so a hidden line
/// leaves no empty box behind over its neighbours.
engine::Text& Line(RectTransform& parent, const char* name, Vector2 at, Vector2 size, const char* term, int fontSize,
                   engine::Color colour, TextAnchor anchor = TextAnchor::MiddleLeft) {
    engine::Text& text = term ? TermLabel(parent, term, fontSize, colour, anchor, engine::FontStyle::Bold)
                              : kit::Label(parent, "", fontSize, colour, anchor, engine::FontStyle::Bold);
    text.Object().SetName(name);
    kit::Place(engine::RectOf(text.Object()), {0, 1}, {0, 1}, {0, 1}, at, size);
    text.raycastTarget = false;
    return text;
}

Card MakeCard(RectTransform& parent, const char* name, Vector2 at, Vector2 size, const char* titleTerm, char32_t icon,
              Vector2 corner = {1, 1}) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Card card;
    card.root = &Placed(parent, name, corner, corner, corner, at, size);
    auto background = [&](const char* part, engine::Color colour) {
        RectTransform& rt = kit::Node(*card.root, part);
        engine::Image& image = kit::AddImage(rt.Object(), kit::UiSprites::Current().panel, colour);
        image.raycastTarget = true;
        return &image;
    };
    card.off = background("IdleBackground", t.surface);
    card.on = background("RunningBackground", t.accent.WithAlpha(0.35f));
    RectTransform& badge = Placed(*card.root, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {44, 44});
    kit::Label(badge, kit::IconText(icon), 34, t.accent, TextAnchor::MiddleCenter).raycastTarget = false;
    engine::Text& title =
        Line(*card.root, "Title", {kTextLeft, -6}, {size.x - kTextLeft - 8, 26}, titleTerm, t.bodySize, t.text);
    // A long name in another language shrinks onto its one line.
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = t.captionSize;
    title.resizeTextMaxSize = t.bodySize;
    const float buttonHeight = t.buttonHeight - 8;
    const bool labelled = size.x >= kLabelledButtonWidth;
    const float buttonWidth = labelled ? kButtonWidth : buttonHeight;
    if (labelled) {
        card.watch = kit::Button(*card.root, engine::Device::Current().Texts().Get("BoostWatch"),
                                 kit::ButtonStyle::Primary, kit::Icon::Play);
        card.watch.label->Object().AddComponent<engine::LocalizedText>().SetTerm("BoostWatch");
    } else {
        card.watch = kit::IconButton(*card.root, kit::Icon::Play, kit::ButtonStyle::Primary);
    }
    kit::Place(engine::RectOf(*card.watch.root), {1, 0}, {1, 0}, {1, 0}, {-8, 8}, {buttonWidth, buttonHeight});
    card.lineWidth = size.x - kTextLeft - buttonWidth - 16;
    return card;
}

}  // namespace

economy::ProPackTimer& BuildProPackPanel(RectTransform& parent, const char* name, Vector2 at, Vector2 size,
                                         Vector2 corner) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Card card = MakeCard(parent, name, at, size, "ProPackTitle", kit::Icon::Shield, corner);
    card.watch.root->SetName(std::string(name) + "Activate");
    auto& panel = card.root->Object().AddComponent<economy::ProPackTimer>();
    panel.activatedBGImage = card.on;
    panel.deactivatedBGImage = card.off;
    panel.TimeRemainingText = &Line(*card.root, "Caption", {kTextLeft, -32}, {card.lineWidth, 20}, "BoostTimeLeft",
                                    t.captionSize, t.textMuted);
    panel.inActiveText =
        &Line(*card.root, "Idle", {kTextLeft, -32}, {card.lineWidth, 20}, "BoostIdle", t.captionSize, t.textMuted);
    // The hint goes under the title where the card is wide enough to hold it beside the button.
    if (size.x >= kHintWidth)
        panel.recommenedText = &Line(*card.root, "Hint", {kTextLeft, -54}, {card.lineWidth, 20}, "ProPackHint",
                                     t.captionSize, t.textMuted);
    panel.proPackTimer = &Line(*card.root, "Time", {kTextLeft, -54}, {card.lineWidth, 26}, nullptr, t.bodySize, t.gold);
    panel.activateButton = card.watch.button;
    card.watch.button->onClick.Add(&panel, &economy::ProPackTimer::OnProPackActivated);
    card.on->Object().SetActive(false);
    panel.proPackTimer->Object().SetActive(false);
    panel.TimeRemainingText->Object().SetActive(false);
    return panel;
}

economy::XpandBonusTimer& BuildXpBoosterPanel(RectTransform& parent, const char* name, Vector2 at, Vector2 size,
                                              Vector2 corner) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Card card = MakeCard(parent, name, at, size, "XpBoosterTitle", kit::Icon::Star, corner);
    card.watch.root->SetName(std::string(name) + "Activate");
    auto& panel = card.root->Object().AddComponent<economy::XpandBonusTimer>();
    panel.activatedBGImage = card.on;
    panel.deactivatedBGImage = card.off;
    panel.xpValues =
        &Line(*card.root, "Value", {kTextLeft, -32}, {card.lineWidth, 20}, nullptr, t.captionSize, t.success);
    panel.xpValues->text = "+150%";
    // The time left shows on the running background, and goes with it.
    panel.xpandBonusTimer = &Line(*card.on->GetComponent<RectTransform>(), "Time", {kTextLeft, -54},
                                  {card.lineWidth, 26}, nullptr, t.bodySize, t.gold);
    panel.xpandBonusActiveButton = card.watch.button;
    card.watch.button->onClick.Add(&panel, &economy::XpandBonusTimer::onActivatedButtonClicked);
    return panel;
}

}  // namespace content::menu
