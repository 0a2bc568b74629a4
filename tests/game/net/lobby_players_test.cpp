// The lobby's player list (numbers and count lights) and the host's hand-over of the lobby names
// to the players' game objects.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/device.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/foundation/ui/atlas.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_player.h"
#include "game/player/player_id.h"

namespace lobby_players_test {

namespace {

using engine::SceneObject;

class LobbyPlayersTest : public ::testing::Test {
protected:
    // The destructor's body runs before the members are destroyed, so the device can still be
    // asked for its faults. Each test thus fails on a recorded fault as well as on its own checks.
    ~LobbyPlayersTest() override { EXPECT_TRUE(device_.Faults().empty()); }
    engine::Device device_;
    engine::DeviceScope scope_{device_};
};

/// A player list with eight lights and an atlas of the light colours.
struct ListRig {
    net::LobbyPlayerList* list = nullptr;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;

    ListRig() {
        SceneObject& atlasObject = SceneObject::Create("PlayerListAtlas");
        // The atlas is filled while inactive and comes alive only with its sprite list complete.
        atlasObject.SetActive(false);
        auto& atlas = atlasObject.AddComponent<foundation::Atlas>();
        for (const char* name : {"white", "red", "pink", "orange", "yellow", "blue", "lblue", "lgreen", "green"}) {
            // The sprites are blank; only their addresses tell one colour from another when
            // Lights() looks them up.
            sprites[name] = std::make_shared<engine::Sprite>();
            atlas.m_spritesList.push_back({name, sprites[name]});
        }
        atlasObject.SetActive(true);
        SceneObject& o = SceneObject::Create("PlayerList");
        o.SetActive(false);
        list = &o.AddComponent<net::LobbyPlayerList>();
        SceneObject& lights = SceneObject::Create("Lights");
        list->colorLight = &lights;
        for (int i = 0; i < 8; ++i)
            list->lightImage.emplace_back(SceneObject::Create("Light").AddComponent<engine::Image>());
        o.SetActive(true);
        // Without this atlas the list would have no colour names to turn into sprites.
        list->gameDataLoad = &atlas;
    }
    /// The colour of each light, by sprite name.
    std::vector<std::string> Lights() const {
        // A light whose sprite is not from the atlas, or has none yet, is reported as "?", so it
        // cannot pass for white.
        std::vector<std::string> names;
        for (auto& light : list->lightImage) {
            std::string name = "?";
            for (auto& [n, s] : sprites)
                if (light->sprite == s) name = n;
            names.push_back(name);
        }
        return names;
    }
};

SceneObject& Row() {
    SceneObject& row = SceneObject::Create("Row");
    // The number text sits on the row's own object, so the number shown can be read back from the
    // row alone.
    row.AddComponent<net::LobbyPlayerInGame>().playerNo = &row.AddComponent<engine::Text>();
    return row;
}
std::string NumberOf(SceneObject& row) { return row.GetComponent<net::LobbyPlayerInGame>()->playerNo->text; }

TEST_F(LobbyPlayersTest, RowsAreNumberedInOrderAndTheLightsShowTheCount) {
    ListRig rig;
    // One frame lets the list start before any row is added.
    device_.Step(1.f / 60);
    SceneObject& first = Row();
    SceneObject& second = Row();
    SceneObject& third = Row();
    rig.list->AddPlayer(first, true, true);
    rig.list->AddPlayer(second, false, true);
    // The number of rows sets both how many lights are lit and their one shared colour: two rows
    // give two pink, five give five blue, eight give eight green. The rest stay white.
    EXPECT_EQ(rig.Lights(),
              (std::vector<std::string>{"pink", "pink", "white", "white", "white", "white", "white", "white"}));
    rig.list->AddPlayer(third, false, true);
    rig.list->AddPlayer(third, false, true);  // once only
    EXPECT_EQ(NumberOf(first) + NumberOf(second) + NumberOf(third), "123");
    EXPECT_TRUE(rig.list->colorLight->ActiveSelf());

    // The third row moves up from 3 to 2, and the lights go back to the colour for two.
    rig.list->RemovePlayer(second);
    EXPECT_EQ(NumberOf(first) + NumberOf(third), "12") << "no gap after a row from the middle goes";
    EXPECT_EQ(rig.Lights()[1], "pink");
    EXPECT_EQ(rig.Lights()[2], "white");

    // Five rows light five blue; a ninth leaves the lights as they were for eight.
    for (int i = 0; i < 3; ++i) rig.list->AddPlayer(Row(), false, true);
    EXPECT_EQ(rig.Lights()[4], "blue");
    EXPECT_EQ(rig.Lights()[5], "white");
    // Four more make nine, one beyond the eight lights. The extra row must neither reach past the
    // last light nor change the colour.
    for (int i = 0; i < 4; ++i) rig.list->AddPlayer(Row(), false, true);
    EXPECT_EQ(rig.Lights(), std::vector<std::string>(8, "green"));
}

/// The host's side of the hand-over, without the network: lobby players with names, avatars with
/// identities, handed to the hook as their scenes load.
struct HandOver {
    net::LobbyManager* manager = nullptr;
    net::PlayerLobbyHook* hook = nullptr;
    std::vector<player::PlayerId*> ids;

    explicit HandOver(int ready) {
        SceneObject& root = SceneObject::Create("LobbyManager");
        manager = &root.AddComponent<net::LobbyManager>();
        hook = &root.AddComponent<net::PlayerLobbyHook>();
        // The number of avatars the hook waits for before it starts its short delay.
        hook->totalReadyplayer = ready;
    }
    // Gives the hook one seat with its name and the avatar that belongs to it. The command is
    // called as a plain function, so no connection is needed.
    void Arrive(const std::string& name) {
        SceneObject& seat = SceneObject::Create("Seat");
        seat.AddComponent<net::LobbyPlayer>().CmdNameChanged(name);
        SceneObject& avatar = SceneObject::Create("Avatar");
        ids.push_back(&avatar.AddComponent<player::PlayerId>());
        hook->OnLobbyServerSceneLoadedForPlayer(*manager, seat, avatar);
    }
};

TEST_F(LobbyPlayersTest, NamesGoToTheAvatarsTwoSecondsAfterTheLastArrivesSkippingOneThatLeft) {
    HandOver h(3);
    h.Arrive("ALEX");
    h.Arrive("BEA");
    h.Arrive("CID");
    engine::Destroy(h.ids[1]->Object());  // left while the names wait
    // The destroyed avatar's pointer must not be used again. After the erase, index 1 is the third
    // arrival.
    h.ids.erase(h.ids.begin() + 1);
    // 1.9 seconds is just short of the delay and 2.2 just past it, so the names must come in
    // between.
    device_.Advance(1.9f);
    EXPECT_EQ(h.ids[0]->PlayerName(), "");
    device_.Advance(0.3f);
    EXPECT_EQ(h.ids[0]->PlayerName(), "ALEX");
    EXPECT_EQ(h.ids[1]->PlayerName(), "CID") << "the rest are named after the one that left";
    // An avatar that left still counts as arrived.
    EXPECT_EQ(h.hook->count, 3);
}

TEST_F(LobbyPlayersTest, WhenAnAvatarNeverArrivesTheNamesGoAfterTheTimeOut) {
    // Three are expected and only two come, so the delay after the last arrival never begins and
    // only the time-out can release the names, somewhere between 11 and 12.5 seconds.
    HandOver h(3);
    h.Arrive("ALEX");
    h.Arrive("BEA");
    device_.Advance(11);
    EXPECT_EQ(h.ids[0]->PlayerName(), "");
    device_.Advance(1.5f);
    EXPECT_EQ(h.ids[0]->PlayerName(), "ALEX");
    EXPECT_EQ(h.ids[1]->PlayerName(), "BEA");
}

}  // namespace

}  // namespace lobby_players_test
