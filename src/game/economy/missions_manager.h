#pragma once
// MissionsManager: the missions and the mission in play.

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/singleton.h"

namespace economy {

class MissionsManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MissionsManager>> Instance;

    // TODO: issue 11 builds the missions; until then there is no mission in play.
    /// Saves the mission in play under "currentMission" (preferences); nothing when none is in play.
    void SaveCurrentMission() {}
    /// Deletes "currentMission" and the stored mission records, and forgets the mission in play.
    void ResetCurrentMissionData() {}
    /// Deletes the saved round counters of every kill-in-rounds task.
    void DeleteKillInroundsExtraData() {}
    /// Makes the next unfinished mission current.
    void LoadNextMission() {}
    // TODO: issue 11 tests the tasks of the mission in play and counts its rounds.
    /// Whether every task of the mission in play is done.
    bool IsCurrentMissionCompleted() const { return false; }
    /// Counts one more round played for the mission in play.
    void RoundPlayed() {}
};

/// Creates the match-side trackers of the unfinished mission tasks.
class MissionTasksInitializer : public foundation::Singleton<MissionTasksInitializer> {
public:
    // TODO: issue 11 creates and registers the trackers; called once the local player is set.
    void InitializeTasksInGame() {}
};

}  // namespace economy
