// The chainsaw: held fire runs the blade and releasing it idles, announced once per change by the
// first-person copy and every frame until the chest layer follows by the third-person copy; the
// blade's volume sends "Damage" every physics step it touches something, sparks on walls, blood on
// players, nothing through a shield.

#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/script_melee_fixture.h"
#include "game/weapons/scripts/chainsaw.h"

namespace scripttest::script_chainsaw_test {
namespace {

using weapons::chainsaw;
using weapons::chainsawThirdPerson;
using weapons::triggerdamage;

// Make does not wait for the 0.3 s ready clip, so the tests that need a working saw run 0.4 s
// first.
const std::vector<Clip> kSawClips = {{"ready", 0.3f}, {"hide", 0.2f}, {"fire", 0.5f}, {"idle", 1.f}};

/// Answers "Damage" as a player hub does, and adds up what it is sent.
class DamageRecorder : public engine::Behaviour {
public:
    std::vector<weapons::DamageParameters> hits;
    // The handler is registered under the message's name, so the blade's volume can reach it
    // without knowing this type.
    DamageRecorder() { OnMessage("Damage", &DamageRecorder::Damage); }
    void Damage(const weapons::DamageParameters& hit) { hits.push_back(hit); }
    // Sums the hits, because the damage comes in many small parts and no single one says much.
    float Total() const {
        float sum = 0;
        for (const auto& h : hits) sum += h.damage;
        return sum;
    }
};

// Fixture with one blade model, one trigger volume and two effects, shared by the guns a test
// makes. Make hands them to the gun as its references, and Obstacle puts something in the volume's
// way.
class ChainsawTest : public MeleeTest {
protected:
    static constexpr float kGunDamage = 40;

    ChainsawTest() {
        SceneObject& model = SceneObject::Create("Blade");
        model.AddComponent<engine::MeshRenderer>();
        blade = &model.GetTransform();
        SceneObject& trigger = SceneObject::Create("BladeVolume");
        auto& box = trigger.AddComponent<engine::BoxCollider>();
        box.SetSize({0.4f, 0.4f, 1});
        box.SetTrigger(true);
        // The volume brings the rigidbody, since obstacles have just a collider. Being kinematic,
        // it is not pushed about by what it touches.
        trigger.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        volume = &trigger.AddComponent<triggerdamage>();
        // Effects fills the volume's reference with the holder and returns the particle system
        // below it, which the tests read.
        sparks = &Effects("Sparks", volume->particles);
        blood = &Effects("Blood", volume->bloodparticles);
    }

    template <class Script>
    Gun<Script> Make() {
        // Must be set before MakeGun, which runs it while building the gun. It replaces the
        // default references with the fixture's blade and volume.
        adjustReferences = [this](std::vector<Ref<Component>>& refs) {
            // The gun's damage is known before the model's parts arrive, as the catalogue sets it.
            refs[0]->Object().Parent()->GetComponent<weapons::WeaponCommonProperties>()->SetDamage(kGunDamage);
            // The two views expect different orders: the first-person copy has the blade at 1 and
            // the volume at 2, the third-person copy the volume at 0 and the blade at 1.
            if (Script().View() == CharacterType::FPS)
                refs = {refs[0], blade, &volume->GetTransform()};
            else
                refs = {&volume->GetTransform(), blade};
        };
        auto gun = MakeGun<Script>(kSawClips, 0, "Chainsaw");
        gun.script->idleAnim = "idle";
        gun.script->fireSound = "saw";
        return gun;
    }

    /// Something in the blade's way: a root object with a box and a recorder.
    DamageRecorder& Obstacle(const char* name, const char* rootTag, const char* colliderTag = nullptr) {
        // The recorder sits on the root while the collider may sit on a child, so a hit on the
        // part has to be passed up to the root. No position is set: the box overlaps the volume
        // where both are created.
        SceneObject& root = SceneObject::Create(name);
        root.SetTag(rootTag);
        SceneObject* shape = &root;
        if (colliderTag) {
            shape = &SceneObject::Create("Part", &root.GetTransform());
            shape->SetTag(colliderTag);
        }
        shape->AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        return root.AddComponent<DamageRecorder>();
    }

    // Reads the blade material's value: 1 while the saw runs, 0 while it idles.
    float Panning() const { return blade->Object().GetComponent<engine::Renderer>()->material().GetFloat("_panning"); }

    engine::ParticleSystem& Effects(const char* name, engine::Ref<Transform>& parent) {
        SceneObject& holder = SceneObject::Create(name);
        parent = &holder.GetTransform();
        return SceneObject::Create("System", &holder.GetTransform()).AddComponent<engine::ParticleSystem>();
    }

    /// A chest layer that runs on "Fire" and idles on "Aim", each after a blend of 0.1 s.
    void SawChest() {
        // Replaces the animator's controller with a two-state chest. The 0.1 s blends matter: for
        // several frames after a trigger the layer still reports the old state, which is when the
        // third-person copy repeats itself.
        auto controller = std::make_shared<AnimatorController>();
        using PT = engine::AnimatorControllerParameterType;
        for (const char* trigger : {"Fire", "Aim", "GT"}) controller->AddParameter(trigger, PT::Trigger);
        controller->AddLayer("Base").AddState("idle");
        auto& chest = controller->AddLayer("ChestLayer");
        auto& aim = chest.AddState("trooperAim");
        auto& fire = chest.AddState("trooperFire");
        aim.AddTransition(fire).AddCondition(engine::AnimatorConditionMode::If, 0, "Fire").SetDuration(0.1f);
        fire.AddTransition(aim).AddCondition(engine::AnimatorConditionMode::If, 0, "Aim").SetDuration(0.1f);
        animator->SetRuntimeController(controller);
        // One frame lets the new controller enter its first states before a test looks at them.
        Frame();
    }

    Transform* blade = nullptr;
    triggerdamage* volume = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    engine::ParticleSystem* blood = nullptr;
};

// In the messages, "fire" stands for running and "reload" for idling. About 18 frames of held fire
// add a single "fire", and letting go adds a single "reload".
TEST_F(ChainsawTest, TheFirstPersonCopyAnnouncesOnlyTheChangesBetweenRunningAndIdling) {
    auto gun = Make<chainsaw>();
    EXPECT_TRUE(Sent().empty()) << "nothing while the ready clip plays";
    Run(0.4f);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"reload"})) << "the first idle frame announces idling once";
    EXPECT_TRUE(gun.clips->IsPlaying("idle"));

    Run(0.3f, 1.f / 60, [&] { gun.hub->OnFireInputTriggered(); });
    EXPECT_EQ(Sent(), (std::vector<std::string>{"reload", "fire"}));
    EXPECT_TRUE(volume->setOn);
    EXPECT_EQ(Panning(), 1);
    EXPECT_TRUE(gun.clips->IsPlaying("fire"));
    EXPECT_TRUE(engine::AudioPlayer::Current().IsPlaying("saw"));

    Run(0.3f);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"reload", "fire", "reload"}));
    EXPECT_FALSE(volume->setOn);
    EXPECT_EQ(Panning(), 0);
    EXPECT_EQ(volume->damage, kGunDamage) << "the gun's damage reached the blade";
}

TEST_F(ChainsawTest, TheThirdPersonCopyWithAuthorityAnnouncesEveryFrameUntilTheChestFollows) {
    auto gun = Make<chainsawThirdPerson>();
    SawChest();
    // Drops what was sent while the gun was made, so the counts below start from zero.
    weaponTwin->sent.clear();
    int frames = 0;
    // The limit of 60 frames keeps the test from hanging should the chest never reach its fire
    // state; the assertion after the loop then fails.
    while (!ChestIs("ChestLayer.trooperFire") && frames < 60) {
        gun.hub->OnFireInputTriggered();
        Frame();
        ++frames;
    }
    ASSERT_TRUE(ChestIs("ChestLayer.trooperFire"));
    EXPECT_GT(Count("fire"), 1) << "repeated while the chest layer blends into running";
    EXPECT_EQ(Count("fire"), frames);
    const int running = Count("fire");
    Run(0.2f, 1.f / 60, [&] { gun.hub->OnFireInputTriggered(); });
    EXPECT_EQ(Count("fire"), running) << "quiet once running";
    EXPECT_TRUE(volume->setOn);
    // No fire input for 0.5 s: the copy repeats "reload" until the 0.1 s blend back to aiming is
    // through, then the blade is off.
    Run(0.5f);
    EXPECT_GT(Count("reload"), 1);
    EXPECT_TRUE(ChestIs("ChestLayer.trooperAim"));
    EXPECT_FALSE(volume->setOn);
}

// Two seconds at 40 a second make 80, and the tolerance is 4. With more than 50 messages the
// average hit stays below 1.7, so the damage is spread over the steps rather than sent in lumps.
TEST_F(ChainsawTest, TwoSecondsOfContactSendTwiceTheGunsDamageInSmallMeleeHits) {
    auto gun = Make<chainsaw>();
    DamageRecorder& bot = Obstacle("Bot", "Enemy");
    Run(0.4f);
    Run(2, 1.f / 60, [&] { gun.hub->OnFireInputTriggered(); });
    // Without input the blade idles, which must bring the blood's rate back to 0.
    Run(0.2f);
    ASSERT_GT(bot.hits.size(), 50u) << "one message per physics step";
    EXPECT_NEAR(bot.Total(), 2 * kGunDamage, 0.1f * kGunDamage);
    const weapons::DamageParameters& hit = bot.hits.front();
    EXPECT_EQ(hit.damageType, weapons::DamageParameters::DamageType::melee);
    EXPECT_EQ(hit.detectedAccessoryNo, 0);
    EXPECT_EQ(hit.originalSource.Get(), &gun.object->GetTransform());
    EXPECT_EQ(blood->rateOverTimeMultiplier, 0) << "the effects go off once the blade idles";
}

TEST_F(ChainsawTest, TheBladeSparksOnWallsBleedsPlayersAndCutsNoShield) {
    struct Case {
        const char* name;
        const char* rootTag;
        const char* colliderTag;
        float sparks, blood;
        bool damaged;
    };
    // Blood follows the root's "Player" tag, while the damage is stopped by the "Shield" tag on
    // the collider that was touched, so the shield case bleeds and records no hit.
    for (Case c : {Case{"wall", "Untagged", nullptr, 20, 0, true}, Case{"player", "Player", nullptr, 0, 8, true},
                   Case{"shield", "Player", "Shield", 0, 8, false}}) {
        SCOPED_TRACE(c.name);
        auto gun = Make<chainsaw>();
        Run(0.4f);
        DamageRecorder& thing = Obstacle(c.name, c.rootTag, c.colliderTag);
        Run(0.3f, 1.f / 60, [&] { gun.hub->OnFireInputTriggered(); });
        // The volume and both effects are shared by the three cases, so the player case also shows
        // that the wall's 20 does not linger.
        EXPECT_EQ(sparks->rateOverTimeMultiplier, c.sparks);
        EXPECT_EQ(blood->rateOverTimeMultiplier, c.blood);
        EXPECT_TRUE(engine::AudioPlayer::Current().IsPlaying("sawimpact"));
        EXPECT_EQ(!thing.hits.empty(), c.damaged);
        // Clears the case away: without this the old obstacle would still touch the blade and the
        // old gun would still fill its slot in the next round.
        engine::Destroy(thing.Object());
        gun.object->SetActive(false);
        slots->Weapons.clear();
        Run(0.1f);
    }
}

TEST_F(ChainsawTest, TheThirdPersonCopyRemembersTheDefaultControllerOnceAndForgetsItWhenPutAway) {
    auto gun = Make<chainsawThirdPerson>();
    const auto standard = animator->RuntimeController();
    auto own = std::make_shared<AnimatorController>();
    own->AddLayer("Base").AddState("idle");
    own->AddLayer("ChestLayer").AddState("trooperAim");
    gun.script->chainsawRuntimeAnimatorController = own;
    // The chainsaw's controller was assigned just now and no frame has run, so no default has been
    // remembered and the animator must stay as it is.
    gun.object->SetActive(false);
    EXPECT_EQ(animator->RuntimeController(), standard) << "nothing to put back yet";
    gun.object->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(animator->RuntimeController(), own);
    EXPECT_EQ(gun.script->defaultRuntimeAnimatorController, standard);
    // Putting the gun away restores the remembered controller and clears the memory, so the next
    // time out reads the animator's controller afresh.
    gun.object->SetActive(false);
    EXPECT_EQ(animator->RuntimeController(), standard);
    EXPECT_EQ(gun.script->defaultRuntimeAnimatorController, nullptr);
}

}  // namespace
}  // namespace scripttest::script_chainsaw_test
