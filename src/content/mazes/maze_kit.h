#pragma once
// The kit every maze is built from: walls with caps, arches, ramps, stairs, crates, barrels,
// pillars, towers with ladders, roofs, sandbags, pipes, tanks and chimneys, pines and palms, rocks,
// domes, awnings and town houses, containers, lamps, racks, tents, railings, decks on stilts,
// parked aircraft, catwalks, roof slabs, gantry cranes, arched bridges, water, mooring poles, blast
// doors, wall lamps, floor stripes, and the backdrop beyond the outer wall. A piece is meshes in its own
// space (y up from its base, facing +Z) sorted by the surface they are drawn with, plus the boxes
// that collide and the triggers and points the game's components use. Sizes are world units;
// avatars are 3.6 tall.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/mazes/maze_description.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace content::mazes {

/// Which of the maze's shared materials a mesh is drawn with.
enum class Surface { Wall, Ground, Prop, Trim, Plant, Glow };
inline constexpr int kSurfaceCount = 6;

struct Part {
    std::shared_ptr<engine::Mesh> mesh;
    engine::Matrix4x4 at;  ///< piece space from mesh space
    Surface surface = Surface::Wall;
};

/// A solid box of the piece, tagged "Wall" or "Floor"; a trigger when `trigger` is set.
struct Block {
    engine::Vector3 center, size;
    engine::Quaternion rotation = engine::Quaternion::Identity();
    std::string tag = "Wall";
    std::string name = "Block";
    bool trigger = false;
    /// The block lies inside its drawn, opaque box: what stands wholly behind it is not drawn.
    bool hides = false;
};

/// A named place of the piece (a tower's climb points).
struct Point {
    std::string name;
    engine::Vector3 at;
};

struct Piece {
    std::vector<Part> parts;
    std::vector<Block> blocks;
    std::vector<Point> points;
    /// Adds a mesh placed at `at`, turned by `rot`.
    void Add(std::shared_ptr<engine::Mesh> mesh, engine::Vector3 at, Surface surface,
             engine::Quaternion rot = engine::Quaternion::Identity());
    /// Adds a box both drawn and solid.
    void Solid(std::shared_ptr<engine::Mesh> mesh, engine::Vector3 center, engine::Vector3 size, Surface surface,
               const char* tag = "Wall", engine::Quaternion rot = engine::Quaternion::Identity());
};

/// A wall from `from` to `to` on the ground, with a cap; in world space (its pose is the identity).
Piece MakeWall(const WallPlan& wall, float height, float thickness, const Palette& palette, Pattern pattern);

/// The piece of kind `plan.kind`; throws engine::DataError naming the piece's field for an unknown kind.
Piece MakePiece(const PiecePlan& plan, const Palette& palette);

/// Every kind MakePiece knows.
std::vector<std::string_view> PieceKinds();
/// Every kind of prop a description may list: "crate", "barrel" and "pane" break, "stream" flows.
std::vector<std::string_view> PropKinds();

/// A colour made lighter (k > 1) or darker (k < 1), alpha kept.
engine::Color Shade(engine::Color c, float k);

}  // namespace content::mazes
