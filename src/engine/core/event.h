#pragma once
// Multicast callbacks. Subscribers are called in subscription order; duplicates are allowed;
// removal is by (owner, method) and removing an absent one is harmless. A raise works on a
// snapshot, so handlers may add, remove or clear subscribers (their own included) while it runs.
// Subscribers whose owner has been destroyed are skipped. Owners are weak: copying an Event inside
// Instantiate remaps owners that lie in the copied tree.
//
//   engine::Event<void(int)> changed;
//   changed.Add(this, &Hud::OnChanged);   // member of an entity
//   changed.Add(this, [this](int v) { ... });  // bound to an owner, removed with RemoveAll(this)
//   changed(3);

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <class Sig>
class Event;

template <class R, class... A>
class Event<R(A...)> {
public:
    using Function = std::function<R(A...)>;

    Event() = default;
    Event(const Event& o) : subs_(o.subs_ ? Remapped(*o.subs_) : nullptr) {}
    Event& operator=(const Event& o) {
        if (this != &o) subs_ = o.subs_ ? Remapped(*o.subs_) : nullptr;
        return *this;
    }

    /// Subscribes a member function of `owner`.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    void Add(C* owner, M method) {
        Sub s;
        s.owner = Ref<Entity>(AsEntity(owner));
        s.offset = reinterpret_cast<char*>(owner) - reinterpret_cast<char*>(AsEntity(owner));
        static_assert(sizeof(method) <= sizeof(s.method));
        std::memcpy(s.method, &method, sizeof(method));
        s.member = &CallMember<C, M>;
        Push(std::move(s));
    }
    /// Subscribes a function that lives as long as `owner` (null: as long as the event).
    template <class C, class F>
    requires(!std::is_member_function_pointer_v<F>) void Add(C* owner, F&& fn) {
        Sub s;
        if (owner) s.owner = Ref<Entity>(AsEntity(owner));
        s.bound = !!owner;
        s.fn = std::make_shared<Function>(std::forward<F>(fn));
        Push(std::move(s));
    }
    /// Subscribes a free function; remove it with the token it returns.
    template <class F>
    std::shared_ptr<Function> Add(F&& fn) {
        Sub s;
        s.bound = false;
        s.fn = std::make_shared<Function>(std::forward<F>(fn));
        auto token = s.fn;
        Push(std::move(s));
        return token;
    }

    /// Removes the last subscription of (owner, method).
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    void Remove(C* owner, M method) {
        if (!subs_) return;
        const Entity* e = AsEntity(owner);
        auto list = *subs_;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->member == &CallMember<C, M> && it->owner.Get() == e &&
                std::memcmp(it->method, &method, sizeof(method)) == 0) {
                list.erase(std::next(it).base());
                subs_ = std::make_shared<const std::vector<Sub>>(std::move(list));
                return;
            }
        }
    }
    void Remove(const std::shared_ptr<Function>& token) {
        RemoveIf([&](const Sub& s) { return s.fn == token; });
    }
    /// Removes every subscription of `owner`.
    template <class C>
    void RemoveAll(C* owner) {
        const Entity* e = AsEntity(owner);
        RemoveIf([&](const Sub& s) { return s.owner.Get() == e; });
    }
    void Clear() { subs_.reset(); }
    bool Empty() const { return !subs_ || subs_->empty(); }
    std::size_t Count() const { return subs_ ? subs_->size() : 0; }
    /// The owners of the live subscribers, in the order a raise calls them (null for unbound ones).
    std::vector<const Entity*> Owners() const {
        std::vector<const Entity*> out;
        if (!subs_) return out;
        for (const Sub& s : *subs_)
            if (Live(s)) out.push_back(s.owner.Get());
        return out;
    }

    /// Raises the event; for a non-void result, returns the last subscriber's (or a default).
    R operator()(A... args) const {
        auto snapshot = subs_;
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (const Sub& s : *snapshot) {
                if (Live(s)) Call(s, args...);
            }
        } else {
            R result{};
            if (!snapshot) return result;
            for (const Sub& s : *snapshot) {
                if (Live(s)) result = Call(s, args...);
            }
            return result;
        }
    }
    void Invoke(A... args) const { (*this)(args...); }

    /// Calls `visit(callable)` for each live subscriber, where callable(args...) runs it; used
    /// where the raiser combines results (each damage modifier takes the previous one's value).
    template <class V>
    void ForEach(V&& visit) const {
        auto snapshot = subs_;
        if (!snapshot) return;
        for (const Sub& s : *snapshot) {
            if (!Live(s)) continue;
            visit([&](A... args) -> R { return Call(s, args...); });
        }
    }

private:
    struct Sub {
        Ref<Entity> owner;
        bool bound = true;
        std::ptrdiff_t offset = 0;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        R (*member)(const Sub&, A...) = nullptr;
        std::shared_ptr<Function> fn;
    };

    template <class C>
    static const Entity* AsEntity(C* owner) {
        if constexpr (std::is_base_of_v<Entity, C>) {
            return owner;
        } else {
            return dynamic_cast<const Entity*>(owner);
        }
    }
    template <class C>
    static Entity* AsEntity(C* owner) requires(!std::is_const_v<C>) {
        if constexpr (std::is_base_of_v<Entity, C>) {
            return owner;
        } else {
            return dynamic_cast<Entity*>(owner);
        }
    }

    template <class C, class M>
    static R CallMember(const Sub& s, A... args) {
        M method;
        std::memcpy(&method, s.method, sizeof(method));
        C* target = reinterpret_cast<C*>(reinterpret_cast<char*>(s.owner.Get()) + s.offset);
        return (target->*method)(args...);
    }
    static bool Live(const Sub& s) { return s.member ? static_cast<bool>(s.owner) : (!s.bound || s.owner); }
    static R Call(const Sub& s, A... args) {
        if (s.member) return s.member(s, args...);
        return (*s.fn)(args...);
    }
    void Push(Sub s) {
        auto list = subs_ ? *subs_ : std::vector<Sub>{};
        list.push_back(std::move(s));
        subs_ = std::make_shared<const std::vector<Sub>>(std::move(list));
    }
    template <class P>
    void RemoveIf(P pred) {
        if (!subs_) return;
        auto list = *subs_;
        std::erase_if(list, pred);
        subs_ = std::make_shared<const std::vector<Sub>>(std::move(list));
    }
    static std::shared_ptr<const std::vector<Sub>> Remapped(const std::vector<Sub>& src) {
        return std::make_shared<const std::vector<Sub>>(src);  // Ref copies remap inside a copy
    }

    std::shared_ptr<const std::vector<Sub>> subs_;
};

}  // namespace engine
