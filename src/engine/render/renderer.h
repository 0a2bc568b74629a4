#pragma once
// Renderers: components that put something on screen. The render service finds every live renderer
// each frame, decides whether some enabled camera sees it (also headless, also when nothing is drawn)
// and tells the object's behaviours through OnBecameVisible / OnBecameInvisible when that changes.
//
// A renderer is a plain component: it has no hooks of its own, and its enabled flag is its own.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"

namespace engine {

class Mesh;
class Camera;
struct RenderRegistry;

/// One thing to draw: a sub-mesh with a material and a pose. Built by renderers for each camera.
struct DrawItem {
    std::shared_ptr<Mesh> mesh;
    int submesh = 0;
    Material* material = nullptr;
    Matrix4x4 localToWorld;
    /// Skinning matrices (world from bind-pose mesh space); empty for rigid meshes.
    const std::vector<Matrix4x4>* bones = nullptr;
    /// Camera-facing geometry already in world space (lines, trails, particles): drawn as is.
    bool worldSpace = false;
};

class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& o);
    ~Renderer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) {
        if (on != enabled_) switches_.fetch_add(1, std::memory_order_relaxed);
        enabled_ = on;
    }
    /// Moves on whenever any renderer is switched on or off.
    static std::uint64_t Switches() { return switches_.load(std::memory_order_relaxed); }
    /// Enabled, attached and its object active in the hierarchy.
    bool IsDrawable() const;

    /// Drawn by some enabled camera whose mask holds this object's layer and whose view holds the
    /// bounds, as of the last frame.
    bool isVisible() const { return visible_; }

    /// The shared materials, one per sub-mesh.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
    /// Shares `m` as the first material; drops this renderer's own copy if it had one.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    /// This renderer's own copy of its first material, made from the shared one on the first call
    /// (a new plain material when there is none). Later writes touch this renderer only.
    Material& material();
    /// Own copies of every material, made on the first call.
    std::vector<std::shared_ptr<Material>>& materials();

    /// World-space box around what is drawn.
    virtual Bounds GetBounds() const = 0;
    /// Appends what to draw for `camera` (called only when a GPU context exists).
    virtual void Collect(const Camera& camera, std::vector<DrawItem>& out) {}

    /// Advances simulated state (particles, trails) by `dt` seconds of game time, once a frame
    /// before visibility is worked out, also headless.
    virtual void Advance(float dt) {}

    /// Visibility as the render service found it (engine use).
    void SetVisibleFlag(bool v) { visible_ = v; }

protected:
    /// World box of a local box under `m`.
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);
    /// Called by the constructors of renderers whose Advance does something; copies inherit it.
    void AdvancesEachFrame();

private:
    friend struct RenderRegistry;
    static inline std::atomic<std::uint64_t> switches_{0};
    bool advances_ = false;
    bool enabled_ = true;
    bool visible_ = false;
    std::vector<bool> own_;  ///< which materials are this renderer's own copies
    std::weak_ptr<RenderRegistry> registry_;
    int slot_ = -1;
};

/// Holds the mesh a MeshRenderer draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

/// Draws its object's MeshFilter mesh, one material per sub-mesh (the last one repeats).
class MeshRenderer : public Renderer {
public:
    Bounds GetBounds() const override;
    void Collect(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    MeshFilter* Filter() const;

    /// The last world box, kept while the mesh, its box and the transform stay as they were:
    /// visibility asks every frame. A copy starts empty.
    struct BoundsCache {
        BoundsCache() = default;
        BoundsCache(const BoundsCache&) {}
        BoundsCache& operator=(const BoundsCache&) { return *this = BoundsCache(); }
        BoundsCache& operator=(BoundsCache&&) = default;

        Ref<MeshFilter> filter;
        std::weak_ptr<Mesh> mesh;
        Bounds local, world;
        std::uint32_t transformVersion = 0;
        bool valid = false;
    };
    mutable BoundsCache cache_;
};

}  // namespace engine
