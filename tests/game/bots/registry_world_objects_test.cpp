// The level objects that shape the bots' world, each in a small scene with the registry: parkour
// links, the priority adjuster, the wave spawner, the team changer and the sound maker.

#include <any>

#include "engine/nav/off_mesh_link.h"
#include "game/bots/registry_fixture.h"
#include "game/bots/world_objects.h"

namespace registry_world_objects_test {

using namespace registrytest;
using bots::AdjustPriorityScript;
using bots::ParkourNavLink;
using bots::SpawnerScript;

namespace {

// Puts level components beside bots and checks what they change in the registry, in enemy lists or
// in hearing, much of it over simulated time. The constructor makes the registry first, so the
// objects find it when they wake. A component gets its fields on an inactive object or before the
// next frame, because it reads them on waking or starting. The timed tests then run to just before
// a deadline and just past it, which pins the interval from both sides.
class WorldObjectsTest : public RegistryTest {
protected:
    WorldObjectsTest() { MakeRegistry(); }
};

// Builds the link on an inactive object, so that its place, its landing point and its kind are set
// when it wakes and joins the registry. The landing is a child of the link, but `end` is given in
// world coordinates.
ParkourNavLink& Link(Vector3 at, Vector3 end, ParkourNavLink::AnimType kind) {
    auto& object = engine::SceneObject::Create("Link");
    object.SetActive(false);
    object.GetTransform().SetPosition(at);
    auto& landing = engine::SceneObject::Create("End", &object.GetTransform());
    landing.GetTransform().SetPosition(end);
    object.AddComponent<engine::OffMeshLink>().endTransform = &landing.GetTransform();
    auto& link = object.AddComponent<ParkourNavLink>();
    link.animtype = kind;
    object.SetActive(true);
    return link;
}

TEST_F(WorldObjectsTest, ParkourLinksJoinTheRegistryAndTheNearestIsFound) {
    ParkourNavLink& vault = Link({10, 0, 0}, {12, 0, 0}, ParkourNavLink::AnimType::Vault);
    ParkourNavLink& leap = Link({-10, 0, 0}, {-14, 0, 0}, ParkourNavLink::AnimType::Leap);
    ParkourNavLink& twin = Link({0, 0, 10}, {0, 0, 12}, ParkourNavLink::AnimType::Leap);
    EXPECT_EQ(vault.position, (Vector3{10, 0, 0}));
    EXPECT_EQ(vault.destTransform->Position(), (Vector3{12, 0, 0}));
    EXPECT_EQ(vault.animString, "Vault");
    EXPECT_EQ(leap.animString, "Leap");
    EXPECT_EQ(leap.GetAnimationType(), ParkourNavLink::AnimType::Leap);
    ASSERT_EQ(registry->parkourLinks.size(), 3u);

    engine::Ref<ParkourNavLink> found;
    // Leap is about 3.2 away from this point, twin about 11.4 and vault about 17. The second query
    // stands 10 from all three, so the order of registration decides.
    ASSERT_TRUE(registry->GetClosestParkourLink({-7, 0, 1}, found));
    EXPECT_EQ(found.Get(), &leap);
    ASSERT_TRUE(registry->GetClosestParkourLink({0, 0, 0}, found));
    EXPECT_EQ(found.Get(), &vault) << "equal distances keep the earlier link";
    EXPECT_NE(found.Get(), &twin);
}

TEST_F(WorldObjectsTest, APriorityAdjusterCountsTheBotsOfItsTeamNearItEveryTwoSeconds) {
    Avatar bot = Join({20, 0, 0}, true, 2, {1});
    auto& object = engine::SceneObject::Create("Flag");
    object.SetActive(false);
    auto& flagTarget = object.AddComponent<TargetScript>();
    auto& adjuster = object.AddComponent<AdjustPriorityScript>();
    // The team is assigned while the object is still off. The adjuster was given no teams of its
    // own and takes this one on waking, so the team must be known by then.
    flagTarget.OnTeamAssigned(1, {});
    object.SetActive(true);
    EXPECT_EQ(adjuster.teamNumbersToLookFor, (std::vector<int>{1})) << "its own target's team";
    EXPECT_FLOAT_EQ(adjuster.radiusToIncreasePrioritySqr, 25);

    // The first count runs with the first frame. The one bot present is on team 2 and 20 away, so
    // it does not count.
    Frame();
    EXPECT_EQ(flagTarget.targetPriority, -1) << "no bot of its team near: out of every query";

    Avatar edge = Join({5, 0, 0}, true, 1, {2});
    // The distances from the flag are 5 for edge, 4.9 for this one and about 4.24 for the next.
    // Compared as squares, 25 is not below 25, so two bots count.
    Avatar first = Join({0, 0, 4.9f}, true, 1, {2});
    Avatar second = Join({-3, 0, 3}, true, 1, {2});
    EXPECT_EQ(EnemyIds(bot), (std::vector<int>{edge.Id(), first.Id(), second.Id()}));
    Run(1.9f);
    EXPECT_EQ(flagTarget.targetPriority, -1) << "recomputed only every 2 s";
    Run(0.2f);
    EXPECT_EQ(adjuster.newPriority, 3) << "two bots within 5; exactly 5 away is not near";
    // Across this test no bot gives -1, one bot gives 1 and two bots give 3, so each bot near adds
    // 2.
    EXPECT_EQ(flagTarget.targetPriority, 3);
    // The flag registered right after the bot and has id 2, so it returns to the list ahead of the
    // three bots that came later.
    EXPECT_EQ(EnemyIds(bot), (std::vector<int>{flagTarget.GetUniqueID(), edge.Id(), first.Id(), second.Id()}))
        << "a worthwhile object goes back into the enemy lists";

    second.MoveTo({30, 0, 0});
    Run(2);
    EXPECT_EQ(flagTarget.targetPriority, 1);
    // The call stores the new radius only as its square, 6 * 6 = 36. The plain field keeps the 5
    // it had.
    adjuster.SetRadiusToIncrease(6);
    EXPECT_FLOAT_EQ(adjuster.radiusToIncreasePrioritySqr, 36);
    EXPECT_FLOAT_EQ(adjuster.radiusToIncreasePriority, 5);
}

/// Stands in for the brain of a spawned agent: keeps the spawner it is handed.
class SpawnedAgent : public engine::Behaviour {
public:
    // The spawner hands itself over by message, so the name here must match the one it sends.
    SpawnedAgent() { OnMessage("SetWaveSpawner", &SpawnedAgent::SetWaveSpawner); }
    void SetWaveSpawner(SpawnerScript* s) { spawner = s; }
    engine::Ref<SpawnerScript> spawner;
};

TEST_F(WorldObjectsTest, TheWaveSpawnerSendsEachWaveOnceThePreviousOneIsGone) {
    // This vector owns the templates, and the waves hold only references to them, so it has to
    // live as long as the spawner may still spawn. When it grows, the pointers move and the
    // templates stay where they are.
    std::vector<std::unique_ptr<engine::SceneObject>> templates;
    auto agent = [&](const char* name) {
        templates.push_back(engine::SceneObject::CreateTemplate(name));
        templates.back()->AddComponent<SpawnedAgent>();
        return engine::Ref<engine::SceneObject>(*templates.back());
    };
    auto& point = engine::SceneObject::Create("Point");
    point.GetTransform().SetPositionAndRotation({40, 0, 40}, engine::Quaternion::Euler(0, 90, 0));
    auto& object = engine::SceneObject::Create("Spawner");
    // The spawner stays off until its points and waves are filled in, and its start delay counts
    // from the activation below.
    object.SetActive(false);
    auto& spawner = object.AddComponent<SpawnerScript>();
    spawner.spawnPoints = {&point.GetTransform()};
    spawner.waves = {bots::Wave{{agent("A"), agent("B"), agent("C")}}, bots::Wave{{agent("D")}}};
    object.SetActive(true);

    auto agents = [] { return engine::FindObjectsOfType<SpawnedAgent>(); };
    Run(0.9f);
    EXPECT_TRUE(agents().empty());
    Run(0.2f);
    ASSERT_EQ(agents().size(), 3u) << "the first wave, about 1 s after the start";
    EXPECT_EQ(spawner.enemiesLeft, 3);
    for (SpawnedAgent* a : agents()) {
        EXPECT_EQ(a->spawner.Get(), &spawner);
        const Vector3 at = a->GetTransform().Position();
        // Agents are scattered up to 5 to each side of the point in x and z. Their height and
        // their turn of 90 degrees come from the point unchanged.
        EXPECT_LE(std::fabs(at.x - 40), 5.f);
        EXPECT_LE(std::fabs(at.z - 40), 5.f);
        EXPECT_EQ(at.y, 0);
        EXPECT_NEAR(a->GetTransform().EulerAngles().y, 90, 1e-3);
    }

    // AgentDied lowers the count of living agents and does not remove their objects, so agents()
    // goes on counting everything spawned so far: 3, and later 4.
    spawner.AgentDied();
    spawner.AgentDied();
    Run(4);
    EXPECT_EQ(agents().size(), 3u) << "one agent of the wave is left";
    // The third death brings the count to zero, and the wave ends inside this call: the index
    // moves on at once, while the next agents wait out the delay.
    spawner.AgentDied();
    EXPECT_EQ(spawner.currentWave, 1);
    Run(2.9f);
    EXPECT_EQ(agents().size(), 3u);
    Run(0.2f);
    EXPECT_EQ(agents().size(), 4u) << "the second wave, 3 s after the first ended";

    // Ends the second wave although its agent never died. The index becomes 2, the number of
    // waves, and nothing is left to send.
    spawner.EndWave();
    Run(5);
    EXPECT_EQ(spawner.currentWave, 2);
    EXPECT_EQ(agents().size(), 4u) << "no wave after the last";
}

TEST_F(WorldObjectsTest, ATeamChangerMovesItsTargetOnceAfterFiveSeconds) {
    Avatar bot = Join({0, 0, 0}, true, 1, {10});
    Avatar target = Join({0, 0, 5}, false, 2, {1});
    auto& changer = engine::SceneObject::Create("Changer").AddComponent<bots::TeamChanger>();
    // The target is on team 2 and the bot's enemy is team 10, so the bot's list stays empty until
    // the change.
    changer.targetScriptToChange = target.target;
    Run(4.9f);
    EXPECT_TRUE(EnemyIds(bot).empty());
    Run(0.2f);
    EXPECT_EQ(target.target->myTeamID, 10);
    EXPECT_EQ(EnemyIds(bot), (std::vector<int>{target.Id()}));
    // The changer switches itself off after its one change, so it does not move the target again.
    EXPECT_FALSE(changer.Enabled());
}

TEST_F(WorldObjectsTest, ASoundMakerIsHeardByTheBotsOfItsTeamsWithinItsRadiusWhenItStarts) {
    Avatar near = Join({30, 0, 0}, true, 3, {9});
    Avatar far = Join({45, 0, 0}, true, 3, {9});
    Avatar deaf = Join({1, 0, 0}, true, 4, {9});
    auto& maker = engine::SceneObject::Create("Noise").AddComponent<bots::SoundMaker>();
    // The teams can be set after the component is added because the sound is made on start, with
    // the first frame, and not on waking. Near is 30 away, within the reach of 40, and far is 45
    // away.
    maker.teamsThatShouldHear = {3};
    EXPECT_FALSE(Heard(near)) << "not before it starts";
    Frame();
    EXPECT_TRUE(Heard(near));
    EXPECT_FALSE(Heard(far)) << "beyond 40";
    EXPECT_FALSE(Heard(deaf));
}

}  // namespace

}  // namespace registry_world_objects_test
