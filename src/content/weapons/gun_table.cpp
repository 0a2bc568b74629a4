/*
 * Holds the table of guns as code: one row per weapon with its script, look, voice, shot interval
 * and reload time. MakeGuns writes the rows in order, each block starting from the defaults of a
 * family and changing only what sets that gun apart. Guns builds the table on first use and hands
 * out the same rows afterwards; FindGun searches them by name. The name is also the first half of
 * the gun's sound ids, which SoundId joins, so renaming a row renames its sounds too.
 */
#include "content/weapons/gun_table.h"

#include "engine/core/device.h"

namespace content::weapons {

namespace {

using engine::Color;
using ::weapons::WeaponType;

// Shot classes of engine::synth::GunClass.
constexpr int kPistol = 0, kRifle = 1, kShotgun = 2, kSniper = 3, kMachineGun = 4, kRocket = 5;

// Only the family is set; the other fields keep the defaults of GunLook, so a block below lists
// just its differences and a changed default reaches the rows that don't override it.
GunLook Look(Family family) {
    GunLook l;
    l.family = family;
    return l;
}

// Each gun has its own braces so that the name `l` can be used afresh and no setting leaks from
// one row into the next.
std::vector<GunRow> MakeGuns() {
    std::vector<GunRow> g;
    // Takes what every row must state. The shop flag and the weapon type are not among the
    // arguments: they keep their defaults unless the block changes them through the returned
    // pointer.
    auto add = [&](std::string name, ScriptKind script, GunLook look, GunVoice voice, float interval, float reload) {
        GunRow& r = g.emplace_back();
        r.name = std::move(name);
        r.script = script;
        r.look = look;
        r.voice = voice;
        r.shotInterval = interval;
        r.reload = reload;
        // The pointer is good only until the next add, because a growing vector may move its rows.
        // Use it at once, inside the same block.
        return &r;
    };

    // --- rifles and carbines ---------------------------------------------------------------
    {
        GunLook l = Look(Family::Rifle);  // a compact carbine in sand-coloured polymer
        l.furniture = Color::Hex(0xa08a64);
        l.accent = Color::Hex(0x6b5a3e);
        l.barrel = 0.26f;
        l.sight = Sight::Dot;
        l.rail = true;
        // The voice is given by position: shot class, pitch, tone, weight, mechanism, seed. This
        // one is a rifle shot played 1.06 times faster, cut above 6500 Hz, with a thump at 0.45,
        // an action tick at half of 0.3, and seed 11.
        add("P26", ScriptKind::GenericShooter, l, {kRifle, 1.06f, 6500, 0.45f, 0.3f, 11}, 0.1f, 2.0f);
    }
    {
        GunLook l = Look(Family::Rifle);  // bullpup in olive
        l.stock = Stock::Bullpup;
        l.furniture = Color::Hex(0x5b6340);
        // The bullpup rows take receivers of 0.6 and more, longer than the 0.56 of the 50Caliber,
        // and keep the barrel ahead of them comparatively short.
        l.receiver = 0.62f;
        l.height = 0.1f;
        l.barrel = 0.16f;
        l.guard = 0.2f;
        l.sight = Sight::Dot;
        l.rail = true;
        add("IWIX95", ScriptKind::GenericShooter, l, {kRifle, 1.1f, 7000, 0.4f, 0.35f, 12}, 0.092f, 2.1f);
    }
    {
        GunLook l = Look(Family::Rifle);  // short-barrelled, railed, foregrip
        l.furniture = Color::Hex(0x26282b);
        l.accent = Color::Hex(0xb03a2e);
        l.barrel = 0.14f;
        l.guard = 0.26f;
        l.sight = Sight::Dot;
        l.rail = true;
        l.foregrip = true;
        l.brake = true;
        add("MK18", ScriptKind::GenericShooter, l, {kRifle, 1.14f, 7500, 0.35f, 0.3f, 13}, 0.086f, 1.9f);
    }
    {
        GunLook l = Look(Family::Rifle);  // tall, boxy sub-machine gun with a can
        l.metal = Color::Hex(0x2e3033);
        l.furniture = Color::Hex(0xc9ccd0);
        l.accent = Color::Hex(0x2e3033);
        l.receiver = 0.36f;
        l.height = 0.13f;
        l.barrel = 0.06f;
        l.guard = 0.12f;
        l.stock = Stock::Folding;
        l.magazine = Magazine::Grip;
        l.suppressor = true;
        l.sight = Sight::Dot;
        // Look and voice are chosen separately: the model comes from the rifle family while the
        // shot is of the pistol class. Pitch 1.2 starts its thump at 114 Hz, and the low weight of
        // 0.2 keeps that faint.
        add("KrissVector", ScriptKind::GenericShooter, l, {kPistol, 1.2f, 4200, 0.2f, 0.45f, 14}, 0.055f, 1.7f);
    }
    {
        GunLook l = Look(Family::Rifle);  // the carry-handle carbine
        l.barrel = 0.3f;
        l.sight = Sight::CarryHandle;
        l.roundGuard = true;
        add("M4Carbine", ScriptKind::GenericShooter, l, {kRifle, 1.0f, 6000, 0.5f, 0.3f, 15}, 0.08f, 2.0f);
    }
    {
        GunLook l = Look(Family::Rifle);  // grey-green, fixed stock, longer barrel
        l.furniture = Color::Hex(0x5f6b5a);
        l.accent = Color::Hex(0xd9a441);
        l.barrel = 0.38f;
        l.guard = 0.28f;
        l.stock = Stock::Fixed;
        l.rail = true;
        add("CQ16", ScriptKind::GenericShooter, l, {kRifle, 0.96f, 5800, 0.55f, 0.25f, 16}, 0.083f, 2.0f);
    }
    {
        GunLook l = Look(Family::Rifle);  // bullpup with a handle along the top
        l.stock = Stock::Bullpup;
        l.furniture = Color::Hex(0x3f4a3a);
        l.receiver = 0.6f;
        l.height = 0.095f;
        l.barrel = 0.2f;
        l.guard = 0.18f;
        l.sight = Sight::CarryHandle;
        l.roundGuard = true;
        add("QBZ95", ScriptKind::GenericShooter, l, {kRifle, 1.04f, 6800, 0.45f, 0.35f, 17}, 0.086f, 2.1f);
    }
    {
        GunLook l = Look(Family::Rifle);  // wood and steel, curved magazine, gas tube
        l.metal = Color::Hex(0x33363a);
        l.furniture = Color::Hex(0x8a5a2b);
        l.accent = Color::Hex(0x6e4420);
        l.barrel = 0.34f;
        l.stock = Stock::Wood;
        l.magazine = Magazine::Curved;
        l.gasTube = true;
        // Pitch 0.88 stretches the shot to about 1.14 times its length and starts the thump near
        // 84 Hz, which makes it heavier than the carbines above.
        add("AKM", ScriptKind::GenericShooter, l, {kRifle, 0.88f, 5200, 0.65f, 0.4f, 18}, 0.1f, 2.2f);
    }
    {
        GunLook l = Look(Family::Rifle);  // the same action as a shotgun: thick bore, box magazine
        l.metal = Color::Hex(0x232527);
        l.furniture = Color::Hex(0x191a1c);
        l.bore = 0.018f;
        l.barrel = 0.32f;
        l.stock = Stock::Folding;
        l.magazine = Magazine::Box;
        l.gasTube = true;
        // The script, not the shot class, decides which sounds a gun has. With GenericShooter this
        // shotgun gets ready, fire and reload, and no pump.
        add("Saiga", ScriptKind::GenericShooter, l, {kShotgun, 1.05f, 4800, 0.7f, 0.35f, 19}, 0.3f, 2.4f);
    }

    // --- pistols ---------------------------------------------------------------------------
    {
        GunLook l = Look(Family::Pistol);
        l.metal = Color::Hex(0x2a2c2f);
        l.furniture = Color::Hex(0x1c1d1f);
        l.receiver = 0.2f;
        l.height = 0.045f;
        add("Glock19", ScriptKind::GenericShooter, l, {kPistol, 1.08f, 6500, 0.3f, 0.3f, 21}, 0.15f, 1.4f);
    }
    {
        GunLook l = Look(Family::Pistol);
        l.metal = Color::Hex(0x55595e);
        l.furniture = Color::Hex(0x8f7d5d);
        l.receiver = 0.22f;
        l.height = 0.05f;
        add("HK45", ScriptKind::GenericShooter, l, {kPistol, 0.95f, 5600, 0.45f, 0.3f, 22}, 0.158f, 1.5f);
    }
    {
        GunLook l = Look(Family::Pistol);  // the big one, bright steel
        l.metal = Color::Hex(0xb8bcc2);
        l.furniture = Color::Hex(0x2a2b2d);
        l.receiver = 0.28f;
        l.height = 0.06f;
        l.brake = true;
        // The lowest pitch and the highest weight of the three pistols here; its ready ticks drop
        // as well, the first to 2400 * 0.78 = 1872 Hz.
        add("DesertEagle", ScriptKind::GenericShooter, l, {kPistol, 0.78f, 4500, 0.8f, 0.4f, 23}, 0.3f, 1.7f);
    }

    // --- shotguns and launchers -------------------------------------------------------------
    {
        GunLook l = Look(Family::Pump);
        l.metal = Color::Hex(0x2b2d30);
        l.furniture = Color::Hex(0x7a4a25);
        l.barrel = 0.5f;
        l.bore = 0.016f;
        // The Shotgun script asks for the pump and for open, oneRound and close on top of the
        // usual three, seven sounds in all.
        add("Remington", ScriptKind::Shotgun, l, {kShotgun, 0.95f, 4000, 0.8f, 0.2f, 31}, 0.25f, 3.0f);
    }
    {
        GunLook l = Look(Family::Drum);
        l.metal = Color::Hex(0x2a2c2e);
        l.furniture = Color::Hex(0x3d4a36);
        l.barrel = 0.3f;
        l.bore = 0.017f;
        // Blaster shares the pump with the Shotgun script but has no sounds for single rounds.
        add("Striker", ScriptKind::Blaster, l, {kShotgun, 1.05f, 4400, 0.7f, 0.35f, 32}, 0.3f, 2.6f);
    }
    {
        GunLook l = Look(Family::Rifle);  // automatic shotgun: box magazine, carry handle
        l.metal = Color::Hex(0x3c4044);
        l.furniture = Color::Hex(0x1f2022);
        l.accent = Color::Hex(0xc7772c);
        l.bore = 0.02f;
        l.barrel = 0.2f;
        l.height = 0.1f;
        l.stock = Stock::Fixed;
        l.magazine = Magazine::Box;
        l.sight = Sight::CarryHandle;
        l.roundGuard = true;
        // A Rifle model with a thick bore and a shotgun voice; its own script, Slugger, adds no
        // sounds to ready, fire and reload.
        add("MK3A1", ScriptKind::Slugger, l, {kShotgun, 0.88f, 3800, 0.9f, 0.45f, 33}, 0.33f, 2.6f);
    }
    {
        GunLook l = Look(Family::Twin);
        l.metal = Color::Hex(0x4d5538);
        l.furniture = Color::Hex(0x8b5a2b);
        // A launcher's thud made from a shotgun blast: pitch 0.6 stretches it to 1.67 times its
        // length and the 1500 Hz cutoff takes off the crack. The Thumper script also plays
        // reload2, 0.65 of the reload, here about 1.46 s.
        add("TwinBarrelM79", ScriptKind::Thumper, l, {kShotgun, 0.6f, 1500, 1.0f, 0.15f, 41}, 0.45f, 2.25f);
    }
    {
        GunLook l = Look(Family::Twin);
        l.metal = Color::Hex(0x1d1e20);
        l.furniture = Color::Hex(0x2e2f31);
        l.accent = Color::Hex(0xc9a227);
        // The shot uses the full 0.55, but the ready and reload sounds clamp pitch at 0.6, so
        // those sit no lower than the TwinBarrelM79's.
        add("SpecialTwinBarrel", ScriptKind::Thumper, l, {kShotgun, 0.55f, 1400, 1.0f, 0.2f, 42}, 0.45f, 2.25f);
    }

    // --- precision rifles ------------------------------------------------------------------
    {
        GunLook l = Look(Family::Rifle);  // long bullpup marksman rifle with a scope
        l.stock = Stock::Bullpup;
        l.furniture = Color::Hex(0x4c4a36);
        l.receiver = 0.66f;
        l.barrel = 0.36f;
        l.guard = 0.22f;
        l.sight = Sight::Scope;
        l.brake = true;
        l.magazine = Magazine::Box;
        add("TsKIBS00SVU", ScriptKind::Sniper, l, {kSniper, 1.0f, 6000, 0.6f, 0.4f, 51}, 0.35f, 2.4f);
    }
    {
        // Copies the look of the row added last, so this block must stay directly behind
        // TsKIBS00SVU; a row put between them would lend its shape instead. It is a copy, so the
        // recolouring leaves the first rifle as it was.
        GunLook l = g.back().look;  // the same rifle in arctic colours
        l.furniture = Color::Hex(0xdfe3e6);
        l.metal = Color::Hex(0x2f3b4a);
        l.accent = Color::Hex(0x3d8fd1);
        add("SpecialTsKIBS00SVU", ScriptKind::Sniper, l, {kSniper, 1.06f, 6600, 0.55f, 0.4f, 52}, 0.35f, 2.3f);
    }
    {
        GunLook l = Look(Family::Rifle);  // the anti-materiel rifle: huge, bipod, brake
        l.metal = Color::Hex(0x8b7d62);
        l.furniture = Color::Hex(0x2c2d2f);
        l.receiver = 0.56f;
        l.height = 0.11f;
        l.barrel = 0.62f;
        l.bore = 0.02f;
        l.guard = 0.18f;
        l.stock = Stock::Skeleton;
        l.magazine = Magazine::Box;
        l.sight = Sight::Scope;
        l.brake = true;
        l.bipod = true;
        // Pitch 0.74 and full weight set it apart from the other two sniper voices: the shot lasts
        // about 1.35 times as long and its thump starts near 70 Hz.
        add("50Caliber", ScriptKind::Sniper, l, {kSniper, 0.74f, 4200, 1.0f, 0.5f, 53}, 0.6f, 2.8f);
    }

    // --- support weapons -------------------------------------------------------------------
    {
        GunLook l = Look(Family::Rifle);  // belt-fed machine gun with a shrouded barrel
        l.metal = Color::Hex(0x2d3033);
        l.furniture = Color::Hex(0x1c1d1f);
        l.accent = Color::Hex(0x4e5a3a);
        l.receiver = 0.5f;
        l.height = 0.1f;
        l.barrel = 0.44f;
        l.bore = 0.015f;
        l.guard = 0.3f;
        l.stock = Stock::Skeleton;
        l.magazine = Magazine::Belt;
        l.sight = Sight::CarryHandle;
        l.roundGuard = true;
        l.bipod = true;
        // The MachineGun script has a second reload sound at 0.65 of this time, so 3.2 gives 2.08
        // s for it.
        add("PKPPECHENEG", ScriptKind::MachineGun, l, {kMachineGun, 0.94f, 5200, 0.65f, 0.3f, 61}, 0.09f, 3.2f);
    }
    {
        GunLook l = Look(Family::Minigun);
        l.metal = Color::Hex(0x45494e);
        l.furniture = Color::Hex(0x2a2c2f);
        l.accent = Color::Hex(0xb8902f);
        // The shortest interval in the table. The Minigun script is also the only one that gets
        // the servo sound.
        add("M61Vulcan", ScriptKind::Minigun, l, {kMachineGun, 1.25f, 5000, 0.5f, 0.1f, 62}, 0.05f, 3.0f);
    }
    {
        GunLook l = Look(Family::Launcher);
        l.metal = Color::Hex(0x4a5236);
        l.furniture = Color::Hex(0x7d5530);
        l.accent = Color::Hex(0x5d6b3c);
        add("RPG7", ScriptKind::RPG, l, {kRocket, 1.0f, 5000, 0.8f, 0.1f, 71}, 0.8f, 2.5f);
    }
    {
        GunLook l = Look(Family::Bow);
        l.metal = Color::Hex(0x2d3134);
        l.furniture = Color::Hex(0x4d5a3a);
        l.accent = Color::Hex(0xd0552c);
        // The Bow script replaces the stock shot with a string's twang, so of this voice the seed
        // shapes the shot; the pitch goes to the ready and reload sounds, where 0.5 is raised to
        // 0.6. It also has the "aim" sound of the draw.
        add("CompoundBow", ScriptKind::Bow, l, {kPistol, 0.5f, 1800, 0.2f, 0.1f, 81}, 0.6f, 0.9f);
    }
    {
        GunLook l = Look(Family::Crossbow);
        l.metal = Color::Hex(0x34383c);
        l.furniture = Color::Hex(0x3b3026);
        l.accent = Color::Hex(0xd0552c);
        // Handled like the bow but with a higher string, 240 Hz against 190, and a louder knock
        // from the limbs. It has no "aim" sound.
        add("Crossbow", ScriptKind::Crossbow, l, {kPistol, 0.45f, 1600, 0.35f, 0.35f, 82}, 0.5f, 1.6f);
    }

    // --- revolvers and the shield ----------------------------------------------------------
    {
        GunLook l = Look(Family::Revolver);
        l.metal = Color::Hex(0x8e949b);
        l.furniture = Color::Hex(0x6a3f1f);
        l.receiver = 0.18f;
        l.barrel = 0.16f;
        // Revolver loads round by round, so it has open, oneRound and close like the Shotgun
        // script, but no pump.
        add("357Magnum", ScriptKind::Revolver, l, {kPistol, 0.82f, 4800, 0.7f, 0.2f, 91}, 0.4f, 3.0f);
    }
    {
        GunLook l = Look(Family::Revolver);
        l.metal = Color::Hex(0x1e1f21);
        l.furniture = Color::Hex(0x2d2e30);
        l.accent = Color::Hex(0xc9a227);
        l.receiver = 0.18f;
        l.barrel = 0.2f;
        // A name must differ from the others as a whole; containing "357Magnum" does no harm,
        // since lookups compare the full string.
        add("Special357Magnum", ScriptKind::Revolver, l, {kPistol, 0.76f, 4400, 0.8f, 0.2f, 92}, 0.4f, 3.0f);
    }
    {
        GunLook l = Look(Family::Shield);
        l.metal = Color::Hex(0x2a2c2f);
        l.furniture = Color::Hex(0x1f2326);
        l.accent = Color::Hex(0xe8e8e8);
        // The shield's row carries a pistol voice, so it fires, reloads and readies with sounds of
        // its own like the other guns.
        add("TacticalShield", ScriptKind::Shield, l, {kPistol, 1.02f, 6000, 0.35f, 0.3f, 93}, 0.17f, 1.6f);
    }

    // --- beyond the shop -------------------------------------------------------------------
    {
        GunLook l = Look(Family::Grenade);
        l.metal = Color::Hex(0x4b5535);
        l.dark = Color::Hex(0x8d9196);
        // The pointer from add takes the row out of the shop and changes its type. ThrowGrenade
        // gets a ready sound only, so there is no fire or reload sound to tune here.
        GunRow* r = add("FragGrenade", ScriptKind::ThrowGrenade, l, {kPistol, 1, 3000, 0, 0, 101}, 1.0f, 1.0f);
        r->shop = false;
        r->type = WeaponType::Thrown;
    }
    {
        GunLook l = Look(Family::Charge);
        l.metal = Color::Hex(0x9c9274);
        l.furniture = Color::Hex(0x2b2d30);
        l.accent = Color::Hex(0xd23a2a);
        // Remoter adds "place", the sound of laying the charge, to ready, fire and reload.
        GunRow* r = add("RemoteC4", ScriptKind::Remoter, l, {kPistol, 1, 3000, 0, 0.3f, 102}, 1.0f, 1.0f);
        r->shop = false;
        r->type = WeaponType::Placements;
    }
    {
        GunLook l = Look(Family::Pulse);
        l.metal = Color::Hex(0xd9dde1);
        l.furniture = Color::Hex(0x2c3036);
        l.accent = Color::Hex(0x36d6e8);
        // Only the shop flag changes; the type stays at its default. The Pulser script makes its
        // own discharge from the seed, and pitch 1.6 is held to 1.4 in the ready and reload
        // sounds.
        GunRow* r = add("PulsePistol", ScriptKind::Pulser, l, {kRocket, 1.6f, 3500, 0.4f, 0.2f, 103}, 1.0f, 1.5f);
        r->shop = false;
    }

    // --- swung from the HUD's melee buttons ----------------------------------------------------
    // Their only sound is the shared swing; the interval is one swing, the reload the bar's floor.
    {
        GunLook l = Look(Family::Knife);
        l.metal = Color::Hex(0xb9bec4);      // the blade
        l.dark = Color::Hex(0x2a2c2f);       // guard and pommel
        l.furniture = Color::Hex(0x3d4636);  // the wrapped handle
        l.accent = Color::Hex(0x6e7378);     // the blade's spine
        // The voice is left at its defaults because GunSoundIds returns no ids for Knife, so no
        // sound is ever rendered from it.
        GunRow* r = add("Knife", ScriptKind::Knife, l, {}, 0.45f, 1.0f);
        r->shop = false;
        r->type = WeaponType::Melee;
    }
    {
        GunLook l = Look(Family::Bat);
        l.furniture = Color::Hex(0xb78a55);  // the ash
        l.dark = Color::Hex(0x222326);       // the tape on the handle
        l.accent = Color::Hex(0x8a2f25);     // the painted ring and the knob
        // BaseballBat is the other script without ids of its own. Any further swung weapon needs
        // the same exception in GunSoundIds, or it would be given ready, fire and reload sounds
        // from a default voice.
        GunRow* r = add("BaseballBat", ScriptKind::BaseballBat, l, {}, 0.6f, 1.0f);
        r->shop = false;
        r->type = WeaponType::Melee;
    }
    return g;
}

}  // namespace

// Emptiness stands for "not built yet", and MakeGuns always returns rows, so the table is filled
// once and then reused. Callers get a const reference and must not expect a copy of their own.
const std::vector<GunRow>& Guns() {
    static engine::Static<std::vector<GunRow>> rows;
    if (rows->empty()) *rows = MakeGuns();
    return *rows;
}

// Compares whole names, with case, from the first row on, so "akm" finds nothing. The result
// points into the table itself and is not the caller's to delete.
const GunRow* FindGun(std::string_view name) {
    for (const GunRow& r : Guns())
        if (r.name == name) return &r;
    // An unknown name is an ordinary outcome, so callers must test for null before they use the
    // row.
    return nullptr;
}

// AddWeaponSounds takes the id apart again by skipping the name and one character, so the
// separator has to stay exactly one character long.
std::string SoundId(std::string_view gun, std::string_view what) { return std::string(gun) + "_" + std::string(what); }

}  // namespace content::weapons
