/*
 * Holds the translation files to one shape and then checks that the installed texts follow the
 * chosen language. The first two tests parse the files themselves, without installing them, so a
 * mistake is reported against its file and term. They lean on each other: one proves that all
 * languages in a file have the same terms, which lets the other look for clashes between files in
 * English alone.
 */
#include "content/terms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/text/localization.h"

namespace terms_test {

namespace {

// Gathers the terms as a set, so their order in the file does not matter, and reports empty texts
// on the way.
std::set<std::string> TermsOf(const engine::DataNode& texts) {
    std::set<std::string> terms;
    for (const std::string& term : texts.Keys()) {
        EXPECT_FALSE(texts.String(term).empty()) << texts.File() << ": " << texts.Path() << "." << term;
        terms.insert(term);
    }
    return terms;
}

TEST(TermsTest, EveryFileGivesEveryTermInEveryLanguage) {
    engine::Device device;
    const auto files = content::TermFiles(device);
    // With no files the loop below would pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const engine::DataNode document = engine::DataNode::FromText(text.str(), file.filename().string());
        // Together with the loop over the known languages, the count also catches a language the
        // game does not know.
        EXPECT_EQ(document.Keys().size(), content::kLanguages.size()) << file;
        const std::set<std::string> english = TermsOf(document["en"]);
        for (std::string_view code : content::kLanguages) {
            EXPECT_EQ(TermsOf(document[code]), english) << file << " " << code;
        }
    }
}

TEST(TermsTest, NoTermIsGivenByTwoFiles) {
    // A later file would silently replace the other's texts.
    engine::Device device;
    std::map<std::string, std::string> owner;
    for (const auto& file : content::TermFiles(device)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const engine::DataNode document = engine::DataNode::FromText(text.str(), file.filename().string());
        for (const std::string& term : document["en"].Keys()) {
            // A failed emplace leaves the first file in place, so the message can name both.
            const auto [it, fresh] = owner.emplace(term, file.filename().string());
            EXPECT_TRUE(fresh) << term << " is in " << it->second << " and " << file.filename().string();
        }
    }
}

TEST(TermsTest, InstalledTermsFollowTheLanguage) {
    engine::Device device;
    content::InstallTerms(device);
    engine::Localization& texts = device.Texts();
    EXPECT_EQ(texts.Languages(), (std::vector<std::string>{"en", "es", "ru"}));
    // Read before any language is chosen, so English has to be the default.
    EXPECT_EQ(texts.Get("CLOSE"), "Close");
    ASSERT_TRUE(texts.SetLanguage("ru"));
    EXPECT_EQ(texts.Get("CLOSE"), "Закрыть");
}

}  // namespace

}  // namespace terms_test
