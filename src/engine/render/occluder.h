#pragma once
// Solid boxes that hide what stands wholly behind them: a level's walls. A camera that draws the
// world leaves out a renderer when one of these boxes stands between its eye and every point of
// the renderer's bounds, beyond the near plane, so the rasteriser never shades or even sets up
// the soldiers and guns beyond a wall. Each box must lie inside drawn, opaque geometry of the
// same layer: the test is exact for the box, and whatever it hides is not drawn.

#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class Camera;
struct RenderRegistry;

/// A box in world space: its centre, its turn and half its size along its own axes.
struct OccluderBox {
    Vector3 center;
    Quaternion rotation = Quaternion::Identity();
    Vector3 halfSize;
};

/// The occluding boxes of one object; they count while it is active, for the cameras that draw
/// its layer. The boxes are in world space and do not follow the transform.
class Occluders : public Component {
public:
    Occluders();
    Occluders(const Occluders& o);
    ~Occluders() override;

    bool IsActive() const;

    std::vector<OccluderBox> boxes;

private:
    friend struct RenderRegistry;
    std::weak_ptr<RenderRegistry> registry_;
};

/// Whether `box` hides every point of `bounds` from `eye`, no part of the box nearer the eye than
/// `nearest`. Sufficient, never necessary: false whenever the proof does not hold.
bool HidesFrom(const OccluderBox& box, Vector3 eye, const Bounds& bounds, float nearest);

/// The boxes that may hide things from one camera, set up once a frame.
class OcclusionView {
public:
    /// Nothing is hidden from cameras that draw over another's depth, that see in parallel or that
    /// have no boxes on the layers they draw.
    OcclusionView(const Camera& camera, const std::vector<Occluders*>& occluders);
    /// True when one of the boxes hides the whole of `bounds`.
    bool Hides(const Bounds& bounds) const;
    bool Empty() const { return boxes_.empty(); }

private:
    struct Prepared {
        Vector3 center, halfSize;
        Quaternion toLocal;
        Vector3 eye;  ///< in the box's frame
    };
    std::vector<Prepared> boxes_;
    Vector3 eye_;
    mutable std::size_t lastHit_ = 0;
};

}  // namespace engine
