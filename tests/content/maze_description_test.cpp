// A maze file that does not hold what the builder needs names the file and the field at load.

#include <gtest/gtest.h>

#include <string>

#include "content/mazes/maze_description.h"
#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/core/resources.h"
#include "engine/fixture.h"

namespace maze_description_test {

using namespace content::mazes;

namespace {

// Spoils one field at a time in the text of a shipped maze and hands the result to
// ParseMazeDescription, which has to throw engine::DataError. The name "w.json" is only the label
// passed in for the message, so finding it there shows that the parser reports the name it was
// given.
class MazeFile : public enginetest::DeviceTest {
protected:
    /// The shipped warehouse with one field replaced by `edit` (old text, new text).
    std::string Edited(const std::string& from, const std::string& to) {
        std::string text = *device_.Assets().ReadText("mazes/WarehouseMaze.json");
        auto at = text.find(from);
        // The old text must stand in the JSON exactly, spaces and line breaks included, so
        // reformatting the warehouse file fails here. The expectation does not stop the method:
        // replace then throws std::out_of_range, which the tests' DataError handlers do not catch.
        // Only the first match is replaced.
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    }
};

TEST_F(MazeFile, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"\"#8d949b\"", "\"grey\"", "w.json: palette.wall: a colour is written #rrggbb"},
        {"\"number\": 8", "\"number\": 13", "w.json: number: must be 1 to 12"},
        {"\"number\": 8", "\"number\": 8, \"occlusionRays\": 0", "w.json: occlusionRays: must be 1 to 16"},
        {"[-40, -30], [-4, -26]", "[-60, -30], [-4, -26]", "w.json: spawns[0]: lies outside the maze"},
        {"\"concrete\",\n  \"groundPattern\"", "\"marble\",\n  \"groundPattern\"",
         "w.json: wallPattern: unknown pattern"},
        {"\"travel\": [-0.45, -0.72, 0.52]", "\"travel\": [0, 1, 0]", "w.json: sun.travel: the sun must shine"},
        // Props are only the kinds that break or flow.
        {"\"props\": [\n    { \"kind\": \"crate\"", "\"props\": [\n    { \"kind\": \"rack\"",
         "w.json: props[0].kind: unknown piece \"rack\""},
    };
    for (const Case& c : cases) {
        try {
            ParseMazeDescription(Edited(c.from, c.to), "w.json");
            ADD_FAILURE() << "accepted " << c.to;
        } catch (const engine::DataError& e) {
            // A substring is enough, so the message may go on to say more.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(MazeFile, AnUnknownPieceIsNamedAtLoad) {
    try {
        ParseMazeDescription(Edited("\"kind\": \"lamp\"", "\"kind\": \"fountain\""), "w.json");
        ADD_FAILURE() << "accepted a fountain";
    } catch (const engine::DataError& e) {
        std::string what = e.what();
        // Searching back from position 0 can match only at the very start. The index is left open,
        // so pieces may be added before the lamp.
        EXPECT_EQ(what.rfind("w.json: pieces[", 0), 0u) << what;
        EXPECT_NE(what.find("].kind: unknown piece \"fountain\""), std::string::npos) << what;
    }
}

}  // namespace

}  // namespace maze_description_test
