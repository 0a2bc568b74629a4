#pragma once
// Materials: how a surface is shaded. A renderer shares its materials until code writes through its
// `material()`, which gives the renderer an own copy the first time.
//
// Named properties carry what a shader kind reads beyond the fixed fields: every kind reads "_panning",
// a shift of its maps along U in repeats, which scripts move each frame to make beams flow. The usual
// names "_Color", "_MainTex", "_EmissionColor" and "_EmissionMap" read and write the fixed fields.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/resources.h"
#include "engine/math/vector.h"

namespace engine {

class Texture;

/// The small fixed set of shading models the game draws with.
enum class ShaderKind {
    LitVertexColor,  ///< sun and ambient light on colour x vertex colour
    LitTextured,     ///< as above, times the main texture
    Unlit,           ///< colour x vertex colour x main texture (baked light lives in the vertex colours)
    Transparent,     ///< unlit, alpha-blended, drawn after the solid ones, far to near
    Additive,        ///< unlit, added to what is behind (flashes, tracers, sparks)
    Sky,             ///< the gradient dome; used by the renderer itself
};

class Material : public Asset {
public:
    Material() = default;
    explicit Material(ShaderKind kind, Color c = Color::White()) : shader(kind), color(c) {}

    ShaderKind shader = ShaderKind::LitVertexColor;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureOffset{0, 0};  ///< in texture repeats
    Vector2 mainTextureScale{1, 1};
    Color emission = Color::Black();           ///< added after lighting
    std::shared_ptr<Texture> emissionTexture;  ///< multiplies the emission colour; null = white
    /// Baked light read at the mesh's `uv2` (stored halved); null = the light is in the vertex colours.
    std::shared_ptr<Texture> lightmap;
    /// Solid shaders draw before transparent ones; within a kind, lower queues draw first.
    int renderQueue = 2000;

    bool IsTransparent() const { return shader == ShaderKind::Transparent || shader == ShaderKind::Additive; }

    void SetFloat(std::string_view name, float value);
    /// 0 when the property was never set.
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    /// White when the property was never set.
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
