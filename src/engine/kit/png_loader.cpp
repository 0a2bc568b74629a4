#include <cstring>

#include "engine/kit/texture_kit.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine::kit {

std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (!data) return nullptr;
    auto t = std::make_shared<Texture>(w, h);
    // The file's rows run from the top; the texture's from the bottom.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&t->Pixels()[(h - 1 - y) * stride], data + y * stride, stride);
    stbi_image_free(data);
    t->Apply();
    return t;
}

}  // namespace engine::kit
