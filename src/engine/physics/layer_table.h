#pragma once
// The device's layer names and which layer pairs are kept apart (physics sources only).

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/device.h"

namespace engine {

class LayerTable : public Service {
public:
    LayerTable();
    static LayerTable& Of(Device& d);

    std::array<std::string, 32> names;
    /// Bit b of ignored[a] set: layers a and b do not touch.
    std::array<std::uint32_t, 32> ignored{};

    bool Ignored(int a, int b) const { return (ignored[a & 31] >> (b & 31)) & 1u; }
};

}  // namespace engine
