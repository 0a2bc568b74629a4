/*
 * Tests whether a point lies in an area's box and settles conflicts between areas that hold the
 * camera. The remaining functions read the outside-all-areas option and build or log its messages.
 */
#include "game/match/level/culling_rules.h"

#include <cmath>

#include "engine/scene/object.h"
#include "game/foundation/debug_helper.h"

namespace match {

bool InsideCullingBox(const engine::Transform& area, engine::Vector3 point) {
    engine::Vector3 local = area.InverseTransformPoint(point);
    // Faces count as inside: for an unrotated area at the origin scaled to 10 on x, x = 5 gives
    // local 0.5 and passes, 5.1 gives 0.51 and fails.
    return std::abs(local.x) <= 0.5f && std::abs(local.y) <= 0.5f && std::abs(local.z) <= 0.5f;
}

void MergeCullingOption(CullingOptions& entry, CullingOptions listed) {
    // AlwaysHide is tested first and never overwritten, so the order in which areas are merged
    // does not change the result.
    if (listed == CullingOptions::AlwaysHide)
        entry = CullingOptions::AlwaysHide;
    else if (listed == CullingOptions::Show && entry != CullingOptions::AlwaysHide)
        entry = CullingOptions::Show;
}

bool ShowsAllOutside(CullingCameraOption_OutsideAllAreas option) {
    return option == CullingCameraOption_OutsideAllAreas::PrintErrorShowAllGroups ||
           option == CullingCameraOption_OutsideAllAreas::ShowAllGroups;
}

bool LogsOutside(CullingCameraOption_OutsideAllAreas option) {
    return option == CullingCameraOption_OutsideAllAreas::PrintErrorHideAllGroups ||
           option == CullingCameraOption_OutsideAllAreas::PrintErrorShowAllGroups;
}

std::string OutsideAllAreasError(engine::Vector3 cameraPosition) {
    return "CullingError: OUTSIDE of all  CullingAreas at " + cameraPosition.ToString();
}

bool WarnWhenCullingDisabled(bool disabled) {
    if (disabled) foundation::DebugHelper::LogWarning("Culling has been disabled!");
    return disabled;
}

}  // namespace match
