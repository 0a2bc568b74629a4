#pragma once
// The soldier's two character models. The third-person model is the whole body others see: the
// skeleton, the outfit pieces under their combiner object, the animator, the aim solver and its
// targets, weapon holders in both hands, a hit collider on each main bone and a ragdoll of
// twelve bodies. The first-person model is the pair of arms the eye sees, on the same skeleton.

#include <cstdint>
#include <string>
#include <vector>

#include "content/player/soldier_outfit.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class AimIK;
class Material;
class Animator;
class Collider;
class Rigidbody;
class SceneObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace content::avatar {

/// One outfit piece on the model, as the outfit component lists it.
struct ModelPiece {
    OutfitItem item;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    std::string texturePrefix;  ///< the material of texture number n is this followed by n
};

/// What both models have: the model's object on its own skeleton, its animator and a weapon
/// holder in each hand.
struct CharacterModel {
    engine::SceneObject* object = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* rightHandWeapons = nullptr;
    engine::Transform* leftHandWeapons = nullptr;
};

struct ThirdPersonModel : CharacterModel {
    engine::Transform* hips = nullptr;
    engine::Transform* head = nullptr;
    engine::AimIK* aimIk = nullptr;
    engine::Transform* aimTargets = nullptr;          ///< its local pitch carries the vertical aim
    engine::Transform* aimPoint = nullptr;            ///< ahead of the chest; the solver aims here
    engine::SceneObject* outfit = nullptr;            ///< the combiner's object; only outfit pieces under it
    std::vector<ModelPiece> pieces;                   ///< body, head and pant pieces in catalogue order
    std::vector<engine::Collider*> boneColliders;     ///< the first is on the spine
    std::vector<engine::Collider*> ragdollColliders;  ///< off until the ragdoll takes over
    std::vector<engine::Rigidbody*> bodies;           ///< the hips first
    std::vector<engine::SceneObject*> propackOn, propackOff;
};

struct FirstPersonModel : CharacterModel {
    engine::SkinnedMeshRenderer* arms = nullptr;
};

/// Builds the third-person model under `parent` (a template object or a live one), dressed in
/// every modelled piece with the texture number `scheme`.
ThirdPersonModel BuildThirdPersonModel(engine::Transform& parent, int scheme = 1);
/// Builds the first-person arms under `eye` (the head camera), placed so that the shoulders sit
/// just below and behind it.
FirstPersonModel BuildFirstPersonModel(engine::Transform& eye, int scheme = 1);

/// A new object under `parent` at a local position.
engine::SceneObject& Child(engine::Transform& parent, std::string name, engine::Vector3 at = {});

/// The material of a look for a texture number, through the device's resources.
std::shared_ptr<engine::Material> LoadLook(Look look, int scheme);

}  // namespace content::avatar
