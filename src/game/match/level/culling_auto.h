#pragma once
// Area culling, automatic variant. Designers place box-shaped areas (CullingArea_Auto: the object's
// position, rotation and scale make the box); each lists which areas to show and which to hide while
// the camera stands inside it. An area gathers by itself the level renderers (those below the scene
// object "CullingObjects") that overlap its box. CullingCamera_Auto sits on the camera that draws the
// level and switches whole rooms' renderers off and on when the camera has moved into another set of
// areas.
//
// Nothing else calls these: they run from the engine's hooks and their own sequences.
//
// The local player's hub puts a CullingCamera_Auto (outside all areas: show everything) on its
// view camera when the avatar starts as this device's player. Bots' and remote copies' cameras
// never carry one, or they would switch rooms for each other; the top view stands above every
// area and so sees everything.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/sequence_output.h"
#include "game/match/level/culling_rules.h"

namespace engine {
class Renderer;
}

namespace match {

class CullingArea_Auto;

struct CullingAreaSettings_Auto {
    engine::Ref<CullingArea_Auto> script;
    CullingOptions_Auto cullingOptions = CullingOptions_Auto::_;
};

/// The renderers an area holds, or none before it has gathered them.
using CullingRendererList = std::optional<std::vector<engine::Ref<engine::Renderer>>>;
using CullingRendererOutput = foundation::MyCustomIENumeratorOutput<CullingRendererList>;

/// The name of the object whose renderers the automatic areas gather.
inline constexpr const char* kCullingObjectsName = "CullingObjects";

class CullingArea_Auto : public engine::Behaviour {
public:
    /// Scene value: what to do with each listed area while the camera is inside this one.
    std::vector<CullingAreaSettings_Auto> areaList;
    engine::Color gizmoColor{0, 1, 0, 0.25f};  ///< the box's colour in editing tools
    /// The level renderers overlapping the gathering box; none before the first gathering.
    CullingRendererList myRenderers;
    /// How many renderers "CullingObjects" held at the last gathering.
    int lastTotalRenderers = 0;

    /// Gathers one frame after the area is created.
    void Awake() override;

    /// Gathers the renderers of "CullingObjects" that overlap the gathering box: a box round the
    /// area's world position, its local scale as size, along the world axes. Unless `force`, a list
    /// is kept while the level's renderer count has not changed.
    void SetupVars(bool force);
    /// The number of gathered renderers, or -1 before gathering.
    int GetObjectCount() const;

    /// Hand the renderer list (waiting one frame first when there is none yet) to `output`. The two
    /// are the same; the caller decides what to do with the list.
    engine::Sequence GetHideRenderers(std::shared_ptr<CullingRendererOutput> output);
    engine::Sequence GetShowRenderers(std::shared_ptr<CullingRendererOutput> output);
    /// Switch every gathered renderer off or on (waiting one frame first when there is no list).
    engine::Sequence DoHideRenderers();
    engine::Sequence DoShowRenderers();

    /// Two boxes overlap unless, on some axis, one's maximum lies below the other's minimum:
    /// touching counts.
    static bool BoundsHitSomeWhere(const engine::Bounds& a, const engine::Bounds& b);

private:
    static engine::Sequence GatherNextFrame(engine::Ref<CullingArea_Auto> area);
    static engine::Sequence HandOver(engine::Ref<CullingArea_Auto> area, std::shared_ptr<CullingRendererOutput> output);
    static engine::Sequence SwitchAll(engine::Ref<CullingArea_Auto> area, bool on);
};

class CullingCamera_Auto : public engine::Behaviour {
public:
    /// Every automatic area of the scene, as found when the camera was created.
    std::vector<engine::Ref<CullingArea_Auto>> cullingAreas;
    /// One entry per area, its option rebuilt at every test.
    std::vector<CullingAreaSettings_Auto> currentCameraSettingsForAllAreas;
    engine::Ref<engine::Transform> thisTransform;
    /// Scene value.
    CullingCameraOption_OutsideAllAreas_Auto outsideAllAreas =
        CullingCameraOption_OutsideAllAreas_Auto::PrintErrorHideAllGroups;
    /// Scene value: switches culling off, so nothing is ever hidden.
    bool disableCullingForTest = false;
    /// The areas that held the camera at the last recalculation, in the order of `cullingAreas`.
    std::vector<engine::Ref<CullingArea_Auto>> lastAreaList;
    engine::Vector3 lastPos{0, 0, 0};  ///< camera position at the last area test
    bool calculatingCulling = false;   ///< a recalculation is running

    /// Takes the camera's transform and every area of the scene.
    void Awake() override;
    /// Tests the areas after a move of 0.05 units; recalculates when the set of containing areas
    /// changed.
    void Update() override;
    /// A recalculation cut short by deactivation does not block the next ones.
    void OnDisable() override;

    /// Merges `area`'s list into the camera's entries (MergeCullingOption).
    void EnableGroupsFromCollider(const CullingArea_Auto& area);
    /// Hides, shows, then always-hides the entries' renderers (later writes win) and applies the
    /// result; `insideSomeArea` says whether any area holds the camera.
    engine::Sequence RecalculateCulling(bool insideSomeArea);

    /// Moves closer than this to the last tested position are not tested, world units.
    static constexpr float kMinimumMove = 0.05f;

private:
    using RendererMap = std::map<engine::Renderer*, std::pair<engine::Ref<engine::Renderer>, bool>>;
    static void SetRendererSetting(RendererMap& map, const CullingRendererList& list, bool visible);
    bool switchedOff_ = false;  ///< culling was disabled when the camera was created
};

}  // namespace match
