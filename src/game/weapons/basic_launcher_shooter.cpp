#include "game/weapons/basic_launcher_shooter.h"

#include "game/foundation/interface_helper.h"

namespace weapons {

namespace {
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<BasicLauncherShooter, IBasicLauncherShooterParticipant,
                                          player::IPlayerParticipant>(foundation::kLogicOrder);
}

namespace AccessoryInformation {
const std::vector<int> ignoreDamageAccessories = {2};

int GetAccesoryNo(const std::string& tag) {
    if (tag == "Armour") return 1;
    if (tag == "Shield") return 2;
    if (tag == "head") return 3;
    return 255;
}

bool IsDamageApplicable(int accessoryNo) {
    for (int n : ignoreDamageAccessories)
        if (n == accessoryNo) return false;
    return true;
}
}  // namespace AccessoryInformation

void BasicLauncherShooter::Awake() { BasicLauncherShooterMediator::CreateInstance(*this); }

bool BasicLauncherShooter::IsLocalPlayer() const { return Mediator() && Mediator()->IsLocalPlayer(); }

bool BasicLauncherShooter::IsServer() const { return !Mediator() || Mediator()->IsServer(); }

// TODO: issue 6 applies and relays the hits and muzzle poses.
void BasicLauncherShooter::SetRange(float) {}
void BasicLauncherShooter::SendBulletDirectionAndPosition(engine::Vector3, engine::Quaternion) {}
void BasicLauncherShooter::OnSyncBulletDirectionAndPositionListener(engine::Vector3, engine::Quaternion) {}
void BasicLauncherShooter::SendFireInfo(int, std::uint8_t) {}
void BasicLauncherShooter::OnSendFireInfoListener(int, std::uint8_t) {}
void BasicLauncherShooter::SendBulletHit(int, std::uint8_t) {}
void BasicLauncherShooter::OnReceiveBulletHit(int, std::uint8_t) {}
void BasicLauncherShooter::Shoot(int, int) {}
void BasicLauncherShooter::ApplyDamage(int, int, int) {}
void BasicLauncherShooter::ApplyMultipleHitDamage(int, std::uint8_t) {}

}  // namespace weapons
