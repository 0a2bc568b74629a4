#pragma once
// MissionPopup: the popup that celebrates a completed mission and pays its reward.

#include "engine/scene/object.h"

namespace economy {

class MissionPopup : public engine::Behaviour {
public:
    // TODO: issue 11 builds the mission-complete popup.
};

}  // namespace economy
