/*
 * Keeps, for each interface type, a list of registered classes sorted by order, which lookups then
 * read.
 */
#include "game/foundation/interface_helper.h"

#include <algorithm>
#include <map>

namespace foundation::InterfaceHelper::detail {

namespace {
// Filled while the program starts, from the classes' own registrations; the same on every device.
std::map<std::type_index, std::vector<Implementer>>& Registry() {
    // Built on the first call, so registrations in other source files may run before this file's
    // own statics.
    static std::map<std::type_index, std::vector<Implementer>> registry;
    return registry;
}
}  // namespace

const std::vector<Implementer>* ImplementersOf(std::type_index interfaceType) {
    auto it = Registry().find(interfaceType);
    return it == Registry().end() || it->second.empty() ? nullptr : &it->second;
}

void Add(std::type_index interfaceType, Implementer implementer) {
    std::vector<Implementer>& list = Registry()[interfaceType];
    for (const Implementer& i : list)
        if (i.type == implementer.type) return;
    // Equal orders keep their registration sequence: adding a 1 to 0, 1, 2 gives 0, 1, new 1, 2.
    auto after =
        std::find_if(list.begin(), list.end(), [&](const Implementer& i) { return i.order > implementer.order; });
    list.insert(after, implementer);
}

}  // namespace foundation::InterfaceHelper::detail
