#pragma once
// A canvas is the root of a widget tree: its rectangle is the whole screen in canvas units. The
// canvas component is enabled apart from its object: a disabled canvas draws nothing and takes no
// input while its objects stay active. Canvases draw in sortingOrder (ties in creation order); a
// canvas bound to a camera is drawn into that camera's view.

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::uint64_t cameraId = 0;  ///< instance id of the camera for ScreenSpaceCamera
    int sortingOrder = 0;        ///< higher draws later and is hit first

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Screen pixels per canvas unit, from the CanvasScaler when there is one.
    float ScaleFactor() const;
};

/// Switches a canvas's input apart from its drawing: while disabled, the canvas on its object
/// draws but takes no pointer input. A canvas without one takes input.
class GraphicRaycaster : public Behaviour {};

/// Scales a canvas so that its layout fits screens of any size.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;                  ///< for ConstantPixelSize
    Vector2 referenceResolution{800, 600};  ///< canvas units the layout was made for
    float matchWidthOrHeight = 0;           ///< 0 = match width, 1 = match height, between blends

    /// Screen pixels per canvas unit at a screen of `width` x `height` pixels.
    float ScaleFor(float width, float height) const;
};

/// Fades and gates a subtree: alpha multiplies every graphic below; interactable and
/// blocksRaycasts switch off the widgets below unless a lower group ignores its parents.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;  ///< 0..1; 0 also takes the subtree out of hit testing
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// What the enabled groups above an object add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupsAbove(const SceneObject& o);

}  // namespace engine
