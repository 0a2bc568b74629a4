#pragma once
// GateController: the maze's exit gate: its doors, its sound and the on-screen marker shown while
// the local player may reach it.

#include "game/foundation/behaviour_base.h"

namespace match {

class GateController : public foundation::BehaviourBase {
public:
    bool isGateOpened = false;
    bool showCanvas = false;

    // TODO: issue 5 builds the gate: its door motions, sound and marker.
    void OpenGate() {}
    void ResetGate() {}
    void ShowGateIndicator() {}
    void HideGateIndicator() {}
};

}  // namespace match
