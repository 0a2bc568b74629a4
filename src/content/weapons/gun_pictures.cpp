/*
 * Renders guns to textures on the CPU. PaintGun takes the merged mesh from RestMesh, fits it to a
 * canvas with several samples per pixel, shades each triangle flat and hands it to Fill, which
 * keeps the nearest surface per sample. The canvas is then averaged down to pixels and given a
 * dark rim. GunPicture paints at once into a texture of the caller's size; RegisterGunPictures
 * only registers factories, whose textures run PaintGun when their pixels are first read, so
 * registering a whole table costs no painting.
 */
#include "content/weapons/gun_pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "content/weapons/gun_shapes.h"
#include "content/weapons/gun_table.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace content::weapons {

namespace {

using engine::Color;
using engine::Vector3;

// Each pixel averages 2 x 2 = 4 samples, so edge coverage comes in steps of a quarter. Raising
// this grows the canvas and the fill work with its square.
constexpr int kSupersample = 2;   ///< samples per pixel along each axis
constexpr float kMargin = 0.06f;  ///< of the picture, on every side

/// The picture at `kSupersample` times the size: colour and coverage per sample.
struct Canvas {
    // Both sizes count samples, not pixels, and row 0 holds the model's lowest y.
    int w, h;
    std::vector<Color> color;
    // The model's x of the nearest surface drawn so far; minus infinity marks a sample that
    // nothing has covered, so the first triangle there wins whatever its depth.
    std::vector<float> depth;
    Canvas(int width, int height)
        : w(width),
          h(height),
          color(width * height, Color::Clear()),
          depth(width * height, -std::numeric_limits<float>::infinity()) {}
};

// Twice the signed area of the triangle a, b, p: its sign tells on which side of the line from a
// to b the point lies. Fill divides such areas by the whole triangle's to get weights.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

void Fill(Canvas& c, const Vector3 (&p)[3], float (&d)[3], Color shade) {
    float area = Edge(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
    // A triangle seen edge-on covers no sample, and dividing by its area would give useless
    // weights.
    if (std::abs(area) < 1e-9f) return;
    // The bounding box is cut to the canvas, so the index below stays inside the arrays even if a
    // corner falls outside.
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    int x1 = std::min(c.w - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    int y1 = std::min(c.h - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Dividing by the signed area makes the weights positive inside for either winding, so
            // triangles are filled whichever way they face. At a corner its own weight is 1 and
            // the others are 0.
            float w0 = Edge(p[1].x, p[1].y, p[2].x, p[2].y, px, py) / area;
            float w1 = Edge(p[2].x, p[2].y, p[0].x, p[0].y, px, py) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float z = w0 * d[0] + w1 * d[1] + w2 * d[2];
            int i = y * c.w + x;
            // On equal depth the triangle drawn first stays.
            if (z <= c.depth[i]) continue;
            c.depth[i] = z;
            c.color[i] = shade;
        }
}

/// Paints the picture of `shape` into `picture`, a cleared texture.
void PaintGun(const GunShape& shape, bool front, engine::Texture& picture) {
    const int width = picture.Width(), height = picture.Height();
    std::shared_ptr<engine::Mesh> mesh = RestMesh(shape);
    // With nothing to draw the texture stays clear; the bounds below also start from the first
    // vertex and need one.
    if (mesh->vertices.empty()) return;
    // Seen from ahead, the model is turned so that its face looks where its side would.
    std::vector<Vector3> v = mesh->vertices;
    // Old z becomes the depth and old -x the new z, so a point at z = 0.4 ahead of the gun now has
    // x = 0.4 and lies nearest the viewer.
    if (front)
        for (Vector3& p : v) p = {p.z, p.y, -p.x};

    // Seen from +X: the model's z runs to the right, y up, and a larger x is nearer.
    float minZ = v[0].z, maxZ = v[0].z, minY = v[0].y, maxY = v[0].y;
    for (const Vector3& p : v) {
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int W = width * kSupersample, H = height * kSupersample;
    float usableW = W * (1 - 2 * kMargin), usableH = H * (1 - 2 * kMargin);
    // One scale for both axes keeps the proportions. At 256 x 128 pixels the usable canvas is
    // about 450.6 x 225.3 samples; a gun 0.9 long and 0.25 high allows 500.6 and 901.1, so 500.6
    // wins and the spare height is split evenly. The floor of 1e-4 keeps a flat shape from
    // dividing by zero.
    float scale = std::min(usableW / std::max(maxZ - minZ, 1e-4f), usableH / std::max(maxY - minY, 1e-4f));
    float offX = (W - (maxZ - minZ) * scale) / 2, offY = (H - (maxY - minY) * scale) / 2;

    // Points towards the light: above, on the viewer's side and a little behind the gun. It works
    // on the vertices after the front turn, so both views are lit alike.
    const Vector3 light = Vector3{0.35f, 0.8f, -0.45f}.Normalized();
    Canvas canvas(W, H);
    for (const auto& indices : mesh->submeshes)
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vector3 a = v[indices[t]], b = v[indices[t + 1]], c = v[indices[t + 2]];
            Vector3 n = Vector3::Cross(b - a, c - a);
            float len = n.Magnitude();
            if (len < 1e-12f) continue;
            n = n / len;
            if (n.x < 0) n = -n;  // both sides face the viewer; the depth test keeps the nearest
            float lit = 0.42f + 0.58f * std::max(0.f, Vector3::Dot(n, light));
            Color base = Color::White();
            if (!mesh->colors.empty()) {
                const Color& ca = mesh->colors[indices[t]];
                const Color& cb = mesh->colors[indices[t + 1]];
                const Color& cc = mesh->colors[indices[t + 2]];
                base = {(ca.r + cb.r + cc.r) / 3, (ca.g + cb.g + cc.g) / 3, (ca.b + cb.b + cc.b) / 3, 1};
            }
            Color shade{std::min(1.f, base.r * lit), std::min(1.f, base.g * lit), std::min(1.f, base.b * lit), 1};
            Vector3 p[3];
            float d[3];
            const Vector3* src[3] = {&a, &b, &c};
            for (int k = 0; k < 3; ++k) {
                p[k] = {offX + (src[k]->z - minZ) * scale, offY + (src[k]->y - minY) * scale, 0};
                d[k] = src[k]->x;
            }
            Fill(canvas, p, d, shade);
        }

    // Down to the picture's size, then a soft dark rim around the shape so it reads on any panel.
    std::vector<Color> out(width * height, Color::Clear());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color sum = Color::Clear();
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const Color& s = canvas.color[(y * kSupersample + sy) * W + x * kSupersample + sx];
                    // Colours are weighted by coverage, so empty samples do not darken an edge:
                    // with two of four covered, the pixel keeps the mean colour of those two at
                    // alpha 0.5.
                    sum = sum + Color{s.r * s.a, s.g * s.a, s.b * s.a, s.a};
                }
            float n = kSupersample * kSupersample;
            float a = sum.a / n;
            out[y * width + x] = a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a} : Color::Clear();
        }
    // Weights of the rim by distance: 1 at the centre, 0.67 beside it, 0.06 at the far corner two
    // steps out both ways.
    float fall[5][5];
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            fall[dy + 2][dx + 2] = 1 - std::sqrt(static_cast<float>(dx * dx + dy * dy)) / 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = out[y * width + x];
            float rim = 0;
            for (int dy = std::max(-2, -y); dy <= std::min(2, height - 1 - y); ++dy)
                for (int dx = std::max(-2, -x); dx <= std::min(2, width - 1 - x); ++dx)
                    rim = std::max(rim, out[(y + dy) * width + x + dx].a * fall[dy + 2][dx + 2]);
            // The rim is black laid under the shape, so a fully covered pixel is unchanged. A
            // clear pixel beside a solid one gets 0.67 * 0.55 = 0.37 alpha. Reading from out while
            // writing to the picture keeps the rim from feeding on itself.
            float under = rim * 0.55f * (1 - c.a);
            float a = c.a + under;
            picture.SetPixel(x, y, a > 0 ? Color{c.r * c.a / a, c.g * c.a / a, c.b * c.a / a, a} : Color::Clear());
        }
}

/// The picture of the gun `name`, or its outline in white, painted when its pixels are first read.
std::shared_ptr<engine::Texture> GunPictureLater(const std::string& name, bool mask) {
    // The painting runs later, so name and mask are captured by value. The row is looked up only
    // then and dereferenced at once: name must be one that FindGun finds.
    auto picture = std::make_shared<engine::Texture>(256, 128, [name, mask](engine::Texture& into) {
        const GunRow& row = *FindGun(name);
        PaintGun(BuildShape(row), row.look.family == Family::Shield, into);
        if (!mask) return;
        for (int y = 0; y < into.Height(); ++y)
            for (int x = 0; x < into.Width(); ++x) {
                const Color c = into.GetPixel(x, y);
                // The dark rim becomes a faint glow; the body shows solid white.
                const float body = std::clamp((c.r + c.g + c.b) * 2.5f, 0.f, 1.f);
                // Channels that sum to 0.4 or more count as full body and keep their alpha; the
                // black rim gives 0 and keeps 35% of it, so 0.37 becomes about 0.13.
                into.SetPixel(x, y, {1, 1, 1, c.a * (0.35f + 0.65f * body)});
            }
    });
    picture->mipmaps = false;
    return picture;
}

}  // namespace

std::shared_ptr<engine::Texture> GunPicture(const GunShape& shape, int width, int height, bool front) {
    auto picture = std::make_shared<engine::Texture>(width, height);
    picture->mipmaps = false;
    PaintGun(shape, front, *picture);
    picture->Apply();
    return picture;
}

std::string PicturePath(const std::string& gun) { return "GunImage/" + gun; }

std::string MaskPath(const std::string& gun) { return "MaskGun/" + gun; }

void RegisterGunPictures(engine::Device& device) {
    for (const GunRow& row : Guns()) {
        device.Assets().Register(PicturePath(row.name), [name = row.name]() -> std::shared_ptr<engine::Asset> {
            return engine::kit::SpriteOf(GunPictureLater(name, false));
        });
        // The same outline in white, for the HUD's gun button and the kill lists.
        device.Assets().Register(MaskPath(row.name), [name = row.name]() -> std::shared_ptr<engine::Asset> {
            return engine::kit::SpriteOf(GunPictureLater(name, true));
        });
    }
}

}  // namespace content::weapons
