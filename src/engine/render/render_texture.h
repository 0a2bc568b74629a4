#pragma once
// A texture that a camera draws into. Materials may sample it like any texture; its pixels live
// on the GPU and are copied back only on request (ReadPixels).

#include "engine/render/texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) { mipmaps = false; }

    /// Set by the renderer: its framebuffer and depth buffer handles (0 = not made yet).
    std::uint32_t gpuFramebuffer = 0;
    std::uint32_t gpuDepth = 0;
    /// Size the GPU side was made at; a Resize makes the renderer build it again.
    int gpuWidth = 0, gpuHeight = 0;
};

}  // namespace engine
