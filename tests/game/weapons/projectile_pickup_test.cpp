// Dropped guns: the registry by pickup id, expiry, the round's end, the prompt a local player gets
// when touching one, and its button.

#include "engine/ui/selectable.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/weapons/core_fixture.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/projectile_fixture.h"

namespace projectile_pickup_test {

using namespace projectiletest;

namespace {

// Sets up dropped guns and everything that reacts to them: a gun template for the pool, the pickup
// manager, a menu that points to the HUD, and the collision response. Drop spawns, names and
// registers a gun, and the tests then touch it, press the button, report a pickup or let time run.
// They read the outcome from the manager's registry by id, the pool and the HUD's prompt fields.
// Tests with a prompt need Local first, since only a living local player is offered a gun, and
// Wire has to come before the pickup it should record.
class ProjectilePickupTest : public ProjectileTest {
protected:
    ProjectilePickupTest() {
        gunTemplate = engine::SceneObject::CreateTemplate("LooseAKM");
        gunTemplate->AddComponent<engine::SphereCollider>().SetTrigger(true);
        gunTemplate->AddComponent<weapons::WeaponForPickUp>();
        manager = &engine::SceneObject::Create("GunPickupManager").AddComponent<weapons::GunPickupManager>();
        auto& menuObject = engine::SceneObject::Create("Menu");
        menu = &menuObject.AddComponent<frontend::MainMenuManager>();
        hud = &engine::SceneObject::Create("Hud").AddComponent<hud::InGamePlayUi>();
        menu->inGamePlayui = hud;
        response->_playerObjectProvider = provider;
    }

    /// A loose gun from the pool, as the drop at death makes it, under `id`.
    weapons::WeaponForPickUp& Drop(const std::string& id, const std::string& weaponName = "AKM") {
        // The result of GetComponent is dereferenced unchecked, which holds because the template
        // was given a WeaponForPickUp before any spawn.
        auto& gun =
            *pool->Spawn(*gunTemplate, {}, engine::Quaternion::Identity()).GetComponent<weapons::WeaponForPickUp>();
        // The object's name is the gun's name: the prompt shows it, and a name such as
        // "FragGrenade" keeps the prompt from opening.
        gun.Object().SetName(weaponName);
        manager->RegisterWeaponForPickup(gun, id);
        return gun;
    }

    /// This device's player, alive and local (that takes a match and its start-up).
    Avatar Local(bool proPack) {
        // A test that needs the match earlier, for a bot say, may already have made the
        // controller, so it is made here only once.
        if (!controller) MakeController();
        Avatar a = Victim(8, "Me", {0, 0, 0}, Kind::OfflinePlayer);
        // These 9.3 s also count for guns already on the ground. A gun dropped before this call
        // has used up 9.3 s of its 20 s and can still be touched afterwards.
        Run(9.3f);
        if (proPack) a.hub->propackEffector->ReceivePropackStatus(true);
        return a;
    }

    /// A twin of the player's weapon manager that records what it would tell the other devices.
    static coretest::WeaponTwin& Wire(Avatar& a) {
        // The twin is added to a player that already exists, so CreateInstance has to run after
        // this line for the mediator to find it.
        auto& twin = a.root->AddComponent<coretest::WeaponTwin>();
        twin.ownedHere = true;
        weapons::WeaponManagerMediator::CreateInstance(*a.hub->weaponManager);  // joins the late twin
        return twin;
    }

    // Stays out of play itself; Drop passes it to the pool as the pattern for each gun.
    std::unique_ptr<engine::SceneObject> gunTemplate;
    weapons::GunPickupManager* manager = nullptr;
    frontend::MainMenuManager* menu = nullptr;
    hud::InGamePlayUi* hud = nullptr;
    std::shared_ptr<weapons::WeaponPickUpCollisionResponse> response =
        std::make_shared<weapons::WeaponPickUpCollisionResponse>();
};

TEST_F(ProjectilePickupTest, TheRoundsEndRemovesEveryRegisteredGun) {
    weapons::WeaponForPickUp& a = Drop("10");
    weapons::WeaponForPickUp& b = Drop("11");
    weapons::WeaponForPickUp& c = Drop("20");
    manager->OnRoundCompleted();
    EXPECT_TRUE(manager->weaponsForPickUp.empty());
    // The guns are still read after their removal, because they go back to the pool and are not
    // destroyed.
    for (auto* gun : {&a, &b, &c}) {
        EXPECT_FALSE(gun->Object().ActiveSelf());
        EXPECT_FALSE(pool->IsSpawned(gun->Object())) << "back in the pool";
    }
}

// Players 1 and 12 can both drop a gun "123"; the second is never registered.
TEST_F(ProjectilePickupTest, AGunWhoseIdWasTakenStillExpires) {
    weapons::WeaponForPickUp& first = Drop("123");
    // Puts 5 s between the two drops so that their expiries can be told apart.
    Run(5);
    weapons::WeaponForPickUp& second = Drop("123");
    EXPECT_EQ(manager->weaponsForPickUp.at("123").Get(), &first) << "the first registration stays";
    // The clock is now at 20.1 s: the first gun is 20.1 s old and gone, the second only 15.1 s old
    // and still there.
    Run(15.1f);
    EXPECT_FALSE(first.Object().ActiveSelf()) << "20 s after its placement";
    EXPECT_TRUE(second.Object().ActiveSelf());
    // Empty although the second gun still lies there, as its id was taken and it never got an
    // entry.
    EXPECT_TRUE(manager->weaponsForPickUp.empty());
    // Brings the second gun to 20.1 s. Its expiry cannot depend on the registry, which has no
    // entry for it.
    Run(5);
    EXPECT_FALSE(second.Object().ActiveSelf());
    EXPECT_FALSE(pool->IsSpawned(second.Object()));
}

TEST_F(ProjectilePickupTest, ARemovalByAnIdWhoseGunThePoolHandedOutAgainLeavesThatGun) {
    weapons::WeaponForPickUp& gun = Drop("10");
    // Goes straight to the pool, past the manager, so the manager is not told that gun "10" is
    // gone.
    pool->Despawn(gun.Object());  // taken back before anyone picked it up
    weapons::WeaponForPickUp& reused = Drop("31");
    // The case exists only if the pool hands out the same object, now registered as "31"; with
    // another object the removal by "10" would prove nothing.
    ASSERT_EQ(&reused, &gun);
    manager->GunPickedUp("10");
    EXPECT_TRUE(reused.Object().ActiveSelf());
    EXPECT_EQ(manager->weaponsForPickUp.count("31"), 1u);
}

TEST_F(ProjectilePickupTest, TouchingAGunOffersItToALivingLocalPlayerWithTheDroppersName) {
    Avatar dropper = Victim(3, "Dropper", {0, 0, 20});
    weapons::WeaponForPickUp& gun = Drop("30");
    // Drop sets no owner, so the test links the dropper's hub by hand; the prompt takes the name
    // from it.
    gun.owner = dropper.hub;

    Avatar me = Local(true);
    response->CollisionOccured(me.root->GetTransform(), gun.GetTransform());
    EXPECT_TRUE(hud->pickupPanelShown);
    EXPECT_EQ(hud->pickupOwnerName, "Dropper");
    EXPECT_EQ(hud->pickupGunName, "AKM");
    EXPECT_FALSE(hud->pickupProPackHint);
    EXPECT_TRUE(hud->gunPickup);

    response->CollisionExited(me.root->GetTransform(), gun.GetTransform());
    EXPECT_FALSE(hud->pickupPanelShown) << "leaving any trigger closes the prompt";

    me.hub->propackEffector->ReceivePropackStatus(false);
    // Cleared by hand so that the check below shows that the second touch sets no gun, whatever
    // the first one left behind.
    hud->gunPickup = nullptr;
    // Destroys the dropper at once, without waiting for a frame, so that the gun's owner is
    // already gone at the next touch. The name must then come out empty.
    engine::DestroyImmediate(*dropper.root);
    response->CollisionOccured(me.root->GetTransform(), gun.GetTransform());
    EXPECT_TRUE(hud->pickupPanelShown);
    EXPECT_TRUE(hud->pickupProPackHint) << "without the pro pack only the hint";
    EXPECT_FALSE(hud->gunPickup);
    EXPECT_EQ(hud->pickupOwnerName, "") << "the dropper left";
}

// The pro pack ran out between two guns: the second prompt shows only the hint, and its button
// (E) neither takes the gun before nor shows.
TEST_F(ProjectilePickupTest, ThePromptTakesOnlyTheGunItOffersNow) {
    auto& take = engine::SceneObject::Create("Take").AddComponent<engine::Button>();
    // The HUD needs its button before the first touch, because the touch itself shows or hides it.
    hud->gunPickupButton = &take;
    Avatar me = Local(true);
    coretest::WeaponTwin& wire = Wire(me);
    weapons::WeaponForPickUp& earlier = Drop("30");
    weapons::WeaponForPickUp& here = Drop("31");
    response->CollisionOccured(me.root->GetTransform(), earlier.GetTransform());
    EXPECT_TRUE(take.Object().ActiveSelf()) << "offered with the pro pack";
    // The first prompt is closed by leaving the trigger, not by taking the gun, so gun "30" stays
    // registered and could still be taken by mistake.
    response->CollisionExited(me.root->GetTransform(), earlier.GetTransform());

    me.hub->propackEffector->ReceivePropackStatus(false);
    response->CollisionOccured(me.root->GetTransform(), here.GetTransform());
    ASSERT_TRUE(hud->pickupProPackHint);
    EXPECT_FALSE(take.Object().ActiveSelf()) << "the hint takes the button's place";
    // Called directly, as the key would do it, since hiding the button alone does not stop this
    // call.
    hud->PickupGun();
    EXPECT_TRUE(earlier.Object().ActiveSelf()) << "the gun offered before stays";
    EXPECT_TRUE(here.Object().ActiveSelf());
    EXPECT_EQ(manager->weaponsForPickUp.size(), 2u);
    EXPECT_TRUE(wire.sent.empty()) << "nothing taken over, nothing told";
}

TEST_F(ProjectilePickupTest, NoPromptForABotADeadPlayerOrAGunTheMatchDoesNotSwitchTo) {
    // The controller is made before the bot, and Local later reuses it.
    MakeController();
    Avatar bot = Victim(4, "Bot", {0, 0, 0});
    weapons::WeaponForPickUp& gun = Drop("40");
    // Each of the three touches has one reason for refusal: here a good gun but a bot, next a
    // living local player but a grenade, last the good gun but a dead player.
    response->CollisionOccured(bot.root->GetTransform(), gun.GetTransform());
    EXPECT_FALSE(hud->pickupPanelShown);

    Avatar me = Local(true);
    weapons::WeaponForPickUp& grenade = Drop("41", "FragGrenade");
    response->CollisionOccured(me.root->GetTransform(), grenade.GetTransform());
    EXPECT_FALSE(hud->pickupPanelShown);

    me.hub->MakePlayerDead(false);
    response->CollisionOccured(me.root->GetTransform(), gun.GetTransform());
    EXPECT_FALSE(hud->pickupPanelShown);
}

TEST_F(ProjectilePickupTest, TheButtonTakesTheGunAwayHere) {
    Avatar me = Local(true);
    coretest::WeaponTwin& wire = Wire(me);
    weapons::WeaponForPickUp& gun = Drop("80");
    // The dropper's number equals the one Local gives its player, 8. The expected message holds
    // that number and then the gun's id.
    gun.ownerId = 8;
    response->CollisionOccured(me.root->GetTransform(), gun.GetTransform());
    hud->PickupGun();
    EXPECT_EQ(wire.sent, std::vector<std::string>{"pickup 8 80"}) << "the other devices remove it too";
    EXPECT_FALSE(gun.Object().ActiveSelf());
    EXPECT_TRUE(manager->weaponsForPickUp.empty());
    EXPECT_FALSE(hud->pickupPanelShown);
}

// Players 1 and 12 can both drop a gun "123"; the second, never registered, still leaves when taken.
TEST_F(ProjectilePickupTest, TheButtonTakesAGunWhoseIdWasTakenBackToThePool) {
    Avatar me = Local(true);
    weapons::WeaponForPickUp& first = Drop("123");
    weapons::WeaponForPickUp& second = Drop("123");
    // Touches the gun that has no registry entry. No time passes before the button, so neither gun
    // can have left by expiry.
    response->CollisionOccured(me.root->GetTransform(), second.GetTransform());
    hud->PickupGun();
    EXPECT_FALSE(second.Object().ActiveSelf());
    EXPECT_FALSE(pool->IsSpawned(second.Object()));
    EXPECT_FALSE(first.Object().ActiveSelf()) << "a removal by id removes the registered gun";
    EXPECT_TRUE(manager->weaponsForPickUp.empty());
}

// The prompt may stay open while the gun expires and the pool hands the same object out again.
TEST_F(ProjectilePickupTest, TheButtonOfAGunNoLongerOfferedOnlyClosesThePrompt) {
    Avatar me = Local(true);
    coretest::WeaponTwin& wire = Wire(me);
    weapons::WeaponForPickUp& gun = Drop("80");
    response->CollisionOccured(me.root->GetTransform(), gun.GetTransform());
    // Just past the 20 s lifetime, with nobody leaving the trigger, so the prompt stays open over
    // a gun that is gone.
    Run(20.1f);
    ASSERT_FALSE(gun.Object().ActiveSelf()) << "expired";
    weapons::WeaponForPickUp& reused = Drop("81");
    // Only with the same object does the open prompt point to a live gun again, this time one
    // dropped under "81".
    ASSERT_EQ(&reused, &gun);
    hud->PickupGun();
    EXPECT_TRUE(reused.Object().ActiveSelf()) << "the other player's gun stays";
    EXPECT_EQ(manager->weaponsForPickUp.count("81"), 1u);
    EXPECT_TRUE(wire.sent.empty()) << "nothing taken over, nothing told";
    EXPECT_FALSE(hud->pickupPanelShown);
}

TEST_F(ProjectilePickupTest, APickupReportedByAnotherDeviceRemovesTheGunHere) {
    weapons::WeaponForPickUp& gun = Drop("50");
    // No local player or prompt is needed here: the report removes the gun by its id alone.
    response->OnWeaponPickedUpOf(5, "50");
    EXPECT_FALSE(gun.Object().ActiveSelf());
    response->OnWeaponPickedUpOf(5, "50");  // no longer registered: nothing
    EXPECT_TRUE(manager->weaponsForPickUp.empty());
}

TEST_F(ProjectilePickupTest, ALooseGunCopiesTheOwnersGunAboveTheBody) {
    Avatar dead = Victim(7, "Dead", {4, 0, 4});
    // Values set by hand, so that finding 17 and 2 on the loose gun shows they were copied from
    // this weapon.
    dead.weapon->weaponId = 17;
    dead.weapon->SetUpgradeLevel(2);
    // The name given here must not survive: SetWeapon replaces it with that of the owner's gun,
    // "AKM".
    weapons::WeaponForPickUp& gun = Drop("70", "Anything");
    // Switched off first, so that the last check shows SetWeapon turning the collider on; without
    // it the gun could not be touched.
    gun.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    gun.SetWeapon(*dead.hub);
    EXPECT_EQ(gun.Object().Name(), "AKM");
    EXPECT_EQ(gun.weaponId, 17);
    EXPECT_EQ(gun.upgradeLevel, 2);
    EXPECT_EQ(gun.ownerId, 7);
    // The body lies at (4, 0, 4), so the gun is placed 2 units above it.
    EXPECT_EQ(gun.GetTransform().Position(), (engine::Vector3{4, 2, 4}));
    EXPECT_EQ(gun.Object().Layer(), foundation::Constants::kWeaponDetectorLayer);
    EXPECT_TRUE(gun.GetComponent<engine::SphereCollider>()->Enabled());
}

}  // namespace

}  // namespace projectile_pickup_test
