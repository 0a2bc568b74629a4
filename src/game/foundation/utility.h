#pragma once
// Utility: the game code's shared helpers: singleton set-up for scene managers, scene loading,
// list-to-text joiners, enumeration parsing, layer masks, range tests and rounding, directions and
// angles, scene-tree helpers, animation clip swapping and debug markers. All on the main thread.
// A namespace, so that the interface helpers can add to it from their own header.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/text/number_text.h"

namespace engine {
class Animator;
class AnimationClip;
class Camera;
class Material;
class Renderer;
struct Ray;
}  // namespace engine

namespace foundation {

/// The named values of an enumeration, for Utility::ToEnum. Specialise it beside the enumeration:
///   template <> struct EnumNames<RegionCode> {
///       static constexpr std::array<std::pair<std::string_view, RegionCode>, 2> values{{{"eu", RegionCode::eu}, ...}};
///   };
template <class E>
struct EnumNames;

/// The shapes a debug marker can take.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

namespace Utility {

// ---- singletons ----

/// The set-up of a scene manager's static Instance, called when the manager is created. While the
/// field holds another live component, the newcomer's whole scene object is destroyed and the field
/// keeps its value; otherwise the field takes the newcomer, which with `dontDestroyOnLoad` outlives
/// later scene loads. A destroyed manager counts as absent, so the next one takes over.
template <class T>
void InitializeSingleton(engine::Ref<T>& instance, T& component, bool dontDestroyOnLoad) {
    if (T* held = instance.Get()) {
        if (held != &component) engine::Destroy(component.Object());
        return;
    }
    instance = &component;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(component.Object());
}
template <class T>
void InitializeSingleton(engine::Static<engine::Ref<T>>& instance, T& component, bool dontDestroyOnLoad) {
    InitializeSingleton(instance.Get(), component, dontDestroyOnLoad);
}

// ---- scenes ----

/// Replaces the current scene at the start of the next frame; `asyncLoad` loads it in the
/// background instead.
void LoadScene(std::string_view sceneName, bool asyncLoad);
void LoadScene(int buildIndex, bool asyncLoad);

// ---- lists and texts ----

namespace detail {
template <class T>
std::string ElementText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return engine::NumberText::FormatBool(value);
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return std::to_string(static_cast<unsigned>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::NumberText::FormatFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return engine::NumberText::FormatDouble(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return value.ToString();
    }
}
}  // namespace detail

/// The elements' text forms with `separator` between them (a byte as its decimal number); an
/// empty list gives the empty text.
template <class List>
std::string ToSeparatedList(const List& list, std::string_view separator) {
    std::string text;
    bool first = true;
    for (const auto& element : list) {
        if (!first) text += separator;
        text += detail::ElementText(element);
        first = false;
    }
    return text;
}
template <class List>
std::string ToCommaSeparateList(const List& list) {
    return ToSeparatedList(list, ",");
}
template <class List>
std::string ToDashSeparateList(const List& list) {
    return ToSeparatedList(list, "-");
}
template <class List>
std::string ToColonSeparateList(const List& list) {
    return ToSeparatedList(list, ":");
}

template <class T, std::size_t N>
std::vector<T> GetListOfArray(const std::array<T, N>& array) {
    return std::vector<T>(array.begin(), array.end());
}
template <class T, std::size_t N>
std::vector<T> GetListOfArray(const T (&array)[N]) {
    return std::vector<T>(std::begin(array), std::end(array));
}

// ---- enumerations ----

namespace detail {
bool EqualIgnoringCase(std::string_view a, std::string_view b);
}

/// The value whose name is `text`, ignoring letter case; none for a text that names no value.
template <class E>
std::optional<E> ToEnum(std::string_view text) {
    for (const auto& [name, value] : EnumNames<E>::values)
        if (detail::EqualIgnoringCase(name, text)) return value;
    return std::nullopt;
}
/// The named value with that number; none when no name has it.
template <class E>
std::optional<E> ToEnum(int number) {
    for (const auto& [name, value] : EnumNames<E>::values)
        if (static_cast<int>(value) == number) return value;
    return std::nullopt;
}

// ---- layer masks (bit n for layer n) ----

/// The mask with the named layer's bit set; an unknown layer name leaves the mask as it is.
int AddLayerToMask(int mask, std::string_view layerName);
int RemoveLayerFromMask(int mask, std::string_view layerName);
int ToggleLayerFromMask(int mask, std::string_view layerName);
bool IsInLayerMask(int layer, int mask);

// ---- numbers ----

bool IsInBetween(int value, int min, int max, bool minmaxInclusive);
bool IsInBetween(float value, float min, float max, bool minmaxInclusive);
/// Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
int RoundToNearestInt(float value);

// ---- directions and angles ----

engine::Vector3 HorizontalVector(engine::Vector3 v);
/// A uniformly random unit direction.
engine::Vector3 RandomHorizontalDirection();
/// A random unit direction in the positive octant.
engine::Vector3 GetRandomDirection();
/// Whether the renderer is drawn and `worldPosition` is in front of the camera; `screenPosition`
/// is the point's projection (zero when the camera or renderer is missing or not drawn).
bool OnScreen(const engine::Camera* camera, const engine::Renderer* renderer, engine::Vector3 worldPosition,
              engine::Vector3& screenPosition);
/// Nothing on `layerMask` lies between `from` and the target's position plus `targetOffset`, or
/// the first thing hit belongs to the target's tree.
bool InLineOfSight(engine::Vector3 from, const engine::Transform& target, engine::Vector3 targetOffset, int layerMask);
bool WithinRange(engine::Vector3 from, engine::Vector3 to, float range, float& distance);
float DistanceToRay(const engine::Ray& ray, engine::Vector3 point);
/// The angle from `fromForward` to the direction of `toPosition`, negative to the left.
float LookAtAngle(engine::Vector3 fromPosition, engine::Vector3 fromForward, engine::Vector3 toPosition);
/// LookAtAngle in the horizontal plane.
float LookAtAngleHorizontal(engine::Vector3 fromPosition, engine::Vector3 fromForward, engine::Vector3 toPosition);
/// The angle between the two directions seen along `axis`, signed by the turn about it.
float AngleAroundAxis(engine::Vector3 dirA, engine::Vector3 dirB, engine::Vector3 axis);
/// Turns a bone towards `worldLookDir` by `amount` (0..1) of the way, from its rest pose
/// described by the reference look and up directions in its parent's space.
engine::Quaternion GetBoneLookRotationInWorldSpace(engine::Quaternion originalRotation,
                                                   engine::Quaternion parentRotation, engine::Vector3 worldLookDir,
                                                   float amount, engine::Vector3 referenceLookDir,
                                                   engine::Vector3 referenceUpDir,
                                                   engine::Quaternion relativeWorldSpaceDifference);

// ---- scene tree ----

/// The direct child with exactly that name (the last of several); null when none or no parent.
engine::Transform* GetChildOfName(const engine::Transform* parent, std::string_view childName);
/// Appends each direct child's sibling index to its name ("Slot" becomes "Slot0").
void AppendSiblingIndexToName(engine::Transform& parent);

// ---- animation clips (the animator must run an override controller) ----

/// Plays `clip` wherever the controller names `currentClipName`, and rebinds the animator, unless
/// it does so already.
void ChangeAnimationClip(std::shared_ptr<engine::AnimationClip> clip, engine::Animator& animator,
                         std::string_view currentClipName);
/// The same with the clip at folderName + "/" + nextClipName, loaded in the background; nothing
/// happens if the animator is gone by then.
void ChangeAnimationClip(std::string nextClipName, std::string folderName, engine::Animator& animator,
                         std::string currentClipName);

// ---- debug markers ----

/// A see-through primitive without a collider, named "Debug" + its shape. With a pivot offset an
/// empty object takes that name and the primitive, named after its shape alone, sits at the offset
/// inside it. The outer object goes under `parent` at its origin when one is given; it is returned.
engine::SceneObject& DebugPrimitive(PrimitiveType type, engine::Vector3 scale, engine::Color color,
                                    engine::Vector3 pivotOffset, engine::Transform* parent);
void MakeMaterialTransparent(engine::Material& material);
/// A thin yellow rod 3 units long along the parent's forward axis, centred a unit ahead of it.
engine::SceneObject& DebugPointer(engine::Transform* parent);
/// A red ball a quarter unit across.
engine::SceneObject& DebugBall(engine::Transform* parent);

}  // namespace Utility

}  // namespace foundation
