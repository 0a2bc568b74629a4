#pragma once
// UpdateChecker: the remote configuration, read value by value from the configuration service at
// the moment a property is read, and the start-up version check.

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace services {

class UpdateChecker : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<UpdateChecker>> Instance;

    // TODO: issue 4 (remote configuration) builds the 41 defaults, the fetch and the version check;
    // until then the properties give their fallbacks.
    int InitCash() const { return 0; }
    int InitGold() const { return 0; }
    int MaxMedKit() const { return 1; }
    int RateAfter() const { return 6; }
};

}  // namespace services
