/*
 * Checks that progress survives being written to disk and read by a new session. The usual pattern
 * is a phone in an inner scope that fills and saves, then a second phone on the same profile that
 * reads, so nothing can pass through memory. Data goes to two places, a save file and the
 * preferences, and the bool argument of the owner's calls selects between them. Further tests
 * cover the order of effects during loading, saving in a match, files that cannot be opened, and
 * which owner holds the shared instance.
 */
#include <gtest/gtest.h>

#include "engine/core/datetime.h"
#include "engine/storage/file_io.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "game/economy/mission_records.h"
#include "game/foundation/save_serializers.h"
#include "game/match/game_manager.h"
#include "progress_phone.h"

namespace save_test {

using namespace foundation;
using progresstest::Phone;

namespace {

/// Files of the profile whose names end with `suffix`.
std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& folder, std::string_view suffix) {
    // Looks at the folder itself, not at its subfolders. The iteration order is unspecified, so
    // callers should not depend on the order of the result.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Only the end of the name counts: the suffix ".unreadable.2" does not match a file ending
        // in ".unreadable".
        if (entry.path().filename().string().ends_with(suffix)) found.push_back(entry.path());
    }
    return found;
}

economy::MissionInPlay AMission() {
    economy::MissionInPlay m;
    m.missionId = 4;
    m.missionName = "Sharp eyes";
    // The tasks differ in each field, so entries that were swapped or read twice would show up
    // after loading.
    m.missionTasks = {{economy::MissionParamEnum::headshots, false, 2.5f},
                      {economy::MissionParamEnum::gunUpgrade, true, 1}};
    m.isCompleted = true;
    m.totalRoundsPlayed = 3;
    m.rewardStar = 2;
    return m;
}

/// A record with no field at its default.
void FillRecord(GameData& g) {
    // These values are repeated by hand in ExpectFilledRecord, so a change here needs the same
    // change there. A new saved field belongs in both, with a value that differs from its default,
    // or its loss would go unnoticed.
    g.SetCash(1234);
    // Negative on purpose: gold is not clamped, neither when written nor when the setter runs
    // again on loading.
    g.SetGold(-7);
    g.SetKills(40);
    g.SetVictories(6);
    g.SetDeaths(21);
    g.SetGamesPlayed(13);
    g.SetDayCount(3);
    g.SetMedKit(2);
    g.SetDbMaxDayCount(10);
    g.SetFreeGunUpgrade(1);
    g.SetExperience(310);
    g.SetIsUserGetSignUpBonus(true);
    g.SetLevel(9);
    g.SetLastGiftDateTime(engine::DateTime(2026, 2, 3, 4, 5, 6, engine::DateTimeKind::Utc));
    // The empty second entry must come back as an entry and not be skipped.
    g.unlockedAchievementsName = {"First blood", ""};
    g.Unlockgun.customList = {"P26", "AKM"};
    g.Unlockplayer.customList = {"MornePrivate"};
    g.RentgunsList.customList = {"Saiga"};
    g.upgradeLevel.AddPrivate("AKM", 2);
    g.ammoCount.AddPrivate("FragGrenade", 5);
    g.killCount.AddPrivate("P26", 30);
    g.equipedPrimaryGunName = "AKM";
    g.equipedSecondaryGunName = "HK45";
    g.equipedPlayerName = "MornePrivate";
    g.preEquipedPrimaryGunName = "MK18";
    g.preEquipedSecondaryGunName = "";
    g.achievementData.AddOrUpdate("Achievements", "{\"a\":1}");
    // The values follow the declaration order of the fields. The last one is false because a new
    // profile starts with a free crate, so a lost value would read as true.
    g.playerProfile = {"Meera", true, true, true, false, false};
    g.gameSettings = {2.5f, 3, false, true, true, false, RegionCode::India};
    // This date and the two below use Local, no stated kind and Utc, so that the kind is tested
    // along with the time.
    g.LastClaimCrateDateTime = engine::DateTime(2026, 1, 1, engine::DateTimeKind::Local);
    g.LastXpandCashBonusTime = engine::DateTime(2025, 12, 31, 23, 0, 0);
    g.LastPropackTime = engine::DateTime(2026, 7, 8, 9, 10, 11, engine::DateTimeKind::Utc);
    g.SetDiamond(77);
    g.SetXpBoosterOwned(1);
    g.SetAdFreeOwned(1);
    g.SetDefualtDiamond(1);
    g.SetFbLikeReward(1);
    g.CompletedMissions().Add(2, 3);
    // The five numbers all differ, so two exchanged fields cannot cancel out in the comparison.
    g.Pending2XClaimData().pending2XClaims.push_back({TwoXClaimType::levelUpgrade, 4, 100, 20, 1, 50});
    // Two items instead of the three defaults, to show that loading does not top up a stored
    // container.
    g.UnlockedPlayerItems() = {{7, true}, {15, false}};
    g.UnlockedTextures() = {1, 4};
    g.SetEquippedTexture(4);
}

void ExpectSameDate(engine::DateTime a, engine::DateTime b) {
    EXPECT_EQ(a, b);
    // The kind is compared on its own, so a date that returns with the right time but the wrong
    // kind still fails.
    EXPECT_EQ(a.Kind(), b.Kind());
}

void ExpectFilledRecord(GameData& g) {
    EXPECT_EQ(g.Cash(), 1234);
    EXPECT_EQ(g.Gold(), -7);
    EXPECT_EQ(g.Kills(), 40);
    EXPECT_EQ(g.Victories(), 6);
    EXPECT_EQ(g.Deaths(), 21);
    EXPECT_EQ(g.GamesPlayed(), 13);
    EXPECT_EQ(g.DayCount(), 3);
    EXPECT_EQ(g.MedKit(), 2);
    EXPECT_EQ(g.DbMaxDayCount(), 10);
    EXPECT_EQ(g.FreeGunUpgrade(), 1);
    EXPECT_EQ(g.Experience(), 310);
    EXPECT_TRUE(g.IsUserGetSignUpBonus());
    EXPECT_EQ(g.Level(), 9);
    ExpectSameDate(g.LastGiftDateTime(), engine::DateTime(2026, 2, 3, 4, 5, 6, engine::DateTimeKind::Utc));
    EXPECT_EQ(g.unlockedAchievementsName, (std::vector<std::string>{"First blood", ""}));
    EXPECT_EQ(g.Unlockgun.customList, (std::vector<std::string>{"P26", "AKM"}));
    EXPECT_EQ(g.Unlockplayer.customList, (std::vector<std::string>{"MornePrivate"}));
    EXPECT_EQ(g.RentgunsList.customList, (std::vector<std::string>{"Saiga"}));
    EXPECT_EQ(g.upgradeLevel["AKM"], 2);
    EXPECT_EQ(g.ammoCount["FragGrenade"], 5);
    EXPECT_EQ(g.killCount["P26"], 30);
    EXPECT_EQ(g.equipedPrimaryGunName, "AKM");
    EXPECT_EQ(g.equipedSecondaryGunName, "HK45");
    EXPECT_EQ(g.equipedPlayerName, "MornePrivate");
    EXPECT_EQ(g.preEquipedPrimaryGunName, "MK18");
    EXPECT_EQ(g.preEquipedSecondaryGunName, "");
    EXPECT_EQ(g.achievementData["Achievements"], "{\"a\":1}");
    EXPECT_EQ(g.playerProfile.playerName, "Meera");
    EXPECT_TRUE(g.playerProfile.hasProPackActivated && g.playerProfile.hasPropackOwned &&
                g.playerProfile.hasXp150BoostActivated);
    EXPECT_FALSE(g.playerProfile.hasXp200BoostActivated || g.playerProfile.haveFreeCrate);
    EXPECT_EQ(g.gameSettings.mouseSensitivity, 2.5f);
    EXPECT_EQ(g.gameSettings.musicVolume, 3);
    EXPECT_FALSE(g.gameSettings.sfxOn || g.gameSettings.autoFire);
    EXPECT_TRUE(g.gameSettings.selfDamage && g.gameSettings.leftHandControls);
    EXPECT_EQ(g.gameSettings.regionCode, RegionCode::India);
    ExpectSameDate(g.LastClaimCrateDateTime, engine::DateTime(2026, 1, 1, engine::DateTimeKind::Local));
    ExpectSameDate(g.LastXpandCashBonusTime, engine::DateTime(2025, 12, 31, 23, 0, 0));
    ExpectSameDate(g.LastPropackTime, engine::DateTime(2026, 7, 8, 9, 10, 11, engine::DateTimeKind::Utc));
    EXPECT_EQ(g.Diamond(), 77);
    EXPECT_EQ(g.XpBoosterOwned(), 1);
    EXPECT_EQ(g.AdFreeOwned(), 1);
    EXPECT_EQ(g.DefualtDiamond(), 1);
    EXPECT_EQ(g.FbLikeReward(), 1);
    EXPECT_EQ(g.FbLoginReward(), 0);
    EXPECT_EQ(g.CompletedMissions()[2], 3);
    // A failed ASSERT leaves this helper only; the calling test goes on. It is needed here because
    // the next line reads the first element.
    ASSERT_EQ(g.Pending2XClaimData().pending2XClaims.size(), 1u);
    const TwoXClaim& claim = g.Pending2XClaimData().pending2XClaims[0];
    EXPECT_EQ(claim.claimType, TwoXClaimType::levelUpgrade);
    // Comparing whole lists prints all five numbers when one of them is wrong.
    EXPECT_EQ(std::vector<int>({claim.completedClaimNumber, claim.cash, claim.gold, claim.diamond, claim.exp}),
              std::vector<int>({4, 100, 20, 1, 50}));
    ASSERT_EQ(g.UnlockedPlayerItems().size(), 2u) << "no default items are added to a stored container";
    EXPECT_EQ(g.UnlockedPlayerItems()[0].itemId, 7);
    EXPECT_FALSE(g.UnlockedPlayerItems()[1].isEquipped);
    EXPECT_EQ(g.UnlockedTextures(), (std::vector<std::uint8_t>{1, 4}));
    EXPECT_EQ(g.EquippedTexture(), 4);
}

}  // namespace

// A type added to the save format should get a SaveData call here and a matching load after the
// restart. The load must name the same type, key and location.
TEST(Save, EverySavedTypeSurvivesARestart) {
    TempFolder profile;
    {
        Phone phone(profile.Path());
        FillRecord(phone.Data());
        phone.owner->SaveGameData(false);

        DataManager& o = *phone.owner;
        // The last argument sends a value to the preferences when true and to the save file when
        // false. The calls mix both, so each location sees several types.
        o.SaveData(AMission(), "currentMission", true);
        o.SaveData(true, "flag", false);
        o.SaveData(-3, "count", true);
        o.SaveData(0.25f, "HudFireScale", false);
        o.SaveData(engine::Vector3{1, -2, 3}, "HudFirePosition", false);
        o.SaveData(engine::DateTime(2027, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc), "unlocktimeAKM", false);
        // Saved as a plain vector and read back with LoadList instead of LoadData.
        o.SaveData(std::vector<int>{4, 5}, "list", true);
        ObservableStringList weapons;
        // An empty string at the front checks that a list does not lose or shift entries around
        // it.
        weapons.customList = {"", "HK45"};
        o.SaveData(weapons, "weapons", false);
        ObservableStringListForPlayer outfits;
        outfits.customList = {"StandardOutfit"};
        o.SaveData(outfits, "outfits", true);
        // Covers a negative value and an empty key, which must both be kept apart from a missing
        // entry.
        o.SaveData(CustomDictionaryInt(std::vector<DictionaryAlternativeInt>{{"AKM", -1}, {"", 0}}), "ints", false);
        o.SaveData(CustomDictionaryString(std::vector<DictionaryAlternativeString>{{"k", ""}}), "texts", true);
        o.SaveData(DictionaryAlternativeInt{"P26", 9}, "int entry", false);
        o.SaveData(DictionaryAlternativeString{"P26", "nine"}, "text entry", false);
        o.SaveData(CompletedMission{5, 1}, "mission entry", true);
        o.SaveData(TwoXClaim{TwoXClaimType::roundComplete, 1, 2, 3, 4, 5}, "claim", true);
        o.SaveData(economy::MissionTaskInPlay{economy::MissionParamEnum::rentCrate, true, 0.5f}, "task", true);
        o.SaveData(PlayerItemData{200, true}, "item", false);
        o.SaveData(GameSettings{}, "settings", false);
        o.SaveData(PlayerProfileData{"Ada", false, true, false, true, false}, "profile", false);
    }

    // Opened only after the first phone is gone, so these values come from the files.
    Phone restarted(profile.Path());
    ExpectFilledRecord(restarted.Data());
    DataManager& o = *restarted.owner;
    economy::MissionInPlay m = o.LoadData<economy::MissionInPlay>("currentMission", true);
    EXPECT_EQ(m.missionName, "Sharp eyes");
    ASSERT_EQ(m.missionTasks.size(), 2u);
    EXPECT_EQ(m.missionTasks[0].param, economy::MissionParamEnum::headshots);
    EXPECT_EQ(m.missionTasks[0].currentValue, 2.5f);
    EXPECT_TRUE(m.missionTasks[1].isCompleted);
    // The bool joins the numbers as 1, which is why the expected list ends in 1.
    EXPECT_EQ(std::vector<int>({m.missionId, m.totalRoundsPlayed, m.rewardStar, m.isCompleted}),
              std::vector<int>({4, 3, 2, 1}));
    EXPECT_TRUE(o.LoadData<bool>("flag", false));
    EXPECT_EQ(o.LoadData<int>("count", true), -3);
    EXPECT_EQ(o.LoadData<float>("HudFireScale", false), 0.25f);
    EXPECT_EQ(o.LoadData<engine::Vector3>("HudFirePosition", false), (engine::Vector3{1, -2, 3}));
    ExpectSameDate(o.LoadData<engine::DateTime>("unlocktimeAKM", false),
                   engine::DateTime(2027, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc));
    EXPECT_EQ(o.LoadList<int>("list", true), (std::vector<int>{4, 5}));
    EXPECT_EQ(o.LoadData<ObservableStringList>("weapons", false).customList, (std::vector<std::string>{"", "HK45"}));
    EXPECT_EQ(o.LoadData<ObservableStringListForPlayer>("outfits", true).customList,
              (std::vector<std::string>{"StandardOutfit"}));
    CustomDictionaryInt ints = o.LoadData<CustomDictionaryInt>("ints", false);
    ASSERT_EQ(ints.Count(), 2);
    // Read by position instead of by key, which also checks the stored order.
    EXPECT_EQ(ints.customList[0].value, -1);
    EXPECT_EQ(ints.customList[1].key, "");
    EXPECT_EQ(o.LoadData<CustomDictionaryString>("texts", true)["k"], "");
    EXPECT_EQ(o.LoadData<DictionaryAlternativeInt>("int entry", false).value, 9);
    EXPECT_EQ(o.LoadData<DictionaryAlternativeString>("text entry", false).value, "nine");
    EXPECT_EQ(o.LoadData<CompletedMission>("mission entry", true).key, 5);
    EXPECT_EQ(o.LoadData<TwoXClaim>("claim", true).exp, 5);
    EXPECT_EQ(o.LoadData<economy::MissionTaskInPlay>("task", true).param, economy::MissionParamEnum::rentCrate);
    EXPECT_EQ(o.LoadData<PlayerItemData>("item", false).itemId, 200);
    EXPECT_EQ(o.LoadData<GameSettings>("settings", false).musicVolume, 8);
    EXPECT_EQ(o.LoadData<PlayerProfileData>("profile", false).playerName, "Ada");
}

TEST(Save, LoadingRunsTheSettersInTheirSavedOrder) {
    TempFolder profile;
    {
        Phone phone(profile.Path());
        // A separate record that the owner does not know. Its fields are set directly, since the
        // setter would already have turned -40 into 0.
        GameData edited;
        edited._cash = -40;  // as an older build or an edited save may hold
        edited._gold = 5;
        // Stored under the key from which the owner loads its record, so the next session takes it
        // for its own.
        phone.owner->SaveData(edited, "gamedata", false);
    }
    Phone restarted(profile.Path());
    // Has to come before the first Data() call: the loading itself produces the reports checked
    // below.
    restarted.SignIn();
    GameData& g = restarted.Data();
    // The stored -40 went through the setter during loading, which clamped it.
    EXPECT_EQ(g.Cash(), 0);
    std::vector<std::string> names;
    for (const auto& [name, value] : restarted.notifications) names.push_back(name);
    // The whole list is compared, so it fixes the order and also shows that the other setters
    // stayed silent towards the screens.
    EXPECT_EQ(names, (std::vector<std::string>{"cash", "gold", "kill", "victory", "deaths", "gameplay"}));
    EXPECT_EQ(restarted.notifications[0].second, "0");
    for (const char* key :
         {"cash", "gold", "kill", "win", "dth", "gp", "days", "med", "mDay", "fUp", "xp", "sb", "lvl", "lgdt"}) {
        // These keys are reported even where the stored value is only a default, because loading
        // runs the setter regardless.
        EXPECT_NE(restarted.Cloud(key), "(none)") << key;
    }
    EXPECT_EQ(restarted.Cloud("uGn"), "(none)") << "the lists are assigned, not reported";
    EXPECT_EQ(g.Unlockgun.propertyName, "uGn") << "given again by the initialisation";
    // Loads the stored record directly, without the owner's initialisation, and so shows what the
    // file itself holds.
    EXPECT_EQ(restarted.owner->LoadData<GameData>("gamedata", false).Unlockgun.propertyName, "")
        << "a container's cloud name is not saved";
}

TEST(Save, ScreensThatReadTheRecordWhileItLoadsDoNotLoadItAgain) {
    TempFolder profile;
    {
        Phone phone(profile.Path());
        phone.Data().SetCash(60);
        phone.owner->SaveGameData(false);
    }
    Phone restarted(profile.Path());
    int reads = 0;
    // Added before the first Data() call, so the listener is already in place when loading begins
    // to notify.
    restarted.owner->propertyValueChanged.Add([&](const std::string&, const AnyValue&) {
        ++reads;
        // Calls back into the owner in the middle of the load. Without a guard this would start
        // another load, which would notify again and so on.
        restarted.owner->Gamedata();
    });
    EXPECT_EQ(restarted.Data().Cash(), 60);
    // Six setters notify during a load, so six calls mean that the record was loaded once.
    EXPECT_EQ(reads, 6);
}

TEST(Save, OnlyCompulsorySavesWriteDuringAMatch) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.Data().SetCash(900);
    engine::SceneObject& match = engine::SceneObject::Create("Match");
    // The presence of this component is what makes the owner treat the game as being in a match.
    match.AddComponent<match::GameManager>();

    phone.owner->SaveGameData(false);
    // The three checks stand for the main record, a companion in the save file and a value in the
    // preferences; an ordinary save must skip them all.
    EXPECT_FALSE(phone.Saved("gamedata"));
    EXPECT_FALSE(phone.Saved("playerItemData"));
    EXPECT_FALSE(phone.Saved("dia", true));

    // The argument marks the save as compulsory, which lets it through during the match.
    phone.owner->SaveGameData(true);
    EXPECT_TRUE(phone.Saved("gamedata"));
    EXPECT_TRUE(phone.Saved("playerItemData"));
    EXPECT_TRUE(phone.Saved("dia", true));
    EXPECT_TRUE(phone.Saved(NewVariables::kXpBoosterKey));

    phone.Data().SetCash(50);
    engine::Destroy(match);
    // Destroy takes effect only when a frame runs. Without this step the match would still count
    // and the save below would be skipped.
    phone.device.Step(0.02f);
    phone.owner->SaveGameData(false);
    // Reads from the store, not from memory: 900 was the amount written during the match, so 50
    // proves that the later save went through.
    EXPECT_EQ(phone.owner->LoadData<GameData>("gamedata", false).Cash(), 50) << "after the match, any save writes";
}

// Walks one profile through three states: sealed with one password, opened with another, then
// damaged. In the last two the player starts from a new record, and the old data must remain on
// disk under another name.
TEST(Save, AnUnreadableRecordIsKeptAsideAndNotOverwritten) {
    TempFolder profile;
    {
        Phone phone(profile.Path(), "the first password");
        phone.Data().SetCash(5000);
        phone.Data().SetDiamond(40);
        phone.owner->SaveGameData(false);
    }
    {
        Phone changed(profile.Path(), "another password");
        EXPECT_EQ(changed.Data().Cash(), 0) << "a new record";
        // The dangerous moment: this save writes to the same names, so the earlier files have to
        // be set aside before it.
        changed.owner->SaveGameData(false);
    }
    {
        Phone reader(profile.Path(), "the first password");
        // The save types have to be registered before the stores below can read a record, since
        // this session never loads one through its owner.
        DataManager::InitializeSerializer();
        const auto& types = reader.device.SaveTypes();
        // Opens the set-aside copy directly with the password that sealed it, bypassing the owner.
        engine::SecureStore saves = engine::SecureStore::InFile(profile / "save.dat.unreadable", types);
        EXPECT_EQ(saves.Load<GameData>("gamedata", "the first password").Cash(), 5000) << "the progress is kept";
        // The preferences are a separate file and are set aside on their own, so the diamonds need
        // their own check.
        engine::Preferences prefs(profile / "preferences.json.unreadable");
        engine::SecureStore inPrefs = engine::SecureStore::InPreferences(prefs, types);
        EXPECT_EQ(inPrefs.Load<int>("dia", "the first password"), 40) << "and so are the diamonds";
    }
    // Loading and saving both met the unreadable data, yet no second copy may appear.
    EXPECT_EQ(FilesEndingWith(profile.Path(), ".unreadable.2").size(), 0u) << "one copy each";

    // A damaged file is kept too, before a save starts the store again.
    Overwrite(profile / "save.dat", "damage");
    Phone damaged(profile.Path(), "the first password");
    EXPECT_EQ(damaged.Data().Cash(), 0);
    damaged.owner->SaveGameData(false);
    // The plain name is still taken by the first copy, so the next one gets the number 2 and the
    // earlier progress is not replaced.
    EXPECT_EQ(*engine::ReadFile(profile / "save.dat.unreadable.2"), "damage");
}

TEST(Save, WithoutAScenePasswordEachProfileSealsWithItsOwnSecret) {
    TempFolder first, second;
    {
        Phone phone(first.Path());
        phone.Data().SetGold(321);
        phone.owner->SaveGameData(false);
    }
    std::filesystem::path secret = first / DataManager::kPasswordFile;
    ASSERT_TRUE(std::filesystem::exists(secret));
    // Read and write for the owner of the file and nothing for group or others, compared as an
    // exact set.
    EXPECT_EQ(std::filesystem::status(secret).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The phone is a temporary that lives until the end of this statement, so its record can be
    // read here and the profile is free again afterwards.
    EXPECT_EQ(Phone(first.Path()).Data().Gold(), 321) << "the same secret after a restart";

    // Copies the save but not the secret, so the second profile seals with a different one and
    // falls back to a new record with no gold.
    std::filesystem::copy_file(first / "save.dat", second / "save.dat");
    EXPECT_EQ(Phone(second.Path()).Data().Gold(), 0) << "another profile cannot open it";
}

TEST(Save, TypedLoadsGiveTheDefaultOnAMissingKey) {
    TempFolder profile;
    Phone phone(profile.Path());
    DataManager& o = *phone.owner;
    // Runs the same checks on the save file and on the preferences, which must agree on what a
    // missing key means.
    for (bool preferences : {false, true}) {
        EXPECT_FALSE(o.LoadData<bool>("none", preferences));
        EXPECT_EQ(o.LoadData<int>("none", preferences), 0);
        EXPECT_EQ(o.LoadData<float>("none", preferences), 0.f);
        EXPECT_EQ(o.LoadData<engine::Vector3>("none", preferences), engine::Vector3{});
        EXPECT_TRUE(o.LoadData<engine::DateTime>("none", preferences).IsEmpty());
        EXPECT_TRUE(o.LoadList<std::string>("none", preferences).empty());
        EXPECT_FALSE(o.ExistsData("none", preferences));
        // Deleting a key that does not exist has to pass without an exception.
        o.DeleteData("none", preferences);
    }
    o.SaveData(3, "three", true);
    // The stored int 3 is not converted to 3.0; a load with a different type behaves like a
    // missing key.
    EXPECT_EQ(o.LoadData<float>("three", true), 0.f) << "another type reads as the default";
    EXPECT_FALSE(o.ExistsData("three", false)) << "the two locations are apart";
}

TEST(Save, TheFirstLiveOwnerTakesTheInstance) {
    TempFolder profile;
    Phone phone(profile.Path());
    // Created while the first owner is alive, so it must leave the shared instance alone.
    DataManager& second = engine::SceneObject::Create("Progress 2").AddComponent<DataManager>();
    EXPECT_EQ(DataManager::Instance.Get().Get(), phone.owner);
    EXPECT_NE(&second, phone.owner);

    engine::Destroy(phone.owner->Object());
    // The destruction takes place in this frame; until then the first owner still counts.
    phone.device.Step(0.02f);
    // The instance becomes empty and does not pass to the second owner. Only an owner created
    // afterwards takes it.
    EXPECT_EQ(DataManager::Instance.Get().Get(), nullptr);
    DataManager& menus = engine::SceneObject::Create("Progress 3").AddComponent<DataManager>();
    EXPECT_EQ(DataManager::Instance.Get().Get(), &menus) << "the destroyed owner no longer counts";
    // Three owners were created in this test, yet a single login subscription remains, so neither
    // the destroyed owner nor the extra one leaves a handler behind.
    EXPECT_EQ(phone.aws->newUserLoggedIn.Count(), 1u) << "the destroyed owner unsubscribed";
}

}  // namespace save_test
