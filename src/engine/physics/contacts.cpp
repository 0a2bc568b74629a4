// Trigger and collision callbacks, read from Bullet's contact manifolds after each step.

#include <algorithm>

#include "engine/physics/world_impl.h"

namespace engine {

namespace {

// Gathers what one pair of colliders did in this step. Several manifold points of the same pair
// merge into one Meeting, so each side hears of the pair once however many points touch. The Refs
// let later callbacks notice a collider that an earlier one destroyed.
struct Meeting {
    Ref<Collider> a;  ///< the collider with the smaller id
    Ref<Collider> b;
    bool trigger = false;
    bool collision = false;            ///< a dynamic body on either side
    std::vector<ContactPoint> points;  ///< seen from a
    Vector3 velocityA, velocityB;
};

/// Every enabled behaviour that hears about `self`'s contacts: its object's and its body's.
std::vector<Ref<Behaviour>> Listeners(Collider& self) {
    // Refs are collected before the first call because a listener may remove others. The enabled
    // test is left to Tell, which makes it just before each call, since one listener may switch
    // off the next.
    std::vector<Ref<Behaviour>> out;
    SceneObject& o = self.Object();
    for (Behaviour* b : o.GetComponents<Behaviour>()) out.emplace_back(b);
    // A body on the collider's own object is skipped here; its behaviours are already in the list
    // and would be told twice.
    if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->Object() != &o) {
        for (Behaviour* b : rb->Object().GetComponents<Behaviour>()) out.emplace_back(b);
    }
    return out;
}

// Passes `other` to each listener of `self`, running every call through Device::Guard under the
// name `where`. Either Ref may already be null on entry.
template <class F>
void Tell(Device& d, const Ref<Collider>& self, const Ref<Collider>& other, const char* where, F&& call) {
    if (!self || !other) return;
    for (auto& ref : Listeners(*self)) {
        // A listener may deactivate either side; nothing more goes to a side that left.
        if (!self || !other || !self->Participates() || !other->Participates()) return;
        Behaviour* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled()) continue;
        d.Guard(where, [&] { call(*b, *other); });
    }
}

// Builds one side's view of a meeting whose points are stored as seen from a. For b the normals
// and the relative velocity turn round: with a moving at (3,0,0) and b at rest, a gets (3,0,0) and
// b gets (-3,0,0). Both Refs must be live, because `other` is dereferenced.
Collision MakeCollision(const Meeting& m, bool forA) {
    Collision c;
    Collider* self = forA ? m.a.Get() : m.b.Get();
    Collider* other = forA ? m.b.Get() : m.a.Get();
    for (ContactPoint p : m.points) {
        if (!forA) p.normal = -p.normal;
        p.thisCollider = self;
        p.otherCollider = other;
        c.contacts.push_back(p);
    }
    c.relativeVelocity = forA ? m.velocityA - m.velocityB : m.velocityB - m.velocityA;
    c.collider = other;
    c.rigidbody = other->AttachedRigidbody();
    c.gameObject = &other->Object();
    return c;
}

}  // namespace

// Works in three passes: gather the touching pairs from the manifolds, compare them with
// `touching` from the step before, then make the calls. Listeners run last because they may change
// the very objects that the first two passes walk.
void PhysicsWorld::Impl::Deliver() {
    Device& d = Device::Current();
    // Ordered by id pair, so calls don't depend on manifold order. Nodes of a map stay put, which
    // keeps the Meeting pointers below valid.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Meeting> now;
    int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        Proxy* pa = engine::ProxyOf(m->getBody0());
        Proxy* pb = engine::ProxyOf(m->getBody1());
        if (!pa || !pb) continue;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouchDistance) continue;
            // The pair is found per point, not per manifold, because a body made of several
            // colliders can touch with more than one of them.
            Collider* ca = pa->PartAt(pt.m_index0);
            Collider* cb = pb->PartAt(pt.m_index1);
            if (!ca || !cb || !ca->Participates() || !cb->Participates()) continue;
            // With ids 9 and 4 the key is {4, 9} and a becomes cb, whichever way round Bullet
            // lists the bodies.
            bool swap = ca->GetInstanceID() > cb->GetInstanceID();
            auto key = swap ? std::pair{cb->GetInstanceID(), ca->GetInstanceID()}
                            : std::pair{ca->GetInstanceID(), cb->GetInstanceID()};
            Meeting& meet = now[key];
            if (!meet.a) {
                meet.a = swap ? cb : ca;
                meet.b = swap ? ca : cb;
                meet.trigger = ca->IsTrigger() || cb->IsTrigger();
                meet.collision = !meet.trigger && (IsDynamic(*pa) || IsDynamic(*pb));
                Vector3 va = FromBt(pa->velocityBefore), vb = FromBt(pb->velocityBefore);
                meet.velocityA = swap ? vb : va;
                meet.velocityB = swap ? va : vb;
            }
            // Bullet's normal points from body 1 to body 0; store it pointing into collider a.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            if (swap) normal = -normal;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            cp.normal = normal;
            cp.separation = pt.getDistance();
            meet.points.push_back(cp);
        }
    }

    // Entries still unmarked after the next loop are pairs that no longer touch.
    for (auto& [key, t] : touching) t.seen = false;
    std::vector<std::pair<Meeting*, bool>> news, stays;  // bool: collision
    for (auto& [key, meet] : now) {
        if (!meet.trigger && !meet.collision) continue;
        auto it = touching.find(key);
        if (it == touching.end()) {
            touching[key] = Touching{meet.a, meet.b, meet.trigger, true};
            news.emplace_back(&meet, meet.collision);
        } else {
            it->second.seen = true;
            // A lasting trigger pair is told at each step; a lasting collision is told only when
            // it begins.
            if (meet.trigger) stays.emplace_back(&meet, false);
        }
    }
    std::vector<Touching> exits;
    for (auto it = touching.begin(); it != touching.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // The trigger flag is the one stored on entry. The entry is copied out because it is
        // erased just below.
        auto& t = it->second;
        // A side switched off or gone leaves without a word, so that it may enter again later.
        if (t.trigger && t.a && t.b && t.a->Participates() && t.b->Participates()) exits.push_back(t);
        it = touching.erase(it);
    }

    for (auto& [meet, collision] : news) {
        Ref<Collider> a = meet->a, b = meet->b;
        if (!a || !b) continue;
        if (collision) {
            // Both views are made before the first call, while both colliders are known to be
            // live.
            Collision forA = MakeCollision(*meet, true), forB = MakeCollision(*meet, false);
            Tell(d, a, b, "OnCollisionEnter", [&](Behaviour& l, Collider&) { l.OnCollisionEnter(forA); });
            Tell(d, b, a, "OnCollisionEnter", [&](Behaviour& l, Collider&) { l.OnCollisionEnter(forB); });
        } else {
            Tell(d, a, b, "OnTriggerEnter", [](Behaviour& l, Collider& o) { l.OnTriggerEnter(o); });
            Tell(d, b, a, "OnTriggerEnter", [](Behaviour& l, Collider& o) { l.OnTriggerEnter(o); });
        }
    }
    for (auto& [meet, unused] : stays) {
        Ref<Collider> a = meet->a, b = meet->b;
        Tell(d, a, b, "OnTriggerStay", [](Behaviour& l, Collider& o) { l.OnTriggerStay(o); });
        Tell(d, b, a, "OnTriggerStay", [](Behaviour& l, Collider& o) { l.OnTriggerStay(o); });
    }
    for (auto& t : exits) {
        Tell(d, t.a, t.b, "OnTriggerExit", [](Behaviour& l, Collider& o) { l.OnTriggerExit(o); });
        Tell(d, t.b, t.a, "OnTriggerExit", [](Behaviour& l, Collider& o) { l.OnTriggerExit(o); });
    }
}

}  // namespace engine
