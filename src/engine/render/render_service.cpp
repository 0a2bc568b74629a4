#include "engine/render/render_service.h"

#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_backend.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/occluder.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace engine {

// ---- registry ----

std::shared_ptr<RenderRegistry> RenderRegistry::OfCurrent() {
    Device* d = Device::CurrentOrNull();
    return d ? RenderService::Of(*d).Registry() : nullptr;
}

void RenderRegistry::Add(Camera& c) {
    c.order_ = nextOrder++;
    cameras.push_back(&c);
}
void RenderRegistry::Remove(Camera& c) { std::erase(cameras, &c); }

void RenderRegistry::Add(Renderer& r) {
    ++rendererChanges;
    r.slot_ = static_cast<int>(renderers.size());
    renderers.push_back(&r);
}
void RenderRegistry::Remove(Renderer& r) {
    ++rendererChanges;
    if (r.advances_) std::erase(advancing, &r);
    if (r.slot_ < 0 || r.slot_ >= static_cast<int>(renderers.size()) || renderers[r.slot_] != &r) return;
    Renderer* last = renderers.back();
    renderers[r.slot_] = last;
    last->slot_ = r.slot_;
    renderers.pop_back();
    r.slot_ = -1;
}

void RenderRegistry::AddAdvancing(Renderer& r) {
    if (std::find(advancing.begin(), advancing.end(), &r) == advancing.end()) advancing.push_back(&r);
}

std::vector<Renderer*> RenderRegistry::DrawableAdvancing() const {
    std::vector<Renderer*> out;
    out.reserve(advancing.size());
    for (Renderer* r : advancing)
        if (r->slot_ >= 0 && r->IsDrawable()) out.push_back(r);
    std::sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) { return a->slot_ < b->slot_; });
    return out;
}

void RenderRegistry::Add(Light& l) { lights.push_back(&l); }
void RenderRegistry::Remove(Light& l) { std::erase(lights, &l); }
void RenderRegistry::Add(Occluders& o) { occluders.push_back(&o); }
void RenderRegistry::Remove(Occluders& o) { std::erase(occluders, &o); }

// ---- service ----

RenderService::RenderService() : registry_(std::make_shared<RenderRegistry>()) {}

RenderService::~RenderService() { Detach(); }

RenderService& RenderService::Of(Device& d) {
    if (auto* s = d.Find<RenderService>()) return *s;
    return d.Add<RenderService>();
}

GraphicsResult RenderService::Attach(std::unique_ptr<GpuContext> context) {
    Detach();
    context->MakeCurrent();
    auto gpu = std::make_unique<GpuBackend>();
    std::string error;
    if (!gpu->Init(error)) return {false, error};
    context_ = std::move(context);
    drawEachFrame_ = true;
    gpu_ = std::move(gpu);
    // Nothing is on the new context's screen, nor in a kept picture.
    Redraw();
    return {};
}

void RenderService::Detach() {
    if (context_) context_->MakeCurrent();
    gpu_.reset();
    context_.reset();
}

int RenderService::LastDrawCalls() const { return gpu_ ? gpu_->drawCalls : 0; }
int RenderService::LastTriangles() const { return gpu_ ? gpu_->triangles : 0; }

void RenderService::OnRender() {
    float dt = Device::Current().Time().Delta();
    // A particle callback may add renderers: walk a snapshot of references.
    std::vector<Ref<Renderer>> live;
    for (Renderer* r : registry_->DrawableAdvancing()) live.emplace_back(r);
    for (auto& r : live) {
        if (r) Device::Current().Guard("renderer", [&] { r->Advance(dt); });
    }
    UpdateVisibility();
    if (context_ && drawEachFrame_) Draw(drawOnlyChanged_);
}

void RenderService::UpdateVisibility() {
    struct View {
        Frustum frustum;
        std::uint32_t mask;
    };
    std::vector<View> views;
    for (Camera* c : Camera::AllCameras()) {
        if (c->PixelRect().width <= 0 || c->PixelRect().height <= 0) continue;
        views.push_back({c->GetFrustum(), c->cullingMask});
    }
    const std::uint64_t now[3] = {registry_->rendererChanges,
                                  Device::Current().Scenes().StructureVersion(Component::kDrawingRole),
                                  Renderer::Switches()};
    if (!std::equal(now, now + 3, candidatesFor_)) {
        std::copy(now, now + 3, candidatesFor_);
        candidates_.clear();
        for (Renderer* r : registry_->renderers)
            if (r->IsDrawable() || r->isVisible()) candidates_.push_back(r);
    }
    std::vector<std::pair<Ref<Renderer>, bool>> changed;
    for (Renderer* r : candidates_) {
        bool now = false;
        if (r->IsDrawable()) {
            int layer = r->Object().Layer();
            Bounds b;
            bool haveBounds = false;
            for (const View& v : views) {
                if (layer < 0 || layer > 31 || !((v.mask >> layer) & 1u)) continue;
                if (!haveBounds) {
                    b = r->GetBounds();
                    haveBounds = true;
                }
                if (v.frustum.Intersects(b)) {
                    now = true;
                    break;
                }
            }
        }
        if (now != r->isVisible()) {
            r->SetVisibleFlag(now);
            if (r->ObjectOrNull()) changed.emplace_back(Ref<Renderer>(r), now);
        }
    }
    Device& d = Device::Current();
    for (auto& [ref, seen] : changed) {
        if (!ref) continue;
        const bool visible = seen;
        for (Behaviour* b : ref->GetComponents<Behaviour>()) {
            Ref<Behaviour> keep(b);
            d.Guard(visible ? "OnBecameVisible" : "OnBecameInvisible", [&] {
                if (!keep) return;
                if (visible) {
                    keep->OnBecameVisible();
                } else {
                    keep->OnBecameInvisible();
                }
            });
        }
    }
}

namespace {
/// The share of the depth buffer nearest the eye kept for a camera drawn over another (see DrawFrame).
constexpr float kOverDepthShare = 1.f / 64;
/// Renderers whose bounds reach farther than this from their centre (world units) are not tested
/// against the walls: the level's merged pieces, which no single wall hides.
constexpr float kOccludedExtent = 8;

FrameLighting ResolveLighting() {
    const RenderSettings& s = RenderSettings::Current();
    FrameLighting l;
    if (Light* sun = Light::Sun()) {
        l.toSun = -sun->Direction();
        l.sun = sun->color * sun->intensity;
    } else {
        l.toSun = -s.fallbackSunDirection.Normalized();
        l.sun = s.fallbackSunColor * s.fallbackSunIntensity;
    }
    l.ambient = s.ambientLight;
    l.fogMode = !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : 2;
    l.fogStart = s.fogStartDistance;
    l.fogEnd = std::max(s.fogEndDistance, s.fogStartDistance + 1e-3f);
    l.fogDensity = s.fogDensity;
    l.fogColor = s.fogColor;
    l.skyTop = s.skyTop;
    l.skyHorizon = s.skyHorizon;
    l.skyBottom = s.skyBottom;
    return l;
}

/// Boils what a frame draws down to 64 bits: two frames with the same digest show the same
/// picture. Meshes and textures count by address, version and size, since every upload follows
/// the version; the size tells apart a new one that took a freed one's address.
class FrameDigest {
public:
    std::uint64_t Value() const { return h_ ? h_ : 1; }

    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        std::uint64_t tail = n;
        for (; i < n; ++i) tail = (tail << 8) | p[i];
        Word(tail);
    }
    void Word(std::uint64_t w) {
        h_ = (h_ ^ w) * 0x9e3779b97f4a7c15ull;
        h_ ^= h_ >> 29;
    }
    void Float(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Word(bits);
    }
    void Add(Vector3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Add(Color c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    void Add(Rect r) {
        Float(r.x);
        Float(r.y);
        Float(r.width);
        Float(r.height);
    }
    void Add(const Matrix4x4& m) { Bytes(m.m, sizeof m.m); }
    void Add(const void* identity) { Word(reinterpret_cast<std::uintptr_t>(identity)); }
    void Add(const std::shared_ptr<Texture>& t) {
        Add(t.get());
        if (!t) return;
        Word(t->Version());
        Word(static_cast<std::uint64_t>(t->Width()) << 32 | static_cast<std::uint32_t>(t->Height()));
    }
    void Add(const FrameLighting& l) {
        Add(l.toSun);
        Add(l.sun);
        Add(l.ambient);
        Word(static_cast<std::uint64_t>(l.fogMode));
        Float(l.fogStart);
        Float(l.fogEnd);
        Float(l.fogDensity);
        Add(l.fogColor);
        Add(l.skyTop);
        Add(l.skyHorizon);
        Add(l.skyBottom);
    }
    void Add(const Material& m) {
        Word(static_cast<std::uint64_t>(m.shader));
        Add(m.color);
        Add(m.mainTexture);
        Float(m.mainTextureOffset.x);
        Float(m.mainTextureOffset.y);
        Float(m.mainTextureScale.x);
        Float(m.mainTextureScale.y);
        Add(m.emission);
        Add(m.emissionTexture);
        Add(m.lightmap);
        Word(static_cast<std::uint64_t>(m.renderQueue));
        Float(m.GetFloat("_panning"));
    }
    /// What an item draws, but not where: poses are compared on screen (PoseOnScreen).
    void Add(const DrawItem& it) {
        Add(it.mesh.get());
        if (it.mesh) {
            Word(it.mesh->Version());
            Word(it.mesh->vertices.size());
        }
        Word(static_cast<std::uint64_t>(it.submesh));
        Add(it.material);
        if (it.material) Add(*it.material);
        Word(it.bones ? it.bones->size() : 0);
        Word(it.worldSpace);
    }
    /// The widgets' make-up: which triangles, with what picture and clip. Where the widgets over
    /// everything lie and how they look is compared apart (ChangedOverlayArea); those drawn into a
    /// camera's view count whole.
    void Add(const UiDrawList& ui) {
        const bool inViews =
            std::any_of(ui.batches.begin(), ui.batches.end(), [](const UiBatch& b) { return b.camera; });
        if (inViews) Bytes(ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
        Word(ui.vertices.size());
        Bytes(ui.indices.data(), ui.indices.size() * sizeof(std::uint32_t));
        for (const UiBatch& b : ui.batches) {
            Add(b.texture);
            Add(b.clip);
            Word(b.firstIndex);
            Word(b.indexCount);
            Word(b.camera);
        }
    }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

Rect ChangedOverlayArea(const UiDrawList& before, const UiDrawList& now, Vector2Int screen) {
    const Rect whole{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    if (before.vertices.size() != now.vertices.size() || before.indices != now.indices ||
        before.batches.size() != now.batches.size())
        return whole;
    const auto same = [&](std::uint32_t v) {
        return std::memcmp(&before.vertices[v], &now.vertices[v], sizeof(UiVertex)) == 0;
    };
    float x0 = whole.xMax(), y0 = whole.yMax(), x1 = 0, y1 = 0;
    for (std::size_t k = 0; k < now.batches.size(); ++k) {
        const UiBatch& a = before.batches[k];
        const UiBatch& b = now.batches[k];
        if (a.texture != b.texture || a.clip != b.clip || a.firstIndex != b.firstIndex ||
            a.indexCount != b.indexCount || a.camera != b.camera || b.firstIndex + b.indexCount > now.indices.size())
            return whole;
        float bx0 = whole.xMax(), by0 = whole.yMax(), bx1 = 0, by1 = 0;
        for (std::uint32_t i = b.firstIndex; i + 3 <= b.firstIndex + b.indexCount; i += 3) {
            const std::uint32_t* t = &now.indices[i];
            if (t[0] >= now.vertices.size() || t[1] >= now.vertices.size() || t[2] >= now.vertices.size()) return whole;
            if (same(t[0]) && same(t[1]) && same(t[2])) continue;
            if (b.camera) return whole;
            for (const UiDrawList* list : {&before, &now})
                for (int c = 0; c < 3; ++c) {
                    const Vector2 p = list->vertices[t[c]].position;
                    bx0 = std::min(bx0, p.x);
                    by0 = std::min(by0, p.y);
                    bx1 = std::max(bx1, p.x);
                    by1 = std::max(by1, p.y);
                }
        }
        if (b.clip.width > 0) {
            bx0 = std::max(bx0, b.clip.x);
            by0 = std::max(by0, b.clip.y);
            bx1 = std::min(bx1, b.clip.xMax());
            by1 = std::min(by1, b.clip.yMax());
        }
        if (bx1 < bx0 || by1 < by0) continue;
        x0 = std::min(x0, bx0);
        y0 = std::min(y0, by0);
        x1 = std::max(x1, bx1);
        y1 = std::max(y1, by1);
    }
    if (x1 < x0 || y1 < y0) return {};
    x0 = std::max(whole.x, std::floor(x0) - 1);
    y0 = std::max(whole.y, std::floor(y0) - 1);
    x1 = std::min(whole.xMax(), std::ceil(x1) + 1);
    y1 = std::min(whole.yMax(), std::ceil(y1) + 1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

/// How far, in pixels, what is drawn may have moved on screen since the last frame drawn before a
/// new one is: slower movement (a soldier breathing on the menu's plinth) waits for the next
/// frame that moves it this far, instead of costing a frame a refresh.
constexpr float kStillPixels = 0.25f;

/// Appends where the corners of the item's mesh box fall on the camera's pixels: under its pose,
/// or under each of its bones (a vertex moves no further than the corners of the bones it
/// follows). A corner behind the eye counts as far off, so that any movement there shows; whether
/// one was is returned, since the corners then no longer bound where the item shows.
bool PoseOnScreen(const DrawItem& it, const Matrix4x4& viewProjection, Rect px, std::vector<Vector2>& out) {
    if (!it.mesh || it.worldSpace) return false;
    bool behindEye = false;
    const Bounds& b = it.mesh->bounds;
    auto corners = [&](const Matrix4x4& pose) {
        const Matrix4x4 m = viewProjection * pose;
        for (int k = 0; k < 8; ++k) {
            const Vector3 c{b.center.x + (k & 1 ? b.extents.x : -b.extents.x),
                            b.center.y + (k & 2 ? b.extents.y : -b.extents.y),
                            b.center.z + (k & 4 ? b.extents.z : -b.extents.z)};
            const Vector4 clip = m * Vector4{c.x, c.y, c.z, 1};
            const float w = std::max(clip.w, 1e-3f);
            behindEye = behindEye || clip.w < 1e-3f;
            out.push_back(
                {px.x + (clip.x / w * 0.5f + 0.5f) * px.width, px.y + (clip.y / w * 0.5f + 0.5f) * px.height});
        }
    };
    if (it.bones && !it.bones->empty()) {
        for (const Matrix4x4& bone : *it.bones) corners(bone);
    } else {
        corners(it.localToWorld);
    }
    return behindEye;
}

/// Marks an item's first corner in the poses (its place in them, in the other bits) as drawn into
/// a camera's texture, or as reaching behind the eye: what moves of either may show anywhere.
constexpr std::uint32_t kPoseFeedsTexture = 1u << 31;
constexpr std::uint32_t kPoseBehindEye = 1u << 30;
constexpr std::uint32_t kPoseFlags = kPoseFeedsTexture | kPoseBehindEye;

/// Widgets that change by themselves (a pulsing button, a bobbing arrow) are drawn at most this
/// often, seconds apart, a little under a 30th so that every second refresh of 60 draws; what the
/// player moves, points at or scrolls comes at the full rate for kLivelySeconds after their input.
constexpr double kIdleWidgetInterval = 0.9 / 30;
constexpr double kLivelySeconds = 0.5;

/// The pixels of `screen` that the items which moved a visible amount since they were drawn
/// covered then and cover now: `items` holds where each item's corners start in the poses.
/// The drawn poses of the items that moved become their new ones; the others keep theirs, so that
/// slow drift still adds up. No area when nothing moved that far; the whole screen when an item
/// reaching behind the eye moved; none at all (nullopt) when something moved in a camera's
/// texture, which may show anywhere.
std::optional<Rect> MovedArea(std::vector<Vector2>& drawn, const std::vector<Vector2>& now,
                              const std::vector<std::uint32_t>& items, Rect screen) {
    float x0 = screen.xMax(), y0 = screen.yMax(), x1 = screen.x, y1 = screen.y;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::size_t from = items[k] & ~kPoseFlags;
        const std::size_t to = k + 1 < items.size() ? items[k + 1] & ~kPoseFlags : now.size();
        bool moved = false;
        for (std::size_t c = from; c < to && !moved; ++c) {
            const Vector2 d = now[c] - drawn[c];
            moved = std::fabs(d.x) >= kStillPixels || std::fabs(d.y) >= kStillPixels;
        }
        if (!moved) continue;
        if (items[k] & kPoseFeedsTexture) return std::nullopt;
        if (items[k] & kPoseBehindEye) {
            x0 = screen.x;
            y0 = screen.y;
            x1 = screen.xMax();
            y1 = screen.yMax();
        }
        for (std::size_t c = from; c < to; ++c) {
            for (const Vector2 p : {drawn[c], now[c]}) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            drawn[c] = now[c];
        }
    }
    if (x1 < x0 || y1 < y0) return Rect{};
    x0 = std::max(screen.x, std::floor(x0) - 1);
    y0 = std::max(screen.y, std::floor(y0) - 1);
    x1 = std::min(screen.xMax(), std::ceil(x1) + 1);
    y1 = std::min(screen.yMax(), std::ceil(y1) + 1);
    if (x1 <= x0 || y1 <= y0) return Rect{};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

/// The smallest rectangle holding both; one without width counts as none.
Rect Union(Rect a, Rect b) {
    if (a.width <= 0) return b;
    if (b.width <= 0) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}
}  // namespace

UiDrawList& RenderService::Ui() { return UiDrawListHolder::Current().list; }

void RenderService::DrawFrame() { Draw(false); }

void RenderService::Draw(bool onlyIfChanged) {
    if (!context_ || !gpu_) return;
    if (auto* widgets = Device::Current().Find<UiSystem>()) widgets->BuildFrame();
    UiDrawList& ui = Ui();
    context_->MakeCurrent();
    Vector2Int size = context_->DrawableSize();
    if (size.x != Screen::Width() || size.y != Screen::Height()) Screen::SetSize(size.x, size.y);
    FrameLighting light = ResolveLighting();

    std::vector<Camera*> cams = Camera::AllCameras();
    // Cameras that feed textures draw first, so that the screen's cameras can show their pictures.
    std::stable_partition(cams.begin(), cams.end(), [](Camera* c) { return c->targetTexture != nullptr; });
    if (views_.size() < cams.size()) views_.resize(cams.size());
    auto collect = [&](std::size_t i) {
        const Camera& cam = *cams[i];
        std::vector<DrawItem>& out = views_[i];
        out.clear();
        Frustum fr = cam.GetFrustum();
        const OcclusionView walls(cam, registry_->occluders);
        for (Renderer* r : registry_->renderers) {
            if (!r->IsDrawable() || !cam.DrawsLayer(r->Object().Layer())) continue;
            const Bounds bounds = r->GetBounds();
            if (!fr.Intersects(bounds)) continue;
            // Soldiers, guns and pickups wholly behind a wall; the level's own merged pieces
            // reach past any one wall.
            if (!walls.Empty() && bounds.extents.SqrMagnitude() < kOccludedExtent * kOccludedExtent &&
                walls.Hides(bounds))
                continue;
            r->Collect(cam, out);
        }
    };
    // Whether the items gathered for the comparison can be drawn as they are: geometry built to face
    // one camera (particles, lines) is built again for each camera just before it draws.
    bool collected = false;
    // Where the picture differs from the last one drawn, when only that needs drawing again over
    // the kept picture; no width: the whole frame is drawn.
    Rect part;
    // Whether the picture is kept after this frame, for the changes of the next ones: its make-up
    // stands as the last frame's did, only poses or widgets moved.
    bool keep = false;
    // Whether the views are drawn again (in the part): not when only the top widgets changed,
    // since the kept picture of the views stands as it is.
    bool drawViews = true;
    const Rect whole{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    const double now = Device::Current().Time().UnscaledTime();
    if (!Input::FrameEvents().empty()) inputAt_ = now;
    if (onlyIfChanged) {
        FrameDigest digest;
        digest.Word(static_cast<std::uint64_t>(size.x) << 32 | static_cast<std::uint32_t>(size.y));
        digest.Add(light);
        collected = true;
        std::vector<Vector2>& poses = poses_[0];
        std::vector<std::uint32_t>& items = poseItems_[0];
        poses.clear();
        items.clear();
        for (std::size_t i = 0; i < cams.size(); ++i) {
            const Camera& cam = *cams[i];
            const Rect px = cam.PixelRect();
            if (px.width <= 0 || px.height <= 0) continue;
            collect(i);
            digest.Add(&cam);
            digest.Add(px);
            digest.Word(static_cast<std::uint64_t>(cam.clearFlags));
            digest.Add(cam.backgroundColor);
            const Matrix4x4 vp = cam.ViewProjectionMatrix();
            digest.Add(vp);
            digest.Add(cam.GetTransform().Position());
            digest.Word(cam.fog);
            digest.Add(cam.targetTexture.get());
            for (const DrawItem& it : views_[i]) {
                digest.Add(it);
                const std::size_t from = poses.size();
                collected = collected && !it.worldSpace;
                const bool behindEye = PoseOnScreen(it, vp, px, poses);
                if (poses.size() == from) continue;
                // A picture of its own, which another view may show: what moves in it shows anywhere.
                items.push_back(static_cast<std::uint32_t>(from) | (cam.targetTexture ? kPoseFeedsTexture : 0) |
                                (behindEye ? kPoseBehindEye : 0));
            }
        }
        digest.Add(ui);
        if (digest.Value() == drawnDigest_ && poses.size() == poses_[1].size() && items == poseItems_[1]) {
            // The same things, drawn alike: at most they moved on screen, or the widgets over
            // them changed.
            const std::optional<Rect> moved = MovedArea(poses_[1], poses, items, whole);
            if (!moved) {
                // Something moved in a picture that another view shows.
                keptPicture_ = false;
            } else {
                drawViews = moved->width > 0;
                part = Union(*moved, ChangedOverlayArea(drawnUi_, ui, size));
                const bool idleWidgets =
                    !drawViews && now - inputAt_ > kLivelySeconds && now - drawnAt_ < kIdleWidgetInterval;
                if (part.width <= 0 || idleWidgets) {
                    Show();
                    return;
                }
                if (!keptPicture_) {
                    part = {};
                    keep = true;
                    drawViews = true;
                }
            }
        } else {
            keptPicture_ = false;
        }
        if (part.width <= 0) {
            drawnDigest_ = digest.Value();
            std::swap(poses_[0], poses_[1]);
            std::swap(poseItems_[0], poseItems_[1]);
        }
    } else {
        // A picture asked for outside the render step: the next step compares with nothing.
        drawnDigest_ = 0;
        keptPicture_ = false;
    }

    // The frame before goes on screen only now, so that its pixels were being filled while this one
    // was worked out; this frame's drawing must not begin before that.
    Show();
    gpu_->BeginFrame();
    const std::uint32_t screenFb = context_->ScreenFramebuffer();
    auto keptFramebuffer = [&](std::shared_ptr<RenderTexture>& picture) {
        if (!picture || picture->Width() != size.x || picture->Height() != size.y)
            picture = std::make_shared<RenderTexture>(size.x, size.y);
        return gpu_->FramebufferOf(picture);
    };
    // A part is drawn into the kept picture of the views, then the widgets over it into the kept
    // whole picture, which goes to the screen.
    const std::uint32_t viewsFb = part.width > 0 ? keptFramebuffer(underWidgets_) : screenFb;
    // The screen starts black where no camera draws.
    if (drawViews) {
        gpu_->SetTarget(viewsFb, whole, part);
        gpu_->Clear(true, Color::Black(), true);
    }

    auto lightingOf = [&](const Camera& cam) {
        FrameLighting seen = light;
        if (!cam.fog) seen.fogMode = 0;
        return seen;
    };
    auto hasUi = [&](const Camera& cam) {
        for (const UiBatch& b : ui.batches)
            if (b.camera == cam.GetInstanceID() && b.indexCount > 0) return true;
        return false;
    };
    for (std::size_t i = 0; drawViews && i < cams.size(); ++i) {
        Camera* cam = cams[i];
        Rect px = cam->PixelRect();
        if (px.width <= 0 || px.height <= 0) continue;
        // What a camera feeds a texture with stands as drawn when only a part of the screen changed.
        if (part.width > 0 && cam->targetTexture) continue;
        std::uint32_t fb = cam->targetTexture ? gpu_->FramebufferOf(cam->targetTexture) : viewsFb;
        gpu_->SetTarget(fb, px, cam->targetTexture ? Rect{} : part);
        const FrameLighting seen = lightingOf(*cam);
        switch (cam->clearFlags) {
            case CameraClearFlags::Skybox:
                // The sky is drawn after the solid items, over the pixels they leave open.
                gpu_->Clear(true, light.skyHorizon, true);
                break;
            case CameraClearFlags::SolidColor:
                gpu_->Clear(true, cam->backgroundColor, true);
                break;
            case CameraClearFlags::Depth:
                gpu_->Clear(false, {}, true);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        if (!collected) collect(i);
        std::vector<DrawItem>& items = views_[i];
        // A camera next in line that only clears the depth, over the same pixels of the same target
        // (the held weapons over the view), draws its solid items first, in the nearest share of
        // the depth buffer: the pixels of this view behind them are then never shaded. Its
        // transparent items follow this view's, as they would have.
        Camera* over = i + 1 < cams.size() ? cams[i + 1] : nullptr;
        const Rect overPx = over ? over->PixelRect() : Rect{};
        const bool overFirst = over && over->clearFlags == CameraClearFlags::Depth &&
                               over->targetTexture == cam->targetTexture && overPx.x == px.x && overPx.y == px.y &&
                               overPx.width == px.width && overPx.height == px.height && !hasUi(*cam);
        FrameLighting overSeen;
        if (overFirst) {
            overSeen = lightingOf(*over);
            if (!collected) collect(i + 1);
            gpu_->SetDepthRange(0, kOverDepthShare);
            gpu_->DrawItems(*over, views_[i + 1], overSeen, false, ItemPass::Solid);
            gpu_->SetDepthRange(kOverDepthShare, 1);
        }
        gpu_->DrawItems(*cam, items, seen, cam->clearFlags == CameraClearFlags::Skybox);
        if (!cam->targetTexture) gpu_->DrawUi(ui, cam->GetInstanceID(), size, part);
        if (overFirst) {
            gpu_->SetDepthRange(0, kOverDepthShare);
            gpu_->DrawItems(*over, views_[i + 1], overSeen, false, ItemPass::Transparent);
            gpu_->SetDepthRange(0, 1);
            if (!over->targetTexture) gpu_->DrawUi(ui, over->GetInstanceID(), size, part);
            ++i;
        }
    }
    if (part.width > 0) {
        const std::uint32_t pictureFb = keptFramebuffer(picture_);
        gpu_->CopyPixels(viewsFb, pictureFb, part);
        gpu_->SetTarget(pictureFb, whole);
        gpu_->DrawUi(ui, 0, size, part);
        gpu_->CopyPixels(pictureFb, screenFb, whole);
    } else {
        if (keep) gpu_->CopyPixels(screenFb, keptFramebuffer(underWidgets_), whole);
        gpu_->SetTarget(screenFb, whole);
        gpu_->DrawUi(ui, 0, size);
        if (keep) {
            gpu_->CopyPixels(screenFb, keptFramebuffer(picture_), whole);
            keptPicture_ = true;
        }
    }
    if (onlyIfChanged) drawnUi_ = ui;
    drawnAt_ = now;
    gpu_->EndFrame();
    ++framesDrawn_;
}

bool RenderService::ReadScreen(Texture& out) {
    if (!context_ || !gpu_) return false;
    context_->MakeCurrent();
    Vector2Int size = context_->DrawableSize();
    return gpu_->ReadPixels(context_->ScreenFramebuffer(), size.x, size.y, out);
}

void RenderService::Finish() {
    if (!context_ || !gpu_) return;
    context_->MakeCurrent();
    gpu_->Finish();
}

void RenderService::Show() {
    if (!context_ || !gpu_ || framesShown_ == framesDrawn_) return;
    context_->MakeCurrent();
    context_->Present();
    framesShown_ = framesDrawn_;
}

bool RenderService::ReadTexture(Texture& tex) {
    auto* rt = dynamic_cast<RenderTexture*>(&tex);
    if (!rt || !context_ || !gpu_) return false;
    if (!rt->gpuFramebuffer) return false;
    context_->MakeCurrent();
    return gpu_->ReadPixels(rt->gpuFramebuffer, rt->gpuWidth, rt->gpuHeight, *rt);
}

}  // namespace engine
