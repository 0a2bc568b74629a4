// What the player and weapon twins put on the wire: every LAN message id is the hash of its class,
// kind and name exactly as peers spell them (misspellings included), registered for its class and
// kind; every class declares its channel; the relay calls go by their fixed method names.

#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

#include "engine/fixture.h"
#include "game/player/player_animation_controller_twins.h"
#include "game/player/player_config_twins.h"
#include "game/player/player_health_twins.h"
#include "game/player/player_id_twins.h"
#include "game/weapons/basic_launcher_shooter_twins.h"
#include "game/weapons/weapon_manager_twins.h"

namespace twins_wire_test {

namespace {

using engine::lan::LanBehaviour;
using Kind = LanBehaviour::Kind;
using player::PlayerAnimationControllerLokar;
using player::PlayerConfigLokar;
using player::PlayerHealthLokar;
using player::PlayerIdLokar;
using weapons::BasicLauncherShooterLokar;
using weapons::WeaponManagerLokar;

// One expected message: the id the class uses, and the text from which that id must follow. The
// two are written down separately, so a change to either one alone is caught.
struct WireRow {
    Kind kind;
    std::uint32_t id;
    // Says which class the registry must name for this id, which guards against a message
    // registered under a neighbouring twin.
    std::type_index cls;
    // The kind word is "Cmd" for Command, "Rpc" for ClientCall and "Event" for Event.
    const char* text;  ///< class ":" kind word ":" name, as peers hash it
};

// Checks two things for every row: that the id equals the hash of the written text, and that a
// lookup by kind and id leads back to the class that declared it.
TEST(PlayerTwinWire, EveryLanMessageIsKnownByTheHashOfItsExactName) {
    using H = PlayerHealthLokar;
    using I = PlayerIdLokar;
    using C = PlayerConfigLokar;
    using A = PlayerAnimationControllerLokar;
    using W = WeaponManagerLokar;
    using S = BasicLauncherShooterLokar;
    // The odd spellings are part of the protocol, among them "CmdThrowGreande",
    // "CmdSendSendEquippedItems" and "EventanimationChanged". Correcting one letter changes the
    // hash, and a peer that still uses the old text would no longer recognise the message. A
    // message added to one of these twins needs a row here to be covered.
    const WireRow rows[] = {
        {Kind::Command, H::cmdSyncPlayerHealth.Id(), typeid(H), "PlayerHealthLokar:Cmd:CmdSyncPlayerHealth"},
        {Kind::Command, H::cmdSyncPlayerKevlarHealth.Id(), typeid(H),
         "PlayerHealthLokar:Cmd:CmdSyncPlayerKevlarHealth"},
        {Kind::Command, H::cmdSendLastShooterName.Id(), typeid(H), "PlayerHealthLokar:Cmd:CmdSendLastShooterName"},
        {Kind::ClientCall, H::rpcSetLastAmmoShooter.Id(), typeid(H), "PlayerHealthLokar:Rpc:RpcSetLastAmmoShooter"},
        {Kind::Event, H::eventPlayerHealthChanged.Id(), typeid(H), "PlayerHealthLokar:Event:EventPlayerHealthChanged"},
        {Kind::Event, H::eventPlayerKevlarHealthChanged.Id(), typeid(H),
         "PlayerHealthLokar:Event:EventPlayerKevlarHealthChanged"},

        {Kind::Command, I::cmdSendPlayerName.Id(), typeid(I), "PlayerIdLokar:Cmd:CmdSendPlayerName"},
        {Kind::Command, I::cmdSendPlayerAvatarName.Id(), typeid(I), "PlayerIdLokar:Cmd:CmdSendPlayerAvatarName"},
        {Kind::Command, I::cmdSendfbId.Id(), typeid(I), "PlayerIdLokar:Cmd:CmdSendfbId"},
        {Kind::Command, I::cmdSendTeamId.Id(), typeid(I), "PlayerIdLokar:Cmd:CmdSendTeamId"},
        {Kind::ClientCall, I::rpcSetReceivedPlayerTeamId.Id(), typeid(I),
         "PlayerIdLokar:Rpc:RpcSetReceivedPlayerTeamId"},

        {Kind::Command, C::cmdSendPlayerAvatarId.Id(), typeid(C), "PlayerConfigLokar:Cmd:CmdSendPlayerAvatarId"},
        {Kind::Command, C::cmdSendSendEquippedItems.Id(), typeid(C), "PlayerConfigLokar:Cmd:CmdSendSendEquippedItems"},
        {Kind::Event, C::eventSyncPlayerId.Id(), typeid(C), "PlayerConfigLokar:Event:EventSyncPlayerId"},
        {Kind::Event, C::eventSyncEquippedItems.Id(), typeid(C), "PlayerConfigLokar:Event:EventSyncEquippedItems"},

        {Kind::Command, A::cmdSendAnimationParameters.Id(), typeid(A),
         "PlayerAnimationControllerLokar:Cmd:CmdSendAnimationParameters"},
        {Kind::Command, A::cmdChangeAnimation.Id(), typeid(A), "PlayerAnimationControllerLokar:Cmd:CmdChangeAnimation"},
        {Kind::Event, A::eventanimationChanged.Id(), typeid(A),
         "PlayerAnimationControllerLokar:Event:EventanimationChanged"},
        {Kind::Event, A::eventAnimationValuesChanged.Id(), typeid(A),
         "PlayerAnimationControllerLokar:Event:EventAnimationValuesChanged"},

        {Kind::Command, W::cmdSendWeaponChanged.Id(), typeid(W), "WeaponManagerLokar:Cmd:CmdSendWeaponChanged"},
        {Kind::Command, W::cmdSendWeaponFire.Id(), typeid(W), "WeaponManagerLokar:Cmd:CmdSendWeaponFire"},
        {Kind::Command, W::cmdSendWeaponReload.Id(), typeid(W), "WeaponManagerLokar:Cmd:CmdSendWeaponReload"},
        {Kind::Command, W::cmdThrowGreande.Id(), typeid(W), "WeaponManagerLokar:Cmd:CmdThrowGreande"},
        {Kind::Command, W::cmdThrowGreandeParam.Id(), typeid(W), "WeaponManagerLokar:Cmd:CmdThrowGreandeParam"},
        {Kind::Command, W::cmdRemoterFire.Id(), typeid(W), "WeaponManagerLokar:Cmd:CmdRemoterFire"},
        {Kind::Command, W::cmdUpdateAmmoCount.Id(), typeid(W), "WeaponManagerLokar:Cmd:CmdUpdateAmmoCount"},
        {Kind::Command, W::cmdYouPickedUpWeaponOf.Id(), typeid(W), "WeaponManagerLokar:Cmd:CmdYouPickedUpWeaponOf"},
        {Kind::Event, W::eventWeaponChanged.Id(), typeid(W), "WeaponManagerLokar:Event:EventWeaponChanged"},
        {Kind::Event, W::eventWeaponFire.Id(), typeid(W), "WeaponManagerLokar:Event:EventWeaponFire"},
        {Kind::Event, W::eventWeaponReload.Id(), typeid(W), "WeaponManagerLokar:Event:EventWeaponReload"},
        {Kind::Event, W::eventThrowGrenade.Id(), typeid(W), "WeaponManagerLokar:Event:EventThrowGrenade"},
        {Kind::Event, W::eventThrowGrenadeParam.Id(), typeid(W), "WeaponManagerLokar:Event:EventThrowGrenadeParam"},
        {Kind::Event, W::eventRemoterFire.Id(), typeid(W), "WeaponManagerLokar:Event:EventRemoterFire"},
        {Kind::Event, W::eventUpdateAmmoCount.Id(), typeid(W), "WeaponManagerLokar:Event:EventUpdateAmmoCount"},
        {Kind::Event, W::eventYourWeaponPickedUp.Id(), typeid(W), "WeaponManagerLokar:Event:EventYourWeaponPickedUp"},

        {Kind::Command, S::cmdSendFireInfo.Id(), typeid(S), "BasicLauncherShooterLokar:Cmd:CmdSendFireInfo"},
        {Kind::Command, S::cmdSendBulletDirectionAndPosition.Id(), typeid(S),
         "BasicLauncherShooterLokar:Cmd:CmdSendBulletDirectionAndPosition"},
        {Kind::Command, S::cmdSendBulletHit.Id(), typeid(S), "BasicLauncherShooterLokar:Cmd:CmdSendBulletHit"},
        {Kind::Event, S::eventFireInfoSend.Id(), typeid(S), "BasicLauncherShooterLokar:Event:EventFireInfoSend"},
        {Kind::Event, S::eventBulletDirectionAndPositionSend.Id(), typeid(S),
         "BasicLauncherShooterLokar:Event:EventBulletDirectionAndPositionSend"},
        {Kind::Event, S::eventBulletHitSend.Id(), typeid(S), "BasicLauncherShooterLokar:Event:EventBulletHitSend"},
    };
    for (const WireRow& row : rows) {
        // Puts the message text into every failure of this round, since a bare number would not
        // tell which row failed.
        SCOPED_TRACE(row.text);
        // The hash is computed afresh from the literal, so the test does not depend on the strings
        // inside the twins.
        EXPECT_EQ(row.id, engine::net::NameHash(row.text));
        // Starts as void, which no row uses. If the lookup finds nothing and leaves it alone, the
        // class comparison fails too instead of matching a value from an earlier row.
        std::type_index cls = typeid(void);
        // The kind is part of the lookup, so a command registered as an event is not found here
        // even when its id is right. The class comes back through the pointer.
        EXPECT_NE(LanBehaviour::FindMessage(row.kind, row.id, &cls), nullptr) << "registered under its kind";
        EXPECT_EQ(cls, row.cls) << "for its own class";
    }
}

// The hash test says nothing about how messages travel, so the channel of each class is pinned
// here on its own.
TEST(PlayerTwinWire, EveryLanClassDeclaresItsChannelForThePeersTest) {
    // Identity, health and weapon manager must declare 4, the other three 0. The pair type has to
    // stay comparable with the elements of ClassChannels, because whole pairs are searched for.
    const std::pair<std::string, std::uint8_t> declared[] = {
        {"PlayerHealthLokar", 4},  {"PlayerIdLokar", 4},
        {"PlayerConfigLokar", 0},  {"PlayerAnimationControllerLokar", 0},
        {"WeaponManagerLokar", 4}, {"BasicLauncherShooterLokar", 0},
    };
    const auto channels = LanBehaviour::ClassChannels();
    for (const auto& entry : declared) {
        SCOPED_TRACE(entry.first);
        // Name and channel are matched together, so a class that is listed with another channel
        // fails just like one that is not listed. Further classes in the list do no harm.
        EXPECT_NE(std::find(channels.begin(), channels.end(), entry), channels.end());
    }
}

// Unlike the two tests above, which read only static data, this one creates components and so
// needs the device fixture.
class PlayerTwinRelayNames : public enginetest::DeviceTest {};

// All six relay twins sit on one object and only their name fields are read; nothing is sent. The
// expected values are literals, so renaming a method together with its field still fails here.
TEST_F(PlayerTwinRelayNames, EachRelayTwinCallsByItsFixedMethodNames) {
    auto& o = engine::SceneObject::Create("avatar");
    const auto& health = o.AddComponent<player::PlayerHealthPhoton>();
    // The relay finds the receiving method by this text, so a changed name would leave calls from
    // other peers without a match.
    EXPECT_EQ(health.setHealthMethodName, "SetHealth");
    EXPECT_EQ(health.setKevlarHealthMethodName, "SetKevlarHealth");
    EXPECT_EQ(health.setAmmoShooterMethodName, "SetLastAmmoShooter");

    const auto& identity = o.AddComponent<player::PlayerIdPhoton>();
    EXPECT_EQ(identity.setPlayerNameMethodName, "SetReceivedPlayerName");
    EXPECT_EQ(identity.setPlayerFbIdMethodName, "SetReceivedPlayerFbId");
    EXPECT_EQ(identity.setPlayerAvatarNameMethodName, "SetReceivedPlayerAvatarName");
    // The team call keeps an "Rpc" prefix that the other three identity calls lack, just like the
    // logic method that receives it.
    EXPECT_EQ(identity.setPlayerTeamIdMethodName, "RpcSetReceivedPlayerTeamId");

    const auto& config = o.AddComponent<player::PlayerConfigPhoton>();
    // Both names match the methods of the outfit logic that take the data in.
    EXPECT_EQ(config._receivePlayerAvatarIdMethodName, "ReceivePlayerAvatarId");
    EXPECT_EQ(config._receiveEquippedItemsMethodName, "ReceiveEquippedItems");

    const auto& animation = o.AddComponent<player::PlayerAnimationControllerPhoton>();
    EXPECT_EQ(animation.changeAnimationMethodName, "ChangeAnimation");
    // The same method takes both parameters in one call, so there is a single name for the pair.
    EXPECT_EQ(animation.setParametersMethodName, "SetReceivedAnimationParameterValues");

    const auto& weapons = o.AddComponent<weapons::WeaponManagerPhoton>();
    // Here the word is spelled "Grenade", while the LAN command for a throw has "Greande". The
    // transports have separate names, and a correction must not be carried from one to the other.
    EXPECT_EQ(weapons.grenadeThrowMethod, "OnThrowGrenade");
    EXPECT_EQ(weapons.remoterFireMethod, "OnRemoterFire");
    EXPECT_EQ(weapons.pickupWeaponMethod, "ReceiveYouPickedUpWeaponOf");
    // The change call ends in "Listener", unlike the fire and reload calls below it; the endings
    // follow no common rule, so copy each name exactly.
    EXPECT_EQ(weapons.weaponChangeMethod, "OnWeaponChangedListener");
    EXPECT_EQ(weapons.weaponFireMethod, "OnWeaponFire");
    EXPECT_EQ(weapons.weaponReloadMethod, "OnWeaponReload");
    EXPECT_EQ(weapons.weaponAmmoCountReceiveMethod, "ReceiveWeaponAmmoCount");

    const auto& shots = o.AddComponent<weapons::BasicLauncherShooterPhoton>();
    // The hit call is named for receiving, while the other two end in "Listener".
    EXPECT_EQ(shots.onReceiveBulletHitMethodName, "OnReceiveBulletHit");
    EXPECT_EQ(shots.onSyncBulletMethodName, "OnSyncBulletDirectionAndPositionListener");
    EXPECT_EQ(shots.fireSendMethodName, "OnSendFireInfoListener");
}

}  // namespace

}  // namespace twins_wire_test
