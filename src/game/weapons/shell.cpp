#include "game/weapons/shell.h"

#include "engine/physics/rigidbody.h"

namespace weapons {

void shell::OnEnable() {
    engine::Rigidbody* body = thisRigidbody.Get();
    if (!body) return;
    body->SetAngularVelocity(engine::Vector3::Zero());
    body->SetVelocity(engine::Vector3::Zero());
    body->AddRelativeForce(kEjectForce, engine::ForceMode::Force);
    body->AddRelativeTorque(kEjectTorque, engine::ForceMode::Force);
}

}  // namespace weapons
