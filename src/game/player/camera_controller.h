#pragma once
// CameraController: a camera rig of the local player (first person or behind the avatar), its
// dead effect and the spectated player it follows.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Transform;
}

namespace player {

class PlayerManager;

class CameraController : public foundation::BehaviourBase {
public:
    engine::Event<void()> deadCameraEffectCompleted;

    void EnableCamera(bool enable) {}                                  // TODO: issue 5
    void EnableAudioListener(bool enable) {}                           // TODO: issue 5
    void StartDeadEffect(engine::Transform& target, float seconds) {}  // TODO: issue 5
    void ChangeSpectatorCameraTargetPlayer() {}                        // TODO: issue 5
    void OnPlayerRespawn() {}                                          // TODO: issue 5
};

class TopViewCameraFollow : public foundation::BehaviourBase {
public:
    void SetTarget(engine::Transform* target) {}  // TODO: issue 5
    void EnableCamera(bool enable) {}             // TODO: issue 5
    void ChangeSpectatorCameraTargetPlayer() {}   // TODO: issue 5
    void OnPlayerRespawn() {}                     // TODO: issue 5
};

}  // namespace player
