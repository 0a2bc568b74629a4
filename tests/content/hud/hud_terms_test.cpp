// The match HUD in every language the game ships: each translated label fits its box.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/hud/match_hud.h"
#include "content/terms.h"
#include "engine/fixture.h"
#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/option_menu_panel.h"
#include "game/hud/scoreboard_panel.h"

namespace hud_terms_test {

namespace {

// Visits a parent before its children and goes by child index, so objects that are switched off
// are reached too. The visitor can therefore switch on a whole tree from the top down.
void Walk(engine::Transform& t, const std::function<void(engine::SceneObject&)>& visit) {
    visit(t.Object());
    for (int i = 0; i < t.ChildCount(); ++i) Walk(t.GetChild(i), visit);
}

class HudTerms : public enginetest::DeviceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudTerms, EveryTranslatedLabelFitsItsBox) {
    engine::Screen::SetSize(1280, 720);
    // The terms have to be installed before the language is chosen, and both come before the HUD
    // is built. SetLanguage returning false stops the test here, not in a later label check.
    content::InstallTerms(device_);
    ASSERT_TRUE(device_.Texts().SetLanguage(GetParam()));
    frontend::MainMenuManager& menu = content::matchhud::EnsureMatchHud();
    engine::Transform* root = menu.inGamePlayui->GetTransform().Parent();
    ASSERT_NE(root, nullptr);
    // Every panel at once, so that each label is laid out.
    std::vector<engine::LocalizedText*> labels;
    // The pause menu and the scoreboard lie on screens of their own.
    for (engine::Transform* screen : {root, menu.inGamePlayui->optionMenuPanel->GetTransform().Parent(),
                                      menu.scoreboardPanel->GetTransform().Parent()})
        Walk(*screen, [&](engine::SceneObject& o) {
            o.SetActive(true);
            if (auto* l = o.GetComponent<engine::LocalizedText>()) labels.push_back(l);
        });
    engine::UiSystem::Ensure().Layout();
    engine::UiSystem::Ensure().DrawList();  // lays the lines out
    std::vector<std::string> terms;
    for (auto* l : labels) terms.push_back(l->term);
    // Guards the walk itself: if a panel moved to another screen, its labels would drop out of the
    // list and the loop below would pass without looking at them. One missing term from each part
    // shows that.
    for (const char* expected : {"HudKills", "HudKilledBy", "HudLeaveMatch", "HudVictory", "HudPickUp", "HudChat",
                                 "HudSend", "HudSaySomething"})
        EXPECT_NE(std::find(terms.begin(), terms.end(), expected), terms.end())
            << "the HUD, its chat, the death screen, the pause menu and the scoreboard";
    for (engine::LocalizedText* l : labels) {
        auto* text = l->Object().GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << l->term;
        l->Apply();
        // A label that still reads as its own term name has no translation in this language.
        EXPECT_NE(text->text, l->term) << "a term without a text";
        // Best-fit text picks its own size, so measuring it at the nominal font size would say
        // nothing.
        if (text->resizeTextForBestFit) continue;
        const engine::Vector2 box = text->Rect().Size();
        // The height is worked out from the font's metrics: two lines of 24 need 48, which passes
        // in a box 47 high thanks to the one unit of slack and fails in one 46 high.
        const float line =
            engine::FontAtlas::Current().Metrics(text->fontSize, text->fontStyle).lineHeight * text->lineSpacing;
        EXPECT_LE(text->LineCount() * line, box.y + 1) << l->term << ": \"" << text->text << "\" takes "
                                                       << text->LineCount() << " lines in a box " << box.y << " high";
        // Text that wraps shows its excess as extra lines, caught above. Overflowing text stays on
        // its line, so only its width can reveal that it is too long.
        if (text->horizontalOverflow == engine::Text::HorizontalWrap::Overflow) {
            EXPECT_LE(text->PreferredSize().x, box.x + 1)
                << l->term << ": \"" << text->text << "\" is wider than its box (" << box.x << ")";
        }
    }
}

// The whole test runs once per language code. A newly shipped language is covered only when its
// code is added here.
INSTANTIATE_TEST_SUITE_P(Languages, HudTerms, ::testing::Values("en", "es", "ru"));

}  // namespace

}  // namespace hud_terms_test
