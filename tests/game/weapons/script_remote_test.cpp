// The remote bomb: a first-person copy lays a charge by itself when it comes out and the HUD hears
// of it half a second later; the third-person fire button lays and detonates; a remote copy lays
// on "PlaceBomb" and detonates on the gun's fire event; every detonation of this device's player
// sets off the charges of both copies with one message and takes the remote fire button away;
// death removes the charges; a refill fills the hand from the reserve.

#include <algorithm>
#include <memory>
#include <type_traits>

#include "engine/physics/layers.h"
#include "engine/scene/pool.h"
#include "engine/ui/canvas.h"
#include "game/foundation/constants.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/core_fixture.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/remoter.h"
#include "game/weapons/thrown_projectiles.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapons_input_trigger.h"

namespace scripttest::script_remote_test {
namespace {

using weapons::remoter;
using weapons::RemoterEventRegister;
using weapons::remoterThirdPerson;

/// What an explosion leaves: the test's blast template carries only this.
class Blast : public engine::Behaviour {};

// Pointers to one built gun; the scene owns the objects. The script is held as the base remoter
// for both views, and clips stays null for a third-person gun, which gets no Animation of its own.
struct Bomb {
    SceneObject* object = nullptr;
    weapons::WeaponCommonProperties* hub = nullptr;
    remoter* script = nullptr;
    RemoterEventRegister* events = nullptr;
    Animation* clips = nullptr;
};

// Owner() must run before MakeBomb(), because each gun's register takes the hub that Owner()
// creates. Guns are built inactive and come to life in Show(). From there a test acts through the
// gun's hub, the controls or the register, and reads the outcome from the charges and blasts in
// the world, the HUD button and the messages the twin recorded.
class RemoteTest : public ScriptTest {
protected:
    RemoteTest() {
        auto& pools = SceneObject::Create("Bullet");
        pool = &pools.AddComponent<engine::Pool>();
        pool->poolName = "Bullet";
        // The blast comes first because the charge template keeps a plain pointer to it. Counting
        // Blast components then tells how many charges exploded, as opposed to being removed.
        blastTemplate = SceneObject::CreateTemplate("Blast");
        blastTemplate->AddComponent<Blast>();
        chargeTemplate = SceneObject::CreateTemplate("Charge");
        chargeTemplate->AddComponent<weapons::remotebomb>().explosion = blastTemplate.get();
        SceneObject::Create("Icon", &chargeTemplate->GetTransform());

        auto& menuObject = SceneObject::Create("Menu");
        menu = &menuObject.AddComponent<frontend::MainMenuManager>();
        auto& hud = SceneObject::Create("Hud").AddComponent<hud::InGamePlayUi>();
        menu->inGamePlayui = &hud;
        auto& button = SceneObject::Create("CnRFire");
        hud.remoterFireButton = &button.AddComponent<engine::Canvas>();
        hud.remoterGraphicRaycaster = &button.AddComponent<engine::GraphicRaycaster>();
        // The button starts switched off, so a test that finds it on knows a laid charge did it.
        hud.remoterFireButton->SetEnabled(false);
        hud.remoterGraphicRaycaster->SetEnabled(false);
        fireButton = hud.remoterFireButton.Get();
        Frame();  // the HUD works the round's allowance out as it starts
        // Written after that frame, or the HUD's own figure would replace it. The first-person
        // test reads this 3 back as the script's usageLimit.
        menu->remoterApplicableUsageLimit = 3;
    }

    /// This device's player (or another device's, `owned` false) with its manager, twin, identity
    /// and controls.
    void Owner(bool owned) {
        auto& holder = SceneObject::Create("Owner");
        holder.SetActive(false);  // the player hub holds references only
        hub = &holder.AddComponent<player::PlayerManager>();
        auto& managerObject = SceneObject::Create("Weapons");
        // Held inactive until the twin is there and says who owns the player, so the manager finds
        // both when it wakes.
        managerObject.SetActive(false);
        twin = &managerObject.AddComponent<coretest::WeaponTwin>();
        twin->ownedHere = owned;
        manager = &managerObject.AddComponent<weapons::WeaponManager>();
        managerObject.SetActive(true);
        Frame();
        // The links are made by hand after the manager's first frame, so its start cannot
        // overwrite them.
        manager->weaponselector = slots;
        manager->playerManager = hub;
        slots->weaponManager = manager;
        hub->weaponManager = manager;
        auto& id = SceneObject::Create("Id").AddComponent<player::PlayerId>();
        id.player = hub;
        hub->playerId = &id;
        // OnRemoterFire() on these controls stands for a press of the HUD button; it reaches the
        // charges without going through a gun's hub.
        controls = &SceneObject::Create("Controls").AddComponent<weapons::WeaponsInputTrigger>();
        hub->inputTrigger = controls;
    }

    /// A gun of the remote bomb in one view, inactive, with its script and register; clips
    /// (first person) place 0.4 s, fire 0.3 s, ready 0.2 s.
    template <class Script>
    Bomb MakeBomb() {
        Bomb b;
        const bool fps = std::is_same_v<Script, remoter>;
        b.object = &SceneObject::Create(fps ? "RemoteC4FPS" : "RemoteC4");
        // Inactive while it is put together, so that no component wakes before its references,
        // clips and register are set.
        b.object->SetActive(false);
        b.hub = &b.object->AddComponent<weapons::WeaponCommonProperties>();
        b.hub->weaponName = "RemoteC4";
        b.hub->weaponId = 102;
        b.hub->usageLimitApplied = true;
        b.script = &b.object->AddComponent<Script>();
        remoter& s = *b.script;
        s.inventory = slots;
        s.playercontrol = movement;
        s.placeAnim = "place";
        s.fireAnim = "fire";
        s.readyAnim = "ready";
        s.hideAnim = "hide";
        s.bombprefab = chargeTemplate.get();
        // SetReferences() takes the parts by position, so the order matters: animation, laying
        // point and bomb model in first person, the bomb model alone in third person. The
        // third-person hand and laying point are set as fields instead.
        std::vector<Ref<Component>> parts;
        if (fps) {
            SceneObject& model = SceneObject::Create("Model", &b.object->GetTransform());
            b.clips = &model.AddComponent<Animation>();
            b.clips->playAutomatically = false;
            for (const Clip& c : std::vector<Clip>{{"place", 0.4f}, {"fire", 0.3f}, {"ready", 0.2f}, {"hide", 0.1f}}) {
                auto clip = std::make_shared<engine::AnimationClip>(c.name);
                clip->SetLength(c.length);
                b.clips->AddClip(clip, c.name);
            }
            parts = {b.clips, &SceneObject::Create("BombPosition", &model.GetTransform()).GetTransform(),
                     &SceneObject::Create("Bomb", &model.GetTransform()).GetTransform()};
        } else {
            s.thirdPersonAnimationController = &Character();
            s.handbomb = &SceneObject::Create("LeftHand", &b.object->GetTransform()).GetTransform();
            s.bombposition = &SceneObject::Create("AtTheFeet", &b.object->GetTransform()).GetTransform();
            parts = {&SceneObject::Create("BombModel").GetTransform()};
        }
        s.SetReferences(parts);
        b.events = &b.object->AddComponent<RemoterEventRegister>();
        b.events->isFPS = fps;
        // Null if Owner() has not run yet.
        b.events->player = hub;
        s.remoterEventRegister = b.events;
        (fps ? slots->Weapons : slots->thirdPersonWeapons).push_back(b.object);
        return b;
    }

    /// Both copies of this device's player's remote bomb, each register knowing both scripts.
    void BothCopies() {
        // The owner comes first, since both guns copy the hub pointer while they are built.
        Owner(true);
        fps = MakeBomb<remoter>();
        tps = MakeBomb<remoterThirdPerson>();
        // Needs a second pass because neither register can name both scripts until both guns
        // exist. The cast holds because tps was built with remoterThirdPerson.
        for (Bomb* b : {&fps, &tps}) {
            b->events->remoter = fps.script;
            b->events->remoterThirdPerson = static_cast<remoterThirdPerson*>(tps.script);
        }
    }

    // Switches the gun on and then says whether this device controls it. With authority false the
    // gun is a replay that acts on received events.
    static void Show(Bomb& b, bool authority = true) {
        b.object->SetActive(true);
        b.script->SetHasAuthorityToUse(authority);
    }

    // Looks at the world, not at a script's detonators list, so the tests can check that the two
    // agree. The template is not counted: the result is empty until a charge is laid.
    static std::vector<weapons::remotebomb*> Charges() { return engine::FindObjectsOfType<weapons::remotebomb>(); }
    static int Blasts() { return static_cast<int>(engine::FindObjectsOfType<Blast>().size()); }
    // Counts only the "remoter" entries, so other messages the guns send do not disturb the
    // totals.
    int RemoterMessages() const {
        return static_cast<int>(std::count(twin->sent.begin(), twin->sent.end(), "remoter"));
    }

    engine::Pool* pool = nullptr;
    // Members are destroyed in reverse order, so the charge template goes before the blast
    // template it points to. Both must outlive the guns' use of bombprefab.
    std::unique_ptr<SceneObject> blastTemplate, chargeTemplate;
    frontend::MainMenuManager* menu = nullptr;
    engine::Canvas* fireButton = nullptr;
    player::PlayerManager* hub = nullptr;
    weapons::WeaponManager* manager = nullptr;
    coretest::WeaponTwin* twin = nullptr;
    weapons::WeaponsInputTrigger* controls = nullptr;
    Bomb fps, tps;
};

TEST_F(RemoteTest, BroughtOutInFirstPersonTheBombLaysAChargeByItselfAndTheHudHearsHalfASecondLater) {
    BothCopies();
    Show(fps);
    // 0.15 s is still inside the 0.2 s ready clip. At 0.5 s the charge lies there but the HUD has
    // not been told; at 1.2 s it has.
    Run(0.15f);
    EXPECT_TRUE(Charges().empty()) << "the ready clip plays first";
    Run(0.35f);
    ASSERT_EQ(Charges().size(), 1u);
    weapons::remotebomb& charge = *Charges().front();
    EXPECT_EQ(charge.owner.Get(), &slots->Object()) << "the player's root";
    // The 102 given to the gun's hub in MakeBomb() has to travel with the charge. The layer
    // checked next is the one for the player's own charges; a remote copy's charges get
    // LandmineLayer.
    EXPECT_EQ(charge.sourceWeaponId, 102);
    EXPECT_EQ(charge.Object().Layer(), engine::LayerMask::NameToLayer(foundation::Constants::LandmineSelfLayer));
    EXPECT_EQ(fps.script->currentammo, 19);
    EXPECT_FALSE(fireButton->Enabled());
    Run(0.7f);
    EXPECT_TRUE(fireButton->Enabled()) << "the remote fire button is offered";
    EXPECT_TRUE(fps.script->bombready);
    EXPECT_EQ(tps.script->usageCount, 1) << "the other copy's count follows";
    EXPECT_EQ(fps.script->usageLimit, 3);
    // More than 2 s after coming out there is still one charge, so the laying does not repeat
    // while a charge waits.
    Run(1);
    EXPECT_EQ(Charges().size(), 1u) << "one charge while it waits";
}

TEST_F(RemoteTest, TheButtonSetsOffTheChargesOfBothCopiesWithOneMessageAndTakesItselfAway) {
    // In third person the body's copy lays the charge; the arms' copy has one from before.
    BothCopies();
    Show(fps);
    Run(1.3f);
    ASSERT_TRUE(fps.script->bombready);
    Show(tps);
    Frame();
    // The first-person charge does not count for this copy: its own list is empty, so the press
    // lays a second charge instead of detonating.
    tps.hub->OnFireInputTriggered();
    Run(0.7f);
    ASSERT_TRUE(tps.script->bombready);
    ASSERT_EQ(Charges().size(), 2u);

    // One press has to clear both scripts' charges. If each copy sent its own message, the count
    // would be 2.
    controls->OnRemoterFire();
    EXPECT_EQ(RemoterMessages(), 1);
    EXPECT_FALSE(fireButton->Enabled()) << "the button goes after the detonation";
    // The two checks bracket the delay: no blast at 0.7 s, both at 0.9 s.
    Run(0.7f);
    EXPECT_EQ(Blasts(), 0);
    Run(0.2f);
    EXPECT_EQ(Blasts(), 2) << "both charges go off 0.8 s later";
    EXPECT_TRUE(Charges().empty());
    EXPECT_TRUE(fps.script->detonators.empty());
    EXPECT_TRUE(tps.script->detonators.empty());
    EXPECT_FALSE(tps.script->bombready);
    // Asked again after the blasts, because the explosions themselves must not send another
    // message.
    EXPECT_EQ(RemoterMessages(), 1);
}

TEST_F(RemoteTest, AThirdPersonDetonationAlsoSetsOffTheFirstPersonChargesAndTakesTheButtonAway) {
    BothCopies();
    Show(fps);
    Run(1);
    Show(tps);
    Frame();
    tps.hub->OnFireInputTriggered();
    Run(0.7f);
    ASSERT_TRUE(fireButton->Enabled());
    // The same call that laid the charge 0.7 s ago now detonates, as the copy's own state decides
    // between the two. Here the detonation starts from the gun's hub, not from the button, and
    // must still reach the first-person charge.
    tps.hub->OnFireInputTriggered();  // a charge is laid: this press detonates
    Frame();
    EXPECT_EQ(RemoterMessages(), 1);
    EXPECT_FALSE(fireButton->Enabled());
    Run(0.9f);
    EXPECT_EQ(Blasts(), 2);
    EXPECT_TRUE(fps.script->detonators.empty());
    EXPECT_FALSE(fps.script->bombready);
}

TEST_F(RemoteTest, ABodyOnlyPlayerStillDetonatesWithTheButton) {
    // The arms' copy never started (the view was third person throughout): the body's register answers.
    BothCopies();
    // Only the body's copy is shown. The first-person object stays inactive, though its register
    // and script are linked, so the button must not depend on it.
    Show(tps);
    Frame();
    tps.hub->OnFireInputTriggered();
    Run(0.7f);
    ASSERT_EQ(Charges().size(), 1u);
    controls->OnRemoterFire();
    Run(0.9f);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_EQ(RemoterMessages(), 1);
    EXPECT_FALSE(fireButton->Enabled());
}

TEST_F(RemoteTest, ARemoteCopyLaysOnEachPlaceBombAndItsChargesGoOffTogetherOnTheFireEvent) {
    // Another device's player: there is no first-person copy, and Show() below withholds
    // authority.
    Owner(false);
    tps = MakeBomb<remoterThirdPerson>();
    tps.events->remoterThirdPerson = static_cast<remoterThirdPerson*>(tps.script);
    Show(tps, false);
    Frame();
    // Each trigger adds a charge although earlier ones still wait, unlike the owner's fire button,
    // where the second press detonates. The 0.6 s pause lets one laying finish before the next.
    for (int i = 0; i < 3; ++i) {
        tps.hub->StateChangeTriggerReceived("PlaceBomb");
        Run(0.6f);
    }
    tps.hub->StateChangeTriggerReceived("Shield");  // another gun's trigger changes nothing
    Run(0.6f);
    ASSERT_EQ(Charges().size(), 3u);
    // Charges of another player go on the general layer, not on the self layer used for the local
    // player's.
    for (weapons::remotebomb* c : Charges())
        EXPECT_EQ(c->Object().Layer(), engine::LayerMask::NameToLayer(foundation::Constants::LandmineLayer));
    EXPECT_EQ(tps.script->usageCount, 3);

    tps.hub->FireReceived();
    EXPECT_EQ(RemoterMessages(), 0) << "a replay sends nothing back";
    Run(0.9f);
    EXPECT_EQ(Blasts(), 3);
    EXPECT_TRUE(tps.script->detonators.empty());
}

TEST_F(RemoteTest, DeathAndTheRoundsEndRemoveTheChargesWithoutExplosions) {
    BothCopies();
    Show(fps);
    Run(1);
    ASSERT_EQ(Charges().size(), 1u);
    // Raises the player's death, which the register has to answer by dropping the charges and
    // emptying the script's list.
    hub->playerDied();
    Frame();
    EXPECT_TRUE(Charges().empty());
    EXPECT_TRUE(fps.script->detonators.empty());

    fps.object->SetActive(false);  // the gun comes out again after the respawn and lays anew
    fps.object->SetActive(true);
    Run(1);
    ASSERT_EQ(Charges().size(), 1u);
    // One use before the death and one after: dying removes the charge but does not give the use
    // back. Only the round limit below sets the count to 0.
    ASSERT_EQ(fps.script->usageCount, 2);
    fps.events->OnRoundLimitReached();
    Frame();
    EXPECT_TRUE(Charges().empty());
    EXPECT_EQ(fps.script->usageCount, 0);
    // Longer than the 0.8 s detonation delay, so a blast that had merely been scheduled would show
    // up here.
    Run(1);
    EXPECT_EQ(Blasts(), 0);
}

TEST_F(RemoteTest, ARefillFillsTheHandFromTheReserveWhateverItHeldAndAllowsSwitchingAgain) {
    struct Case {
        int hand, reserve, wantHand, wantReserve;
    };
    // With a clip of 5, a hand of 3 and a reserve of 10, the hand is refilled whole: 5 leave the
    // reserve, not the missing 2. With a reserve of 2 the hand ends at 2, less than it held, and
    // the reserve at 0.
    for (Case c : {Case{3, 10, 5, 5}, Case{3, 2, 2, 0}}) {
        SCOPED_TRACE(c.reserve);
        Owner(true);
        tps = MakeBomb<remoterThirdPerson>();
        Show(tps);
        Frame();
        slots->nextselect = -1;
        tps.script->UpdateClipSize(5);
        tps.script->UpdateAmmoCount(c.hand, c.reserve);
        tps.script->reload();
        // Switching is barred from the moment the reload starts and must be free again once it
        // ends, here within 1.1 s.
        EXPECT_FALSE(slots->CanSwitch());
        Run(1.1f);
        EXPECT_EQ(tps.script->currentammo, c.wantHand);
        EXPECT_EQ(tps.script->ammo, c.wantReserve);
        EXPECT_TRUE(slots->CanSwitch());
        // The next pass builds a new owner and gun, so this one is destroyed and its entry
        // cleared; otherwise the slot list would keep a pointer to a dead object.
        engine::Destroy(*tps.object);
        Frame();
        slots->thirdPersonWeapons.clear();
    }
}

}  // namespace
}  // namespace scripttest::script_remote_test
