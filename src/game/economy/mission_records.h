#pragma once
// The mission records the progress owner saves for the missions manager: the mission in play and
// its tasks. Their meaning belongs to the missions manager.

#include <string>
#include <vector>

namespace economy {

enum class MissionParamEnum {
    killWithGun = 0,
    killInRounds = 1,
    killInRow = 2,
    killInRowWithGun = 3,
    killWithBat = 4,
    killWithKnife = 5,
    useMedkit = 6,
    useKnife = 7,
    useRemoteC4 = 8,
    useGrenade = 9,
    usePulsePistol = 10,
    rentCrate = 11,
    claimFreeCrate = 12,
    victory = 13,
    headshots = 14,
    gainExp = 15,
    totalKill = 16,
    gunRent = 17,
    gunUnlock = 18,
    gunUpgrade = 19,
};

struct MissionTaskInPlay {
    MissionParamEnum param = MissionParamEnum::killWithGun;
    bool isCompleted = false;
    float currentValue = 0;
};

struct MissionInPlay {
    int missionId = 0;
    std::string missionName;
    std::vector<MissionTaskInPlay> missionTasks;
    bool isCompleted = false;
    int totalRoundsPlayed = 0;
    int rewardStar = 0;
};

}  // namespace economy
