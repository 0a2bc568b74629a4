/*
 * Switches the level's renderers off and on according to the areas that hold the camera. Each area
 * gathers its overlapping renderers one frame after it awakes; the camera tests its position in
 * Update, merges the lists of the areas around it and starts RecalculateCulling when that set has
 * changed. The recalculation collects one final state per renderer in a map and applies it at the
 * end, since fetching the lists may take frames. calculatingCulling keeps Update from starting a
 * second run meanwhile.
 */
#include "game/match/level/culling_auto.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "game/foundation/debug_helper.h"

namespace match {

// ---- CullingArea_Auto -----------------------------------------------------------------------

void CullingArea_Auto::Awake() { StartCoroutine(GatherNextFrame(this)); }

// Takes a Ref rather than using this, because the area may be destroyed during the wait.
engine::Sequence CullingArea_Auto::GatherNextFrame(engine::Ref<CullingArea_Auto> area) {
    co_await engine::NextFrame();
    if (area) area->SetupVars(true);
}

void CullingArea_Auto::SetupVars(bool force) {
    engine::SceneObject* level = engine::FindObject(kCullingObjectsName);
    if (!level) {
        foundation::DebugHelper::LogError(
            "CullingArea_Auto: there is no object called \"CullingObjects\"; culling was not set up", &Object());
        return;
    }
    // Renderers switched off before culling began (the merged originals of the level) stay out of
    // it, or showing a room would draw them again over their merged copies.
    std::vector<engine::Renderer*> all;
    for (engine::Renderer* r : level->GetComponentsInChildren<engine::Renderer>())
        if (r->Enabled()) all.push_back(r);
    int total = static_cast<int>(all.size());
    // Only the number of enabled renderers is compared, not which ones they are.
    if (!force && myRenderers && total == lastTotalRenderers) return;
    lastTotalRenderers = total;
    // Extents are half sizes: a scale of 10 reaches 5 units to each side of the position.
    engine::Bounds box{GetTransform().Position(), GetTransform().LocalScale() * 0.5f};
    // A mirrored object has a negative scale, which would swap minimum and maximum and break the
    // overlap test.
    box.extents = {std::abs(box.extents.x), std::abs(box.extents.y), std::abs(box.extents.z)};
    // From here the list exists even if nothing overlaps, so GetObjectCount gives 0 rather than -1
    // and later requests do not wait.
    myRenderers.emplace();
    for (engine::Renderer* r : all)
        if (BoundsHitSomeWhere(r->GetBounds(), box)) myRenderers->push_back(r);
}

int CullingArea_Auto::GetObjectCount() const { return myRenderers ? static_cast<int>(myRenderers->size()) : -1; }

bool CullingArea_Auto::BoundsHitSomeWhere(const engine::Bounds& a, const engine::Bounds& b) {
    engine::Vector3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
    // Spans 0 to 2 and 2 to 5 overlap, as 2 is not below 2; 0 to 2 and 3 to 5 do not.
    if (aMax.x < bMin.x || bMax.x < aMin.x) return false;
    if (aMax.y < bMin.y || bMax.y < aMin.y) return false;
    if (aMax.z < bMin.z || bMax.z < aMin.z) return false;
    return true;
}

engine::Sequence CullingArea_Auto::GetHideRenderers(std::shared_ptr<CullingRendererOutput> output) {
    return HandOver(this, std::move(output));
}

engine::Sequence CullingArea_Auto::GetShowRenderers(std::shared_ptr<CullingRendererOutput> output) {
    return HandOver(this, std::move(output));
}

engine::Sequence CullingArea_Auto::DoHideRenderers() { return SwitchAll(this, false); }

engine::Sequence CullingArea_Auto::DoShowRenderers() { return SwitchAll(this, true); }

engine::Sequence CullingArea_Auto::HandOver(engine::Ref<CullingArea_Auto> area,
                                            std::shared_ptr<CullingRendererOutput> output) {
    if (area && !area->myRenderers) co_await engine::NextFrame();
    // The output is set in every case; an area that is gone or still has no list hands over an
    // empty optional, which SetRendererSetting ignores.
    output->SetOutput(area ? area->myRenderers : CullingRendererList{});
}

engine::Sequence CullingArea_Auto::SwitchAll(engine::Ref<CullingArea_Auto> area, bool on) {
    if (area && !area->myRenderers) co_await engine::NextFrame();
    if (area && area->myRenderers) SwitchRenderers(*area->myRenderers, on);
}

// ---- CullingCamera_Auto ---------------------------------------------------------------------

void CullingCamera_Auto::Awake() {
    thisTransform = &GetTransform();
    switchedOff_ = WarnWhenCullingDisabled(disableCullingForTest);
    // The area lists stay empty after this return, and switchedOff_ keeps Update idle even if the
    // test flag is cleared later.
    if (switchedOff_) return;
    for (CullingArea_Auto* area : engine::FindObjectsOfType<CullingArea_Auto>()) {
        cullingAreas.push_back(area);
        currentCameraSettingsForAllAreas.push_back({area, CullingOptions_Auto::_});
    }
}

void CullingCamera_Auto::OnDisable() { calculatingCulling = false; }

void CullingCamera_Auto::Update() {
    if (switchedOff_ || disableCullingForTest || calculatingCulling || !thisTransform) return;
    engine::Vector3 position = thisTransform->Position();
    // The distance runs from the last tested position, so slow movement adds up: two steps of 0.03
    // in one direction reach 0.06 and trigger a test.
    if (engine::Vector3::Distance(position, lastPos) < kMinimumMove) return;
    lastPos = position;
    // Without this reset, options merged from areas the camera has left would persist.
    for (auto& entry : currentCameraSettingsForAllAreas) entry.cullingOptions = CullingOptions_Auto::_;
    std::vector<engine::Ref<CullingArea_Auto>> containing;
    for (auto& area : cullingAreas)
        if (area && InsideCullingBox(area->GetTransform(), position)) containing.push_back(area);
    // Both lists follow the order of cullingAreas, so equal sets also compare equal as vectors.
    if (containing == lastAreaList) return;
    lastAreaList = containing;
    for (auto& area : containing) EnableGroupsFromCollider(*area);
    StartCoroutine(RecalculateCulling(!containing.empty()));
}

void CullingCamera_Auto::EnableGroupsFromCollider(const CullingArea_Auto& area) {
    MergeCullingList(currentCameraSettingsForAllAreas, area.areaList);
}

void CullingCamera_Auto::SetRendererSetting(RendererMap& map, const CullingRendererList& list, bool visible) {
    if (!list) return;
    // Keyed by the renderer's address, so one that overlaps several areas has a single entry and
    // the last write decides.
    for (const auto& r : *list)
        if (r) map[r.Get()] = {r, visible};
}

engine::Sequence CullingCamera_Auto::RecalculateCulling(bool insideSomeArea) {
    calculatingCulling = true;
    RendererMap map;
    // The entries are copied: the passes wait, and the camera's list must not change under them.
    std::vector<CullingAreaSettings_Auto> entries = currentCameraSettingsForAllAreas;
    for (const auto& entry : entries) {
        if (entry.cullingOptions != CullingOptions_Auto::_ || !entry.script) continue;
        auto out = std::make_shared<CullingRendererOutput>();
        co_await entry.script->GetHideRenderers(out);
        SetRendererSetting(map, out->output, false);
    }
    // Outside all areas nothing was merged, so every entry is still at _ and was hidden by the
    // first pass; showAll makes the second pass overwrite that.
    bool showAll = !insideSomeArea && ShowsAllOutside(outsideAllAreas);
    for (const auto& entry : entries) {
        if ((entry.cullingOptions != CullingOptions_Auto::Show && !showAll) || !entry.script) continue;
        auto out = std::make_shared<CullingRendererOutput>();
        co_await entry.script->GetShowRenderers(out);
        SetRendererSetting(map, out->output, true);
    }
    // Must come last: a renderer shared by a Show area and an AlwaysHide area ends up off.
    for (const auto& entry : entries) {
        if (entry.cullingOptions != CullingOptions_Auto::AlwaysHide || !entry.script) continue;
        auto out = std::make_shared<CullingRendererOutput>();
        co_await entry.script->GetHideRenderers(out);
        SetRendererSetting(map, out->output, false);
    }
    // Writing only the final states avoids rooms blinking between the passes. The Ref is tested
    // again because a renderer may have been destroyed during the waits.
    for (auto& [key, setting] : map)
        if (setting.first) setting.first->SetEnabled(setting.second);
    if (!insideSomeArea && LogsOutside(outsideAllAreas))
        foundation::DebugHelper::LogError(OutsideAllAreasError(lastPos));
    calculatingCulling = false;
}

}  // namespace match
