#pragma once
// What one maze is, as a designer writes it in assets/mazes/<MazeName>.json: its look (palette, sky,
// fog, sun, ground), its plan (outer bounds, walls, pieces of the kit, roofs, props), where players start,
// the gate, the sea and the culling areas. Read and checked at load; every error names the file and
// the field.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace content::mazes {

/// The colours a maze is painted in; pieces pick theirs by role.
struct Palette {
    engine::Color wall;    ///< main wall colour
    engine::Color band;    ///< the wall's second colour (strata, bricks, stripes)
    engine::Color cap;     ///< wall caps, trims, frames
    engine::Color ground;  ///< floor
    engine::Color prop;    ///< crates, barrels, sandbags
    engine::Color metal;   ///< pipes, tanks, lamps, ladders
    engine::Color accent;  ///< one warm colour: awnings, doors, markings
    engine::Color plant;   ///< pines and shrubs
};

/// Patterns the wall and ground textures are painted with.
enum class Pattern { Strata, Bricks, Planks, Concrete, Sand, Snow, Sheets };

struct Atmosphere {
    engine::Color skyTop, skyHorizon, skyBottom;
    engine::Color fogColor;
    float fogStart = 30, fogEnd = 120;  ///< world units from the camera
    engine::Vector3 sunTravel;          ///< the way sunlight travels, unit
    engine::Color sun, ambient;
};

/// A straight wall from one point of the ground to another, standing on y = 0.
struct WallPlan {
    engine::Vector2 from, to;  ///< (x, z)
    float height = 0;          ///< world units; 0 = the maze's wall height
    float thickness = 0;       ///< world units; 0 = the maze's wall thickness
};

/// One piece of the kit placed on the plan.
struct PiecePlan {
    std::string kind;      ///< "crate", "arch", "pine"... (see maze_kit.h)
    engine::Vector3 at;    ///< base position; y is the height it stands on
    float turn = 0;        ///< degrees about the vertical
    engine::Vector3 size;  ///< kind-dependent size; zero = the kind's own
    int count = 1;         ///< repeats, for stacks and rows
    std::string field;     ///< where the file holds it, for error messages
};

/// An exit the last survivor runs to: a framed opening whose doors open on touch.
struct GatePlan {
    engine::Vector2 at;    ///< (x, z) of the opening's centre, on the ground
    float turn = 0;        ///< degrees; 0 = the gate faces -Z (players approach from -Z)
    int type = 2;          ///< 0 swing, 1 single slide, 2 double slide, 3 double push
    float timeToOpen = 2;  ///< seconds
    std::string sound = "gate";
};

/// A box of the level in which the camera sees only the listed areas' renderers.
struct CullingPlan {
    std::string name;
    engine::Vector3 center, size;
    std::vector<std::string> shows;  ///< names of the areas to show from in here (itself included)
};

struct MazeDescription {
    std::string name;  ///< "CanyonMaze"
    int number = 0;    ///< 1..12
    std::string file;  ///< the file it came from

    Palette palette;
    Atmosphere atmosphere;
    Pattern wallPattern = Pattern::Concrete;
    Pattern groundPattern = Pattern::Sand;

    engine::Vector2 size;        ///< playable ground (x, z), centred on the origin, inside the outer wall
    float wallHeight = 7;        ///< world units; avatars are 3.6 tall and jump about 1.6
    float wallThickness = 1;     ///< world units
    float outerWallHeight = 10;  ///< world units
    /// Rays a light-map texel casts for the darkening in corners, 1..16: the bulk of the bake's
    /// cost. Large or roofed mazes take fewer; the sun's shadows do not depend on it.
    int occlusionRays = 10;
    std::string backdrop;  ///< what stands beyond the outer wall: "cliffs", "dunes", "forest",
                           ///< "works", "sea" (other rigs), "port" (cranes across the water), "town", "hall"

    std::vector<WallPlan> walls;
    std::vector<PiecePlan> pieces;
    std::vector<PiecePlan> roofs;  ///< hidden from the top view; kinds as pieces
    /// Props that live apart from the merged level: breakable crates, barrels and glass panes, and
    /// flowing water (kinds in PropKinds()); `count` puts a row of separate props along X.
    std::vector<PiecePlan> props;
    std::vector<engine::Vector2> spawns;
    std::vector<engine::Vector2> teamSpawns[2];
    std::optional<GatePlan> gate;
    std::optional<float> seaLevel;  ///< y of the water's surface, when there is sea
    std::vector<CullingPlan> culling;
};

/// Reads assets/mazes/<name>.json; throws engine::DataError naming the file and field.
MazeDescription LoadMazeDescription(const std::string& name);
/// The same for text in hand, named `file` in errors.
MazeDescription ParseMazeDescription(std::string_view text, const std::string& file);

}  // namespace content::mazes
