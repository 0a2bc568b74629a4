#pragma once
// Messages by name: a component registers the methods it answers in its constructor, and anyone
// can send a message with zero or one typed value to an object. A missing receiver or a value of
// another type is ignored.

#include <any>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

/// The one value a message carries; empty for none.
using MessageArg = std::any;

class MessageTable {
public:
    template <class C, class... A>
    void Add(std::string_view name, void (C::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "a message carries at most one value");
        static_assert(sizeof(method) <= sizeof(Entry::method));
        Entry e;
        e.name = std::string(name);
        std::memcpy(e.method, &method, sizeof(method));
        e.call = &Call<C, A...>;
        entries_.push_back(std::move(e));
    }
    /// Calls every handler of `name` on `self`; true when one took the value.
    bool Dispatch(Component& self, std::string_view name, const MessageArg& arg) const;
    bool Has(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        alignas(void*) unsigned char method[2 * sizeof(void*)];
        bool (*call)(Component&, const unsigned char*, const MessageArg&);
    };

    template <class C, class... A>
    static bool Call(Component& self, const unsigned char* stored, const MessageArg& arg) {
        void (C::*method)(A...);
        std::memcpy(&method, stored, sizeof(method));
        C& target = dynamic_cast<C&>(self);
        if constexpr (sizeof...(A) == 0) {
            (target.*method)();
            return true;
        } else {
            using V = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            if (const V* v = std::any_cast<V>(&arg)) {
                (target.*method)(*v);
                return true;
            }
            return false;
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
