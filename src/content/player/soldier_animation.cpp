/*
 * Writes the soldier's movements as keyed poses in code and wires them into two animator
 * controllers, one for the whole body and one for the first-person arms. Small helpers turn a Pose
 * into keys, the clip makers combine those, and the cached clip lists feed the controllers, which
 * pick clips by name. A clip's name is therefore the link between the two halves: renaming it on
 * one side makes Find return null on the other. In both controllers a legs layer runs under a
 * weapon layer that is masked to the upper body.
 */
#include "content/player/soldier_animation.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "content/player/soldier_rig.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/device.h"
#include "game/player/third_person_animation_controller.h"

namespace content::avatar {

namespace {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorControllerParameterType;
using engine::Vector2;
using engine::Vector3;
using Clip = std::shared_ptr<AnimationClip>;

constexpr float kPi = std::numbers::pi_v<float>;

/// One bone turned by Euler degrees.
struct Turn {
    // Only a view, so the name must outlive any pose that holds it.
    std::string_view bone;
    Vector3 euler;
};
using Pose = std::vector<Turn>;

// Keys just the bones the pose lists. Several calls at the same time can therefore build up one
// moment from parts, as Jump does with its legs and feet.
void Key(AnimationClip& clip, float t, const Pose& pose) {
    for (const Turn& turn : pose) clip.AddEulerKey(BonePath(turn.bone), t, turn.euler);
}

// The key holds a full position, not a difference, so the rest position is added here; a zero
// offset is the standing height.
void KeyHips(AnimationClip& clip, float t, Vector3 offset) {
    clip.AddPositionKey(BonePath(bone::Hips), t, RestPosition(bone::Hips) + offset);
}

Clip Make(std::string name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>(std::move(name));
    c->SetLength(length);
    c->SetWrapMode(loop ? engine::WrapMode::Loop : engine::WrapMode::Once);
    return c;
}

// --- legs ----------------------------------------------------------------------------------

/// How a gait moves the legs: the swing and knee bend at full stride, the bob of the hips and
/// the lean of the trunk, around a base posture (standing, or crouched low).
struct Stride {
    float cycle;  ///< seconds for two steps
    float thigh;  ///< degrees of swing either side
    float knee;   ///< extra knee bend while the foot is lifted, degrees
    // Bend that is kept through the whole cycle, even on the planted leg.
    float kneeBase;
    float bob;   ///< model units the hips dip twice a cycle
    float lean;  ///< degrees the trunk leans into the motion
    // Angles of the base posture, around which the gait swings.
    float thighBase = 0, shinBase = 0, footBase = 0;
    // Also marks a crouch: above 0.2, Gait bends the spine a further 16 degrees.
    float hipsDrop = 0;  ///< model units below the standing hips
};

constexpr Stride kWalk{1.0f, 24, 42, 6, 0.022f, 3};
constexpr Stride kRun{0.7f, 40, 80, 14, 0.045f, 10, -8, 0, 0, 0.04f};
// The base angles -72, 100 and -28 add up to zero, so the sole stays level under the bent leg.
// Change one and the others have to make up for it.
constexpr Stride kCrouch{1.15f, 16, 24, 0, 0.012f, 4, -72, 100, -28, 0.37f};

/// A looping gait towards `heading` degrees (0 forward, 90 right, 180 back).
Clip Gait(std::string name, float heading, const Stride& s) {
    Clip clip = Make(std::move(name), s.cycle, true);
    // Splits the heading into a forward and a sideways part: 0 degrees gives 1 and 0, 90 gives
    // about 0 and 1, and 225 gives about -0.71 for both. Negative parts reverse the swing, so one
    // formula serves all headings.
    float f = std::cos(heading * kPi / 180), side = std::sin(heading * kPi / 180);
    constexpr int kSamples = 8;
    // Nine keys for eight steps: the last falls on a full turn and repeats the first, so the loop
    // closes without a jump.
    for (int i = 0; i <= kSamples; ++i) {
        float t = s.cycle * i / kSamples;
        float phase = 2 * kPi * i / kSamples;
        Pose pose;
        for (int leg = 0; leg < 2; ++leg) {
            // Puts the right leg half a cycle behind the left.
            float p = phase + leg * kPi;
            float sign = leg == 0 ? -1.f : 1.f;  // left, right
            // A negative angle brings the thigh forward. For kRun straight ahead, a quarter into
            // the cycle, the left thigh is at -8 - 40 = -48 and the right at -8 + 40 = 32.
            float thighX = s.thighBase - s.thigh * f * std::sin(p);
            // Sideways travel swings the legs by just over half as much, and the constant 2.5
            // degrees keeps the feet slightly apart.
            float thighZ = s.thigh * 0.55f * side * std::sin(p) + 2.5f * sign;
            // The cosine is positive while this leg moves the way the body travels, so the knee
            // folds only on the leg being carried through. A pure sidestep keeps 0.6 of the fold:
            // kWalk peaks at 6 + 42 = 48 degrees forwards but at 6 + 25.2 = 31.2 sideways.
            float shinX = s.shinBase + s.kneeBase + s.knee * std::max(0.f, std::cos(p)) * (0.6f + 0.4f * std::abs(f));
            // Undoes 70 percent of what thigh and shin add to the base posture, so the toes do not
            // follow the whole swing. With the thigh at 0 and the shin at 48 in kWalk, the foot
            // turns by -33.6.
            float footX = s.footBase - (thighX - s.thighBase + shinX - s.shinBase) * 0.7f;
            pose.push_back({leg == 0 ? bone::LeftUpperLeg : bone::RightUpperLeg, {thighX, 0, thighZ}});
            pose.push_back({leg == 0 ? bone::LeftLowerLeg : bone::RightLowerLeg, {shinX, 0, 0}});
            pose.push_back({leg == 0 ? bone::LeftFoot : bone::RightFoot, {footX, 0, -thighZ * 0.5f}});
            // Arms swing against the legs (the weapon layer covers them while a gun is held).
            pose.push_back({leg == 0 ? bone::RightUpperArm : bone::LeftUpperArm,
                            {s.thigh * 0.6f * f * std::sin(p), 0, 6 * -sign}});
            pose.push_back({leg == 0 ? bone::RightLowerArm : bone::LeftLowerArm, {-20 - 10 * f * std::sin(p), 0, 0}});
        }
        // The hips yaw with the stride, while spine and chest turn back 0.6 and 0.5 of it. At the
        // peak of 6 degrees forwards that leaves 6 - 3.6 - 3 = -0.6, so the shoulders stay almost
        // square.
        float twist = 6 * f * std::sin(phase);
        pose.push_back({bone::Hips, {0, twist, -3 * side * std::sin(phase)}});
        // Going backwards leans the trunk back by half as much: kRun gives 10 degrees at heading 0
        // and -5 at 180. Crouching forwards gives 4 + 16 = 20.
        pose.push_back(
            {bone::Spine, {s.lean * (f >= 0 ? f : 0.5f * f) + (s.hipsDrop > 0.2f ? 16 : 0), -twist * 0.6f, 0}});
        pose.push_back({bone::Chest, {0, -twist * 0.5f, 0}});
        Key(*clip, t, pose);
        // Doubling the phase gives one dip per step. The hips are highest as the legs pass and
        // lowest at full stride, where kRun reaches -0.04 - 0.045 = -0.085.
        KeyHips(*clip, t, {0, -s.hipsDrop - s.bob * (0.5f - 0.5f * std::cos(2 * phase)), 0});
    }
    return clip;
}

/// Standing still with weight on both feet, breathing; crouched when `crouched`.
Clip Stance(std::string name, bool crouched) {
    Clip clip = Make(std::move(name), 3, true);
    for (int i = 0; i <= 4; ++i) {
        // Over the five keys breath runs 0, 1, 0, -1, 0, so one breath fills the three-second loop
        // and ends where it began.
        float t = 0.75f * i, breath = std::sin(i * kPi / 2);
        Pose pose;
        if (crouched) {
            // One knee down, the other up: a low, steady firing position.
            pose = {{bone::LeftUpperLeg, {-85, 0, -8}}, {bone::LeftLowerLeg, {95, 0, 0}},
                    {bone::LeftFoot, {-10, 0, 0}},      {bone::RightUpperLeg, {-20, 0, 6}},
                    {bone::RightLowerLeg, {118, 0, 0}}, {bone::RightFoot, {60, 0, 0}},
                    {bone::Spine, {18 + breath, 0, 0}}};
            // The hips must drop along with the folded legs, since nothing here plants the feet: a
            // changed leg angle needs a new offset.
            KeyHips(*clip, t, {0, -0.42f - 0.004f * breath, 0});
        } else {
            pose = {{bone::LeftUpperLeg, {-2, 0, -4}},    {bone::LeftLowerLeg, {4, 0, 0}},
                    {bone::LeftFoot, {-2, 0, 4}},         {bone::RightUpperLeg, {2, 0, 5}},
                    {bone::RightLowerLeg, {4, 0, 0}},     {bone::RightFoot, {-6, 0, -5}},
                    {bone::Spine, {1.2f * breath, 0, 0}}, {bone::Chest, {0.8f * breath, 0, 0}}};
            KeyHips(*clip, t, {0, -0.008f - 0.004f * breath, 0});
        }
        // Both stances share these relaxed arms, which show only where the weapon layer does not
        // take over.
        pose.push_back({bone::LeftUpperArm, {0, 0, -6}});
        pose.push_back({bone::RightUpperArm, {0, 0, 6}});
        pose.push_back({bone::LeftLowerArm, {-15, 0, 0}});
        pose.push_back({bone::RightLowerArm, {-15, 0, 0}});
        Key(*clip, t, pose);
    }
    return clip;
}

// Four leg poses: bent to spring, nearly straight at push-off, tucked at 0.35 s, then reaching for
// the ground. The hips shift only from -0.1 to 0.05, so this is the body's posture and not the
// height of the jump.
Clip Jump() {
    Clip clip = Make("Jump", 0.55f, false);
    Key(*clip, 0,
        {{bone::LeftUpperLeg, {-20, 0, -3}},
         {bone::LeftLowerLeg, {40, 0, 0}},
         {bone::RightUpperLeg, {-20, 0, 3}},
         {bone::RightLowerLeg, {40, 0, 0}},
         {bone::Spine, {12, 0, 0}}});
    Key(*clip, 0.12f,
        {{bone::LeftUpperLeg, {-5, 0, -3}},
         {bone::LeftLowerLeg, {10, 0, 0}},
         {bone::RightUpperLeg, {5, 0, 3}},
         {bone::RightLowerLeg, {20, 0, 0}},
         {bone::Spine, {4, 0, 0}}});
    Key(*clip, 0.35f,
        {{bone::LeftUpperLeg, {-60, 0, -5}},
         {bone::LeftLowerLeg, {90, 0, 0}},
         {bone::RightUpperLeg, {-30, 0, 5}},
         {bone::RightLowerLeg, {70, 0, 0}},
         {bone::Spine, {8, 0, 0}}});
    Key(*clip, 0.55f,
        {{bone::LeftUpperLeg, {-35, 0, -5}},
         {bone::LeftLowerLeg, {45, 0, 0}},
         {bone::RightUpperLeg, {-15, 0, 5}},
         {bone::RightLowerLeg, {35, 0, 0}},
         {bone::Spine, {5, 0, 0}}});
    // Feet and hips need just two keys; t > 0 tells the tuck from the start.
    for (float t : {0.f, 0.35f}) {
        Key(*clip, t,
            {{bone::LeftFoot, {t > 0 ? -20.f : -15.f, 0, 0}}, {bone::RightFoot, {t > 0 ? -30.f : -15.f, 0, 0}}});
        KeyHips(*clip, t, {0, t > 0 ? 0.05f : -0.1f, 0});
    }
    return clip;
}

// Starts with knees bent and hips 0.2 low, about where a falling body meets the ground, and
// straightens from there.
Clip Land() {
    Clip clip = Make("Land", 0.4f, false);
    Key(*clip, 0,
        {{bone::LeftUpperLeg, {-55, 0, -5}},
         {bone::LeftLowerLeg, {85, 0, 0}},
         {bone::LeftFoot, {-30, 0, 0}},
         {bone::RightUpperLeg, {-55, 0, 5}},
         {bone::RightLowerLeg, {85, 0, 0}},
         {bone::RightFoot, {-30, 0, 0}},
         {bone::Spine, {22, 0, 0}}});
    // Thighs, shins and hip height end on the values Stance uses for standing, so the fade back to
    // Locomotion hardly moves a soldier who has stopped. Keep the two in step.
    Key(*clip, 0.4f,
        {{bone::LeftUpperLeg, {-2, 0, -4}},
         {bone::LeftLowerLeg, {4, 0, 0}},
         {bone::LeftFoot, {-2, 0, 0}},
         {bone::RightUpperLeg, {2, 0, 5}},
         {bone::RightLowerLeg, {4, 0, 0}},
         {bone::RightFoot, {-6, 0, 0}},
         {bone::Spine, {0, 0, 0}}});
    KeyHips(*clip, 0, {0, -0.2f, 0});
    KeyHips(*clip, 0.4f, {0, -0.008f, 0});
    return clip;
}

/// Hand over hand up a ladder; played backwards to climb down.
Clip Climb() {
    Clip clip = Make("ClimbLadder", 1.0f, true);
    for (int i = 0; i <= 4; ++i) {
        // Left and right limbs take p with opposite signs. At p = 1 the right arm reaches up to
        // -172 degrees while the left is at -128, and the left thigh is raised to -75 while the
        // right hangs at -15.
        float t = 0.25f * i, p = std::sin(i * kPi / 2);
        Key(*clip, t,
            {{bone::LeftUpperArm, {-150 + 22 * p, 0, 8}},
             {bone::LeftLowerArm, {-35 - 20 * p, 0, 0}},
             {bone::RightUpperArm, {-150 - 22 * p, 0, -8}},
             {bone::RightLowerArm, {-35 + 20 * p, 0, 0}},
             {bone::LeftUpperLeg, {-45 - 30 * p, 0, -4}},
             {bone::LeftLowerLeg, {70 + 30 * p, 0, 0}},
             {bone::RightUpperLeg, {-45 + 30 * p, 0, 4}},
             {bone::RightLowerLeg, {70 - 30 * p, 0, 0}},
             {bone::Spine, {-4, 0, 0}},
             {bone::Head, {-20, 0, 0}}});
        // The absolute value lifts the hips once for each hand, from -0.06 to -0.03, so twice in a
        // loop.
        KeyHips(*clip, t, {0, -0.06f + 0.03f * std::abs(p), -0.05f});
    }
    return clip;
}

/// Shot from the front: the knees give, the trunk folds back and the arms fly up.
Clip Death() {
    Clip clip = Make("Death", 1.15f, false);
    Key(*clip, 0,
        {{bone::Hips, {0, 0, 0}},
         {bone::Spine, {0, 0, 0}},
         {bone::LeftUpperLeg, {0, 0, -4}},
         {bone::RightUpperLeg, {0, 0, 4}},
         {bone::LeftLowerLeg, {0, 0, 0}},
         {bone::RightLowerLeg, {0, 0, 0}}});
    Key(*clip, 0.35f,
        {{bone::Hips, {-15, 10, 0}},
         {bone::Spine, {-20, 0, 5}},
         {bone::Head, {-25, 15, 0}},
         {bone::LeftUpperLeg, {-30, 0, -8}},
         {bone::LeftLowerLeg, {60, 0, 0}},
         {bone::RightUpperLeg, {-10, 0, 6}},
         {bone::RightLowerLeg, {30, 0, 0}},
         {bone::LeftUpperArm, {-70, 0, -30}},
         {bone::RightUpperArm, {-90, 0, 40}}});
    // Falls on the clip's end, so this is the pose the body is left in. The hips' turn of -80
    // degrees lays the trunk nearly flat, and the drop of 0.85 below has to match it.
    Key(*clip, 1.15f,
        {{bone::Hips, {-80, 20, 0}},
         {bone::Spine, {-10, 0, 8}},
         {bone::Head, {-10, 40, 0}},
         {bone::LeftUpperLeg, {-70, 0, -15}},
         {bone::LeftLowerLeg, {40, 0, 0}},
         {bone::RightUpperLeg, {-50, 0, 10}},
         {bone::RightLowerLeg, {20, 0, 0}},
         {bone::LeftUpperArm, {-160, 0, -40}},
         {bone::RightUpperArm, {-120, 0, 60}}});
    KeyHips(*clip, 0, {0, 0, 0});
    KeyHips(*clip, 0.35f, {0, -0.35f, -0.05f});
    KeyHips(*clip, 1.15f, {0, -0.85f, -0.45f});
    return clip;
}

// --- upper body ------------------------------------------------------------------------------

/// The rifle held across the body, muzzle forward and a little down: the body's resting hold.
Pose HoldPose() {
    // Spine and chest turn 10 + 12 = 22 degrees to the right and neck and head turn the same 22
    // back, so the face still looks ahead. Change one pair and the other must follow.
    return {{bone::Spine, {2, 10, 0}},
            {bone::Chest, {0, 12, 0}},
            {bone::Neck, {0, -10, 0}},
            {bone::Head, {0, -12, 0}},
            {bone::RightUpperArm, {-10, -60, 24}},
            {bone::RightLowerArm, {-55, 0, 0}},
            {bone::RightHand, {0, 0, 0}},
            {bone::LeftUpperArm, {-35, 75, -40}},
            {bone::LeftLowerArm, {-15, 0, 0}},
            {bone::LeftHand, {0, 0, 0}}};
}

/// The rifle raised to the cheek, sighting along it.
Pose AimPose() {
    // The trunk turns 30 degrees and the neck and head take back 28. The right hand is listed
    // although it does not turn: its keys give MakeBodyClips a curve to work on.
    return {{bone::Spine, {0, 14, 0}},
            {bone::Chest, {-4, 16, 0}},
            {bone::Neck, {4, -12, 0}},
            {bone::Head, {8, -16, -6}},
            {bone::RightUpperArm, {-10, -75, 48}},
            {bone::RightLowerArm, {-100, 0, 0}},
            {bone::RightHand, {0, 0, 0}},
            {bone::LeftUpperArm, {-40, 60, -48}},
            {bone::LeftLowerArm, {-40, 0, 0}},
            {bone::LeftHand, {0, 0, 0}}};
}

// A bone the pose does not list counts as unturned.
engine::Quaternion TurnOf(const Pose& pose, std::string_view bone) {
    for (const Turn& t : pose)
        if (t.bone == bone) return engine::Quaternion::Euler(t.euler);
    return engine::Quaternion::Identity();
}

/// The right hand's turn that gives it, in `pose`, the same turn in the model as in `like`: a gun
/// aligned for one pose stays level in the other.
engine::Quaternion MatchedHand(const Pose& pose, const Pose& like) {
    // Multiplies from parent to child, the order in which the turns build up along the arm. Hips
    // and shoulder are left out because the hold and aim poses do not turn them.
    auto arm = [](const Pose& p) {
        return TurnOf(p, bone::Spine) * TurnOf(p, bone::Chest) * TurnOf(p, bone::RightUpperArm) *
               TurnOf(p, bone::RightLowerArm);
    };
    // Solves arm(pose) * hand = arm(like) * hand(like) for the hand.
    return engine::Quaternion::Inverse(arm(pose)) * arm(like) * TurnOf(like, bone::RightHand);
}

// Works on its own copy, so calls can be nested and the caller's pose stays as it was. A bone the
// pose lacks is passed over without notice: FirstPersonPose lists no chest, so the chest offsets
// of Held, Recoil and Reload act only on the body's poses.
Pose Offset(Pose pose, std::string_view bone, Vector3 by) {
    for (Turn& t : pose)
        if (t.bone == bone) t.euler += by;
    return pose;
}

// The middle key tips the chest by one degree, and equal first and last keys let the loop run on
// smoothly.
Clip Held(std::string name, const Pose& pose) {
    Clip clip = Make(std::move(name), 2, true);
    Key(*clip, 0, pose);
    Key(*clip, 1, Offset(pose, bone::Chest, {1, 0, 0}));
    Key(*clip, 2, pose);
    return clip;
}

/// A kick back into the shoulder and back to the hold.
Clip Recoil(std::string name, const Pose& pose, float kick) {
    // Peaks after 0.04 s and takes the remaining 0.14 to settle. With a kick of 6 the chest goes
    // back 6 degrees while the right upper arm turns 9 and the left 7.2 the other way, which
    // offsets part of the chest's movement.
    Clip clip = Make(std::move(name), 0.18f, false);
    Key(*clip, 0, pose);
    Key(*clip, 0.04f,
        Offset(Offset(Offset(pose, bone::Chest, {-kick, 0, 0}), bone::RightUpperArm, {kick * 1.5f, 0, 0}),
               bone::LeftUpperArm, {kick * 1.2f, 0, 0}));
    Key(*clip, 0.18f, pose);
    return clip;
}

/// Magazine out, a fresh one from the vest, in, and the charging handle.
Clip Reload(std::string name, const Pose& pose) {
    Clip clip = Make(std::move(name), 1.6f, false);
    // The right arm and chest tip the gun and hold it there while the left arm does the work.
    Pose tilt = Offset(Offset(pose, bone::RightUpperArm, {8, 0, 8}), bone::Chest, {6, 0, 0});
    Key(*clip, 0, pose);
    Key(*clip, 0.25f, Offset(Offset(tilt, bone::LeftUpperArm, {30, 0, -6}), bone::LeftLowerArm, {-25, 0, 0}));
    // The left hand's farthest point: from HoldPose its upper arm goes from -35 to 27 degrees and
    // its lower arm from -15 to -70.
    Key(*clip, 0.6f, Offset(Offset(tilt, bone::LeftUpperArm, {62, 0, -24}), bone::LeftLowerArm, {-55, 0, 0}));
    Key(*clip, 0.95f, Offset(Offset(tilt, bone::LeftUpperArm, {28, 0, -4}), bone::LeftLowerArm, {-20, 0, 0}));
    Key(*clip, 1.15f, Offset(tilt, bone::LeftUpperArm, {10, 0, 0}));
    // Based on `pose` again instead of `tilt`, so the gun has already come level for this last
    // movement.
    Key(*clip, 1.35f, Offset(Offset(pose, bone::LeftUpperArm, {-6, 0, 18}), bone::LeftLowerArm, {-30, 0, 0}));
    Key(*clip, 1.6f, pose);
    return clip;
}

/// Wind up over the shoulder and throw overarm.
Clip Throw() {
    Pose hold = HoldPose();
    Clip clip = Make("Throw", 1.0f, false);
    Key(*clip, 0, hold);
    // The right upper arm, at -10 in the hold, goes back to -130 here and -160 at 0.55 s, then
    // comes down to -50 at 0.7 s. The chest unwinds with it, from 42 degrees of yaw to -8.
    Key(*clip, 0.35f,
        Offset(Offset(Offset(hold, bone::RightUpperArm, {-120, 0, 25}), bone::RightLowerArm, {10, 0, 0}), bone::Chest,
               {-8, 25, 0}));
    Key(*clip, 0.55f,
        Offset(Offset(Offset(hold, bone::RightUpperArm, {-150, 0, 10}), bone::RightLowerArm, {60, 0, 0}), bone::Chest,
               {-10, 30, 0}));
    Key(*clip, 0.7f,
        Offset(Offset(Offset(hold, bone::RightUpperArm, {-40, 0, -5}), bone::RightLowerArm, {50, 0, 0}), bone::Chest,
               {14, -20, 0}));
    Key(*clip, 1.0f, hold);
    // Lies between the wound-up key at 0.55 s and the follow-through at 0.7 s, so it fires in
    // mid-swing. Move those keys and this time has to move too.
    clip->AddEvent(0.62f, "ThrowGrenade");
    return clip;
}

// --- first person --------------------------------------------------------------------------

/// The arms as the eye sees them: the rifle low on the right, the left hand on the handguard.
Pose FirstPersonPose() {
    // Lists arm bones only; the trunk keeps whatever the hips' keys and the rest pose give it.
    return {{bone::RightUpperArm, {-30, -30, 24}}, {bone::RightLowerArm, {-95, 0, 0}}, {bone::RightHand, {0, 0, 0}},
            {bone::LeftUpperArm, {-80, 30, 0}},    {bone::LeftLowerArm, {-10, 0, 0}},  {bone::LeftHand, {0, 0, 0}}};
}

Clip FirstPersonWalk() {
    Clip clip = Make("FpsWalk", 0.8f, true);
    for (int i = 0; i <= 8; ++i) {
        // One turn over the loop: the sideways sway completes once, while the dip, taken from an
        // absolute value, comes twice and is deepest as the sway crosses the middle.
        float p = 2 * kPi * i / 8;
        // The weapon bobs in a figure of eight as the steps land.
        KeyHips(*clip, 0.1f * i, {0.012f * std::sin(p), -0.012f * std::abs(std::cos(p)), 0});
    }
    // A single key is enough, since the arms keep their pose and the hips carry them.
    Key(*clip, 0, FirstPersonPose());
    return clip;
}

Clip FirstPersonDead() {
    Clip clip = Make("FpsDead", 0.6f, false);
    KeyHips(*clip, 0, {});
    // Lowers the whole view model by 0.7 as the arms drop.
    KeyHips(*clip, 0.6f, {0.05f, -0.7f, 0});
    Key(*clip, 0, FirstPersonPose());
    Key(*clip, 0.6f,
        Offset(Offset(FirstPersonPose(), bone::RightUpperArm, {40, 0, 0}), bone::LeftUpperArm, {50, 0, 0}));
    return clip;
}

std::vector<Clip> MakeBodyClips() {
    std::vector<Clip> clips{Stance("Idle", false), Stance("CrouchIdle", true)};
    // These names and headings must match the `runs` table in MakeBodyController, which puts the
    // same prefixes in front to find the clips.
    const std::pair<const char*, float> directions[] = {
        {"Forward", 0},    {"ForwardRight", 45},  {"Right", 90}, {"BackwardRight", 135},
        {"Backward", 180}, {"BackwardLeft", 225}, {"Left", 270}, {"ForwardLeft", 315},
    };
    for (auto& [name, heading] : directions) {
        clips.push_back(Gait(std::string("Run") + name, heading, kRun));
        // Diagonals get a run but no walk or crouch, which makes 8 + 4 + 4 = 16 gaits.
        if (static_cast<int>(heading) % 90 == 0) {
            clips.push_back(Gait(std::string("Walk") + name, heading, kWalk));
            clips.push_back(Gait(std::string("Crouch") + name, heading, kCrouch));
        }
    }
    clips.push_back(Jump());
    clips.push_back(Land());
    clips.push_back(Climb());
    clips.push_back(Death());
    clips.push_back(Held("Hold", HoldPose()));
    Clip aim = Held("Aim", AimPose());
    Clip shoot = Recoil("Shoot", AimPose(), 6);
    // The gun sits in the right hand, so the aiming hand is turned to give it the direction it has
    // in HoldPose. One turn serves both clips: Recoil moves the chest and upper arms but not the
    // hand, so the gun still kicks with the arm.
    engine::Quaternion hand = MatchedHand(AimPose(), HoldPose());
    for (const Clip& c : {aim, shoot})
        for (const auto& key : c->FindCurve(BonePath(bone::RightHand))->rotation)
            c->AddRotationKey(BonePath(bone::RightHand), key.time, hand);
    clips.push_back(aim);
    clips.push_back(shoot);
    clips.push_back(Reload("Reload", HoldPose()));
    clips.push_back(Throw());
    return clips;
}

// The Fps prefix keeps these names apart from the body's, which lets SoldierClip search both
// lists.
std::vector<Clip> MakeFirstPersonClips() {
    return {Held("FpsIdle", FirstPersonPose()), FirstPersonWalk(), Recoil("FpsShoot", FirstPersonPose(), 5),
            Reload("FpsReload", FirstPersonPose()), FirstPersonDead()};
}

// Returns null for an unknown name, and the controllers pass the result on unchecked, so a
// misspelt name does not show up here.
Clip Find(const std::vector<Clip>& clips, std::string_view name) {
    for (const Clip& c : clips)
        if (c->Name() == name) return c;
    return nullptr;
}

/// The upper-body bones the weapon layer drives.
std::vector<std::string> UpperBody() {
    // The hips are left out on purpose of the legs: they carry the bob and drop of each gait,
    // which the weapon layer must not replace.
    std::vector<std::string> mask;
    for (std::string_view b :
         {bone::Spine, bone::Chest, bone::Neck, bone::Head, bone::LeftShoulder, bone::LeftUpperArm, bone::LeftLowerArm,
          bone::LeftHand, bone::RightShoulder, bone::RightUpperArm, bone::RightLowerArm, bone::RightHand})
        mask.push_back(BonePath(b));
    return mask;
}

std::shared_ptr<engine::AnimatorController> MakeBodyController() {
    const auto& clips = BodyClips();
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* f : {"hor", "ver", "speed"}) c->AddParameter(f, AnimatorControllerParameterType::Float);
    for (const char* b : {"crouch", "jump", "climbladder", "grounded"})
        c->AddParameter(b, AnimatorControllerParameterType::Bool);
    for (const char* t : {"Dead", "Shoot", "Fire", "Reload", "Aim", "GT", "Idle", "Locomotion", "Win", "SwitchA",
                          "SwitchB", "Shield", "UnShield", "PlaceBomb"})
        c->AddParameter(t, AnimatorControllerParameterType::Trigger);

    auto& legs = c->AddLayer("LegsLayer");
    auto run = std::make_shared<engine::BlendTree>();
    run->blendType = engine::BlendTreeType::FreeformCartesian2D;
    run->blendParameter = "hor";
    run->blendParameterY = "ver";
    run->AddChild(Find(clips, "Idle"), Vector2{0, 0});
    // Distances from the centre at which the full run and the walk sit. Straight ahead, an input
    // of 0.9 lies halfway between the walk at 0.55 and the run at 1.25.
    constexpr float kFull = 1.25f, kWalkAt = 0.55f;
    const std::pair<const char*, Vector2> runs[] = {
        {"Forward", {0, 1}},   {"ForwardRight", {1, 1}},   {"Right", {1, 0}}, {"BackwardRight", {1, -1}},
        {"Backward", {0, -1}}, {"BackwardLeft", {-1, -1}}, {"Left", {-1, 0}}, {"ForwardLeft", {-1, 1}},
    };
    for (auto& [name, at] : runs) {
        run->AddChild(Find(clips, std::string("Run") + name), at * kFull);
        // The same straight-directions test as in MakeBodyClips; without it Find would be asked
        // for diagonal walks that were never made.
        if (at.x == 0 || at.y == 0) run->AddChild(Find(clips, std::string("Walk") + name), at * kWalkAt);
    }
    auto& locomotion = legs.AddState("Locomotion", run);

    // Crouched values arrive four times larger.
    auto low = std::make_shared<engine::BlendTree>();
    low->blendType = engine::BlendTreeType::FreeformCartesian2D;
    low->blendParameter = "hor";
    low->blendParameterY = "ver";
    low->AddChild(Find(clips, "CrouchIdle"), Vector2{0, 0});
    for (auto& [name, at] : runs)
        if (at.x == 0 || at.y == 0) low->AddChild(Find(clips, std::string("Crouch") + name), at * 2.5f);
    auto& crouch = legs.AddState("Crouch", low);

    auto& jump = legs.AddState("Jump", Find(clips, "Jump"));
    auto& land = legs.AddState(kLandState, Find(clips, "Land"));
    land.AddStateMachineBehaviour<player::LandStateBehaviour>();
    auto ladder = std::make_shared<engine::BlendTree>();
    ladder->blendParameter = "ver";
    ladder->AddChild(Find(clips, "ClimbLadder"), 4.f);
    auto& climb = legs.AddState("Climb", ladder);
    auto& dead = legs.AddState("Dead", Find(clips, "Death"));

    locomotion.AddTransition(crouch).AddCondition(AnimatorConditionMode::If, 0, "crouch").SetDuration(0.2f);
    crouch.AddTransition(locomotion).AddCondition(AnimatorConditionMode::IfNot, 0, "crouch").SetDuration(0.2f);
    // Standing and crouched soldiers can both jump or climb.
    for (auto* from : {&locomotion, &crouch}) {
        from->AddTransition(jump).AddCondition(AnimatorConditionMode::If, 0, "jump").SetDuration(0.1f);
        from->AddTransition(climb).AddCondition(AnimatorConditionMode::If, 0, "climbladder").SetDuration(0.2f);
    }
    // Jump and Land each leave when their clip has played through, with no condition on
    // `grounded`. Land leads only to Locomotion; if `crouch` is still set, the transition above
    // goes on to Crouch from there.
    jump.AddTransition(land).SetExitTime(1).SetDuration(0.05f);
    land.AddTransition(locomotion).SetExitTime(1).SetDuration(0.15f);
    climb.AddTransition(locomotion).AddCondition(AnimatorConditionMode::IfNot, 0, "climbladder").SetDuration(0.2f);
    // Reaches Dead from every state of this layer. Barring a transition to itself keeps a second
    // trigger from restarting the fall, and no transition leads out again.
    auto& toDead = legs.AddAnyStateTransition(dead);
    toDead.AddCondition(AnimatorConditionMode::If, 0, "Dead");
    toDead.canTransitionToSelf = false;
    toDead.SetDuration(0.1f);

    auto& weapon = c->AddLayer("WeaponLayer");
    // Limits this layer to the upper body, so the legs go on running under an aim, a reload or a
    // throw.
    weapon.avatarMask = UpperBody();
    auto& hold = weapon.AddState("Hold", Find(clips, "Hold"));
    auto& aim = weapon.AddState("Aim", Find(clips, "Aim"));
    auto& shoot = weapon.AddState("Shoot", Find(clips, "Shoot"));
    auto& reload = weapon.AddState("Reload", Find(clips, "Reload"));
    auto& thrown = weapon.AddState("Throw", Find(clips, "Throw"));
    hold.AddTransition(aim).AddCondition(AnimatorConditionMode::If, 0, "Aim").SetDuration(0.15f);
    // The rifle stays up for a few seconds after the last shot, then comes down.
    aim.AddTransition(hold).SetExitTime(2).SetDuration(0.3f);
    for (auto* from : {&hold, &aim}) {
        // Each trigger gets its own transition, so either one fires.
        for (const char* fire : {"Shoot", "Fire"})
            from->AddTransition(shoot).AddCondition(AnimatorConditionMode::If, 0, fire);
        from->AddTransition(reload).AddCondition(AnimatorConditionMode::If, 0, "Reload").SetDuration(0.1f);
        from->AddTransition(thrown).AddCondition(AnimatorConditionMode::If, 0, "GT").SetDuration(0.1f);
    }
    // Returns to Aim and not to Hold, so the rifle stays up. Aim's exit time of 2 then counts two
    // passes of its two-second clip, about four seconds.
    shoot.AddTransition(aim).SetExitTime(1).SetDuration(0.05f);
    reload.AddTransition(hold).SetExitTime(1).SetDuration(0.1f);
    thrown.AddTransition(hold).SetExitTime(1).SetDuration(0.15f);
    return c;
}

std::shared_ptr<engine::AnimatorController> MakeFirstPersonController() {
    const auto& clips = FirstPersonClips();
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("speed", AnimatorControllerParameterType::Float);
    for (const char* b : {"grounded", "jump"}) c->AddParameter(b, AnimatorControllerParameterType::Bool);
    for (const char* t : {"Dead", "Shoot", "Idle", "Locomotion", "Reload"})
        c->AddParameter(t, AnimatorControllerParameterType::Trigger);
    // Picks `grounded` by position: `speed` was added first and is 0, so this is 1. Adding a
    // parameter ahead of it would set the default on the wrong one.
    c->parameters[1].defaultBool = true;  // grounded until the mover says otherwise

    auto& legs = c->AddLayer("LegsLayer");
    auto& idle = legs.AddState("Idle", Find(clips, "FpsIdle"));
    auto& walk = legs.AddState("Locomotion", Find(clips, "FpsWalk"));
    auto& dead = legs.AddState("Dead", Find(clips, "FpsDead"));
    idle.AddTransition(walk).AddCondition(AnimatorConditionMode::If, 0, "Locomotion").SetDuration(0.15f);
    walk.AddTransition(idle).AddCondition(AnimatorConditionMode::If, 0, "Idle").SetDuration(0.15f);
    auto& toDead = legs.AddAnyStateTransition(dead);
    toDead.AddCondition(AnimatorConditionMode::If, 0, "Dead");
    toDead.canTransitionToSelf = false;
    // Unlike the body's controller, this one can leave Dead, through the Idle trigger.
    dead.AddTransition(idle).AddCondition(AnimatorConditionMode::If, 0, "Idle");

    auto& weapon = c->AddLayer("WeaponLayer");
    weapon.avatarMask = UpperBody();
    auto& hold = weapon.AddState("Hold", Find(clips, "FpsIdle"));
    auto& shoot = weapon.AddState("Shoot", Find(clips, "FpsShoot"));
    auto& reload = weapon.AddState("Reload", Find(clips, "FpsReload"));
    hold.AddTransition(shoot).AddCondition(AnimatorConditionMode::If, 0, "Shoot");
    // A new shot restarts the kick at once, without waiting for the return to Hold.
    shoot.AddTransition(shoot).AddCondition(AnimatorConditionMode::If, 0, "Shoot");
    shoot.AddTransition(hold).SetExitTime(1);
    // Reload can be entered from Hold only, so a kick under way has to finish first.
    hold.AddTransition(reload).AddCondition(AnimatorConditionMode::If, 0, "Reload").SetDuration(0.1f);
    reload.AddTransition(hold).SetExitTime(1).SetDuration(0.1f);
    return c;
}

}  // namespace

const std::vector<Clip>& BodyClips() {
    static engine::Static<std::vector<Clip>> clips;
    // Built on first use and then shared: callers get the same clip objects, so a change to one
    // clip reaches every user of it.
    if (clips->empty()) *clips = MakeBodyClips();
    return *clips;
}

const std::vector<Clip>& FirstPersonClips() {
    static engine::Static<std::vector<Clip>> clips;
    if (clips->empty()) *clips = MakeFirstPersonClips();
    return *clips;
}

// Looks through the body's clips first and builds the first-person ones only if that fails; null
// when neither list has the name.
std::shared_ptr<AnimationClip> SoldierClip(const std::string& name) {
    if (Clip c = Find(BodyClips(), name)) return c;
    return Find(FirstPersonClips(), name);
}

std::shared_ptr<engine::AnimatorController> BodyController() {
    static engine::Static<std::shared_ptr<engine::AnimatorController>> controller;
    // Building the controller fetches the clips itself, so callers need not call BodyClips first.
    // Later calls return the same controller object.
    if (!*controller) *controller = MakeBodyController();
    return *controller;
}

std::shared_ptr<engine::AnimatorController> FirstPersonController() {
    static engine::Static<std::shared_ptr<engine::AnimatorController>> controller;
    if (!*controller) *controller = MakeFirstPersonController();
    return *controller;
}

}  // namespace content::avatar
