// The match controller of each kind of maze scene carries the twin of that kind of play, and its
// mediator is joined to it when the scene comes up: a room's own view, a LAN host's scene object,
// or none offline.

#include <gtest/gtest.h>

#include "content/mazes/mazes.h"
#include "engine/fixture.h"
#include "engine/net/lan.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/match/game_manager.h"
#include "game/match/game_manager_twins.h"
#include "game/match/game_mode_manager.h"

namespace match_scene_twins_test {

namespace {

class MatchSceneTwins : public enginetest::DeviceTest {
protected:
    MatchSceneTwins() { content::mazes::RegisterMazes(device_); }
};

TEST_F(MatchSceneTwins, EachKindOfMazeSceneGivesItsControllerItsOwnTwin) {
    struct Case {
        const char* scene;
        bool relay;
        bool lan;
    };
    for (const Case c : {Case{"CanyonMaze", false, false}, Case{"CanyonMazeOnline", true, false},
                         Case{"CanyonMazeLan", false, true}}) {
        SCOPED_TRACE(c.scene);
        // The menu's road into a room or a LAN game says that the match uses the network.
        if (match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get())
            modes->UsingNetwork(c.relay || c.lan);
        device_.Scenes().LoadNow(c.scene);
        Frame();
        auto* controller = engine::FindObjectOfType<match::GameManager>();
        ASSERT_NE(controller, nullptr);
        engine::SceneObject& o = controller->Object();
        EXPECT_EQ(o.GetComponent<match::GameManagerPhoton>() != nullptr, c.relay);
        EXPECT_EQ(o.GetComponent<match::GameManagerLokar>() != nullptr, c.lan);
        if (c.relay) {
            auto* view = o.GetComponent<engine::relay::RelayView>();
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->isSceneView()) << "the room's master client speaks for it";
        }
        if (c.lan) {
            auto* identity = o.GetComponent<engine::lan::NetIdentity>();
            ASSERT_NE(identity, nullptr);
            EXPECT_NE(identity->sceneId, 0u) << "the host spawns it with the scene";
            EXPECT_FALSE(identity->localPlayerAuthority);
        }
        // Offline the remaining time loops straight back; with a twin it waits for the authority,
        // which this device, in no room and hosting nothing, is not.
        const int before = controller->secondsRemainingInRound;
        controller->Mediator()->SendRemainingTime(before - 7);
        EXPECT_EQ(controller->secondsRemainingInRound, c.relay || c.lan ? before : before - 7);
    }
}

}  // namespace

}  // namespace match_scene_twins_test
