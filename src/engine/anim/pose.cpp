/*
 * Looks up bones by path under one root, remembers their rest values and blends, layers and writes
 * poses for them. A bone gets its index on its first lookup, and that index is its place both in
 * the binding and in each pose, so poses mean nothing after the binding is cleared. Attach comes
 * first, then lookups, then Mix and Overlay on poses in memory, and Write last to move the bones.
 */
#include "engine/anim/pose.h"

#include <algorithm>

#include "engine/scene/object.h"

namespace engine {

void PoseBinding::Attach(Transform& root) {
    if (root_.Get() == &root) return;
    Clear();
    root_ = Ref<Transform>(root);
}

void PoseBinding::Clear() {
    root_ = nullptr;
    bones_.clear();
    index_.clear();
}

// Misses are remembered too: a bone added under the root after a failed lookup stays at -1 until
// the binding is cleared.
int PoseBinding::IndexOf(std::string_view path) {
    auto it = index_.find(std::string(path));
    if (it != index_.end()) return it->second;
    Transform* root = root_.Get();
    Transform* bone = !root ? nullptr : path.empty() ? root : root->Find(path);
    int index = -1;
    if (bone) {
        index = static_cast<int>(bones_.size());
        // The rest pose is whatever the bone holds at this first lookup, so look it up before
        // anything has moved it.
        BoneSample rest{bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale(),
                        kChannelPosition | kChannelRotation | kChannelScale};
        bones_.push_back(Bone{std::string(path), Ref<Transform>(bone), rest});
    }
    index_.emplace(std::string(path), index);
    return index;
}

// Bones beyond the end of `src` keep their values in `acc`. With a rest height of 1, an unset
// `acc` and a `src` height of 3, t = 0.25 gives 1.5.
void PoseBinding::Mix(Pose& acc, const Pose& src, float t) const {
    if (acc.size() < src.size()) acc.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        const BoneSample& b = src[i];
        BoneSample& a = acc[i];
        std::uint8_t both = a.channels | b.channels;
        if (!both) continue;
        const BoneSample& rest = bones_[i].rest;
        Vector3 ap = a.channels & kChannelPosition ? a.position : rest.position;
        Vector3 bp = b.channels & kChannelPosition ? b.position : rest.position;
        Quaternion ar = a.channels & kChannelRotation ? a.rotation : rest.rotation;
        Quaternion br = b.channels & kChannelRotation ? b.rotation : rest.rotation;
        Vector3 as = a.channels & kChannelScale ? a.scale : rest.scale;
        Vector3 bs = b.channels & kChannelScale ? b.scale : rest.scale;
        a.position = Vector3::LerpUnclamped(ap, bp, t);
        a.rotation = Quaternion::Slerp(ar, br, t);
        a.scale = Vector3::LerpUnclamped(as, bs, t);
        // The union is set even at t = 0, so a channel that only `src` keys then holds the rest
        // value.
        a.channels = both;
    }
}

// Unlike Mix, a channel that `src` leaves unset keeps its value here and doesn't drift towards
// rest.
void PoseBinding::Overlay(Pose& acc, const Pose& src, float t, const std::vector<std::string>& mask) const {
    if (acc.size() < src.size()) acc.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        const BoneSample& b = src[i];
        if (!b.channels) continue;
        // Mask entries match whole paths only; naming a bone doesn't take in its children.
        if (!mask.empty() && std::find(mask.begin(), mask.end(), bones_[i].path) == mask.end()) continue;
        BoneSample& a = acc[i];
        const BoneSample& rest = bones_[i].rest;
        if (b.channels & kChannelPosition) {
            a.position =
                Vector3::LerpUnclamped(a.channels & kChannelPosition ? a.position : rest.position, b.position, t);
        }
        if (b.channels & kChannelRotation) {
            a.rotation = Quaternion::Slerp(a.channels & kChannelRotation ? a.rotation : rest.rotation, b.rotation, t);
        }
        if (b.channels & kChannelScale) {
            a.scale = Vector3::LerpUnclamped(a.channels & kChannelScale ? a.scale : rest.scale, b.scale, t);
        }
        a.channels |= b.channels;
    }
}

void PoseBinding::Write(const Pose& pose) const {
    std::size_t n = std::min(pose.size(), bones_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const BoneSample& s = pose[i];
        if (!s.channels) continue;
        Transform* t = bones_[i].transform.Get();
        // The bone may have gone since it was bound; its slot stays, so the other indices still
        // fit.
        if (!t) continue;
        if (s.channels & kChannelPosition) t->SetLocalPosition(s.position);
        if (s.channels & kChannelRotation) t->SetLocalRotation(s.rotation);
        if (s.channels & kChannelScale) t->SetLocalScale(s.scale);
    }
}

void PoseBinding::Restore() const {
    for (auto& b : bones_) {
        if (Transform* t = b.transform.Get()) {
            t->SetLocalPosition(b.rest.position);
            t->SetLocalRotation(b.rest.rotation);
            t->SetLocalScale(b.rest.scale);
        }
    }
}

}  // namespace engine
