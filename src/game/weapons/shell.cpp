/*
 * Restarts a reused body from rest at each enable, then trims its spin on every physics step;
 * without a body both do nothing.
 */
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

void shell::FixedUpdate() {
    engine::Rigidbody* body = thisRigidbody.Get();
    if (!body) return;
    const engine::Vector3 spin = body->AngularVelocity();
    // Squares are compared to spare a root; a spin of 40 becomes 25 about the same axis.
    if (spin.SqrMagnitude() > kMaxSpin * kMaxSpin) body->SetAngularVelocity(spin.Normalized() * kMaxSpin);
}

}  // namespace weapons
