// The shot relay: a hit reported by the acting copy is applied there at once, forwarded through
// the twin, and applied on receipt only by copies that are neither this device's player nor a
// bot, with the gun that is current on the receiving device.

#include "game/player/player_health.h"
#include "game/player/propack_effector.h"
#include "game/weapons/fire_fixture.h"

namespace fire_relay_test {

using namespace firetest;

namespace {

class FireRelayTest : public FireTest {};

// A kind of receiving copy, and whether a message that reaches it may change the target's health.
struct Receiver {
    const char* name;
    Kind kind;
    bool applies;
};

TEST_F(FireRelayTest, AReceivedHitCountsOnlyOnCopiesThatDidNotSendIt) {
    const Receiver cases[] = {
        {"a remote copy of the shooter", Kind::Remote, true},
        {"the bot's own copy, hearing its echo", Kind::Bot, false},
    };
    for (const Receiver& c : cases) {
        SCOPED_TRACE(c.name);
        Shooter shooter = MakeShooter(c.kind, true);
        Avatar target = MakeTarget();
        Start(shooter, target);
        int replays = 0;
        // Counts how often the receiving copy's weapon raises its fire event.
        shooter.avatar.weapon->fire.Add(shooter.avatar.weapon, [&replays] { ++replays; });

        // The listener is called directly, as if the twin had just delivered the message. The bot
        // already applied this hit when it fired, so applying the echo too would charge the target
        // twice.
        shooter.relay->Mediator()->OnSendFireInfoListener(kTargetId, weapons::DamageParameters::kHeadAccessoryNo);
        EXPECT_FLOAT_EQ(target.health->_health, c.applies ? kBotMax - 15 : kBotMax);
        EXPECT_EQ(replays, c.applies ? 1 : 0) << "the receiving copy plays the shot";
        shooter.relay->Mediator()->OnReceiveBulletHit(kTargetId, 3);
        // Three further pellets cost 10 each on top of the 15 for the head shot, 45 in all on the
        // remote copy.
        EXPECT_FLOAT_EQ(target.health->_health, c.applies ? kBotMax - 15 - 30 : kBotMax);

        EXPECT_TRUE(shooter.twin->sent.empty()) << "a receiver sends nothing on";
        engine::Destroy(*shooter.avatar.root);
        engine::Destroy(*target.root);
        Frame();
    }
}

TEST_F(FireRelayTest, TheReceiverUsesTheGunInHandThere) {
    Shooter remote = MakeShooter(Kind::Remote, true);
    Avatar target = MakeTarget();
    Start(remote, target);
    auto& other = engine::SceneObject::Create("Pistol", &remote.avatar.root->GetTransform());
    auto& pistol = other.AddComponent<weapons::WeaponCommonProperties>();
    pistol.weaponId = 9;
    pistol.SetDamage(50);
    // The message carries just a target id and an accessory number, so the receiver has to look up
    // the gun itself, when the message arrives. Swapping the gun here changes both the damage and
    // the recorded source.
    remote.avatar.hub->weaponManager->currentWeapon = &pistol;

    remote.relay->Mediator()->OnSendFireInfoListener(kTargetId, 1);

    // The pistol's damage of 50 costs a bot 5 health units on an armour hit.
    EXPECT_FLOAT_EQ(target.health->_health, kBotMax - 5);
    EXPECT_EQ(target.health->GetDamageParameters().sourceId, 9);
}

TEST_F(FireRelayTest, TheActingCopyAppliesAndForwardsAtOnce) {
    Shooter bot = MakeShooter(Kind::Bot, true);
    Avatar target = MakeTarget();
    Start(bot, target);

    // The relay is driven without the firer, so the messages and the damage seen below come from
    // these three calls alone.
    bot.relay->SendFireInfo(kTargetId, 1);
    bot.relay->SendBulletHit(kTargetId, 2);
    bot.relay->SendBulletDirectionAndPosition({1, 2, 3}, engine::Quaternion::Identity());

    EXPECT_EQ(bot.twin->sent, (std::vector<std::string>{"fire 2 1", "hits 2 2", "pose"}));
    // The single hit costs 10 and the two counted pellets 20. The pose is forwarded in its turn
    // but costs no health.
    EXPECT_FLOAT_EQ(target.health->_health, kBotMax - 10 - 20);
}

TEST_F(FireRelayTest, APelletCountOnAProPackWearerLandsAsOnArmour) {
    Shooter bot = MakeShooter(Kind::Bot);
    Avatar target = MakeTarget();
    Start(bot, target);
    target.hub->propackEffector->ReceivePropackStatus(true);
    if (!target.hub->propackEffector->IsProPackAvailable()) GTEST_SKIP() << "the pro pack cannot be switched here";

    bot.relay->SendBulletHit(kTargetId, 1);

    // A counted pellet is normally recorded with accessory 0; on a wearer of the pack it is
    // recorded as 1, the number for armour.
    EXPECT_EQ(target.health->GetDamageParameters().detectedAccessoryNo, 1);
}

TEST_F(FireRelayTest, HitsWithoutAGunOrAKnownTargetAreDropped) {
    Shooter bot = MakeShooter(Kind::Bot);
    Avatar target = MakeTarget();
    Start(bot, target);

    // The gun is still in hand for this call, so the unknown id alone must stop it. The two calls
    // after the gun is taken away name a known target, so there it is the missing gun.
    bot.relay->SendFireInfo(99, 1);  // nobody of that id
    bot.avatar.hub->weaponManager->currentWeapon = nullptr;
    bot.relay->SendFireInfo(kTargetId, 1);
    bot.relay->SendBulletHit(kTargetId, 4);

    EXPECT_FLOAT_EQ(target.health->_health, kBotMax);
}

TEST_F(FireRelayTest, AccessoriesByColliderTag) {
    const std::pair<const char*, int> tags[] = {
        {"Armour", 1}, {"Shield", 2}, {"head", 3}, {"Untagged", 255}, {"", 255}};
    for (const auto& [tag, number] : tags) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(weapons::AccessoryInformation::GetAccesoryNo(tag), number);
        // The shield's number is the single one that blocks damage. The fallback 255 does not,
        // which is why a shot at untagged legs still hurts.
        EXPECT_EQ(weapons::AccessoryInformation::IsDamageApplicable(number), number != 2);
    }
}

TEST_F(FireRelayTest, ADamageDealerSkipsIgnoredTags) {
    auto& dealer = engine::SceneObject::Create("Rocket").AddComponent<weapons::DamageBase>();
    // Tags in this list are exempt from the dealer's damage; a tag that is not listed, such as the
    // foe's, passes the check.
    dealer.IgnoreTag = {"Player"};
    auto& friendObject = engine::SceneObject::Create("Friend");
    friendObject.SetTag("Player");
    auto& foe = engine::SceneObject::Create("Foe");
    foe.SetTag("Enemy");
    EXPECT_FALSE(dealer.DoDamageCheck(friendObject));
    EXPECT_TRUE(dealer.DoDamageCheck(foe));
}

}  // namespace

}  // namespace fire_relay_test
