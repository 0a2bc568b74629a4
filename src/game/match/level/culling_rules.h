#pragma once
// What the two area-culling variants share: the options an area gives another, what the camera
// does while it stands in no area, the area box, the rule by which the areas that hold the camera
// combine, and the line logged outside all areas. The automatic variant (culling_auto.h) gathers
// its renderers by itself; the manual one (culling_manual.h) shows and hides designers' groups.

#include <string>

#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace match {

/// What an area asks of another area or group while the camera is inside it.
enum class CullingOptions {
    _ = 0,           ///< no setting: hidden while the camera is in some area that does not show it
    Show = 1,        ///< shown while the camera is in this area
    AlwaysHide = 2,  ///< hidden while the camera is in this area, even when another area shows it
};

/// What the camera does while it is in no area.
enum class CullingCameraOption_OutsideAllAreas {
    PrintErrorHideAllGroups = 0,
    PrintErrorShowAllGroups = 1,
    HideAllGroups = 2,
    ShowAllGroups = 3,
};

/// The automatic variant's names for the same options.
using CullingOptions_Auto = CullingOptions;
using CullingCameraOption_OutsideAllAreas_Auto = CullingCameraOption_OutsideAllAreas;

/// Whether `point` lies in the unit box (-0.5..0.5 on each axis) of `area`'s local space, which its
/// position, rotation and scale make into the area's box.
bool InsideCullingBox(const engine::Transform& area, engine::Vector3 point);

/// Merges what one containing area lists into the camera's entry: Show unless already AlwaysHide;
/// AlwaysHide always; no setting changes nothing.
void MergeCullingOption(CullingOptions& entry, CullingOptions listed);

/// Outside all areas the camera shows everything (else it hides everything).
bool ShowsAllOutside(CullingCameraOption_OutsideAllAreas option);
/// Outside all areas the camera logs OutsideAllAreasError.
bool LogsOutside(CullingCameraOption_OutsideAllAreas option);

/// The line logged when the camera stands in no area.
std::string OutsideAllAreasError(engine::Vector3 cameraPosition);

/// A camera created with culling switched off warns once and stays idle; returns `disabled`.
bool WarnWhenCullingDisabled(bool disabled);

/// Merges every listed entry of an area into the camera's entries of the same area or group.
template <class Entries, class Listed>
void MergeCullingList(Entries& cameraEntries, const Listed& areaList) {
    for (const auto& listed : areaList) {
        if (listed.cullingOptions == CullingOptions::_) continue;
        for (auto& entry : cameraEntries)
            if (entry.script == listed.script) {
                MergeCullingOption(entry.cullingOptions, listed.cullingOptions);
                break;
            }
    }
}

/// Switches every renderer still there in `list` on or off.
template <class List>
void SwitchRenderers(const List& list, bool on) {
    for (auto& r : list)
        if (r) r->SetEnabled(on);
}

}  // namespace match
