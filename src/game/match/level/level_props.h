#pragma once
// Small components that make a maze look alive: a texture that scrolls (water, belts), a light
// that flickers, and a keeper that holds the aim laser on. They run from their own hooks; nothing
// calls them.

#include <memory>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Light;
class Material;
}  // namespace engine

namespace match {

/// Scrolls a material's main texture at a steady speed.
class TextureOffsetter : public engine::Behaviour {
public:
    /// Scene value; when not set, the object's renderer's own copy of its material, whose offset
    /// the scroll starts from (a material set in the scene starts at (0, 0)).
    std::shared_ptr<engine::Material> material;
    float offsetX = 0;  ///< texture units per second
    float offsetY = 0;  ///< texture units per second
    engine::Vector2 _effectiveOffset;

    void Start() override;
    void Update() override;
};

/// Drives the intensity of the light on its object from a row of smooth noise.
class Lightflicker : public engine::Behaviour {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    engine::Ref<engine::Light> mylight;
    float randomintensity = 0;  ///< the light's row in the noise, picked when it starts

    void Start() override;
    /// Intensity = min..max by the noise at (row, game seconds).
    void Update() override;
};

/// Keeps the aim laser of its object on: whenever the laser component is disabled it is switched on
/// again at once.
class LaserEnabler : public engine::Behaviour {
public:
    void Start() override;
    void EnableLaserBeam();
};

}  // namespace match
