/*
 * Gives the device callbacks that load a maze's description and build from it, so the loading sits
 * in the callbacks and not in the registration.
 */
#include "content/mazes/mazes.h"

#include "content/match/match_scene.h"
#include "content/mazes/maze_builder.h"
#include "game/match/game_start_data.h"
#include "content/mazes/maze_description.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace content::mazes {

const std::vector<std::string>& MazeNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<std::string> names{"CanyonMaze", "DesertMaze",   "OilrigMaze", "IndustryMaze",
                                                "SnowMaze",   "MilitaryMaze", "ArabicMaze", "WarehouseMaze",
                                                "HangarMaze", "DockyardMaze", "VeniceMaze", "BunkerMaze"};
    return names;
}

void RegisterMazes(engine::Device& device) {
    {
        // Match settings from a peer may name only these.
        engine::DeviceScope scope(device);
        match::GameStartData::knownMazeNames = MazeNames();
    }
    for (const std::string& name : MazeNames()) {
        for (const std::string& scene : {name, name + "Online", name + "Lan"}) {
            // Both strings are captured by copy, because `scene` refers to a temporary list that
            // is gone once the inner loop ends. For "SnowMazeOnline", `name` still holds
            // "SnowMaze", which picks the description, while the match objects receive the full
            // scene name.
            device.Scenes().Register(scene, [name, scene](engine::Scene&) {
                BuildMaze(LoadMazeDescription(name));
                matchscene::BuildMatchObjects(scene);
            });
        }
        device.Assets().Register(
            name, [name]() -> std::shared_ptr<engine::Asset> { return MinimapPicture(LoadMazeDescription(name)); });
    }
}

}  // namespace content::mazes
