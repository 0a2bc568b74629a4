/*
 * Stores each object's pose relative to its parent and works out the world pose from it on demand.
 * The local setters write a value and mark the transform and its descendants stale; the next world
 * read goes through LocalToWorld, which refreshes stale ancestors first and caches matrix,
 * rotation and scale together. World setters convert into the parent's space and then use the
 * local setters, so marking happens in one place. Reordering and reparenting move the owning
 * pointer within or between the lists held by parent objects and scenes.
 */
#include <algorithm>

#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {

// Copies the local pose only: the cached world pose, the version and the move reporting are not
// carried over, since the copy may sit under another parent.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

void Transform::MarkDirty() {
    if (dirty_) return;  // a dirty transform's descendants are dirty already
    dirty_ = true;
    // Whoever read the pose read it clean, so a move since then always passes through here.
    ++version_;
    if (reportMoves_) {
        if (Device* d = Device::CurrentOrNull()) d->Scenes().NoteMoved(GetInstanceID());
    }
    // Without an object there is no child list to walk, so only this transform goes stale.
    SceneObject* o = ObjectOrNull();
    if (!o) return;
    for (auto& ch : o->Children()) ch->GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Rotate feeds products of earlier rotations back in here; normalizing each time keeps
    // rounding errors from building up.
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// Clearing the flag first gets past the early return in MarkDirty, so the version moves on and the
// move is reported even when the transform was stale already. SetParent needs this because the
// parent itself has changed.
void Transform::MarkDirtyForce() {
    dirty_ = false;
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (Transform* p = Parent()) {
            // This call must come first: it also refreshes the parent's worldRotation_ and
            // lossyScale_, which the next two lines read directly.
            world_ = p->LocalToWorld() * local;
            worldRotation_ = p->worldRotation_ * localRotation_;
            // Scales multiply axis by axis, so 2 under a parent of 3 gives 6. Rotation is left
            // out, which makes the result approximate under a rotated, unevenly scaled parent.
            lossyScale_ = Vector3::Scale(p->lossyScale_, localScale_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
            lossyScale_ = localScale_;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::Position() const { return LocalToWorld().GetPosition(); }

void Transform::SetPosition(Vector3 p) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    // Called for its side effect of refreshing worldRotation_; the matrix is not used.
    LocalToWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    Transform* p = Parent();
    // World rotation is parent times local, so the inverse of the parent's goes on the left to
    // leave the local part.
    SetLocalRotation(p ? Quaternion::Inverse(p->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::LossyScale() const {
    LocalToWorld();
    return lossyScale_;
}

void Transform::Translate(Vector3 d, bool world) { SetPosition(Position() + (world ? d : TransformDirection(d))); }

void Transform::Rotate(Vector3 euler, bool world) {
    Quaternion q = Quaternion::Euler(euler);
    if (world) {
        // Multiplying on the left turns about the world's axes, on the right about the transform's
        // own.
        SetRotation(q * Rotation());
    } else {
        SetLocalRotation(localRotation_ * q);
    }
}

void Transform::Rotate(Vector3 axis, float degrees, bool world) {
    if (world) {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    } else {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same rotation: around the
    // origin, 180 degrees about y takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - Position();
    // The length is squared, so a target within a millionth of a unit gives no usable direction
    // and the rotation stays.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::Parent() const {
    SceneObject* o = ObjectOrNull();
    return o && o->Parent() ? &o->Parent()->GetTransform() : nullptr;
}

Transform& Transform::Root() const { return Object().Root().GetTransform(); }

int Transform::ChildCount() const { return static_cast<int>(Object().Children().size()); }

Transform& Transform::GetChild(int index) const {
    auto& ch = Object().Children();
    if (index < 0 || static_cast<std::size_t>(index) >= ch.size()) {
        throw NullReference("child index " + std::to_string(index) + " out of range");
    }
    return ch[static_cast<std::size_t>(index)]->GetTransform();
}

// Walks one name per level, so "a/b" finds child b of child a. The first child of a given name is
// taken without trying later namesakes, an empty path gives this transform, and a trailing slash
// is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& ch : t->Object().Children()) {
            if (ch->Name() == name) {
                next = &ch->GetTransform();
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

namespace {
// Gives the list that owns the object, for changing in place. SetParent meets the exception for a
// template root before it has moved anything.
std::vector<std::unique_ptr<SceneObject>>& Siblings(SceneObject& o) {
    if (o.Parent()) return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(o.Parent()->Children());
    if (!o.GetScene()) throw std::logic_error("a template root has no siblings");
    return ObjectAccess::Roots(*o.GetScene());
}
}  // namespace

int Transform::GetSiblingIndex() const {
    SceneObject& o = Object();
    if (!o.Parent() && !o.GetScene()) return 0;
    auto& list = Siblings(o);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &o) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& o = Object();
    if (!o.Parent() && !o.GetScene()) return;
    auto& list = Siblings(o);
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto item = std::move(list[static_cast<std::size_t>(from)]);
    // The index is the final place, counted after removal: moving A to 2 in A B C D leaves B C D,
    // then B C A D.
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
}

// The huge index is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform& parent) const {
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &parent) return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& o = Object();
    if (newParent && newParent->IsChildOf(*this)) throw std::logic_error("cannot parent an object under itself");
    if (newParent == Parent()) return;
    // The world pose has to be read before the move, while the old parent still determines it.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();

    auto& from = Siblings(o);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &o; });
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    Scene* scene = o.GetScene();
    if (newParent) {
        SceneObject& p = newParent->Object();
        ObjectAccess::Adopt(p, std::move(owned));
    } else {
        ObjectAccess::AdoptRoot(*scene, std::move(owned));
    }
    MarkDirtyForce();
    detail::StructureChanged();
    // Otherwise the local values stay as they are and the world pose follows the new parent.
    if (worldPositionStays) {
        SetRotation(rot);
        SetPosition(pos);
        Vector3 parentScale = newParent ? newParent->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 3 becomes 2; on an axis where the parent's
        // scale is 0, the world value is kept as the local one.
        auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({safe(scale.x, parentScale.x), safe(scale.y, parentScale.y), safe(scale.z, parentScale.z)});
    }
    ObjectAccess::Reactivate(o);
}

}  // namespace engine
