#pragma once
// The OpenGL ES 3 side of the render service: shaders, uploads of meshes and textures, and the draw
// calls. Needs a current context; every call assumes one. Engine use only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class Texture;
class RenderTexture;
struct RenderSettings;
struct UiDrawList;

/// Light and atmosphere for one frame, already resolved from the sun and the settings.
struct FrameLighting {
    Vector3 toSun{0, 1, 0};  ///< unit, world space, pointing at the sun
    Color sun = Color::White();
    Color ambient{0.3f, 0.3f, 0.3f, 1};
    int fogMode = 0;  ///< 0 none, 1 linear, 2 exponential
    float fogStart = 0, fogEnd = 1, fogDensity = 0;
    Color fogColor;
    Color skyTop, skyHorizon, skyBottom;
};

/// The order a camera's items are drawn in: solid ones first, by render queue and nearest to `eye`
/// first within a queue; then transparent ones by render queue, far to near.
void OrderForDrawing(std::vector<DrawItem>& items, Vector3 eye);

/// Which of a camera's items DrawItems draws.
enum class ItemPass { All, Solid, Transparent };

class GpuBackend {
public:
    GpuBackend();
    ~GpuBackend();
    GpuBackend(const GpuBackend&) = delete;
    GpuBackend& operator=(const GpuBackend&) = delete;

    /// Checks the context's version and builds the shaders; false with a one-line reason.
    bool Init(std::string& error);

    /// Starts a frame: resets the counters, frees GPU objects whose owners are gone.
    void BeginFrame();
    /// Hands the frame's commands to the driver; a window's swap does it too, a picture's context
    /// has nothing else that does.
    void EndFrame();
    /// Makes (or remakes) the texture's framebuffer; returns it.
    std::uint32_t FramebufferOf(const std::shared_ptr<RenderTexture>& rt);
    /// Binds `framebuffer` and draws into `pixels` of it; a `within` of some width limits the
    /// pixels that change to those inside it too.
    void SetTarget(std::uint32_t framebuffer, Rect pixels, Rect within = {});
    void Clear(bool color, Color c, bool depth);
    /// The sky's gradient on the far plane, behind what the depth buffer already holds.
    void DrawSky(const Camera& camera, const FrameLighting& light);
    /// Draws the items in OrderForDrawing's order; with `skyAfterSolid`, the sky between the solid
    /// and the transparent ones, where no solid item covers it. `pass` may keep to one of the two
    /// kinds.
    void DrawItems(const Camera& camera, std::vector<DrawItem>& items, const FrameLighting& light,
                   bool skyAfterSolid = false, ItemPass pass = ItemPass::All);
    /// The share of the depth buffer that the following draws map their near to far plane into.
    void SetDepthRange(float nearShare, float farShare);
    /// Draws the batches of `list` whose camera id is `camera`, over a target of `size` pixels;
    /// with a `within` of some width, only the pixels inside it change.
    void DrawUi(const UiDrawList& list, std::uint64_t camera, Vector2Int size, Rect within = {});
    /// Copies the colour of `pixels` (whole pixels) from one framebuffer to the same place in another.
    void CopyPixels(std::uint32_t from, std::uint32_t to, Rect pixels);
    /// Reads RGBA pixels of the bound framebuffer into `out`, row 0 at the bottom.
    bool ReadPixels(std::uint32_t framebuffer, int width, int height, Texture& out);
    /// Waits until every command given so far has been carried out.
    void Finish();

    int drawCalls = 0;
    int triangles = 0;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
