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

void UiSystem::OnRender() {
    // Rules read rectangles and the drive reads what is on screen, so layout runs on every device;
    // the triangles wait for a picture to be taken.
    if (Device::Current().Options().headless) {
        Layout();
        return;
    }
    BuildFrame();
}

const UiDrawList& UiSystem::DrawList() {
    BuildFrame();
    return UiDrawListHolder::Current().list;
}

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

    // Every graphic's triangles in screen pixels first; then each canvas's pieces are put in batch
    // order: a piece may move ahead of earlier ones that it does not overlap, so that pieces of one
    // texture and clip draw together while overlapping ones keep their sibling order.
    struct Piece {
        std::shared_ptr<Texture> texture;
        Rect clip;
        std::uint64_t camera = 0;
        std::size_t canvas = 0;  ///< position among the live canvases
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Rect bounds;    ///< screen pixels
        int depth = 0;  ///< batch layer: above every earlier overlapping piece of another batch
        int key = 0;    ///< first piece of its canvas with the same texture, clip and camera
    };
    std::vector<Piece> pieces;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    UiMeshBuilder mesh;
    Canvas* lastCanvas = nullptr;
    std::size_t canvasIndex = 0;
    for (const UiItem& item : Collect()) {
        if (item.canvas != lastCanvas) {
            if (lastCanvas) ++canvasIndex;
            lastCanvas = item.canvas;
        }
        if (!item.drawn || item.alpha <= 0) continue;
        mesh.texture.reset();
        mesh.vertices.clear();
        mesh.indices.clear();
        float ppu = item.canvas->ScaleFactor();
        device.Guard("ui draw", [&] { item.graphic->Populate(mesh, ppu); });
        if (mesh.indices.empty()) continue;
        Affine2 toScreen = item.graphic->Rect().LocalToScreen();
        Piece p;
        p.texture = mesh.texture;
        p.clip = item.clip;
        p.camera = item.canvas->renderMode == Canvas::RenderMode::ScreenSpaceCamera ? item.canvas->cameraId : 0;
        p.canvas = canvasIndex;
        p.firstVertex = static_cast<std::uint32_t>(vertices.size());
        p.firstIndex = static_cast<std::uint32_t>(indices.size());
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        bool shows = false;
        for (UiVertex v : mesh.vertices) {
            v.position = toScreen.Apply(v.position);
            v.color.a *= item.alpha;
            shows = shows || v.color.a > 0;
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
            vertices.push_back(v);
        }
        if (p.clip.width > 0) {
            lo = {std::max(lo.x, p.clip.x), std::max(lo.y, p.clip.y)};
            hi = {std::min(hi.x, p.clip.xMax()), std::min(hi.y, p.clip.yMax())};
        }
        // Clear touch areas and what its clip hides leave no pixel, yet the software rasteriser
        // would blend every one they cover.
        if (!shows || hi.x <= lo.x || hi.y <= lo.y) {
            vertices.resize(p.firstVertex);
            continue;
        }
        p.bounds = {lo.x, lo.y, std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)};
        p.vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
        indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
        p.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
        pieces.push_back(std::move(p));
    }

    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    std::size_t first = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        if (i > 0 && pieces[i - 1].canvas != p.canvas) first = i;
        p.key = static_cast<int>(i);
        for (std::size_t j = first; j < i; ++j) {
            const Piece& q = pieces[j];
            bool same = q.texture == p.texture && q.clip == p.clip && q.camera == p.camera;
            if (same && q.key < p.key) p.key = q.key;
            if (overlap(p.bounds, q.bounds)) p.depth = std::max(p.depth, same ? q.depth : q.depth + 1);
        }
    }
    // Same layer and batch keep their order, since they may overlap; different batches on one layer
    // never overlap, so their order does not show.
    std::vector<std::size_t> order(pieces.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Piece &p = pieces[a], &q = pieces[b];
        if (p.canvas != q.canvas) return p.canvas < q.canvas;
        if (p.depth != q.depth) return p.depth < q.depth;
        return p.key < q.key;
    });

    out.vertices = std::move(vertices);
    out.indices.reserve(indices.size());
    for (std::size_t i : order) {
        const Piece& p = pieces[i];
        bool joins = !out.batches.empty() && out.batches.back().texture == p.texture &&
                     out.batches.back().clip == p.clip && out.batches.back().camera == p.camera;
        if (!joins) {
            UiBatch b;
            b.texture = p.texture;
            b.clip = p.clip;
            b.camera = p.camera;
            b.firstIndex = static_cast<std::uint32_t>(out.indices.size());
            out.batches.push_back(b);
        }
        for (std::uint32_t k = 0; k < p.indexCount; ++k)
            out.indices.push_back(p.firstVertex + indices[p.firstIndex + k]);
        out.batches.back().indexCount += p.indexCount;
    }
}

}  // namespace engine
