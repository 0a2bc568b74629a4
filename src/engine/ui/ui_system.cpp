#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

Static<UiDrawListHolder> gHolder;

Rect Intersect(const Rect& a, const Rect& b) {
    if (a.width <= 0) return b;
    if (b.width <= 0) return a;
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // An empty overlap keeps a tiny positive width, so that it still reads as "clipped to nothing".
    return {x0, y0, std::max(x1 - x0, 1e-6f), std::max(y1 - y0, 0.f)};
}

struct WalkState {
    Canvas* canvas = nullptr;
    Rect clip;
    GroupState groups;
};

void Walk(const SceneObject& o, WalkState s, std::vector<UiItem>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* nested = o.GetComponent<Canvas>(); nested && nested != s.canvas && !nested->Enabled()) return;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled()) {
        if (g->ignoreParentGroups) s.groups = {};
        s.groups.alpha *= g->alpha;
        s.groups.interactable = s.groups.interactable && g->interactable;
        s.groups.blocksRaycasts = s.groups.blocksRaycasts && g->blocksRaycasts;
    }
    auto* mask = o.GetComponent<Mask>();
    bool masking = mask && mask->Enabled();
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        UiItem item{g, s.canvas, s.clip, s.groups.alpha, s.groups.interactable, s.groups.blocksRaycasts};
        item.drawn = !masking || mask->showMaskGraphic;
        out.push_back(item);
    }
    auto* rectMask = o.GetComponent<RectMask2D>();
    if (masking || (rectMask && rectMask->Enabled())) {
        if (auto* rt = o.GetComponent<RectTransform>()) s.clip = Intersect(s.clip, rt->ScreenBounds());
    }
    for (auto& child : o.Children()) Walk(*child, s, out);
}

}  // namespace

UiDrawListHolder& UiDrawListHolder::Current() { return gHolder.Get(); }

UiSystem& UiSystem::Ensure() {
    Device& d = Device::Current();
    Input::Ensure();
    if (!d.Find<EventSystem>()) d.Add<EventSystem>();
    if (auto* s = d.Find<UiSystem>()) return *s;
    return d.Add<UiSystem>();
}

void UiSystem::OnRender() { BuildFrame(); }

void UiSystem::BuildFrame() {
    auto& holder = UiDrawListHolder::Current();
    if (holder.frame == Time::Frame()) return;
    Build(holder.list);
    holder.frame = Time::Frame();
}

void UiSystem::Register(Canvas& c) {
    for (auto& r : canvases_)
        if (r.Get() == &c) return;
    canvases_.emplace_back(&c);
}

void UiSystem::Unregister(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.Get() == &c; });
}

std::vector<Canvas*> UiSystem::LiveCanvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_) {
        Canvas* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        bool root = true;
        for (SceneObject* p = c->Object().Parent(); p && root; p = p->Parent())
            if (p->GetComponent<Canvas>()) root = false;
        if (root) out.push_back(c);
    }
    // Ties keep creation order, which instance ids follow.
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

std::vector<UiItem> UiSystem::Collect() const {
    std::vector<UiItem> out;
    for (Canvas* c : LiveCanvases()) {
        WalkState s;
        s.canvas = c;
        Walk(c->Object(), s, out);
    }
    return out;
}

void UiSystem::Layout() {
    for (Canvas* c : LiveCanvases()) RunLayout(c->Object());
}

void UiSystem::Build(UiDrawList& out) {
    out.Clear();
    Layout();
    Device& device = Device::Current();
    UiMeshBuilder mesh;
    for (const UiItem& item : Collect()) {
        if (!item.drawn || item.alpha <= 0) continue;
        mesh.texture.reset();
        mesh.vertices.clear();
        mesh.indices.clear();
        float ppu = item.canvas->ScaleFactor();
        device.Guard("ui draw", [&] { item.graphic->Populate(mesh, ppu); });
        if (mesh.indices.empty()) continue;
        Affine2 toScreen = item.graphic->Rect().LocalToScreen();
        auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (UiVertex v : mesh.vertices) {
            v.position = toScreen.Apply(v.position);
            v.color.a *= item.alpha;
            out.vertices.push_back(v);
        }
        std::uint64_t camera =
            item.canvas->renderMode == Canvas::RenderMode::ScreenSpaceCamera ? item.canvas->cameraId : 0;
        bool joins = !out.batches.empty() && out.batches.back().texture == mesh.texture &&
                     out.batches.back().clip == item.clip && out.batches.back().camera == camera;
        if (!joins) {
            UiBatch b;
            b.texture = mesh.texture;
            b.clip = item.clip;
            b.camera = camera;
            b.firstIndex = static_cast<std::uint32_t>(out.indices.size());
            out.batches.push_back(b);
        }
        for (auto i : mesh.indices) out.indices.push_back(base + i);
        out.batches.back().indexCount += static_cast<std::uint32_t>(mesh.indices.size());
    }
}

}  // namespace engine
