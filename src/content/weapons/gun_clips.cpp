/*
 * Builds the keyframe animations of the gun models in code, from a gun's table row and the shape
 * its model is built from. MakeClips asks ClipNames which clips a script has and sends each name
 * to the builder for it; the knife and the bat skip that route and get their whole set from one
 * function each. The builders write through Keys, which turns an offset from a part's rest into
 * keys on that part's path. Those paths and rest poses have to match the node tree that the model
 * builder makes from the same shape, or a part would jump or stay still when a clip plays.
 */
#include "content/weapons/gun_clips.h"

#include <algorithm>

#include "content/weapons/chest_layer.h"
#include "content/weapons/gun_shapes.h"
#include "engine/anim/animation_clip.h"

namespace content::weapons {

namespace clip {
// Chamber(3) gives "chamber3". MakeClips gets the number back by comparing against Chamber(1) to
// Chamber(6), so nothing parses the name.
std::string Chamber(int n) { return "chamber" + std::to_string(n); }
}  // namespace clip

namespace {

using engine::AnimationClip;
using engine::Quaternion;
using engine::Vector3;
using Clip = std::shared_ptr<AnimationClip>;

// The node that carries the whole gun, and the first step of the paths PathOf gives. Keying it
// moves all parts together; the name must equal that of the child the model builder puts under the
// root.
constexpr const char* kPivot = "Pivot";
/// The fire clips play at 1.1 times their speed (the scripts' fireAnimSpeed).
constexpr float kFireSpeed = 1.1f;

/// A pose of one part relative to its rest: moved, turned by Euler degrees, scaled.
struct Offset {
    // Added to the rest position, so it is measured along the axes of the part's parent, not of
    // the part.
    Vector3 move;
    // Applied on top of the rest rotation, about the part's own rested axes. A negative X tips the
    // muzzle up, and Z rolls the gun about its bore.
    Vector3 turn;
};

// Writes keys into one clip for one shape. The calls return the object itself, so a part's whole
// motion reads as one chain, with times in seconds.
class Keys {
public:
    Keys(const GunShape& shape, Clip clip) : shape_(shape), clip_(std::move(clip)) {}

    /// Keys `group` (or the pivot) at `t` seconds, offset from its rest.
    Keys& At(const std::string& group, float t, Offset o = {}) {
        // A part the shape lacks is skipped without a word. Builders rely on this to key a pump, a
        // cylinder or a hand shell for guns that may not have one. The pivot is let through by
        // name because it is not a group of the shape.
        if (group != kPivot && !shape_.Has(group)) return *this;
        auto [position, rotation] = Rest(group);
        std::string path = group == kPivot ? std::string(kPivot) : PathOf(shape_, group);
        clip_->AddPositionKey(path, t, position + o.move);
        // The offset stands on the right of the product, so a group that rests turned still moves
        // about its own axes.
        clip_->AddRotationKey(path, t, rotation * Quaternion::Euler(o.turn));
        return *this;
    }
    /// Keys a group with a rotation in its parent and a scale.
    Keys& Absolute(const std::string& group, float t, Quaternion rotation, Vector3 scale) {
        // The rotation given here replaces the rest rotation instead of adding to it, while the
        // position stays at rest. The bowstring needs this, as its direction is worked out afresh
        // for each key.
        if (!shape_.Has(group)) return *this;
        std::string path = PathOf(shape_, group);
        clip_->AddPositionKey(path, t, Rest(group).first);
        clip_->AddRotationKey(path, t, rotation);
        clip_->AddScaleKey(path, t, scale);
        return *this;
    }
    /// Keys a group at rest at every given time.
    Keys& Still(const std::string& group, std::initializer_list<float> times) {
        for (float t : times) At(group, t);
        return *this;
    }
    Clip Done() { return clip_; }

private:
    // Gives a group's resting position and rotation in its parent's space, while the shape stores
    // both in model space. With an unturned parent at (0, 0, 0.2) and a group at (0, 0.05, 0.3),
    // the rest is (0, 0.05, 0.1). BuildGunModel places the nodes with the same arithmetic, so a
    // change here must be made there too.
    std::pair<Vector3, Quaternion> Rest(const std::string& group) const {
        if (group == kPivot) return {Vector3::Zero(), Quaternion::Identity()};
        // Dereferenced without a test: the group must exist, which At and Absolute make sure of
        // before they call.
        const ShapeGroup& g = *shape_.Find(group);
        // Without a parent the group hangs straight under the pivot, whose space is model space,
        // so origin and frame stay neutral.
        const ShapeGroup* parent = shape_.Find(g.parent);
        Vector3 origin = parent ? parent->pivot : Vector3::Zero();
        Quaternion frame = parent ? parent->turn : Quaternion::Identity();
        Quaternion back = Quaternion::Inverse(frame);
        return {back * (g.pivot - origin), back * g.turn};
    }

    // Held by reference, so the shape has to outlive this object. The clip is shared and lives on
    // after Done.
    const GunShape& shape_;
    Clip clip_;
};

// The length is fixed here, before any key exists, and the builders place their closing keys at
// that same length.
Clip Make(const std::string& name, float length) {
    auto c = std::make_shared<AnimationClip>(name);
    c->SetLength(length);
    c->SetWrapMode(engine::WrapMode::Once);
    return c;
}

// How strongly a shot throws the gun, as a factor on the kick in FireClip. A pistol with a
// receiver over 0.25 long gets 2.0, which in first person moves it back 0.044 and tips it up 5
// degrees.
float Kick(const GunRow& row) {
    switch (row.look.family) {
        case Family::Pistol:
            return row.look.receiver > 0.25f ? 2.0f : 1.3f;
        case Family::Revolver:
            return 1.8f;
        case Family::Pump:
        case Family::Twin:
            return 1.8f;
        case Family::Drum:
            return 1.5f;
        case Family::Minigun:
            return 0.25f;
        case Family::Launcher:
            return 1.4f;
        case Family::Shield:
            return 0.6f;
        default:
            // The remaining families are told apart by script: sniper 1.7, slugger 1.4, anything
            // else 0.8.
            return row.script == ScriptKind::Sniper ? 1.7f : row.script == ScriptKind::Slugger ? 1.4f : 0.8f;
    }
}

// Length of the first-person fire clip before playback speed is applied. The scripts listed get
// exactly their shot interval.
float FireLength(const GunRow& row) {
    switch (row.script) {
        case ScriptKind::Shotgun:
        case ScriptKind::Blaster:
        case ScriptKind::Thumper:
        case ScriptKind::Bow:
        case ScriptKind::Crossbow:
        case ScriptKind::Remoter:
            return row.shotInterval;
        default:
            // Stretched to cancel the faster playback: an interval of 0.1 s gives a clip of 0.11
            // s, which at 1.1 times speed is over in 0.1 s again.
            return row.shotInterval * kFireSpeed;
    }
}

// The sniper's slide is its bolt, worked by hand in BoltClip, so a shot must leave it alone.
// ReloadClip and ReadyClip leave it out for the same script.
bool MovesSlideOnFire(const GunRow& row) {
    return row.script != ScriptKind::Sniper && row.look.family != Family::Minigun;
}

// The bow's draw: each half of the string turns at its cam towards the drawn nock and stretches.
constexpr float kDraw = 0.28f;
// Points the half string's Z axis from its cam to the nock. At rest the string is square to the
// bore, so forward serves as the up hint; an up hint along the string would leave the roll
// undefined.
Quaternion StringTurn(Vector3 cam, Vector3 nock) {
    return Quaternion::LookRotation((nock - cam).Normalized(), Vector3::Forward());
}

// Keys both halves of the string at one moment, either straight or pulled back to the nock.
void KeyString(Keys& k, const GunShape& s, float t, bool drawn) {
    for (const char* name : {"StringUp", "StringDown"}) {
        const ShapeGroup* g = s.Find(name);
        if (!g) continue;
        // At rest the nock lies on the bore axis level with the cam; drawn, it lies kDraw further
        // back.
        Vector3 cam = g->pivot, rest{0, 0, cam.z}, nock = rest + Vector3{0, 0, drawn ? -kDraw : 0};
        // Length now over length at rest, used as the scale along Z. A cam 0.5 off the axis gives
        // a drawn length of about 0.573 and a stretch of about 1.15. The cam must lie off the
        // axis, since the rest length is the divisor.
        float stretch = (nock - cam).Magnitude() / (rest - cam).Magnitude();
        k.Absolute(name, t, StringTurn(cam, nock), {1, 1, stretch});
    }
}

Clip FireClip(const GunRow& row, const GunShape& s, bool fps) {
    // The third-person scripts play the clip at their fire state speed and hold fire while either
    // plays. The chest's fire state keeps the gun's pace across frame ends, so the clip takes
    // half a shot: done by the frame the chest is, at any frame rate, and the gun cycles as fast
    // in both views.
    constexpr float kThirdPersonClipShare = 0.5f;
    // In third person the length is multiplied by the fire state's speed for the full shot cycle,
    // pump included, and then halved.
    const float L = FireLength(row) * (fps ? 1.f : FireStateSpeed(ShotCycle(row)) * kThirdPersonClipShare);
    // Seen from outside, the gun kicks with about a third of the first-person strength.
    const float k = Kick(row) * (fps ? 1.f : 0.35f);
    Keys keys(s, Make(clip::Fire, L));
    // The bow and the remoter return early with motions of their own, so neither the kick nor the
    // slide below applies to them.
    if (row.script == ScriptKind::Bow) {
        // The string snaps home from full draw and hums.
        KeyString(keys, s, 0, true);
        // The start at full draw matches the end of the aim clip, so the release carries on from
        // the drawn pose.
        KeyString(keys, s, 0.05f, false);
        keys.At(kPivot, 0).At(kPivot, 0.06f, {{0, 0, -0.01f}, {-2, 0, 0}}).At(kPivot, L);
        return keys.Done();
    }
    if (row.script == ScriptKind::Remoter) {  // the detonator's button
        // The press is keyed at a fixed 0.1 s, so the clip has to be longer than that for its keys
        // to stay in order.
        keys.At(kPivot, 0).At(kPivot, 0.1f, {{0, -0.012f, 0.01f}, {8, 0, 0}}).At(kPivot, L);
        return keys.Done();
    }
    // The kick peaks after 0.035 s, or sooner in a short clip so that there is time to settle: 0.2
    // s peaks at 0.035 s, 0.08 s at 0.024 s.
    float peak = std::min(0.035f, L * 0.3f);
    keys.At(kPivot, 0).At(kPivot, peak, {{0, 0.004f * k, -0.022f * k}, {-2.5f * k, 0, 0}}).At(kPivot, L);
    if (MovesSlideOnFire(row) && s.Has(part::Slide)) {
        float travel = row.look.family == Family::Pistol || row.look.family == Family::Shield ? 0.035f : 0.03f;
        // The slide is fully back at a quarter of the clip and home at 70 percent, so it rests
        // before the next shot. In a clip of 0.11 s that is at about 0.028 s and 0.077 s.
        keys.At(part::Slide, 0)
            .At(part::Slide, L * 0.25f, {{0, 0, -travel}})
            .At(part::Slide, L * 0.7f)
            .At(part::Slide, L);
    }
    return keys.Done();
}

/// The gun tipped to show its magazine well while the hands work.
constexpr Offset kTilt{{0, -0.03f, 0.02f}, {10, 0, -28}};

// Serves both the full and the short reload: all times are shares of L, so the same motion just
// runs faster. Parts are keyed only where the shape has them, which lets one function cover very
// different guns.
Clip ReloadClip(const GunRow& row, const GunShape& s, bool fps, const std::string& name, float L) {
    Keys keys(s, Make(name, L));
    // Only the first-person gun is tilted. In third person the pivot gets no keys here and just
    // the parts move.
    if (fps) {
        Offset tilt = kTilt;
        // The launcher tips its muzzle up and the thumper tips it down, in place of the common
        // roll that shows the magazine well.
        if (row.script == ScriptKind::RPG) tilt = {{0, 0.02f, -0.04f}, {-18, 0, 12}};
        if (row.script == ScriptKind::Thumper) tilt = {{0, -0.02f, 0}, {28, 0, -8}};
        keys.At(kPivot, 0).At(kPivot, L * 0.15f, tilt).At(kPivot, L * 0.85f, tilt).At(kPivot, L);
    }
    // The magazine drops out, stays away, comes back to just below the well and is pushed home. In
    // a reload of 2 s it leaves at 0.4 s, is gone from 0.64 to 1.1 s, waits below at 1.4 s and is
    // seated at 1.52 s.
    if (s.Has(part::Magazine)) {
        keys.Still(part::Magazine, {0, L * 0.2f})
            .At(part::Magazine, L * 0.32f, {{0, -0.4f, 0.06f}})
            .At(part::Magazine, L * 0.55f, {{0, -0.4f, 0.06f}})
            .At(part::Magazine, L * 0.7f, {{0, -0.05f, 0.01f}})
            .Still(part::Magazine, {L * 0.76f, L});
    }
    // The first key is already away from rest: the tube is empty when the reload starts, so the
    // rocket appears out in front and slides in. The arrow below works the same way from behind.
    if (s.Has(part::Rocket))
        keys.At(part::Rocket, 0, {{0, -0.3f, 0.5f}})
            .At(part::Rocket, L * 0.25f, {{0, -0.3f, 0.5f}})
            .At(part::Rocket, L * 0.45f, {{0, -0.02f, 0.22f}})
            .Still(part::Rocket, {L * 0.6f, L});
    if (s.Has(part::Arrow))
        keys.At(part::Arrow, 0, {{0, -0.1f, -0.35f}})
            .At(part::Arrow, L * 0.3f, {{0, -0.04f, -0.3f}})
            .Still(part::Arrow, {L * 0.75f, L});
    // No test for the parts is needed, since Keys drops shells that the shape lacks.
    for (const char* shell : {part::ShellLeft, part::ShellRight})
        keys.Still(shell, {0, L * 0.2f})
            .At(shell, L * 0.35f, {{0, -0.05f, -0.25f}})
            .At(shell, L * 0.55f, {{0, -0.02f, -0.12f}})
            .Still(shell, {L * 0.7f, L});
    // Racks the slide in the last fifth, after the magazine has been seated at 76 percent.
    if (s.Has(part::Slide) && row.script != ScriptKind::Sniper)
        keys.Still(part::Slide, {0, L * 0.8f})
            .At(part::Slide, L * 0.86f, {{0, 0, -0.035f}})
            .Still(part::Slide, {L * 0.92f, L});
    return keys.Done();
}

// Starts in the lowered pose where HideClip ends, rises slightly past rest by 0.4 s and settles.
// The two poses are written out separately, so change them together.
Clip ReadyClip(const GunRow& row, const GunShape& s) {
    constexpr float L = 0.55f;
    Keys keys(s, Make(clip::Ready, L));
    keys.At(kPivot, 0, {{0.02f, -0.2f, -0.06f}, {40, 0, -10}})
        .At(kPivot, 0.4f, {{0, 0.005f, 0}, {-2, 0, 0}})
        .At(kPivot, L);
    // The slide is pulled while the gun is almost up, and is home again at 0.46 s, before the clip
    // ends.
    if (s.Has(part::Slide) && row.script != ScriptKind::Sniper)
        keys.Still(part::Slide, {0, 0.3f}).At(part::Slide, 0.38f, {{0, 0, -0.035f}}).Still(part::Slide, {0.46f, L});
    return keys.Done();
}

// Moves only the pivot, which needs no rest pose from a shape, so the keys go straight into the
// clip. It ends lowered, not at rest.
Clip HideClip() {
    constexpr float L = 0.4f;
    auto c = Make(clip::Hide, L);
    c->AddPositionKey(kPivot, 0, Vector3::Zero());
    c->AddRotationKey(kPivot, 0, Quaternion::Identity());
    c->AddPositionKey(kPivot, L, {0.02f, -0.2f, -0.06f});
    c->AddRotationKey(kPivot, L, Quaternion::Euler(40, 0, -10));
    return c;
}

// The length also enters ShotCycle, so changing kPumpSeconds changes the pace of pump guns as well
// as this motion. The slide follows the pump back and forward where the shape has both.
Clip PumpClip(const GunShape& s) {
    constexpr float L = kPumpSeconds;
    Keys keys(s, Make(clip::Pump, L));
    keys.At(kPivot, 0).At(kPivot, 0.15f, {{0, 0, -0.01f}, {0, 0, -6}}).At(kPivot, L);
    keys.At(part::Pump, 0).At(part::Pump, 0.15f, {{0, 0, -0.09f}}).At(part::Pump, 0.32f).At(part::Pump, L);
    keys.At(part::Slide, 0).At(part::Slide, 0.15f, {{0, 0, -0.03f}}).At(part::Slide, 0.3f).At(part::Slide, L);
    return keys.Done();
}

Clip BoltClip(const GunShape& s) {
    constexpr float L = 0.6f;
    Keys keys(s, Make(clip::Bolt, L));
    keys.At(kPivot, 0)
        .At(kPivot, 0.1f, {{0, -0.01f, 0}, {0, 0, -12}})
        .At(kPivot, 0.45f, {{0, -0.01f, 0}, {0, 0, -12}})
        .At(kPivot, L);
    // The order is that of a real bolt: turned up by 0.08 s, pulled by 0.2 s, pushed by 0.35 s,
    // turned down by 0.45 s. The 70 degrees are repeated in the middle keys so that the handle
    // stays up while the bolt travels.
    keys.At(part::Slide, 0)
        .At(part::Slide, 0.08f, {{}, {0, 0, -70}})
        .At(part::Slide, 0.2f, {{0, 0, -0.07f}, {0, 0, -70}})
        .At(part::Slide, 0.35f, {{}, {0, 0, -70}})
        .At(part::Slide, 0.45f)
        .At(part::Slide, L);
    return keys.Done();
}

// Revolver and shotgun loading: the open pose is held through the one-round clips.
Offset OpenPose(const GunRow& row) {
    // OpenClip ends in this pose, OneRoundClip starts and ends in it and CloseClip starts from it,
    // so any number of rounds can be loaded in between without a jump.
    return row.script == ScriptKind::Revolver ? Offset{{-0.02f, 0.03f, -0.03f}, {-35, 0, 25}}
                                              : Offset{{0, -0.02f, 0}, {0, 0, 35}};
}
// Out to the left of the frame and slightly down. The clips that hold the cylinder open share this
// one value.
constexpr Offset kCylinderOut{{-0.04f, -0.012f, 0}, {}};

Clip OpenClip(const GunRow& row, const GunShape& s) {
    constexpr float L = kOpenSeconds;
    Keys keys(s, Make(clip::Open, L));
    // The pose is reached at 0.3 s and keyed again at the end, which holds it still for the last
    // 0.2 s.
    keys.At(kPivot, 0).At(kPivot, 0.3f, OpenPose(row)).At(kPivot, L, OpenPose(row));
    keys.At(part::Cylinder, 0).At(part::Cylinder, 0.3f, kCylinderOut).At(part::Cylinder, L, kCylinderOut);
    return keys.Done();
}

// One round going in, with the gun held open throughout. A chamber from 1 to 6 moves that very
// round; 0 is the plain "oneRound" clip, which names no chamber.
Clip OneRoundClip(const GunRow& row, const GunShape& s, const std::string& name, int chamber) {
    constexpr float L = kOneRoundSeconds;
    Keys keys(s, Make(name, L));
    Offset open = OpenPose(row), bob = open;
    // The gun dips a little at 0.32 s, just as the round arrives, as if pushed by the hand.
    bob.move += Vector3{0, -0.006f, 0.004f};
    keys.At(kPivot, 0, open).At(kPivot, 0.32f, bob).At(kPivot, L, open);
    // The shell in the hand comes up to its rest by 0.3 s, is pushed in by 0.4 s and then stays
    // there, so it does not drop back before the clip ends.
    keys.At(part::HandShell, 0, {{0, -0.06f, -0.02f}})
        .At(part::HandShell, 0.3f)
        .At(part::HandShell, 0.4f, {{0, 0.01f, 0.03f}})
        .At(part::HandShell, L, {{0, 0.01f, 0.03f}});
    if (s.Has(part::Cylinder)) {
        keys.At(part::Cylinder, 0, kCylinderOut).At(part::Cylinder, L, kCylinderOut);
        if (chamber > 0) {
            std::string round = part::Round(chamber);
            // The round slides in from 0.08 behind its chamber and is seated at 0.3 s, in step
            // with the hand.
            keys.At(round, 0, {{0, 0, -0.08f}}).At(round, 0.3f).At(round, L);
        } else {
            keys.At(part::Cylinder, L, {kCylinderOut.move, {0, 0, 60}});
        }
    }
    return keys.Done();
}

// Leads from the open pose back to rest for both kinds of gun: a cylinder swings in by 0.15 s, a
// pump is worked once. Keys drops whichever part the shape lacks.
Clip CloseClip(const GunRow& row, const GunShape& s) {
    constexpr float L = kCloseSeconds;
    Keys keys(s, Make(clip::Close, L));
    keys.At(kPivot, 0, OpenPose(row)).At(kPivot, L);
    keys.At(part::Cylinder, 0, kCylinderOut).At(part::Cylinder, 0.15f).At(part::Cylinder, L);
    keys.At(part::Pump, 0).At(part::Pump, 0.2f, {{0, 0, -0.09f}}).At(part::Pump, 0.35f).At(part::Pump, L);
    return keys.Done();
}

// Raising and lowering are mirror images: each starts where the other ends, and the guard is held
// in the end pose of the first. The gun sinks by 0.06 as the shield comes up.
Clip GuardClip(const GunShape& s, bool raise) {
    constexpr float L = 0.35f;
    const Offset up{{0.16f, 0.3f, -0.04f}, {0, 10, 0}}, low{{0, -0.06f, 0}, {}};
    Keys keys(s, Make(raise ? clip::Guard : clip::Unguard, L));
    if (raise) {
        keys.At(part::Shield, 0).At(part::Shield, L, up).At(kPivot, 0).At(kPivot, L, low);
    } else {
        keys.At(part::Shield, 0, up).At(part::Shield, L).At(kPivot, 0, low).At(kPivot, L);
    }
    return keys.Done();
}

// Aim and unaim run the same motion in opposite directions. The arrow goes back by kDraw, the same
// distance as the nock in KeyString, so it stays on the string.
Clip DrawClip(const GunShape& s, bool draw) {
    const float L = draw ? 0.6f : 0.4f;
    Keys keys(s, Make(draw ? clip::Aim : clip::Unaim, L));
    KeyString(keys, s, 0, !draw);
    KeyString(keys, s, L, draw);
    Offset back{{0, 0, -kDraw}};
    if (draw)
        keys.At(part::Arrow, 0).At(part::Arrow, L, back);
    else
        keys.At(part::Arrow, 0, back).At(part::Arrow, L);
    keys.At(kPivot, 0).At(kPivot, L * 0.5f, {{}, {-2, 0, 2}}).At(kPivot, L);
    return keys.Done();
}

Clip PlaceClip(const GunShape& s) {
    constexpr float L = 0.8f;
    Keys keys(s, Make(clip::Place, L));
    // Held from 0.35 to 0.5 s, the moment of setting the thing down, before the hands come back
    // up.
    Offset down{{0, -0.35f, 0.25f}, {50, 0, 0}};
    keys.At(kPivot, 0).At(kPivot, 0.35f, down).At(kPivot, 0.5f, down).At(kPivot, L);
    return keys.Done();
}

Clip ThrowClip(const GunShape& s) {
    constexpr float L = 0.9f;
    Keys keys(s, Make(clip::Throw, L));
    // The wind-up lifts the frag up and out beside the head, never back into the eye: drawn that
    // close, it would fill the view.
    keys.At(kPivot, 0)
        .At(kPivot, 0.3f, {{0.14f, 0.14f, -0.05f}, {-35, 0, 0}})
        .At(kPivot, 0.5f, {{0, 0.12f, 0.35f}, {30, 0, 0}})
        .At(kPivot, 0.65f, {{0, -0.3f, 0.3f}, {60, 0, 0}})
        .At(kPivot, L);
    return keys.Done();
}

// --- the swung weapons (first person only) -----------------------------------------------------

/// Down out of the view, where readying starts and putting away ends.
constexpr Offset kPutAway{{0.04f, -0.3f, -0.1f}, {50, 0, -20}};
/// The knife's grip B: the blade rolled flat and raised, ready to stab.
constexpr Offset kGripB{{-0.03f, 0.05f, -0.02f}, {-25, 15, 75}};

// A plain move between two poses of the whole weapon, for readying, putting away and changing
// grip.
Clip Between(const GunShape& s, const std::string& name, float length, Offset from, Offset to) {
    Keys keys(s, Make(name, length));
    keys.At(kPivot, 0, from).At(kPivot, length, to);
    return keys.Done();
}

/// A swing from `pose` through its wind-up and its strike back to `pose`.
Clip SwingClip(const GunShape& s, const std::string& name, float length, Offset pose, Offset wind, Offset strike) {
    // Wind-up at a quarter, strike at half, and the second half to recover: 0.15 s and 0.3 s in a
    // swing of 0.6 s. It ends in the pose it began with, so swings from one grip can follow each
    // other in any order.
    Keys keys(s, Make(name, length));
    keys.At(kPivot, 0, pose)
        .At(kPivot, length * 0.25f, wind)
        .At(kPivot, length * 0.5f, strike)
        .At(kPivot, length, pose);
    return keys.Done();
}

std::vector<Clip> KnifeClips(const GunRow& row, const GunShape& s) {
    // A swing fills exactly one shot interval, so the knife is back in its grip when the next one
    // is due.
    const float L = row.shotInterval;
    // Offsets are added to the grip axis by axis, angles too: stabbed comes to a move of (-0.07,
    // -0.05, 0.14) and a turn of (10, 15, 75).
    const Offset rest{}, stabbed{kGripB.move + Vector3{-0.04f, -0.1f, 0.16f}, kGripB.turn + Vector3{35, 0, 0}};
    const Offset raised{kGripB.move + Vector3{0.02f, 0.06f, -0.04f}, kGripB.turn + Vector3{-20, 0, 0}};
    // The names come from the same function that ClipNames uses, so the clips and the list of
    // names cannot drift apart.
    const std::vector<std::string> a = KnifeSwings(true), b = KnifeSwings(false);
    return {
        Between(s, clip::Ready, 0.45f, kPutAway, rest),
        Between(s, clip::SwitchB, 0.35f, rest, kGripB),
        Between(s, clip::SwitchA, 0.35f, kGripB, rest),
        Between(s, clip::HideA, 0.35f, rest, kPutAway),
        Between(s, clip::HideB, 0.35f, kGripB, kPutAway),
        // A slash across from the right, and a straight thrust.
        SwingClip(s, a[0], L, rest, {{0.06f, 0.04f, -0.04f}, {-15, -45, 25}}, {{-0.16f, -0.02f, 0.1f}, {10, 55, -25}}),
        SwingClip(s, a[1], L, rest, {{0.01f, 0.01f, -0.08f}, {-5, 0, 0}}, {{-0.04f, 0.02f, 0.2f}, {5, 10, 0}}),
        // From grip B: a stab down and forward, and a backhand cut.
        SwingClip(s, b[0], L, kGripB, raised, stabbed),
        SwingClip(s, b[1], L, kGripB, {kGripB.move + Vector3{-0.08f, 0.02f, 0}, kGripB.turn + Vector3{0, -30, 0}},
                  {kGripB.move + Vector3{0.14f, -0.04f, 0.12f}, kGripB.turn + Vector3{0, 45, 0}}),
    };
}

std::vector<Clip> BatClips(const GunRow& row, const GunShape& s) {
    const float L = row.shotInterval;
    // Two swings are built from this list by index, so BatSwings must keep at least two names.
    const std::vector<std::string> swings = BatSwings();
    return {
        Between(s, clip::Ready, 0.5f, kPutAway, {}),
        Between(s, clip::Hide, 0.4f, {}, kPutAway),
        // A level swing from the right shoulder across the body, and a chop from overhead.
        SwingClip(s, swings[0], L, {}, {{0.1f, 0.04f, -0.06f}, {0, -35, -15}}, {{-0.3f, -0.08f, 0.16f}, {35, 75, 40}}),
        SwingClip(s, swings[1], L, {}, {{0, 0.1f, -0.08f}, {-35, 0, 0}}, {{-0.06f, -0.2f, 0.18f}, {75, 10, 0}}),
    };
}

// Weapons whose attack is a swing. They have no fire clip, and their third-person models get no
// clips at all.
bool Swung(ScriptKind script) { return script == ScriptKind::Knife || script == ScriptKind::BaseballBat; }

}  // namespace

// KnifeClips takes the first two entries of each set by index, and their order decides which
// motion a name gets: in grip A the slash, then the thrust.
std::vector<std::string> KnifeSwings(bool gripA) {
    return gripA ? std::vector<std::string>{"swingA1", "swingA2"} : std::vector<std::string>{"swingB1", "swingB2"};
}

std::vector<std::string> BatSwings() { return {"swing1", "swing2"}; }

// For the two scripts named here the pump runs after the shot, so an interval of 0.5 s makes a
// cycle of 0.95 s.
float ShotCycle(const GunRow& row) {
    const bool pumps = row.script == ScriptKind::Shotgun || row.script == ScriptKind::Blaster;
    return row.shotInterval + (pumps ? kPumpSeconds : 0.f);
}

std::string PathOf(const GunShape& shape, const std::string& group) {
    std::string path = group;
    // Climbs from the group to its topmost parent, putting each name in front: a group B under A
    // gives "Pivot/A/B". The parents must not form a loop, or this would not end.
    for (const ShapeGroup* g = shape.Find(group); g && !g->parent.empty(); g = shape.Find(g->parent))
        path = g->parent + "/" + path;
    return std::string(kPivot) + "/" + path;
}

// Besides telling which clips a model has, this is the build list of MakeClips for all scripts but
// the knife and the bat. For those two the list and their builders are written separately, so a
// new clip has to be added in both places.
std::vector<std::string> ClipNames(ScriptKind script, bool fps) {
    using namespace clip;
    switch (script) {
        case ScriptKind::Knife: {
            if (!fps) return {};  // the body's swings are the chest layer's
            std::vector<std::string> names{Ready, SwitchB, SwitchA, HideA, HideB};
            for (bool a : {true, false})
                for (std::string& swing : KnifeSwings(a)) names.push_back(std::move(swing));
            return names;
        }
        case ScriptKind::BaseballBat: {
            if (!fps) return {};
            std::vector<std::string> names{Ready, Hide};
            for (std::string& swing : BatSwings()) names.push_back(std::move(swing));
            return names;
        }
        case ScriptKind::ThrowGrenade:
            return {Throw};
        case ScriptKind::Remoter:
            return {Place, Fire, Ready, Hide};
        case ScriptKind::Sniper:
            return {Fire, Reload, Ready, Hide, Bolt};
        case ScriptKind::MachineGun:
            return {Fire, Reload, Reload2, Ready, Hide};
        case ScriptKind::Thumper:
            return {Fire, Pump, Reload, Reload2, Ready, Hide};
        case ScriptKind::Blaster:
            return {Fire, Pump, Reload, Ready, Hide};
        // No reload clip here: shells go in one at a time, through open, one round as often as
        // needed, and close.
        case ScriptKind::Shotgun:
            return {Fire, Pump, Open, OneRound, Close, Ready, Hide};
        case ScriptKind::Shield:
            return {Fire, Reload, Ready, Hide, Guard, Unguard};
        case ScriptKind::Bow:
            return {Fire, Reload, Ready, Hide, Aim, Unaim};
        case ScriptKind::Revolver: {
            std::vector<std::string> names{Fire, Ready, Hide, Open, OneRound, Close};
            // Just the first-person model gets a clip for each chamber; in third person the plain
            // one-round clip has to do.
            if (fps)
                for (int n = 1; n <= 6; ++n) names.push_back(Chamber(n));
            return names;
        }
        default:
            return {Fire, Reload, Ready, Hide};
    }
}

std::vector<Clip> MakeClips(const GunRow& row, const GunShape& shape, bool fps) {
    // Handled before the list of names is read, because the dispatch below has no branch for
    // swings or grips.
    if (Swung(row.script)) {
        if (!fps) return {};
        return row.script == ScriptKind::Knife ? KnifeClips(row, shape) : BatClips(row, shape);
    }
    std::vector<std::string> names = ClipNames(row.script, fps);
    std::vector<Clip> clips;
    // Each name is matched by its text. The short reload is the full one at 65 percent of the
    // time, so 2 s become 1.3 s. A name that fits no branch, not even a chamber, adds no clip and
    // raises no error, so a new name in ClipNames needs a branch here.
    for (const std::string& name : names) {
        if (name == clip::Fire)
            clips.push_back(FireClip(row, shape, fps));
        else if (name == clip::Reload)
            clips.push_back(ReloadClip(row, shape, fps, name, row.reload));
        else if (name == clip::Reload2)
            clips.push_back(ReloadClip(row, shape, fps, name, row.reload * 0.65f));
        else if (name == clip::Ready)
            clips.push_back(ReadyClip(row, shape));
        else if (name == clip::Hide)
            clips.push_back(HideClip());
        else if (name == clip::Pump)
            clips.push_back(PumpClip(shape));
        else if (name == clip::Bolt)
            clips.push_back(BoltClip(shape));
        else if (name == clip::Open)
            clips.push_back(OpenClip(row, shape));
        else if (name == clip::OneRound)
            clips.push_back(OneRoundClip(row, shape, name, 0));
        else if (name == clip::Close)
            clips.push_back(CloseClip(row, shape));
        else if (name == clip::Guard || name == clip::Unguard)
            clips.push_back(GuardClip(shape, name == clip::Guard));
        else if (name == clip::Aim || name == clip::Unaim)
            clips.push_back(DrawClip(shape, name == clip::Aim));
        else if (name == clip::Place)
            clips.push_back(PlaceClip(shape));
        else if (name == clip::Throw)
            clips.push_back(ThrowClip(shape));
        else
            for (int n = 1; n <= 6; ++n)
                if (name == clip::Chamber(n)) clips.push_back(OneRoundClip(row, shape, name, n));
    }
    return clips;
}

}  // namespace content::weapons
