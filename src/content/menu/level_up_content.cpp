// The level-up popup (the new medal, the level, the cash and gold of the new levels, the double
// for a video) and the global-rank panel over the scoreboard.

#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/frontend/level_up_popup.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The rows under the medal are offset by this height, so changing it moves the level, the rewards
// and the credited line together.
constexpr float kMedal = 120;
// Two chips take 360 of the 600-wide panel, before the gap between them.
constexpr float kAmountWidth = 180;
/// The rewards' intro: from below, after the panel's own scale-in.
constexpr engine::Vector2 kAmountsRise{0, -40};
constexpr float kAmountsDelay = 0.2f;

/// One amount chip: the currency's icon and its value.
engine::Text& Amount(RectTransform& row, const char* name, char32_t icon, engine::Color colour) {
    // Builds the chip as a child of the row and returns the value's label, still empty, so that
    // the caller can hand it to the popup to fill.
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& slot = kit::Node(row, name);
    kit::Size(slot, kAmountWidth, 44);
    kit::AddImage(slot.Object(), kit::UiSprites::Current().pill, theme.surfaceRaised).raycastTarget = false;
    RectTransform& iconRect = Placed(slot, "Icon", {0, 0}, {0, 1}, {0, 0.5f}, {theme.spaceM, 0}, {32, 0});
    kit::Label(iconRect, kit::IconText(icon), theme.headingSize, colour, engine::TextAnchor::MiddleCenter);
    // Stretched over the chip with a left inset of 56 and 64 less width: in a chip 180 wide the
    // value runs from 56 to 172, clear of the icon and 8 short of the right edge.
    RectTransform& valueRect = Placed(slot, "Value", {0, 0}, {1, 1}, {0, 0.5f}, {56, 0}, {-64, 0});
    return kit::Label(valueRect, "", theme.headingSize, theme.text, engine::TextAnchor::MiddleLeft,
                      engine::FontStyle::Bold);
}

}  // namespace

// Builds both popups and hands their parts to the components that drive them. The popups root and
// the hub may each be missing, but without a popups root the screen's own root must exist.
void BuildLevelUpPopups(MenuUi& ui) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& root = ui.popupsRoot ? *ui.popupsRoot : *ui.screen.root;

    // The level-up popup scales its own panel in, from half size.
    PopupShell shell = MakePopup(root, "LevelUpgradePopup", "PopupLevelUpTitle", {600, 470}, false);
    auto& popup = shell.root->AddComponent<frontend::LevelupgradePopup>();
    // The click handlers run long after this function has returned, so they capture this pointer
    // by value rather than a reference to a local.
    frontend::LevelupgradePopup* popupRef = &popup;
    shell.panel.root->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    RectTransform& content = *shell.content;

    RectTransform& medalHolder =
        Placed(content, "MedalHolder", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kMedal, kMedal});
    // The medal is a child of its holder, so the effect component on the holder can work on it as
    // a separate rect. No picture is set here; the popup receives the image through MedalImage.
    RectTransform& medalRect = kit::Node(medalHolder, "Medal");
    auto& medal = medalRect.Object().AddComponent<engine::Image>();
    medal.preserveAspect = true;
    medal.raycastTarget = false;
    popup.MedalImage = &medal;
    auto& glow = medalHolder.Object().AddComponent<frontend::LevelUpAnimations>();
    glow.image = &medalRect;
    glow.imageLargeSize = 1.6f;
    glow.scriptStart = 0.1f;
    glow.cloneScallingTime = 0.6f;
    glow.cloneMaxScale = 1.5f;
    glow.cloneDefualtAlpha = 0.8f;

    RectTransform& levelRow =
        Placed(content, "LevelRow", {0, 1}, {1, 1}, {0.5f, 1}, {0, -kMedal - theme.spaceS}, {0, 40});
    RectTransform& levelLine = kit::Row(levelRow, "Line", theme.spaceXS, engine::TextAnchor::MiddleCenter);
    kit::Place(levelLine, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    FittedTermLabel(levelLine, "PopupLevel", theme.headingSize, theme.textMuted);
    // The number is a label of its own in the accent colour, fitted to its text so the pair stays
    // centred in the row. The leading space parts it from the word before it.
    popup.newLevelText = &kit::FittedLabel(levelLine, " 1", theme.headingSize, theme.accent, engine::FontStyle::Bold);

    RectTransform& amounts = Placed(content, "Amounts", {0, 1}, {1, 1}, {0.5f, 1}, {0, -kMedal - 60}, {0, 64});
    RectTransform& claimBg = kit::Node(amounts, "ClaimBG");
    kit::AddImage(claimBg.Object(), kit::UiSprites::Current().row, theme.surface).raycastTarget = false;
    popup.CalimBG = &claimBg.Object();
    RectTransform& doubleBg = kit::Node(amounts, "DoubleClaimBG");
    // The product works channel by channel, so the accent keeps its hue and only its opacity
    // drops, from 1 to 0.35.
    kit::AddImage(doubleBg.Object(), kit::UiSprites::Current().row, theme.accent * engine::Color{1, 1, 1, 0.35f})
        .raycastTarget = false;
    // The doubled backdrop lies over the plain one in the same place, so it starts hidden.
    doubleBg.Object().SetActive(false);
    popup.DoubleClaimBG = &doubleBg.Object();
    // Added after both backdrops, so the chips draw on top of whichever one shows.
    RectTransform& amountRow = kit::Row(amounts, "Row", theme.spaceM, engine::TextAnchor::MiddleCenter);
    kit::Place(amountRow, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // CaseValueText is the cash amount; the chip's value label goes straight into the popup's
    // field.
    popup.CaseValueText = &Amount(amountRow, "Cash", kit::Icon::Cash, theme.success);
    popup.GoldValueText = &Amount(amountRow, "Gold", kit::Icon::Coin, theme.gold);
    // The rewards rise into place once the panel has scaled in.
    SlideIn(*shell.root, amounts.Object(), kAmountsRise, kAmountsDelay);

    RectTransform& party = Placed(content, "Celebration", {0, 1}, {1, 1}, {0.5f, 1}, {0, -kMedal - 130}, {0, 32});
    TermLabel(party, "PopupLevelRewardCredited", theme.bodySize, theme.success);
    // Hidden at first, since it says the reward has been credited. The popup reaches this text
    // line through gunAnimation.
    party.Object().SetActive(false);
    popup.gunAnimation = &party.Object();

    RectTransform& buttons = ButtonRow(content);
    kit::ButtonParts close = TermButton(buttons, "CLOSE", kit::ButtonStyle::Secondary);
    kit::Size(*close.root->GetComponent<RectTransform>(), 200, theme.buttonHeight);
    close.button->onClick.Add(popupRef, [popupRef] { popupRef->OnCloseButtonClick(); });
    // The popup gets the button's whole object, not just its clickable component, so switching it
    // off takes the frame and caption with it.
    popup.closeButton = close.root;
    kit::ButtonParts twice = TermButton(buttons, "PopupDoubleIt", kit::ButtonStyle::Primary, kit::Icon::Play);
    kit::Size(*twice.root->GetComponent<RectTransform>(), 240, theme.buttonHeight);
    twice.button->onClick.Add(popupRef, [popupRef] { popupRef->OnX2BonusButtonClicked(); });
    popup.twoXBonusBtn = twice.root;

    // The global rank, over the scoreboard.
    PopupShell rankShell = MakePopup(root, "GlobalRank", "PopupGlobalRankTitle", {420, 300});
    auto& rank = rankShell.root->AddComponent<frontend::GlobalRank>();
    // These match the colours of the arrows below: success for up, danger for down. Change them
    // together.
    rank.greenColor = theme.success;
    rank.redColor = theme.danger;
    RectTransform& rankBody = kit::Node(*rankShell.content, "Body");
    RectTransform& number = Placed(rankBody, "Rank", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 80});
    rank.rankText = &kit::Label(number, "0", theme.titleSize + 16, theme.text, engine::TextAnchor::MiddleCenter,
                                engine::FontStyle::Bold);
    // The arrows travel the panel's own distances, in a holder scaled to fit beside the number.
    constexpr float kArrowScale = 0.4f;
    RectTransform& strip = Placed(rankBody, "Arrows", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-theme.spaceM, 0}, {48, 150});
    RectTransform& mover = Placed(strip, "Travel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {120, 120});
    // The scale applies to everything inside: the 120-wide holder comes out 48 wide, exactly the
    // strip's width, and the 88-point glyph about 35. Positions set on the children shrink by the
    // same factor.
    mover.Object().GetTransform().SetLocalScale({kArrowScale, kArrowScale, 1});
    auto arrow = [&](const char* name, engine::Color colour, bool pointsUp) -> RectTransform& {
        RectTransform& group = Placed(mover, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {120, 120});
        engine::Text& glyph =
            kit::Label(group, kit::IconText(kit::Icon::ChevronDown), 88, colour, engine::TextAnchor::MiddleCenter);
        // A negative height scale mirrors the down chevron into an up one, so both directions
        // share one glyph.
        if (pointsUp) glyph.Object().GetTransform().SetLocalScale({1, -1, 1});
        // Both groups sit at the same spot in the holder, so neither shows until it is switched
        // on.
        group.Object().SetActive(false);
        return group;
    };
    rank.upArrows = &arrow("UpArrows", theme.success, true);
    rank.downArrows = &arrow("DownArrows", theme.danger, false);

    // Without a hub the popups are still built, but nothing here links to them.
    if (ui.hub) {
        ui.hub->levelUpgradePopup = &popup;
        ui.hub->globalRank = &rank;
        // The queue finds its panel by name: each entry called LevelUpgradePopup gets this popup's
        // root, and other entries stay as they are. Renaming it on one side only would leave the
        // entry without this panel. The rank panel is not queued here; the hub alone holds it.
        if (frontend::PopupSequencer* queue = ui.hub->popupSequencers.Get()) {
            for (auto& entry : queue->Sequences)
                if (entry.popupName == "LevelUpgradePopup") entry.popupPanel = shell.root;
        }
    }
}

}  // namespace content::menu
