/*
 * Swaps the level's maze, hands its picture to the match's minimap and picks spawn points.
 * SpawnMaze replaces the maze object and then calls SetMiniMapTexture, which records the asset
 * path that DestroyCurrentMaze later unloads. The SpawnPoints functions keep no state: Read fills
 * the caller's map, and the two pickers return indexes into it that PositionAt turns into places.
 */
#include "game/match/maze.h"

#include <algorithm>
#include <charconv>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/fast_implementations.h"
#include "game/hud/mini_map.h"
#include "game/match/game_manager.h"
#include "game/match/level/gate_controller.h"

namespace match {

engine::Static<engine::Ref<MazeManager>> MazeManager::Instance;

// --- maze ----------------------------------------------------------------------------------

void Maze::Awake() { engine::RenderSettings::Current().ambientLight = engine::Color::White(); }

void Maze::ShowGateIndicator() {
    if (gate) gate->ShowGateIndicator();
}

void Maze::HideGateIndicator() {
    if (gate) gate->HideGateIndicator();
}

// --- manager -------------------------------------------------------------------------------

void MazeManager::Awake() { Instance = this; }

engine::Transform* MazeManager::GetCurrenMazeSpawnPointsParent() const {
    return currentMaze ? currentMaze->spawnPointsParent.Get() : nullptr;
}

engine::Transform* MazeManager::GetCurrentGateTarget() const {
    if (!currentMaze || !currentMaze->gate) return nullptr;
    return &currentMaze->gate->GetTransform();
}

// A name without a template leaves the present maze standing. After a swap currentMaze is null if
// the new copy has no Maze component on its root.
void MazeManager::SpawnMaze(const std::string& mazeName) {
    engine::SceneObject* maze = engine::Device::Current().Assets().LoadTemplate(mazeName);
    currentMazeName = mazeName;
    if (maze) {
        if (currentMaze) engine::Destroy(currentMaze->Object());
        engine::SceneObject& copy = engine::Instantiate(*maze);
        currentMaze = copy.GetComponent<Maze>();
        // Has to follow Instantiate: Maze::Awake writes white to the same setting, so a colour set
        // before the copy existed would be lost.
        if (currentMaze) engine::RenderSettings::Current().ambientLight = currentMaze->ambientLightColor;
    }
    SetMiniMapTexture();
}

void MazeManager::DestroyCurrentMaze() {
    if (!currentMaze) return;
    engine::Destroy(currentMaze->Object());
    currentMaze = nullptr;
    currentMiniMapTexture.reset();
    // The path is kept apart from the maze because the maze that named the picture is already
    // given up here. The manager drops its own share of the texture before it asks for the unload.
    if (!_miniMapTexturePath.empty()) engine::Device::Current().Assets().Unload(_miniMapTexturePath);
    _miniMapTexturePath.clear();
}

void MazeManager::SetMiniMapTexture() {
    GameManager* controller = GameManager::Instance.Get().Get();
    // A minimap that already has a picture keeps it, so repeated calls load nothing more.
    if (!controller || !controller->minimap || controller->minimap->MapTexture) return;
    if (!currentMaze) return;
    auto texture = engine::Device::Current().Assets().Load<engine::Texture>(currentMaze->mazeName);
    if (!texture) return;
    currentMiniMapTexture = texture;
    _miniMapTexturePath = currentMaze->mazeName;
    controller->minimap->MapTexture = texture;
}

// --- mapping -------------------------------------------------------------------------------

void Mapping::LateUpdate() {
    if (!target) return;
    engine::Transform& self = myTransform();
    // Compares z alone: from z 2 it turns to a target at z 5, but keeps its rotation for one at z
    // 2 or 1.
    if (self.Position().z < target->Position().z)
        self.LookAt(target->Position(), engine::Vector3::Up() * engine::Time::FixedDelta());
}

// --- spawn points --------------------------------------------------------------------------

namespace SpawnPoints {

void Read(engine::Transform& parent, Points& points) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::Transform& child = parent.GetChild(i);
        const std::string& name = child.Name();
        int key = 0;
        auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
        // The whole name must be digits with at most a leading minus: "12" gives 12, while "12a"
        // stops early and an empty name fails to parse.
        if (error != std::errc() || end != name.data() + name.size()) {
            foundation::DebugHelper::LogWarning("Spawn point \"" + name + "\" is not numbered", "SpawnPoints");
            continue;
        }
        // When two children spell the same number, such as "7" and "07", the later one replaces
        // the earlier.
        points[key] = &child;
    }
}

bool HasIndex(const Points& points, int index) {
    auto it = points.find(index + 1);
    return it != points.end() && it->second;
}

engine::Vector3 PositionAt(const Points& points, int index, engine::Vector3 fallback) {
    if (!HasIndex(points, index)) return fallback;
    return points.at(index + 1)->Position();
}

int NextStartIndex(const Points& points, std::vector<int>& dealt) {
    const int n = static_cast<int>(points.size());
    if (n == 0) return -1;
    int r = engine::Random::Range(0, n);
    // Emptying the full list is what lets the loop below end. With n = 3 and 0 and 2 dealt, only 1
    // can pass; with all three dealt, no draw could.
    if (static_cast<int>(dealt.size()) >= n) dealt.clear();
    while (std::find(dealt.begin(), dealt.end(), r) != dealt.end()) r = engine::Random::Range(0, n);
    dealt.push_back(r);
    return r;
}

int RespawnIndex(const Points& points, const std::vector<engine::Vector3>& others, float distance) {
    const int n = static_cast<int>(points.size());
    if (n == 0) return -1;
    // Draws may repeat, so a far enough point can be missed: n = 4 gives five draws, perhaps of
    // one index. With no others, the first draw passes.
    for (int test = 0; test <= n; ++test) {
        int r = engine::Random::Range(0, n);
        engine::Vector3 at = PositionAt(points, r, {});
        bool farEnough = std::all_of(others.begin(), others.end(), [&](engine::Vector3 other) {
            return foundation::FastImplementations::Distance(at, other) >= distance;
        });
        if (farEnough) return r;
    }
    return engine::Random::Range(0, n);
}

}  // namespace SpawnPoints

}  // namespace match
