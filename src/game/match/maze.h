#pragma once
// Maze: the root of a maze scene's level: its name, gate, ambient colour and the parent of its
// spawn points. MazeManager knows the current maze. Mapping turns an object to face a target.
//
// Spawn points are the children of a parent, named "1".."N". Index i (0..N-1) stands for the
// point named i + 1; indexes, not names, travel between devices. The match controller keeps one
// set for free-for-all modes and each team one of its own (SpawnPoints below serves both).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace match {

class GateController;

class Maze : public engine::Behaviour {
public:
    std::string mazeName;  ///< also the name of its minimap picture
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<GateController> gate;                  ///< may be none
    engine::Ref<engine::Transform> spawnPointsParent;  ///< may be none
    engine::Color ambientLightColor = engine::Color::White();

    /// The scene's ambient light starts white.
    void Awake() override;

    void ShowGateIndicator();
    void HideGateIndicator();
};

class MazeManager : public engine::Behaviour {
public:
    /// The most recently created manager.
    static engine::Static<engine::Ref<MazeManager>> Instance;

    engine::Ref<Maze> currentMaze;
    std::shared_ptr<engine::Texture> currentMiniMapTexture;
    std::string currentMazeName;

    void Awake() override;

    void SetCurrentMaze(Maze* maze) { currentMaze = maze; }
    engine::Transform* GetCurrenMazeSpawnPointsParent() const;
    engine::Transform* GetCurrentGateTarget() const;
    const std::string& GetCurrentMazeName() const { return currentMazeName; }
    /// Loads the maze template of that name and puts it in place of the current maze.
    void SpawnMaze(const std::string& mazeName);
    void DestroyCurrentMaze();
    /// Gives the match's minimap the current maze's picture when it has none yet.
    void SetMiniMapTexture();

private:
    std::string _miniMapTexturePath;
};

class Mapping : public foundation::BehaviourBase {
public:
    engine::Ref<engine::Transform> target;

    /// Faces the target while it lies further along z.
    void LateUpdate() override;
};

/// A set of spawn points by name number, and the start indexes dealt from it.
namespace SpawnPoints {

using Points = std::map<int, engine::Ref<engine::Transform>>;

/// Adds every child of `parent` under the whole number its name spells; other names are skipped.
void Read(engine::Transform& parent, Points& points);
/// Whether the index names a live point of the set.
bool HasIndex(const Points& points, int index);
/// The world position of the point of index `index`; `fallback` when the index names none.
engine::Vector3 PositionAt(const Points& points, int index, engine::Vector3 fallback);
/// A start index not dealt since the list was last emptied (it is emptied once every index has
/// been dealt), recorded in `dealt`; -1 for a set without points.
int NextStartIndex(const Points& points, std::vector<int>& dealt);
/// A random index whose point lies at least `distance` from every one of `others`; after N + 1
/// failed draws, one more random index untested. -1 for a set without points.
int RespawnIndex(const Points& points, const std::vector<engine::Vector3>& others, float distance);

}  // namespace SpawnPoints

}  // namespace match
