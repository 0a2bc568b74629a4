/*
 * Offers free helpers for loading scenes, editing layer masks, testing ranges and sight, measuring
 * signed angles, turning bones, swapping animation clips and building debug markers. The functions
 * keep no state here; they work on their arguments and on engine services. The angle helpers build
 * on each other, with AngleAroundAxis supplying both angles of the bone rotation. The clip change
 * by name loads in a sequence and then hands over to the overload that takes a clip. Both
 * ready-made markers go through DebugPrimitive.
 */
#include "game/foundation/utility.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/sequence.h"
#include "engine/kit/mesh_kit.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/fast_implementations.h"

namespace foundation::Utility {

using engine::Quaternion;
using engine::Vector3;
namespace Fast = FastImplementations;

// ---- scenes ----

void LoadScene(std::string_view sceneName, bool asyncLoad) {
    engine::SceneManager& scenes = engine::Device::Current().Scenes();
    if (asyncLoad) {
        scenes.LoadAsync(sceneName);
    } else {
        scenes.Load(sceneName);
    }
}

void LoadScene(int buildIndex, bool asyncLoad) {
    engine::SceneManager& scenes = engine::Device::Current().Scenes();
    if (asyncLoad) {
        // The asynchronous load is asked for by name, so the build index is translated first.
        scenes.LoadAsync(scenes.NameOf(buildIndex));
    } else {
        scenes.Load(buildIndex);
    }
}

// ---- enumerations ----

bool detail::EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Comparing sizes first keeps b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    // Only the letters A to Z are folded, whatever the locale; other bytes, such as those of
    // accented UTF-8 letters, must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// ---- layer masks ----

namespace {
/// The bit of a named layer, or 0 for a name that no layer has.
int LayerBit(std::string_view layerName) {
    int layer = engine::LayerMask::NameToLayer(layerName);
    // The shift is done on an unsigned 1 so that layer 31 is valid too; layer 5 gives 32. The 0
    // for an unknown name leaves the mask as it was in all three functions below.
    return layer < 0 ? 0 : static_cast<int>(1u << (layer % 32));
}
}  // namespace

int AddLayerToMask(int mask, std::string_view layerName) { return mask | LayerBit(layerName); }
int RemoveLayerFromMask(int mask, std::string_view layerName) { return mask & ~LayerBit(layerName); }
int ToggleLayerFromMask(int mask, std::string_view layerName) { return mask ^ LayerBit(layerName); }

bool IsInLayerMask(int layer, int mask) {
    // An out-of-range layer is refused before it is used as a shift count.
    if (layer < 0 || layer >= engine::LayerMask::Count) return false;
    // The mask is shifted as unsigned so that a mask with its top bit set does not drag the sign
    // along. For layer 5 and mask 32, 32 >> 5 leaves 1, which is true.
    return (static_cast<unsigned>(mask) >> layer & 1u) != 0;
}

// ---- numbers ----

bool IsInBetween(int value, int min, int max, bool minmaxInclusive) {
    // With exclusive bounds a value equal to either end fails, so equal bounds then admit nothing.
    return minmaxInclusive ? min <= value && value <= max : min < value && value < max;
}

bool IsInBetween(float value, float min, float max, bool minmaxInclusive) {
    return minmaxInclusive ? min <= value && value <= max : min < value && value < max;
}

int RoundToNearestInt(float value) {
    // Widening to double keeps the added half exact: 0.49999997f + 0.5f would round up to 1 in
    // float and give 1 instead of 0. Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3.
    // The result must fit in an int.
    double v = value;
    return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

// ---- directions and angles ----

Vector3 HorizontalVector(Vector3 v) { return {v.x, 0, v.z}; }

Vector3 RandomHorizontalDirection() { return Fast::GetNormalize(engine::Random::Rotation() * Vector3::Up()); }

Vector3 GetRandomDirection() {
    float x = engine::Random::Value();
    float y = engine::Random::Value();
    float z = engine::Random::Value();
    return Fast::GetNormalize(Vector3{x, y, z});
}

bool OnScreen(const engine::Camera* camera, const engine::Renderer* renderer, Vector3 worldPosition,
              Vector3& screenPosition) {
    // The output is cleared first, so a caller gets zeros when the camera or renderer is null or
    // the renderer is not visible.
    screenPosition = {};
    if (!camera || !renderer || !renderer->isVisible()) return false;
    screenPosition = camera->WorldToScreenPoint(worldPosition);
    // A negative z means the point is behind the camera; screenPosition stays filled in then. The
    // x and y are not compared with the screen edges: visibility rests on the renderer.
    return screenPosition.z >= 0;
}

bool InLineOfSight(Vector3 from, const engine::Transform& target, Vector3 targetOffset, int layerMask) {
    engine::RaycastHit hit;
    // A line that hits nothing on the given layers counts as clear sight.
    if (!engine::Physics::Linecast(from, target.Position() + targetOffset, hit, layerMask)) return true;
    const engine::Transform* struck = hit.GetTransform();
    // A hit on any part of the target's tree still counts as seeing it. The comparison is with the
    // root, so `target` must itself be the root of its tree.
    return struck && &struck->Root() == &target;
}

bool WithinRange(Vector3 from, Vector3 to, float range, float& distance) {
    // The distance is written whether or not the point is in range.
    distance = Fast::GetMagnitude(to - from);
    return distance <= range;
}

float DistanceToRay(const engine::Ray& ray, Vector3 point) {
    // The length of this cross product is the perpendicular distance only if ray.direction has
    // length 1. It measures to the endless line, so points behind the origin count too: for a ray
    // from zero along z, (3, 0, 4) and (3, 0, -4) both give 3.
    return Fast::GetMagnitude(Fast::Cross(ray.direction, point - ray.origin));
}

float LookAtAngle(Vector3 fromPosition, Vector3 fromForward, Vector3 toPosition) {
    Vector3 direction = Fast::GetNormalize(toPosition - fromPosition);
    float angle = Fast::Angle(fromForward, direction);
    // The unsigned angle gets its sign from the cross product's y: facing +z, a target towards +x
    // is positive and one towards -x is negative.
    return Fast::Cross(fromForward, direction).y < 0 ? -angle : angle;
}

float LookAtAngleHorizontal(Vector3 fromPosition, Vector3 fromForward, Vector3 toPosition) {
    // Flattening the positions and the forward vector alike removes height, so facing +z from the
    // origin, a target at (0, 5, 10) gives 0.
    return LookAtAngle(HorizontalVector(fromPosition), HorizontalVector(fromForward), HorizontalVector(toPosition));
}

float AngleAroundAxis(Vector3 dirA, Vector3 dirB, Vector3 axis) {
    // Removing the parts along the axis leaves only the turn around it. With the y axis, (0, 0, 1)
    // and (1, 5, 0) are compared as (0, 0, 1) and (1, 0, 0), a positive quarter turn.
    dirA = dirA - Fast::Project(dirA, axis);
    dirB = dirB - Fast::Project(dirB, axis);
    float angle = Fast::Angle(dirA, dirB);
    return Fast::Dot(axis, Fast::Cross(dirA, dirB)) < 0 ? -angle : angle;
}

namespace {
/// Normalises `normal` and turns `tangent` square to it, normalised.
void OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = Fast::GetNormalize(normal);
    tangent = Fast::GetNormalize(tangent - Fast::Project(tangent, normal));
}
}  // namespace

Quaternion GetBoneLookRotationInWorldSpace(Quaternion originalRotation, Quaternion parentRotation, Vector3 worldLookDir,
                                           float amount, Vector3 referenceLookDir, Vector3 referenceUpDir,
                                           Quaternion relativeWorldSpaceDifference) {
    // The reference directions are in the parent's space, so the wanted direction is brought there
    // before any angle is measured.
    Vector3 lookDir = Quaternion::Inverse(parentRotation) * Fast::GetNormalize(worldLookDir);
    float horizontal = AngleAroundAxis(referenceLookDir, lookDir, referenceUpDir);
    Vector3 rightOfTarget = Fast::Cross(referenceUpDir, lookDir);
    Vector3 lookDirInHorizontalPlane = lookDir - Fast::Project(lookDir, referenceUpDir);
    // The vertical angle lies between the look direction and its own flattened copy, so it holds
    // none of the horizontal turn.
    float vertical = AngleAroundAxis(lookDirInHorizontalPlane, lookDir, rightOfTarget);
    // The right-hand factor applies first: the pitch is made about the reference's own right axis,
    // and the result is then swung around the up axis. Swapping the factors would pitch about the
    // wrong axis.
    Quaternion turn = Quaternion::AngleAxis(horizontal, referenceUpDir) *
                      Quaternion::AngleAxis(vertical, Fast::Cross(referenceUpDir, referenceLookDir));
    Vector3 goalLook = turn * referenceLookDir;
    Vector3 goalUp = referenceUpDir;
    // The up direction is made square to the new look direction, which the pitch has tilted away
    // from the reference plane.
    OrthoNormalize(goalLook, goalUp);
    // Undoing the reference pose and applying the goal pose, both under the parent's rotation,
    // gives a turn in world space, which is why it multiplies originalRotation from the left
    // below.
    Quaternion finalRotation =
        (parentRotation * Quaternion::LookRotation(goalLook, goalUp)) *
        Quaternion::Inverse(parentRotation * Quaternion::LookRotation(referenceLookDir, referenceUpDir));
    // An amount of 0 leaves the identity, so the original rotation is kept apart from the relative
    // difference; 1 applies the whole turn.
    return Quaternion::Lerp(Quaternion::Identity(), finalRotation, amount) * originalRotation *
           relativeWorldSpaceDifference;
}

// ---- scene tree ----

engine::Transform* GetChildOfName(const engine::Transform* parent, std::string_view childName) {
    if (!parent) return nullptr;
    engine::Transform* found = nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform& child = parent->GetChild(i);
        // The search covers direct children only and does not stop at a match, so the last of
        // several children with the same name is returned.
        if (child.Name() == childName) found = &child;
    }
    return found;
}

void AppendSiblingIndexToName(engine::Transform& parent) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::SceneObject& child = parent.GetChild(i).Object();
        // The index is added to the present name, so a second call adds it again: the first child
        // Slot becomes Slot0 and then Slot00.
        child.SetName(child.Name() + std::to_string(i));
    }
}

// ---- animation clips ----

void ChangeAnimationClip(std::shared_ptr<engine::AnimationClip> clip, engine::Animator& animator,
                         std::string_view currentClipName) {
    auto overrides = SceneObjectExtension::GetAnimatorOverrideController(animator);
    // Asking for the clip already in place returns early, which spares the animator a needless
    // rebind.
    if (!overrides || overrides->GetOverride(currentClipName) == clip) return;
    overrides->SetOverride(currentClipName, std::move(clip));
    animator.Rebind();
}

namespace {
// The strings are taken by value because the sequence outlives the call that starts it.
engine::Sequence LoadAndChangeClip(std::string path, engine::Ref<engine::Animator> animator,
                                   std::string currentClipName) {
    std::shared_ptr<engine::ResourceRequest> request = engine::Device::Current().Assets().LoadAsync(path);
    while (!request->isDone) co_await engine::Frames(2);
    // The animator can be destroyed while the load is running.
    if (!animator) co_return;
    ChangeAnimationClip(std::dynamic_pointer_cast<engine::AnimationClip>(request->asset), *animator, currentClipName);
}
}  // namespace

void ChangeAnimationClip(std::string nextClipName, std::string folderName, engine::Animator& animator,
                         std::string currentClipName) {
    engine::Timing::Run(LoadAndChangeClip(folderName + "/" + nextClipName, engine::Ref<engine::Animator>(animator),
                                          std::move(currentClipName)));
}

// ---- debug markers ----

namespace {
std::shared_ptr<engine::Mesh> PrimitiveMesh(PrimitiveType type) {
    namespace kit = engine::kit;
    // Unit shapes centred on their origin.
    switch (type) {
        case PrimitiveType::Sphere:
            return kit::Sphere(0.5f);
        case PrimitiveType::Capsule:
            // The mesh is 2 high and is moved down by 1, so it reaches from -1 to 1 around the
            // origin; the cylinder below is handled the same way.
            return kit::Merge({{kit::Capsule(0.5f, 2), engine::Matrix4x4::TRS({0, -1, 0}, {}, Vector3::One())}});
        case PrimitiveType::Cylinder:
            return kit::Merge({{kit::Cylinder(0.5f, 2), engine::Matrix4x4::TRS({0, -1, 0}, {}, Vector3::One())}});
        case PrimitiveType::Cube:
            return kit::Box(Vector3::One());
        case PrimitiveType::Plane:
            return kit::Plane({10, 10});
        case PrimitiveType::Quad:
            // The quad is a 1 by 1 plane stood upright by a quarter turn about x.
            return kit::Merge(
                {{kit::Plane({1, 1}), engine::Matrix4x4::TRS({}, Quaternion::Euler(-90, 0, 0), Vector3::One())}});
    }
    // Reached only by a value outside the enumeration, which falls back to the sphere, as
    // PrimitiveName does.
    return kit::Sphere(0.5f);
}

const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Sphere";
}
}  // namespace

engine::SceneObject& DebugPrimitive(PrimitiveType type, Vector3 scale, engine::Color color, Vector3 pivotOffset,
                                    engine::Transform* parent) {
    // Each marker gets a material of its own, so changing one marker's colour does not touch
    // another's.
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::LitVertexColor, color);
    MakeMaterialTransparent(*material);
    std::string name = PrimitiveName(type);
    engine::SceneObject& primitive = engine::SceneObject::Create("Debug" + name);
    primitive.AddComponent<engine::MeshFilter>().sharedMesh = PrimitiveMesh(type);
    primitive.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    primitive.GetTransform().SetLocalScale(scale);
    engine::SceneObject* outer = &primitive;
    // An offset needs a second object: the outer one is the pivot and takes over the Debug name
    // before the shape is renamed. The outer one stays unscaled, so the offset is not multiplied
    // by `scale`.
    if (pivotOffset != Vector3::Zero()) {
        outer = &engine::SceneObject::Create(primitive.Name());
        primitive.SetName(name);
        primitive.GetTransform().SetParent(&outer->GetTransform(), false);
        primitive.GetTransform().SetLocalPosition(pivotOffset);
    }
    if (parent) {
        outer->GetTransform().SetParent(parent, false);
        outer->GetTransform().SetLocalPosition(Vector3::Zero());
    }
    // With an offset this is the pivot object and not the one with the renderer, so moving it
    // moves the whole marker.
    return *outer;
}

void MakeMaterialTransparent(engine::Material& material) {
    material.shader = engine::ShaderKind::Transparent;
    material.renderQueue = 3000;
}

engine::SceneObject& DebugPointer(engine::Transform* parent) {
    // The sphere of diameter 1 is stretched to a needle 3 long and centred at z = 1, so it reaches
    // from -0.5 to 2.5 and points mostly forward from its pivot.
    return DebugPrimitive(PrimitiveType::Sphere, {0.01f, 0.01f, 3}, {1, 1, 0, 0.75f}, {0, 0, 1}, parent);
}

engine::SceneObject& DebugBall(engine::Transform* parent) {
    return DebugPrimitive(PrimitiveType::Sphere, {0.25f, 0.25f, 0.25f}, {1, 0, 0, 0.5f}, {}, parent);
}

}  // namespace foundation::Utility
