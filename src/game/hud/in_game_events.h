#pragma once
// InGameEvents: the HUD's queue of award banners ("First Blood", "Head Shot", streaks, ...).

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace hud {

class InGameEvents : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<InGameEvents>> Instance;

    void Awake() override { Instance = this; }

    /// The HUD's kill streak count.
    int EventKill() const { return eventKill_; }
    // TODO: issue 8 queues the streak banner of the count for 2 to 11.
    void SetEventKill(int count) { eventKill_ = count; }

    // TODO: issue 8 builds the banners; until then nothing is queued or shown.
    void PreLoadEventSprites() {}
    /// Empties the queue and sets EventKill to 0.
    void ResetAllValues() { eventKill_ = 0; }
    void FirstBloodEventCall() {}
    void HeadShotKillEventCall() {}
    void SurvivorEventCall() {}
    void RevengeEventCall() {}
    void GrenadeKillEventCall() {}
    void MeleeKilleEventCall() {}
    void RemoterKillEventCall() {}
    void LongShotEventCall() {}

private:
    int eventKill_ = 0;
};

}  // namespace hud
