#include <cstring>
#include <limits>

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

namespace {

constexpr int kMaxDecodedSide = 4096;  ///< pixels

// Takes over stb's pixels, whose rows run from the top; the texture's run from the bottom.
std::shared_ptr<Texture> FromRows(stbi_uc* data, int w, int h) {
    if (!data) return nullptr;
    auto t = std::make_shared<Texture>(w, h);
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&t->Pixels()[(h - 1 - y) * stride], data + y * stride, stride);
    stbi_image_free(data);
    t->Apply();
    return t;
}

}  // namespace

std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);  // before w and h are read
    return FromRows(data, w, h);
}

std::shared_ptr<Texture> DecodePng(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    // A picture from elsewhere could claim any size: refuse what no screen needs before decoding.
    if (!stbi_info_from_memory(data, size, &w, &h, &n) || w > kMaxDecodedSide || h > kMaxDecodedSide) return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &n, 4);
    return FromRows(pixels, w, h);
}

}  // namespace engine::kit
