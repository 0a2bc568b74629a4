/*
 * Feeds key, mouse, wheel, touch, text and focus events to Input and checks what game code reads
 * back as keys, buttons and axes. Pushed events are read at the next Frame, so a test pushes,
 * steps and then asserts; events pushed before the same Frame are handled together. Keys also
 * drive on-screen controls, and whether a control is shown, enabled or covered decides if it gets
 * the key. Box offsets count from the screen centre, which these tests treat as (400, 300): a box
 * at {300, -200} is hit at {700, 100}.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/virtual_controls.h"

namespace input_test {

using namespace engine;
using enginetest::UiTest;

namespace {

// Sets just the kind and the key, leaving the event's other fields at their defaults. The state
// that tests read changes at the Frame that follows, not here.
void Key(InputEvent::Kind kind, const char* key) { Input::Push({.kind = kind, .key = key}); }

}  // namespace

class InputTest : public UiTest {
protected:
    // The UiTest base is constructed first, so its set-up is in place before Ensure runs and
    // before a test body pushes anything.
    InputTest() { Input::Ensure(); }
    void Press(const char* key) { Key(InputEvent::KeyDown, key); }
    void Release(const char* key) { Key(InputEvent::KeyUp, key); }
};

// GetKeyDown and GetKeyUp are edges that last one frame, while GetKey is a level that stays true
// until the release.
TEST_F(InputTest, KeysGoDownAreHeldAndGoUpOneFrameEach) {
    Press("Space");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    Release("Space");
    // No MouseUp follows in this test, so the right button, index 1, is still held when focus is
    // lost below.
    Input::Push({.kind = InputEvent::MouseDown, .key = "MouseRight", .position = {5, 6}});
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::MousePosition(), (Vector2{5, 6}));
    // Losing focus lets go of everything.
    Input::Push({.kind = InputEvent::Focus, .focused = false});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

// The rate is the frame's summed motion divided by its dt: 3 pixels in 1/60 s and 6 in 1/30 s both
// give 180, so the frame rate does not change the reading. 1000 pixels in 1/60 s must give the
// full 60000.
TEST_F(InputTest, MouseDeltaBecomesAnUnclampedRate) {
    struct Case {
        float dx, dt, rate;
    } cases[] = {{3, 1.f / 60, 180}, {6, 1.f / 30, 180}, {1000, 1.f / 60, 60000}, {-2, 0.5f, -4}};
    for (auto c : cases) {
        // X arrives as two halves and Y wholly in the second event, so both axes total dx. Keeping
        // just the last event would halve the X rate.
        Input::Push({.kind = InputEvent::MouseMove, .delta = {c.dx / 2, 0}});
        Input::Push({.kind = InputEvent::MouseMove, .delta = {c.dx / 2, c.dx}});
        Frame(c.dt);
        EXPECT_NEAR(Input::GetAxis("Mouse X"), c.rate, std::fabs(c.rate) * 1e-4f) << c.dx << " at " << c.dt;
        EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), c.rate, std::fabs(c.rate) * 1e-4f) << "two moves add up";
    }
    // The sum must not carry over: a frame without moves reads exactly zero.
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "no motion, no rate";
}

TEST_F(InputTest, MovementAxesFromLettersAndArrows) {
    Press("D");
    Press("Up");
    Frame(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    // The raw axis jumps to 1 at once; the eased one has covered 0.3 in 0.1 s, which is 3 units a
    // second.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f) << "eased";
    // At that pace a whole second would overshoot, so reading exactly 1 needs a stop at the
    // target.
    Frame(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    // D is still held, so the two keys cancel: 1 - 1 is 0.
    Press("A");
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(InputTest, AKeyDrivesItsVirtualButtonOnlyWhileTheControlIsShownAndEnabled) {
    auto& o = Box("JumpButton", {300, -200}, {80, 80});
    auto& jump = o.AddComponent<VirtualButton>();
    jump.buttonName = "Jump";
    // Reads the button on the press frame, then releases and steps again, so that the next tap
    // starts from a key that is up.
    auto tap = [&] {
        Press("Space");
        Frame();
        bool down = Input::GetButtonDown("Jump") && Input::GetButton("Jump");
        Release("Space");
        Frame();
        return down;
    };
    // tap ends on the release frame, which is why GetButtonUp is still true right after it.
    ASSERT_TRUE(tap());
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    struct Case {
        const char* what;
        std::function<void(bool)> set;  ///< true hides
    } cases[] = {
        {"object inactive", [&](bool h) { o.SetActive(!h); }},
        {"control disabled", [&](bool h) { jump.SetEnabled(!h); }},
        {"not interactable", [&](bool h) { jump.interactable = !h; }},
        {"image hidden", [&](bool h) { o.GetComponent<Image>()->SetEnabled(!h); }},
        {"canvas off", [&](bool h) { canvas_->SetEnabled(!h); }},
        {"group not interactable",
         [&](bool h) {
             // DestroyImmediate takes the group away at once: the tap that follows reads the
             // button after a single Frame and must not find the group still blocking it.
             if (h)
                 canvasObject_->AddComponent<CanvasGroup>().interactable = false;
             else
                 DestroyImmediate(*canvasObject_->GetComponent<CanvasGroup>());
         }},
    };
    // The cases share one button, so set(false) has to undo set(true) completely, or a later case
    // would fail for an earlier one's reason.
    for (auto& c : cases) {
        c.set(true);
        EXPECT_FALSE(tap()) << c.what;
        c.set(false);
        EXPECT_TRUE(tap()) << "shown again: " << c.what;

        // Hidden while held: the button lets go rather than sticking down.
        Press("Space");
        Frame();
        ASSERT_TRUE(Input::GetButton("Jump"));
        // Space stays down from here to the Release below and just the control changes. Showing it
        // again must not turn the held key into a press; that takes a new KeyDown.
        c.set(true);
        Frame();
        EXPECT_FALSE(Input::GetButton("Jump")) << "hidden while held: " << c.what;
        c.set(false);
        Frame();
        EXPECT_FALSE(Input::GetButton("Jump")) << "shown again, the old press stays spent: " << c.what;
        Release("Space");
        Frame();
        EXPECT_TRUE(tap()) << "a fresh press works: " << c.what;
    }

    // A press and release within one frame is still a click.
    Press("Space");
    Release("Space");
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump") && Input::GetButtonUp("Jump"));
}

// The callbacks mark the stick leaving rest and coming back to it, not single keys: W and D
// pressed and released in turn log one "pressed" and one "released".
TEST_F(InputTest, MovementKeysMoveTheStickAndRaiseItsCallbacks) {
    auto& o = Box("Stick", {-300, -200}, {150, 150});
    auto& stick = o.AddComponent<MovementStick>();
    std::vector<std::string> log;
    stick.onPressed.Add([&] { log.push_back("pressed"); });
    stick.onReleased.Add([&] { log.push_back("released"); });
    Press("W");
    Frame();
    Press("D");
    Frame();
    // Two directions at right angles are scaled to a total length of 1, so each axis reads 1 /
    // sqrt(2), about 0.7071, and a diagonal is no faster than a straight line.
    EXPECT_NEAR(Input::GetAxis("CnVertical"), 0.7071f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("CnHorizontal"), 0.7071f, 1e-3f);
    Release("W");
    Frame();
    EXPECT_EQ(Input::GetAxis("CnVertical"), 0);
    Release("D");
    Frame();
    EXPECT_EQ(Input::GetAxis("CnHorizontal"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "released"}));

    // A finger: full deflection right at the range, re-centred on release.
    log.clear();
    // The finger lands on the stick's centre, (400 - 300, 300 - 200), and moves 100 pixels right
    // before the frame is stepped, so one frame handles both the down and the move.
    Input::Push({.kind = InputEvent::TouchDown, .position = {100, 100}, .finger = 1});
    Input::Push({.kind = InputEvent::TouchMove, .position = {200, 100}, .finger = 1});
    Frame();
    EXPECT_NEAR(Input::GetAxis("CnHorizontal"), 1, 1e-4f);
    Input::Push({.kind = InputEvent::TouchUp, .position = {200, 100}, .finger = 1});
    Frame();
    EXPECT_EQ(Input::GetAxis("CnHorizontal"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "released"}));
}

// The left mouse button drives CnFire without the pointer being over the Fire box; a press that
// lands on another widget belongs to that widget instead.
TEST_F(InputTest, MouseButtonsFireUnlessTheyPressAWidget) {
    auto& fireObject = Box("Fire", {300, -200}, {80, 80});
    fireObject.AddComponent<VirtualButton>().buttonName = "CnFire";
    auto& menu = Box("Menu", {0, 200}, {100, 50});
    int clicks = 0;
    menu.AddComponent<Button>().onClick.Add([&] { ++clicks; });
    // Reads CnFire on the press frame, then releases, so that by the time it returns a widget
    // under the pointer has had the whole click.
    auto click = [&](Vector2 at) {
        Input::Push({.kind = InputEvent::MouseDown, .key = "MouseLeft", .position = at});
        Frame();
        bool fired = Input::GetButtonDown("CnFire");
        Input::Push({.kind = InputEvent::MouseUp, .key = "MouseLeft", .position = at});
        Frame();
        return fired;
    };
    // (100, 300) is over neither box, while (400, 500) is the centre of Menu, whose offset is {0,
    // 200}.
    EXPECT_TRUE(click({100, 300}));
    EXPECT_FALSE(click({400, 500}));
    EXPECT_EQ(clicks, 1);
    // With the cursor locked for looking the widgets get no mouse at all.
    Input::SetLookWanted(true);
    // The lock is in force as soon as SetLookWanted returns, with no Frame between.
    EXPECT_TRUE(Screen::State().cursorLocked);
    EXPECT_TRUE(click({400, 500}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, MouseLooksThroughThePadWhileLockedAndAPanelFreesTheCursor) {
    auto& pad = Box("Look", {200, 0}, {400, 600});
    pad.AddComponent<LookPad>();
    Input::SetLookWanted(true);
    Input::Push({.kind = InputEvent::MouseMove, .delta = {2, -1}});
    Frame(0.02f);
    // 2 pixels in 0.02 s: 100 pixels a second, 100 / 60 in a sixtieth of a second.
    EXPECT_NEAR(Input::GetAxis("CnHorizontal1"), 100.f / 60, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("CnVertical1"), -50.f / 60, 1e-3f);
    // The look axes do not hold their value: a frame with no motion reads zero.
    Frame();
    EXPECT_EQ(Input::GetAxis("CnHorizontal1"), 0);

    auto& panel = SceneObject::Create("Pause");
    // Adding the component frees the cursor at once, and the same motion that turned the view
    // above now gives zero.
    panel.AddComponent<CursorFreePanel>();
    EXPECT_FALSE(Screen::State().cursorLocked);
    Input::Push({.kind = InputEvent::MouseMove, .delta = {2, -1}});
    Frame(0.02f);
    EXPECT_EQ(Input::GetAxis("CnHorizontal1"), 0);
    // Look is still wanted, so hiding the panel brings the lock back without another
    // SetLookWanted.
    panel.SetActive(false);
    EXPECT_TRUE(Screen::State().cursorLocked);

    // A finger dragging over the pad gives the same kind of rate.
    Input::SetLookWanted(false);
    Input::Push({.kind = InputEvent::TouchDown, .position = {600, 300}, .finger = 2});
    Frame();
    // The touch began a frame earlier, so these two moves are the whole motion of this one: 20 +
    // 10 = 30 pixels in 0.1 s is 300 a second, or 5 after dividing by 60.
    Input::Push({.kind = InputEvent::TouchMove, .position = {620, 300}, .finger = 2});
    Input::Push({.kind = InputEvent::TouchMove, .position = {630, 300}, .finger = 2});
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("CnHorizontal1"), 300.f / 60, 1e-3f);
}

// Finger ids keep the touches apart: 1 holds the stick, 2 drags on the pad and 3 presses Fire,
// with moves and presses of all three mixed in one frame.
TEST_F(InputTest, ThumbsOnTheStickThePadAndAButtonWorkTogether) {
    auto& stickObject = Box("Stick", {-300, -200}, {150, 150});
    auto& stick = stickObject.AddComponent<MovementStick>();
    Box("Look", {200, 0}, {400, 600}).AddComponent<LookPad>();
    // Fire lies inside the pad's area, which spans x from 400 to 800. Finger 3 must reach the
    // button and leave the pad's rate to finger 2 alone.
    Box("Fire", {300, -200}, {80, 80}).AddComponent<VirtualButton>().buttonName = "CnFire";
    auto touch = [](InputEvent::Kind kind, Vector2 at, int finger) {
        Input::Push({.kind = kind, .position = at, .finger = finger});
    };
    touch(InputEvent::TouchDown, {100, 100}, 1);
    touch(InputEvent::TouchDown, {600, 300}, 2);
    Frame();
    touch(InputEvent::TouchMove, {200, 100}, 1);
    touch(InputEvent::TouchMove, {610, 300}, 2);
    touch(InputEvent::TouchDown, {700, 100}, 3);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("CnHorizontal"), 1, 1e-4f) << "left thumb moves";
    EXPECT_NEAR(Input::GetAxis("CnHorizontal1"), 100.f / 60, 1e-3f) << "right thumb looks";
    EXPECT_TRUE(Input::GetButton("CnFire")) << "a third finger fires";

    touch(InputEvent::TouchUp, {610, 300}, 2);
    touch(InputEvent::TouchUp, {700, 100}, 3);
    Frame();
    EXPECT_TRUE(stick.IsPressed()) << "lifting other fingers leaves the stick held";
    EXPECT_NEAR(Input::GetAxis("CnHorizontal"), 1, 1e-4f);
    EXPECT_FALSE(Input::GetButton("CnFire"));
    touch(InputEvent::TouchUp, {200, 100}, 1);
    Frame();
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_EQ(Input::GetAxis("CnHorizontal"), 0);
}

// The KeyControl passes Q, bound to SwitchWeapon, to the Button on the same object.
TEST_F(InputTest, AKeyClicksItsButtonWhileInteractable) {
    auto& o = Box("Switch", {}, {80, 80});
    auto& button = o.AddComponent<Button>();
    o.AddComponent<KeyControl>().controlName = "SwitchWeapon";
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Press("Q");
    Frame();
    // This release and the second press are read in one frame, after interactable is cleared, so
    // the count stays at 1 from the first press.
    Release("Q");
    button.interactable = false;
    Press("Q");
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, AKeyClicksTheButtonShownLastOfThoseItNames) {
    // A screen's back button, then a popup's close button over it: Escape closes the popup first.
    int screenBacks = 0, popupCloses = 0;
    auto& screen = Box("ScreenBack", {-200, 0}, {80, 80});
    screen.AddComponent<Button>().onClick.Add([&] { ++screenBacks; });
    screen.AddComponent<KeyControl>().controlName = "Back";
    auto& popup = Box("PopupClose", {200, 0}, {80, 80});
    popup.AddComponent<Button>().onClick.Add([&] {
        ++popupCloses;
        // Hiding the popup from its own handler hands the loop's second Escape to the screen's
        // button.
        popup.SetActive(false);
    });
    popup.AddComponent<KeyControl>().controlName = "Back";
    for (int i = 0; i < 2; ++i) {
        Press("Escape");
        Frame();
        Release("Escape");
        Frame();
    }
    EXPECT_EQ(popupCloses, 1);
    EXPECT_EQ(screenBacks, 1) << "the popup gone, the screen's button takes the key";
    // What counts is when an object was last shown, not when it was created. The popup comes back
    // first and the screen after it, so the screen takes the key.
    popup.SetActive(true);
    screen.SetActive(false);
    screen.SetActive(true);  // shown again: now the newest
    Press("Escape");
    Frame();
    EXPECT_EQ(screenBacks, 2);
    EXPECT_EQ(popupCloses, 1);
}

// Without coversOnly, ModalKeys limits keys to controls inside its panel, whatever is shown or
// drawn later.
TEST_F(InputTest, AModalPanelKeepsTheKeysFromTheScreenItCovers) {
    // A screen's back button shown after the panel still takes no key; the panel's own does, and
    // the screen's has it again once the panel goes.
    int panelBacks = 0, screenBacks = 0;
    auto& panel = Box("Panel", {}, {400, 400});
    panel.AddComponent<ModalKeys>();
    // This button has no KeyControl until later, so the first Escape finds no taker: it is dropped
    // rather than passed on to the screen.
    auto& inside = Box("PanelBack", {}, {80, 80}, &panel);
    inside.AddComponent<Button>().onClick.Add([&] { ++panelBacks; });
    auto& screen = Box("ScreenBack", {-200, 0}, {80, 80});
    screen.AddComponent<Button>().onClick.Add([&] { ++screenBacks; });
    screen.AddComponent<KeyControl>().controlName = "Back";
    auto& jump = Box("Jump", {200, 0}, {80, 80}).AddComponent<VirtualButton>();
    jump.buttonName = "Jump";
    auto tap = [&](const char* key) {
        Press(key);
        Frame();
        Release(key);
        Frame();
    };
    tap("Escape");
    EXPECT_EQ(screenBacks, 0);
    Press("Space");
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump")) << "no control outside the panel";
    Release("Space");
    Frame();
    inside.AddComponent<KeyControl>().controlName = "Back";
    tap("Escape");
    EXPECT_EQ(panelBacks, 1);
    EXPECT_EQ(screenBacks, 0);
    panel.SetActive(false);
    tap("Escape");
    EXPECT_EQ(screenBacks, 1);
}

TEST_F(InputTest, ACoveringPanelKeepsTheKeysOnlyFromWhatItCovers) {
    // A loading screen over the menu: the menu's back button under it takes no key; a popup drawn
    // over it, on the same canvas or on a canvas of a higher order, does.
    int screenBacks = 0, popupCloses = 0, topCloses = 0;
    auto keyed = [&](SceneObject& o, int& count) {
        // Capturing the reference parameter by reference binds to the caller's counter, a local of
        // the test, so the handler stays valid after keyed returns.
        o.AddComponent<Button>().onClick.Add([&count] { ++count; });
        o.AddComponent<KeyControl>().controlName = "Back";
    };
    auto& screen = Box("Screen", {}, {800, 600});
    keyed(Box("ScreenBack", {-300, 200}, {80, 80}, &screen), screenBacks);
    // Boxes created later on the same canvas are drawn over earlier ones: Screen, then Loading,
    // then Popups. Loading therefore covers the first and not the last.
    auto& loading = FullScreen("Loading");
    loading.AddComponent<ModalKeys>().coversOnly = true;
    auto& popups = Box("Popups", {}, {400, 300});
    auto& popupClose = Box("PopupClose", {}, {80, 80}, &popups);
    keyed(popupClose, popupCloses);
    auto tap = [&] {
        Press("Escape");
        Frame();
        Release("Escape");
        Frame();
    };
    tap();
    EXPECT_EQ(screenBacks, 0) << "covered by the loading screen";
    EXPECT_EQ(popupCloses, 1) << "drawn over it";

    // A click does not hide the popup here, so it is switched off by hand; otherwise it would
    // still compete for Back.
    popups.SetActive(false);
    auto& top = SceneObject::Create("TopCanvas");
    top.AddComponent<Canvas>().sortingOrder = 5;
    // The parent is the new canvas, so the order of canvases, not of siblings, puts this button
    // above Loading.
    keyed(Box("TopClose", {}, {80, 80}, &top), topCloses);
    tap();
    EXPECT_EQ(topCloses, 1) << "a canvas drawn later";
    EXPECT_EQ(screenBacks, 0);

    top.SetActive(false);
    loading.SetActive(false);
    tap();
    EXPECT_EQ(screenBacks, 1) << "uncovered";
}

// A notch has no release, so it counts as a press for one frame: it clicks once, GetKey stays
// false and the next frame adds nothing.
TEST_F(InputTest, AWheelNotchClicksTheButtonBoundToItsDirection) {
    auto& o = Box("Cycle", {}, {80, 80});
    auto& button = o.AddComponent<Button>();
    o.AddComponent<KeyControl>().controlName = "Cycle";
    // The binding names a wheel direction where others name a key. A delta.y of -1 matches
    // WheelDown; +1 does not.
    Input::Bindings().push_back({"Cycle", "WheelDown", ""});
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Input::Push({.kind = InputEvent::Wheel, .delta = {0, 1}});
    Frame();
    EXPECT_EQ(clicks, 0) << "the other direction";
    Input::Push({.kind = InputEvent::Wheel, .delta = {0, -1}});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::GetKey("WheelDown")) << "a notch is not held";
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TypingInATextBoxDrivesNoControls) {
    auto& o = Box("JumpButton", {300, -200}, {80, 80});
    o.AddComponent<VirtualButton>().buttonName = "Jump";
    auto& field = Box("Chat", {0, 200}, {200, 40}).AddComponent<InputField>();
    Click({400, 500});
    ASSERT_TRUE(field.IsFocused());
    Input::Push({.kind = InputEvent::KeyDown, .key = "Space"});
    // One typed space arrives as a key event and a text event, and the two together must add one
    // character, not two.
    Input::Push({.kind = InputEvent::Text, .text = " "});
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(field.GetText(), " ");
    // Space comes up first so that its next KeyDown is a new press, and Enter ends the focus that
    // kept keys from the button.
    Input::Push({.kind = InputEvent::KeyUp, .key = "Space"});
    Input::Push({.kind = InputEvent::KeyDown, .key = "Enter"});
    Frame();
    EXPECT_FALSE(field.IsFocused());
    Input::Push({.kind = InputEvent::KeyDown, .key = "Space"});
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

// These calls act on VirtualInput directly and show at once, with no Frame. Click reads as down
// and clicked but leaves nothing held.
TEST_F(InputTest, VirtualButtonsClickAndReset) {
    VirtualInput::Click("CnReload");
    EXPECT_TRUE(VirtualInput::GetButtonDown("CnReload"));
    EXPECT_TRUE(VirtualInput::GetButtonClicked("CnReload"));
    EXPECT_FALSE(VirtualInput::GetButton("CnReload"));
    // Both get a non-default value first, so that the readings below show ResetAll clearing them.
    VirtualInput::Press("CnAim");
    VirtualInput::SetAxis("CnCamNavHorizontal", 0.5f);
    VirtualInput::ResetAll();
    EXPECT_FALSE(Input::GetButton("CnAim"));
    EXPECT_EQ(Input::GetAxis("CnCamNavHorizontal"), 0);
}

// The control is set up on a template and used through its copy, so a copied button has to answer
// to keys and fingers on its own.
TEST_F(InputTest, ControlsCopiedFromATemplateWork) {
    auto hud = SceneObject::CreateTemplate("Hud");
    hud->AddComponent<Canvas>();
    auto& jumpObject = SceneObject::Create("Jump", &hud->GetTransform());
    jumpObject.AddComponent<RectTransform>().sizeDelta = {80, 80};
    jumpObject.AddComponent<Image>();
    jumpObject.AddComponent<VirtualButton>().buttonName = "Jump";
    auto& copy = Instantiate(*hud);
    Press("Space");
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Release("Space");
    Frame();
    // A finger on the copied button presses it too.
    Input::Push({.kind = InputEvent::TouchDown, .position = {400, 300}, .finger = 3});
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Finger 3 is still down when the copy goes, so its hold on the button must end too. The
    // template is still held by hud, and the last check shows that it takes no keys itself.
    Destroy(copy);
    Frame();
    Press("Space");
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump")) << "gone with its object";
}

}  // namespace input_test
