#pragma once
// What the widgets hand to the renderer each frame: textured, coloured triangles in screen
// pixels (origin bottom left), grouped in batches that share a texture and a clip rectangle,
// in drawing order. A canvas bound to a camera is drawn after that camera.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Texture;

struct UiVertex {
    Vector2 position;  ///< screen pixels
    Vector2 uv;
    Color color;
};

struct UiBatch {
    std::shared_ptr<Texture> texture;  ///< null: plain colour
    Rect clip;                         ///< screen pixels; width 0 = no clip
    std::uint32_t firstIndex = 0, indexCount = 0;
    /// Draws into this camera's view (by instance id); 0 draws over everything.
    std::uint64_t camera = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace engine
