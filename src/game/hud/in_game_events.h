#pragma once
// InGameEvents: the HUD's queue of award banners: kill streaks within one life ("Double Kill" up
// to "GodLike") and special kills ("First Blood", "Head Shot", ...). Banners play one at a time;
// each name is also its sprite under "UI/".

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
}

namespace hud {

class InGameEvents : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<InGameEvents>> Instance;

    engine::Ref<engine::SceneObject> inGamePlayEvents;  ///< the banner root: shown, turned and moved
    engine::Ref<engine::Image> inGamePlayEventImage;    ///< the picture; its first child is the text
    std::vector<std::string> eventList;                 ///< queued banner names, oldest first
    bool eventEnable = false;                           ///< a banner is playing

    /// Takes Instance unless a live banner component holds it.
    void Awake() override;

    /// The HUD's kill streak count.
    int EventKill() const { return eventKill_; }
    /// Stores the count; 2 to 11 queue the streak's banner.
    void SetEventKill(int count);

    /// Loads the streak banners and "First Blood" ahead of the match.
    void PreLoadEventSprites();
    void LoadEventSprite(const std::string& eventName);
    /// Empties the queue and sets EventKill to 0; a playing banner finishes.
    void ResetAllValues();
    void FirstBloodEventCall();
    void HeadShotKillEventCall();
    void SurvivorEventCall();
    void RevengeEventCall();
    void GrenadeKillEventCall();
    void MeleeKilleEventCall();
    void RemoterKillEventCall();
    void LongShotEventCall();
    /// Plays the named banner unless one is playing.
    void InPlayEventEnable(const std::string& eventName);

    /// The streak banner of `kills` in one life, or empty when that count earns none.
    static std::string StreakBanner(int kills);
    /// The sprite path of a banner.
    static std::string SpritePath(const std::string& eventName) { return "UI/" + eventName; }

private:
    /// Queues `eventName` and offers the queue's first.
    void Enqueue(const std::string& eventName);
    /// Turns the root in while the picture turns upright, holds, then sends the banner off.
    void Animate();
    /// The banner has left: back to rest, and the next one is offered.
    void Finished();

    int eventKill_ = 0;
};

}  // namespace hud
