#pragma once
// The per-device render service. Every frame, after LateUpdate, it works out which renderers some
// camera sees (headless too) and delivers OnBecameVisible / OnBecameInvisible; after the sequences it
// advances particles and trails. With a GPU context (a window, or an offscreen one for pictures) it
// then draws every camera in depth order, each camera's UI batches after it, and the rest of the UI
// list over everything. A window's frame is drawn only when what it would show differs from the
// last one drawn (DrawOnlyChangedFrames); when only some items moved or the widgets over everything
// changed, just the pixels they changed are drawn again, over a kept picture of the frame. Widgets
// that change by themselves, with nothing else, wait for every second refresh while the player
// gives no input.
//
// Headless devices never make a context unless asked (StartOffscreen, or a screenshot).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Renderer;
class Light;
class Occluders;
class ParticleSystem;
class TrailRenderer;
class GpuBackend;
class Texture;
struct DrawItem;

/// The live cameras, lights and renderers of one device. Components enter it when they are made and
/// leave when they are freed; the registry outlives neither side's use because both hold it weakly.
struct RenderRegistry {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    /// The renderers that advance each frame (particles, trails): a few among many.
    std::vector<Renderer*> advancing;
    std::vector<Light*> lights;
    std::vector<Occluders*> occluders;
    std::uint64_t nextOrder = 1;
    /// Moves on whenever a renderer joins or leaves.
    std::uint64_t rendererChanges = 0;

    static std::shared_ptr<RenderRegistry> OfCurrent();
    /// A drawing component joins the current device's registry when it is made or copied, and
    /// leaves the registry it joined when it goes.
    template <class T>
    static std::weak_ptr<RenderRegistry> Join(T& member) {
        std::shared_ptr<RenderRegistry> r = OfCurrent();
        if (r) r->Add(member);
        return r;
    }
    template <class T>
    static void Leave(const std::weak_ptr<RenderRegistry>& joined, T& member) {
        if (auto r = joined.lock()) r->Remove(member);
    }
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void AddAdvancing(Renderer& r);
    /// The drawable renderers that advance, in the order of `renderers`.
    std::vector<Renderer*> DrawableAdvancing() const;
    void Add(Light& l);
    void Remove(Light& l);
    void Add(Occluders& o);
    void Remove(Occluders& o);
};

/// What a context creation or window opening gave. On failure `error` is one line for the user.
struct GraphicsResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    /// What a main should return: 0 on success, 1 otherwise.
    int ExitCode() const { return ok ? 0 : 1; }
};

/// A current OpenGL ES 3 context and the framebuffer that stands for the screen.
class GpuContext {
public:
    virtual ~GpuContext() = default;
    virtual void MakeCurrent() = 0;
    /// The screen's framebuffer object (0 for a window's own).
    virtual std::uint32_t ScreenFramebuffer() = 0;
    /// Size in pixels of what ScreenFramebuffer holds.
    virtual Vector2Int DrawableSize() = 0;
    /// Puts the frame drawn into ScreenFramebuffer on screen, once the driver has drawn it all.
    virtual void Present() = 0;
};

class RenderTexture;

/// The pixels where the widgets drawn over everything (camera 0) in `now` differ from `before`,
/// two lists of one make-up, for a screen of `screen` pixels: each triangle whose corners, texture
/// places or colours changed counts where it was and where it is, inside its batch's clip, and
/// the whole pixels around them make the area, a pixel wider on each side for the filtering.
/// Empty (no width) when nothing differs; the whole screen when the lists differ in make-up or in
/// the widgets of a camera's view.
Rect ChangedOverlayArea(const UiDrawList& before, const UiDrawList& now, Vector2Int screen);

class RenderService : public Service {
public:
    RenderService();
    ~RenderService() override;

    /// The current device's service, added on first use.
    static RenderService& Of(Device& d);
    static RenderService& Current() { return Of(Device::Current()); }

    const std::shared_ptr<RenderRegistry>& Registry() const { return registry_; }

    /// The UI the UI layer fills each frame; drawn after the cameras, then cleared by its owner.
    /// The widgets' draw list of this frame (built by the widget system when there is one).
    UiDrawList& Ui();

    /// Makes an EGL surfaceless context of `width` x `height` pixels for pictures without a display;
    /// the screen's size follows. A second call only resizes. Every frame is drawn into it, as into
    /// a window, until DrawOnlyWhenAsked.
    GraphicsResult StartOffscreen(int width, int height);
    /// Frames are drawn only by DrawFrame's own callers (a picture), not at every render step: a
    /// headless device that took one picture does not go on drawing each frame in software.
    void DrawOnlyWhenAsked() { drawEachFrame_ = false; }
    /// With `on`, a render step whose picture would be the one drawn last draws nothing: the
    /// cameras, what they see, the lighting and the UI are compared with the last frame drawn,
    /// and what moved less than a quarter of a pixel on screen since then counts as still.
    /// A window's context keeps its picture; a picture's context draws every frame as before.
    void DrawOnlyChangedFrames(bool on) { drawOnlyChanged_ = on; }
    /// The next render step draws even if nothing changed (the system lost the window's picture).
    void Redraw() {
        drawnDigest_ = 0;
        keptPicture_ = false;
    }
    /// Takes a context made elsewhere (the window's) and prepares drawing on it.
    GraphicsResult Attach(std::unique_ptr<GpuContext> context);
    /// Drops the context and every GPU object.
    void Detach();
    bool HasContext() const { return context_ != nullptr; }

    /// Draws every camera and the UI now, into the screen's framebuffer.
    void DrawFrame();
    /// Reads the screen's framebuffer (after DrawFrame) into `out`, row 0 at the bottom.
    bool ReadScreen(Texture& out);
    /// Waits until the frames drawn so far are in the framebuffer, as a swap would.
    void Finish();
    /// Puts the last frame drawn on screen if it is not there yet (a window swaps its buffers; a
    /// picture's context waits until the frame is in its framebuffer). A drawn frame is shown at
    /// the latest just before the next one is drawn, or by a render step that draws nothing: the
    /// driver's threads fill its pixels while the next frame is worked out. A window that waits
    /// for its next frame shows it before waiting.
    void Show();
    /// Frames put on screen so far.
    std::uint64_t FramesShown() const { return framesShown_; }
    /// Reads a camera's render texture into its pixels.
    bool ReadTexture(Texture& renderTexture);

    /// Works out visibility and delivers the became-visible and -invisible calls.
    void UpdateVisibility();
    /// Frames drawn so far (0 headless).
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    /// Draw calls and triangles of the last drawn frame.
    int LastDrawCalls() const;
    int LastTriangles() const;

    void OnRender() override;

private:
    /// Draws the frame; with `onlyIfChanged`, not when its digest is the last drawn frame's.
    void Draw(bool onlyIfChanged);

    std::shared_ptr<RenderRegistry> registry_;
    /// The renderers that are drawable or still counted visible, in registry order: the rest
    /// cannot change visibility until a renderer joins, leaves or is switched on, or an object's
    /// activity changes, so visibility walks only these.
    std::vector<Renderer*> candidates_;
    std::uint64_t candidatesFor_[3] = {~0ull, ~0ull, ~0ull};
    std::unique_ptr<GpuContext> context_;
    bool drawEachFrame_ = true;
    bool drawOnlyChanged_ = false;
    /// What the last drawn frame showed, boiled down; 0 = draw the next one.
    std::uint64_t drawnDigest_ = 0;
    /// Where the items fall on screen: this frame's, and as the kept picture shows them; and
    /// where each item's corners start in them.
    std::vector<Vector2> poses_[2];
    std::vector<std::uint32_t> poseItems_[2];
    /// The widgets of the last drawn frame, to find what of them changed.
    UiDrawList drawnUi_;
    /// Kept while what is drawn keeps its make-up, so that a frame in which only some items or
    /// widgets moved draws just the pixels they cover: the picture of the views without the top
    /// widgets, and with them.
    std::shared_ptr<RenderTexture> underWidgets_, picture_;
    bool keptPicture_ = false;
    /// When, in unscaled seconds, the last frame was drawn and the player's input last came.
    double drawnAt_ = -1e9, inputAt_ = -1e9;
    /// Each drawing camera's items, kept to spare allocations.
    std::vector<std::vector<DrawItem>> views_;
    std::unique_ptr<GpuBackend> gpu_;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t framesShown_ = 0;
};

}  // namespace engine
