#include "game/weapons/basic_launcher_shooter.h"

#include "game/foundation/interface_helper.h"

namespace weapons {

namespace {
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<BasicLauncherShooter, IBasicLauncherShooterParticipant>(
        foundation::kLogicOrder);
}

void BasicLauncherShooter::Awake() { BasicLauncherShooterMediator::CreateInstance(*this); }

bool BasicLauncherShooter::IsLocalPlayer() const { return Mediator() && Mediator()->IsLocalPlayer(); }

bool BasicLauncherShooter::IsServer() const { return !Mediator() || Mediator()->IsServer(); }

}  // namespace weapons
