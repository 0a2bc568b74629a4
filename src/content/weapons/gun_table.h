#pragma once
// The player's weapons as content describes them: one row per weapon, in slot order, with the
// script that drives it, the look of its model, its timings and the voice of its sounds. Every
// other part of content/weapons (models, clips, sounds, pictures, dropped guns, gun objects) is
// made from these rows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "game/weapons/weapon_types.h"

namespace content::weapons {

/// The weapon script a gun carries; it fixes the order of the model's parts.
enum class ScriptKind {
    GenericShooter,
    Sniper,
    MachineGun,
    Minigun,
    Revolver,
    Shotgun,
    Slugger,
    Blaster,
    Thumper,
    Shield,
    RPG,
    Pulser,
    Bow,
    Crossbow,
    Remoter,
    ThrowGrenade,
    Knife,
    BaseballBat,
};

/// The shape family a model is built from; the look's numbers vary it within the family.
enum class Family {
    Rifle,     ///< receiver, barrel, handguard, stock, magazine, sight
    Pistol,    ///< slide over a frame, magazine in the grip
    Revolver,  ///< frame, cylinder, long barrel
    Pump,      ///< tube magazine under the barrel, sliding forend
    Drum,      ///< revolving-drum shotgun
    Twin,      ///< two fat launcher tubes side by side
    Minigun,   ///< six barrels round a spindle
    Launcher,  ///< shoulder tube with the rocket in its mouth
    Bow,
    Crossbow,
    Shield,  ///< a riot shield with a pistol beside it
    Grenade,
    Charge,  ///< a remote charge and its trigger
    Pulse,   ///< a bulky pistol with glowing coils
    Knife,   ///< a combat knife: blade, guard, wrapped handle
    Bat,     ///< a turned wooden bat, taped at the handle
};

enum class Stock { None, Fixed, Collapsible, Folding, Skeleton, Wood, Bullpup };
enum class Magazine { None, Straight, Curved, Box, Belt, Grip, Tube };
enum class Sight { Iron, Dot, CarryHandle, Scope };

/// Numbers of a model, in the hand holder's units (1 is about 0.9 m): the grip is at the origin,
/// +Z points along the barrel, +Y up. A family reads the fields it needs.
struct GunLook {
    Family family = Family::Rifle;
    engine::Color metal = engine::Color::Hex(0x3a3d42);      ///< receiver, slide
    engine::Color dark = engine::Color::Hex(0x1f2124);       ///< barrel, small parts
    engine::Color furniture = engine::Color::Hex(0x2b2d30);  ///< grip, stock, handguard
    engine::Color accent = engine::Color::Hex(0x8a6d3b);     ///< a small coloured detail
    float receiver = 0.42f;                                  ///< receiver length
    float height = 0.085f;                                   ///< receiver height
    float barrel = 0.32f;                                    ///< barrel beyond the receiver
    float bore = 0.012f;                                     ///< barrel radius
    float guard = 0.24f;                                     ///< handguard length
    Stock stock = Stock::Collapsible;
    Magazine magazine = Magazine::Straight;
    Sight sight = Sight::Iron;
    bool rail = false;        ///< a rail along the top
    bool brake = false;       ///< a muzzle brake
    bool suppressor = false;  ///< a long can on the muzzle
    bool bipod = false;       ///< legs under the handguard
    bool gasTube = false;     ///< a tube over the barrel (the classic eastern rifle)
    bool foregrip = false;    ///< a vertical grip under the handguard
    bool roundGuard = false;  ///< a round handguard in place of a square one
};

/// How a gun sounds: the shot's class and what sets it apart from its classmates.
struct GunVoice {
    int shot = 0;            ///< engine::synth::GunClass
    float pitch = 1;         ///< playback rate of the shot (above 1 is higher and shorter)
    float tone = 6000;       ///< low-pass corner of the shot, Hz
    float weight = 0.5f;     ///< 0..1 low thump under the shot
    float mechanism = 0.3f;  ///< 0..1 the action's clack after the shot
    std::uint64_t seed = 1;
};

struct GunRow {
    std::string name;  ///< the catalogue's name
    ScriptKind script;
    bool shop = true;  ///< one of the 28 guns the shop sells
    ::weapons::WeaponType type = ::weapons::WeaponType::Range;
    GunLook look;
    GunVoice voice;
    float shotInterval = 0.1f;  ///< seconds between two shots (sets the fire clip's length)
    float reload = 2;           ///< seconds of the reload clip
};

/// Every weapon of the player, in slot order: the 28 shop guns, then the frag grenade, the remote
/// charge, the pulse pistol, the knife and the baseball bat.
const std::vector<GunRow>& Guns();
/// A row by weapon name, or null.
const GunRow* FindGun(std::string_view name);

/// Sound ids of a gun's sounds ("AKM_fire").
std::string SoundId(std::string_view gun, std::string_view what);

}  // namespace content::weapons
