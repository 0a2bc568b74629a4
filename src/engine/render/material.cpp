/*
 * Keeps a material's named properties. Four built-in names map onto public fields, so writing by
 * name and touching the field reach the same value; other names go into one of three maps split by
 * type, where the same name can hold a float, a colour and a texture at once. Setters create an
 * entry on first write, while getters fall back to a default and add nothing.
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr std::string_view kColor = "_Color", kMainTex = "_MainTex", kEmissionColor = "_EmissionColor",
                           kEmissionMap = "_EmissionMap";
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it != floats_.end()) {
        it->second = value;
    } else {
        // A std::string key is built just for the first write; the transparent std::less<> lets
        // find() take the string_view as it is, which suits properties set each frame.
        floats_.emplace(std::string(name), value);
    }
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::SetColor(std::string_view name, Color value) {
    if (name == kColor) {
        color = value;
    } else if (name == kEmissionColor) {
        emission = value;
    } else if (auto it = colors_.find(name); it != colors_.end()) {
        it->second = value;
    } else {
        colors_.emplace(std::string(name), value);
    }
}

Color Material::GetColor(std::string_view name) const {
    if (name == kColor) return color;
    if (name == kEmissionColor) return emission;
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (name == kMainTex) {
        mainTexture = std::move(texture);
    } else if (name == kEmissionMap) {
        emissionTexture = std::move(texture);
    } else if (auto it = textures_.find(name); it != textures_.end()) {
        it->second = std::move(texture);
    } else {
        textures_.emplace(std::string(name), std::move(texture));
    }
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (name == kMainTex) return mainTexture;
    if (name == kEmissionMap) return emissionTexture;
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    // Built-in names count as present even while their texture is null, and so does another
    // texture name once it was set to null, since its entry stays.
    return name == kColor || name == kMainTex || name == kEmissionColor || name == kEmissionMap ||
           floats_.count(name) || colors_.count(name) || textures_.count(name);
}

}  // namespace engine
