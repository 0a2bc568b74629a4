// The shipped mission catalogue and its texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "content/hud/match_hud.h"
#include "content/player/avatar_templates.h"
#include "content/terms.h"
#include "engine/core/device.h"
#include "engine/fixture.h"
#include "engine/render/screen.h"
#include "engine/text/localization.h"
#include "engine/ui/selectable.h"
#include "game/economy/mission_records.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"

namespace missions_data_test {

using economy::MissionParamEnum;

namespace {

// Members are set up in the order they are declared, so the device exists before the scope is
// opened on it, and the scope is open when the catalogue is fetched. Keep that order. The
// catalogue is a const reference to a shared instance, so the tests only read it.
class MissionData : public testing::Test {
protected:
    engine::Device device;
    engine::DeviceScope scope{device};
    const economy::MissionsDataHolder& catalogue = economy::MissionsDataHolder::Instance();
};

// True for the kinds finished by renting, claiming, unlocking or upgrading; the first-mission test
// uses it to keep these out of mission 1.
bool IsMenuKind(MissionParamEnum kind) {
    return kind == MissionParamEnum::rentCrate || kind == MissionParamEnum::claimFreeCrate ||
           kind == MissionParamEnum::gunRent || kind == MissionParamEnum::gunUnlock ||
           kind == MissionParamEnum::gunUpgrade;
}

/// The placeholders a text uses, by name.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> names;
    // Matches names in capitals between "{[" and "]}", so "{[GUN]}" yields GUN, while a name with
    // small letters or digits is not seen. The set drops repeats and order, which lets a
    // translation move its placeholders around.
    static const std::regex pattern(R"(\{\[([A-Z]+)\]\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

}  // namespace

TEST_F(MissionData, ThirtyMissionsInOrderCoverEveryKind) {
    ASSERT_EQ(catalogue.Count(), 30);
    std::set<int> kinds;
    for (int i = 0; i < catalogue.Count(); ++i) {
        const economy::MissionTasksData& mission = catalogue.missionsDataList[static_cast<std::size_t>(i)];
        // The id is the list position plus one: index 0 holds id 1 and "Mission1". Inserting a
        // mission in the middle means renumbering those after it.
        EXPECT_EQ(mission.missionId, i + 1);
        EXPECT_EQ(mission.missionName, "Mission" + std::to_string(i + 1));
        EXPECT_FALSE(mission.missionTasks.empty()) << mission.missionId;
        for (const economy::MissionTask& task : mission.missionTasks) kinds.insert(static_cast<int>(task.missionParam));
    }
    // The set counts each kind once however many tasks use it, so this fails if the last task of
    // some kind is dropped or a new kind comes into use.
    EXPECT_EQ(kinds.size(), 20u);
}

TEST_F(MissionData, StarTiersAreOrderedAndRewardsRise) {
    int lastCash = 0;
    for (const economy::MissionTasksData& mission : catalogue.missionsDataList) {
        // Three stars need fewer rounds than two. With the next check, the three-star limit is at
        // least 1 and so the two-star limit at least 2.
        EXPECT_LT(mission.threeStar.maxRound, mission.twoStar.maxRound) << mission.missionId;
        EXPECT_GE(mission.threeStar.maxRound, 1) << mission.missionId;
        // Starting from 0, the first mission must pay something and each later one strictly more
        // than the one before; an equal reward fails.
        EXPECT_GT(mission.threeStar.cashReward, lastCash) << "mission " << mission.missionId << " pays more";
        lastCash = mission.threeStar.cashReward;
        EXPECT_GT(mission.retryReward.cashReward, 0) << mission.missionId;
    }
}

TEST_F(MissionData, TasksNameOnlyWeaponsTheCatalogueHolds) {
    const foundation::WeaponUpgradeDataHolder& weapons = foundation::WeaponUpgradeDataHolder::Instance();
    for (const economy::MissionTasksData& mission : catalogue.missionsDataList) {
        for (const economy::MissionTask& task : mission.missionTasks) {
            const std::string where = "mission " + std::to_string(mission.missionId);
            EXPECT_EQ(task.taskRule, economy::TaskCompletionRules::Greater_Or_Equal) << where;
            // Upgrade levels count from 0, so that kind gets 1 added: a value of 0 becomes 1 and
            // passes, while 0 for any other kind fails. Together with the upper limit below, an
            // upgrade task may hold 0, 1 or 2.
            EXPECT_GT(task.value + (task.missionParam == MissionParamEnum::gunUpgrade ? 1 : 0), 0) << where;
            // An empty name means the task asks for no particular weapon, so there is nothing to
            // look up. The switch below decides which kinds may leave it empty.
            if (!task.requiredGun.empty()) {
                EXPECT_NE(weapons.GetWeaponUpgradeDataOf(task.requiredGun), nullptr)
                    << where << ": " << task.requiredGun;
            }
            // A kind not listed here falls to the default and is not checked further, so a new
            // kind that needs a weapon has to be added by hand.
            switch (task.missionParam) {
                case MissionParamEnum::killWithGun:
                case MissionParamEnum::killInRowWithGun:
                case MissionParamEnum::killWithBat:
                case MissionParamEnum::killWithKnife:
                case MissionParamEnum::useMedkit:
                case MissionParamEnum::useKnife:
                case MissionParamEnum::useRemoteC4:
                case MissionParamEnum::useGrenade:
                case MissionParamEnum::usePulsePistol:
                case MissionParamEnum::gunRent:
                case MissionParamEnum::gunUnlock:
                    EXPECT_FALSE(task.requiredGun.empty()) << where;
                    break;
                case MissionParamEnum::gunUpgrade:
                    EXPECT_FALSE(task.requiredGun.empty()) << where;
                    EXPECT_LE(task.value, 2) << where << ": upgrade levels count from 0";
                    break;
                case MissionParamEnum::killInRounds:
                    EXPECT_GT(task.totalRounds, 0) << where;
                    break;
                default:
                    break;
            }
        }
    }
}

TEST_F(MissionData, TheFirstMissionIsPlayedInAnOfflineMatchWithTheStarterGuns) {
    // The result is dereferenced at once, so mission 1 must be in the catalogue.
    const economy::MissionTasksData& first = *catalogue.GetMissionDataOf(1);
    for (const economy::MissionTask& task : first.missionTasks) {
        EXPECT_FALSE(IsMenuKind(task.missionParam)) << "nothing to buy or claim first";
        if (!task.requiredGun.empty()) {
            EXPECT_TRUE(task.requiredGun == "P26" || task.requiredGun == "Glock19") << task.requiredGun;
        }
    }
}

TEST_F(MissionData, EveryTaskTextIsThereInEachLanguageWithItsPlaceholders) {
    content::InstallTerms(device);
    engine::Localization& texts = device.Texts();
    const char* const terms[] = {"killWithGun",    "killInRowWithGun", "killInRow", "killInRounds", "useXNonLauncher",
                                 "useNonLauncher", "victory",          "headshots", "gainXp",       "totalKill",
                                 "gunUpgrade",     "gunUnlock",        "gunRent",   "rentCrate",    "claimFreeCrate"};
    for (const char* term : terms) {
        // The inner loop leaves the language on Russian, so English is set again for each term
        // before its placeholders are read as the model.
        texts.SetLanguage("en");
        ASSERT_TRUE(texts.Has(term)) << term;
        const std::set<std::string> english = Placeholders(texts.Get(term));
        for (const char* language : {"es", "ru"}) {
            texts.SetLanguage(language);
            // Only the placeholder names are compared, not the wording: if the English text uses
            // two and a translation has lost one, the sets differ and the term is reported.
            EXPECT_EQ(Placeholders(texts.Get(term)), english) << term << " in " << language;
        }
    }
    texts.SetLanguage("en");
    for (const char* term :
         {"MISSION", "COMPLETE", "TASKS", "Rent Now!", "Unlock Now!", "Upgrade Now!", "MissionClaim"})
        EXPECT_TRUE(texts.Has(term)) << term;
}

namespace {

/// The catalogue against what a player meets: the player's template and the match HUD.
class MissionWeapons : public enginetest::DeviceTest {
protected:
    // The player template is loaded by name in the test, so the avatars have to be registered
    // first.
    void SetUp() override { content::avatar::RegisterAvatars(device_); }

    /// The weapon names of one of the template's slot arrays.
    static std::set<std::string> Held(const std::vector<engine::Ref<engine::SceneObject>>& guns) {
        // The names come from the weapon component, not from the scene object. Empty slots and
        // objects without that component are skipped, so they add no name and cause no failure.
        std::set<std::string> names;
        for (const auto& gun : guns)
            if (auto* hub = gun ? gun->GetComponent<weapons::WeaponCommonProperties>() : nullptr)
                names.insert(hub->weaponName);
        return names;
    }
};

bool HasName(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Every task of every mission is one a player can finish with what the game lets them own and
// carry. A weapon a kill or use task names is held by the player's template in both views under
// that very name (the name the kill and use counts report), and a player comes to have it in hand:
// through the shop's weapon lists (bought, rented or one of the starter guns, taken with the
// weapon set) or through a HUD control of that name. A gun to rent, unlock or upgrade is one the
// shop sells and the player can then hold; the med kit a task names is the HUD's med kit.
TEST_F(MissionWeapons, EveryTaskNamesAWeaponAPlayerCanOwnAndHold) {
    engine::Screen::SetSize(1280, 720);
    engine::SceneObject* player = device_.Assets().LoadTemplate(content::avatar::kPlayerTemplate);
    ASSERT_NE(player, nullptr);
    auto* slots = player->GetComponent<weapons::weaponselector>();
    ASSERT_NE(slots, nullptr);
    // The two views are kept apart because a weapon has to be found in both; a name missing from
    // either one fails at the end of the loop.
    const std::set<std::string> firstPerson = Held(slots->Weapons), thirdPerson = Held(slots->thirdPersonWeapons);

    frontend::MainMenuManager& menu = content::matchhud::EnsureMatchHud();
    ASSERT_TRUE(menu.inGamePlayui);
    std::set<std::string> hudControls;
    // Controls are known by the name of the button's object, so renaming a HUD button can break
    // the tasks that rely on it. Inactive buttons are asked for as well.
    for (engine::Button* b : menu.inGamePlayui->Object().GetComponentsInChildren<engine::Button>(true))
        hudControls.insert(b->Object().Name());

    using economy::GunSelectScripts;
    // Covers only the primary and secondary lists. Med kits are looked up in the equipment list in
    // their own case below.
    auto sold = [](const std::string& name) {
        return HasName(GunSelectScripts::primaryWeaponList, name) ||
               HasName(GunSelectScripts::secondaryWeaponList, name);
    };
    for (const economy::MissionTasksData& mission : economy::MissionsDataHolder::Instance().missionsDataList) {
        for (const economy::MissionTask& task : mission.missionTasks) {
            const std::string& weapon = task.requiredGun;
            if (weapon.empty()) continue;
            SCOPED_TRACE("mission " + std::to_string(mission.missionId) + ": " + weapon);
            switch (task.missionParam) {
                case MissionParamEnum::useMedkit:
                    EXPECT_TRUE(HasName(GunSelectScripts::equipmentsItemList, weapon)) << "a med kit is bought";
                    EXPECT_TRUE(hudControls.count("MedKit")) << "and used from the HUD";
                    // Goes straight to the next task, so a med kit is not looked for in the
                    // player's hands. The other cases use break and do reach the two checks after
                    // the switch.
                    continue;
                case MissionParamEnum::gunRent:
                case MissionParamEnum::gunUnlock:
                case MissionParamEnum::gunUpgrade:
                    // A HUD control is not enough for these three kinds, because the task itself
                    // is done in the shop.
                    EXPECT_TRUE(sold(weapon)) << "the shop sells it";
                    break;
                default:
                    // Either way will do: a weapon missing from both shop lists still passes if a
                    // HUD button bears exactly its name.
                    EXPECT_TRUE(sold(weapon) || hudControls.count(weapon)) << "nothing lets a player take it out";
                    break;
            }
            EXPECT_TRUE(firstPerson.count(weapon)) << "no first-person copy in the player's hands";
            EXPECT_TRUE(thirdPerson.count(weapon)) << "no third-person copy in the body's hands";
        }
    }
}

}  // namespace missions_data_test
