// The mission-complete popup: the title, three stars landing on their blank places, the icons of
// the mission's tasks, the cash, gold and diamonds paid with their flashes, the close and double
// buttons, and the second thought offered before leaving without the double.

#include <string>

#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/kit/texture_kit.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/mission_popup.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr const char* kIconFamily = "Material Design Icons";
constexpr float kStarSize = 64;
// Centres of the three stars from left to right. At a size of 64, a step of 83 leaves a gap of 19
// between neighbours.
constexpr float kStarX[] = {-83, 0, 83};
constexpr float kStarY = -45;
constexpr float kTaskIcon = 56;
// The number of icon places made for the popup; a mission with more tasks than this has no place
// here for the rest.
constexpr int kTaskSlots = 3;
constexpr float kAmountWidth = 160;

// Makes a new sprite at each call, so callers that need the same glyph several times should make
// it once and share the pointer, as the stars do.
std::shared_ptr<engine::Sprite> Glyph(char32_t glyph, Color colour) {
    return kit::SpriteOf(kit::TextIcon(96, kit::IconText(glyph), colour, kIconFamily));
}

// Places a square image with its centre at `at`, measured from the parent's centre. It takes no
// raycasts, so it cannot swallow a click meant for something beneath it.
engine::Image& Picture(RectTransform& parent, const std::string& name, Vector2 at, float size) {
    RectTransform& rt = Placed(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {size, size});
    engine::Image& image = rt.Object().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

/// One amount chip: the currency's icon, its value and the flash over it.
engine::Text& Amount(RectTransform& row, const char* name, char32_t icon, Color colour,
                     engine::Ref<foundation::FlashAnimation>& flash) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& slot = kit::Node(row, name);
    kit::Size(slot, kAmountWidth, 48);
    kit::AddImage(slot.Object(), kit::UiSprites::Current().pill, theme.surfaceRaised).raycastTarget = false;
    RectTransform& iconRect = Placed(slot, "Icon", {0, 0}, {0, 1}, {0, 0.5f}, {theme.spaceM, 0}, {32, 0});
    kit::Label(iconRect, kit::IconText(icon), theme.headingSize, colour, engine::TextAnchor::MiddleCenter);
    // The value starts 52 units in, past the icon, and is 60 narrower than the chip: 160 - 60 =
    // 100 wide, so it ends at 152 and leaves 8 free on the right.
    RectTransform& valueRect = Placed(slot, "Value", {0, 0}, {1, 1}, {0, 0.5f}, {52, 0}, {-60, 0});
    engine::Text& value = kit::Label(valueRect, "0", theme.headingSize, theme.text, engine::TextAnchor::MiddleLeft,
                                     engine::FontStyle::Bold);
    // At 72 units the flash is larger than the 48-high chip and reaches 12 above and below it. It
    // has no sprite yet and stays hidden until it is played.
    RectTransform& burst = Placed(slot, "Flash", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {72, 72});
    engine::Image& burstImage = burst.Object().AddComponent<engine::Image>();
    burstImage.raycastTarget = false;
    burst.Object().SetActive(false);
    // The animation is put on the slot because the flash object starts inactive; a component there
    // would be inactive with it.
    auto& animation = slot.Object().AddComponent<foundation::FlashAnimation>();
    animation.callOnEnable = false;
    animation.obj = &valueRect;
    animation.flashImage = &burstImage;
    flash = &animation;
    return value;
}

}  // namespace

// Runs after BuildMessagePopups and BuildDashboard, since it registers with the hub and with the
// queue the hub points at. The buttons of both the popup and its inner prompt call the one
// MissionPopup component made here.
void BuildMissionPopup(MenuUi& ui) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& root = ui.popupsRoot ? *ui.popupsRoot : *ui.screen.root;
    PopupShell shell = MakePopup(root, "MissionCompletePopup", "", {640, 470});
    auto& popup = shell.root->AddComponent<economy::MissionPopup>();
    economy::MissionPopup* popupRef = &popup;
    RectTransform& content = *shell.content;

    // The shell gets no title of its own; this label starts empty and the popup writes into it.
    RectTransform& title = Placed(content, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 44});
    popup.titleText = &kit::Label(title, "", theme.titleSize, theme.accent, engine::TextAnchor::MiddleCenter,
                                  engine::FontStyle::Bold);

    // The stars land on the blank ones; they wait large and hidden beside them.
    RectTransform& stars = Placed(content, "Stars", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -60}, {0, 0});
    // One sprite of each colour serves all three stars of its kind.
    const auto blank = Glyph(kit::Icon::Star, theme.line);
    const auto gold = Glyph(kit::Icon::Star, theme.gold);
    // The holder has no size and lies 60 below the top, so with kStarY the star centres are 105
    // below it. They cover 73 to 137, between the title, which ends at 44, and the tasks, which
    // begin at 150.
    for (int i = 0; i < 3; ++i) {
        engine::Image& empty = Picture(stars, "Blank" + std::to_string(i), {kStarX[i], kStarY}, kStarSize);
        empty.sprite = blank;
        popup.blankStar.emplace_back(&empty);
    }
    // Entry i here pairs with entry i of the blank stars, so both loops must keep the same order.
    for (int i = 0; i < 3; ++i) {
        // Scales the blank star's place outwards: -83, 0 and 83 become -150, 0 and 150, so the
        // outer two have a way to travel inwards and the middle one only shrinks.
        engine::Image& full = Picture(stars, "Star" + std::to_string(i), {kStarX[i] * 150 / 83, kStarY}, kStarSize);
        full.sprite = gold;
        // Three times 64 makes a star 192 units wide before it lands.
        full.Object().GetTransform().SetLocalScale({3, 3, 3});
        full.Object().SetActive(false);
        popup.star.emplace_back(&full);
    }

    // The strips below the stars are set by hand from the top: tasks 150 to 214, amounts 236 to
    // 292, the credited note 300 to 330. Making one taller means moving those under it.
    RectTransform& tasks = Placed(content, "Tasks", {0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {0, kTaskIcon + 8});
    RectTransform& taskRow = kit::Row(tasks, "Row", theme.spaceL, engine::TextAnchor::MiddleCenter);
    kit::Place(taskRow, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    for (int i = 0; i < kTaskSlots; ++i) {
        RectTransform& slot = kit::Node(taskRow, "Task" + std::to_string(i));
        kit::Size(slot, kTaskIcon, kTaskIcon);
        engine::Image& icon = slot.Object().AddComponent<engine::Image>();
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        // Slots start hidden and without a sprite, so a mission with fewer tasks shows no blank
        // squares.
        slot.Object().SetActive(false);
        popup.taskList.emplace_back(&icon);
    }

    RectTransform& amounts = Placed(content, "Amounts", {0, 1}, {1, 1}, {0.5f, 1}, {0, -236}, {0, 56});
    RectTransform& amountRow = kit::Row(amounts, "Row", theme.spaceM, engine::TextAnchor::MiddleCenter);
    kit::Place(amountRow, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    popup.cashText = &Amount(amountRow, "Cash", kit::Icon::Cash, theme.success, popup.cashAnimation);
    popup.goldText = &Amount(amountRow, "Gold", kit::Icon::Coin, theme.gold, popup.goldAnimation);
    popup.diamondText = &Amount(amountRow, "Diamond", kit::Icon::Diamond, theme.accent, popup.diamondAnimation);

    RectTransform& note = Placed(content, "Credited", {0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {0, 30});
    TermLabel(note, "MissionRewardCredited", theme.bodySize, theme.success);

    RectTransform& buttons = ButtonRow(content);
    kit::ButtonParts close = TermButton(buttons, "CLOSE", kit::ButtonStyle::Secondary);
    // The names tell this popup's buttons from the prompt's: the two double buttons carry the same
    // term, and only the object name differs.
    close.root->SetName("MissionPopupClose");
    kit::Size(*close.root->GetComponent<RectTransform>(), 200, theme.buttonHeight);
    close.button->onClick.Add(popupRef, [popupRef] { popupRef->OnCloseButtonClicked(); });
    kit::ButtonParts twice = TermButton(buttons, "PopupDoubleIt", kit::ButtonStyle::Primary, kit::Icon::Play);
    twice.root->SetName("MissionPopupDouble");
    kit::Size(*twice.root->GetComponent<RectTransform>(), 240, theme.buttonHeight);
    twice.button->onClick.Add(popupRef, [popupRef] { popupRef->On2XCalimPressed(); });
    // The popup holds the button's whole object, not just its click component, so it can be shown
    // or hidden as one.
    popup.twoXBonusBtn = twice.root;

    // The second thought, over the popup's own panel.
    PopupShell prompt =
        MakePopup(*shell.root->GetComponent<RectTransform>(), "MissionDoublePrompt", "MissionDoubleTitle", {520, 280});
    // Raised by half a button and shortened by a button plus a space. With a button of 50 and a
    // space of 10, the text area begins 55 above the bottom and ends 5 below the top.
    RectTransform& offer = Placed(*prompt.content, "Offer", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, theme.buttonHeight / 2},
                                  {0, -theme.buttonHeight - theme.spaceM});
    TermLabel(offer, "MissionDoubleOffer", theme.bodySize, theme.text);
    RectTransform& promptButtons = ButtonRow(*prompt.content);
    kit::ButtonParts leave = TermButton(promptButtons, "PopupLeave", kit::ButtonStyle::Secondary);
    leave.root->SetName("MissionPromptLeave");
    kit::Size(*leave.root->GetComponent<RectTransform>(), 180, theme.buttonHeight);
    leave.button->onClick.Add(popupRef, [popupRef] { popupRef->OnLeaveButtonClick(); });
    kit::ButtonParts watch = TermButton(promptButtons, "PopupDoubleIt", kit::ButtonStyle::Primary, kit::Icon::Play);
    watch.root->SetName("MissionPromptDouble");
    kit::Size(*watch.root->GetComponent<RectTransform>(), 200, theme.buttonHeight);
    // The same handler as the popup's own double button, so accepting at the second thought takes
    // the same path as accepting at once.
    watch.button->onClick.Add(popupRef, [popupRef] { popupRef->On2XCalimPressed(); });
    // The prompt is a child of the popup's root, so hiding the popup hides it too.
    popup.doubleRewardPrompt = prompt.root;

    if (ui.hub) {
        ui.hub->missionPopup = &popup;
        // The entry is filled at once if the queue is known. If it is not, the hub's
        // `missionPopup` set just above lets QueuePanelsFromHub find the panel later.
        if (frontend::PopupSequencer* queue = ui.hub->popupSequencers.Get()) {
            for (auto& entry : queue->Sequences)
                if (entry.popupName == "MissionCompletePopup") entry.popupPanel = shell.root;
        }
    }
}

}  // namespace content::menu
