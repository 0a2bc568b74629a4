#pragma once
// BleedBehavior: a screen effect on a camera that lays a blood texture over the picture. The
// amount is shared by every instance and fades by itself; the drawn strength follows it.

#include <memory>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace player {

class BleedBehavior : public engine::Behaviour {
public:
    /// The shared blood amount, 0 none to 1 full.
    static float BloodAmount();
    static void SetBloodAmount(float amount);
    /// Lower end of the amount scale.
    static engine::Static<float> minBloodAmount;
    /// Raised when the fading amount reaches 0.
    static engine::Static<engine::Event<void()>> bloodAmountZero;

    float EdgeSharpness = 1;
    float minAlpha = 0, maxAlpha = 1;  ///< overlay strength at amount 0 and at amount 1
    float distortion = 0.2f;
    bool autoFadeOut = true;
    float autoFadeOutAbsReduc = 0.05f;  ///< linear fade per second
    float autoFadeOutRelReduc = 0.5f;   ///< share of the amount lost per second
    float updateSpeed = 20;             ///< how fast the drawn strength follows the target
    float prevBloodAmount = 0;          ///< the strength drawn last
    std::shared_ptr<engine::Texture> Image, Normals;
    engine::ShaderKind Shader = engine::ShaderKind::Transparent;

    void Update() override;
    /// After the camera's picture: works out the drawn strength and sets the overlay's values.
    void LateUpdate() override;
    /// Makes the overlay material from Shader with the blood texture and its normal map.
    void InitializeBleeder();

    const std::shared_ptr<engine::Material>& EffectMaterial() const { return _material; }

private:
    std::shared_ptr<engine::Material> _material;
};

}  // namespace player
