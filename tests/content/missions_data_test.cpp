// The shipped mission catalogue and its texts.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "content/terms.h"
#include "engine/core/device.h"
#include "engine/text/localization.h"
#include "game/economy/mission_records.h"
#include "game/foundation/weapon_upgrade_data.h"

namespace missions_data_test {

using economy::MissionParamEnum;

namespace {

class MissionData : public testing::Test {
protected:
    engine::Device device;
    engine::DeviceScope scope{device};
    const economy::MissionsDataHolder& catalogue = economy::MissionsDataHolder::Instance();
};

bool IsMenuKind(MissionParamEnum kind) {
    return kind == MissionParamEnum::rentCrate || kind == MissionParamEnum::claimFreeCrate ||
           kind == MissionParamEnum::gunRent || kind == MissionParamEnum::gunUnlock ||
           kind == MissionParamEnum::gunUpgrade;
}

/// The placeholders a text uses, by name.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> names;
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
        EXPECT_EQ(mission.missionId, i + 1);
        EXPECT_EQ(mission.missionName, "Mission" + std::to_string(i + 1));
        EXPECT_FALSE(mission.missionTasks.empty()) << mission.missionId;
        for (const economy::MissionTask& task : mission.missionTasks) kinds.insert(static_cast<int>(task.missionParam));
    }
    EXPECT_EQ(kinds.size(), 20u);
}

TEST_F(MissionData, StarTiersAreOrderedAndRewardsRise) {
    int lastCash = 0;
    for (const economy::MissionTasksData& mission : catalogue.missionsDataList) {
        EXPECT_LT(mission.threeStar.maxRound, mission.twoStar.maxRound) << mission.missionId;
        EXPECT_GE(mission.threeStar.maxRound, 1) << mission.missionId;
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
            EXPECT_GT(task.value + (task.missionParam == MissionParamEnum::gunUpgrade ? 1 : 0), 0) << where;
            if (!task.requiredGun.empty()) {
                EXPECT_NE(weapons.GetWeaponUpgradeDataOf(task.requiredGun), nullptr)
                    << where << ": " << task.requiredGun;
            }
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
        texts.SetLanguage("en");
        ASSERT_TRUE(texts.Has(term)) << term;
        const std::set<std::string> english = Placeholders(texts.Get(term));
        for (const char* language : {"es", "ru"}) {
            texts.SetLanguage(language);
            EXPECT_EQ(Placeholders(texts.Get(term)), english) << term << " in " << language;
        }
    }
    texts.SetLanguage("en");
    for (const char* term :
         {"MISSION", "COMPLETE", "TASKS", "Rent Now!", "Unlock Now!", "Upgrade Now!", "MissionClaim"})
        EXPECT_TRUE(texts.Has(term)) << term;
}

}  // namespace missions_data_test
