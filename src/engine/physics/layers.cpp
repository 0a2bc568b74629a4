/*
 * Keeps layer names in a LayerTable owned by the current device and added on first use, so naming
 * and lookup share one table. A name held by two layers resolves to the lower index.
 */
#include <stdexcept>

#include "engine/physics/layer_table.h"
#include "engine/physics/layers.h"

namespace engine {

LayerTable::LayerTable() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

LayerTable& LayerTable::Of(Device& d) {
    if (auto* t = d.Find<LayerTable>()) return *t;
    return d.Add<LayerTable>();
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so on a fresh table an empty name would match layer 3.
    if (name.empty()) return -1;
    auto& t = LayerTable::Of(Device::Current());
    for (int i = 0; i < Count; ++i) {
        if (t.names[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return LayerTable::Of(Device::Current()).names[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) throw std::out_of_range("layer must be 0..31");
    LayerTable::Of(Device::Current()).names[layer] = std::move(name);
}

// "Default" and "Water" give 1 | 16 = 17.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
