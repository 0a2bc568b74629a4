/*
 * Runs the life of scene objects: creating, activating, messaging, copying, finding and destroying
 * them. Activity is derived from the parent down, and each change goes through EnableBehaviour and
 * DisableBehaviour, which keep the device's frame lists in step with running_. Starts and deferred
 * destructions are only queued here in the device's lists; ObjectAccessStart and
 * ObjectAccessDestroyDoomed carry them out later. User hooks run under Device::Guard and may
 * change the very tree being walked, so state is set before a hook is called and many loops go by
 * index. Objects are owned by their parent's children, their scene's roots or, for templates, the
 * caller.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
// The values index Behaviour::listSlot_ and name the device's frame lists. DisableBehaviour walks
// them as 0 to 2, so they must stay contiguous and match the size of that array.
enum Phase { kFixed = 0, kUpdate = 1, kLate = 2 };

Device::Lists& ListsOf() { return Device::Current().Behaviours(); }

/// The vector that owns `o`: its parent's children or its scene's roots.
std::vector<std::unique_ptr<SceneObject>>* OwnerList(SceneObject& o, Scene* scene, SceneObject* parent);
}  // namespace

/// Tears objects down: the disabling and destroying walks shared by Destroy and scene unloads.
struct Teardown {
    // Deactivates parents before children without touching activeSelf_. The flag is cleared before
    // OnDisable runs, so hooks already see the object as inactive. Loops go by index because a
    // hook may add components or children, which would invalidate iterators.
    static void Disable(SceneObject& o) {
        if (o.activeInHierarchy_) {
            o.activeInHierarchy_ = false;
            detail::StructureChanged(o);
            ++o.deactivations_;
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                if (o.components_[i]->IsBehaviour()) o.DisableBehaviour(static_cast<Behaviour&>(*o.components_[i]));
            }
        }
        for (std::size_t i = 0; i < o.children_.size(); ++i) Disable(*o.children_[i]);
    }
    // The whole tree is marked before the first hook runs. UpdateActive then computes false for
    // every marked object, so an OnDisable or OnDestroy that calls SetActive(true) cannot bring
    // part of the tree back.
    static void Mark(SceneObject& o) {
        o.destroying_ = true;
        for (auto& c : o.children_) Mark(*c);
    }
    // OnDestroy goes only to behaviours that had Awake, but DestroyedNow goes to every behaviour,
    // so that pending invokes, sequences and tweens end even for one that never woke.
    static void CallDestroy(SceneObject& o) {
        Device& d = Device::Current();
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!c.IsBehaviour()) continue;
            auto& b = static_cast<Behaviour&>(c);
            if (b.awake_) d.Guard("OnDestroy", [&] { b.OnDestroy(); });
            b.DestroyedNow();
        }
        for (std::size_t i = 0; i < o.children_.size(); ++i) CallDestroy(*o.children_[i]);
    }
    /// Disables, calls OnDestroy and frees `o` and its tree.
    static void Destroy(SceneObject& o) {
        if (o.destroying_ && o.Alive() == false) return;
        Mark(o);
        Disable(o);
        CallDestroy(o);
        auto* list = OwnerList(o, o.scene_, o.parent_);
        if (!list) return;  // a template root: its owner frees it
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &o; });
        if (it == list->end()) return;
        // Taken out of the list before it is freed: the destructor runs when `doomed` leaves
        // scope, by which time the owner's vector no longer holds the object and the structure
        // versions have moved on.
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        list->erase(it);
        detail::StructureChanged();
    }
    static void DestroyComponent(Component& c) {
        SceneObject& o = c.Object();
        if (&c == o.transform_) throw std::logic_error("a Transform cannot be destroyed");
        if (c.IsBehaviour()) {
            auto& b = static_cast<Behaviour&>(c);
            // Same order as for a whole object: OnDisable first, then OnDestroy if it was awake,
            // then the release of sequences and tweens.
            o.DisableBehaviour(b);
            if (b.awake_) Device::Current().Guard("OnDestroy", [&] { b.OnDestroy(); });
            b.DestroyedNow();
        }
        auto& list = o.components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
        if (it == list.end()) return;
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        // Rebuilt from the remaining components, since another one may hold the same role. With
        // roles 1, 1 and 2, removing one of the first two must leave 3; clearing its bit would
        // give 2.
        o.roles_ = 0;
        for (auto& left : list) o.roles_ |= left->Roles();
        // The removed component is still alive here through `doomed`, so its own roles decide
        // which versions move.
        detail::StructureChanged(*doomed);
    }
};

namespace {
// The parent is asked first because a child has a scene_ too, yet is owned by its parent's list.
// The const_cast lifts the const that the Children() accessor adds; the vector itself is a
// non-const member.
std::vector<std::unique_ptr<SceneObject>>* OwnerList(SceneObject& o, Scene* scene, SceneObject* parent) {
    if (parent) return const_cast<std::vector<std::unique_ptr<SceneObject>>*>(&parent->Children());
    if (scene) return &ObjectAccess::Roots(*scene);
    return nullptr;
}
}  // namespace

// ---- Component ----

Component::~Component() = default;

// Without a current device all three overloads do nothing, so objects can be changed or freed when
// no device is there.
void detail::StructureChanged() {
    if (Device* d = Device::CurrentOrNull()) d->Scenes().StructureChanged();
}

void detail::StructureChanged(const SceneObject& o) {
    const std::uint8_t roles = o.ComponentRoles();
    if (roles == 0) return;
    if (Device* d = Device::CurrentOrNull()) d->Scenes().StructureChanged(roles);
}

void detail::StructureChanged(const Component& c) {
    if (c.Roles() == 0) return;
    if (Device* d = Device::CurrentOrNull()) d->Scenes().StructureChanged(c.Roles());
}

// Numbers start at 0, which leaves -1 free to mean an unknown kind. The counter is atomic because
// KindOf may ask for numbers from several threads at once.
int detail::NewKind() {
    static std::atomic<int> next{0};
    return next++;
}

// Name, Tag, CompareTag, GetTransform and SendMessage all go through here, so on an unattached
// component, for example in its constructor, they throw as well. ObjectOrNull is the variant that
// does not.
SceneObject& Component::Object() const {
    if (!object_) throw NullReference("component is not attached to an object");
    return *object_;
}
Transform& Component::GetTransform() const { return Object().GetTransform(); }
const std::string& Component::Name() const { return Object().Name(); }
const std::string& Component::Tag() const { return Object().Tag(); }
bool Component::CompareTag(std::string_view tag) const { return Object().CompareTag(tag); }
void Component::SendMessage(std::string_view name, const MessageArg& arg) const { Object().SendMessage(name, arg); }

bool MessageTable::Dispatch(Component& self, std::string_view name, const MessageArg& arg) const {
    bool took = false;
    for (auto& e : entries_) {
        // The call stands left of the `||` so that it is made even when an earlier handler took
        // the value; the other way round, only the first taker would run.
        if (e.name == name) took = e.call(self, e.method, arg) || took;
    }
    return took;
}

bool MessageTable::Has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e.name == name; });
}

// ---- Behaviour ----

Behaviour::Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), hooks_(o.hooks_) {}

Behaviour::~Behaviour() = default;

// Invokes are killed by id, then everything else this behaviour owns, so that no sequence or tween
// goes on with a freed behaviour. Both teardown paths call it just after OnDestroy, which also
// ends whatever OnDestroy itself started.
void Behaviour::DestroyedNow() {
    if (Device* d = Device::CurrentOrNull()) {
        for (auto& [name, id] : invokes_) d->Sequences().Kill(id);
        d->Sequences().KillOwned(*this);
        d->Tweening().CancelAll(*this);
    }
    invokes_.clear();
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && running_; }

// On an inactive or unattached behaviour only the flag changes; Activated reads it when the object
// next becomes active. The flag is set before the hook, so a repeated call from inside OnEnable or
// OnDisable returns at once.
void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    SceneObject* o = ObjectOrNull();
    if (!o || !o->ActiveInHierarchy()) return;
    if (on) {
        o->EnableBehaviour(*this);
    } else {
        o->DisableBehaviour(*this);
    }
}

SequenceHandle Behaviour::StartCoroutine(Sequence sequence) {
    return Device::Current().Sequences().Run(std::move(sequence), Lifetime::WhileActive, this);
}

SequenceHandle Behaviour::StartCoroutine(std::string name, Sequence sequence) {
    return Device::Current().Sequences().Run(std::move(sequence), Lifetime::WhileActive, this, std::move(name));
}

void Behaviour::StopCoroutine(SequenceHandle& handle) { handle.Kill(); }

void Behaviour::StopCoroutine(std::string_view name) { Device::Current().Sequences().KillOwned(*this, name); }

void Behaviour::StopAllCoroutines() { Device::Current().Sequences().KillOwned(*this); }

namespace {
// Holds a Ref and its own copy of the name, because the coroutine outlives the caller's arguments.
// With delay 2 and rate 0.5 it calls after about 2, 2.5 and 3 seconds and so on; a rate of 0 or
// less calls once, and a delay of 0 or less skips the first wait.
Sequence InvokeLater(Ref<Behaviour> self, std::string method, double delay, double rate) {
    if (delay > 0) co_await Seconds(delay);
    for (;;) {
        // Checked after each wait, since the behaviour may have been destroyed meanwhile.
        if (!self) co_return;
        self->Messages().Dispatch(*self, method, {});
        if (rate <= 0) co_return;
        co_await Seconds(rate);
    }
}
}  // namespace

void Behaviour::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0); }

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    // Finished entries are dropped only here, so the list does not grow with every one-shot
    // Invoke; until then they may linger, which is why IsInvoking asks whether the id still runs.
    std::erase_if(invokes_, [](auto& p) { return !Device::Current().Sequences().Running(p.second); });
    // UntilDestroyed, unlike the WhileActive of StartCoroutine, is what lets an invoke fire while
    // the object is inactive.
    auto h = Device::Current().Sequences().Run(InvokeLater(this, std::string(method), delay, rate),
                                               Lifetime::UntilDestroyed, this);
    // With no delay and no rate the call may already be over, and then there is nothing to cancel
    // later.
    if (h.Running()) invokes_.emplace_back(std::string(method), h.Id());
}

void Behaviour::CancelInvoke(std::string_view method) {
    for (auto& [name, id] : invokes_) {
        if (name == method) Device::Current().Sequences().Kill(id);
    }
    std::erase_if(invokes_, [&](auto& p) { return p.first == method; });
}

void Behaviour::CancelInvoke() {
    for (auto& [name, id] : invokes_) Device::Current().Sequences().Kill(id);
    invokes_.clear();
}

bool Behaviour::IsInvoking(std::string_view method) const {
    for (auto& [name, id] : invokes_) {
        if (name == method && Device::Current().Sequences().Running(id)) return true;
    }
    return false;
}

// A behaviour disabled before its turn is skipped, and with startQueued_ cleared its next enabling
// queues it again. started_ is set before the call, so a Start that switches its own behaviour off
// and on does not queue a second one.
void ObjectAccessStart(Behaviour& b) {
    b.startQueued_ = false;
    if (b.started_ || !b.running_) return;
    b.started_ = true;
    Device::Current().Guard("Start", [&] { b.Start(); });
}

// Entries that are due move to a separate list first, because the hooks run below may push new
// ones onto `doomed`. What is still queued after 16 rounds stays for the next call, which bounds
// hooks that keep destroying new objects.
void ObjectAccessDestroyDoomed(Device& d) {
    auto& doomed = d.Behaviours().doomed;
    // OnDestroy may destroy more; those go at this frame's end too.
    for (int round = 0; round < 16 && !doomed.empty(); ++round) {
        double now = d.Time().Time();
        std::vector<Device::Lists::Doomed> due;
        std::erase_if(doomed, [&](auto& e) {
            if (!e.target) return true;
            // Requested at time 5 with delay 2, an entry has `when` 7: it stays at 6.9 and goes at
            // 7. The small margin absorbs rounding in the sum.
            if (e.when > now + 1e-9) return false;
            due.push_back(e);
            return true;
        });
        if (due.empty()) break;
        for (auto& e : due) {
            // Looked up again for each entry, because an earlier one may have freed it: a child
            // doomed together with its parent, or an object doomed twice, reads null here.
            Entity* t = e.target.Get();
            if (!t) continue;
            d.Guard("Destroy", [&] {
                if (e.isObject) {
                    Teardown::Destroy(static_cast<SceneObject&>(*t));
                } else {
                    Teardown::DestroyComponent(static_cast<Component&>(*t));
                }
            });
        }
    }
}

// ---- SceneObject ----

SceneObject::SceneObject(std::string name, bool isTemplate) : name_(std::move(name)), template_(isTemplate) {
    // Set up by hand instead of through AttachComponent, so it has a kind but no clone_. The
    // copying constructor therefore treats the Transform separately.
    auto t = std::make_unique<engine::Transform>();
    t->kind_ = detail::KindOf<engine::Transform>();
    transform_ = t.get();
    t->object_ = this;
    components_.push_back(std::move(t));
}

SceneObject::SceneObject(const SceneObject& src, CloneTag)
    : Entity(src), name_(src.name_), tag_(src.tag_), layer_(src.layer_), activeSelf_(src.activeSelf_) {
    components_.reserve(src.components_.size());
    // Components are copied in order, which detail::IndexOf relies on to find a component's
    // counterpart. No hook runs: the copy starts inactive, with no parent or scene, and is not a
    // template even if the source is one.
    for (auto& c : src.components_) {
        std::unique_ptr<Component> copy;
        if (c.get() == src.transform_) {
            copy = std::make_unique<engine::Transform>(static_cast<const engine::Transform&>(*c));
            transform_ = static_cast<engine::Transform*>(copy.get());
        } else {
            if (!c->clone_) throw std::logic_error("component was not added through AddComponent");
            copy = c->clone_(*c);
        }
        copy->object_ = this;
        roles_ |= copy->Roles();
        components_.push_back(std::move(copy));
    }
    children_.reserve(src.children_.size());
    for (auto& ch : src.children_) {
        auto copy = std::unique_ptr<SceneObject>(new SceneObject(*ch, CloneTag{}));
        copy->parent_ = this;
        children_.push_back(std::move(copy));
    }
}

SceneObject::~SceneObject() {
    // Children and components go first, so that Refs into the tree are dead before this one.
    children_.clear();
    // Released last to first explicitly, so the order does not depend on how the vector clears
    // itself; the Transform, at index 0, goes last.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
    components_.clear();
}

// The parent or the active scene owns the new object; the caller gets only a reference. Under a
// template it becomes part of that template and stays inactive, and under an inactive parent it
// waits for the parent.
SceneObject& SceneObject::Create(std::string name, engine::Transform* parent) {
    auto o = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), false));
    SceneObject& ref = *o;
    if (parent) {
        SceneObject& p = parent->Object();
        if (p.template_) {
            ref.template_ = true;
        }
        ref.parent_ = &p;
        ref.scene_ = p.scene_;
        p.children_.push_back(std::move(o));
        if (!ref.template_) ref.UpdateActive(p.activeInHierarchy_);
    } else {
        Scene& s = Device::Current().Scenes().Active();
        ref.scene_ = &s;
        ObjectAccess::Roots(s).push_back(std::move(o));
        ref.UpdateActive(true);
    }
    return ref;
}

std::unique_ptr<SceneObject> SceneObject::CreateTemplate(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), true));
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0..31");
    layer_ = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    // Validates before anything is written, so a bad layer throws with the whole tree unchanged.
    SetLayer(layer);
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// The wish is recorded even for a template, where it has no effect at once but is inherited by
// copies. A root counts as having an active parent as long as it is in a scene.
void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (template_ || destroying_) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
    UpdateActive(parentActive);
}

// Derives activeInHierarchy_ from the parent's state and the object's own wish. If the result is
// unchanged the walk stops, as nothing below can differ either: switching on a child of an
// inactive parent yields false and runs no hook until the parent is activated.
void SceneObject::UpdateActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !template_ && !destroying_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    detail::StructureChanged(*this);
    if (now) {
        everActive_ = true;
        Activated();
    } else {
        ++deactivations_;
        Deactivated();
    }
    // Children follow unless a hook above changed this object's state again.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneObject* ch = children_[i].get();
        ch->UpdateActive(activeInHierarchy_);
    }
}

// Each behaviour gets Awake and then OnEnable before the next one gets its Awake. The loop
// condition is tested every time because a hook may deactivate the object, and the remaining
// components must then not be enabled.
void SceneObject::Activated() {
    Device& d = Device::Current();
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        if (!c.IsBehaviour()) continue;
        auto& b = static_cast<Behaviour&>(c);
        if (!b.awake_) {
            b.awake_ = true;
            d.Guard("Awake", [&] { b.Awake(); });
        }
        if (b.enabled_ && activeInHierarchy_ && i < components_.size() && components_[i].get() == &b) {
            EnableBehaviour(b);
        }
    }
}

void SceneObject::Deactivated() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.IsBehaviour()) DisableBehaviour(static_cast<Behaviour&>(c));
    }
}

// running_ is the guard that pairs OnEnable with OnDisable. Only overridden frame hooks enter a
// list, and startQueued_ prevents a second Start entry when the behaviour is toggled several times
// before the next frame.
void SceneObject::EnableBehaviour(Behaviour& b) {
    if (b.running_) return;
    b.running_ = true;
    auto& lists = ListsOf();
    if (b.hooks_.fixedUpdate) lists.Add(b, kFixed, b.listSlot_[kFixed]);
    if (b.hooks_.update) lists.Add(b, kUpdate, b.listSlot_[kUpdate]);
    if (b.hooks_.lateUpdate) lists.Add(b, kLate, b.listSlot_[kLate]);
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        lists.starts.emplace_back(&b);
    }
    Device::Current().Guard("OnEnable", [&] { b.OnEnable(); });
}

// Removal is asked for all three phases, including those never joined, whose slot is -1. A queued
// Start entry is left in place; ObjectAccessStart skips it if the behaviour is not running by
// then.
void SceneObject::DisableBehaviour(Behaviour& b) {
    if (!b.running_) return;
    b.running_ = false;
    auto& lists = ListsOf();
    for (int p = 0; p < 3; ++p) lists.Remove(p, b.listSlot_[p]);
    Device::Current().Guard("OnDisable", [&] { b.OnDisable(); });
}

// AddComponent must have set the clone function, kind and hooks already, because OnAdded may run
// Awake and OnEnable inside this call. The owner is set first so that those hooks can reach their
// object.
void SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    roles_ |= ref.Roles();
    components_.push_back(std::move(c));
    if (!template_) detail::StructureChanged(ref);
    OnAdded(ref);
}

void SceneObject::OnAdded(Component& c) {
    // On an inactive object Awake is left to Activated, which runs it at the first activation.
    if (!activeInHierarchy_ || !c.IsBehaviour()) return;
    auto& b = static_cast<Behaviour&>(c);
    b.awake_ = true;
    Device::Current().Guard("Awake", [&] { b.Awake(); });
    if (b.enabled_ && activeInHierarchy_ && b.Alive()) EnableBehaviour(b);
}

// Each node stores its scene, so a move between scenes must rewrite the whole subtree.
void SceneObject::SetTree(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetTree(scene);
}

namespace {
// Neither activity nor the enabled flag is checked, so inactive objects and disabled behaviours
// receive messages too. Each receiver has its own Guard call.
void Deliver(SceneObject& o, std::string_view name, const MessageArg& arg) {
    Device& d = Device::Current();
    for (std::size_t i = 0; i < o.Components().size(); ++i) {
        Component* c = o.Components()[i].get();
        if (!c->Messages().Has(name)) continue;
        d.Guard(name, [&] { c->Messages().Dispatch(*c, name, arg); });
    }
}
void Broadcast(SceneObject& o, std::string_view name, const MessageArg& arg) {
    Deliver(o, name, arg);
    for (std::size_t i = 0; i < o.Children().size(); ++i) Broadcast(*o.Children()[i], name, arg);
}
}  // namespace

void SceneObject::SendMessage(std::string_view name, const MessageArg& arg) { Deliver(*this, name, arg); }

void SceneObject::SendMessageUpwards(std::string_view name, const MessageArg& arg) {
    for (SceneObject* o = this; o; o = o->parent_) Deliver(*o, name, arg);
}

void SceneObject::BroadcastMessage(std::string_view name, const MessageArg& arg) { Broadcast(*this, name, arg); }

// ---- destruction ----

namespace {
// Only queues: the object stays active and gets its hooks until the entry is carried out. A
// negative delay counts as 0; at time 10 a delay of 1.5 gives 11.5.
void Doom(Entity& e, bool isObject, float delay) {
    Device& d = Device::Current();
    d.Behaviours().doomed.push_back({Ref<Entity>(&e), isObject, d.Time().Time() + std::max(0.f, delay)});
}
}  // namespace

void Destroy(SceneObject& object, float delay) {
    if (object.IsTemplate()) throw std::logic_error("templates are freed by their owner, not destroyed");
    Doom(object, true, delay);
}
void Destroy(Component& component, float delay) {
    // Refused here, inside the caller's callback, rather than at the frame's end where nothing
    // could tell which script asked.
    if (dynamic_cast<Transform*>(&component)) throw std::logic_error("a Transform cannot be destroyed");
    Doom(component, false, delay);
}
void Destroy(SceneObject* object, float delay) {
    if (object) Destroy(*object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) Destroy(*component, delay);
}
void DestroyImmediate(SceneObject& object) { Teardown::Destroy(object); }
void DestroyImmediate(Component& component) { Teardown::DestroyComponent(component); }

// ---- copies ----

namespace {
// Every object and component of the tree gets its new cell before anything is copied, because a
// reference may point forward, as from the first child to the second.
void MapCells(RemapScope& scope, const SceneObject& o) {
    scope.Map(o.Cell(), new RefCell{nullptr, 1});
    for (auto& c : o.Components()) scope.Map(c->Cell(), new RefCell{nullptr, 1});
    for (auto& ch : o.Children()) MapCells(scope, *ch);
}
}  // namespace

SceneObject& ObjectAccess::Clone(const SceneObject& original, Transform* parent, bool worldStays, const Vector3* pos,
                                 const Quaternion* rot, bool inactive) {
    std::unique_ptr<SceneObject> copy;
    {
        // The scope closes before the copy is linked and activated, so the remapping covers the
        // copying alone and not what Awake or OnEnable do.
        RemapScope scope;
        MapCells(scope, original);
        copy = std::unique_ptr<SceneObject>(new SceneObject(original, SceneObject::CloneTag{}));
    }
    SceneObject& ref = *copy;
    // Must come before UpdateActive below, or the copy's Awake would run.
    if (inactive) ref.activeSelf_ = false;
    Vector3 worldPos = original.GetTransform().Position();
    Quaternion worldRot = original.GetTransform().Rotation();
    if (parent) {
        SceneObject& p = parent->Object();
        ref.parent_ = &p;
        ref.SetTree(p.scene_);
        if (p.template_) {
            // Placed inside a template, the whole copy is part of it: inert, and searchable as one.
            auto markTemplate = [](auto& self, SceneObject& o) -> void {
                o.template_ = true;
                for (auto& ch : o.children_) self(self, *ch);
            };
            markTemplate(markTemplate, ref);
        }
        p.children_.push_back(std::move(copy));
    } else {
        Scene& s = Device::Current().Scenes().Active();
        ref.SetTree(&s);
        Roots(s).push_back(std::move(copy));
    }
    // The copy now hangs under a different parent, so a world pose worked out before is stale.
    ref.GetTransform().MarkDirty();
    // `rot` is read whenever `pos` is given, so callers pass both or neither.
    if (pos) {
        ref.GetTransform().SetPositionAndRotation(*pos, *rot);
    } else if (worldStays) {
        ref.GetTransform().SetPositionAndRotation(worldPos, worldRot);
    }
    // Activation comes last, so that Awake and OnEnable find the final parent, scene and pose.
    if (!ref.template_) ref.UpdateActive(ref.parent_ ? ref.parent_->activeInHierarchy_ : true);
    return ref;
}

// The caller must have taken the child out of its former owner's list. Activity is not touched
// here or in AdoptRoot; Reactivate brings it in line afterwards.
void ObjectAccess::Adopt(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    SceneObject& c = *child;
    c.parent_ = &parent;
    c.SetTree(parent.scene_);
    detail::StructureChanged();
    parent.children_.push_back(std::move(child));
}

void ObjectAccess::AdoptRoot(Scene& scene, std::unique_ptr<SceneObject> root) {
    SceneObject& r = *root;
    r.parent_ = nullptr;
    r.SetTree(&scene);
    detail::StructureChanged();
    Roots(scene).push_back(std::move(root));
}

// An active object moved under an inactive parent is deactivated here; if its state already fits
// the new place, no hook runs.
void ObjectAccess::Reactivate(SceneObject& o) {
    if (o.template_) return;
    o.UpdateActive(o.parent_ ? o.parent_->activeInHierarchy_ : o.scene_ != nullptr);
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    return ObjectAccess::Clone(original, parent, worldPositionStays, nullptr, nullptr);
}

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return ObjectAccess::Clone(original, parent, false, &position, &rotation);
}

SceneObject& InstantiateInactive(const SceneObject& original, Transform* parent) {
    return ObjectAccess::Clone(original, parent, false, nullptr, nullptr, true);
}

std::size_t detail::IndexOf(const SceneObject& o, const Component& c) {
    for (std::size_t i = 0; i < o.Components().size(); ++i) {
        if (o.Components()[i].get() == &c) return i;
    }
    throw NullReference("component is not on its object");
}

// Given a child, this keeps the whole tree it belongs to, since it passes on the root.
void DontDestroyOnLoad(SceneObject& object) { Device::Current().Scenes().Keep(object.Root()); }

// ---- finding ----

namespace {
// An inactive object ends the walk for its whole subtree, because no descendant of it can be
// active in the hierarchy.
void Collect(SceneObject& o, bool includeInactive, std::vector<SceneObject*>& out) {
    if (!includeInactive && !o.ActiveInHierarchy()) return;
    out.push_back(&o);
    for (auto& ch : o.Children()) Collect(*ch, includeInactive, out);
}
}  // namespace

// Objects kept across loads come after those of the loaded scenes. The result is a snapshot of
// plain pointers, so it must not be held across a destruction.
std::vector<SceneObject*> AllObjects(bool includeInactive) {
    std::vector<SceneObject*> out;
    auto& scenes = Device::Current().Scenes();
    for (Scene* s : scenes.Loaded()) {
        for (auto& r : s->Roots()) Collect(*r, includeInactive, out);
    }
    for (auto& r : scenes.Kept().Roots()) Collect(*r, includeInactive, out);
    return out;
}

// For "A/B/C" each active root named "A" is asked for "B/C", so a second root of the same name is
// tried if the first lacks the path. The target's own activity is checked separately, as only the
// root is known to be active.
SceneObject* FindObject(std::string_view name) {
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = name.substr(0, slash);
        for (SceneObject* o : AllObjects(false)) {
            if (!o->Parent() && o->Name() == first) {
                if (Transform* t = o->GetTransform().Find(name.substr(slash + 1))) {
                    if (t->Object().ActiveInHierarchy()) return &t->Object();
                }
            }
        }
        return nullptr;
    }
    // Without a slash the name may match at any depth, and the first match in AllObjects order
    // wins. Every call gathers all active objects anew, so frequent callers do better to keep the
    // result in a Ref.
    for (SceneObject* o : AllObjects(false)) {
        if (o->Name() == name) return o;
    }
    return nullptr;
}

SceneObject* FindWithTag(std::string_view tag) {
    for (SceneObject* o : AllObjects(false)) {
        if (o->Tag() == tag) return o;
    }
    return nullptr;
}

std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : AllObjects(false)) {
        if (o->Tag() == tag) out.push_back(o);
    }
    return out;
}

}  // namespace engine
