#pragma once
// Light and atmosphere of the current device's scene: one directional sun, ambient light, linear or
// exponential fog and the sky's gradient. Per device; content sets it when it builds a maze.

#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

struct RenderRegistry;

enum class LightType { Directional };

/// A sun: shines along its transform's +Z.
class Light : public Component {
public:
    Light();
    Light(const Light& o);
    ~Light() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool IsActive() const;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;  ///< 0..8
    /// Unit direction the light travels in, world space.
    Vector3 Direction() const;

    /// The first enabled, active light of the current device, or null.
    static Light* Sun();

private:
    friend struct RenderRegistry;
    bool enabled_ = true;
    std::weak_ptr<RenderRegistry> registry_;
};

enum class FogMode { Linear, Exponential };

struct RenderSettings {
    Color ambientLight{0.35f, 0.38f, 0.45f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.6f, 0.65f, 0.7f, 1};
    float fogStartDistance = 30;  ///< world units from the camera
    float fogEndDistance = 150;   ///< world units; fully fogged beyond
    float fogDensity = 0.01f;     ///< per world unit, for Exponential
    Color skyTop{0.22f, 0.42f, 0.78f, 1};
    Color skyHorizon{0.72f, 0.80f, 0.88f, 1};
    Color skyBottom{0.30f, 0.30f, 0.32f, 1};
    /// Used when no Light component is active: the sun's travel direction, colour and intensity.
    Vector3 fallbackSunDirection{0.3f, -0.8f, 0.5f};
    Color fallbackSunColor{1, 0.96f, 0.88f, 1};
    float fallbackSunIntensity = 1;

    /// The current device's settings.
    static RenderSettings& Current();
};

}  // namespace engine
