#pragma once
// RespawningUIPanel: the spectator controls shown while the local player is dead; InGameRespawn:
// the respawn screen with its kill feed.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/command.h"
#include "game/hud/dead_information_panel.h"

namespace hud {

class RespawningUIPanel : public engine::Behaviour {
public:
    /// Run by the next-player and previous-player buttons.
    std::shared_ptr<foundation::ICommand> nextDeadCameraTargetCommand;
    std::shared_ptr<foundation::ICommand> previousDeadCameraTargetCommand;

    // TODO: issue 8 builds the panel and its buttons.
    /// Hides the respawn panel.
    void OnRoundLimitReachedAndRoundCompleted() {}
    /// Shows the spectator controls and runs the next-target command.
    void OnDeadCameraEffectCompleted() {}
};

class InGameRespawn : public engine::Behaviour {
public:
    engine::Ref<DeadInformationPanel> deadInformationPanel;

    /// The chat button hook of the respawn screen; it does nothing.
    void EnableChatButton() {}
    // TODO: issue 8 shows who killed whom with which weapon; ignored without a weapon name.
    void DeadEntry(const std::string& victim, const std::string& killer, const std::string& weaponUsed,
                   bool isHeadShot) {}
};

}  // namespace hud
