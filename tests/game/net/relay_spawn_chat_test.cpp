// A relay room's match scene on three devices: every member's avatar on every device, a late
// joiner given everyone, avatars never made in another's name, and the room's chat.

#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_manager.h"
#include "game/foundation/constants.h"
#include "game/hud/chat_panel.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/photon_chat_peer.h"
#include "game/lobby/game_manager.h"
#include "game/match/photon_player_instantiation.h"
#include "game/net/twin.h"
#include "game/player/player_manager.h"
#include "net_fixture.h"

namespace relay_spawn_chat_test {

namespace {

using engine::relay::PlayerArg;
using engine::relay::RpcTarget;

/// A part of the avatar that takes one call: the mark it was last given.
struct Mark : engine::Behaviour {
    // Zero means that no call has reached this copy, so a test that sends 7 can tell a lost call
    // from one that never found an avatar.
    int given = 0;
    void Take(int mark) { given = mark; }
};
// The initializer runs before the first test, so the name "TakeMark" is already bound to Take when
// a test sends it.
const bool kMarkRegistered = engine::relay::RelayMethods::Add<Mark>("TakeMark", &Mark::Take);

// Spawner sets up one device's match scene and Avatars reads back what that device ended up with.
// Tests compare the two across devices, and may call Spawner late on a device to play a member who
// joins after the others.
class RelaySpawning : public nettest::NetDevices {
protected:
    /// Device `i`'s spawner, in a private room (no bots) unless told otherwise.
    match::PhotonPlayerInstantiation& Spawner(int i, bool publicRoom = false) {
        // The guard makes device `i` the current one until it goes out of scope. Without it the
        // store, the templates and the spawner would be created on whichever device was current
        // before.
        auto on = On(i);
        foundation::Constants::DefineGameLayers();
        lobby::GameManager& store = engine::SceneObject::Create("Store").AddComponent<lobby::GameManager>();
        store.roomtype = publicRoom ? lobby::RoomType::Public : lobby::RoomType::Private;
        // Each template carries a view, a player manager and a Mark, so every avatar made from it
        // can be found by view id and can take the test's call. The returned pointer stays good
        // when the vector grows, because the vector moves only the unique_ptr and not the object
        // behind it.
        auto make = [&](const char* name) {
            templates_.push_back(engine::SceneObject::CreateTemplate(name));
            templates_.back()->AddComponent<engine::relay::RelayView>();
            templates_.back()->AddComponent<player::PlayerManager>();
            templates_.back()->AddComponent<Mark>();
            return &templates_.back()->GetTransform();
        };
        engine::Transform* player = make("Player");
        engine::Transform* bot = make("Bot");
        engine::SceneObject& object = engine::SceneObject::Create("PhotonPlayerInstantiation");
        // The object stays inactive until both prefabs are set, so whatever the spawner does on
        // activation already finds them. Activating it earlier could start a spawn with null
        // prefabs.
        object.SetActive(false);
        // The same id is used on every device, so a call made on one spawner finds its counterpart
        // elsewhere. It stays clear of avatar ids, which are actor number * 1000 plus a counter:
        // the first one of actor 1 is 1001.
        object.AddComponent<engine::relay::RelayView>().viewId = 2;
        auto& spawner = object.AddComponent<match::PhotonPlayerInstantiation>();
        spawner.playerPrefab = player;
        spawner.aiPrefab = bot;
        playerTemplate_[i] = player;
        object.SetActive(true);
        return spawner;
    }
    /// The view ids of the avatars that device `i` made.
    std::vector<int> Avatars(int i) {
        // An object counts only if it has both a player manager and a view, which leaves out the
        // spawner's own view.
        auto on = On(i);
        std::vector<int> ids;
        for (player::PlayerManager* p : engine::FindObjectsOfType<player::PlayerManager>())
            if (auto* view = p->Object().GetComponent<engine::relay::RelayView>()) ids.push_back(view->viewId);
        // Search order is not part of what the tests check, so the ids are sorted. They can then
        // be compared directly with expected lists written in rising actor order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Owns the templates. The spawners hold bare Transform pointers into them, so nothing may be
    // removed from here while a test is running.
    std::vector<std::unique_ptr<engine::SceneObject>> templates_;
    std::map<int, engine::Transform*> playerTemplate_;
};

// Runs in three stages on one room: two members meet, a third arrives late, then one leaves while
// avatars are being announced again. Each stage starts from the lists the previous one left, so
// their order matters.
TEST_F(RelaySpawning, EveryMemberSeesEveryAvatarAndALateJoinerSeesEveryone) {
    ASSERT_TRUE(StartRelay());
    match::PhotonPlayerInstantiation* spawners[3] = {&Spawner(0), &Spawner(1), nullptr};
    // The first avatar of each member has counter 1, so actors 1 and 2 would give {1001, 2001}.
    // Comparing whole lists catches a duplicate as well as a missing avatar.
    const std::vector<int> two{ActorOf(0) * 1000 + 1, ActorOf(1) * 1000 + 1};
    ASSERT_TRUE(RunUntil([&] { return Avatars(0) == two && Avatars(1) == two; }, 5));
    EXPECT_TRUE(Avatars(2).empty()) << "device 2 has no match scene yet";

    // Device 2's scene comes up late: it announces itself and the master gives it everyone.
    spawners[2] = &Spawner(2);
    const std::vector<int> three{ActorOf(0) * 1000 + 1, ActorOf(1) * 1000 + 1, ActorOf(2) * 1000 + 1};
    ASSERT_TRUE(RunUntil([&] { return Avatars(0) == three && Avatars(1) == three && Avatars(2) == three; }, 8));
    for (int i = 0; i < 3; ++i) {
        // Three members give three entries, and one name per owner shows that announcing an avatar
        // again for the late joiner did not enter its owner twice.
        EXPECT_EQ(spawners[i]->photonPlayers.size(), 3u);
        for (auto& [owner, names] : spawners[i]->playerNames) EXPECT_EQ(names.size(), 1u);
        EXPECT_EQ(spawners[i]->playerNames[ActorOf(1)].front(), "Player1");
    }

    // A member leaves while the master walks its lists to re-announce everyone (for a second
    // avatar of device 2): it is forgotten everywhere and never made again.
    const int goneAvatar = ActorOf(1) * 1000 + 1;
    const int gone = ActorOf(1);
    {
        auto on = On(2);
        // This is device 2's second avatar, which brings the count on device 0 from three to four.
        spawners[2]->SpawnPlayerEverywhere();
    }
    // The wait ends as soon as device 0 has the fourth avatar, with no settling time, so that
    // device 1's departure falls among the announcements still under way.
    ASSERT_TRUE(RunUntil([&] { return Avatars(0).size() == 4; }));
    {
        auto on = On(1);
        engine::relay::RelayClient::Of(Dev(1)).LeaveRoom();
    }
    // The list counts members and not avatars: device 2 now has two avatars, yet two entries are
    // expected once device 1 is gone.
    ASSERT_TRUE(
        RunUntil([&] { return spawners[0]->photonPlayers.size() == 2 && spawners[2]->photonPlayers.size() == 2; }));
    EXPECT_FALSE(spawners[0]->players.count(gone));
    // A late announcement could bring the departed avatar back after the lists had shrunk.
    // Checking at once would miss that, so the room gets time to deliver whatever is still on its
    // way.
    Settle(1.5);
    for (int i : {0, 2}) {
        const std::vector<int> ids = Avatars(i);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), goneAvatar), 0) << "device " << i;
        // One avatar of device 0 and two of device 2 remain.
        EXPECT_EQ(ids.size(), 3u) << "device " << i;
    }
}

// Covers the order of handling inside one batch: the spawn has to be carried out before the call
// behind it looks up its view, or the call would find no target and be lost.
TEST_F(RelaySpawning, ACallSentRightBehindAnAnnouncementReachesTheAvatarItMakes) {
    ASSERT_TRUE(StartRelay());
    match::PhotonPlayerInstantiation* spawners[2] = {&Spawner(0), &Spawner(1)};
    // Both devices must already hold the two ordinary avatars, so that the extra one is the only
    // thing still to arrive.
    ASSERT_TRUE(RunUntil([&] { return Avatars(0).size() == 2 && Avatars(1).size() == 2; }, 5));
    // The owner announces one more avatar and calls it in the same breath: both come in one batch.
    const int viewId = [&] {
        // The id is taken from device 0's own client because a member may announce only ids in its
        // own range; another member's id would be refused.
        auto on = On(0);
        return engine::relay::RelayClient::Of(Dev(0)).AllocateViewId();
    }();
    {
        auto on = On(0);
        // With target All the sender runs the call on itself before Call returns. That is why the
        // search just below can find the new view without stepping a frame.
        spawners[0]->Call("SpawnOnNetwork", RpcTarget::All, engine::Vector3{}, engine::Quaternion::Identity(), viewId,
                          std::string("Second"), PlayerArg{ActorOf(0)});
        engine::relay::RelayView* made = nullptr;
        for (engine::relay::RelayView* v : engine::FindObjectsOfType<engine::relay::RelayView>())
            if (v->viewId == viewId) made = v;
        ASSERT_TRUE(made) << "the owner's copy is made inside the send";
        // Others leaves out the sending device, so the mark can reach device 1's copy only over
        // the relay.
        made->Rpc("TakeMark", RpcTarget::Others, 7);
    }
    // Gives three distinct answers: -1 while device 1 has no such avatar, 0 if the avatar exists
    // but the call was lost, and 7 if both arrived.
    auto markOnOne = [&] {
        auto on = On(1);
        for (engine::relay::RelayView* v : engine::FindObjectsOfType<engine::relay::RelayView>())
            if (v->viewId == viewId) return v->Object().GetComponent<Mark>()->given;
        return -1;
    };
    // Waits for the avatar and not for the mark, so a lost call fails below as 0 against 7 instead
    // of as a bare timeout.
    ASSERT_TRUE(RunUntil([&] { return markOnOne() != -1; }, 5)) << "the avatar is made on the other device";
    Settle(0.5);
    EXPECT_EQ(markOnOne(), 7);
    (void)kMarkRegistered;
}

// Two devices with one player and one bot each make four avatars on either side. The home device
// uses the bot template for its own bot, while the other device builds that same bot from the
// player template.
TEST_F(RelaySpawning, InAPublicRoomEachDeviceAddsOneBotMadeFromTheBotTemplateOnlyAtHome) {
    ASSERT_TRUE(StartRelay());
    for (int i = 0; i < 2; ++i) Spawner(i, true);
    ASSERT_TRUE(RunUntil([&] { return Avatars(0).size() == 4 && Avatars(1).size() == 4; }, 6));
    auto on = On(0);
    int bots = 0;
    // The template's name shows up in the name of the avatar made from it, so counting "Bot"
    // counts uses of the bot template. Device 0 should find its own bot and not device 1's.
    for (player::PlayerManager* p : engine::FindObjectsOfType<player::PlayerManager>())
        bots += p->Object().Name().find("Bot") != std::string::npos ? 1 : 0;
    EXPECT_EQ(bots, 1) << "device 1's bot is made from the player template here";
}

TEST_F(RelaySpawning, NoMemberCanMakeAnAvatarInAnothersName) {
    ASSERT_TRUE(StartRelay());
    match::PhotonPlayerInstantiation* spawners[3] = {&Spawner(0), &Spawner(1), &Spawner(2)};
    ASSERT_TRUE(
        RunUntil([&] { return Avatars(0).size() == 3 && Avatars(1).size() == 3 && Avatars(2).size() == 3; }, 8));
    // The id lies in device 1's range but far above the counter value already used there, so a
    // refusal cannot be put down to a duplicate id.
    const int forged = ActorOf(1) * 1000 + 50;
    {
        auto on = On(2);
        // Id and owner agree with each other here and only the sender does not match. The second
        // call turns this round: the owner is the sender, but the id belongs to device 0's range.
        spawners[2]->Call("SpawnOnNetwork", RpcTarget::All, engine::Vector3{}, engine::Quaternion::Identity(), forged,
                          std::string("Impostor"), PlayerArg{ActorOf(1)});
        // Nor a view id of another member's in its own name.
        spawners[2]->Call("SpawnOnNetwork", RpcTarget::All, engine::Vector3{}, engine::Quaternion::Identity(),
                          ActorOf(0) * 1000 + 60, std::string("Impostor"), PlayerArg{ActorOf(2)});
    }
    Settle(0.5);
    // Device 2 is checked too. Target All runs the call on the sender as well, so its own copy has
    // to refuse both announcements.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Avatars(i).size(), 3u) << "device " << i;
}

// ---- the master's hand-over ----

class MasterCalls : public nettest::NetDevices {};

// A replaced master may have sent calls before it heard of the switch, so receivers keep accepting
// it for a limited time. The test asks the third device, which is neither the old master nor the
// new one.
TEST_F(MasterCalls, TheMasterJustReplacedIsStillHeardForAMoment) {
    ASSERT_TRUE(StartRelay());
    const auto copies =
        MakeRelayObject("Controller", [](engine::SceneObject& o, int) { o.AddComponent<net::RelayTwin>(); });
    {
        auto on = On(1);
        engine::relay::RelayClient::Of(Dev(1)).SetMasterClient(ActorOf(1));
    }
    // The answers below depend on what device 2 knows, so the wait is for its view of the room and
    // not for device 1's.
    ASSERT_TRUE(
        RunUntil([&] { return engine::relay::RelayClient::Of(Dev(2)).CurrentRoom()->masterClientId == ActorOf(1); }));
    auto on = On(2);
    const net::RelayTwin& twin = *copies[2]->GetComponent<net::RelayTwin>();
    const engine::relay::MessageInfo fromOld{ActorOf(0)}, fromNew{ActorOf(1)}, fromOther{ActorOf(2)};
    EXPECT_TRUE(twin.FromMaster(fromNew));
    EXPECT_TRUE(twin.FromMaster(fromOld)) << "a call it sent before it learnt of the switch";
    EXPECT_FALSE(twin.FromMaster(fromOther));
    // Steps device 2 for one second more than the grace time, at 60 frames a second: a grace of 2
    // would give 180 steps, or 3 seconds.
    for (int i = 0; i < 60 * (net::RelayTwin::kMasterSwitchGraceSeconds + 1); ++i) Dev(2).Step(1.f / 60);
    EXPECT_FALSE(twin.FromMaster(fromOld)) << "not for ever";
    EXPECT_TRUE(twin.FromMaster(fromNew));
}

// ---- the room's match properties ----

class MatchProperties : public nettest::NetDevices {
protected:
    // Keeps one entry per update received, repeats included, so its size tells how many property
    // changes were sent and not just which values ended up set.
    struct Updates : engine::relay::RelayCallbacks {
        std::vector<engine::relay::Properties> seen;
        void OnRoomPropertiesUpdate(const engine::relay::Properties& changed) override { seen.push_back(changed); }
    };
    // Runs `f` with device `i` current and hands back its result. The guard is released on return,
    // so anything that depends on the current device has to happen inside `f`.
    template <class F>
    auto As(int i, F f) {
        auto on = On(i);
        return f();
    }
};

TEST_F(MatchProperties, OnlyTheMasterWritesAndTheGameFlagIsSentOnlyWhenItChanges) {
    using match::PhotonPropertiesHelper;
    // Outside a room there are no properties to read, and the getters answer with false and 0.
    EXPECT_FALSE(As(0, [] { return PhotonPropertiesHelper::GetGameStartProperty(); })) << "outside a room";
    EXPECT_EQ(As(0, [] { return PhotonPropertiesHelper::GetRemainingTimePropety(); }), 0);
    ASSERT_TRUE(StartRelay());
    {
        auto on = On(2);  // the room manager asks the relay for the master's place
        engine::SceneObject::Create("Network").AddComponent<net::NetworkManager>();
    }
    Updates updates;
    {
        auto on = On(2);
        engine::relay::RelayClient::Of(Dev(2)).AddCallbackTarget(engine::SceneObject::Create("Listener"), updates);
    }
    // If this write got through, it would show up below as a fifth update.
    As(1, [] { PhotonPropertiesHelper::SetRoundTimeProperty(99); });  // not the master
    // Five writes should give four updates. The second flag write changes nothing and is dropped,
    // while the repeated time of 300 is sent again.
    As(0, [] {
        PhotonPropertiesHelper::SetGameStartProperty(true);
        PhotonPropertiesHelper::SetGameStartProperty(true);
        PhotonPropertiesHelper::SetRoundTimeProperty(300);
        PhotonPropertiesHelper::SetRoundTimeProperty(300);
        PhotonPropertiesHelper::SetNoOfRoundsPlayedProperty(1);
    });
    // Waiting for at least four and then settling gives an unwanted fifth update time to arrive
    // before the exact count is checked.
    ASSERT_TRUE(RunUntil([&] { return updates.seen.size() >= 4; }));
    Settle(0.2);
    EXPECT_EQ(updates.seen.size(), 4u) << "the flag once, the time twice, the rounds once";
    EXPECT_TRUE(As(2, [] { return PhotonPropertiesHelper::GetGameStartProperty(); }));
    EXPECT_EQ(As(2, [] { return PhotonPropertiesHelper::GetRemainingTimePropety(); }), 300);
    EXPECT_EQ(As(2, [] { return PhotonPropertiesHelper::GetNoOfRoundsPlayedProperty(); }), 1);

    // While a game runs nobody takes the master's place; once it ends anybody may.
    As(2, [] { PhotonPropertiesHelper::MakeMeMasterClientIfNeeded(); });
    Settle(0.2);
    EXPECT_EQ(engine::relay::RelayClient::Of(Dev(1)).CurrentRoom()->masterClientId, ActorOf(0));
    As(0, [] { PhotonPropertiesHelper::SetGameStartProperty(false); });
    // Device 2 decides from its own copy of the flag, so it has to see the game end before it asks
    // again; an earlier request would be turned down like the first.
    ASSERT_TRUE(RunUntil([&] { return !As(2, [] { return PhotonPropertiesHelper::GetGameStartProperty(); }); }));
    As(2, [] { PhotonPropertiesHelper::MakeMeMasterClientIfNeeded(); });
    ASSERT_TRUE(
        RunUntil([&] { return engine::relay::RelayClient::Of(Dev(1)).CurrentRoom()->masterClientId == ActorOf(2); }));

    // A player's ready status reads "Not Ready" until it is written.
    const engine::relay::Player zero =
        *As(0, [] { return engine::relay::RelayClient::Of(engine::Device::Current()).LocalPlayer(); });
    EXPECT_EQ(As(1, [] { return PhotonPropertiesHelper::GetMyReadyStatus(); }), "Not Ready");
    EXPECT_EQ(As(1, [&] { return PhotonPropertiesHelper::GetReadyStatusOf(zero); }), "Not Ready");
    As(0, [] { PhotonPropertiesHelper::ChangeMyReadyStatus("Ready"); });
    ASSERT_TRUE(RunUntil([&] {
        return As(1, [&] {
            for (const engine::relay::Player& p :
                 engine::relay::RelayClient::Of(engine::Device::Current()).CurrentRoom()->players)
                if (p.actorNumber == zero.actorNumber) return PhotonPropertiesHelper::GetReadyStatusOf(p) == "Ready";
            return false;
        });
    }));
}

// ---- chat ----

class RelayChat : public nettest::NetDevices {
protected:
    struct Heard {
        std::vector<std::pair<int, std::string>> lines;
        void On(const engine::relay::Player& from, const std::string& text) {
            lines.emplace_back(from.actorNumber, text);
        }
    };
    // The event is kept per device, so a handler is added under each guard. It captures the
    // shared_ptr by value, which keeps its record alive whatever happens to the map.
    void Listen() {
        for (int i = 0; i < Count(); ++i) {
            auto on = On(i);
            heard_[i] = std::make_shared<Heard>();
            std::shared_ptr<Heard> h = heard_[i];
            hud::PhotonChatPeer::broadcastMessageReceived.Get().Add(
                [h](const engine::relay::Player& from, const std::string& text) { h->On(from, text); });
        }
    }
    std::map<int, std::shared_ptr<Heard>> heard_;
};

// The text holds " : ", the same separator the HUD puts after a name, to show that a line is
// carried whole and not split there.
TEST_F(RelayChat, ALineReachesTheRoomWithItsTrueSenderAndAForgedOneIsDropped) {
    ASSERT_TRUE(StartRelay());
    const auto peers =
        MakeRelayObject("Chat", [](engine::SceneObject& o, int) { o.AddComponent<hud::PhotonChatPeer>(); });
    Listen();
    {
        auto on = On(1);
        hud::PhotonChatPeer::BroadcastMessageInRoom("gg : wp");
    }
    ASSERT_TRUE(RunUntil([&] { return heard_[0]->lines.size() == 1 && heard_[2]->lines.size() == 1; }));
    EXPECT_EQ(heard_[0]->lines[0], std::make_pair(ActorOf(1), std::string("gg : wp")));
    EXPECT_EQ(heard_[1]->lines.size(), 1u) << "the writer's own copy arrives too; the panel drops it";

    // Device 2 writes in device 1's name: the relay says who wrote it, so nobody shows it.
    {
        auto on = On(2);
        // Skips the normal send function and calls the receiving method directly with another
        // member's actor number. The receivers must compare that argument with the sender the
        // relay reports.
        peers[2]->GetComponent<hud::PhotonChatPeer>()->Call("ReceiveBroadcastMessageRpc", RpcTarget::All,
                                                            PlayerArg{ActorOf(1)}, std::string("I quit"));
    }
    Settle(0.4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(heard_[i]->lines.size(), 1u) << "device " << i;
}

TEST_F(RelayChat, ThePanelSendsTheTrimmedLineAndNothingForBlankInput) {
    ASSERT_TRUE(StartRelay());
    MakeRelayObject("Chat", [](engine::SceneObject& o, int) { o.AddComponent<hud::PhotonChatPeer>(); });
    Listen();
    hud::ChatPanel* panel = nullptr;
    engine::InputField* field = nullptr;
    {
        auto on = On(0);
        engine::SceneObject& object = engine::SceneObject::Create("ChatPanel");
        panel = &object.AddComponent<hud::ChatPanel>();
        field = &engine::SceneObject::Create("Input").AddComponent<engine::InputField>();
        panel->messageInputField = field;
        panel->MethodRegistration();
        // The blank line goes first on purpose: had it been sent, it would have arrived ahead of
        // "rush B" and been the first line heard.
        field->SetText("   ");
        panel->SendMessageButtonClicked();
        field->SetText("  rush B  ");
        panel->SendMessageButtonClicked();
    }
    ASSERT_TRUE(RunUntil([&] { return heard_[1]->lines.size() == 1; }));
    Settle(0.2);
    EXPECT_EQ(heard_[1]->lines[0].second, "rush B");
    EXPECT_EQ(heard_[1]->lines.size(), 1u) << "blank input sends nothing";
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(field->Object().ActiveSelf()) << "hidden after the send";
}

// The three seconds run from the newest line and not from the first, so a second line must restart
// the countdown on the device that shows it.
TEST_F(RelayChat, AReceivedLineShowsOnTheHudWithItsWritersNameUntilThreeSecondsAfterTheNewest) {
    ASSERT_TRUE(StartRelay());
    MakeRelayObject("Chat", [](engine::SceneObject& o, int) { o.AddComponent<hud::PhotonChatPeer>(); });
    struct Hud {
        hud::ChatPanel* panel = nullptr;
        engine::InputField* field = nullptr;
        engine::Text* line = nullptr;
    } huds[2];
    for (int i = 0; i < 2; ++i) {
        auto on = On(i);
        engine::SceneObject& hubObject = engine::SceneObject::Create("Menu");
        hubObject.SetActive(false);
        auto& hub = hubObject.AddComponent<frontend::MainMenuManager>();
        // The hub object stays inactive, so the test sets the instance itself, once under each
        // device's guard.
        frontend::MainMenuManager::Instance = &hub;
        huds[i].panel = &engine::SceneObject::Create("ChatPanel").AddComponent<hud::ChatPanel>();
        huds[i].field = &engine::SceneObject::Create("Input").AddComponent<engine::InputField>();
        huds[i].panel->messageInputField = huds[i].field;
        hub.chatPanel = huds[i].panel;
        engine::SceneObject& hudObject = engine::SceneObject::Create("Hud");
        hudObject.SetActive(false);
        auto& play = hudObject.AddComponent<hud::InGamePlayUi>();
        huds[i].line = &engine::SceneObject::Create("ChatLine", &hudObject.GetTransform()).AddComponent<engine::Text>();
        // The log, the panel and the play UI are all linked before the HUD object is activated,
        // since its start needs them.
        play.chatMessageLog = huds[i].line;
        hub.inGamePlayui = &play;
        hudObject.SetActive(true);  // its start subscribes the panel
    }
    Frame();
    auto say = [&](const std::string& typed) {
        auto on = On(0);
        huds[0].field->SetText(typed);
        huds[0].panel->SendMessageButtonClicked();
    };
    auto shown = [&](int i) { return huds[i].line->Object().ActiveSelf(); };
    // Sixty frames count as one second of game time. The short real sleep gives the relay a chance
    // to deliver between frames, which a tight loop might not.
    auto step = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };

    say("  gg : wp ");
    // The writer's line appears at once under "Me", without waiting for the relay; only the other
    // device shows the player's name.
    EXPECT_EQ(huds[0].line->text, "Me : gg : wp");
    ASSERT_TRUE(RunUntil([&] { return huds[1].line->text == "Player0 : gg : wp"; }));
    EXPECT_TRUE(shown(1));
    step(5);
    EXPECT_EQ(huds[0].line->text, "Me : gg : wp") << "the writer's own copy shows nothing more";

    // 120 frames are 2 s. With the 150 after the second line, the first is at least 4.5 s old and
    // would have timed out, but the newest is about 2.5 s old. The last 60 frames bring that to
    // about 3.5 s, past the limit.
    step(120);
    say("again");
    ASSERT_TRUE(RunUntil([&] { return huds[1].line->text == "Player0 : again"; }));
    step(150);
    EXPECT_TRUE(shown(1)) << "2.5 s after the newest line, over 4 s after the first";
    step(60);
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(0));
}

}  // namespace

}  // namespace relay_spawn_chat_test
