#pragma once
// The base of every collider. The physics world keeps its own bodies; this header is what other
// parts of the engine (navigation, rendering of debug shapes) need to know of a collider.

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o) = default;
    ~Collider() override = default;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);

    /// The body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// World-space box around the collider.
    virtual Bounds WorldBounds() const = 0;
    /// Appends the collider's surface as world-space triangles (clockwise seen from outside), for
    /// building navigation meshes.
    virtual void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const = 0;

protected:
    bool enabled_ = true;
    bool isTrigger_ = false;
};

}  // namespace engine
