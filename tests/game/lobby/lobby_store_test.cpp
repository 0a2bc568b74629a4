/*
 * Checks the lobby's store and its panel registry on simulated devices, where time moves only when
 * a test steps the device. The store tests share a fixture: a value handed to the store must turn
 * up in the match settings, in the phone's game data or among the pending notices. The registry
 * tests each make their own device and open its scope first, because scene objects are created
 * without naming a device.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/storage/temp_folder.h"
#include "engine/text/localization.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/services/local_notifications.h"

namespace lobby_store_test {

using progresstest::Phone;

namespace {

// The members depend on their order: the folder gives the phone its path, and the phone must exist
// before the store's object is created. Destruction runs the other way, so the folder goes last.
class LobbyStore : public testing::Test {
protected:
    TempFolder profile;
    Phone phone{profile.Path()};
    lobby::GameManager& store = engine::SceneObject::Create("Store").AddComponent<lobby::GameManager>();
};

}  // namespace

TEST_F(LobbyStore, TheMazeNameReachesTheMatchSettingsAndTheLanAdvertisement) {
    auto& settings = engine::SceneObject::Create("Settings").AddComponent<match::DataManager>();
    store.SetMazename("BunkerMaze");
    EXPECT_EQ(store.Mazename(), "BunkerMaze");
    EXPECT_EQ(settings.gameStartData.MazeName(), "BunkerMaze");
    EXPECT_EQ(settings.broadcastData.mazeName, "BunkerMaze");
}

TEST_F(LobbyStore, TheFirstStoreStaysTheInstanceAndPlansTheComeBackRemindersInThePlayersLanguage) {
    engine::Localization& texts = phone.device.Texts();
    texts.AddLanguage("en", R"({"localN1":"We miss you","Claim Bonus":"Claim bonus"})");
    texts.AddLanguage("es", R"({"localN1":"Te echamos de menos","Claim Bonus":"Reclama"})");
    texts.SetLanguage("en");
    auto& second = engine::SceneObject::Create("Second").AddComponent<lobby::GameManager>();
    EXPECT_EQ(lobby::GameManager::Instance.Get().Get(), &store);
    EXPECT_NE(lobby::GameManager::Instance.Get().Get(), &second);
    // 15 steps of 0.1 s reach 1.5 s, short of the 2 s at which the reminders are planned; the 10
    // steps after them reach 2.5 s.
    for (int i = 0; i < 15; ++i) phone.device.Step(0.1f);
    EXPECT_TRUE(services::NoticeService::Pending().empty()) << "planned 2 s after the start";
    for (int i = 0; i < 10; ++i) phone.device.Step(0.1f);
    std::vector<services::PendingNotice> pending = services::NoticeService::Pending();
    ASSERT_EQ(pending.size(), 6u);
    EXPECT_EQ(pending.front().title, "We miss you");
    // No step follows the language change, so the planned notices are replaced within the call,
    // and the count of 6 shows that the old ones do not stay beside them.
    texts.SetLanguage("es");
    pending = services::NoticeService::Pending();
    ASSERT_EQ(pending.size(), 6u);
    for (const services::PendingNotice& notice : pending) EXPECT_EQ(notice.title, "Te echamos de menos");
    EXPECT_TRUE(phone.device.Faults().empty());
}

TEST_F(LobbyStore, CurrencyTextIsAddedOnlyWhenItIsADecimalNumber) {
    foundation::GameData& g = phone.Data();
    g.SetGold(5);
    g.SetCash(7);
    EXPECT_THROW(store.SetGameCurrency("10", "x"), std::invalid_argument);
    EXPECT_EQ(g.Gold(), 15) << "the gold was credited before the cash was read";
    EXPECT_EQ(g.Cash(), 7);
    EXPECT_THROW(store.SetGameCashCurrency("12abc"), std::invalid_argument);
    EXPECT_THROW(store.SetGameGoldCurrency(""), std::invalid_argument);
    // A sign is allowed, so cash goes from 7 to 4. That result also shows that the refused "12abc"
    // did not count as 12.
    store.SetGameCashCurrency("-3");
    EXPECT_EQ(g.Cash(), 4);
}

TEST(LobbyRegistry, TheCountDownFallsToZeroAndEndsOnce) {
    engine::Device device;
    engine::DeviceScope scope(device);
    auto& registry = engine::SceneObject::Create("Registry").AddComponent<lobby::UIManager>();
    std::vector<float> seen;
    int ended = 0;
    registry.StartCountDown(
        3, [&](float v) { seen.push_back(v); }, [&] { ++ended; });
    // 40 steps are 4 s, a second more than the count, so a second ending would show up in `ended`.
    for (int i = 0; i < 40; ++i) device.Step(0.1f);
    ASSERT_FALSE(seen.empty());
    EXPECT_LE(seen.front(), 3.f);
    EXPECT_GT(seen.front(), 2.5f);
    EXPECT_FLOAT_EQ(seen.back(), 0.f);
    // Read backwards the values must not fall, which means that in time order the count never
    // rises.
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
    EXPECT_EQ(ended, 1);
}

TEST(LobbyRegistry, OnePanelAtATime) {
    engine::Device device;
    engine::DeviceScope scope(device);
    auto& registry = engine::SceneObject::Create("Registry").AddComponent<lobby::UIManager>();
    engine::SceneObject& a = engine::SceneObject::Create("A");
    engine::SceneObject& b = engine::SceneObject::Create("B");
    engine::SceneObject& outside = engine::SceneObject::Create("Outside");
    registry.allPanelsReferences = {&a, &b};
    registry.Enable_Particular_Object_At_A_Time(b);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    // A panel that is not in the list is still shown, and the listed ones are all switched off for
    // it.
    registry.Enable_Particular_Object_At_A_Time(outside);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_TRUE(outside.ActiveSelf());
}

}  // namespace lobby_store_test
