// The offline spawner's name table and the scenes in which it spawns nothing. The offline match
// itself, seven bots and then the player, is played in tests/play/registry_match_test.cpp.

#include <algorithm>
#include <set>

#include "engine/core/json.h"
#include "engine/fixture.h"
#include "game/bots/player_spawner.h"
#include "game/match/game_mode_manager.h"
#include "game/match/prefab_manager.h"
#include "game/match/team_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace registry_spawner_test {

using bots::PlayerSpawner;

namespace {

// Checks the bot name table that PlayerSpawner serves and the scenes in which it creates no
// avatars. The table tests read the shipped names and feed short JSON texts to the parser. The
// draw test swaps the table of one live spawner and counts what the static GetBotPlayerName
// returns, so the spawner component is created before the first draw. NoSpawning sets up managers
// and prefabs, lets sixty frames pass and looks for a PlayerManager.
class SpawnerTest : public enginetest::DeviceTest {};

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx. "Ø" takes
// two bytes and only its first one counts.
int Characters(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST_F(SpawnerTest, TheShippedTableHolds1989ShortUnsortedNamesOf1529Kinds) {
    const std::vector<std::string>& names = PlayerSpawner::ShippedBotNames();
    ASSERT_EQ(names.size(), 1989u);
    // The set drops repeats: 1989 entries less 1529 distinct names means 460 entries repeat an
    // earlier one, and the table has to keep them.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 1529u);
    EXPECT_FALSE(std::is_sorted(names.begin(), names.end()));
    auto some = [&](auto pred) { return std::count_if(names.begin(), names.end(), pred); };
    EXPECT_EQ(some([](const std::string& n) { return Characters(n) < 2 || Characters(n) > 20; }), 0);
    EXPECT_GT(some([](const std::string& n) { return n.find(' ') != std::string::npos; }), 0);
    EXPECT_GT(some([](const std::string& n) { return n.find('-') != std::string::npos; }), 0);
    EXPECT_GT(some([](const std::string& n) { return std::any_of(n.begin(), n.end(), ::isdigit); }), 0);
    // Fewer characters than bytes means the name holds a multi-byte character, so non-ASCII names
    // survive loading.
    EXPECT_GT(some([](const std::string& n) { return Characters(n) != static_cast<int>(n.size()); }), 0);
    EXPECT_GT(some([](const std::string& n) { return std::islower(static_cast<unsigned char>(n[0])); }), 0);
    // A spawner built on its own, on no scene object, already has the names, so they depend on no
    // start-up step.
    EXPECT_EQ(PlayerSpawner().botNames, names) << "every spawner holds the table";
}

TEST_F(SpawnerTest, ANamesFileIsRefusedForANameOutsideTwoToTwentyCharacters) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The limits count characters, not bytes, and include both ends: 2 and 20 pass, 0, 1 and 21 do
    // not. The second name has four two-byte letters, 24 bytes in all, and a limit on bytes would
    // refuse it.
    const Case cases[] = {
        {R"({"botNames": ["Al", "Twentycharacterslong"]})", true},
        {R"({"botNames": ["Ørvik-Åsmel Ødegrånd"]})", true},  // 20 characters, more bytes
        {R"({"botNames": ["A"]})", false},
        {R"({"botNames": ["Twentyonecharacterlon"]})", false},
        {R"({"botNames": [""]})", false},
        {R"({"botNames": [7]})", false},
        {R"({"names": []})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::DataNode root = engine::DataNode::FromText(c.text, "bot_names.json");
        if (c.accepted) {
            EXPECT_FALSE(PlayerSpawner::ParseBotNames(root).empty());
        } else {
            // A number in place of a name and a missing "botNames" key fail with the same error
            // type as a bad length.
            EXPECT_THROW(PlayerSpawner::ParseBotNames(root), engine::DataError);
        }
    }
}

TEST_F(SpawnerTest, EveryEntryIsDrawnFirstAndLastIncludedAndDuplicatesCountApart) {
    auto& spawner = engine::SceneObject::Create("Spawner").AddComponent<PlayerSpawner>();
    // Adding the component is enough to make it the Instance; no frame has run yet.
    EXPECT_EQ(PlayerSpawner::Instance.Get().Get(), &spawner);
    spawner.botNames = {"First", "Twice", "Middle", "Twice", "Last"};
    std::map<std::string, int> drawn;
    // Five entries share 5000 even draws, about 1000 each with a spread near 28, so 850 leaves
    // ample room for chance. "Twice" fills two entries and expects about 2000. A draw that missed
    // either end of the list would leave only three names.
    for (int i = 0; i < 5000; ++i) ++drawn[PlayerSpawner::GetBotPlayerName()];
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_GT(drawn["First"], 850);
    EXPECT_GT(drawn["Last"], 850);
    EXPECT_GT(drawn["Twice"], 2 * 850) << "a name listed twice is drawn twice as often";

    // The whole shipped table, over many draws.
    spawner.botNames = PlayerSpawner::ShippedBotNames();
    std::set<std::string> seen;
    // Each of the 1989 entries expects about 30 draws, which makes it practically impossible for a
    // name to stay unseen.
    for (int i = 0; i < 60000; ++i) seen.insert(PlayerSpawner::GetBotPlayerName());
    EXPECT_EQ(seen.size(), 1529u);
}

class NoSpawning : public SpawnerTest, public ::testing::WithParamInterface<bool> {};

// The tutorial scene (offline) and a maze played over a network spawn nothing, but names are
// still served.
TEST_P(NoSpawning, TheSpawnerOnlyServesNames) {
    // One flag picks both the scene and the mode: true is the tutorial played offline, false the
    // maze played online.
    const bool tutorial = GetParam();
    device_.Scenes().LoadNow(Register(tutorial ? PlayerSpawner::kTutorialScene : "HangarMazeOnline"));
    auto& modes = engine::SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
    match::GameModeManager::Instance = &modes;
    modes.isOfflineCampaignMode = tutorial;
    auto prefab = engine::SceneObject::CreateTemplate("Avatar");
    auto& hub = prefab->AddComponent<player::PlayerManager>();
    auto& prefabs = engine::SceneObject::Create("Prefabs").AddComponent<match::PrefabManager>();
    // Player and bot share one prefab with a PlayerManager on it, so a spawn of either kind would
    // show up in the search below. The template itself is not found by that search.
    prefabs._playerPrefab = &hub;
    prefabs._botPlayerPrefab = &hub;
    engine::SceneObject::Create("Teams").AddComponent<match::TeamManager>();

    engine::SceneObject::Create("Spawner").AddComponent<PlayerSpawner>();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(engine::FindObjectsOfType<player::PlayerManager>().empty());
    const std::string name = PlayerSpawner::GetBotPlayerName();
    const auto& names = PlayerSpawner::ShippedBotNames();
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
}

INSTANTIATE_TEST_SUITE_P(Scenes, NoSpawning, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Tutorial" : "NetworkMatch"); });

}  // namespace

}  // namespace registry_spawner_test
