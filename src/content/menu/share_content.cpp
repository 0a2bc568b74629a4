// The share card laid over the menu while a picture is taken, the notice that tells where the
// picture was saved, and the bridge to the system's settings.

#include <string>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "game/frontend/screenshot_share.h"

namespace content::menu {

using namespace parts;

namespace {

/// The dashboard's margin round its battle button (dashboard_content.cpp).
constexpr float kDashboardMargin = 32;

// Makes a named child and places it in one step. Where the two anchors differ along an axis, the
// size on that axis is added to the parent's, so a negative width is an inset: -2 * spaceL leaves
// a margin of spaceL on both sides of a centred box.
RectTransform& Box(RectTransform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                   Vector2 at, Vector2 size) {
    return kit::Place(kit::Node(parent, name), anchorMin, anchorMax, pivot, at, size);
}

// An image with no sprite yet, for code to fill in later. Whatever is assigned keeps its
// proportions inside the box instead of being stretched to it.
engine::Image& Picture(RectTransform& box) {
    auto& image = box.Object().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

}  // namespace

// Builds one holder with two hidden parts, the card and the saved notice, and gives the share
// script a pointer to each. The holder itself stays active, so its scripts are there while both
// parts are off.
void BuildShareCard(MenuUi& ui) {
    if (!ui.popupsRoot) return;
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& holder = kit::Node(*ui.popupsRoot, "ScreenshotShare");
    auto& share = holder.Object().AddComponent<frontend::ScreenshotShare>();
    holder.Object().AddComponent<frontend::NativeSettingApp>();

    // The card: upright, in the middle of a dimmed screen.
    RectTransform& overlay = kit::Node(holder, "ShareCard");
    // Unlike the pictures on the card, the dim keeps its presses, so the menu beneath cannot be
    // used while the card is up.
    kit::AddImage(overlay.Object(), kit::UiSprites::Current().solid, t.dim);
    auto& card = overlay.Object().AddComponent<frontend::ScreenShot>();
    RectTransform& body = Box(overlay, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 680});
    kit::AddImage(body.Object(), kit::UiSprites::Current().panel, t.surface).raycastTarget = false;
    RectTransform& bg = kit::Node(body, "Background");
    // Starts without a sprite, as a faint tint over the card. It is the first child of the card,
    // so all later parts are drawn over it.
    card.BGImage = &kit::AddImage(bg.Object(), nullptr, t.surfaceRaised.WithAlpha(0.4f));
    card.BGImage->raycastTarget = false;

    // From here down the parts are placed by fixed distances from the card's top edge, each
    // starting below the end of the last: the name covers 144 to 180, the id 182 to 206. Making
    // one taller means moving those after it.
    RectTransform& photo = Box(body, "Picture", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -t.spaceL}, {112, 112});
    kit::AddImage(photo.Object(), kit::UiSprites::Current().row, t.line).raycastTarget = false;
    kit::Label(photo, kit::IconText(kit::Icon::Account), 72, t.textMuted, TextAnchor::MiddleCenter).raycastTarget =
        false;
    // Added after the account icon, so a loaded picture is drawn over it and the icon serves as
    // the backing.
    RectTransform& photoInner = kit::Node(photo, "Image");
    card.profilePicture = &photoInner.Object().AddComponent<engine::RawImage>();
    card.profilePicture->raycastTarget = false;
    RectTransform& name = Box(body, "Name", {0, 1}, {1, 1}, {0.5f, 1}, {0, -144}, {-2 * t.spaceL, 36});
    card.playerNameText = &Plain(name, t.headingSize, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    RectTransform& id = Box(body, "Id", {0, 1}, {1, 1}, {0.5f, 1}, {0, -182}, {-2 * t.spaceL, 24});
    card.playerIDText = &Plain(id, t.captionSize, t.textMuted, TextAnchor::MiddleCenter);
    // The medal hangs left of the card's middle and the level text right of it, with spaceS on
    // each side. Their tops differ so that their centres agree: 214 + 56 / 2 and 224 + 36 / 2 are
    // both 242.
    RectTransform& medal = Box(body, "Medal", {0.5f, 1}, {0.5f, 1}, {1, 1}, {-t.spaceS, -214}, {56, 56});
    card.levelImage = &Picture(medal);
    RectTransform& level = Box(body, "Level", {0.5f, 1}, {0.5f, 1}, {0, 1}, {t.spaceS, -224}, {140, 36});
    card.playerLevelText = &Plain(level, t.bodySize, t.accent, TextAnchor::MiddleLeft, engine::FontStyle::Bold);

    RectTransform& figures = kit::Row(body, "Figures", t.spaceS, TextAnchor::MiddleCenter);
    kit::Place(figures, {0, 1}, {1, 1}, {0.5f, 1}, {0, -286}, {-2 * t.spaceM, 76});
    // Each name is paired with the address of the card's text pointer, so the assignment in the
    // loop fills that member of the card directly.
    for (auto [figureName, target] :
         {std::pair{"RoundsPlayed", &card.roundPlayedText}, std::pair{"Kills", &card.killValueText},
          std::pair{"RoundsWon", &card.roundWonText}}) {
        // Three boxes of 116 take 348 of the card's 400, which leaves 52 for the two gaps and both
        // side margins.
        RectTransform& f = kit::Node(figures, figureName);
        kit::Size(f, 116, 76);
        kit::AddImage(f.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
        *target = &Plain(f, t.captionSize, t.text, TextAnchor::MiddleCenter);
    }
    RectTransform& missions = Box(body, "Achievements", {0, 1}, {1, 1}, {0.5f, 1}, {0, -368}, {-2 * t.spaceL, 4});
    card.completedAchivementCountText = &Plain(missions, t.captionSize, t.textMuted, TextAnchor::MiddleCenter);

    PlacedTermLabel(body, "BestCaption", "BestWeapon", {0, 1}, {1, 1}, {0.5f, 1}, {0, -378}, {-2 * t.spaceL, 24},
                    t.captionSize, t.textMuted, TextAnchor::MiddleCenter);
    RectTransform& best = Box(body, "BestWeapon", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -406}, {180, 72});
    card.bestWeapon = &Picture(best);
    PlacedTermLabel(body, "GunsCaption", "YourWeapons", {0, 1}, {1, 1}, {0.5f, 1}, {0, -488}, {-2 * t.spaceL, 24},
                    t.captionSize, t.textMuted, TextAnchor::MiddleCenter);
    RectTransform& slots = kit::Row(body, "Slots", t.spaceXS, TextAnchor::MiddleCenter);
    kit::Place(slots, {0, 1}, {1, 1}, {0.5f, 1}, {0, -516}, {-2 * t.spaceS, 64});
    for (int i = 0; i < 5; ++i) {
        RectTransform& slot = kit::Node(slots, "Slot" + std::to_string(i + 1));
        kit::Size(slot, 72, 56);
        // Slots are stored in order from left to right, so list entry 0 is the object named Slot1.
        // Each starts hidden, and an unused one shows no empty frame.
        card.unlockedGunsImage.emplace_back(&Picture(slot));
        slot.Object().SetActive(false);
    }
    PlacedTermLabel(body, "Tag", "ShareTag", {0, 0}, {1, 0}, {0.5f, 0}, {0, t.spaceL}, {-2 * t.spaceL, 40}, t.bodySize,
                    t.accent, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    // Hidden only after all its parts are built and stored. The share script receives the whole
    // overlay, so switching that one object shows or hides dim and card together.
    overlay.Object().SetActive(false);
    share.myScreenShot = &overlay.Object();

    // Where the picture went: above the dashboard's battle button, clear of the button column.
    RectTransform& notice = Box(holder, "SavedNotice", {1, 0}, {1, 0}, {1, 0},
                                {-kDashboardMargin, kDashboardMargin + t.largeButtonHeight + t.spaceS}, {560, 76});
    // Anchored by its bottom right corner: the margin, the battle button's height and one small
    // gap lift it clear. The margin repeats the dashboard's own value, so the two must change
    // together.
    kit::AddImage(notice.Object(), kit::UiSprites::Current().panel, t.surfaceRaised);
    PlacedTermLabel(notice, "Caption", "ScreenshotSaved", {0, 1}, {1, 1}, {0.5f, 1}, {0, -t.spaceS},
                    {-2 * t.spaceM, 26}, t.captionSize, t.textMuted);
    // The caption hangs from the notice's top and the path stands on its bottom. Their heights, 26
    // and 30, leave 20 of the 76 for the paddings and the space between.
    RectTransform& path = Box(notice, "Path", {0, 0}, {1, 0}, {0.5f, 0}, {0, t.spaceS}, {-2 * t.spaceM, 30});
    share.savedPathText = &Plain(path, t.captionSize, t.text, TextAnchor::MiddleLeft);
    share.savedNotice = &notice.Object();
    notice.Object().SetActive(false);

    ui.share = &share;
}

}  // namespace content::menu
