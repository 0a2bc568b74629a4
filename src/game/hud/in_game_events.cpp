/*
 * Queues award names and plays them as banners one after another. Each event call adds its name
 * and offers the front of the queue; eventEnable turns the offer down while a banner is up. A
 * banner that starts leaves the queue, sets its picture and text, and runs a chain of tweens that
 * ends in Finished, which clears the flag and offers the next name.
 */
#include "game/hud/in_game_events.h"

#include <array>
#include <cctype>

#include "engine/core/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/ui/sprite_manager.h"

namespace hud {

engine::Static<engine::Ref<InGameEvents>> InGameEvents::Instance;

namespace {

/// Streak banners by kills in one life, from 2.
constexpr std::array<const char*, 10> kStreakBanners = {
    "Double Kill",   "Triple Kill", "Multi Kill", "Ultra Kill",  "Killing Spree",
    "Blood Thirsty", "Rampage",     "Dominating", "Unstoppable", "GodLike",
};
constexpr int kFirstStreak = 2;

// The banner's flight, local to the HUD: it waits below its place, turns in, holds and leaves
// upwards.
constexpr float kTurnSeconds = 0.5f;
constexpr float kHoldSeconds = 1.8f;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kRootTurn = 130;  ///< degrees about z; the picture turns back as much, so it ends upright
const engine::Vector2 kRestPosition{50, -50};
const engine::Vector2 kLeavePosition{50, 100};

// std::toupper is defined only for values that fit an unsigned char (or EOF), so each char is cast
// first; a negative char passed straight in would be undefined behaviour.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void InGameEvents::Awake() {
    engine::Ref<InGameEvents>& held = Instance;
    if (!held) held = this;
}

// The table index is kills - 2: 2 gives index 0, "Double Kill", and 11 gives index 9, "GodLike".
// Counts below 2 and from 12 up fall outside the table and give an empty string, which
// SetEventKill takes as no banner.
std::string InGameEvents::StreakBanner(int kills) {
    const int index = kills - kFirstStreak;
    if (index < 0 || index >= static_cast<int>(kStreakBanners.size())) return {};
    return kStreakBanners[index];
}

void InGameEvents::SetEventKill(int count) {
    eventKill_ = count;
    const std::string banner = StreakBanner(count);
    if (!banner.empty()) Enqueue(banner);
}

void InGameEvents::PreLoadEventSprites() {
    for (const char* banner : kStreakBanners) LoadEventSprite(banner);
    LoadEventSprite("First Blood");
}

void InGameEvents::LoadEventSprite(const std::string& eventName) {
    if (foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get())
        sprites->LoadSpriteAtPath(SpritePath(eventName));
}

void InGameEvents::ResetAllValues() {
    // The playing banner's name has already left the list, so clearing it does not touch
    // eventEnable or the running tweens.
    eventList.clear();
    eventKill_ = 0;
}

void InGameEvents::FirstBloodEventCall() { Enqueue("First Blood"); }
void InGameEvents::HeadShotKillEventCall() { Enqueue("Head Shot"); }
void InGameEvents::SurvivorEventCall() { Enqueue("Survivor"); }
void InGameEvents::RevengeEventCall() { Enqueue("Revenge"); }
void InGameEvents::GrenadeKillEventCall() { Enqueue("Grenade Kill"); }
void InGameEvents::MeleeKilleEventCall() { Enqueue("Melee Kill"); }
void InGameEvents::RemoterKillEventCall() { Enqueue("Remoter Kill"); }
void InGameEvents::LongShotEventCall() { Enqueue("LongShot"); }

// Adds at the back but offers the front, so banners play in order of arrival. While one is playing
// the offer does nothing and the name waits for Finished.
void InGameEvents::Enqueue(const std::string& eventName) {
    eventList.push_back(eventName);
    InPlayEventEnable(eventList.front());
}

void InGameEvents::InPlayEventEnable(const std::string& eventName) {
    if (eventEnable) return;
    eventEnable = true;
    // Callers pass the queue's first entry, which the removal below overwrites.
    const std::string name = eventName;
    // Taken out as the banner starts, so that Finished offers the next name rather than this one
    // again.
    if (!eventList.empty()) eventList.erase(eventList.begin());
    if (engine::Image* picture = inGamePlayEventImage.Get()) {
        if (foundation::SpriteManager::Instance.Get().Get()) foundation::ShowMenuSprite(*picture, SpritePath(name));
        // Without its picture the banner shows its text alone rather than a plain block.
        picture->SetEnabled(picture->sprite != nullptr);
        engine::Transform& t = picture->GetTransform();
        if (t.ChildCount() > 0)
            if (auto* text = t.GetChild(0).Object().GetComponent<engine::Text>()) text->text = Upper(name);
    }
    Animate();
}

// The stages hang on each other's callbacks: 0.5 s of turning, then a move that waits 1.8 s and
// takes 0.5 s, about 2.8 s in all before Finished. The lambdas hold Refs and test them, because
// the component or the root may be destroyed between stages.
void InGameEvents::Animate() {
    engine::SceneObject* root = inGamePlayEvents.Get();
    // Without a root there is nothing to tween, so Finished is called at once to clear
    // eventEnable. It offers the next name in turn, and the queue drains until it is empty.
    if (!root) {
        Finished();
        return;
    }
    engine::Tweens& tweens = engine::Tweening();
    engine::Ref<InGameEvents> self(*this);
    engine::Ref<engine::SceneObject> rootRef(*root);
    tweens.RotateLocal(root->GetTransform(), {0, 0, kRootTurn}, kTurnSeconds)
        .SetEase(engine::Ease::InSine)
        .OnStart([self, rootRef] {
            if (!self || !rootRef) return;
            rootRef->SetActive(true);
            if (engine::Image* picture = self->inGamePlayEventImage.Get())
                engine::Tweening()
                    .RotateLocal(picture->GetTransform(), {0, 0, -kRootTurn}, kTurnSeconds)
                    .SetEase(engine::Ease::InSine);
        })
        .OnComplete([self, rootRef] {
            if (!self || !rootRef) return;
            engine::RectTransform& rt = engine::RectOf(*rootRef);
            engine::MoveLocal(engine::Tweening(), rt, kLeavePosition, kLeaveSeconds)
                .SetDelay(kHoldSeconds)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([self] {
                    if (self) self->Finished();
                });
        });
}

// Turn and place are restored before the flag is cleared, because the offer at the end may start
// the next banner at once, and its tweens have to set out from 0 degrees and the rest position.
void InGameEvents::Finished() {
    if (engine::SceneObject* root = inGamePlayEvents.Get()) {
        root->SetActive(false);
        root->GetTransform().SetLocalEulerAngles({0, 0, 0});
        engine::RectOf(*root).SetLocalPosition(kRestPosition);
    }
    if (engine::Image* picture = inGamePlayEventImage.Get()) picture->GetTransform().SetLocalEulerAngles({0, 0, 0});
    eventEnable = false;
    if (!eventList.empty()) InPlayEventEnable(eventList.front());
}

}  // namespace hud
