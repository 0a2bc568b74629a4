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
    /// The daily bonus's grant: nothing while the pro pack is held for good, else starts or extends it.
    void DailyBonusPropackTimeAdd(float minutes) {}
    /// Starts or extends the timed pro pack.
    void CommanMethodForTimerAdd(float minutes) {}
};

class XpandBonusTimer : public engine::Behaviour {
public:
    // TODO: issue 11 builds the XP booster timer.
    /// Restarts the countdown panel.
    void OnEnable() override {}
    void RefreshXpBonusPanel() { OnEnable(); }
    /// Plays the "xpBonus" video, then 10 minutes of the 150 % booster.
    void onActivatedButtonClicked() {}
    /// Starts or extends the +150 % booster.
    void ActiveXPBonus(float minutes) {}
    /// Starts the +200 % booster.
    void Active200XpBonus(float minutes) {}
};

}  // namespace economy
