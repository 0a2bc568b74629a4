#pragma once
// The widgets' per-device service. Each frame, after LateUpdate (OnRender), it lays out every live
// canvas and builds the UiDrawList the renderer draws; the event system uses the same walk for hit
// testing, so what is drawn on top is what is hit first. Runs the same with no window.

#include <cstdint>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

/// Where the renderer reads the widgets' triangles; rebuilt once a frame.
struct UiDrawListHolder {
    UiDrawList list;
    std::int64_t frame = -1;  ///< device frame it was built in

    /// The current device's holder.
    static UiDrawListHolder& Current();
};

/// A graphic as the canvas pass sees it, in drawing order.
struct UiItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Rect clip;        ///< screen pixels; width 0 = none
    float alpha = 1;  ///< product of the groups above
    bool interactable = true;
    bool blocksRaycasts = true;
    bool drawn = true;  ///< false for a mask graphic that is hidden
};

class UiSystem : public Service {
public:
    /// Adds the input service, the event system and this service to the current device once.
    static UiSystem& Ensure();

    /// Builds the frame's draw list; a headless device, which draws nothing, only lays out.
    void OnRender() override;
    /// Builds this frame's draw list once; the renderer asks for it before it draws.
    void BuildFrame();
    /// This frame's draw list, built now if it was not yet.
    const UiDrawList& DrawList();

    /// Root canvases that draw now, in drawing order.
    std::vector<Canvas*> LiveCanvases() const;
    /// Every enabled graphic of the live canvases, in drawing order.
    std::vector<UiItem> Collect() const;
    /// Runs layout groups and size fitters of every live canvas.
    void Layout();
    /// Lays out and fills `out` with the frame's triangles.
    void Build(UiDrawList& out);

    /// Enabled canvases, kept by Canvas itself so that no frame walks the whole scene.
    void Register(Canvas& c);
    void Unregister(Canvas& c);

private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
