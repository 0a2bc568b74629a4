#pragma once
// Autoreloader: lets an animation event reload a launcher weapon by name ("ReloadGun").

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace weapons {

class WeaponBase;

class Autoreloader : public engine::Behaviour {
public:
    /// The launcher weapon to reload.
    engine::Ref<WeaponBase> gun;

    Autoreloader();

    void ReloadGun();
};

}  // namespace weapons
