#pragma once
// DestructibleObject: a breakable prop (a glass pane, a crate, a barrel). Explode shatters its mesh
// into one closed wedge per triangle, each a copy of the shrapnel template; the pieces stay for
// `lifespan` seconds, fade out over the last `fadeTime`, and then the prop is gone. Explode applies
// no force: whatever makes the pieces fly (a body on the template) is the scene's.
//
// Explode is the prop's one entry point for whatever breaks it (a binding of the scene, the
// weapons' hits); a second call does nothing.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace match {

class DestructibleObject : public engine::Behaviour {
public:
    /// Scene value: the template of one piece, carrying a mesh holder, a renderer and a mesh
    /// collider. A live object may serve; its copies are activated.
    engine::Ref<engine::SceneObject> shrapnelPrefab;
    float lifespan = 10;    ///< seconds the pieces stay fully visible
    float fadeTime = 0.5f;  ///< seconds over which they fade out at the end
    bool destroyed = false;
    float lifetime = 0;  ///< seconds left after breaking
    std::vector<engine::Ref<engine::SceneObject>> pieces;

    /// Inward depth of a piece from the surface, along the vertex normals, world units.
    static constexpr float kPieceDepth = 0.15f;

    void Update() override;

    /// Breaks the prop: the first mesh below it becomes pieces, its own collider goes.
    void Explode();
    /// The pieces; empty before Explode.
    const std::vector<engine::Ref<engine::SceneObject>>& GetPieces() const { return pieces; }
};

}  // namespace match
