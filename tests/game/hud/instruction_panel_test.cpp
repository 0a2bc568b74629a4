/*
 * Checks the parameter provider that fills placeholders in localized texts, and the instruction
 * panel that loads its border picture while it is shown. A language with one term and a
 * stand-alone sprite loader feed both. The provider answers with the values last set, but shown
 * texts take them up when it is enabled, so values have to be set first. The panel's tests go
 * through showing, scaling and hiding by running frames, since its callbacks come at the end of
 * each scaling.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/instruction_panel.h"

namespace instruction_panel_test {

using namespace engine;
using hud::GlobalLocalizationParam;

namespace {

class InstructionPanelTest : public enginetest::DeviceTest {
protected:
    InstructionPanelTest() {
        // The loader builds the border sprite on request, so the sprite manager can load it by
        // name without any content files.
        device_.Assets().Register("boxstock", [] {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = std::make_shared<Texture>(4, 4);
            return sprite;
        });
        SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        auto& menuObject = SceneObject::Create("Menu");
        menu = &menuObject.AddComponent<frontend::MainMenuManager>();
        auto& paramsObject = SceneObject::Create("Params");
        // Inactive from the start, so adding the component does not yet register it as a provider;
        // a test decides when that happens.
        paramsObject.SetActive(false);
        params = &paramsObject.AddComponent<GlobalLocalizationParam>();
        menu->globalLocalizationParam = params;
        device_.Texts().AddLanguage("en", R"({"Bought": "{[GUNNAME]} x{[VALUE]}, round {[ROUND]} {[STATIC]}"})");
    }

    frontend::MainMenuManager* menu = nullptr;
    GlobalLocalizationParam* params = nullptr;
};

}  // namespace

// Names are matched by case, so gunname finds nothing, and an unknown or empty name answers with
// an empty text. Numbers are written plainly with their sign, as in -3.
TEST_F(InstructionPanelTest, ParametersAnswerByTheirExactNames) {
    params->SetParameters(-3, "AKM", 2, "now");
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"GUNNAME", "AKM"}, {"ROUND", "2"}, {"VALUE", "-3"}, {"STATIC", "now"}, {"gunname", ""}, {"", ""}, {"MAX", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(params->GetParameterValue(c.name), c.text) << c.name;
    // New values replace the old ones completely, and an empty name or text does not fall back to
    // the previous one.
    params->SetParameters(3, "", 0, "");
    EXPECT_EQ(params->GetParameterValue("VALUE"), "3");
    EXPECT_EQ(params->GetParameterValue("GUNNAME"), "");
}

TEST_F(InstructionPanelTest, TheProviderFillsShownTextsAndTheyFollowWhenItIsEnabled) {
    auto& labelObject = SceneObject::Create("Label");
    labelObject.AddComponent<Text>();
    auto& label = labelObject.AddComponent<LocalizedText>();
    label.SetTerm("Bought");
    // With no provider registered, the placeholders stay in the text as written.
    EXPECT_EQ(labelObject.GetComponent<Text>()->text, "{[GUNNAME]} x{[VALUE]}, round {[ROUND]} {[STATIC]}");

    params->SetParameters(5, "MK18", 3, "left");
    params->Object().SetActive(true);
    EXPECT_EQ(labelObject.GetComponent<Text>()->text, "MK18 x5, round 3 left") << "enabling translates again";
    // The label keeps x5 although the provider now holds 6: values set while it is enabled wait
    // for the next translation.
    params->SetParameters(6, "MK18", 3, "left");
    EXPECT_EQ(labelObject.GetComponent<Text>()->text, "MK18 x5, round 3 left") << "setting values alone does not";
    // Enabled twice, it answers once: a second provider would change nothing here, but removing
    // the one registration must leave none behind.
    params->OnEnable();
    params->Object().SetActive(false);
    EXPECT_EQ(device_.Texts().Get("Bought"), "{[GUNNAME]} x{[VALUE]}, round {[ROUND]} {[STATIC]}");
}

TEST_F(InstructionPanelTest, TheBorderIsLoadedWhileShownAndThePanelScalesInAndOut) {
    auto& o = SceneObject::Create("Instructions");
    // Switched off first, so that the border image is in place before the panel is enabled and
    // loads the sprite.
    o.SetActive(false);
    auto& border = SceneObject::Create("Border", &o.GetTransform()).AddComponent<Image>();
    auto& panel = o.AddComponent<hud::InstructionPanel>();
    panel.borderImage = &border;
    auto* sprites = foundation::SpriteManager::Instance.Get().Get();

    bool shown = false;
    panel.EnableInUI([&shown] { shown = true; });
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_NE(border.sprite, nullptr);
    EXPECT_EQ(sprites->ReferenceCount("boxstock"), 1);
    // The scale is set to nothing within the call itself, before any frame, so the panel cannot
    // flash at full size.
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 0);
    // Fifteen frames are enough to finish the scaling and reach its callback.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_TRUE(shown);
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 1, 1e-3f);
    // Shown again, it scales in from nothing once more.
    panel.EnableUI();
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 0);
    for (int i = 0; i < 15; ++i) Frame();

    bool hidden = false;
    panel.DisableFromUI([&hidden] { hidden = true; });
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_EQ(border.sprite, nullptr);
    // The count of a sprite that is no longer held reads -1, not 0. The panel was shown twice and
    // hidden once, so the second showing must not have left a reference of its own.
    EXPECT_EQ(sprites->ReferenceCount("boxstock"), -1) << "released with the last image";
}

}  // namespace instruction_panel_test
