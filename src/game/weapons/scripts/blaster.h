#pragma once
// The blaster, both views: every shot is followed by the pump (its sound and, in first person, its
// clip) once the fire motion is over, and the next shot waits for the pump; a whole clip is
// reloaded with a 50/50 split. The third-person copy swaps a loose magazine into the hand as the
// common shape does.

#include <string>

#include "engine/core/sequence.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

/// First person; blasterThirdPerson is the third-person copy.
class blaster : public WeaponScript {
public:
    std::string pumpSound;  ///< audio id played after each shot
    std::string pumpAnim;   ///< first person: the pump clip played after each shot

    blaster() : blaster(CharacterType::FPS) {}

protected:
    explicit blaster(CharacterType view) : WeaponScript(view) { fireClipAtOwnSpeed = true; }

    float RetractStep() const override { return 2 * _step; }
    /// The shot runs as setfire (first person: an emptied clip then reloads).
    void Discharge() override { RunBound(setfire()); }
    /// The reload waits the clip's length in both views.
    float ReloadWaitOf(const std::string& clip) const override { return ClipLength(clip); }
    bool ReloadRefused() override;

private:
    /// One shot, then the pump.
    engine::Sequence setfire();
};

class blasterThirdPerson : public blaster {
public:
    blasterThirdPerson() : blaster(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
