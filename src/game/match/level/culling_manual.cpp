/*
 * Culls hand-made groups, each holding the renderers below its own object. In every LateUpdate the
 * camera clears the groups' options, merges the lists of the areas around it and asks each group
 * to show or hide. A group remembers its state in isVisible, so repeated requests cost little and
 * renderers are touched only on a change.
 */
#include "game/match/level/culling_manual.h"

#include "engine/render/renderer.h"
#include "game/foundation/debug_helper.h"

namespace match {

// ---- CullingGroup_Manual --------------------------------------------------------------------

void CullingGroup_Manual::Awake() { StartCoroutine(GatherNextFrame(this)); }

engine::Sequence CullingGroup_Manual::GatherNextFrame(engine::Ref<CullingGroup_Manual> group) {
    co_await engine::NextFrame();
    if (group) group->SetupVars();
}

void CullingGroup_Manual::SetupVars() {
    std::vector<engine::Renderer*> found = GetComponentsInChildren<engine::Renderer>();
    // An existing list is kept while the number of renderers is unchanged.
    if (myRenderers && myRenderers->size() == found.size()) return;
    myRenderers.emplace(found.begin(), found.end());
    // The first renderer stands for the whole group, and an empty group counts as visible. Switch
    // relies on this starting state to decide whether there is anything to do.
    isVisible = found.empty() || found.front()->Enabled();
}

engine::Sequence CullingGroup_Manual::StartCulling() { return Switch(this, false); }

engine::Sequence CullingGroup_Manual::StopCulling() { return Switch(this, true); }

engine::Sequence CullingGroup_Manual::Switch(engine::Ref<CullingGroup_Manual> group, bool visible) {
    if (group && !group->myRenderers) co_await engine::NextFrame();
    // Checked after the wait, since the group may have vanished, may still lack a list, or may
    // have been switched by another sequence in the meantime.
    if (!group || !group->myRenderers || group->isVisible == visible) co_return;
    group->isVisible = visible;
    SwitchRenderers(*group->myRenderers, visible);
}

// ---- CullingCamera_Manual -------------------------------------------------------------------

void CullingCamera_Manual::Awake() {
    thisTransform = &GetTransform();
    switchedOff_ = WarnWhenCullingDisabled(disableCullingForTest);
    if (switchedOff_) return;
    for (CullingArea_Manual* area : engine::FindObjectsOfType<CullingArea_Manual>()) cullingAreas.push_back(area);
    for (CullingGroup_Manual* group : engine::FindObjectsOfType<CullingGroup_Manual>())
        allCullingGroups.push_back({group, CullingOptions::_, false});
}

void CullingCamera_Manual::LateUpdate() {
    if (switchedOff_ || disableCullingForTest || !thisTransform) return;
    // Options last for one pass only; a group left at _ is hidden below unless showAll applies.
    for (auto& entry : allCullingGroups) entry.cullingOptions = CullingOptions::_;
    engine::Vector3 position = thisTransform->Position();
    bool inArea = false;
    for (auto& area : cullingAreas)
        if (area && InsideCullingBox(area->GetTransform(), position)) {
            // There is no early exit: where areas overlap, each one containing the camera adds its
            // list.
            MergeCullingList(allCullingGroups, area->groupsList);
            inArea = true;
        }
    bool showAll = !inArea && ShowsAllOutside(outsideAllAreas);
    for (auto& entry : allCullingGroups) {
        if (!entry.script) continue;
        if (entry.cullingOptions == CullingOptions::Show || showAll)
            StartCoroutine(entry.script->StopCulling());
        else
            StartCoroutine(entry.script->StartCulling());
    }
    if (!inArea && LogsOutside(outsideAllAreas)) foundation::DebugHelper::LogError(OutsideAllAreasError(position));
}

}  // namespace match
