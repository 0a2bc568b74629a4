#pragma once
// Small input components that scenes carry: a stick driven by the mouse, a cursor control, and
// keyboard test keys for a match (never in a shipped scene: F2 ends the round for everyone).

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Camera;
}
namespace player {
class PlayerManager;
}
namespace weapons {
class LauncherWeaponBase;
}

namespace foundation {

/// A stick whose axis follows the mouse across the screen: -1 at the left and bottom edges, 1 at
/// the right and top, 0 in the middle, and never beyond.
class MouseJoystick : public BehaviourBase {
public:
    engine::Vector2 _axis;
    engine::Ref<engine::Camera> _inputCamera;  ///< scene value; else the own object's or the main camera
    float _inputDistanceFromCamera = 2;        ///< world units

    engine::Vector2 Axis() const { return _axis; }
    void SetAxis(engine::Vector2 axis) { _axis = axis; }

    void Start() override;
    void Update() override;
};

enum class CursorLockMode { None, Locked };

/// Holds the cursor's lock and visibility as the scene sets them, every frame.
class CurserControl : public BehaviourBase {
public:
    CursorLockMode _lockMode = CursorLockMode::None;  ///< scene value
    bool _cursorVisible = true;

    void Update() override;
};

/// Keyboard test keys for a player in a match: F fires, R reloads and D kills the local player
/// (with `enableDDead`); F2 ends the round on every device, whoever the player is.
class BasicInputExample : public engine::Behaviour {
public:
    engine::Ref<player::PlayerManager> playerManager;  ///< scene value: the player the keys act on
    bool enableDDead = false;
    engine::Ref<weapons::LauncherWeaponBase> _launcherWeapon;  ///< of its own object, taken at the start

    void Start() override;
    void Update() override;
};

}  // namespace foundation
