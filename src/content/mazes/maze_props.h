#pragma once
// The props of a maze that live apart from its merged level: breakable crates, barrels and glass
// panes, each with its own renderer, collider and the component that shatters it, and flowing
// water whose texture scrolls. They stand under the level's root, so the culling areas gather them
// with the rest, but the merge leaves them out: a merged mesh could neither break nor scroll.

#include <memory>
#include <vector>

#include "content/mazes/maze_description.h"

namespace engine {
class Material;
class MeshFilter;
class Renderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace content::mazes {

/// The maze's shared light-mapped materials that breakable props are drawn with.
struct PropLooks {
    std::shared_ptr<engine::Material> wood;   ///< crates (the prop surface)
    std::shared_ptr<engine::Material> metal;  ///< barrels (the trim surface)
};

struct BuiltProps {
    std::vector<engine::MeshFilter*> baked;  ///< meshes for the light bake
    std::vector<engine::Renderer*> apart;    ///< renderers the merge must leave alone
    int triangles = 0;
};

/// Builds `maze.props` under `levelRoot`, with the shrapnel templates they break into under an
/// inactive root object "Shrapnel".
BuiltProps BuildProps(const MazeDescription& maze, engine::Transform* levelRoot, const PropLooks& looks);

/// Makes the sea's texture drift slowly.
void DriftSea(engine::SceneObject& sea);

/// Breakable props last this long as pieces before they fade, seconds.
inline constexpr float kShrapnelLifespan = 6;

}  // namespace content::mazes
