// Every sound the game can ask for has an item once the content is installed. The ids are read
// from the game's own sources (the literals and named constants its sound calls pass, and the
// shared sound names), and from the weapon tables that name the guns' sounds, so an id added to
// the code is checked without this file changing. The ids the code keeps empty on purpose play
// nothing and need no item.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "content/install.h"
#include "content/weapons/gun_sounds.h"
#include "content/weapons/gun_table.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/fixture.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"

namespace sound_ids_test {

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The game layer's sources, path to text.
std::map<std::string, std::string> GameSources() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QM_SOURCE_DIR) / "game")) {
        const auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h") files[entry.path().string()] = Read(entry.path());
    }
    return files;
}

/// The text of every `name = "..."` the sources define.
std::map<std::string, std::string> StringConstants(const std::map<std::string, std::string>& files) {
    static const std::regex definition(R"re(\b(\w+)\s*=\s*"([^"]*)"\s*;)re");
    std::map<std::string, std::string> values;
    for (const auto& [path, text] : files)
        for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
            values.emplace((*it)[1].str(), (*it)[2].str());
    return values;
}

/// Every id the game code names for a sound: what its sound calls pass (a literal, or a constant
/// resolved by its name), every constant named as a sound or a tune, and the shared sound names.
/// Arguments that are fields or parameters come from data the content sets (the guns' tables).
std::set<std::string> IdsInTheCode() {
    const auto files = GameSources();
    const auto constants = StringConstants(files);
    static const std::regex call(
        R"re(\b(?:PlaySFX|PlaySFXIfNotPlaying|PlayMusic|PlayMusicThoughPlaying|PlaySound|PlaySoundIfNotPlaying|StopAudio|ChangePitch)\(\s*([^,)]+))re");
    static const std::regex literal(R"re(^"([^"]*)"$)re");
    static const std::regex named(R"re(\b(\w*(?:Sound|Music)(?:Name)?)\s*=\s*"([^"]*)"\s*;)re");
    std::set<std::string> ids;
    for (const auto& [path, text] : files) {
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            std::string argument = (*it)[1].str();
            while (!argument.empty() && argument.back() == ' ') argument.pop_back();
            std::smatch quoted;
            if (std::regex_match(argument, quoted, literal)) {
                ids.insert(quoted[1].str());
                continue;
            }
            // A constant: kName, or a shared name of the game's constants.
            const auto colon = argument.rfind(':');
            const std::string name = argument.substr(colon == std::string::npos ? 0 : colon + 1);
            const bool constant =
                std::regex_match(name, std::regex("k[A-Z]\\w*")) || argument.find("Constants::") != std::string::npos;
            if (auto found = constants.find(name); constant && found != constants.end()) ids.insert(found->second);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) ids.insert((*it)[2].str());
    }
    // The shared names: the block of sound names in the game's constants.
    const std::string shared = files.at((fs::path(QM_SOURCE_DIR) / "game/foundation/constants.h").string());
    const auto from = shared.find("// Sounds.");
    const auto to = shared.find("\n\n", from);
    EXPECT_NE(from, std::string::npos) << "the constants' block of sound names moved";
    const std::string block = shared.substr(from, to - from);
    static const std::regex value(R"re(=\s*"([^"]*)")re");
    for (std::sregex_iterator it(block.begin(), block.end(), value), end; it != end; ++it) ids.insert((*it)[1].str());
    return ids;
}

class SoundIds : public enginetest::DeviceTest {
protected:
    SoundIds() {
        engine::Screen::SetSize(1280, 720);
        engine::UiSystem::Ensure();
        content::Install(device_);
    }
};

TEST_F(SoundIds, EverySoundTheGameCanPlayHasAnItem) {
    std::set<std::string> ids = IdsInTheCode();
    // The scan finds what it should: a tune, a sound named in a call, one behind a constant.
    for (const char* id : {"Game Play Live Music", "Loading Music", "Round Complete", "Kill sound", "explosion"})
        EXPECT_TRUE(ids.count(id)) << id << " was not found in the code";
    ASSERT_TRUE(ids.count("")) << "the sounds kept empty on purpose";
    ids.erase("");
    for (const auto& row : content::weapons::Guns())
        for (const std::string& id : content::weapons::GunSoundIds(row)) ids.insert(id);
    for (const std::string& id : content::weapons::FixedSoundIds()) ids.insert(id);

    engine::AudioLibrary& library = engine::AudioPlayer::Current().Library();
    for (const std::string& id : ids) {
        const engine::AudioItem* item = library.Find(id);
        EXPECT_TRUE(item && !item->clips.empty()) << "no sound for \"" << id << "\"";
    }
}

TEST_F(SoundIds, TheMatchMusicIsALoopingTuneInTheMusicCategory) {
    engine::AudioItem* music = engine::AudioPlayer::Current().Find("Game Play Live Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->category, engine::kMusicCategory);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->spatialBlend, 0.f);
}

}  // namespace

}  // namespace sound_ids_test
