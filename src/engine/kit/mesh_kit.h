#pragma once
// Low-poly mesh building for content: primitive shapes with flat faces and vertex colours, outlines
// extruded or turned on a lathe, and merging of parts into one mesh. Every shape is centred on its
// own origin unless noted, in world units, with triangles clockwise seen from outside.

#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace engine::kit {

/// Gathers flat-shaded triangles into a mesh. Each triangle gets its own three vertices, so every
/// face shows as one flat colour under the sun.
class MeshBuilder {
public:
    Color color = Color::White();  ///< vertex colour of what is added next

    /// Adds a triangle; when `outward` is not zero the winding is turned to face it.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward = {}, Vector2 ua = {}, Vector2 ub = {},
                  Vector2 uc = {});
    /// Adds a quad a-b-c-d (in order around it), as two triangles facing `outward` when given.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward = {});
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    std::shared_ptr<Mesh> Build() const;

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
};

std::shared_ptr<Mesh> Box(Vector3 size, Color color = Color::White());
/// A box whose edges are cut at 45 degrees by `bevel` world units.
std::shared_ptr<Mesh> BevelledBox(Vector3 size, float bevel, Color color = Color::White());
/// Standing on its base at y = 0, up to y = height.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12, Color color = Color::White());
/// Standing on its base at y = 0, apex at y = height.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 12, Color color = Color::White());
std::shared_ptr<Mesh> Sphere(float radius, int segments = 12, int rings = 8, Color color = Color::White());
/// Standing at y = 0, `height` tall in all (at least two radii).
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 12, Color color = Color::White());
/// A flat ground of `size` (x, z) on y = 0 split into cells, facing up, with UVs 0..1 over it.
std::shared_ptr<Mesh> Plane(Vector2 size, int cellsX = 1, int cellsZ = 1, Color color = Color::White());
/// A simple polygon in the XY plane (either winding) pushed `depth` along Z, centred on z = 0.
std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& outline, float depth, Color color = Color::White());
/// Turns a profile of (radius, y) points about the Y axis. Walk the profile with its outside on
/// the right (bottom to top for an outer wall).
std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 12, Color color = Color::White());

/// One piece of a merged mesh.
struct MeshPart {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 transform;          ///< piece space to merged space
    Color tint = Color::White();  ///< multiplies the piece's vertex colours
    int submesh = -1;             ///< -1 keeps the piece's own sub-meshes, else all go there
};
/// Merges pieces into one mesh; sub-mesh i of the result gathers sub-mesh i of every piece.
std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts);

/// Gives every triangle its own vertices and face normal (the low-poly look).
void FlatShade(Mesh& mesh);
/// Moves every distinct vertex position by up to `amount` in each axis (a rougher, hand-made look);
/// vertices that share a position move together so the surface stays closed.
void Jitter(Mesh& mesh, float amount, std::uint64_t seed);
/// UVs in mesh units, each vertex projected along the axis its normal leans to most, so that a
/// texture repeats at the same size over walls and floors of any size.
void ProjectUv(Mesh& mesh);
/// Sets every vertex colour.
void Paint(Mesh& mesh, Color color);

}  // namespace engine::kit
