#pragma once
// DeadInformationPanel: the kill feed, one line per death.

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace hud {

class DeadInformationPanel : public engine::Behaviour {
public:
    // TODO: issue 8 builds the kill-feed lines (shooter, victim, the weapon's white icon,
    // head-shot mark); ignored while the panel is hidden or without a weapon name.
    void AddDeadEntry(const std::string& deadPlayer, const std::string& shooterPlayer, const std::string& weaponUsed,
                      bool isHeadShot) {}
};

}  // namespace hud
