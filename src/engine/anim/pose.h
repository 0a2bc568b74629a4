#pragma once
// Poses of bound bones, the common ground of the clip player and the animator (engine use).
// A binding resolves bone paths under one root once and remembers each bone's rest values, so
// that a blend where only one side keys a channel blends against the rest pose.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Transform;

/// Which parts of a bone's local pose a sample sets.
enum BoneChannel : std::uint8_t { kChannelPosition = 1, kChannelRotation = 2, kChannelScale = 4 };

struct BoneSample {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    std::uint8_t channels = 0;  ///< BoneChannel bits
};

using Pose = std::vector<BoneSample>;

class PoseBinding {
public:
    PoseBinding() = default;
    /// A copy starts unbound: bindings point into their own tree.
    PoseBinding(const PoseBinding&) {}
    PoseBinding& operator=(const PoseBinding&) {
        Clear();
        return *this;
    }

    /// Binds (once) to the bones under `root`; a different root clears the binding.
    void Attach(Transform& root);
    void Clear();
    /// Index of the bone at `path`, or -1 when there is none; resolved once.
    int IndexOf(std::string_view path);
    std::size_t Size() const { return bones_.size(); }
    const std::string& PathAt(std::size_t i) const { return bones_[i].path; }
    /// A pose of the bound size with no channel set.
    Pose Empty() const { return Pose(bones_.size()); }

    /// Blends `src` into `acc` by t (0 keeps acc). Channels set on one side only blend against
    /// the rest pose, and the result sets the union.
    void Mix(Pose& acc, const Pose& src, float t) const;
    /// Lays `src` over `acc` by t, only for channels that src sets and bones the mask allows
    /// (an empty mask allows all).
    void Overlay(Pose& acc, const Pose& src, float t, const std::vector<std::string>& mask) const;
    /// Writes the set channels of `pose` to the bones.
    void Write(const Pose& pose) const;
    /// Puts every bound bone back to its rest values.
    void Restore() const;

private:
    struct Bone {
        std::string path;
        Ref<Transform> transform;
        BoneSample rest;
    };

    Ref<Transform> root_;
    std::vector<Bone> bones_;
    std::unordered_map<std::string, int> index_;
};

}  // namespace engine
