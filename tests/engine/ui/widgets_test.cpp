/*
 * Drives each widget the way a player would, with queued clicks, touches, keys and text, then
 * checks its value, its events and where its rectangles ended up. Setters such as SetValue are
 * checked at once, while input and layout are checked after a frame. Pixel positions follow from
 * the fixture's 800 x 600 canvas, whose middle is (400, 300), with y growing upwards. The
 * scrolling tests also advance the device clock to let the movement die down.
 */
#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace widgets_test {

using namespace engine;
using enginetest::UiTest;

TEST_F(UiTest, SliderClampsRoundsAndFollowsTheFinger) {
    auto& o = Box("volume", {}, {200, 20});
    auto& s = o.AddComponent<Slider>();
    s.minValue = 1;
    s.maxValue = 5;
    std::vector<float> seen;
    s.onValueChanged.Add([&](float v) { seen.push_back(v); });
    struct Case {
        float set, read;
    } cases[] = {{3, 3}, {9, 5}, {-2, 1}, {2.5f, 2.5f}};
    for (auto c : cases) {
        s.SetValue(c.set);
        EXPECT_EQ(s.Value(), c.read) << c.set;
    }
    // The slider already holds 2.5 from the last case, so the list below has four entries for five
    // calls.
    s.SetValue(2.5f);  // no change, no event
    EXPECT_EQ(seen, (std::vector<float>{3, 5, 1, 2.5f}));
    s.wholeNumbers = true;
    s.SetValue(3.6f);
    EXPECT_EQ(s.Value(), 4);
    // Changing the limit does not go through SetValue; the value is checked after a frame has
    // applied the new range to it.
    s.maxValue = 2;
    Frame();
    EXPECT_EQ(s.Value(), 2) << "a narrowed range pulls the value in";

    // Widening the range again leaves the value at 2, so the 4 below can only come from the click:
    // 1 + 0.75 * (5 - 1).
    s.maxValue = 5;
    // A press at three quarters of the bar (300..500 on screen).
    Click({450, 300});
    EXPECT_EQ(s.Value(), 4);
}

TEST_F(UiTest, TogglesInAGroupLeaveOneOn) {
    auto& group = canvasObject_->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x = 280, 400 and 520 on screen. Each tab is 100 wide, so the middle one
        // covers 350 to 450.
        auto& t = Box("tab", {i * 120.f - 120, 0}, {100, 40}).AddComponent<Toggle>();
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    Click({400, 300});  // the middle tab
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    Click({400, 300});
    EXPECT_TRUE(toggles[1]->IsOn()) << "the last one on stays on";
    // The same click that was refused above may now turn the last toggle off.
    group.allowSwitchOff = true;
    Click({400, 300});
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiTest, DropdownRaisesChangeOnlyOnARealChange) {
    auto& o = Box("maps", {}, {200, 40});
    auto& caption = SceneObject::Create("Label", &o.GetTransform());
    RectOf(caption).Stretch();
    auto& d = o.AddComponent<Dropdown>();
    d.captionText = &caption.AddComponent<Text>();
    d.AddOptions({"Canyon", "Dunes", "Rig"});
    d.RefreshShownValue();
    EXPECT_EQ(d.captionText->text, "Canyon");
    int changes = 0;
    // A handler that sets the value again, as a popup that closes itself does.
    d.onValueChanged.Add([&](int v) {
        ++changes;
        // This nested call passes the value being reported, so it must count as no change. If the
        // dropdown raised the event before storing the value, the handler would call itself
        // without end.
        d.SetValue(v);
    });
    d.SetValue(0);
    EXPECT_EQ(changes, 0);
    d.SetValue(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(d.captionText->text, "Rig");
    // Past the end, 7 is clamped to the last index, 2, which is already chosen, so no event is
    // raised.
    d.SetValue(7);
    EXPECT_EQ(d.Value(), 2);
    EXPECT_EQ(changes, 1);
    // Editing an option's text does not touch the caption; RefreshShownValue copies it over.
    d.options[2].text = "Sea rig";
    d.RefreshShownValue();
    EXPECT_EQ(d.captionText->text, "Sea rig");

    // Opened by a click, an item pressed through the hit test picks it and closes the list.
    Click({400, 300});
    // Has to be an ASSERT, because the next line goes through the open list.
    ASSERT_TRUE(d.IsExpanded());
    // Child 1 of the list stands for option 1, as the value checked after the click shows.
    auto* item = d.List()->GetTransform().GetChild(1).Object().GetComponent<RectTransform>();
    Click(item->ScreenBounds().Center());
    EXPECT_EQ(d.Value(), 1);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(d.IsExpanded());
    // A click beside an open list closes it without a change.
    Click({400, 300});
    Click({10, 590});
    EXPECT_FALSE(d.IsExpanded());
    EXPECT_EQ(changes, 2);
}

TEST_F(UiTest, InputFieldTakesTextWhileFocusedAndEndsOnEnterOrFocusLoss) {
    // Sits 100 above the middle, so its centre on screen is (400, 400), where the clicks below
    // land.
    auto& o = Box("name", {0, 100}, {200, 40});
    auto& shown = SceneObject::Create("Text", &o.GetTransform());
    RectOf(shown).Stretch();
    auto& hint = SceneObject::Create("Placeholder", &o.GetTransform());
    RectOf(hint).Stretch();
    auto& field = o.AddComponent<InputField>();
    field.textComponent = &shown.AddComponent<Text>();
    field.placeholder = &hint.AddComponent<Text>();
    field.characterLimit = 6;
    std::vector<std::string> ended;
    field.onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    auto type = [&](const char* s) {
        Input::Push({.kind = InputEvent::Text, .text = s});
        Frame();
    };
    // Nothing has focus yet, so this text must be dropped.
    type("ignored");
    EXPECT_EQ(field.GetText(), "");
    Click({400, 400});
    EXPECT_TRUE(field.IsFocused());
    type("Ёжик<b>");
    // The limit counts characters, not bytes: the six kept here take ten bytes in UTF-8, and only
    // the closing ">" is cut. The "<" also has to reach the shown text as typed.
    EXPECT_EQ(field.GetText(), "Ёжик<b");
    EXPECT_EQ(field.textComponent->text, "Ёжик<b");
    EXPECT_FALSE(field.placeholder->Enabled());
    // Both keys are handled in one frame and in order, so the text passed to onEndEdit already
    // lacks the "b".
    Input::Push({.kind = InputEvent::KeyDown, .key = "Backspace"});
    Input::Push({.kind = InputEvent::KeyDown, .key = "Enter"});
    Frame();
    EXPECT_EQ(ended, (std::vector<std::string>{"Ёжик<"}));
    EXPECT_FALSE(field.IsFocused());
    // The caret counts characters too: four letters and "<" make 5, though they fill nine bytes.
    EXPECT_EQ(field.CaretPosition(), 5);

    Click({400, 400});
    Click({10, 10});  // elsewhere: focus lost
    // Losing focus ends the edit even though the text did not change.
    EXPECT_EQ(ended.size(), 2u);
    field.contentType = InputField::ContentType::IntegerNumber;
    // SetText filters as well: the letter is dropped, while the leading minus and the digits stay.
    field.SetText("-12a3");
    EXPECT_EQ(field.GetText(), "-123");
}

class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        auto& view = Box("view", {}, {200, 200});
        scroll_ = &view.AddComponent<ScrollRect>();
        auto& content = SceneObject::Create("content", &view.GetTransform());
        auto& rt = content.AddComponent<RectTransform>();
        // Pinned by its top left corner, the content has y = 0 at the top, and y grows as it
        // scrolls down the rows.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
        auto& column = content.AddComponent<VerticalLayoutGroup>();
        column.spacing = 0;
        // Makes the content as tall as its rows, 10 * 100 = 1000, which sets the scroll range.
        content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) Box("row", {}, {200, 100}, &content);
        scroll_->content = &rt;
        scroll_->horizontal = false;
        // Lets the layout run, so tests begin with the content at its full height.
        Frame();
    }
    ScrollRect* scroll_;
};

TEST_F(ScrollTest, NormalisedPositionDragAndInertia) {
    // 1000 tall content in a 200 tall view, starting at the top.
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1, 1e-4f);
    // The content can travel 1000 - 200 = 800, and 1 means the top: 0.5 gives y = 400, and 0 gives
    // 800.
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll_->content->anchoredPosition.y, 400, 0.01f);
    scroll_->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll_->content->anchoredPosition.y, 800, 0.01f);

    scroll_->SetVerticalNormalizedPosition(1);
    // A quick upward flick: the content follows the finger, then glides on after release.
    Input::Push({.kind = InputEvent::TouchDown, .position = {400, 250}});
    Frame();
    for (int i = 1; i <= 5; ++i) {
        // Moves come one per frame to y = 325, 75 pixels in all and still inside the view. The
        // first 15 are used up starting the drag, which leaves 60.
        Input::Push({.kind = InputEvent::TouchMove, .position = {400, 250 + i * 15.f}});
        Frame();
    }
    float released = scroll_->content->anchoredPosition.y;
    EXPECT_NEAR(released, 60, 0.01f) << "the first 15 pixels only start the drag";
    // Lifts at the last touched point, so any further travel comes from inertia alone.
    Input::Push({.kind = InputEvent::TouchUp, .position = {400, 325}});
    Frame();
    device_.Advance(0.5f);
    EXPECT_GT(scroll_->content->anchoredPosition.y, released + 10);
    device_.Advance(10);
    EXPECT_EQ(scroll_->Velocity(), Vector2{});
    EXPECT_LE(scroll_->content->anchoredPosition.y, 800.01f) << "never past the end";
}

TEST_F(UiTest, SnapPageListOpensOnItsStartPageAndSettlesAfterASwipe) {
    auto& view = Box("pages", {}, {200, 100});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    auto& content = SceneObject::Create("content", &view.GetTransform());
    auto& rt = content.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    content.AddComponent<HorizontalLayoutGroup>();
    content.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Box("page", {}, {200, 100}, &content);
    scroll.content = &rt;
    auto& pages = view.AddComponent<SnapPageList>();
    // Set before the first frame, which lays out the pages and opens the list. Pages count from 0,
    // so page 2 puts the content at x = -2 * 200.
    pages.startPage = 2;
    Frame();
    EXPECT_EQ(pages.CurrentPage(), 2);
    EXPECT_NEAR(rt.anchoredPosition.x, -400, 0.5f);

    // A short swipe to the left brings page 3.
    Input::Push({.kind = InputEvent::TouchDown, .position = {450, 300}});
    // The swipe covers 60 pixels, less than half a page, so snapping to the nearest page would
    // fall back to 2. The swipe itself has to turn the page.
    Input::Push({.kind = InputEvent::TouchMove, .position = {420, 300}});
    Input::Push({.kind = InputEvent::TouchMove, .position = {390, 300}});
    Input::Push({.kind = InputEvent::TouchUp, .position = {390, 300}});
    Frame();
    device_.Advance(2);
    EXPECT_EQ(pages.CurrentPage(), 3);
    EXPECT_NEAR(rt.anchoredPosition.x, -600, 0.5f);
}

TEST_F(UiTest, CaretFollowsTheTextAndBlinks) {
    auto& o = Box("chat", {}, {300, 40});
    auto& shown = SceneObject::Create("Text", &o.GetTransform());
    RectOf(shown).Stretch();
    // A child of the text, so the caret's position is measured within the text's rectangle.
    auto& caretObject = Box("Caret", {}, {2, 30}, &shown);
    auto& field = o.AddComponent<InputField>();
    field.textComponent = &shown.AddComponent<Text>();
    field.textComponent->fontSize = 20;
    field.caret = &RectOf(caretObject);
    Frame();
    EXPECT_FALSE(caretObject.ActiveSelf()) << "no caret before focus";
    Click({400, 300});
    Input::Push({.kind = InputEvent::Text, .text = "abc"});
    Frame();
    ASSERT_TRUE(caretObject.ActiveSelf());
    float end = field.caret->anchoredPosition.x;
    // The caret stands after the last letter, so its x equals the width of the typed text.
    EXPECT_NEAR(end, field.textComponent->WidthOf("abc"), 0.01f);
    Input::Push({.kind = InputEvent::KeyDown, .key = "Home"});
    Frame();
    EXPECT_EQ(field.caret->anchoredPosition.x, 0);
    Frame(0.6f);  // 0.85 blinks a second: off from 0.59 s to 1.18 s after the last key
    EXPECT_FALSE(caretObject.ActiveSelf()) << "the blink's off half";
    // 1.2 s since the Home key is past the full 1.18 s cycle, so the caret is in its next lit
    // half.
    Frame(0.6f);
    EXPECT_TRUE(caretObject.ActiveSelf());
}

}  // namespace widgets_test
