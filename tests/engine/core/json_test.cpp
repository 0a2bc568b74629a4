/*
 * Checks the JSON value type on its own and the DataNode reader on top of it. Json is tested by
 * parsing, editing and writing back. DataNode is tested mostly through its errors, which must give
 * the file name, the path to the field and what was wrong there.
 */
#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <functional>

namespace json_test {

using namespace engine;

TEST(Json, ReadsAndWritesKeepingMemberOrder) {
    Json j = Json::Parse(R"({"z": 1, "a": [true, null, "x"], "m": {"k": 2.5}})");
    EXPECT_EQ(j.Dump(), R"({"z":1,"a":[true,null,"x"],"m":{"k":2.5}})");
    EXPECT_EQ(j["a"].Items()[2].AsString(), "x");
    EXPECT_EQ(j.Find("missing"), nullptr);
    Json built;
    built["name"] = "Glock19";
    built["id"] = 7;
    // Pushing onto a member that does not exist yet creates it as a list.
    built["ids"].Push(1);
    EXPECT_EQ(built.Dump(), R"({"name":"Glock19","id":7,"ids":[1]})");
    EXPECT_EQ(Json::Parse(built.Dump()), built);
    EXPECT_THROW(Json::Parse("{oops"), JsonError);
    EXPECT_THROW(j["z"].AsString(), JsonError);
}

TEST(DataNode, ErrorsNameTheFileAndTheField) {
    DataNode root = DataNode::FromText(R"({"weapons": [{"name": "P26", "price": 10}, {"name": "AKM", "price": 1.5}]})",
                                       "weapons.json");
    auto items = root["weapons"].Items();
    EXPECT_EQ(items[0].Int("price"), 10);
    EXPECT_EQ(items[0].Int("level", 3), 3) << "a fallback stands in for a missing member";
    struct Case {
        std::function<void()> read;
        const char* message;
    };
    const Case cases[] = {
        {[&] { items[0].Int("level"); }, "weapons.json: weapons[0].level: missing"},
        {[&] { items[1].Int("price"); }, "weapons.json: weapons[1].price: expected a whole number, found 1.5"},
        {[&] { items[1].String("price"); }, "weapons.json: weapons[1].price: expected a text, found a number"},
        {[&] { root["weapons"]["name"]; }, "weapons.json: weapons: expected an object, found a list"},
        {[&] { DataNode::FromText("[1,", "bad.json"); }, "bad.json: not JSON"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Reached only when the read returned normally; the loop then goes on to the remaining
            // cases.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const DataError& e) {
            // Compares only the start of the text, so an error may add detail after the expected
            // message.
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message);
        }
    }
}

}  // namespace json_test
