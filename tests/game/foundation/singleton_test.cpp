/*
 * Pins down where a Singleton gets its instance and what becomes of it when another scene loads,
 * then how a SerializableDictionary turns its entries into two parallel lists and back. The
 * singleton tests run on the device fixture because they need scenes; the dictionary test calls
 * the two serialization hooks by hand.
 */
#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/scene/scene.h"
#include "game/foundation/serializable_dictionary.h"
#include "game/foundation/singleton.h"

namespace singleton_test {

using namespace engine;
using enginetest::DeviceTest;
using namespace foundation;

namespace {
class EnemyBoard : public Singleton<EnemyBoard> {};
class Radio : public Singleton<Radio> {};
}  // namespace

TEST_F(DeviceTest, SingletonMakesOneKeptInstanceOnFirstRead) {
    EnemyBoard* board = EnemyBoard::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Object().Name(), "(singleton) " + std::string(TypeName<EnemyBoard>()));
    EXPECT_NE(board->Object().Name().find("EnemyBoard"), std::string::npos);
    // A scene load takes ordinary objects with it, so the same pointer and a count of one show
    // that the instance was kept, not made again.
    device_.Scenes().LoadNow(Register("Next"));
    EXPECT_EQ(EnemyBoard::Instance(), board);
    EXPECT_EQ(FindObjectsOfType<EnemyBoard>().size(), 1u);
}

TEST_F(DeviceTest, SingletonTakesTheSceneCopyAndHandsOutNothingOnceOneIsDestroyed) {
    Radio& placed = SceneObject::Create("radio").AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance(), &placed);
    device_.Scenes().LoadNow(Register("Next"));  // the placed one goes with its scene
    SceneObject::Create("another radio").AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST(SerializableDictionary, EntriesTravelAsTwoListsAndComeBack) {
    SerializableDictionary<std::string, int> stored;
    stored["P26"] = 3;
    stored["HK45"] = 1;
    stored["AKM"] = 7;
    stored.OnBeforeSerialize();
    EXPECT_EQ(stored._keys.size(), 3u);

    SerializableDictionary<std::string, int> loaded;
    // Reading back must replace the contents: if this entry stayed, the maps would differ.
    loaded["stale"] = 1;
    loaded._keys = stored._keys;
    loaded._values = stored._values;
    loaded.OnAfterDeserialize();
    using Map = std::map<std::string, int>;
    EXPECT_EQ(static_cast<const Map&>(loaded), static_cast<const Map&>(stored));

    // Uneven lists with a repeated key: a=1 and b=2 go in, the second "a" does not overwrite the
    // first, and "c" has no value to pair with, which leaves two entries.
    loaded._keys = {"a", "b", "a", "c"};
    loaded._values = {1, 2, 3};
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at("a"), 1);
    EXPECT_EQ(loaded.at("b"), 2);
}

}  // namespace singleton_test
