#pragma once
// The clips of the gun models, keyed on the model's parts and played by name on its clip player:
// the kick of a shot, the magazine out and in, the gun brought up and put away, and what each
// script needs besides (pump, bolt, cylinder open, one round, close, chambers, guard, draw, place,
// throw). Every clip but the throw ends in the rest pose, so that a model posed at the end of its
// fire clip rests.

#include <memory>
#include <string>
#include <vector>

#include "content/weapons/gun_table.h"

namespace engine {
class AnimationClip;
}

namespace content::weapons {

class GunShape;

/// The clip names, as the weapon scripts are given them.
namespace clip {
inline constexpr const char* Fire = "fire";
inline constexpr const char* Reload = "reload";
inline constexpr const char* Reload2 = "reload2";  ///< a short reload (a partly used belt, one round)
inline constexpr const char* Ready = "ready";
inline constexpr const char* Hide = "hide";
inline constexpr const char* Pump = "pump";
inline constexpr const char* Bolt = "bolt";
inline constexpr const char* Open = "open";          ///< cylinder out, or the port turned up
inline constexpr const char* OneRound = "oneRound";  ///< one round or shell goes in
inline constexpr const char* Close = "close";
inline constexpr const char* Guard = "guard";
inline constexpr const char* Unguard = "unguard";
inline constexpr const char* Aim = "aim";      ///< the bow drawn
inline constexpr const char* Unaim = "unaim";  ///< the bow let down
inline constexpr const char* Place = "place";
inline constexpr const char* Throw = "throwAnim";
/// "chamber1".."chamber6": a round into that chamber of the cylinder.
std::string Chamber(int n);
// The knife's grips: A (blade forward, the rest) and B (blade rolled flat, raised to stab).
inline constexpr const char* SwitchA = "switchA";  ///< from grip B to A
inline constexpr const char* SwitchB = "switchB";  ///< from grip A to B
inline constexpr const char* HideA = "hideA";      ///< put away from grip A
inline constexpr const char* HideB = "hideB";      ///< put away from grip B
}  // namespace clip

/// The swings of the knife in grip A or B ("swingA1"...), and of the bat ("swing1"...); a script
/// plays one of its set at random.
std::vector<std::string> KnifeSwings(bool gripA);
std::vector<std::string> BatSwings();

/// Seconds of the clips whose length is fixed by the family rather than by the row.
inline constexpr float kPumpSeconds = 0.45f, kOpenSeconds = 0.5f, kOneRoundSeconds = 0.5f, kCloseSeconds = 0.45f;

/// The clips a model of that script has (first person when `fps`).
std::vector<std::string> ClipNames(ScriptKind script, bool fps);
/// Seconds from one shot to the next as the first-person clips time them: a pump gun's
/// pump follows its fire clip. The third-person fire state is timed to the same.
float ShotCycle(const GunRow& row);
/// The clips of a row's model, keyed on the paths of `shape` under the model's root ("Pivot/...").
std::vector<std::shared_ptr<engine::AnimationClip>> MakeClips(const GunRow& row, const GunShape& shape, bool fps);
/// The path of a group from the model's root.
std::string PathOf(const GunShape& shape, const std::string& group);

}  // namespace content::weapons
