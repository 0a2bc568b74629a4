#pragma once
// Scene objects and their components.
//
// A SceneObject has a name, tag, layer, ordered children and an ordered list of components, the
// first of which is always its Transform. Life cycle of a component, all inside the call that
// caused it unless noted:
//   Awake      once, at the object's first activation in the hierarchy (also when disabled)
//   OnEnable   every time it becomes enabled and active in the hierarchy
//   Start      once, at the start of the next frame, before any FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate   each frame while enabled and active
//   OnDisable  when it stops being enabled and active (also before destruction)
//   OnDestroy  when it is destroyed, if it was ever awake
// Hooks of one object run in component order, parents before children. Destroy is deferred to the
// frame's end; afterwards every Ref to the object or its components reads null.
//
// Templates are inert objects (never active, never called) that content code builds and edits;
// Instantiate deep-copies one into a scene, remapping the references inside it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/message.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Collision;
class SequenceHandle;
class Sequence;
class Device;

/// A part of a scene object. Plain components (colliders, renderers) have no hooks of their own.
class Component : public Entity {
public:
    Component() = default;
    /// A copy belongs to no object until it is attached.
    Component(const Component& o)
        : Entity(o), messages_(o.messages_), clone_(o.clone_), kind_(o.kind_), roles_(o.roles_) {}
    Component& operator=(const Component&) { return *this; }
    ~Component() override;

    SceneObject& Object() const;
    engine::Transform& GetTransform() const;
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Sends a message by name to every component of this object; a missing receiver is ignored.
    void SendMessage(std::string_view name, const MessageArg& arg = {}) const;

    /// Messages this component answers, by name. Register in the constructor.
    const MessageTable& Messages() const { return messages_; }
    /// The object, or null for a component not yet attached.
    SceneObject* ObjectOrNull() const { return object_; }

protected:
    template <class C, class... A>
    void OnMessage(std::string_view name, void (C::*method)(A...)) {
        messages_.Add(name, method);
    }

public:
    /// Behaviours have hooks; plain components do not (engine use).
    virtual bool IsBehaviour() const { return false; }
    /// Called once, just before the component is freed (engine use).
    virtual void DestroyedNow() {}
    /// The number of the component's own class (see detail::KindOf), or -1 when unknown.
    int Kind() const { return kind_; }

    /// Which engine services look for components of this class: a change to an object without
    /// any such component does not send them looking again (see SceneManager::StructureVersion),
    /// and a walk over the UI skips objects without layout components.
    enum Role : std::uint8_t { kNoRole = 0, kPhysicsRole = 1, kDrawingRole = 2, kLayoutRole = 4 };
    std::uint8_t Roles() const { return roles_; }

protected:
    /// Called by the constructors of the classes a service mirrors; copies inherit it.
    void TakeRole(Role r) { roles_ |= r; }

private:
    friend class SceneObject;
    friend struct ComponentAccess;

    SceneObject* object_ = nullptr;
    MessageTable messages_;
    std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
    int kind_ = -1;
    std::uint8_t roles_ = kNoRole;
};

/// Which of a behaviour's per-frame hooks a class overrides; found once per type at AddComponent.
struct HookMask {
    bool fixedUpdate = false, update = false, lateUpdate = false;
};

/// A component with life-cycle hooks and an enabled flag.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o);
    Behaviour& operator=(const Behaviour&) = default;
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    /// The application is quitting; nothing is destroyed yet.
    virtual void OnApplicationQuit() {}
    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) {}

    /// Runs a sequence owned by this behaviour's object: its first step runs now, and it ends when
    /// the object is destroyed or deactivated, or this component is removed.
    SequenceHandle StartCoroutine(Sequence sequence);
    /// The same, under a name that StopCoroutine(name) ends it by.
    SequenceHandle StartCoroutine(std::string name, Sequence sequence);
    void StopCoroutine(SequenceHandle& handle);
    /// Ends every sequence of this behaviour started under `name`.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    /// Calls the zero-argument message `method` after `delay` seconds, even while inactive.
    void Invoke(std::string_view method, float delay);
    /// Calls it after `delay`, then every `rate` seconds.
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    const HookMask& Hooks() const { return hooks_; }
    bool Started() const { return started_; }
    /// The behaviour's place in a frame list (engine use).
    int& ListSlot(int phase) { return listSlot_[phase]; }

private:
    friend class SceneObject;
    friend struct ComponentAccess;
    friend void ObjectAccessStart(Behaviour& b);
    friend struct Teardown;

public:
    bool IsBehaviour() const override { return true; }
    void DestroyedNow() override;

private:
    struct PendingInvoke;
    std::vector<std::pair<std::string, std::uint64_t>> invokes_;

    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool running_ = false;  ///< OnEnable has run and OnDisable has not
    bool startQueued_ = false;
    HookMask hooks_;
    int listSlot_[3] = {-1, -1, -1};
};

/// Position, rotation and scale, relative to the parent. Every object has exactly one.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& o);

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    /// Turns so that forward points along f.
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f, Vector3::Up())); }

    const Matrix4x4& LocalToWorld() const;
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocal().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorld().MultiplyVector(v); }

    void Translate(Vector3 d, bool world = false);
    /// Rotates by Euler degrees, about local axes unless `world`.
    void Rotate(Vector3 euler, bool world = false);
    void Rotate(Vector3 axis, float degrees, bool world = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());

    Transform* Parent() const;
    /// Reparents; keeps the world pose unless `worldPositionStays` is false. Null moves it to the
    /// scene's root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root() const;
    int ChildCount() const;
    /// Throws on a bad index.
    Transform& GetChild(int index) const;
    /// Child by name, or path "a/b" of names; null when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    /// Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& parent) const;

    /// The cached world pose is stale (engine use).
    void MarkDirty();
    void MarkDirtyForce();
    /// Moves on whenever the world pose may have changed: a local value of this transform or of
    /// an ancestor was set, or it was reparented.
    std::uint32_t Version() const { return version_; }
    /// From now on each change of the world pose is listed in the device's SceneManager::Moved,
    /// so that the physics world refreshes only the colliders that moved (engine use).
    void ReportMoves() { reportMoves_ = true; }

private:
    friend class SceneObject;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    // The world pose, read together and cached until this transform or an ancestor changes.
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable Vector3 lossyScale_ = Vector3::One();
    mutable bool dirty_ = true;
    bool reportMoves_ = false;
    std::uint32_t version_ = 0;
};

/// A node of a scene: the unit of activation, destruction and copying.
class SceneObject : public Entity {
public:
    /// A live object in the device's active scene (or `parent`'s scene), active at once.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    /// An inert template object: never active, never called, owned by the caller.
    static std::unique_ptr<SceneObject> CreateTemplate(std::string name);

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; callbacks run inside the call. Re-activating is a no-op.
    void SetActive(bool on);
    bool IsTemplate() const { return template_; }
    bool IsDestroying() const { return destroying_; }
    /// Counts deactivations; sequences bound to the object end when it changes.
    std::uint32_t DeactivationCount() const { return deactivations_; }

    engine::Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const { return scene_; }
    SceneObject& Root();

    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// The roles of its components together (Component::Roles).
    std::uint8_t ComponentRoles() const { return roles_; }

    /// Sends a message to every component of this object.
    void SendMessage(std::string_view name, const MessageArg& arg = {});
    /// To this object and then each ancestor.
    void SendMessageUpwards(std::string_view name, const MessageArg& arg = {});
    /// To this object and every descendant.
    void BroadcastMessage(std::string_view name, const MessageArg& arg = {});

    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject* Parent() const { return parent_; }

private:
    friend class engine::Transform;
    friend class Scene;
    friend class SceneManager;
    friend struct ObjectAccess;
    friend struct ComponentAccess;
    friend class Behaviour;
    friend struct Teardown;
    friend void ObjectAccessStart(Behaviour& b);
    SceneObject(std::string name, bool isTemplate);
    struct CloneTag {};
    SceneObject(const SceneObject& src, CloneTag);

    void AttachComponent(std::unique_ptr<Component> c);
    void OnAdded(Component& c);
    void UpdateActive(bool parentActive);
    void Activated();
    void Deactivated();
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void SetTree(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroying_ = false;
    std::uint8_t roles_ = 0;
    bool everActive_ = false;
    std::uint32_t deactivations_ = 0;
    engine::Transform* transform_ = nullptr;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

// ---- destruction and copies ----

/// Destroys at the frame's end (or after `delay` seconds); safe to ask twice.
void Destroy(SceneObject& object, float delay = 0);
void Destroy(Component& component, float delay = 0);
void Destroy(SceneObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
template <class T>
void Destroy(const Ref<T>& r, float delay = 0) {
    if (r) Destroy(r.Get(), delay);
}
/// Destroys now, running OnDisable and OnDestroy inside the call.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);

/// Deep-copies a template or live object into the active scene (or under `parent`), remapping
/// every reference that points inside the copied tree, then activates it if the original is active.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
/// Copies with the copy's root inactive, so that nothing of it runs until it is activated.
SceneObject& InstantiateInactive(const SceneObject& original, Transform* parent = nullptr);
/// Copies the object of `component` and returns the matching component of the copy.
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr) requires std::is_base_of_v<Component, T>;
template <class T>
T& Instantiate(const T& component, Vector3 position, Quaternion rotation,
               Transform* parent = nullptr) requires std::is_base_of_v<Component, T>;

/// Keeps a root object (and its tree) across scene loads.
void DontDestroyOnLoad(SceneObject& object);

// ---- finding ----
SceneObject* FindObject(std::string_view name);  ///< active objects only, by name or path
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
/// Every live scene object of the device, depth first, roots in scene order.
std::vector<SceneObject*> AllObjects(bool includeInactive);
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- template definitions ----

namespace detail {
/// Hands out the next class number; called once per component class.
int NewKind();
/// A small number for each component class, given on first use; the same for every device.
template <class T>
int KindOf() {
    static const int kind = NewKind();
    return kind;
}
/// Classes beyond this many fall back to a plain dynamic_cast.
inline constexpr int kKnownKinds = 4096;

/// `c` as a T, or null. What a class number is a T is learned from the first live component of
/// that class and kept, so that finding components by type costs a table read, not a cast.
template <class T>
T* As(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        const int kind = c->Kind();
        if (kind < 0 || kind >= kKnownKinds) return dynamic_cast<T*>(c);
        // 0 = not yet known, 1 = a T, 2 = not a T. Relaxed is enough: every thread learns the same.
        static std::atomic<std::uint8_t> known[kKnownKinds];
        std::uint8_t is = known[kind].load(std::memory_order_relaxed);
        if (is == 0) {
            is = dynamic_cast<T*>(c) ? 1 : 2;
            known[kind].store(is, std::memory_order_relaxed);
        }
        if (is == 2) return nullptr;
        if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);  // an interface beside Component
        }
    }
}

template <class T>
HookMask HooksOf() {
    HookMask m;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        m.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>;
        m.update = !std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>;
        m.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>;
    }
    return m;
}
template <class T>
std::unique_ptr<Component> CloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        throw std::logic_error(std::string("component cannot be copied: ") + typeid(T).name());
    }
}
}  // namespace detail

struct ComponentAccess {
    static void Prepare(Component& c, std::unique_ptr<Component> (*clone)(const Component&), int kind) {
        c.clone_ = clone;
        c.kind_ = kind;
    }
    static void SetHooks(Behaviour& b, HookMask hooks) { b.hooks_ = hooks; }
};

struct ObjectAccess {
    static std::vector<std::unique_ptr<SceneObject>>& Roots(Scene& s);
    static SceneObject& Clone(const SceneObject& original, Transform* parent, bool worldStays, const Vector3* pos,
                              const Quaternion* rot, bool inactive = false);
    static void Adopt(SceneObject& parent, std::unique_ptr<SceneObject> child);
    static void AdoptRoot(Scene& scene, std::unique_ptr<SceneObject> root);
    /// Brings activity in line with the object's new place.
    static void Reactivate(SceneObject& o);
};

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_same_v<T, engine::Transform>, "every object has its Transform already");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    ComponentAccess::Prepare(ref, &detail::CloneAs<T>, detail::KindOf<T>());
    if constexpr (std::is_base_of_v<Behaviour, T>) ComponentAccess::SetHooks(ref, detail::HooksOf<T>());
    AttachComponent(std::move(c));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_) {
        if (!c->Alive()) continue;
        if (auto* t = detail::As<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (!c->Alive()) continue;
        if (auto* t = detail::As<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && !template_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) {
        for (T* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return Object().GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return Object().GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return Object().GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return Object().GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return Object().GetComponentInParent<T>();
}

namespace detail {
/// Moves the current device's SceneManager structure versions on: all of them, or those of the
/// roles among an object's components or of one component.
void StructureChanged();
void StructureChanged(const SceneObject& o);
void StructureChanged(const Component& c);
std::size_t IndexOf(const SceneObject& o, const Component& c);
std::vector<std::size_t> PathOf(const SceneObject& root, const SceneObject& o);
SceneObject& AtPath(SceneObject& root, const std::vector<std::size_t>& path);
}  // namespace detail

template <class T>
T& Instantiate(const T& component, Transform* parent) requires std::is_base_of_v<Component, T> {
    const SceneObject& src = component.Object();
    SceneObject& copy = Instantiate(src, parent);
    return static_cast<T&>(*copy.Components()[detail::IndexOf(src, component)]);
}

template <class T>
T& Instantiate(const T& component, Vector3 position, Quaternion rotation,
               Transform* parent) requires std::is_base_of_v<Component, T> {
    const SceneObject& src = component.Object();
    SceneObject& copy = Instantiate(src, position, rotation, parent);
    return static_cast<T&>(*copy.Components()[detail::IndexOf(src, component)]);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (SceneObject* o : AllObjects(includeInactive)) {
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (SceneObject* o : AllObjects(includeInactive)) {
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
