#pragma once
// match::GameManager: the match controller of a maze scene. While one exists, only compulsory
// saves of the progress write.

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace match {

class GameManager : public engine::Behaviour {
public:
    // TODO: issue 5 builds the match controller (players, freeze time, round clock, winner, restart).
    static engine::Static<engine::Ref<GameManager>> Instance;

    void Awake() override { Instance = this; }
    // TODO: issue 5 ends the round on every device.
    void RpcRestartGame() {}
};

}  // namespace match
