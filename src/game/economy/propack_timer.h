#pragma once
// The dashboard's timed boosts: the pro-pack panel and the XP booster panel with their countdowns.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace economy {

class ProPackTimer : public engine::Behaviour {
public:
    engine::Event<void()> propackTimerStart;  ///< a boost period starts
    engine::Event<void()> propackTimerStop;   ///< the boost period ends
    // TODO: issue 11 builds the boost timer.
    /// Restarts the countdown panel.
    void OnEnable() override {}
    /// Plays the "proPack" video, then starts or extends the pro pack.
    void OnProPackActivated() {}
};

class XpandBonusTimer : public engine::Behaviour {
public:
    // TODO: issue 11 builds the XP booster timer.
    /// Restarts the countdown panel.
    void OnEnable() override {}
    void RefreshXpBonusPanel() { OnEnable(); }
    /// Plays the "xpBonus" video, then 10 minutes of the 150 % booster.
    void onActivatedButtonClicked() {}
};

}  // namespace economy
