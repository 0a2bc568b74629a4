/*
 * Turns a maze's JSON text into a MazeDescription and checks it field by field, so a bad value
 * ends the load instead of reaching the caller. Loading by name reads the asset and hands its text
 * to the parser, which walks the tree from the root and passes nodes to the small helpers above
 * it. Each helper checks the shape of one kind of value and fails on the node it was given, which
 * ties the error to the place in the data. The order of reading matters: the maze's size has to be
 * stored before any spawn point is checked against it.
 */
#include "content/mazes/maze_description.h"

#include "content/mazes/maze_kit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/core/resources.h"

namespace content::mazes {

namespace {

using engine::DataNode;

/// "#rrggbb".
engine::Color ColorOf(const DataNode& node) {
    std::string text = node.String();
    // All six digits are checked first because strtoul stops silently at the first character it
    // can't read. The cast is needed since isxdigit is undefined for negative char values.
    if (text.size() != 7 || text[0] != '#' ||
        !std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        node.Fail("a colour is written #rrggbb");
    // The parse skips the '#', so "#ff8000" gives 0xff8000.
    return engine::Color::Hex(static_cast<unsigned>(std::strtoul(text.c_str() + 1, nullptr, 16)));
}

// The count must match exactly, which is what lets Point2 and Point3 index the result without
// checks of their own.
std::vector<float> Numbers(const DataNode& node, std::size_t count) {
    auto items = node.Items();
    if (items.size() != count) node.Fail("needs " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (auto& i : items) out.push_back(i.Float());
    return out;
}

engine::Vector2 Point2(const DataNode& node) {
    auto n = Numbers(node, 2);
    return {n[0], n[1]};
}

engine::Vector3 Point3(const DataNode& node) {
    auto n = Numbers(node, 3);
    return {n[0], n[1], n[2]};
}

/// [x, z] on the ground or [x, y, z] on something.
engine::Vector3 Place(const DataNode& node) {
    // Two numbers put the place at height 0, so [4, 7] becomes (4, 0, 7). Any count other than 2
    // goes to Point3, which accepts only 3.
    if (node.Items().size() == 2) {
        auto p = Point2(node);
        return {p.x, 0, p.y};
    }
    return Point3(node);
}

Pattern PatternOf(const DataNode& node) {
    static const std::pair<const char*, Pattern> names[] = {
        {"strata", Pattern::Strata},     {"bricks", Pattern::Bricks}, {"planks", Pattern::Planks},
        {"concrete", Pattern::Concrete}, {"sand", Pattern::Sand},     {"snow", Pattern::Snow},
        {"sheets", Pattern::Sheets},
    };
    std::string text = node.String();
    for (auto& [name, pattern] : names)
        if (text == name) return pattern;
    // Nothing is returned after this call, so the function relies on Fail never returning.
    node.Fail("unknown pattern \"" + text + "\"");
}

float Positive(const DataNode& node) {
    float v = node.Float();
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(v > 0)) node.Fail("must be above 0");
    return v;
}

// The maze is centred on the origin and its border doesn't count as inside: with a width of 20, x
// = 9.9 passes and x = 10 does not. The y of the point is the ground's z.
bool Inside(const MazeDescription& m, engine::Vector2 p) {
    return std::abs(p.x) < m.size.x / 2 && std::abs(p.y) < m.size.y / 2;
}

// A point outside is reported on its own item, a list that is too short on the whole list.
std::vector<engine::Vector2> SpawnList(const MazeDescription& m, const DataNode& node, std::size_t least) {
    std::vector<engine::Vector2> out;
    for (auto& item : node.Items()) {
        engine::Vector2 p = Point2(item);
        if (!Inside(m, p)) item.Fail("lies outside the maze");
        out.push_back(p);
    }
    if (out.size() < least) node.Fail("needs at least " + std::to_string(least) + " points");
    return out;
}

// The list of kinds decides what is allowed: pieces and roofs use the default, props pass their
// own.
PiecePlan PieceOf(const DataNode& node, const std::vector<std::string_view>& kinds = PieceKinds()) {
    PiecePlan p;
    p.kind = node.String("kind");
    if (std::find(kinds.begin(), kinds.end(), p.kind) == kinds.end())
        node["kind"].Fail("unknown piece \"" + p.kind + "\"");
    p.at = Place(node["at"]);
    p.turn = node.Float("turn", 0);
    if (auto s = node.Optional("size")) p.size = Point3(*s);
    p.count = node.Int("count", 1);
    // Only a written count can fail here, as a missing one is 1.
    if (p.count < 1) node["count"].Fail("must be 1 or more");
    // Keeps the file and path as text, so the piece can still be traced to its source once the
    // node is gone.
    p.field = node.File() + ": " + node.Path();
    return p;
}

}  // namespace

MazeDescription ParseMazeDescription(std::string_view text, const std::string& file) {
    DataNode root = DataNode::FromText(text, file);
    MazeDescription m;
    m.file = file;
    m.name = root.String("name");
    m.number = root.Int("number");
    if (m.number < 1 || m.number > 12) root["number"].Fail("must be 1 to 12");

    DataNode pal = root["palette"];
    m.palette = {ColorOf(pal["wall"]), ColorOf(pal["band"]),  ColorOf(pal["cap"]),    ColorOf(pal["ground"]),
                 ColorOf(pal["prop"]), ColorOf(pal["metal"]), ColorOf(pal["accent"]), ColorOf(pal["plant"])};
    m.wallPattern = PatternOf(root["wallPattern"]);
    m.groundPattern = PatternOf(root["groundPattern"]);

    DataNode sky = root["sky"];
    m.atmosphere.skyTop = ColorOf(sky["top"]);
    m.atmosphere.skyHorizon = ColorOf(sky["horizon"]);
    m.atmosphere.skyBottom = ColorOf(sky["bottom"]);
    DataNode fog = root["fog"];
    m.atmosphere.fogColor = ColorOf(fog["color"]);
    m.atmosphere.fogStart = fog.Float("start");
    m.atmosphere.fogEnd = fog.Float("end");
    if (m.atmosphere.fogEnd <= m.atmosphere.fogStart) fog["end"].Fail("must lie beyond start");
    DataNode sun = root["sun"];
    m.atmosphere.sunTravel = Point3(sun["travel"]);
    // Tested on the raw vector, before its length is made 1. Passing also rules out a zero vector,
    // which has no direction to normalize; [3, -4, 0] becomes [0.6, -0.8, 0].
    if (m.atmosphere.sunTravel.y >= -0.05f) sun["travel"].Fail("the sun must shine downwards");
    m.atmosphere.sunTravel = m.atmosphere.sunTravel.Normalized();
    m.atmosphere.sun = ColorOf(sun["color"]);
    m.atmosphere.ambient = ColorOf(sun["ambient"]);

    m.size = Point2(root["size"]);
    if (m.size.x < 20 || m.size.y < 20) root["size"].Fail("a maze is at least 20 by 20");
    if (auto h = root.Optional("wallHeight")) m.wallHeight = Positive(*h);
    if (auto t = root.Optional("wallThickness")) m.wallThickness = Positive(*t);
    if (auto h = root.Optional("outerWallHeight")) m.outerWallHeight = Positive(*h);
    m.backdrop = root.String("backdrop", "");
    m.occlusionRays = root.Int("occlusionRays", m.occlusionRays);
    if (m.occlusionRays < 1 || m.occlusionRays > 16) root["occlusionRays"].Fail("must be 1 to 16");

    if (auto walls = root.Optional("walls"))
        for (auto& w : walls->Items()) {
            WallPlan plan{Point2(w["from"]), Point2(w["to"]), w.Float("height", 0), w.Float("thickness", 0)};
            if ((plan.to - plan.from).Magnitude() < 0.1f) w.Fail("a wall needs length");
            m.walls.push_back(plan);
        }
    if (auto pieces = root.Optional("pieces"))
        for (auto& p : pieces->Items()) m.pieces.push_back(PieceOf(p));
    if (auto roofs = root.Optional("roofs"))
        for (auto& p : roofs->Items()) m.roofs.push_back(PieceOf(p));
    if (auto props = root.Optional("props"))
        for (auto& p : props->Items()) m.props.push_back(PieceOf(p, PropKinds()));

    m.spawns = SpawnList(m, root["spawns"], 8);
    auto teams = root["teams"].Items();
    if (teams.size() != 2) root["teams"].Fail("needs the two teams' lists");
    for (int t = 0; t < 2; ++t) m.teamSpawns[t] = SpawnList(m, teams[static_cast<std::size_t>(t)], 4);

    // The gate is stored only when the data has one, so a maze without it leaves the field as it
    // was.
    if (auto g = root.Optional("gate")) {
        GatePlan gate;
        gate.at = Point2((*g)["at"]);
        gate.turn = g->Float("turn", 0);
        gate.type = g->Int("type", 2);
        if (gate.type < 0 || gate.type > 3) (*g)["type"].Fail("must be 0 to 3");
        gate.timeToOpen = g->Float("timeToOpen", 2);
        gate.sound = g->String("sound", "gate");
        m.gate = gate;
    }
    if (auto sea = root.Optional("seaLevel")) m.seaLevel = sea->Float();
    if (auto areas = root.Optional("culling"))
        for (auto& a : areas->Items()) {
            CullingPlan c{a.String("name"), Point3(a["center"]), Point3(a["size"]), {}};
            for (auto& s : a["shows"].Items()) c.shows.push_back(s.String());
            m.culling.push_back(std::move(c));
        }
    // Runs after all areas are read, so an area may show one listed later, or itself.
    for (auto& c : m.culling)
        for (auto& s : c.shows)
            if (std::none_of(m.culling.begin(), m.culling.end(), [&](const CullingPlan& o) { return o.name == s; }))
                root["culling"].Fail("area \"" + c.name + "\" shows unknown area \"" + s + "\"");
    return m;
}

MazeDescription LoadMazeDescription(const std::string& name) {
    std::string path = "mazes/" + name + ".json";
    // The same path serves as the file name in later errors; "harbor" reads "mazes/harbor.json".
    std::optional<std::string> text = engine::Device::Current().Assets().ReadText(path);
    if (!text) throw engine::DataError(path + ": missing");
    return ParseMazeDescription(*text, path);
}

}  // namespace content::mazes
