/*
 * Takes one label through its life: showing a term, following a language change, being hidden and
 * shown, and being destroyed. The text is rewritten on a language change or RetranslateAll(), not
 * when a parameter's value changes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/fixture.h"
#include "engine/text/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

namespace localized_text_test {

using namespace engine;

TEST(LocalizedText, ShowsItsTermAndFollowsLanguagesAndRetranslation) {
    Device device;
    DeviceScope scope(device);
    device.Scenes().Register("Menu", [](Scene&) {});
    device.Scenes().LoadNow("Menu");
    Localization& texts = device.Texts();
    texts.AddLanguage("en", R"({"Kills": "Kills: {[VALUE]}"})");
    texts.AddLanguage("es", R"({"Kills": "Bajas: {[VALUE]}"})");
    int kills = 2;
    // Captures kills by reference, so each translation reads its current value; nullopt marks a
    // name this provider does not know.
    int provider = texts.AddParameterProvider([&kills](std::string_view name) -> std::optional<std::string> {
        if (name == "VALUE") return std::to_string(kills);
        return std::nullopt;
    });

    auto& o = SceneObject::Create("Label");
    Text& text = o.AddComponent<Text>();
    auto& label = o.AddComponent<LocalizedText>();
    label.SetTerm("Kills");
    EXPECT_EQ(text.text, "Kills: 2");

    texts.SetLanguage("es");
    EXPECT_EQ(text.text, "Bajas: 2");
    kills = 5;
    EXPECT_EQ(text.text, "Bajas: 2") << "a value alone changes nothing shown";
    texts.RetranslateAll();
    EXPECT_EQ(text.text, "Bajas: 5");

    // Hidden, it stops listening; shown again, it catches up.
    o.SetActive(false);
    kills = 7;
    texts.SetLanguage("en");
    EXPECT_EQ(text.text, "Bajas: 5");
    o.SetActive(true);
    EXPECT_EQ(text.text, "Kills: 7");

    // Destroyed, it leaves no handler behind.
    DestroyImmediate(o);
    // Would call into the destroyed label if its handler were still registered.
    texts.RetranslateAll();
    // The provider refers to the local kills, so it is removed while that still exists.
    texts.RemoveParameterProvider(provider);
}

}  // namespace localized_text_test
