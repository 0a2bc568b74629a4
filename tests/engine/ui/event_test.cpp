/*
 * Sends pointer input at screen positions, or presses a widget directly, and checks which button
 * reacts. The shared fixture holds one 200 x 80 button at the canvas centre, covering 300..500 x
 * 260..340, so (400, 300) hits it and (10, 10) misses. A listener counts its clicks in clicks_,
 * which runs on through a test unless reset. Input pushed by hand takes effect at the next
 * Frame(), while Press() goes through the event system at once and is refused when the button is
 * covered or disabled.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace event_test {

using namespace engine;
using enginetest::UiTest;

namespace {

/// Writes pointer-up and click into a log, to check their order.
class UpLogger : public Behaviour, public PointerUpHandler {
public:
    // Not owned, and must be set before the first pointer-up, since the handler dereferences it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    void OnPointerUp(PointerEventData&) override { log->push_back("up"); }
};

}  // namespace

// The constructor builds the button once UiTest's own constructor has run; every test gets a fresh
// fixture, so the count starts at 0.
class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        buttonObject_ = &Box("Play", {0, 0}, {200, 80});
        button_ = &buttonObject_->AddComponent<Button>();
        button_->onClick.Add([this] { ++clicks_; });
    }
    // Plain pointers into the scene, valid as long as the button object is; the tests hide or move
    // it but do not destroy it.
    SceneObject* buttonObject_;
    Button* button_;
    int clicks_ = 0;
};

TEST_F(ButtonTest, ClickThroughTheHitTestFiresOnceAfterPointerUp) {
    std::vector<std::string> log;
    auto& logger = buttonObject_->AddComponent<UpLogger>();
    logger.log = &log;
    button_->onClick.Add([&] { log.push_back("click"); });
    Click({400, 300});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"up", "click"}));

    Click({10, 10});  // beside it
    EXPECT_EQ(clicks_, 1);
    // Pressed on it, released beside it: no click.
    Input::Push({.kind = InputEvent::MouseDown, .key = "MouseLeft", .position = {400, 300}});
    // Both events go into the same frame, so press and release must be matched by target even
    // without a frame between them.
    Input::Push({.kind = InputEvent::MouseUp, .key = "MouseLeft", .position = {10, 10}});
    Frame();
    EXPECT_EQ(clicks_, 1);

    // Press() needs no screen position but reports whether the button took it.
    EXPECT_TRUE(Events().Press(*buttonObject_));
    EXPECT_EQ(clicks_, 2);
    // Invoke() runs the listeners directly, without any hit test.
    button_->onClick.Invoke();
    EXPECT_EQ(clicks_, 3);
}

TEST_F(ButtonTest, WhatTakesNoInput) {
    // Each case blocks the button in one way; both the click and the direct press must then leave
    // the count at 0.
    struct Case {
        const char* what;
        std::function<void()> hide;
    } cases[] = {
        {"covered by a full-screen image", [&] { FullScreen("fade"); }},
        {"inactive", [&] { buttonObject_->SetActive(false); }},
        {"zero scale",
         [&] {
             buttonObject_->GetTransform().SetLocalScale({0, 0, 1});
         }},
        {"raycast target off", [&] { buttonObject_->GetComponent<Image>()->raycastTarget = false; }},
        {"graphic disabled", [&] { buttonObject_->GetComponent<Image>()->SetEnabled(false); }},
        {"canvas disabled", [&] { canvas_->SetEnabled(false); }},
        {"group blocks nothing", [&] { canvasObject_->AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"invisible group", [&] { buttonObject_->AddComponent<CanvasGroup>().alpha = 0; }},
        {"not interactable", [&] { button_->interactable = false; }},
        {"group not interactable", [&] { canvasObject_->AddComponent<CanvasGroup>().interactable = false; }},
    };
    for (auto& c : cases) {
        c.hide();
        // The control click of the previous case left the count at 1.
        clicks_ = 0;
        Click({400, 300});
        Events().Press(*buttonObject_);
        EXPECT_EQ(clicks_, 0) << c.what;
        // Undo for the next case.
        buttonObject_->SetActive(true);
        // Everything is restored whichever case ran, so a new case that changes something else
        // needs its own undo here.
        buttonObject_->GetTransform().SetLocalScale({1, 1, 1});
        buttonObject_->GetComponent<Image>()->raycastTarget = true;
        buttonObject_->GetComponent<Image>()->SetEnabled(true);
        canvas_->SetEnabled(true);
        button_->interactable = true;
        // Groups added by a case would go on blocking the later ones if they stayed.
        for (auto* g : buttonObject_->GetComponents<CanvasGroup>()) DestroyImmediate(*g);
        for (auto* g : canvasObject_->GetComponents<CanvasGroup>()) DestroyImmediate(*g);
        // Only the first case creates this image, so the lookup may find nothing.
        if (auto* fade = canvasObject_->GetTransform().Find("fade")) DestroyImmediate(fade->Object());
        // A control click proves that the undo worked and that the next case starts from a button
        // that responds.
        Click({400, 300});
        EXPECT_EQ(clicks_, 1) << "after undoing: " << c.what;
    }
}

TEST_F(ButtonTest, RaycastAllListsTopmostFirstAndACoveredWidgetIsNotPressable) {
    // Covers 350..550, so it overlaps the button from 350 to 500, including the button's centre at
    // 400.
    auto& over = Box("over", {50, 0}, {200, 80});
    auto hits = Events().RaycastAll({420, 300});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, &over);
    EXPECT_EQ(hits[1].object, buttonObject_);
    EXPECT_FALSE(Events().Press(*buttonObject_));
    EXPECT_EQ(clicks_, 0);
    // Sibling order is draw order: moved first, the button is on top again.
    over.GetTransform().SetAsFirstSibling();
    EXPECT_TRUE(Events().Press(*buttonObject_));
    // A canvas sorted above wins over sibling order.
    auto& top = SceneObject::Create("Top");
    top.AddComponent<Canvas>().sortingOrder = 5;
    Box("cover", {}, {800, 600}, &top);
    EXPECT_FALSE(Events().IsPressable(*buttonObject_));
}

TEST_F(ButtonTest, ColourFadesToPressedAndBack) {
    auto* image = buttonObject_->GetComponent<Image>();
    Frame();
    EXPECT_EQ(image->Tint(), button_->colors.normalColor);
    Input::Push({.kind = InputEvent::MouseDown, .key = "MouseLeft", .position = {400, 300}});
    Frame(0.05f);
    EXPECT_NE(image->Tint(), button_->colors.pressedColor) << "halfway through the fade";
    // 0.05 + 0.06 = 0.11 seconds since the press, enough to finish the fade.
    Frame(0.06f);
    EXPECT_EQ(image->Tint(), button_->colors.pressedColor);
    // The mouse button is still down here, so the disabled colour must win over the pressed one.
    button_->interactable = false;
    Frame(0.2f);
    EXPECT_EQ(image->Tint(), button_->colors.disabledColor);
}

TEST_F(ButtonTest, ScriptsFindWidgetsByTextOrNameAndSeeWhatIsPressable) {
    auto& label = SceneObject::Create("Label", &buttonObject_->GetTransform());
    RectOf(label).sizeDelta = {100, 30};
    // The lookups below use the text without its tags.
    label.AddComponent<Text>().text = "<b>Start</b>";
    EXPECT_EQ(Events().FindWidget("Play"), buttonObject_);
    EXPECT_EQ(Events().FindWidget("Start"), buttonObject_) << "a label stands for its button";
    EXPECT_EQ(Events().FindWidget("Nothing"), nullptr);

    // Also false when the button is not listed at all or its text differs.
    auto pressable = [&] {
        for (auto& w : Events().VisibleWidgets())
            if (w.object == buttonObject_) return w.text == "Start" && w.pressable;
        return false;
    };
    EXPECT_TRUE(pressable());
    button_->interactable = false;
    EXPECT_FALSE(pressable());
    button_->interactable = true;
    canvasObject_->AddComponent<GraphicRaycaster>().SetEnabled(false);
    EXPECT_FALSE(pressable()) << "drawn, but the canvas takes no input";
    Click({400, 300});
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonTest, AWidgetWhollyOffTheScreenIsNotListedAsVisible) {
    auto listed = [&] {
        for (auto& w : Events().VisibleWidgets())
            if (w.object == buttonObject_) return true;
        return false;
    };
    EXPECT_TRUE(listed());
    // The centre moves to 400 + 420 = 820 and the left edge to 720, still inside the 800 pixel
    // screen.
    RectOf(*buttonObject_).anchoredPosition = {Screen::Width() / 2.f + 20, 0};  // its left half still shows
    EXPECT_TRUE(listed()) << "cut off, but partly seen";
    // Now the left edge is at 1000 - 100 = 900, past the screen.
    RectOf(*buttonObject_).anchoredPosition = {Screen::Width() / 2.f + 200, 0};
    EXPECT_FALSE(listed()) << "slid out past the right edge";
    EXPECT_EQ(Events().FindWidget("Play"), buttonObject_) << "still found by name";
}

TEST_F(ButtonTest, AMaskCutsOffInputOutsideIt) {
    auto& window = Box("window", {-150, 0}, {100, 100});
    window.AddComponent<RectMask2D>();
    buttonObject_->GetTransform().SetParent(&window.GetTransform(), false);
    // Set after the new parent, because the position is measured from it: 250 + 100 puts the
    // centre at 350.
    RectOf(*buttonObject_).anchoredPosition = {100, 0};  // 250..450 across; the window is 200..300
    // Inside the button but outside the window; 290 below lies inside both.
    Click({330, 300});
    EXPECT_EQ(clicks_, 0) << "outside the window";
    Click({290, 300});
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, ATextSharedByACoveredAndAVisibleButtonFindsTheVisibleOne) {
    // With input on, the label itself can be the topmost hit, and the press must still reach the
    // button that owns it.
    for (bool labelsTakeInput : {true, false}) {
        SCOPED_TRACE(labelsTakeInput ? "labels take input" : "labels let input through");
        auto label = [&](SceneObject& owner) {
            auto& l = SceneObject::Create("Label", &owner.GetTransform());
            RectOf(l).sizeDelta = {120, 30};
            auto& text = l.AddComponent<Text>();
            text.text = "LEAVE";
            text.raycastTarget = labelsTakeInput;
        };
        label(*buttonObject_);
        // A popup over the button carries a button of its own with the same words.
        auto& popup = FullScreen("Popup");
        auto& confirm = Box("Confirm", {0, -150}, {200, 80}, &popup);
        int confirmed = 0;
        confirm.AddComponent<Button>().onClick.Add([&] { ++confirmed; });
        label(confirm);
        EXPECT_EQ(Events().FindWidget("LEAVE"), &confirm);
        // The widget found by text must also accept the press, not merely match the words.
        ASSERT_TRUE(Events().Press(*Events().FindWidget("LEAVE")));
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(clicks_, 0) << "the covered button";
        // Removed before confirmed goes out of scope, because the listener holds a reference to
        // it.
        DestroyImmediate(popup);
        // The label is the button's only child; removing it lets the second pass start like the
        // first.
        DestroyImmediate(buttonObject_->GetTransform().GetChild(0).Object());
        Frame();
    }
}

}  // namespace event_test
