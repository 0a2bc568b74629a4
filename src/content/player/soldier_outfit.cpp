/*
 * Builds the soldier's clothes, gear, face and hands from simple solids set around the skeleton's
 * rest pose. Each shape goes to the caller's SkinBuilder with a position, a rule naming the bones
 * that carry it and a paint, and no state is kept between calls. Positions usually start from a
 * bone's rest position, but the shirt trunk and trouser seat hold absolute heights and must be
 * edited by hand when the rig's hips or spine move. An undersuit and the kit over it come from
 * separate calls and share one spine rule. A new piece needs an entry in the item list and a case
 * in the switch.
 */
#include "content/player/soldier_outfit.h"

#include <stdexcept>

#include "content/player/soldier_rig.h"
#include "engine/kit/mesh_kit.h"

namespace content::avatar {

namespace {

namespace kit = engine::kit;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The value doubles as a mirror factor: an x offset, or a turn about Y or Z, multiplied by it
// gives the same shape on the other side. Turns about X need no factor.
constexpr float kSides[2] = {-1, 1};  ///< left (-X), right (+X)

// Picks by sign, so 0 would count as right. The result is one of the two views passed in and lives
// as long as its text; the bone names are literals and last for the whole run.
std::string_view Side(float side, std::string_view left, std::string_view right) { return side < 0 ? left : right; }

/// A bone's rest position plus an offset.
Vector3 At(std::string_view bone, Vector3 offset = {}) { return RestPosition(bone) + offset; }

/// A box with its edges cut, in model units.
std::shared_ptr<engine::Mesh> Block(Vector3 size, float bevel = 0.012f) { return kit::BevelledBox(size, bevel); }

// Bones are named in the order they are met going up, to match the Up direction. Shirt and trunk
// kit both use this rule, so a plate bends with the cloth beneath it.
WeightRule SpineRule() {
    return Chain({bone::Hips, bone::Spine, bone::Chest, bone::Neck, bone::Head}, Vector3::Up(), 0.06f);
}
// Runs from the shoulder down, so the bone order is the reverse of the spine's sense and the
// direction is Down.
WeightRule ArmRule(float side) {
    return Chain({Side(side, bone::LeftUpperArm, bone::RightUpperArm),
                  Side(side, bone::LeftLowerArm, bone::RightLowerArm), Side(side, bone::LeftHand, bone::RightHand)},
                 Vector3::Down(), 0.05f);
}
// Starts at the hips, not the thigh, so that the top of a trouser leg can follow the pelvis where
// it meets the seat.
WeightRule LegRule(float side) {
    return Chain({bone::Hips, Side(side, bone::LeftUpperLeg, bone::RightUpperLeg),
                  Side(side, bone::LeftLowerLeg, bone::RightLowerLeg), Side(side, bone::LeftFoot, bone::RightFoot)},
                 Vector3::Down(), 0.06f);
}

/// The trunk of the shirt: narrow waist, broad chest, sloping to the collar.
void Torso(SkinBuilder& out, float widen = 1) {
    // Each pair is a radius and a height, and the zero radii at both ends close the solid. The
    // heights are absolute: 0.98 lies just under the hips bone at 1.02, and 1.63 just above the
    // neck bone at 1.61.
    auto trunk = kit::Lathe({{0, 0.98f},
                             {0.165f, 0.98f},
                             {0.175f, 1.1f},
                             {0.2f, 1.3f},
                             {0.215f, 1.45f},
                             {0.19f, 1.55f},
                             {0.1f, 1.62f},
                             {0, 1.63f}},
                            10);
    // Placed at the origin because the profile already holds model heights. Scaling z by 0.66
    // flattens the round trunk: at its broadest it reaches 0.215 to the side but only about 0.142
    // to the front. Kit must clear that depth to show. `widen` acts on x alone.
    out.Add(trunk, {0, 0, 0}, SpineRule(), Paint::Camo(), Quaternion::Identity(), {widen, 1, 0.66f});
}

/// Upper arms: the deltoid and the sleeve down to the elbow.
void UpperSleeves(SkinBuilder& out, Paint paint) {
    for (float s : kSides) {
        Vector3 shoulder = At(Side(s, bone::LeftUpperArm, bone::RightUpperArm));
        // Heights here are relative to the shoulder. The elbow is 0.29 below it, so ending at
        // -0.31 runs 0.02 past the joint and overlaps the forearm, which starts above the elbow.
        // Without the overlap a bent arm could open a gap.
        auto sleeve = kit::Lathe(
            {{0, -0.31f}, {0.058f, -0.31f}, {0.064f, -0.2f}, {0.074f, -0.06f}, {0.07f, 0.02f}, {0, 0.05f}}, 8);
        out.Add(sleeve, shoulder, ArmRule(s), paint);
        // The ball is wider than the sleeve's 0.074 and rounds off the shoulder; the factor -s
        // draws it slightly towards the body on both sides.
        out.Add(kit::Sphere(0.085f, 6, 4), shoulder + Vector3{-0.005f * s, 0.005f, 0}, ArmRule(s), paint);
    }
}

/// Forearms: sleeves to the wrist, or rolled up above bare forearms.
void Forearms(SkinBuilder& out, bool rolled) {
    for (float s : kSides) {
        Vector3 elbow = At(Side(s, bone::LeftLowerArm, bone::RightLowerArm));
        if (rolled) {
            // The wrist is 0.26 below the elbow, so the bare arm ends 0.01 inside the glove and no
            // cut end shows.
            auto arm = kit::Lathe({{0, -0.27f}, {0.042f, -0.27f}, {0.05f, -0.12f}, {0.052f, -0.04f}, {0, 0.02f}}, 8);
            out.Add(arm, elbow, ArmRule(s), Paint::Of(Swatch::Skin));
            // The rolled cuff hides the change from cloth to skin: its radius of 0.064 to 0.066 is
            // larger than the 0.058 at the end of the upper sleeve and the 0.052 of the bare arm.
            auto cuff = kit::Lathe({{0, -0.06f}, {0.064f, -0.06f}, {0.066f, 0.03f}, {0, 0.05f}}, 8);
            out.Add(cuff, elbow, ArmRule(s), Paint::Camo(0.1f));
        } else {
            auto sleeve = kit::Lathe({{0, -0.25f}, {0.048f, -0.25f}, {0.056f, -0.12f}, {0.06f, -0.02f}, {0, 0.03f}}, 8);
            out.Add(sleeve, elbow, ArmRule(s), Paint::Camo(0.1f));
        }
    }
}

/// Gloved hands: palm, fingers curled forward and a thumb.
void Hands(SkinBuilder& out) {
    for (float s : kSides) {
        // Every shape of the hand is rigid on this one bone, so palm, fingers and thumb move as
        // one block and the fingers cannot be posed separately.
        std::string_view hand = Side(s, bone::LeftHand, bone::RightHand);
        Vector3 wrist = At(hand);
        out.Add(Block({0.07f, 0.09f, 0.085f}, 0.015f), wrist + Vector3{0, -0.045f, 0.005f}, Rigid(hand),
                Paint::Of(Swatch::Glove));
        out.Add(Block({0.065f, 0.06f, 0.05f}, 0.012f), wrist + Vector3{0, -0.1f, 0.03f}, Rigid(hand),
                Paint::Of(Swatch::GloveShade), Quaternion::Euler(-25, 0, 0));
        // The sign is turned round with -s, which puts the thumb on the body's side of each hand:
        // +0.035 on the left, -0.035 on the right. The roll of 20 degrees is mirrored along with
        // it.
        out.Add(Block({0.025f, 0.055f, 0.028f}, 0.008f), wrist + Vector3{-0.035f * s, -0.055f, 0.04f}, Rigid(hand),
                Paint::Of(Swatch::Glove), Quaternion::Euler(-20, 0, 20 * s));
        // The cuff of the glove over the wrist.
        out.Add(kit::Cylinder(0.05f, 0.04f, 6), wrist + Vector3{0, -0.02f, 0}, Rigid(hand),
                Paint::Of(Swatch::GloveShade));
    }
}

/// Neck, face and ears; the hair shows below headgear that leaves it free.
void Face(SkinBuilder& out) {
    WeightRule head = Rigid(bone::Head);
    // The neck is the one part of the face that is not rigid on the head. Its chain begins at the
    // chest, so the lower end can stay with the collar while the upper end turns with the head.
    out.Add(kit::Cylinder(0.056f, 0.16f, 8), At(bone::Neck, {0, -0.05f, 0}),
            Chain({bone::Chest, bone::Neck, bone::Head}, Vector3::Up(), 0.04f), Paint::Of(Swatch::Skin));
    // Middle of the skull, at height 1.69 + 0.12 = 1.81. The features below are offsets from it,
    // so moving this point moves the whole face, though not the headgear, which takes its own
    // point from Crown.
    Vector3 c = At(bone::Head, {0, 0.12f, 0.012f});
    out.Add(kit::Sphere(0.118f, 9, 6), c, head, Paint::Of(Swatch::Skin), Quaternion::Identity(), {0.9f, 1.08f, 1});
    // Jaw and chin: a firm square jaw under the cheeks.
    out.Add(Block({0.15f, 0.075f, 0.12f}, 0.025f), c + Vector3{0, -0.075f, 0.035f}, head, Paint::Of(Swatch::Skin));
    out.Add(Block({0.035f, 0.05f, 0.04f}, 0.01f), c + Vector3{0, -0.005f, 0.115f}, head, Paint::Of(Swatch::SkinShade),
            Quaternion::Euler(-12, 0, 0));
    // Eye, brow and ear for each side. The eyes and brows sit at about z 0.1, where the skull
    // curves back from its front at 0.118, so a change to the skull's radius can bury them or
    // leave them floating.
    for (float s : kSides) {
        out.Add(Block({0.032f, 0.018f, 0.012f}, 0.004f), c + Vector3{0.045f * s, 0.022f, 0.104f}, head,
                Paint::Of(Swatch::Eye));
        out.Add(Block({0.045f, 0.013f, 0.02f}, 0.004f), c + Vector3{0.046f * s, 0.047f, 0.102f}, head,
                Paint::Of(Swatch::Hair), Quaternion::Euler(0, 0, -8 * s));
        out.Add(Block({0.022f, 0.055f, 0.035f}, 0.008f), c + Vector3{0.108f * s, 0, -0.005f}, head,
                Paint::Of(Swatch::SkinShade));
    }
    out.Add(Block({0.05f, 0.01f, 0.01f}, 0.003f), c + Vector3{0, -0.05f, 0.108f}, head, Paint::Of(Swatch::SkinShade));
    // Short hair round the back and sides.
    out.Add(kit::Sphere(0.122f, 8, 5), c + Vector3{0, 0.018f, -0.014f}, head, Paint::Of(Swatch::Hair),
            Quaternion::Identity(), {0.92f, 1.02f, 1});
}

// --- body kit -------------------------------------------------------------------------------

void PlateCarrier(SkinBuilder& out) {
    // One rule for the whole carrier, pouches and pack included, so that parts resting on one
    // another do not drift apart when the trunk bends.
    WeightRule trunk = SpineRule();
    // The front plate reaches 0.125 + 0.05 = 0.175 forward, past the shirt's 0.142. The pouches
    // are centred at 0.2 and begin at 0.17, so they sink 0.005 into the plate and leave no gap.
    out.Add(Block({0.4f, 0.36f, 0.1f}, 0.02f), At(bone::Chest, {0, 0.0f, 0.125f}), trunk, Paint::Of(Swatch::Plate));
    out.Add(Block({0.38f, 0.36f, 0.1f}, 0.02f), At(bone::Chest, {0, 0.02f, -0.12f}), trunk, Paint::Of(Swatch::Plate));
    // Side panels and the cummerbund.
    for (float s : kSides)
        out.Add(Block({0.06f, 0.2f, 0.2f}, 0.015f), At(bone::Chest, {0.2f * s, -0.06f, 0}), trunk,
                Paint::Of(Swatch::PlateShade));
    out.Add(Block({0.44f, 0.09f, 0.3f}, 0.02f), At(bone::Spine, {0, 0.05f, 0}), trunk, Paint::Of(Swatch::PlateShade));
    // Three magazine pouches and an admin pouch above them.
    for (float x : {-0.12f, 0.f, 0.12f})
        out.Add(Block({0.1f, 0.12f, 0.06f}, 0.012f), At(bone::Chest, {x, -0.09f, 0.2f}), trunk,
                Paint::Of(Swatch::Strap));
    out.Add(Block({0.2f, 0.08f, 0.04f}, 0.01f), At(bone::Chest, {0, 0.06f, 0.19f}), trunk,
            Paint::Of(Swatch::PlateShade));
    out.Add(Block({0.06f, 0.035f, 0.01f}, 0.004f), At(bone::Chest, {-0.12f, 0.11f, 0.18f}), trunk,
            Paint::Of(Swatch::Accent));
    // Shoulder straps and a hydration pack with a radio antenna.
    for (float s : kSides)
        out.Add(Block({0.08f, 0.035f, 0.3f}, 0.01f), At(bone::Chest, {0.12f * s, 0.19f, 0}), trunk,
                Paint::Of(Swatch::Strap));
    // The pack spans z -0.16 to -0.24 and so overlaps the back plate, which ends at -0.17.
    out.Add(Block({0.24f, 0.28f, 0.08f}, 0.03f), At(bone::Chest, {0, 0.0f, -0.2f}), trunk, Paint::Of(Swatch::Strap));
    out.Add(kit::Cylinder(0.007f, 0.36f, 4), At(bone::Chest, {-0.1f, 0.1f, -0.22f}), trunk, Paint::Of(Swatch::Metal));
}

void HeavyArmour(SkinBuilder& out) {
    WeightRule trunk = SpineRule();
    // A single block wraps the chest: half its size is 0.23 by 0.18, against 0.215 by 0.142 for
    // the shirt, so the cloth stays inside at the chest's height.
    out.Add(Block({0.46f, 0.42f, 0.36f}, 0.05f), At(bone::Chest, {0, -0.02f, 0}), trunk, Paint::Of(Swatch::Plate));
    out.Add(Block({0.4f, 0.26f, 0.04f}, 0.02f), At(bone::Chest, {0, 0.0f, 0.19f}), trunk,
            Paint::Of(Swatch::PlateShade));
    // A raised collar round the neck and a groin plate.
    auto collar = kit::Lathe({{0, 0}, {0.16f, 0}, {0.17f, 0.06f}, {0.12f, 0.1f}, {0, 0.1f}}, 10);
    out.Add(collar, At(bone::Chest, {0, 0.16f, -0.01f}), trunk, Paint::Of(Swatch::PlateShade), Quaternion::Identity(),
            {1.1f, 1, 0.85f});
    // Carried by the hips alone, so the groin plate stays with the pelvis when the trunk leans.
    out.Add(Block({0.2f, 0.14f, 0.05f}, 0.015f), At(bone::Hips, {0, -0.04f, 0.15f}), Rigid(bone::Hips),
            Paint::Of(Swatch::Plate));
    for (float s : kSides) {
        // The guards are rigid on the upper arm and not on the trunk, so they lift with the arm.
        // The lower one lies further out and is tilted more, which gives the layered look.
        std::string_view arm = Side(s, bone::LeftUpperArm, bone::RightUpperArm);
        // Layered shoulder guards.
        out.Add(Block({0.13f, 0.05f, 0.17f}, 0.02f), At(arm, {0.02f * s, 0.04f, 0}), Rigid(arm),
                Paint::Of(Swatch::Plate), Quaternion::Euler(0, 0, -20 * s));
        out.Add(Block({0.12f, 0.05f, 0.15f}, 0.02f), At(arm, {0.045f * s, -0.04f, 0}), Rigid(arm),
                Paint::Of(Swatch::PlateShade), Quaternion::Euler(0, 0, -32 * s));
    }
    for (float x : {-0.1f, 0.1f})
        out.Add(Block({0.1f, 0.1f, 0.05f}, 0.012f), At(bone::Spine, {x, 0.02f, 0.2f}), trunk, Paint::Of(Swatch::Strap));
}

void ChestRig(SkinBuilder& out) {
    WeightRule trunk = SpineRule();
    // A row of pouches on the chest, held by crossed straps over the back.
    out.Add(Block({0.36f, 0.14f, 0.09f}, 0.015f), At(bone::Chest, {0, -0.12f, 0.17f}), trunk, Paint::Of(Swatch::Strap));
    for (float x : {-0.12f, -0.04f, 0.04f, 0.12f})
        out.Add(Block({0.07f, 0.09f, 0.05f}, 0.01f), At(bone::Chest, {x, -0.1f, 0.225f}), trunk,
                Paint::Of(Swatch::PlateShade));
    // Each pass adds a shoulder strap, one of the back straps and a front strap. Both back straps
    // are centred at x 0 and only their tilt changes sign, +32 and -32 degrees, which makes them
    // cross.
    for (float s : kSides) {
        out.Add(Block({0.06f, 0.035f, 0.34f}, 0.008f), At(bone::Chest, {0.11f * s, 0.18f, 0}), trunk,
                Paint::Of(Swatch::Strap));
        out.Add(Block({0.05f, 0.4f, 0.02f}, 0.006f), At(bone::Chest, {0, 0.0f, -0.15f}), trunk,
                Paint::Of(Swatch::Strap), Quaternion::Euler(0, 0, 32 * s));
        out.Add(Block({0.05f, 0.3f, 0.02f}, 0.006f), At(bone::Chest, {0.11f * s, 0.04f, 0.155f}), trunk,
                Paint::Of(Swatch::Strap));
    }
    out.Add(Block({0.07f, 0.04f, 0.012f}, 0.004f), At(bone::Chest, {0.13f, 0.12f, 0.15f}), trunk,
            Paint::Of(Swatch::Accent));
}

// --- headgear -------------------------------------------------------------------------------

/// The crown of the head in model space, for everything worn on it.
Vector3 Crown() { return At(bone::Head, {0, 0.12f, 0.0f}); }

void CombatHelmet(SkinBuilder& out) {
    WeightRule head = Rigid(bone::Head);
    // Despite its name, this point is level with the middle of the skull, at height 1.81, not with
    // its top. Headgear offsets therefore count from mid-head, and a small negative y reaches
    // below the brow line.
    Vector3 c = Crown();
    // Heights run from the rim to the top of the dome. With the 0.01 of lift the top comes to
    // about 1.81 + 0.188 = 1.998, before the slight tilt, which matches the model height of 2 that
    // includes the helmet.
    auto dome = kit::Lathe({{0, -0.03f},
                            {0.15f, -0.03f},
                            {0.158f, 0.02f},
                            {0.152f, 0.08f},
                            {0.128f, 0.135f},
                            {0.08f, 0.168f},
                            {0, 0.178f}},
                           10);
    out.Add(dome, c + Vector3{0, 0.01f, -0.01f}, head, Paint::Camo(0.02f), Quaternion::Euler(-6, 0, 0), {1, 1, 1.08f});
    out.Add(Block({0.31f, 0.03f, 0.33f}, 0.01f), c + Vector3{0, -0.005f, -0.01f}, head, Paint::Of(Swatch::Strap),
            Quaternion::Euler(-6, 0, 0));
    // Goggles pushed up on the front, with their band round the shell.
    out.Add(Block({0.2f, 0.05f, 0.045f}, 0.012f), c + Vector3{0, 0.06f, 0.145f}, head, Paint::Of(Swatch::Lens),
            Quaternion::Euler(-20, 0, 0));
    // The band has the dome's largest radius, 0.158, and is then scaled a little more than the
    // dome, 1.01 against 1 across and 1.09 against 1.08 in depth. That small excess keeps the two
    // surfaces from coinciding and flickering.
    auto band = kit::Lathe({{0, 0.0f}, {0.158f, 0.0f}, {0.158f, 0.025f}, {0, 0.025f}}, 10);
    out.Add(band, c + Vector3{0, 0.045f, -0.01f}, head, Paint::Of(Swatch::Strap), Quaternion::Euler(-6, 0, 0),
            {1.01f, 1, 1.09f});
    out.Add(Block({0.05f, 0.05f, 0.03f}, 0.01f), c + Vector3{0, 0.12f, 0.135f}, head, Paint::Of(Swatch::Metal),
            Quaternion::Euler(-35, 0, 0));
    for (float s : kSides)
        out.Add(Block({0.012f, 0.12f, 0.02f}, 0.004f), c + Vector3{0.125f * s, -0.08f, 0.03f}, head,
                Paint::Of(Swatch::Strap), Quaternion::Euler(0, 0, -10 * s));
}

void PatrolCap(SkinBuilder& out) {
    WeightRule head = Rigid(bone::Head);
    // The same mid-head point as for the helmets, so headgear can be exchanged without touching
    // the face.
    Vector3 c = Crown();
    auto crown = kit::Lathe({{0, 0.0f}, {0.132f, 0.0f}, {0.134f, 0.06f}, {0.125f, 0.105f}, {0, 0.11f}}, 10);
    out.Add(crown, c + Vector3{0, 0.02f, -0.005f}, head, Paint::Camo(0.03f), Quaternion::Euler(-4, 0, 0),
            {1, 1, 1.06f});
    out.Add(Block({0.17f, 0.018f, 0.1f}, 0.006f), c + Vector3{0, 0.025f, 0.15f}, head, Paint::Of(Swatch::CamoDark),
            Quaternion::Euler(-10, 0, 0));
    out.Add(Block({0.05f, 0.03f, 0.008f}, 0.003f), c + Vector3{0, 0.075f, 0.135f}, head, Paint::Of(Swatch::Accent));
}

void BallisticHelmet(SkinBuilder& out) {
    WeightRule head = Rigid(bone::Head);
    Vector3 c = Crown();
    // The profile starts at height 0 and is lifted by 0.025, which leaves the sides of the head
    // free below the rim for the ear cups.
    auto shell =
        kit::Lathe({{0, 0.0f}, {0.146f, 0.0f}, {0.152f, 0.05f}, {0.135f, 0.12f}, {0.09f, 0.16f}, {0, 0.17f}}, 10);
    out.Add(shell, c + Vector3{0, 0.025f, -0.015f}, head, Paint::Of(Swatch::Plate), Quaternion::Euler(-8, 0, 0),
            {1, 1, 1.08f});
    for (float s : kSides) {
        // Ear cups of the headset, side rails and the cable.
        out.Add(kit::Cylinder(0.05f, 0.04f, 8), c + Vector3{0.155f * s, -0.03f, 0}, head, Paint::Of(Swatch::Metal),
                Quaternion::Euler(0, 0, 90 * s));
        out.Add(Block({0.018f, 0.035f, 0.14f}, 0.005f), c + Vector3{0.147f * s, 0.055f, 0}, head,
                Paint::Of(Swatch::PlateShade));
    }
    // Stands outside the loop because it belongs to one side only: x is positive, so it is on the
    // soldier's right.
    out.Add(Block({0.01f, 0.01f, 0.1f}, 0.002f), c + Vector3{0.1f, -0.06f, 0.1f}, head, Paint::Of(Swatch::Metal),
            Quaternion::Euler(0, -25, 0));
    out.Add(Block({0.07f, 0.05f, 0.03f}, 0.01f), c + Vector3{0, 0.11f, 0.13f}, head, Paint::Of(Swatch::Metal),
            Quaternion::Euler(-35, 0, 0));
    out.Add(Block({0.16f, 0.02f, 0.02f}, 0.004f), c + Vector3{0, 0.02f, 0.155f}, head, Paint::Of(Swatch::Strap));
}

// --- trousers and boots ---------------------------------------------------------------------

void Boots(SkinBuilder& out, float shaft) {
    // `shaft` is the height of the boot above the ankle. The shaft follows the leg's chain, while
    // foot, sole and laces are rigid on the foot bone.
    for (float s : kSides) {
        std::string_view foot = Side(s, bone::LeftFoot, bone::RightFoot);
        Vector3 ankle = At(foot);
        // The trouser shin ends 0.42 - 0.36 = 0.06 above the ankle, so a shaft must be taller than
        // that to cover its end. The lowest in use, 0.16, overlaps it by 0.1.
        auto top = kit::Lathe({{0, -0.06f}, {0.074f, -0.06f}, {0.072f, shaft * 0.6f}, {0.07f, shaft}, {0, shaft}}, 8);
        out.Add(top, ankle, LegRule(s), Paint::Of(Swatch::Boot));
        out.Add(Block({0.12f, 0.09f, 0.26f}, 0.03f), ankle + Vector3{0, -0.06f, 0.055f}, Rigid(foot),
                Paint::Of(Swatch::Boot));
        // Puts the underside at 0.11 - 0.1 - 0.015 = -0.005, practically on the model's ground
        // level. Changing the leg bones' lengths moves it off the ground.
        out.Add(Block({0.13f, 0.03f, 0.28f}, 0.008f), ankle + Vector3{0, -0.1f, 0.055f}, Rigid(foot),
                Paint::Of(Swatch::Sole));
        // Laces down the front.
        out.Add(Block({0.05f, 0.09f, 0.02f}, 0.005f), ankle + Vector3{0, 0.0f, 0.07f}, Rigid(foot),
                Paint::Of(Swatch::Sole), Quaternion::Euler(-30, 0, 0));
    }
}

// `kneeGuard` scales the width and height of the knee pads and nothing else: 1.35 turns 0.11 by
// 0.12 into about 0.149 by 0.162, with the thickness still 0.05.
void Trousers(SkinBuilder& out, float kneeGuard) {
    // Absolute heights again, as in Torso. The seat ends at 1.11 and the shirt begins at 0.98, so
    // the two overlap by 0.13 and the waist stays closed when the spine bends.
    auto seat =
        kit::Lathe({{0, 0.86f}, {0.17f, 0.86f}, {0.185f, 0.95f}, {0.18f, 1.06f}, {0.17f, 1.11f}, {0, 1.11f}}, 10);
    out.Add(seat, {0, 0, 0.005f}, Chain({bone::Hips, bone::Spine}, Vector3::Up(), 0.05f), Paint::Camo(0.05f),
            Quaternion::Identity(), {1, 1, 0.72f});
    // Covers the seam: it runs from 1.07 to 1.115, just over the seat's upper edge, and is scaled
    // slightly wider and deeper than the seat.
    auto belt = kit::Lathe({{0, 0}, {0.182f, 0}, {0.182f, 0.045f}, {0, 0.045f}}, 10);
    out.Add(belt, At(bone::Hips, {0, 0.05f, 0.005f}), Rigid(bone::Hips), Paint::Of(Swatch::Strap),
            Quaternion::Identity(), {1.02f, 1, 0.74f});
    out.Add(Block({0.06f, 0.045f, 0.02f}, 0.006f), At(bone::Hips, {0, 0.072f, 0.135f}), Rigid(bone::Hips),
            Paint::Of(Swatch::Buckle));
    for (float s : kSides) {
        Vector3 hip = At(Side(s, bone::LeftUpperLeg, bone::RightUpperLeg));
        Vector3 knee = At(Side(s, bone::LeftLowerLeg, bone::RightLowerLeg));
        // The knee is 0.43 below the hip, so the thigh reaches 0.01 past it, and the shin starts
        // 0.03 above it. The overlap keeps the knee covered as it bends.
        auto thigh =
            kit::Lathe({{0, -0.44f}, {0.074f, -0.44f}, {0.085f, -0.3f}, {0.1f, -0.12f}, {0.1f, 0.0f}, {0, 0.06f}}, 8);
        out.Add(thigh, hip, LegRule(s), Paint::Camo(0.05f));
        auto shin = kit::Lathe({{0, -0.36f}, {0.062f, -0.36f}, {0.072f, -0.2f}, {0.076f, -0.05f}, {0, 0.03f}}, 8);
        out.Add(shin, knee, LegRule(s), Paint::Camo(0.05f));
        // Cargo pocket on the outer thigh.
        std::string_view thighBone = Side(s, bone::LeftUpperLeg, bone::RightUpperLeg);
        // Rigid on the thigh, unlike the cloth under it, so the pocket keeps its shape when the
        // leg bends.
        out.Add(Block({0.04f, 0.13f, 0.12f}, 0.012f), hip + Vector3{0.095f * s, -0.22f, 0}, Rigid(thighBone),
                Paint::Camo(0.04f));
        std::string_view shinBone = Side(s, bone::LeftLowerLeg, bone::RightLowerLeg);
        out.Add(Block({0.11f * kneeGuard, 0.12f * kneeGuard, 0.05f}, 0.02f), knee + Vector3{0, -0.02f, 0.07f},
                Rigid(shinBone), Paint::Of(Swatch::PlateShade));
    }
}

}  // namespace

// The order, body then head then trousers, is the one in which the model lists its pieces. Each id
// here needs a case in BuildOutfitPiece, which throws for others.
const std::vector<OutfitItem>& OutfitItems() {
    // Built once, on the first call, and never changed afterwards, so the returned reference stays
    // valid for the rest of the run.
    static const std::vector<OutfitItem> items{
        {5, OutfitCategory::Body, "PlateCarrier"},     {6, OutfitCategory::Body, "HeavyArmour"},
        {7, OutfitCategory::Body, "ChestRig"},         {15, OutfitCategory::Head, "CombatHelmet"},
        {16, OutfitCategory::Head, "PatrolCap"},       {17, OutfitCategory::Head, "BallisticHelmet"},
        {25, OutfitCategory::Pant, "CombatTrousers"},  {26, OutfitCategory::Pant, "CargoTrousers"},
        {27, OutfitCategory::Pant, "AssaultTrousers"},
    };
    return items;
}

Look LookOf(OutfitCategory category) {
    switch (category) {
        case OutfitCategory::Body:
            return Look::Body;
        case OutfitCategory::Head:
            return Look::Head;
        case OutfitCategory::Pant:
            return Look::Pant;
    }
    // Reached only by a value outside the three enumerators, such as a number cast to the type; it
    // then gets the body look instead of an error.
    return Look::Body;
}

// Appends to `out` and does not clear it. A body item yields the kit alone, so the shirt, face and
// hands under it need a call to BuildUndersuit as well.
void BuildOutfitPiece(std::uint8_t itemId, SkinBuilder& out) {
    switch (itemId) {
        case 5:
            PlateCarrier(out);
            return;
        case 6:
            HeavyArmour(out);
            return;
        case 7:
            ChestRig(out);
            return;
        case 15:
            CombatHelmet(out);
            return;
        case 16:
            PatrolCap(out);
            return;
        case 17:
            BallisticHelmet(out);
            return;
        case 25:
            Trousers(out, 1);
            Boots(out, 0.16f);
            return;
        // The braces are needed: a local initialised in a case may not be in scope at the later
        // labels, or the switch would not compile.
        case 26: {
            Trousers(out, 0.8f);
            Boots(out, 0.22f);
            // A holster strapped to the right thigh.
            Vector3 hip = At(bone::RightUpperLeg);
            // The holster reaches x 0.145 from the hip, beyond the cargo pocket's 0.115 at the
            // same height, so it shows on top of the pocket.
            out.Add(Block({0.05f, 0.17f, 0.13f}, 0.015f), hip + Vector3{0.12f, -0.2f, 0.01f},
                    Rigid(bone::RightUpperLeg), Paint::Of(Swatch::Strap));
            out.Add(Block({0.03f, 0.06f, 0.05f}, 0.008f), hip + Vector3{0.13f, -0.1f, 0.0f}, Rigid(bone::RightUpperLeg),
                    Paint::Of(Swatch::Metal));
            return;
        }
        case 27: {
            Trousers(out, 1.35f);
            Boots(out, 0.18f);
            // Gaiters over the boot tops.
            for (float s : kSides) {
                Vector3 ankle = At(Side(s, bone::LeftFoot, bone::RightFoot));
                // Spans 0.1 to 0.2 above the ankle, across the boot's top edge at 0.18, and at
                // 0.079 it is wider than the boot's 0.07 there.
                auto gaiter = kit::Lathe({{0, 0.1f}, {0.079f, 0.1f}, {0.079f, 0.2f}, {0, 0.2f}}, 8);
                out.Add(gaiter, ankle, LegRule(s), Paint::Of(Swatch::Strap));
            }
            return;
        }
        default:
            // Thrown before any shape is added, so `out` is left as it was. The id is printed as a
            // number, since to_string promotes the byte to int.
            throw std::invalid_argument("outfit item " + std::to_string(itemId) + " is not modelled");
    }
}

// Only item 7, the chest rig, changes the result: rolled sleeves and a trunk 2 percent wider. Any
// other id, even one that is not modelled, gives the plain long-sleeved suit and does not throw.
void BuildUndersuit(std::uint8_t bodyItemId, SkinBuilder& out) {
    Torso(out, bodyItemId == 7 ? 1.02f : 1);
    UpperSleeves(out, Paint::Camo());
    Forearms(out, bodyItemId == 7);
    Hands(out);
    Face(out);
}

// Uses the same helpers and rest positions as the full body, so the arms fit the same skeleton,
// and a change to a sleeve or glove shows in both views. No face is added, and the forearms are
// always long-sleeved.
void BuildFirstPersonArms(SkinBuilder& out) {
    UpperSleeves(out, Paint::Camo());
    Forearms(out, false);
    Hands(out);
}

}  // namespace content::avatar
