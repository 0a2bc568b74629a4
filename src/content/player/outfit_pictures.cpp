/*
 * Renders one outfit item to a small picture on the CPU, with a transparent background. The item's
 * mesh is built and fitted to the frame, and its triangles are drawn into colour and depth buffers
 * that hold several samples per pixel. Those samples are then averaged into the returned texture.
 * The buffers live only for the one call, and both use the same row-by-row index, so a sample's
 * colour and depth must be written together.
 */
#include "content/player/outfit_pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "content/player/soldier_outfit.h"
#include "engine/render/texture.h"

namespace content::avatar {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr int kSupersample = 2;   ///< samples per pixel along each axis
constexpr float kMargin = 0.08f;  ///< of the picture, on every side

// Twice the signed area of triangle a, b, p: positive when p lies left of the line from a to b,
// zero on it. For (0,0), (1,0), (0,1) it gives 1.
float Edge(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

/// The look's colour under a texture coordinate.
Color Sample(const engine::Texture& look, Vector2 uv) {
    // Nearest texel, without wrapping. The clamp matters at the far edge: a coordinate of 1 on a
    // 512-wide look gives 512, which becomes 511.
    const int x = std::clamp(static_cast<int>(uv.x * look.Width()), 0, look.Width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * look.Height()), 0, look.Height() - 1);
    return look.GetPixel(x, y);
}

}  // namespace

std::shared_ptr<engine::Texture> OutfitPicture(std::uint8_t itemId, int width, int height) {
    const OutfitItem* item = nullptr;
    for (const OutfitItem& each : OutfitItems())
        if (each.itemId == itemId) item = &each;
    // An unknown id gives null, so callers must check the result.
    if (!item) return nullptr;
    auto picture = std::make_shared<engine::Texture>(width, height);
    picture->mipmaps = false;
    SkinBuilder shapes;
    BuildOutfitPiece(itemId, shapes);
    std::shared_ptr<engine::Mesh> mesh = shapes.Build();
    std::shared_ptr<engine::Texture> look = PaintLook(LookOf(item->category), 1);
    // Must come before the bounds below, which read the first vertex.
    if (mesh->vertices.empty()) return picture;

    // Seen from ahead: the model's -x runs to the right, y up, and a larger z is nearer.
    const std::vector<Vector3>& v = mesh->vertices;
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (const Vector3& p : v) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int W = width * kSupersample, H = height * kSupersample;
    // The smaller ratio wins, so the piece keeps its proportions. At width 100, W is 200 and 168
    // samples are usable, so a piece 0.5 wide allows 336 samples per unit. The 1e-4 floor avoids
    // dividing by zero for a flat piece.
    const float scale = std::min(W * (1 - 2 * kMargin) / std::max(maxX - minX, 1e-4f),
                                 H * (1 - 2 * kMargin) / std::max(maxY - minY, 1e-4f));
    const float offX = (W - (maxX - minX) * scale) / 2, offY = (H - (maxY - minY) * scale) / 2;
    auto place = [&](const Vector3& p) { return Vector2{offX + (maxX - p.x) * scale, offY + (p.y - minY) * scale}; };

    const Vector3 light = Vector3{0.4f, 0.7f, 0.6f}.Normalized();
    std::vector<Color> colour(W * H, Color::Clear());
    // Larger z is nearer, so minus infinity lets the first triangle to reach a sample win.
    std::vector<float> depth(W * H, -std::numeric_limits<float>::infinity());
    for (const auto& indices : mesh->submeshes)
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const std::uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
            Vector3 n = Vector3::Cross(v[i1] - v[i0], v[i2] - v[i0]);
            const float len = n.Magnitude();
            if (len < 1e-12f) continue;
            n = n / len;
            if (n.z < 0) n = -n;  // both sides face the viewer; the depth test keeps the nearest
            // Brightness runs from 0.45 to 1. A face pointing straight at the viewer gets about
            // 0.78.
            const float lit = 0.45f + 0.55f * std::max(0.f, Vector3::Dot(n, light));
            Color base = Color::White();
            // One texel, at the middle of the triangle's coordinates, colours the whole triangle.
            if (!mesh->uv.empty()) base = Sample(*look, (mesh->uv[i0] + mesh->uv[i1] + mesh->uv[i2]) / 3.f);
            const Color shade{std::min(1.f, base.r * lit), std::min(1.f, base.g * lit), std::min(1.f, base.b * lit), 1};
            const Vector2 p[3] = {place(v[i0]), place(v[i1]), place(v[i2])};
            const float d[3] = {v[i0].z, v[i1].z, v[i2].z};
            const float area = Edge(p[0], p[1], p[2]);
            // A triangle seen edge-on covers nothing and would make the divisions by area below
            // blow up.
            if (std::abs(area) < 1e-9f) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
            const int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
            const int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const Vector2 at{x + 0.5f, y + 0.5f};
                    // Dividing by the signed area makes the weights positive inside for either
                    // winding, so triangles facing away are drawn too.
                    const float w0 = Edge(p[1], p[2], at) / area, w1 = Edge(p[2], p[0], at) / area;
                    const float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float z = w0 * d[0] + w1 * d[1] + w2 * d[2];
                    const int i = y * W + x;
                    // On equal depth the triangle drawn first stays.
                    if (z <= depth[i]) continue;
                    depth[i] = z;
                    colour[i] = shade;
                }
        }

    // Down to the picture's size, averaging the samples of each pixel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color sum = Color::Clear();
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const Color& s = colour[(y * kSupersample + sy) * W + x * kSupersample + sx];
                    // Weighting by alpha keeps empty samples from darkening the outline. With one
                    // of four samples covered at red 0.8, the pixel gets red 0.8 and alpha 0.25.
                    sum = sum + Color{s.r * s.a, s.g * s.a, s.b * s.a, s.a};
                }
            const float a = sum.a / (kSupersample * kSupersample);
            picture->SetPixel(x, y, a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a} : Color::Clear());
        }
    picture->Apply();
    return picture;
}

}  // namespace content::avatar
