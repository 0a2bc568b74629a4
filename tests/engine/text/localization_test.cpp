/*
 * Checks how Localization finds a text, fills its placeholders and reports a change of language.
 * Get looks in the chosen language, then in English, and finally returns the term itself;
 * placeholders are filled from the call's parameters first and then from the providers in the
 * order they were added. Most tests start from Shipped, whose languages are incomplete so that the
 * fallback shows.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text/localization.h"

namespace localization_test {

using namespace engine;

namespace {

// The tests rely on the gaps: Spanish has no Round, Russian has no Kills, and Bought exists in
// English only.
Localization Shipped() {
    Localization loc;
    loc.AddLanguage("en", R"({"Play": "Play", "Kills": "Kills: {[VALUE]}", "Round": "Round {[ROUND]} of {[MAX]}",
                               "Bought": "You bought {[GUNNAME]} for {[VALUE]}"})");
    loc.AddLanguage("es", R"({"Play": "Jugar", "Kills": "Bajas: {[VALUE]}"})");
    loc.AddLanguage("ru", R"({"Play": "Играть", "Round": "Раунд {[ROUND]} из {[MAX]}"})");
    return loc;
}

}  // namespace

TEST(Localization, FallsBackToEnglishThenToTheTerm) {
    Localization loc = Shipped();
    // Russian has no Kills, so the English text comes back with its placeholder unfilled. An
    // unknown term returns itself, and so an empty term gives an empty text.
    struct Case {
        const char* language;
        const char* term;
        const char* text;
    } cases[] = {
        {"en", "Play", "Play"},
        {"es", "Play", "Jugar"},
        {"ru", "Play", "Играть"},
        {"ru", "Kills", "Kills: {[VALUE]}"},
        {"es", "NoSuchTerm", "NoSuchTerm"},
        {"en", "", ""},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(loc.SetLanguage(c.language));
        EXPECT_EQ(loc.Get(c.term), c.text) << c.language << " " << c.term;
    }
    loc.SetLanguage("ru");
    EXPECT_TRUE(loc.Has("Round"));
    EXPECT_TRUE(loc.Has("Bought"));  // in English only
    EXPECT_FALSE(loc.Has("NoSuchTerm"));
}

TEST(Localization, LanguagesAndSelection) {
    Localization loc = Shipped();
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"en", "es", "ru"}));
    // Shipped selects nothing, and adding further languages leaves English current.
    EXPECT_EQ(loc.Language(), "en");
    EXPECT_TRUE(loc.SetLanguage("es"));
    EXPECT_FALSE(loc.SetLanguage("de"));
    // The refused "de" must leave the earlier choice in place.
    EXPECT_EQ(loc.Language(), "es");

    // Adding a language again merges over its texts.
    loc.AddLanguage("es", R"({"Play": "¡Jugar!", "Quit": "Salir"})");
    EXPECT_EQ(loc.Languages().size(), 3u);
    EXPECT_EQ(loc.Get("Play"), "¡Jugar!");
    EXPECT_EQ(loc.Get("Quit"), "Salir");
    // Kills was not in the second Spanish table, so its old text must have survived the merge.
    EXPECT_EQ(loc.Get("Kills", {{"VALUE", "3"}}), "Bajas: 3");
}

TEST(Localization, MalformedInputNamesLanguageAndField) {
    // The cases are a number and a list where a text belongs, a list in place of the whole object,
    // and JSON that is cut off. In the first, a valid Play comes before the bad Kills, so a loader
    // that stored entries as it read them would leave a half-filled language.
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"Play": "Jugar", "Kills": 5})", "Kills"},
        {R"({"Play": ["Jugar"]})", "Play"},
        {R"(["Play"])", "object"},
        {R"({"Play": "Jugar")", "JSON"},
    };
    for (auto& c : cases) {
        Localization loc = Shipped();
        try {
            loc.AddLanguage("pt", c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("'pt'"), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
        // Nothing of a bad file is kept.
        EXPECT_FALSE(loc.SetLanguage("pt"));
    }
}

TEST(Localization, ParametersThenProvidersElseAsWritten) {
    Localization loc = Shipped();
    // A provider answers nullopt for a name it does not know, which passes the question to the
    // next one. The returned id is needed to remove it later.
    int round = loc.AddParameterProvider([](std::string_view name) -> std::optional<std::string> {
        if (name == "ROUND") return "2";
        if (name == "VALUE") return "from provider";
        return std::nullopt;
    });
    loc.AddParameterProvider([](std::string_view name) -> std::optional<std::string> {
        if (name == "ROUND") return "9";  // hidden while the first provider answers
        if (name == "MAX") return "5";
        return std::nullopt;
    });
    loc.SetLanguage("ru");
    EXPECT_EQ(loc.Get("Round"), "Раунд 2 из 5");
    // The call's own MAX of 3 wins over the provider's 5, while ROUND still comes from the first
    // provider.
    EXPECT_EQ(loc.Get("Round", {{"MAX", "3"}}), "Раунд 2 из 3");
    // The text is the English fallback, and its placeholders are filled like those of a Russian
    // one.
    EXPECT_EQ(loc.Get("Bought", {{"GUNNAME", "AK"}}), "You bought AK for from provider");

    loc.RemoveParameterProvider(round);
    // With the first provider gone, the second one's 9 for ROUND shows.
    EXPECT_EQ(loc.Get("Round"), "Раунд 9 из 5");
    // No source knows these names any more, so the placeholders stay as written instead of turning
    // empty.
    EXPECT_EQ(loc.Get("Bought"), "You bought {[GUNNAME]} for {[VALUE]}");
}

TEST(Localization, FormatPlaceholders) {
    // Format works on the text it is given, so no language has to be added.
    Localization loc;
    Localization::Parameters params = {{"A", "1"}, {"STATIC", "{[A]}"}, {"EMPTY", ""}};
    // A known but empty value removes the placeholder, while an unknown name leaves it. In "{[A
    // {[A]}" the first opening has no end of its own before the next one starts, so it stays as
    // text and only the second is filled, giving "{[A 1".
    struct Case {
        const char* text;
        const char* out;
    } cases[] = {
        {"{[A]}+{[A]}", "1+1"},
        {"x{[EMPTY]}y", "xy"},
        {"{[STATIC]}", "{[A]}"},  // a filled value is not filled again
        {"{[B]} {[A]}", "{[B]} 1"},
        {"{[A {[A]}", "{[A 1"},
        {"{[A", "{[A"},
        {"A]} {[]}", "A]} {[]}"},
        {"no placeholders", "no placeholders"},
        {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(loc.Format(c.text, params), c.out) << c.text;
}

TEST(Localization, LanguageChangedNotice) {
    Localization loc = Shipped();
    std::vector<std::string> seen;
    int first = 0;
    // Captures first by reference because the id is known only once this call returns; the handler
    // runs later and then sees the real value.
    first = loc.OnLanguageChanged([&] {
        seen.push_back("first:" + loc.Language());
        loc.RemoveLanguageChanged(first);  // removes itself while being called
    });
    // Reading a text here shows that the new language is already in effect when handlers run.
    loc.OnLanguageChanged([&] { seen.push_back("second:" + loc.Get("Play")); });

    EXPECT_TRUE(loc.SetLanguage("es"));
    EXPECT_TRUE(loc.SetLanguage("es"));  // no change, no notice
    EXPECT_FALSE(loc.SetLanguage("xx"));
    EXPECT_TRUE(loc.SetLanguage("ru"));
    // The change to "es" calls both handlers and the first removes itself, so the change to "ru"
    // reaches only the second. That removal must not make the running round skip the second
    // handler.
    EXPECT_EQ(seen, (std::vector<std::string>{"first:es", "second:Jugar", "second:Играть"}));
}

TEST(Localization, HandlerRemovedByAnEarlierOneIsNotCalled) {
    Localization loc = Shipped();
    int calls = 0, second = 0;
    // The variable second gets its id on the next line, before any notice is sent, so the capture
    // has to be by reference.
    loc.OnLanguageChanged([&] { loc.RemoveLanguageChanged(second); });
    second = loc.OnLanguageChanged([&] { ++calls; });
    // The first handler removes the second during this notice, so the list of handlers must be
    // checked again before each call.
    loc.SetLanguage("es");
    EXPECT_EQ(calls, 0);
}

}  // namespace localization_test
