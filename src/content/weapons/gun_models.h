#pragma once
// The gun models: "<name>PrefabFPS" (first person) and "<name>Prefab" (third person) for every row
// of the gun table. A model's root carries the clip player and weapons::GunData, whose parts list
// follows the layout its script expects; under the root a "Pivot" (what the clips kick and tilt)
// holds one object per shape group and per point. The first-person muzzle flashes hang at their
// points, inactive until a shot shows them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/weapons/gun_table.h"

namespace engine {
class Device;
class SceneObject;
}  // namespace engine

namespace content::weapons {

/// What one entry of a model's parts list is.
enum class RefKind { ClipPlayer, Node, Camera };

struct ModelRef {
    RefKind kind = RefKind::Node;
    std::string name;  ///< the group or point (Node), the camera's object (Camera)
};

/// The parts list of a model and its left-hand clone.
struct ModelLayout {
    std::vector<ModelRef> refs;
    int leftHandIndex = -1;        ///< the part the third-person loader clones for the left hand; -1 none
    bool destroyOriginal = false;  ///< the clone replaces the original (the shield, the charge)
};

/// The layout a script expects of its model in a view.
ModelLayout LayoutOf(ScriptKind script, bool fps);
/// "AKMPrefabFPS" / "AKMPrefab".
std::string ModelName(std::string_view gun, bool fps);
/// The muzzle flash: a burst of light that the scripts show and that hides itself.
engine::SceneObject& MuzzleFlash(engine::SceneObject& parent, const std::string& name, float size);

std::unique_ptr<engine::SceneObject> BuildGunModel(const GunRow& row, bool fps);

/// Moves what `held` shows onto the first-person weapon camera's layer, so that a held gun is
/// drawn over the view and never sinks into a wall. Objects that also collide (a shield's guard)
/// keep their layer and stay with the view camera.
void DrawWithWeaponCamera(engine::SceneObject& held);
/// Registers both models of every row.
void RegisterGunModels(engine::Device& device);

}  // namespace content::weapons
