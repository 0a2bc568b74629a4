#pragma once
// TimerConnection: the rental and upgrade timers of the weapons.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace economy {

class TimerConnection : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<TimerConnection>> Instance;

    /// Ends the rental of each listed weapon: deletes its "unlocktime" key, removes it from the
    /// unlocked and rented lists, re-equips what it replaced and saves compulsorily.
    /// The progress owner calls it through EndRentals while no timer exists.
    static void LockItems(const std::vector<std::string>* weaponNames);
};

}  // namespace economy
