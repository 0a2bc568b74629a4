#pragma once
// Area culling, manual variant. Designers group renderers under CullingGroup_Manual objects and
// list groups in box-shaped CullingArea_Manual areas; CullingCamera_Manual, on the camera, decides
// every frame which groups are shown. A group touches its renderers only when its state changes.
//
// Independent of the automatic variant; the engine has no hook just before a camera culls, so the
// camera decides in its LateUpdate, after everything has moved and before the frame is drawn.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/match/level/culling_rules.h"

namespace engine {
class Renderer;
}

namespace match {

class CullingGroup_Manual;

struct CullingAreaGroupSettings {
    engine::Ref<CullingGroup_Manual> script;
    CullingOptions cullingOptions = CullingOptions::_;
    bool hideFromEditor = false;  ///< for editing tools only
};

/// A group of renderers (those below it) shown and hidden together.
class CullingGroup_Manual : public engine::Behaviour {
public:
    std::string cullingGroupMasterName;  ///< a designer's label; not read
    bool isVisible = true;
    /// The group's renderers; none before the first gathering.
    std::optional<std::vector<engine::Ref<engine::Renderer>>> myRenderers;

    /// Gathers one frame after the group is created.
    void Awake() override;
    /// Takes every active renderer below the group; an existing list of the same length is kept.
    void SetupVars();
    /// Hides the group when it is shown (waiting one frame first when nothing is gathered yet).
    engine::Sequence StartCulling();
    /// Shows the group when it is hidden (the same wait).
    engine::Sequence StopCulling();

private:
    static engine::Sequence GatherNextFrame(engine::Ref<CullingGroup_Manual> group);
    static engine::Sequence Switch(engine::Ref<CullingGroup_Manual> group, bool visible);
};

class CullingArea_Manual : public engine::Behaviour {
public:
    /// Scene value: what to do with each listed group while the camera is inside this area.
    std::vector<CullingAreaGroupSettings> groupsList;
    engine::Color gizmoColor{0, 0.5f, 1, 0.25f};
};

class CullingCamera_Manual : public engine::Behaviour {
public:
    std::vector<engine::Ref<CullingArea_Manual>> cullingAreas;
    /// One entry per group of the scene, its option rebuilt every frame.
    std::vector<CullingAreaGroupSettings> allCullingGroups;
    engine::Ref<engine::Transform> thisTransform;
    CullingCameraOption_OutsideAllAreas outsideAllAreas = CullingCameraOption_OutsideAllAreas::PrintErrorHideAllGroups;
    bool disableCullingForTest = false;  ///< scene value: nothing is ever hidden

    /// Takes the camera's transform, every area and every group of the scene.
    void Awake() override;
    /// Decides every group's state for this frame's drawing.
    void LateUpdate() override;

private:
    bool switchedOff_ = false;
};

}  // namespace match
