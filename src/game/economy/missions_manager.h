#pragma once
// MissionsManager: the missions and the mission in play.

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace economy {

class MissionsManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MissionsManager>> Instance;

    // TODO: issue 10 builds the missions; until then there is no mission in play.
    /// Saves the mission in play under "currentMission" (preferences); nothing when none is in play.
    void SaveCurrentMission() {}
    /// Deletes "currentMission" and the stored mission records, and forgets the mission in play.
    void ResetCurrentMissionData() {}
    /// Deletes the saved round counters of every kill-in-rounds task.
    void DeleteKillInroundsExtraData() {}
    /// Makes the next unfinished mission current.
    void LoadNextMission() {}
};

}  // namespace economy
