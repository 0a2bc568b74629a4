// Hit-scan firing with real rays: whom a shot reports, what a shield, a wall, the game mode and
// extra pellets change, what remote copies draw, and how far a melee swing reaches.

#include "engine/physics/rigidbody.h"
#include "game/player/player_health.h"
#include "game/weapons/fire_fixture.h"

namespace fire_raycast_test {

using namespace firetest;

namespace {

class FireRaycastTest : public FireTest {};

// One aimed height with the accessory number and the health loss it must give; 255 is the number
// for a collider whose tag names no known part.
struct BodyHit {
    const char* name;
    float height;
    int accessory;
    float lost;  ///< health units
};

TEST_F(FireRaycastTest, ABotsShotHurtsThePartItStrikes) {
    const BodyHit cases[] = {
        {"head", kHead, 3, 15},
        {"armour", kChest, 1, 10},
        {"untagged legs", kLegs, 255, 10},
    };
    // Each case fires with a new pair of avatars, so health starts full and the twin's list starts
    // empty. Nothing carries over from the case before.
    for (const BodyHit& c : cases) {
        SCOPED_TRACE(c.name);
        Shooter bot = MakeShooter(Kind::Bot, true);
        Avatar target = MakeTarget();
        Start(bot, target);
        AimAt(bot, c.height);

        bot.firer->fire();

        // The twin records each message as text: the verb, the target's id, then the accessory
        // number. A head shot on player 2 therefore reads "fire 2 3".
        EXPECT_EQ(bot.twin->sent, std::vector<std::string>{"fire 2 " + std::to_string(c.accessory)});
        EXPECT_FLOAT_EQ(target.health->_health, kBotMax - c.lost);
        const weapons::DamageParameters& hit = target.health->GetDamageParameters();
        EXPECT_EQ(hit.detectedAccessoryNo, c.accessory);
        EXPECT_EQ(hit.sourceId, kGunId) << "the record names the gun, not the shooter";
        EXPECT_EQ(hit.originalSource.Get(), &bot.avatar.root->GetTransform());
        EXPECT_EQ(hit.damageType, weapons::DamageParameters::DamageType::bullet);
        // The next case puts its avatars in the same place under the same ids, so this pair has to
        // go, and a frame has to pass, before they are made.
        engine::Destroy(*bot.avatar.root);
        engine::Destroy(*target.root);
        Frame();
    }
}

TEST_F(FireRaycastTest, AShotStartsAtABotsGunNotAtItsEye) {
    Shooter bot = MakeShooter(Kind::Bot, true);
    Avatar target = MakeTarget();
    Start(bot, target);
    // The eye looks away from the target; the laser at the muzzle still points at the chest.
    bot.firer->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    bot.firer->fire();
    // A ray cast from the turned eye would run along +x, miss the target and leave the list empty.
    // The chest hit, accessory 1, can only come from the muzzle.
    EXPECT_EQ(bot.twin->sent, std::vector<std::string>{"fire 2 1"});
}

TEST_F(FireRaycastTest, EveryPelletThatStrikesAShieldIsNoHit) {
    Shooter bot = MakeShooter(Kind::Bot, true);
    Avatar target = MakeTarget();
    // The plate stands half a unit in front of the body on the shooter's side, centred on chest
    // height, so the rays meet it first. Its tag gives accessory 2, the one number for which
    // damage does not apply.
    Shape(target, "Shield", "Shield", {0, kChest, -0.5f}, {0.8f, 1.2f, 0.05f});
    Start(bot, target);
    bot.firer->projectilecount = 5;

    bot.firer->fire();

    // The streamed message is evaluated only when the expectation fails, and then the list has an
    // element, so front() is never called on an empty vector.
    EXPECT_TRUE(bot.twin->sent.empty()) << bot.twin->sent.front();
    EXPECT_FLOAT_EQ(target.health->_health, kBotMax);
}

TEST_F(FireRaycastTest, PelletsAfterTheFirstAreCountedPerTarget) {
    Shooter bot = MakeShooter(Kind::Bot, true);
    Avatar target = MakeTarget();
    Start(bot, target);
    bot.firer->projectilecount = 5;

    bot.firer->fire();

    // Of five pellets the first goes out as a normal hit with its accessory, and the other four
    // are gathered into one count for player 2. At 10 health units a pellet that costs 10 + 40 =
    // 50.
    EXPECT_EQ(bot.twin->sent, (std::vector<std::string>{"fire 2 1", "hits 2 4"}));
    EXPECT_FLOAT_EQ(target.health->_health, kBotMax - 10 - 40);
    // The count is applied after the first pellet and overwrites its record, so the 1 left by the
    // chest hit is replaced by 0.
    EXPECT_EQ(target.health->GetDamageParameters().detectedAccessoryNo, 0) << "a pellet count is never a head shot";
}

TEST_F(FireRaycastTest, ASinglePelletNeverSendsACount) {
    Shooter bot = MakeShooter(Kind::Bot, true);
    Avatar target = MakeTarget();
    Start(bot, target);
    bot.firer->fire();
    // No frame passes between the two shots, yet both are reported in full. The count of extra
    // pellets belongs to one call of fire() and does not build up across calls.
    bot.firer->fire();
    EXPECT_EQ(bot.twin->sent, (std::vector<std::string>{"fire 2 1", "fire 2 1"}));
}

TEST_F(FireRaycastTest, AHitTheGameModeForbidsSendsNothing) {
    Shooter bot = MakeShooter(Kind::Bot, true);
    Avatar target = MakeTarget();
    Start(bot, target);
    auto rules = std::make_shared<hubtest::Rules>();
    // The refusal is set on the shooter's hub after start-up, so fire() has to consult the rules
    // at the moment of the shot. It stops both the message and the local damage.
    rules->fire = false;
    bot.avatar.hub->playerAbilityParameters = rules;

    bot.firer->fire();

    EXPECT_TRUE(bot.twin->sent.empty());
    EXPECT_FLOAT_EQ(target.health->_health, kBotMax);
}

TEST_F(FireRaycastTest, OnlyTheFirstPelletOnAWallSendsTheFireMessage) {
    Shooter bot = MakeShooter(Kind::Bot, true);
    Avatar target = MakeTarget();
    Start(bot, target);
    coretest::WeaponTwin& weaponTwin = *bot.weaponTwin;
    bot.firer->mask |= 1;  // the world
    auto& wall = engine::SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({0, 1, 5});
    // The box is 0.2 deep around z 5 and covers heights from -1 to 3, so it stands across the line
    // from the muzzle to the target's chest.
    wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.2f});

    bot.firer->projectilecount = 3;
    bot.firer->fire();  // every pellet on the wall
    // A wall has no player id, so the message is the bare word and travels through the weapon's
    // twin, not the relay's. Three pellets on the wall still make one message.
    EXPECT_EQ(weaponTwin.sent, std::vector<std::string>{"fire"});
    engine::Destroy(wall);
    // The wall must be gone before the second shot, or the ray could still meet it and send
    // another message.
    Frame();
    AimAt(bot, 4);  // over the target's head
    bot.firer->fire();
    // The list is not cleared between the shots, so a size of 1 means the second shot added
    // nothing.
    EXPECT_EQ(weaponTwin.sent.size(), 1u) << "a shot that hits nothing sends nothing";

    EXPECT_TRUE(bot.twin->sent.empty());
    EXPECT_FLOAT_EQ(target.health->_health, kBotMax);
}

TEST_F(FireRaycastTest, ARemoteCopyOnlyDrawsTracersFromItsMuzzle) {
    Shooter remote = MakeShooter(Kind::Remote, true, false);
    Avatar target = MakeTarget();
    Start(remote, target);
    engine::SceneObject& tracer = EffectTemplate("Tracer");
    remote.firer->bulletTracer = &tracer;
    remote.firer->projectilecount = 3;
    // The turned gun points along +x while the target lies along +z, so the tracers' direction
    // shows whether they follow the gun.
    remote.avatar.weapon->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Frame();  // the tracer pose follows the gun after movement

    remote.firer->fire();

    EXPECT_TRUE(remote.twin->sent.empty());
    EXPECT_FLOAT_EQ(target.health->_health, kBotMax);
    // Each of the three pellets gets its own tracer from the pool, although the copy reports and
    // damages nothing.
    EXPECT_EQ(bullets->CountSpawned(), 3);
    int tracers = 0;
    for (engine::SceneObject* o : engine::AllObjects(false)) {
        // Searching backwards from position 0 is a prefix test, so a spawned copy counts even if
        // its name goes on after the template's.
        if (o->Name().rfind("Tracer", 0) != 0) continue;
        ++tracers;
        EXPECT_LT(engine::Vector3::Distance(o->GetTransform().Position(), remote.laser->GetTransform().Position()),
                  1e-4f);
        EXPECT_NEAR(o->GetTransform().Forward().x, 1, 1e-4f) << "along the gun";
    }
    EXPECT_EQ(tracers, 3);
}

TEST_F(FireRaycastTest, ARemoteCopyWithoutAGunDrawsNothing) {
    Shooter remote = MakeShooter(Kind::Remote, true, false);
    Avatar target = MakeTarget();
    Start(remote, target);
    // The template is set so that the missing gun is the only thing that can keep the pool unused.
    remote.firer->bulletTracer = &EffectTemplate("Tracer");
    remote.avatar.hub->weaponManager->currentWeapon = nullptr;
    remote.firer->fire();
    EXPECT_EQ(bullets->CountSpawned(), 0);
}

TEST_F(FireRaycastTest, OnlyTheLocalPlayersOwnShotsDrawImpacts) {
    Shooter bot = MakeShooter(Kind::Bot, true);
    Avatar target = MakeTarget();
    Start(bot, target);
    // Both templates are set and the target stands in the line of fire, so a count of zero comes
    // from the shooter being a bot and not from a missing effect.
    bot.firer->impactblood = &EffectTemplate("Blood");
    bot.firer->impactnormal = &EffectTemplate("Dust");
    bot.firer->fire();
    EXPECT_EQ(bullets->CountSpawned(), 0) << "a bot draws no impact";
}

TEST_F(FireRaycastTest, TheLocalPlayerAimsThroughItsViewAndMarksWhatItHits) {
    MakeController();
    Shooter me = MakeShooter(Kind::OfflinePlayer, true, true);
    // The hub makes its player local only after a start-up wait and with a match controller
    // present. A wait of one second is well covered by the 2.5 s run below.
    me.avatar.hub->waitTime = 1;
    me.avatar.hub->serverExtraWaitTime = 0;
    Avatar target = MakeTarget();
    Start(me, target);
    Run(2.5f);
    // The rest of the test depends on the local player's path through fire(), so it stops here if
    // the start-up did not get that far.
    ASSERT_TRUE(me.avatar.hub->IsLocalPlayer());
    engine::SceneObject& blood = EffectTemplate("Blood");
    engine::SceneObject& dust = EffectTemplate("Dust");
    me.firer->impactblood = &blood;
    me.firer->impactnormal = &dust;
    me.firer->mask |= 1;
    int shots = 0;
    me.firer->fireEvent.Add(me.firer, [&shots] { ++shots; });
    // The muzzle points away; the view looks at the target's chest.
    me.laser->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    me.firer->GetTransform().SetPositionAndRotation({0, kChest, 0.5f}, engine::Quaternion::Identity());

    me.firer->fire();

    // This is the reverse of the bot's rule: the ray leaves from the firer's own transform, and a
    // ray from the turned muzzle would have missed.
    EXPECT_EQ(me.twin->sent, std::vector<std::string>{"fire 2 1"});
    EXPECT_EQ(shots, 1);
    // Find looks under the target's root, so the mark must have been made a child of the player to
    // be found.
    engine::Transform* mark = target.root->GetTransform().Find("Blood");
    ASSERT_NE(mark, nullptr) << "the blood rides on the struck player";
    EXPECT_NEAR(mark->Forward().z, -1, 1e-4f) << "sprayed back along the normal";

    auto& wall = engine::SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({0, 1, 5});
    wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.2f});
    me.firer->fire();
    ASSERT_NE(wall.GetTransform().Find("Dust"), nullptr);
    // Dust lays its up axis along the surface normal, where blood uses its forward axis. The wall
    // faces the shooter, so both come out as -1 on z.
    EXPECT_NEAR(wall.GetTransform().Find("Dust")->Up().z, -1, 1e-4f) << "standing on the wall's face";
    EXPECT_EQ(me.twin->sent.size(), 1u) << "a wall hit goes to the weapon manager, not the relay";
    EXPECT_EQ(shots, 2);
}

// Three units from the eye; from a third-person camera behind the player, three units from the
// player, where the weapon is.
TEST_F(FireRaycastTest, AMeleeSwingReachesThreeUnits) {
    // The cases lie half a unit either side of the limit of three, once with the camera at the eye
    // and once with it 2.4 behind.
    struct Reach {
        float distance;
        float cameraBehind;  ///< how far the shooter's camera sits behind its eye
        bool hurts;
    };
    for (Reach c : {Reach{2.5f, 0, true}, Reach{3.5f, 0, false}, Reach{2.5f, 2.4f, true}, Reach{3.5f, 2.4f, false}}) {
        SCOPED_TRACE(std::to_string(c.distance) + " behind " + std::to_string(c.cameraBehind));
        Shooter bot = MakeShooter(Kind::Bot, true);
        // At 2.4 behind the eye the camera sits at z -2.1, so a target 2.5 from the eye is 4.9
        // from the camera. A swing measured from the camera would miss it.
        if (c.cameraBehind > 0) bot.firer->GetTransform().SetLocalPosition({0, kChest, 0.3f - c.cameraBehind});
        // For a distance of 2.5 the body's centre goes to z 2.95 and its chest face to 2.8, which
        // is 2.5 from the eye at 0.3.
        Avatar target = MakeTarget(Kind::Bot, c.distance + 0.3f + 0.15f);  // eye at z 0.3, chest 0.15 deep
        Start(bot, target);
        bot.firer->fireMelee();
        EXPECT_EQ(bot.twin->sent.size(), c.hurts ? 1u : 0u);
        EXPECT_FLOAT_EQ(target.health->_health, c.hurts ? kBotMax - 10 : kBotMax);
        engine::Destroy(*bot.avatar.root);
        engine::Destroy(*target.root);
        Frame();
    }
}

TEST_F(FireRaycastTest, AMeleeSwingPushesABodyAndMarksWhatItStrikes) {
    Shooter bot = MakeShooter(Kind::Bot, true);
    Avatar target = MakeTarget(Kind::Bot, 30);
    Start(bot, target);
    bot.firer->mask |= 1;
    engine::SceneObject& puff = EffectTemplate("Puff");
    bot.firer->impactmelee = &puff;
    auto& crate = engine::SceneObject::Create("Crate");
    // The crate is one unit deep, so its near face is at z 1.5, about 1.2 from the eye and within
    // reach. The player at 30 is far outside it.
    crate.GetTransform().SetPosition({0, kChest, 2});
    crate.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    auto& body = crate.AddComponent<engine::Rigidbody>();
    // Without gravity the crate stays at chest height while time runs before and after the swing.
    body.SetUseGravity(false);
    Run(0.1f);

    bot.firer->fireMelee();
    // Time has to run after the swing so that the physics step can turn the push into a velocity.
    Run(0.1f);

    EXPECT_GT(body.Velocity().z, 0) << "pushed away from the swing";
    EXPECT_TRUE(bot.twin->sent.empty()) << "a swing at anything but a player sends nothing";
    ASSERT_EQ(crate.GetTransform().ChildCount(), 1) << "the puff rides on what was struck";
    EXPECT_EQ(crate.GetTransform().GetChild(0).Object().Name(), puff.Name());
}

TEST_F(FireRaycastTest, CopiesOfOtherPlayersAlsoHitTheirLayer) {
    Shooter bot = MakeShooter(Kind::Bot);
    const int body = bot.firer->mask;
    bot.firer->SetMask(true);
    // Passing true leaves the mask as it was, and passing false adds the player layer's bit to it
    // without dropping the others.
    EXPECT_EQ(bot.firer->mask, body);
    bot.firer->SetMask(false);
    EXPECT_EQ(bot.firer->mask, body | (1 << foundation::Constants::kPlayerLayer));
}

}  // namespace

}  // namespace fire_raycast_test
