#pragma once
// The older enemies' templates, for scenes that hold them: the waypoint enemy (a squat sentry with
// a rifle, made for the pool "Enemy"), the creeper (a four-legged crawler with its animator and
// groans) and the creeper's remains (chunks that fly apart). No maze holds them; a scene that wants
// them registers them and instantiates them, wiring only the scene values: the enemy manager's
// way points, and the player that the creeper finds by its tag.

#include <memory>

namespace engine {
class Device;
class SceneObject;
}  // namespace engine

namespace content::old_enemies {

inline constexpr const char* kWaypointEnemyPath = "Bots/WaypointEnemy";
inline constexpr const char* kCreeperPath = "Bots/Creeper";
inline constexpr const char* kCreeperRemainsPath = "Bots/CreeperRemains";

/// The pool item "Enemy": agent, sight sphere and brain on the root, the health and its hit
/// trigger on "HitBox", the launcher and its driver on "Gun".
std::unique_ptr<engine::SceneObject> BuildWaypointEnemy();
/// Chunks with bodies that the death push throws about.
std::unique_ptr<engine::SceneObject> BuildCreeperRemains();
/// The creeper; it leaves `remains` (a template that must outlive it) where it dies.
std::unique_ptr<engine::SceneObject> BuildCreeper(const engine::SceneObject& remains);

/// Registers the three templates on the device under the paths above.
void RegisterOldEnemies(engine::Device& device);

}  // namespace content::old_enemies
