// Gun models and pooled weapon objects: models by resource name and their cache, dropped-gun
// models from the pool, the model put into a gun object and its left-hand copy, the hand pose kept
// across hiding, the magazine holder, the returns to the pool, the spent case and the reload hook.

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/pool.h"
#include "game/foundation/constants.h"
#include "game/weapons/autoreloader.h"
#include "game/weapons/gun_models.h"
#include "game/weapons/pool_returns.h"
#include "game/weapons/shell.h"
#include "game/weapons/weapon_common_properties.h"

namespace fire_models_test {

namespace {

using engine::SceneObject;
using engine::Vector3;
using weapons::GunData;
using weapons::GunPrefabManager;

// Gives every test the game layers and a pool named "Bullet", from which dropped guns, effects and
// spent cases are spawned and to which they return. Models are registered as templates on the test
// device, so a test decides which resource names exist. Gun objects are wired by hand to a hub
// whose events drive the model code.
class FireModelsTest : public enginetest::DeviceTest {
protected:
    FireModelsTest() {
        foundation::Constants::DefineGameLayers();
        auto& pool = SceneObject::Create("Bullet").AddComponent<engine::Pool>();
        pool.poolName = "Bullet";
        bullets = &pool;
    }

    /// Registers a model template: a root with GunData listing children named "Part0".."PartN".
    void RegisterModel(const std::string& path, int parts = 3) {
        // The template is built by a callback that can run after this method has returned, so path
        // and parts are captured by value.
        device_.Assets().RegisterTemplate(path, [path, parts] {
            auto root = SceneObject::CreateTemplate(path);
            // A non-zero local position lets a test see that the template's own pose survives
            // being parented to a hand.
            root->GetTransform().SetLocalPosition({0, 0.1f, 0.2f});
            auto& data = root->AddComponent<GunData>();
            for (int i = 0; i < parts; ++i)
                data.gunReferences.emplace_back(
                    &SceneObject::Create("Part" + std::to_string(i), &root->GetTransform()).GetTransform());
            return root;
        });
    }

    // Each call creates another manager object. A test that wants a single one must keep the
    // reference or call this once.
    GunPrefabManager& Manager() { return SceneObject::Create("GunPrefabManager").AddComponent<GunPrefabManager>(); }

    /// A gun object under a hand node, inactive as the player template keeps it, with a hub that
    /// records the parts handed to its script.
    struct Gun {
        SceneObject* object = nullptr;
        SceneObject* hand = nullptr;
        weapons::WeaponCommonProperties* hub = nullptr;
        weapons::GunPrefabInstantiator* instantiator = nullptr;
        // Gains one entry each time the hub raises setReferences, so its size also tells how often
        // parts were handed over.
        std::vector<std::vector<engine::Ref<engine::Component>>> handed;
    };
    // Fills a Gun owned by the caller instead of returning one, because the listener added below
    // keeps a reference to it. The Gun must stay where it is for as long as the hub can raise
    // events.
    void MakeGun(Gun& g, const std::string& name, weapons::CharacterType view) {
        g.hand = &SceneObject::Create("Hand");
        g.hand->GetTransform().SetPosition({5, 1, 0});
        g.object = &SceneObject::Create("GunObject", &g.hand->GetTransform());
        g.object->GetTransform().SetLocalPosition({0.1f, 0.2f, 0.3f});
        g.object->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
        // Switched off before any component is added, so the fields below are filled in before the
        // object is first enabled. A test then starts the set-up by activating the object or
        // raising initializationEvent itself.
        g.object->SetActive(false);
        g.hub = &g.object->AddComponent<weapons::WeaponCommonProperties>();
        g.hub->weaponName = name;
        g.instantiator = &g.object->AddComponent<weapons::GunPrefabInstantiator>();
        g.instantiator->characterType = view;
        g.instantiator->parent = &g.hand->GetTransform();
        g.instantiator->weaponCommonProperties = g.hub;
        g.hub->initializationEvent.Add(g.instantiator, &weapons::GunPrefabInstantiator::GunInitializationCallback);
        g.hub->setReferences.Add(
            g.hub, [&g](const std::vector<engine::Ref<engine::Component>>& parts) { g.handed.push_back(parts); });
    }

    void Run(float seconds) {
        // The small tolerance absorbs rounding from adding 0.05 repeatedly. Run(0.9f) should take
        // 18 frames, and a sum just under 0.9 would otherwise add a 19th and spoil the timing
        // checks.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) Frame(0.05f);
    }

    engine::Pool* bullets = nullptr;
};

TEST_F(FireModelsTest, ModelsLoadByViewOnceAndAMissingOneIsNotAskedForAgain) {
    RegisterModel("AKMPrefab");
    RegisterModel("AKMPrefabFPS");
    GunPrefabManager& manager = Manager();
    auto& hand = SceneObject::Create("Hand");
    hand.GetTransform().SetPosition({3, 0, 0});

    SceneObject* fps = manager.GetWeaponOfName("AKM", true, &hand.GetTransform());
    SceneObject* third = manager.GetWeaponOfName("AKM", false, nullptr);
    SceneObject* again = manager.GetWeaponOfName("AKM", true, nullptr);

    ASSERT_TRUE(fps && third && again);
    // rfind with position 0 asks whether the name starts with the text, so a suffix on the spawned
    // copy's name does no harm.
    EXPECT_EQ(fps->Name().rfind("AKMPrefabFPS", 0), 0u) << fps->Name();
    EXPECT_EQ(third->Name().rfind("AKMPrefab", 0), 0u);
    // "AKMPrefab" is also the beginning of "AKMPrefabFPS", so the check above alone would accept
    // the first-person model.
    EXPECT_NE(third->Name().rfind("AKMPrefabFPS", 0), 0u);
    EXPECT_NE(fps, again) << "every gun object gets a model of its own";
    EXPECT_EQ(&fps->GetTransform().Parent()->Object(), &hand);
    EXPECT_EQ(fps->GetTransform().LocalPosition(), (Vector3{0, 0.1f, 0.2f})) << "the template's pose in the hand";

    EXPECT_EQ(manager.GetWeaponOfName("M4Carbine", false, nullptr), nullptr);
    // The model is registered only after the first lookup failed. Getting null again shows that
    // the failure is remembered, so models must be registered before they are first asked for.
    RegisterModel("M4CarbinePrefab");
    EXPECT_EQ(manager.GetWeaponOfName("M4Carbine", false, nullptr), nullptr) << "a missing model is looked for once";
}

TEST_F(FireModelsTest, DroppedGunsComeFromThePoolAndThePreloadLeavesThemThere) {
    RegisterModel("Guns/MK18", 1);
    RegisterModel("Guns/Remington", 1);
    // The templates carry their weapon names.
    device_.Assets().RegisterTemplate("Guns/AKM", [] { return SceneObject::CreateTemplate("AKM"); });
    GunPrefabManager& manager = Manager();

    manager.PreloadPickUpGuns();
    EXPECT_EQ(bullets->CountSpawned(), 0) << "every warmed model went back";
    SceneObject* akm = manager.GetWeaponForPickup("AKM", nullptr);
    ASSERT_NE(akm, nullptr);
    EXPECT_TRUE(bullets->IsSpawned(*akm));
    EXPECT_EQ(manager.GetWeaponForPickup("Glock19", nullptr), nullptr);
    // Three models are registered and three are kept; the failed lookup of Glock19 must not leave
    // an entry behind.
    EXPECT_EQ(manager.guns.size(), 3u);
}

TEST_F(FireModelsTest, ASecondManagerGivesWay) {
    GunPrefabManager& first = Manager();
    // Held through a Ref because the second manager is destroyed during the next frame, and the
    // Ref then reads as empty.
    engine::Ref<GunPrefabManager> second = &Manager();
    Frame();
    EXPECT_EQ(GunPrefabManager::Instance.Get().Get(), &first);
    EXPECT_FALSE(second);
}

TEST_F(FireModelsTest, AThirdPersonGunHandsOverItsPartsWithTheLeftHandCopyLast) {
    RegisterModel("AKMPrefab");
    Manager();
    Gun g;
    MakeGun(g, "AKM", weapons::CharacterType::ThirdPerson);
    // The copy is made from Part1, and the second flag removes the original. The list Part0,
    // Part1, Part2 is therefore handed over as Part0, Part2, copy of Part1, and code that reads
    // parts by index must expect that shift.
    g.instantiator->createLeftHandClip = true;
    g.instantiator->destroyDefaultClip = true;

    g.object->SetActive(true);

    ASSERT_EQ(g.handed.size(), 1u);
    const auto& parts = g.handed[0];
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->Object().Name(), "Part0");
    EXPECT_EQ(parts[1]->Object().Name(), "Part2") << "later parts move up";
    EXPECT_EQ(parts[2]->Object().Name().rfind("Part1", 0), 0u) << "the copy comes last";
    EXPECT_EQ(parts[2]->GetTransform().Parent(), nullptr) << "the copy hangs from nothing";
    ASSERT_TRUE(g.instantiator->gun);
    EXPECT_EQ(g.instantiator->gun->GetTransform().LocalRotation(), engine::Quaternion::Identity());

    // A frame passes so that the destruction of the original part is complete before the objects
    // are counted.
    Frame();
    int part1 = 0;
    // The copy's name also starts with Part1, so one match means that only the copy is left and
    // two would mean that the original survived.
    for (SceneObject* o : engine::AllObjects(true)) part1 += o->Name().rfind("Part1", 0) == 0;
    EXPECT_EQ(part1, 1) << "the part that was copied is gone";
    Run(3.1f);
    EXPECT_TRUE(g.instantiator->gun->gunReferences.empty()) << "the parts list is emptied 3 s on";
}

TEST_F(FireModelsTest, AGunWithoutAModelHandsOverNothing) {
    Manager();
    Gun g;
    // No template was registered for this name, so the lookup fails; the set-up must then stop
    // without raising setReferences.
    MakeGun(g, "Saiga", weapons::CharacterType::FPS);
    g.object->SetActive(true);
    EXPECT_TRUE(g.handed.empty());
    EXPECT_FALSE(g.instantiator->gun);
}

TEST_F(FireModelsTest, AGunShownAgainReturnsToItsHandPose) {
    RegisterModel("AKMPrefabFPS");
    Manager();
    Gun g;
    MakeGun(g, "AKM", weapons::CharacterType::FPS);
    const Vector3 pose = g.object->GetTransform().LocalPosition();
    // Raised by hand while the object is still inactive, at which point its place under the hand
    // is intact and can be remembered. The pose is read before this, as detaching changes the
    // local values.
    g.hub->initializationEvent();
    g.object->GetTransform().SetParent(nullptr, true);  // the weapon manager detaches it

    g.hub->OnPreDisableEvent();
    EXPECT_FALSE(g.object->ActiveSelf());
    EXPECT_EQ(g.object->GetTransform().Parent(), nullptr);
    // Position and scale are spoiled while the gun is hidden, so the checks pass only if the
    // remembered pose is written back and the scale reset to one.
    g.object->GetTransform().SetPosition({40, 0, 0});
    g.object->GetTransform().SetLocalScale({3, 3, 3});

    g.hub->OnPreEnableEvent();
    EXPECT_EQ(&g.object->GetTransform().Parent()->Object(), g.hand);
    EXPECT_EQ(g.object->GetTransform().LocalPosition(), pose);
    EXPECT_EQ(g.object->GetTransform().LocalScale(), Vector3::One());
}

TEST_F(FireModelsTest, TheMagazineHolderStaysBehindWhileTheGunIsHidden) {
    auto& gun = SceneObject::Create("Gun");
    auto& hub = gun.AddComponent<weapons::WeaponCommonProperties>();
    auto& mount = SceneObject::Create("Mount", &gun.GetTransform());
    mount.GetTransform().SetLocalPosition({0, 1, 0});
    auto& holder = SceneObject::Create("Holder", &mount.GetTransform());
    holder.GetTransform().SetLocalPosition({0, 0, 0.25f});
    auto& clips = gun.AddComponent<weapons::GunClipHandler>();
    clips.gunClipContainer = &holder.GetTransform();
    clips.parent = &mount.GetTransform();
    clips.weaponCommonProperties = &hub;
    hub.initializationEvent.Add(&clips, &weapons::GunClipHandler::GunInitializationEventListener);

    hub.initializationEvent();
    // Initialization already detaches the holder, before the gun has been hidden once.
    EXPECT_EQ(holder.GetTransform().Parent(), nullptr);
    EXPECT_LT(Vector3::Distance(holder.GetTransform().Position(), {0, 1, 0.25f}), 1e-5f) << "world pose kept";

    // The gun moves while the holder is detached, so the holder is left behind. Showing the gun
    // must both reattach it and restore its local offset of 0.25, as keeping its world position
    // would leave it 10 units away.
    gun.GetTransform().SetPosition({10, 0, 0});
    hub.OnPreEnableEvent();
    EXPECT_EQ(holder.GetTransform().Parent(), &mount.GetTransform());
    EXPECT_EQ(holder.GetTransform().LocalPosition(), (Vector3{0, 0, 0.25f}));
    hub.OnPreDisableEvent();
    EXPECT_EQ(holder.GetTransform().Parent(), nullptr);
    // The position adds up from the chain: 10 from the gun, 1 from the mount and 0.25 from the
    // holder.
    EXPECT_LT(Vector3::Distance(holder.GetTransform().Position(), {10, 1, 0.25f}), 1e-5f);
}

TEST_F(FireModelsTest, PooledObjectsGoBackOnTimeOrWhenUnseenOncePerUse) {
    auto effect = SceneObject::CreateTemplate("Effect");
    effect->AddComponent<weapons::TimedDespawn>().delayTime = 1;
    effect->AddComponent<weapons::DespawnBackToPool>();

    SceneObject& first = bullets->Spawn(*effect);
    Run(0.9f);
    EXPECT_TRUE(bullets->IsSpawned(first));
    // Together with the 0.9 s above this makes 1.05 s, just past the delay of 1 s.
    Run(0.15f);
    EXPECT_FALSE(bullets->IsSpawned(first)) << "back after its delay";

    SceneObject& second = bullets->Spawn(*effect);
    EXPECT_EQ(&second, &first) << "the same instance, its count started again";
    // If the count had carried on from the first use, the object would be back in the pool by now.
    // It is still out, which also leaves the next step to test the return on becoming unseen.
    Run(0.9f);
    EXPECT_TRUE(bullets->IsSpawned(second));
    second.GetComponent<weapons::DespawnBackToPool>()->OnBecameInvisible();
    EXPECT_FALSE(bullets->IsSpawned(second)) << "back as soon as nobody sees it";

    SceneObject& third = bullets->Spawn(*effect);
    auto* unseen = third.GetComponent<weapons::DespawnBackToPool>();
    // The flag blocks only the return on becoming unseen; a direct DespawnObject message still
    // works.
    unseen->isOnInvisibleDesawnAllowed = false;
    unseen->OnBecameInvisible();
    EXPECT_TRUE(bullets->IsSpawned(third));
    third.SendMessage("DespawnObject");
    EXPECT_FALSE(bullets->IsSpawned(third)) << "an animation event returns it by name";
}

TEST_F(FireModelsTest, ASpentCaseLeapsOutAfreshEveryTime) {
    auto& floor = SceneObject::Create("Floor");
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    // The floor box is 1 thick and centred at -0.5, so its top lies at height 0, two units below
    // where the case appears.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    auto tmpl = SceneObject::CreateTemplate("Case");
    tmpl->AddComponent<engine::BoxCollider>().SetSize({0.02f, 0.02f, 0.05f});
    auto& body = tmpl->AddComponent<engine::Rigidbody>();
    tmpl->AddComponent<weapons::shell>().thisRigidbody = &body;

    auto velocityAfterOneStep = [&] {
        SceneObject& c = bullets->Spawn(*tmpl, {0, 2, 0}, engine::Quaternion::Euler(0, 90, 0));
        Frame(0.02f);
        // Velocity is read after a single 0.02 s step, before gravity or the floor can change it
        // much.
        Vector3 v = c.GetComponent<engine::Rigidbody>()->Velocity();
        Frame(0.02f);
        EXPECT_LE(c.GetComponent<engine::Rigidbody>()->AngularVelocity().Magnitude(), weapons::shell::kMaxSpin + 0.01f)
            << "tumbling, not spun apart";
        // The case keeps moving before it goes back to the pool, so any speed left over from this
        // use would show up in the next one.
        Frame(0.3f);
        bullets->Despawn(c);
        return v;
    };
    // The sideways speed expected below is 30 times one step of 0.02 s, which is 0.6, and it
    // points along negative Z because of the quarter turn.
    const Vector3 first = velocityAfterOneStep();
    const Vector3 second = velocityAfterOneStep();

    // Turned a quarter about Y, the case's own X is the world's -Z.
    EXPECT_NEAR(first.z, -30 * 0.02f, 0.05f);
    EXPECT_GT(first.y, 1);
    EXPECT_LT(Vector3::Distance(first, second), 1e-3f) << "no speed kept from the last use";
}

// A weapon whose Reload only counts its calls, so the test sees that the hook reaches it without
// needing ammunition or timing.
class Launcher : public weapons::WeaponBase {
public:
    int reloads = 0;
    void Reload() override { ++reloads; }
};

TEST_F(FireModelsTest, AnAnimationEventReloadsTheLauncher) {
    auto& gun = SceneObject::Create("Launcher");
    auto& launcher = gun.AddComponent<Launcher>();
    gun.AddComponent<weapons::Autoreloader>().gun = &launcher;
    // The message goes to the object by method name, as an animation event would send it, so
    // renaming ReloadGun breaks the link without a compile error.
    gun.SendMessage("ReloadGun");
    EXPECT_EQ(launcher.reloads, 1);
}

}  // namespace

}  // namespace fire_models_test
