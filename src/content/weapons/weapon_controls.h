#pragma once
// The weapon controls of a match and the aim cross-hair. The fire, aim, reload, grenade and
// weapon-cycle buttons sit in the bottom-right corner of the match controls; the mouse and keys
// stand in for them while they are shown (left button fires, right aims, R reloads, G throws, Q
// cycles). The cross-hair is a small canvas of the avatar's own, centred on the screen, that the
// aim laser casts through and shows or hides.

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace weapons {
class LaserBeam;
}

namespace content::weapons {

/// What the HUD hides while a gun that has no use for them is in hand.
struct WeaponControls {
    engine::SceneObject* fire = nullptr;
    engine::SceneObject* aim = nullptr;
    engine::SceneObject* reload = nullptr;
    engine::SceneObject* grenade = nullptr;
    engine::SceneObject* cycle = nullptr;
};

/// Adds the weapon buttons to the match controls' root and ties Q to the weapon cycle.
WeaponControls BuildWeaponControls(engine::RectTransform& controlsRoot);

/// Gives the laser's avatar the aim cross-hair and sets the laser's crossHairRectTransform.
engine::RectTransform& AddAimCrossHair(::weapons::LaserBeam& laser);

}  // namespace content::weapons
