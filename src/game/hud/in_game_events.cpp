#include "game/hud/in_game_events.h"

namespace hud {

engine::Static<engine::Ref<InGameEvents>> InGameEvents::Instance;

// TODO: issue 8 queues the streak banner of the count for 2 to 11.
void InGameEvents::SetEventKill(int count) { eventKill_ = count; }

void InGameEvents::PreLoadEventSprites() {
    // TODO: issue 8 loads the ten streak sprites and "First Blood".
}

void InGameEvents::LoadEventSprite(const std::string& eventName) {
    // TODO: issue 8 loads the banner's sprite "UI/<eventName>".
}

// TODO: issue 8 also empties the queue.
void InGameEvents::ResetAllValues() { eventKill_ = 0; }

void InGameEvents::FirstBloodEventCall() {
    // TODO: issue 8 queues "First Blood".
}

void InGameEvents::HeadShotKillEventCall() {
    // TODO: issue 8 queues "Head Shot".
}

void InGameEvents::SurvivorEventCall() {
    // TODO: issue 8 queues "Survivor".
}

void InGameEvents::RevengeEventCall() {
    // TODO: issue 8 queues "Revenge".
}

void InGameEvents::GrenadeKillEventCall() {
    // TODO: issue 8 queues "Grenade Kill".
}

void InGameEvents::MeleeKilleEventCall() {
    // TODO: issue 8 queues "Melee Kill".
}

void InGameEvents::RemoterKillEventCall() {
    // TODO: issue 8 queues "Remoter Kill".
}

void InGameEvents::LongShotEventCall() {
    // TODO: issue 8 queues "LongShot".
}

void InGameEvents::InPlayEventEnable(const std::string& eventName) {
    // TODO: issue 8 plays the banner unless one is playing.
}

void InGameEvents::Enqueue(const std::string& eventName) {
    // TODO: issue 8 queues the banner and offers the queue's first.
}

}  // namespace hud
