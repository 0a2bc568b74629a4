#pragma once
// The geometry of the gun models: each family turns a row's look into named groups of low-poly
// pieces (bevelled boxes, tubes, cones, side profiles) and named points. A group becomes one child
// object of the model with one merged mesh, so that the clips can move it (the magazine, the
// slide, the pump, the barrels...); a point becomes an empty child (the muzzle, the case port...).
//
// Group and point names are the model's vocabulary; gun_models.cpp picks the ones each script
// wants, in its order.

#include <memory>
#include <string>
#include <vector>

#include "engine/kit/mesh_kit.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace content::weapons {

struct GunRow;

namespace part {
inline constexpr const char* Body = "Body";
inline constexpr const char* Magazine = "Magazine";
inline constexpr const char* Slide = "Slide";  ///< slide, bolt or charging handle
inline constexpr const char* Pump = "Pump";
inline constexpr const char* Barrels = "Barrels";
inline constexpr const char* Cylinder = "Cylinder";
inline constexpr const char* Rocket = "Rocket";
inline constexpr const char* Arrow = "Arrow";
inline constexpr const char* String = "String";
inline constexpr const char* Shield = "Shield";
inline constexpr const char* HandShell = "HandShell";
inline constexpr const char* Bomb = "Bomb";
inline constexpr const char* Scope = "Scope";          ///< the lens with the reticle, shown while aiming
inline constexpr const char* ScopeIdle = "ScopeIdle";  ///< the plain lens, shown otherwise
inline constexpr const char* ShellLeft = "ShellLeft";
inline constexpr const char* ShellRight = "ShellRight";
inline constexpr const char* Glow = "Glow";  ///< parts that light themselves
/// "Round1".."Round8": rounds of a belt or a cylinder, each its own group.
std::string Round(int n);

// Points.
inline constexpr const char* Muzzle = "Muzzle";
inline constexpr const char* Muzzle2 = "Muzzle2";
inline constexpr const char* ShellPos = "ShellPos";
inline constexpr const char* ProjectilePos = "ProjectilePos";
inline constexpr const char* BombPosition = "BombPosition";
}  // namespace part

/// How a group's pieces are drawn.
enum class Finish { Solid, Glow, Glass };

struct ShapeGroup {
    std::string name;
    std::string parent;     ///< another group it rides on, or empty for the model's pivot
    engine::Vector3 pivot;  ///< in model space
    engine::Quaternion turn = engine::Quaternion::Identity();  ///< rest rotation in the model
    Finish finish = Finish::Solid;
    bool hidden = false;                       ///< starts inactive (the hand shell, the aiming lens)
    std::vector<engine::kit::MeshPart> parts;  ///< in model space
};

struct ShapePoint {
    std::string name;
    engine::Vector3 at;
    engine::Quaternion turn = engine::Quaternion::Identity();
};

/// Pieces gathered by group, in the model's space (grip at the origin, +Z along the barrel).
class GunShape {
public:
    /// The group of that name, made on first use with its pivot (where the clips turn and move it)
    /// and its rest rotation.
    ShapeGroup& Group(const std::string& name, engine::Vector3 pivot = {}, const std::string& parent = {},
                      engine::Quaternion turn = engine::Quaternion::Identity());
    bool Has(const std::string& name) const;
    const ShapeGroup* Find(const std::string& name) const;

    /// A bevelled box centred on `at`, turned by `euler` degrees.
    void Box(const std::string& group, engine::Vector3 size, engine::Vector3 at, engine::Color c,
             engine::Vector3 euler = {}, float bevel = 0.004f);
    /// A tube along +Z from `back` (the centre of its rear face), `length` long, turned by `euler`.
    void Tube(const std::string& group, float radius, float length, engine::Vector3 back, engine::Color c,
              int segments = 10, engine::Vector3 euler = {});
    /// A cone along +Z whose base is at `back` and apex `length` ahead.
    void Cone(const std::string& group, float radius, float length, engine::Vector3 back, engine::Color c,
              int segments = 10, engine::Vector3 euler = {});
    void Ball(const std::string& group, float radius, engine::Vector3 at, engine::Color c,
              engine::Vector3 scale = {1, 1, 1});
    /// A side outline given as (z, y) points, `width` thick across X, centred on x.
    void Side(const std::string& group, const std::vector<engine::Vector2>& outline, float width, engine::Color c,
              float x = 0);
    /// A turned profile of (radius, z) points about the Z axis through `axis`, turned by `euler`.
    void Turned(const std::string& group, const std::vector<engine::Vector2>& profile, engine::Vector3 axis,
                engine::Color c, int segments = 12, engine::Vector3 euler = {});
    /// A square facing the eye (-Z), with texture coordinates 0..1 over it.
    void Lens(const std::string& group, float size, engine::Vector3 at, engine::Color c);
    /// A bar of square section `thickness` from `a` to `b`.
    void Bar(const std::string& group, engine::Vector3 a, engine::Vector3 b, float thickness, engine::Color c);
    void Point(const std::string& name, engine::Vector3 at, engine::Vector3 euler = {});

    const std::vector<ShapeGroup>& Groups() const { return groups_; }
    const std::vector<ShapePoint>& Points() const { return points_; }
    const ShapePoint* FindPoint(const std::string& name) const;

private:
    void Add(const std::string& group, std::shared_ptr<engine::Mesh> mesh, engine::Vector3 at, engine::Quaternion turn,
             engine::Vector3 scale = {1, 1, 1});

    std::vector<ShapeGroup> groups_;
    std::vector<ShapePoint> points_;
};

/// The shape of a row's model.
GunShape BuildShape(const GunRow& row);

/// A merged mesh of the groups that show at rest (every solid and glowing group that starts
/// active), in model space: the dropped gun and the picture use it.
std::shared_ptr<engine::Mesh> RestMesh(const GunShape& shape, bool withGlow = true);

}  // namespace content::weapons
