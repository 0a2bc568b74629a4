/*
 * Builds a bare menu and a HUD panel by hand, makes buttons on it movable, and checks the layout
 * editor that results. MakeMovable links the two sides: it puts a setter on the control and gives
 * the menu its custom HUD panel, where an editable copy of each control appears once that panel is
 * switched on and a frame has run. One test shows the HUD before opening the editor, the other
 * opens the editor with the HUD never shown. Both need the fixture's menu to exist before the
 * first control is made movable.
 */
#include <gtest/gtest.h>

#include "content/hud/match_hud.h"
#include "content/terms.h"
#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/screen.h"
#include "engine/text/localization.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/hud_layout.h"

namespace hud_layout_content_test {

using namespace engine;

namespace {

class HudLayoutContentTest : public enginetest::DeviceTest {
protected:
    // The panel starts switched off, as before a match, so a test decides for itself whether the
    // controls are ever shown. The screen size is set first, because positions are later compared
    // in screen units.
    HudLayoutContentTest() {
        Screen::SetSize(1280, 720);
        menu = &SceneObject::Create("MainMenuManager").AddComponent<frontend::MainMenuManager>();
        screen = kit::Screen("MatchHud", 20);
        panel = &kit::Node(*screen.root, "InGamePlayUi");
        panel->Object().SetActive(false);
    }

    /// A round button of the HUD, 90 units, 200 left of and 150 above the bottom-right corner.
    RectTransform& Control(const char* label) {
        kit::ButtonParts b = kit::Button(*panel, label);
        auto& rt = RectOf(*b.root);
        kit::Place(rt, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-200, 150}, {90, 90});
        return rt;
    }

    frontend::MainMenuManager* menu = nullptr;
    kit::UiScreen screen;
    RectTransform* panel = nullptr;
};

}  // namespace

TEST_F(HudLayoutContentTest, AMovableControlGetsItsSetterAndAnEditableCopyWithASlider) {
    RectTransform& fire = Control("FIRE");
    content::matchhud::MakeMovable(fire, "Fire");
    content::matchhud::MakeMovable(Control("JUMP"), "Jump");
    auto* setter = fire.GetComponent<hud::CustomHUDObjectSetter>();
    ASSERT_NE(setter, nullptr);
    EXPECT_EQ(setter->elementName, "Fire");
    ASSERT_TRUE(menu->customHudPanel);
    EXPECT_FALSE(menu->mainMenuHeading) << "the editor makes no settings page of its own: the settings screen opens it";
    panel->Object().SetActive(true);
    Frame();

    menu->customHudPanel->Object().SetActive(true);
    Frame();
    auto copies = menu->customHudPanel->Object().GetComponentsInChildren<hud::CustomHUDObjectController>();
    ASSERT_EQ(copies.size(), 2u) << "one copy per movable control";
    // The order of the copies is not part of the contract, so the right one is picked by its
    // element name.
    hud::CustomHUDObjectController* copy = copies[0]->elementName == "Fire" ? copies[0] : copies[1];
    EXPECT_EQ(copy->elementName, "Fire");
    auto& rt = *copy->GetComponent<RectTransform>();
    // The copy must lie exactly over its original, or the player would be arranging a layout that
    // differs from the one in the match.
    EXPECT_NEAR(rt.Position().x, fire.Position().x, 0.01f);
    EXPECT_NEAR(rt.Position().y, fire.Position().y, 0.01f);
    // Passing true includes inactive children, so a button that was merely switched off in the
    // copy would be found as well.
    EXPECT_EQ(copy->GetComponentInChildren<Button>(true), nullptr) << "the copy only looks like the control";
    ASSERT_TRUE(copy->scaleSlider);
    // The range has to contain 1, the control's built size, because the slider starts there.
    EXPECT_GT(copy->scaleSlider->minValue, 0) << "a control never shrinks to nothing";
    EXPECT_LE(copy->scaleSlider->minValue, 1);
    EXPECT_GE(copy->scaleSlider->maxValue, 1);
    EXPECT_FLOAT_EQ(copy->scaleSlider->Value(), 1);

    // Pressed, its slider shows above it, inside the screen.
    PointerEventData press;
    // The handler is called directly with empty pointer data, so no hit testing is involved and
    // the press cannot land on another object.
    copy->OnPointerDown(press);
    Frame();
    auto* slider = copy->scaleSlider->GetComponent<RectTransform>();
    ASSERT_TRUE(slider->Object().ActiveInHierarchy());
    Rect bounds = slider->ScreenBounds();
    // Heights grow upwards and y is the lower edge: for a control from 105 to 195, the slider's
    // lower edge must be above 194.
    EXPECT_GT(bounds.y, rt.ScreenBounds().y + rt.ScreenBounds().height - 1) << "above the control";
    // The control sits near the right edge, where a wide slider centred on it could run off. Half
    // a unit is allowed for rounding.
    EXPECT_LE(bounds.x + bounds.width, 1280.5f);
}

TEST_F(HudLayoutContentTest, ACopyOfAControlNeverShownKeepsItsButtonColourAndTheEditorSpeaksThePlayersLanguage) {
    // A tinted disc, as the HUD's tap controls are: white, coloured by its button.
    kit::ButtonParts b = kit::Button(*panel, "H");
    // The final colour is the image's own colour multiplied by the button's tint: white times 0.2
    // gives the red of 0.2 expected below. A copy that lost the tint along with its button would
    // give 1.
    b.background->color = Color::White();
    b.button->colors.normalColor = Color{0.2f, 0.3f, 0.4f, 1};
    content::matchhud::MakeMovable(RectOf(*b.root), "MedKit");
    // Never shown: the editor opens from the menu before any match.
    content::InstallTerms(Device::Current());
    // The language is chosen before the editor is opened, so its texts have to come up in Spanish
    // from the start.
    Device::Current().Texts().SetLanguage("es");
    menu->customHudPanel->Object().SetActive(true);
    Frame();
    auto copies = menu->customHudPanel->Object().GetComponentsInChildren<hud::CustomHUDObjectController>();
    ASSERT_EQ(copies.size(), 1u);
    const Image* disc = copies[0]->GetComponent<Image>();
    ASSERT_TRUE(disc);
    EXPECT_FLOAT_EQ(disc->FinalColor().r, 0.2f) << "not a white blob";
    bool spanish = false;
    for (Text* t : menu->customHudPanel->Object().GetComponentsInChildren<Text>()) spanish |= t->text == "Listo";
    EXPECT_TRUE(spanish) << "the editor's close button reads in Spanish";
    Device::Current().Texts().SetLanguage("en");
}

}  // namespace hud_layout_content_test
