/*
 * Canvases enter and leave the UiSystem as they are enabled and disabled, and take their scale
 * from a CanvasScaler on the same object, or 1 without one. GroupsAbove separately combines the
 * canvas groups from an object up through its parents.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Awake() {
    RectOf(Object());
    UiSystem::Ensure();
}

void Canvas::OnEnable() { UiSystem::Ensure().Register(*this); }
void Canvas::OnDisable() {
    // Uses Find, not Ensure, and does nothing when there is no UiSystem to leave.
    if (auto* ui = Device::Current().Find<UiSystem>()) ui->Unregister(*this);
}

float Canvas::ScaleFactor() const {
    if (auto* s = GetComponent<CanvasScaler>())
        return s->ScaleFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return 1;
}

float CanvasScaler::ScaleFor(float width, float height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    // Blend in log space, so that halving one side and doubling the other cancels out.
    float w = std::log2(width / referenceResolution.x), h = std::log2(height / referenceResolution.y);
    float t = matchWidthOrHeight < 0 ? 0 : matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight;
    // At 1600x600 against 800x600, w is 1 and h is 0, so t = 0.5 gives about 1.41.
    return std::exp2(w + (h - w) * t);
}

GroupState GroupsAbove(const SceneObject& o) {
    GroupState s;
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        auto* g = p->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Tested after the group's own values are applied, so it still counts itself. A disabled
        // group was skipped above and cannot stop the walk.
        if (g->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace engine
