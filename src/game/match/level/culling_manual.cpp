#include "game/match/level/culling_manual.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "game/foundation/debug_helper.h"
#include "game/match/level/culling_auto.h"

namespace match {

// ---- CullingGroup_Manual --------------------------------------------------------------------

void CullingGroup_Manual::Awake() { StartCoroutine(GatherNextFrame(this)); }

engine::Sequence CullingGroup_Manual::GatherNextFrame(engine::Ref<CullingGroup_Manual> group) {
    co_await engine::NextFrame();
    if (group) group->SetupVars();
}

void CullingGroup_Manual::SetupVars() {
    std::vector<engine::Renderer*> found = GetComponentsInChildren<engine::Renderer>();
    if (myRenderers && myRenderers->size() == found.size()) return;
    myRenderers.emplace(found.begin(), found.end());
    isVisible = found.empty() || found.front()->Enabled();
}

engine::Sequence CullingGroup_Manual::StartCulling() { return Switch(this, false); }

engine::Sequence CullingGroup_Manual::StopCulling() { return Switch(this, true); }

engine::Sequence CullingGroup_Manual::Switch(engine::Ref<CullingGroup_Manual> group, bool visible) {
    if (group && !group->myRenderers) co_await engine::NextFrame();
    if (!group || !group->myRenderers || group->isVisible == visible) co_return;
    group->isVisible = visible;
    for (auto& r : *group->myRenderers)
        if (r) r->SetEnabled(visible);
}

// ---- CullingCamera_Manual -------------------------------------------------------------------

void CullingCamera_Manual::Awake() {
    thisTransform = &GetTransform();
    if (disableCullingForTest) {
        foundation::DebugHelper::LogWarning("Culling has been disabled!");
        switchedOff_ = true;
        return;
    }
    for (CullingArea_Manual* area : engine::FindObjectsOfType<CullingArea_Manual>()) cullingAreas.push_back(area);
    for (CullingGroup_Manual* group : engine::FindObjectsOfType<CullingGroup_Manual>())
        allCullingGroups.push_back({group, CullingOptions::_, false});
}

void CullingCamera_Manual::MergeGroups(const CullingArea_Manual& area) {
    for (const CullingAreaGroupSettings& listed : area.groupsList) {
        if (listed.cullingOptions == CullingOptions::_) continue;
        auto entry = std::find_if(allCullingGroups.begin(), allCullingGroups.end(),
                                  [&](const CullingAreaGroupSettings& e) { return e.script == listed.script; });
        if (entry == allCullingGroups.end()) continue;
        if (listed.cullingOptions == CullingOptions::AlwaysHide)
            entry->cullingOptions = CullingOptions::AlwaysHide;
        else if (entry->cullingOptions != CullingOptions::AlwaysHide)
            entry->cullingOptions = CullingOptions::Show;
    }
}

void CullingCamera_Manual::LateUpdate() {
    if (switchedOff_ || disableCullingForTest || !thisTransform) return;
    for (auto& entry : allCullingGroups) entry.cullingOptions = CullingOptions::_;
    engine::Vector3 position = thisTransform->Position();
    bool inArea = false;
    for (auto& area : cullingAreas)
        if (area && InsideCullingBox(area->GetTransform(), position)) {
            MergeGroups(*area);
            inArea = true;
        }
    bool showAll = !inArea && (outsideAllAreas == CullingCameraOption_OutsideAllAreas::PrintErrorShowAllGroups ||
                               outsideAllAreas == CullingCameraOption_OutsideAllAreas::ShowAllGroups);
    for (auto& entry : allCullingGroups) {
        if (!entry.script) continue;
        if (entry.cullingOptions == CullingOptions::Show || showAll)
            StartCoroutine(entry.script->StopCulling());
        else
            StartCoroutine(entry.script->StartCulling());
    }
    if (!inArea && (outsideAllAreas == CullingCameraOption_OutsideAllAreas::PrintErrorHideAllGroups ||
                    outsideAllAreas == CullingCameraOption_OutsideAllAreas::PrintErrorShowAllGroups))
        foundation::DebugHelper::LogError(OutsideAllAreasError(position));
}

}  // namespace match
