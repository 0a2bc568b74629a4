#pragma once
// Weak references to engine entities (scene objects, components and anything else that lives
// in a device's world). A Ref reads as null once its target has been destroyed; using a null
// Ref throws NullReference, which the engine catches at the callback it was running.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Entity;

/// Thrown when a null or destroyed reference is used, or an index is out of range.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Shared liveness record of one entity. Owned jointly by the entity and every Ref to it;
/// the entity pointer is cleared when the entity is destroyed.
struct RefCell {
    Entity* entity = nullptr;
    std::uint32_t count = 0;  ///< the entity's own hold plus every Ref

    void Retain() { ++count; }
    void Release() {
        if (--count == 0) delete this;
    }
};

/// While a deep copy runs, Refs that point into the copied tree are redirected to the copies.
/// The map is installed by Instantiate and read by Ref's copy constructor.
class RemapScope {
public:
    RemapScope();
    ~RemapScope();
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;

    void Map(RefCell* from, RefCell* to) { map_[from] = to; }
    static RefCell* Remap(RefCell* cell);

private:
    std::unordered_map<RefCell*, RefCell*> map_;
    RemapScope* outer_;
};

/// Base of everything a Ref can point at. Not copyable as an identity: a copy is a new entity.
class Entity {
public:
    Entity();
    Entity(const Entity&);
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity();

    /// Unique within the process and never reused.
    std::uint64_t GetInstanceID() const { return id_; }
    /// True until the entity is destroyed (after deferred destruction has completed).
    // The static analyser cannot see that a cell lives while its entity or any Ref holds it.
    bool Alive() const { return cell_ && cell_->entity == this; }  // NOLINT(clang-analyzer-cplusplus.NewDelete)

    RefCell* Cell() const { return cell_; }

protected:
    /// Detaches every Ref; afterwards they all read as null.
    void KillRefs();

private:
    RefCell* cell_;
    std::uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Bind(p); }
    Ref(T& p) { Bind(&p); }
    Ref(const Ref& o) : offset_(o.offset_) {
        cell_ = RemapScope::Remap(o.cell_);
        if (cell_) cell_->Retain();
    }
    Ref(Ref&& o) noexcept : cell_(o.cell_), offset_(o.offset_) {
        if (RemapScope::Remap(cell_) != cell_) {
            cell_ = RemapScope::Remap(cell_);
            cell_->Retain();
            o.Reset();
        } else {
            o.cell_ = nullptr;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& o) {
        Bind(static_cast<T*>(o.Get()));
    }
    ~Ref() { Reset(); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            Ref copy(o);
            Swap(copy);
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Reset();
            cell_ = o.cell_;
            offset_ = o.offset_;
            o.cell_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    /// The target, or null once it is destroyed.
    T* Get() const {
        if (!cell_ || !cell_->entity) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(cell_->entity) + offset_);
    }
    /// The target; throws NullReference when it is null or destroyed.
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Same target (two nulls are equal, and a destroyed target equals null).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == nullptr ? o.Get() == nullptr : IdentityCell() == o.IdentityCell();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    RefCell* IdentityCell() const { return Get() ? cell_ : nullptr; }

    void Reset() {
        // The static analyser cannot see that a cell lives while its entity or any Ref holds it.
        if (cell_) cell_->Release();  // NOLINT(clang-analyzer-cplusplus.NewDelete)
        cell_ = nullptr;
        offset_ = 0;
    }

private:
    template <class U>
    friend class Ref;

    T* Checked() const {
        T* p = Get();
        if (!p) throw NullReference(std::string("null reference to ") + typeid(T).name());
        return p;
    }
    void Swap(Ref& o) {
        std::swap(cell_, o.cell_);
        std::swap(offset_, o.offset_);
    }
    void Bind(T* p) {
        Reset();
        if (!p) return;
        const Entity* e;
        if constexpr (std::is_base_of_v<Entity, T>) {
            e = static_cast<const Entity*>(p);
        } else {
            e = dynamic_cast<const Entity*>(p);
        }
        if (!e || !e->Alive()) return;
        cell_ = e->Cell();
        cell_->Retain();
        offset_ = reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(e);
    }

    RefCell* cell_ = nullptr;
    std::ptrdiff_t offset_ = 0;
};

/// Checked pointer access for code that holds a plain pointer: throws on null.
template <class T>
T& Deref(T* p) {
    if (!p) throw NullReference(std::string("null pointer to ") + typeid(T).name());
    return *p;
}

/// Checked index access: throws NullReference on a bad index, as every list access in the game does.
template <class C>
decltype(auto) At(C& c, std::size_t i) {
    if (i >= c.size()) throw NullReference("index " + std::to_string(i) + " out of range " + std::to_string(c.size()));
    return c[i];
}

}  // namespace engine
