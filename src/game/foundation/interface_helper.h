#pragma once
// InterfaceHelper: the components of one scene object that implement an interface, in the order of
// their classes. A family of networked components registers its classes as logic, relay twin, LAN
// twin, and a class registers itself once for every interface it answers to:
//
//   inline const bool kPlayerManagerPhotonRegistered =
//       foundation::InterfaceHelper::Register<PlayerManagerPhoton, IPlayerManagerParticipant,
//                                             player::IPlayerParticipant>(foundation::kRelayTwinOrder);
//
// Components of classes that nobody registered still count; they follow the registered ones in
// the object's component order.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/object.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/type_name.h"

namespace foundation {

/// Places of a networked family's classes among their interface's implementers.
inline constexpr int kLogicOrder = 0;
inline constexpr int kRelayTwinOrder = 1;
inline constexpr int kLanTwinOrder = 2;

namespace InterfaceHelper {

namespace detail {
/// One registered class: its place and a test for components of it (or of a subclass).
struct Implementer {
    std::type_index type;
    int order;
    bool (*isInstance)(const engine::Component&);
};
/// The implementers of an interface, by place then registration; null when none registered.
const std::vector<Implementer>* ImplementersOf(std::type_index interfaceType);
void Add(std::type_index interfaceType, Implementer implementer);

template <class C>
bool IsInstance(const engine::Component& c) {
    return dynamic_cast<const C*>(&c) != nullptr;
}
}  // namespace detail

/// Registers class C as an implementer of each of the interfaces, at `order`; returns true so
/// that it can initialise a constant. Registering a class twice for one interface is harmless.
template <class C, class... Interfaces>
bool Register(int order = 0) {
    static_assert(std::is_base_of_v<engine::Component, C>, "only components are looked up");
    static_assert((std::is_base_of_v<Interfaces, C> && ...), "the class must implement every interface it names");
    (detail::Add(typeid(Interfaces), {typeid(C), order, &detail::IsInstance<C>}), ...);
    return true;
}

/// The components on `component`'s own object (children are not searched), enabled or not, that
/// implement T: for each registered class in order, its components in component order (only the
/// first of each class with `firstOnly`), then the implementers of unregistered classes.
template <class T>
std::vector<T*> GetInterfaceComponents(const engine::Component& component, bool firstOnly) {
    std::vector<T*> found;
    const engine::SceneObject& object = component.Object();
    std::vector<const engine::Component*> taken;
    auto take = [&](const engine::Component& c) {
        for (const engine::Component* t : taken)
            if (t == &c) return false;
        T* asT = dynamic_cast<T*>(const_cast<engine::Component*>(&c));
        if (!asT) return false;
        taken.push_back(&c);
        found.push_back(asT);
        return true;
    };
    const std::vector<detail::Implementer>* classes = detail::ImplementersOf(typeid(T));
    if (classes) {
        for (const detail::Implementer& cls : *classes) {
            for (auto& c : object.Components()) {
                if (!c->Alive() || !cls.isInstance(*c)) continue;
                if (take(*c) && firstOnly) break;
            }
        }
    }
    auto registered = [&](const engine::Component& c) {
        if (classes)
            for (const detail::Implementer& cls : *classes)
                if (cls.isInstance(c)) return true;
        return false;
    };
    // Unregistered classes have no place of their own: each keeps its first component with
    // `firstOnly`, as a registered one does.
    std::vector<std::type_index> unregisteredTaken;
    for (auto& c : object.Components()) {
        if (!c->Alive() || registered(*c)) continue;
        const std::type_index cls = typeid(*c);
        if (firstOnly && std::find(unregisteredTaken.begin(), unregisteredTaken.end(), cls) != unregisteredTaken.end())
            continue;
        if (take(*c)) unregisteredTaken.push_back(cls);
    }
    if (found.empty() && !classes) DebugHelper::LogError("No descendants found for type " + std::string(TypeName<T>()));
    return found;
}

}  // namespace InterfaceHelper

}  // namespace foundation
