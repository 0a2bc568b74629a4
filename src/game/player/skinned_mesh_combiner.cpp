/*
 * Merges the skinned meshes below the object in one coroutine that yields between small steps. It
 * first copies each piece's data, then joins bones and weights, then vertices and triangles, then
 * packs the textures and moves the texture coordinates, and last removes the old renderers and
 * adds the new one. The pieces keep one order throughout: pieces[i], textures[i] and rects[i]
 * belong together, and the index offsets depend on that order. Renderers may disappear between
 * frames, so they are held by Ref and looked up again at each use.
 */
#include "game/player/skinned_mesh_combiner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/render/mesh.h"
#include "game/foundation/behaviour_extension.h"

namespace player {

namespace {

/// What one merged renderer brings.
struct Piece {
    engine::Ref<engine::SkinnedMeshRenderer> renderer;
    // These are copies, so the later phases do not depend on the source mesh staying alive.
    std::vector<engine::Vector3> vertices, normals;
    std::vector<engine::Vector4> tangents;
    std::vector<std::uint32_t> triangles;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Ref<engine::Transform>> bones;
    std::vector<engine::Matrix4x4> bindposes;
    std::vector<engine::BoneWeight> boneWeights;
};

/// The piece's mesh while its renderer and mesh exist.
const engine::Mesh* MeshOf(const Piece& piece) {
    engine::SkinnedMeshRenderer* renderer = piece.renderer.Get();
    return renderer ? renderer->sharedMesh.get() : nullptr;
}

constexpr int kMissingTextureSize = 4;  ///< pixels of the white patch for a piece without a texture

/// What a piece brings, one item per frame, in this order.
enum class GatherStep { Vertices, Normals, Tangents, Triangles, Uv, Bones, Bindposes, BoneWeights };
// Has to equal the number of GatherStep values, since it sizes the totals and bounds the loop that
// casts a number to a step.
constexpr int kGatherSteps = 8;

/// Copies `from` into `to` and says how many elements it brought.
template <class T>
std::size_t Take(std::vector<T>& to, const std::vector<T>& from) {
    to = from;
    return to.size();
}

/// Takes one item of a piece while its renderer and mesh exist; says how many elements it brought.
std::size_t Gather(Piece& piece, GatherStep step) {
    // Bones come from the renderer and not from the mesh, so they are handled before the mesh is
    // looked up.
    if (step == GatherStep::Bones) {
        engine::SkinnedMeshRenderer* renderer = piece.renderer.Get();
        return renderer ? Take(piece.bones, renderer->bones) : 0;
    }
    const engine::Mesh* mesh = MeshOf(piece);
    if (!mesh) return 0;
    switch (step) {
        case GatherStep::Vertices:
            return Take(piece.vertices, mesh->vertices);
        case GatherStep::Normals:
            return Take(piece.normals, mesh->normals);
        case GatherStep::Tangents:
            return Take(piece.tangents, mesh->tangents);
        case GatherStep::Triangles:
            return Take(piece.triangles, mesh->AllTriangles());
        case GatherStep::Uv:
            return Take(piece.uv, mesh->uv);
        case GatherStep::Bindposes:
            return Take(piece.bindposes, mesh->bindposes);
        case GatherStep::BoneWeights:
            return Take(piece.boneWeights, mesh->boneWeights);
        case GatherStep::Bones:
            break;
    }
    return 0;
}

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

void SkinnedMeshCombiner::Combine(Completed completed) {
    // Ties the coroutine to the object, so a run that is still spread over frames stops when the
    // object is destroyed.
    foundation::CoroutineHandleExtensions::CancelWithDestroy(SkinnedMeshCombinerCorotine(std::move(completed)),
                                                             Object());
}

engine::Vector2 SkinnedMeshCombiner::AtlasCoordinate(engine::Vector2 uv, const engine::Rect& rect) {
    // The remainder folds a repeating coordinate into one tile, because an atlas cannot repeat a
    // single piece's texture. With x 0.5 and width 0.25, a u of 1.25 becomes 0.25 and lands at 0.5
    // + 0.25 * 0.25 = 0.5625.
    return {rect.x + rect.width * std::fmod(uv.x, 1.f), rect.y + rect.height * std::fmod(uv.y, 1.f)};
}

std::vector<engine::Rect> SkinnedMeshCombiner::PackTextures(
    engine::Texture& atlas, const std::vector<std::shared_ptr<engine::Texture>>& textures, int maxSize) {
    struct Size {
        int w, h;
    };
    std::vector<Size> sizes;
    for (const auto& texture : textures) {
        // A missing or empty texture still gets a size, so the result has one rectangle per input
        // and the indices stay parallel.
        sizes.push_back(texture && texture->Width() > 0 && texture->Height() > 0
                            ? Size{texture->Width(), texture->Height()}
                            : Size{kMissingTextureSize, kMissingTextureSize});
    }
    // Rows left to right; when the rows run past the top, every texture shrinks and packing
    // starts again.
    std::vector<engine::Rect> placed(textures.size());
    // With maxSize 512 and five 256 x 256 textures, the first pass puts two in each of two rows
    // and the fifth would start at y 512, so it fails. At scale 0.5 they are 128 wide: four fill
    // the first row, the fifth starts the second, and packing ends.
    for (float scale = 1;; scale /= 2) {
        int x = 0, y = 0, rowHeight = 0;
        bool fits = true;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            Size s{std::max(1, static_cast<int>(sizes[i].w * scale)),
                   std::max(1, static_cast<int>(sizes[i].h * scale))};
            // Only the width is capped, so a very wide texture is squeezed sideways. One that is
            // too tall fails the height test below and makes the whole set shrink.
            s.w = std::min(s.w, maxSize);
            if (x + s.w > maxSize) {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            if (y + s.h > maxSize) {
                fits = false;
                break;
            }
            placed[i] = engine::Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(s.w),
                                     static_cast<float>(s.h)};
            x += s.w;
            rowHeight = std::max(rowHeight, s.h);
        }
        // The second condition bounds the loop. By then a texture no larger than maxSize is down
        // to one pixel, and halving again would change nothing.
        if (fits || scale * 2 < 1.f / static_cast<float>(maxSize)) break;
    }
    atlas.Resize(maxSize, maxSize);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const engine::Rect& r = placed[i];
        const engine::Texture* source = textures[i].get();
        const bool hasPixels = source && source->Width() > 0 && source->Height() > 0;
        for (int py = 0; py < static_cast<int>(r.height); ++py) {
            for (int px = 0; px < static_cast<int>(r.width); ++px) {
                engine::Color c = engine::Color::White();
                if (hasPixels) {
                    // Picks one source pixel without blending: a 256 pixel wide source in a 128
                    // pixel rectangle reads column 20 for px 10. The width is at least 1, so the
                    // division is defined.
                    const int sx = std::min(source->Width() - 1, px * source->Width() / static_cast<int>(r.width));
                    const int sy = std::min(source->Height() - 1, py * source->Height() / static_cast<int>(r.height));
                    c = source->GetPixel(sx, sy);
                }
                atlas.SetPixel(static_cast<int>(r.x) + px, static_cast<int>(r.y) + py, c);
            }
        }
    }
    atlas.Apply();
    const float size = static_cast<float>(maxSize);
    // Pixels become fractions of the atlas, as AtlasCoordinate expects: 128 of 512 gives 0.25.
    // This has to follow the pixel copy, which needs the pixel values.
    for (engine::Rect& r : placed) r = engine::Rect{r.x / size, r.y / size, r.width / size, r.height / size};
    return placed;
}

engine::Sequence SkinnedMeshCombiner::SkinnedMeshCombinerCorotine(Completed completed) {
    std::vector<Piece> pieces;
    for (engine::SkinnedMeshRenderer* renderer : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        Piece piece;
        piece.renderer = renderer;
        pieces.push_back(std::move(piece));
    }

    // Gathering, one item of one piece per frame.
    std::array<std::size_t, kGatherSteps> totals{};
    int meshCount = 0;
    for (Piece& piece : pieces) {
        for (int step = 0; step < kGatherSteps; ++step) {
            // Waits before every step but the first, so a piece costs seven waits and its first
            // item shares a frame with the last item of the piece before. Three pieces take 21
            // waits.
            if (step > 0) co_await engine::NextFrame();
            totals[static_cast<std::size_t>(step)] += Gather(piece, static_cast<GatherStep>(step));
        }
        ++meshCount;
    }
    const auto total = [&totals](GatherStep step) { return totals[static_cast<std::size_t>(step)]; };

    // Bones are concatenated, never merged: a bone two pieces share is there twice.
    std::vector<engine::Ref<engine::Transform>> bones;
    std::vector<engine::BoneWeight> boneWeights;
    std::vector<engine::Matrix4x4> bindposes;
    bones.reserve(total(GatherStep::Bones));
    boneWeights.reserve(total(GatherStep::BoneWeights));
    bindposes.reserve(total(GatherStep::Bindposes));
    // Entries start null; a piece whose renderer or material is gone by the time it is read stays
    // null and gets the white patch.
    std::vector<std::shared_ptr<engine::Texture>> textures(static_cast<std::size_t>(meshCount));
    co_await engine::NextFrame();
    std::uint16_t boneOffset = 0;
    for (const Piece& piece : pieces) {
        Append(bones, piece.bones);
        for (engine::BoneWeight weight : piece.boneWeights) {
            // Weights index their own piece's bone list, so they move by the number of bones
            // already joined. After a piece with 30 bones, index 3 of the next becomes 33.
            for (std::uint16_t& index : weight.index) index = static_cast<std::uint16_t>(index + boneOffset);
            boneWeights.push_back(weight);
        }
        Append(bindposes, piece.bindposes);
        boneOffset = static_cast<std::uint16_t>(boneOffset + piece.bones.size());
        co_await engine::NextFrame();
    }

    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<std::uint32_t> triangles;
    mesh->vertices.reserve(total(GatherStep::Vertices));
    mesh->normals.reserve(total(GatherStep::Normals));
    mesh->tangents.reserve(total(GatherStep::Tangents));
    mesh->uv.reserve(total(GatherStep::Uv));
    triangles.reserve(total(GatherStep::Triangles));
    co_await engine::NextFrame();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        // Read before the piece's vertices are appended, because its triangles count from there.
        // After 100 vertices, index 5 becomes 105.
        const auto written = static_cast<std::uint32_t>(mesh->vertices.size());
        for (std::uint32_t index : piece.triangles) triangles.push_back(index + written);
        Append(mesh->vertices, piece.vertices);
        Append(mesh->normals, piece.normals);
        Append(mesh->tangents, piece.tangents);
        Append(mesh->uv, piece.uv);
        if (engine::SkinnedMeshRenderer* renderer = piece.renderer.Get()) {
            if (engine::Material* m = renderer->sharedMaterial()) textures[i] = m->mainTexture;
        }
        co_await engine::NextFrame();
    }

    auto atlas = std::make_shared<engine::Texture>();
    atlas->mipmaps = true;
    const std::vector<engine::Rect> rects = PackTextures(*atlas, textures, maxAtlasSize);
    co_await engine::NextFrame();
    // Runs on across the pieces, since mesh->uv holds their coordinates end to end in the same
    // order, while rects[i] changes with the piece.
    std::size_t uvWritten = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t k = 0; k < pieces[i].uv.size(); ++k, ++uvWritten)
            mesh->uv[uvWritten] = AtlasCoordinate(mesh->uv[uvWritten], rects[i]);
        co_await engine::NextFrame();
    }

    mesh->boneWeights = std::move(boneWeights);
    // All triangles form one submesh, so a single material with the atlas covers every piece.
    mesh->submeshes = {std::move(triangles)};
    mesh->bindposes = std::move(bindposes);
    mesh->RecalculateBounds();
    mesh->Changed();

    for (const Piece& piece : pieces) {
        engine::SkinnedMeshRenderer* old = piece.renderer.Get();
        if (!old) continue;
        // Destroying the object takes precedence over destroying only the renderer; the disable
        // flag is tested separately.
        if (DestroyOldSkinnedMeshRendererObject) {
            engine::Destroy(old->Object());
        } else if (DestroyOldSkinnedMeshRenderer) {
            engine::Destroy(*old);
        }
        if (DisableOldSkinnedMeshRenderer) old->SetEnabled(false);
        co_await engine::NextFrame();
    }

    auto& combined = Object().AddComponent<engine::SkinnedMeshRenderer>();
    combined.sharedMesh = mesh;
    combined.bones = std::move(bones);
    auto combinedMaterial =
        material ? std::make_shared<engine::Material>(*material) : std::make_shared<engine::Material>();
    combinedMaterial->mainTexture = atlas;
    combined.SetSharedMaterial(combinedMaterial);
    // Called last, when mesh, bones and material are in place. With no pieces it still runs and
    // receives a renderer with an empty mesh.
    if (completed) completed(combined);
}

}  // namespace player
