/*
 * Installs a query on the particle system that captures the mask by value, so it outlives this
 * call, and leaves `out` untouched on a miss.
 */
#include "engine/physics/particle_collision.h"

#include "engine/render/particle_system.h"

namespace engine {

void CollideWithLevel(ParticleSystem& ps, int layerMask) {
    ps.collision = true;
    ps.collisionQuery = [layerMask](Vector3 from, Vector3 to, ParticleCollisionEvent& out) {
        RaycastHit hit;
        if (!Physics::Linecast(from, to, hit, layerMask, QueryTriggerInteraction::Ignore)) return false;
        out.point = hit.point;
        out.normal = hit.normal;
        return true;
    };
}

}  // namespace engine
