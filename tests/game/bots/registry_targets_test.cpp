// The bots' registry and senses: registration and queries, what a bot notices, forgets and
// chooses, sounds and shouts, and the shared cover spots.

#include <map>
#include <set>

#include "game/bots/registry_fixture.h"
#include "game/bots/world_objects.h"
#include "game/player/hub_fixture.h"

namespace registry_targets_test {

using namespace registrytest;

namespace {

// Puts avatars through the bots' registry and checks which targets a bot is told of, notices,
// forgets and chooses. The usual path is that OnTeamAssigned registers an avatar and refreshes the
// enemy lists, the refresh runs a sight check that fills the noticed list, and ChooseTarget then
// picks from that list or falls back to a random enemy. Ids count up from 1 in registration order,
// so the order of the Join calls fixes the expected numbers. Fields that the sight check reads
// have to be set before the team is assigned. Later tests cover sounds, damage and shared cover
// spots.
TEST_F(RegistryTest, RegistersEveryAvatarUnderAGrowingIdAndAnswersTeamAndRadiusQueries) {
    ControllerScript& r = MakeRegistry();
    EXPECT_EQ(r.Object().Tag(), ControllerScript::kTag);
    Avatar bot = Join({0, 0, 0}, true, 1, {2});
    Avatar near = Join({3, 0, 0}, false, 2, {1});
    Avatar edge = Join({5, 0, 0}, false, 2, {1});
    Avatar hidden = Make({1, 0, 0});
    // A negative priority does not stop registration: this avatar still takes id 4 and appears in
    // GetCurrentTargets, while the team query passes over it.
    hidden.target->targetPriority = -1;
    hidden.target->OnTeamAssigned(2, {1});
    EXPECT_EQ(bot.Id(), 1) << "the first registration of a scene";
    EXPECT_EQ((std::vector<int>{near.Id(), edge.Id(), hidden.Id()}), (std::vector<int>{2, 3, 4}));

    EXPECT_EQ(Ids(r.GetCurrentTargets()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Ids(r.GetCurrentTargetsWithIDs({2})), (std::vector<int>{2, 3})) << "a negative priority is left out";
    near.target->targetPriority = 0;
    EXPECT_EQ(Ids(r.GetCurrentTargetsWithIDs({2})), (std::vector<int>{2, 3})) << "priority 0 still counts";
    // Pure targets count here as well as bots: bot, near and edge make three, and hidden is
    // dropped for its negative priority.
    EXPECT_EQ(r.GetCurrentAIsWithIDs({1, 2}).size(), 3u);
    // The hidden avatar stands only 1 away and is still missing, so the priority rule holds inside
    // a radius query too.
    EXPECT_EQ(Ids(r.GetCurrentAIsWithinRadius({2}, 5, {0, 0, 0})), (std::vector<int>{2})) << "5 away is not within 5";
    EXPECT_TRUE(r.TargetOnTeamsInRadius({2}, 3.1f, {0, 0, 0}));
    // Near and edge are each 1 away from this point but on team 2. The one avatar of team 1 is 4
    // away, outside the radius of 3.
    EXPECT_FALSE(r.TargetOnTeamsInRadius({1}, 3, {4, 0, 0}));

    // Each registration hands the bot its enemies anew; a team change moves a target between lists.
    EXPECT_EQ(EnemyIds(bot), (std::vector<int>{2, 3}));
    // The bot's enemies are team 2, so edge has to leave its list within this call, without a
    // frame passing.
    edge.target->SetNewTeam(1);
    EXPECT_EQ(edge.target->myTeamID, 1);
    EXPECT_EQ(EnemyIds(bot), (std::vector<int>{2}));
    EXPECT_FALSE(near.target->enemyTargets) << "a pure target keeps no lists";
}

TEST_F(RegistryTest, AnAvatarGivenATeamTwiceLeavesNoEntryBehindWhenItIsDestroyed) {
    ControllerScript& r = MakeRegistry();
    Avatar bot = Join({0, 0, 0}, true, 1, {2});
    Avatar twice = Join({2, 0, 0}, true, 2, {1});
    // The second assignment adds entry 3 and leaves entry 2 in place, both for the same script.
    twice.target->OnTeamAssigned(2, {1});
    EXPECT_EQ(Ids(r.GetCurrentTargets()), (std::vector<int>{1, 2, 3})) << "every call registers anew";
    EXPECT_EQ(twice.Id(), 3);

    // Destroy takes effect with the frame, so one has to run before the lists are read. Entry 2
    // must go along with entry 3, although the script now reports only id 3; removal by the
    // current id alone would leave an entry for a destroyed script.
    engine::Destroy(*twice.root);
    Frame();
    EXPECT_EQ(Ids(r.GetCurrentTargets()), (std::vector<int>{1}));
    EXPECT_TRUE(EnemyIds(bot).empty());
    EXPECT_TRUE(bot.target->listOfCurrentlyNoticedTargets.empty());
    // Later updates and sounds reach only live scripts.
    Join({1, 0, 0}, false, 2, {1});
    r.CreateSound({0, 0, 0}, 10);
    Frame();
    // Ids are not reused: 1 to 3 have been handed out, so the newcomer is 4 although only entry 1
    // was left.
    EXPECT_EQ(EnemyIds(bot), (std::vector<int>{4}));
}

TEST_F(RegistryTest, InADeathMatchABotNoticesItselfButNeverChoosesItself) {
    MakeRegistry();
    // Naming a bot's own team as its enemy is what makes a death match here: everyone on team 1 is
    // hostile, the bot included.
    Avatar bot = Join({0, 0, 0}, true, 1, {1});
    EXPECT_EQ(EnemyIds(bot), (std::vector<int>{1})) << "its own target is in its enemy list";
    EXPECT_EQ(Noticed(bot), (std::vector<int>{1})) << "seen at once with the full-circle view";
    EXPECT_TRUE(bot.target->engaging);

    // The nearest-enemy search skips the bot itself, which leaves it nothing, so the random
    // fallback runs over an enemy list of one entry and returns that entry.
    bot.target->ChooseTarget();
    ASSERT_TRUE(bot.target->currentEnemyTarget);
    EXPECT_EQ(bot.target->currentEnemyTarget->uniqueIdentifier, 1) << "the fallback drew itself";
    EXPECT_TRUE(bot.target->engaging);

    // With an enemy beside it, the enemy is the nearest noticed target that is not itself.
    Avatar enemy = Join({0, 0, 20}, true, 1, {1});
    // The bot is at distance 0 from itself. Without the exclusion it would beat the enemy 20 away.
    bot.target->ChooseTarget();
    ASSERT_TRUE(bot.target->currentEnemyTarget);
    EXPECT_EQ(bot.target->currentEnemyTarget->uniqueIdentifier, enemy.Id());
}

TEST_F(RegistryTest, TheNearestNoticedEnemyIsChosenAndEqualDistancesKeepTheFirst) {
    MakeRegistry();
    Avatar bot = Join({0, 0, 0}, true, 1, {2});
    Avatar far = Join({0, 0, 8}, false, 2, {1});
    Avatar left = Join({-4, 0, 0}, false, 2, {1});
    Avatar right = Join({4, 0, 0}, false, 2, {1});
    // The noticed list follows registration order: far is 2, left 3 and right 4. Far comes first
    // at distance 8, so the choice below cannot pass by simply taking the first entry. Left and
    // right tie at 4, and the later one must not replace the earlier.
    ASSERT_EQ(Noticed(bot), (std::vector<int>{far.Id(), left.Id(), right.Id()}));
    bot.target->ChooseTarget();
    ASSERT_TRUE(bot.target->currentEnemyTarget);
    EXPECT_EQ(bot.target->currentEnemyTarget->uniqueIdentifier, left.Id());
}

TEST_F(RegistryTest, WithNothingNoticedTheRandomFallbackNeverDrawsTheLastEnemy) {
    MakeRegistry();
    // Registration already runs a sight check, so the shorter notice distance has to be set before
    // the team is assigned.
    Avatar bot = Make({0, 0, 0}, true, [](TargetScript& t) { t.maxDistToNoticeTarget = 10; });
    bot.target->OnTeamAssigned(1, {2});
    for (float x : {20.f, 30.f, 40.f}) Join({x, 0, 0}, false, 2, {1});
    ASSERT_TRUE(Noticed(bot).empty()) << "all beyond the notice distance";
    std::map<int, int> drawn;
    // The enemies have ids 2, 3 and 4. If 300 draws fall evenly on two of them, each expects 150,
    // and a count of 100 or less is very unlikely.
    for (int i = 0; i < 300; ++i) {
        bot.target->ChooseTarget();
        ASSERT_TRUE(bot.target->currentEnemyTarget);
        ++drawn[bot.target->currentEnemyTarget->uniqueIdentifier];
    }
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn[2], 100);
    EXPECT_GT(drawn[3], 100);
    EXPECT_EQ(drawn.count(4), 0u) << "the last entry";

    // With no enemies at all there is nothing to choose.
    Avatar lone = Join({0, 0, 0}, true, 5, {6});
    // The fallback must cope with an empty list: the call returns and the current target stays
    // unset.
    lone.target->ChooseTarget();
    EXPECT_FALSE(lone.target->currentEnemyTarget);
}

TEST_F(RegistryTest, TheFieldOfViewLimitsTheSightCheckUnlessItLooksAllRound) {
    MakeRegistry();
    // A view of 90 degrees reaches 45 to each side of +z. The enemy ahead is about 6 degrees off
    // and inside it.
    Avatar bot = Make({0, 0, 0}, true, [](TargetScript& t) { t.fieldOfView = 90; });
    Avatar ahead = Join({1, 0, 10}, false, 2, {1});
    Avatar behind = Join({0, 0, -10}, false, 2, {1});
    Avatar wide = Join({10, 0, 9}, false, 2, {1});  // 48 degrees off: outside the 45 of each side
    // The bot registers after its enemies, so its first sight check meets all three while it is
    // not yet engaging. Had it registered first, noticing one enemy would have set it engaging
    // before the others arrived.
    bot.target->OnTeamAssigned(1, {2});
    EXPECT_EQ(Noticed(bot), (std::vector<int>{ahead.Id()})) << "a bot not yet engaging looks ahead";
    // True asks for a look all round. Newly seen targets are appended, so the one noticed earlier
    // keeps its place at the front.
    bot.target->CheckForLOSAwareness(true);
    EXPECT_EQ(Noticed(bot), (std::vector<int>{ahead.Id(), behind.Id(), wide.Id()}));
    // The id list has to mirror the noticed list, entry for entry and in the same order.
    EXPECT_EQ(bot.target->targetIDs, Noticed(bot));
}

/// How a noticed enemy drops out of a bot's notice.
enum class Loss { MovedAway, LeftTheQueries, Died };

// Builds on the hub fixture because the death case needs a player hub to kill. The game-mode
// manager and registry that RegistryTest would provide are therefore made in the test itself.
class Forgetting : public hubtest::HubTest, public ::testing::WithParamInterface<Loss> {};

// Dead, moved away or out of the queries, a forgotten enemy is noticed again by the next sight
// check, even while the bot goes on noticing itself.
TEST_P(Forgetting, AForgottenEnemyIsNoticedAgainWhileTheBotStillNoticesItself) {
    auto& modes = engine::SceneObject::Create("GameModeManager").AddComponent<match::GameModeManager>();
    match::GameModeManager::Instance = &modes;
    modes.isOfflineCampaignMode = true;
    auto& registry = engine::SceneObject::Create("Registry").AddComponent<ControllerScript>();

    // A death match: the bot always notices itself, so its noticed list never empties.
    hubtest::Avatar body = MakeAvatar(hubtest::Kind::Bot, 2);
    auto& enemy = body.root->AddComponent<TargetScript>();
    // Ties the target to the hub that the death case kills. Without this link the target script
    // would not belong to the dying player.
    enemy.playerManager = body.hub;
    auto& botObject = engine::SceneObject::Create("Bot");
    auto& sleeping = engine::SceneObject::Create("Brain", &botObject.GetTransform());
    sleeping.SetActive(false);
    // The bot object is switched off while its script is added, so the brain is already assigned
    // when the script wakes. The brain's own object stays off for the whole test.
    botObject.SetActive(false);
    auto& bot = botObject.AddComponent<TargetScript>();
    bot.myAIBaseScript = &sleeping.AddComponent<BaseScript>();
    botObject.SetActive(true);
    // The bot registers first and becomes id 1. The enemy is moved into place before it registers
    // as id 2, so that registration notices it at 10 units.
    bot.OnTeamAssigned(1, {1});
    body.root->GetTransform().SetPosition({0, 0, 10});
    enemy.OnTeamAssigned(1, {1});
    ASSERT_EQ(Ids(bot.listOfCurrentlyNoticedTargets), (std::vector<int>{1, 2}));

    switch (GetParam()) {
        case Loss::MovedAway:
            // From 10 to 46 is a move of 36, just over the 35 that a choice allows, so
            // ChooseTarget drops the enemy.
            body.root->GetTransform().SetPosition({0, 0, 46});
            bot.ChooseTarget();
            break;
        case Loss::LeftTheQueries:
            enemy.targetPriority = -1;
            // A changed priority does nothing to the lists by itself. Rebuilding them takes the
            // enemy out of the enemy list and out of the noticed list.
            registry.UpdateAllEnemiesEnemyLists();
            break;
        case Loss::Died:
            body.hub->MakePlayerDead(false);
            bot.ChooseTarget();
            break;
    }
    EXPECT_EQ(Ids(bot.listOfCurrentlyNoticedTargets), (std::vector<int>{1}));
    EXPECT_EQ(bot.targetIDs, (std::vector<int>{1})) << "its id goes with it";
    // An enemy that left the queries is also gone from the bot's enemy list, so the list must be
    // rebuilt before it can be seen, and the rebuild brings its own sight check. After the other
    // two losses the enemy is still listed and a sight check is enough, even for the dead one.
    if (GetParam() == Loss::LeftTheQueries) {
        enemy.targetPriority = 1;
        registry.UpdateAllEnemiesEnemyLists();
    } else {
        bot.CheckForLOSAwareness(false);
    }
    EXPECT_EQ(Ids(bot.listOfCurrentlyNoticedTargets), (std::vector<int>{1, 2})) << "seen again";
    // One last known position is kept for each noticed target. A position left over from before
    // the loss would make three.
    EXPECT_EQ(bot.lastKnownTargetPositions.size(), 2u);
}

// The test framework needs a distinct name of letters, digits or underscores for each value. The
// return after the switch covers a value outside the enum.
std::string LossName(const ::testing::TestParamInfo<Loss>& info) {
    switch (info.param) {
        case Loss::MovedAway:
            return "MovedAway";
        case Loss::LeftTheQueries:
            return "LeftTheQueries";
        case Loss::Died:
            return "Died";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Ways, Forgetting, ::testing::Values(Loss::MovedAway, Loss::LeftTheQueries, Loss::Died),
                         LossName);

TEST_F(RegistryTest, AnEnemyThatMovesMoreThan35UnitsBetweenTwoChoicesIsForgotten) {
    MakeRegistry();
    // The limit itself is still allowed: a move of exactly 35, from 5 to 40, keeps the enemy, and
    // 36 loses it.
    for (auto [step, kept] : {std::pair{35.f, true}, std::pair{36.f, false}}) {
        SCOPED_TRACE(step);
        Avatar bot = Join({0, 0, 0}, true, 1, {2});
        Avatar enemy = Join({0, 0, 5}, false, 2, {1});
        ASSERT_EQ(Noticed(bot), (std::vector<int>{enemy.Id()}));
        enemy.MoveTo({0, 0, 5 + step});
        // The choice compares where the enemy is now with where the bot last knew it to be. Losing
        // the only noticed enemy also ends the engagement.
        bot.target->ChooseTarget();
        EXPECT_EQ(!Noticed(bot).empty(), kept);
        EXPECT_EQ(bot.target->engaging, kept);
        EXPECT_EQ(bot.target->targetIDs.empty(), !kept);
        // Both avatars go at once, with no frame needed, so the second round does not notice the
        // enemy of the first.
        engine::DestroyImmediate(*bot.root);
        engine::DestroyImmediate(*enemy.root);
    }
}

/// A listener that counts the sounds delivered to it, whether it reacts to them or not.
class CountingListener : public TargetScript {
public:
    int delivered = 0;
    void HearSound(Vector3 soundPos) override {
        ++delivered;
        TargetScript::HearSound(soundPos);
    }
};

TEST_F(RegistryTest, SoundsReachListenersOfTheTeamsWithinTheRadiusAndWaitFifteenSeconds) {
    ControllerScript& r = MakeRegistry();
    Avatar near = Make<CountingListener>({3, 0, 0}, true, [](TargetScript&) {});
    near.target->OnTeamAssigned(2, {7});
    // The cast holds because Make was told to add a CountingListener. The count is needed because
    // Heard reads the same after one delivery as after two.
    const auto& counted = static_cast<const CountingListener&>(*near.target);
    Avatar far = Join({30, 0, 0}, true, 2, {7});
    Avatar other = Join({1, 0, 0}, true, 3, {7});
    Avatar target = Join({2, 0, 0}, false, 2, {7});
    // Radius, team and the presence of a brain each rule out one avatar: far is 30 away, other is
    // on team 3, and target is near and on team 2 but is no bot.
    r.CreateSound({0, 0, 0}, 10, {2, 2});
    EXPECT_TRUE(Heard(near));
    EXPECT_EQ(counted.delivered, 1) << "a team named twice still gets the sound once";
    EXPECT_FALSE(Heard(far)) << "out of reach";
    EXPECT_FALSE(Heard(other)) << "not on the teams";
    EXPECT_FALSE(Heard(target)) << "a pure target hears nothing";

    r.CreateSound({0, 0, 0}, 40);
    EXPECT_TRUE(Heard(far) && Heard(other)) << "the unfiltered form reaches every listener near";
    // No frame ran between the two sounds, so the wait counts from here: still closed at 14.9 s,
    // open again at 15.1 s.
    Run(14.9f);
    EXPECT_TRUE(Heard(near));
    Run(0.2f);
    EXPECT_FALSE(Heard(near)) << "ready again after 15 s";

    // A bot that is engaging ignores sounds.
    Join({0, 0, 1}, false, 7, {2});
    // The newcomer is on team 7, near's enemy team, so its registration alone makes near notice it
    // and start engaging.
    ASSERT_TRUE(near.target->engaging);
    r.CreateSound({0, 0, 0}, 10, {2});
    EXPECT_FALSE(Heard(near));
}

TEST_F(RegistryTest, ChoosingAnEnemyAlertsTheAlliesNearIt) {
    MakeRegistry();
    Avatar bot = Make({0, 0, 0}, true, [](TargetScript& t) { t.alliedTeamsIDs = {1}; });
    // With a notice distance of 1 the allies never see the enemy themselves. If they did, they
    // would be engaging and would ignore the alert this test looks for.
    Avatar mate = Make({0, 0, 60}, true, [](TargetScript& t) { t.maxDistToNoticeTarget = 1; });
    Avatar distant = Make({0, 0, 120}, true, [](TargetScript& t) { t.maxDistToNoticeTarget = 1; });
    mate.target->OnTeamAssigned(1, {2});
    distant.target->OnTeamAssigned(1, {2});
    bot.target->OnTeamAssigned(1, {2});
    Join({0, 0, 20}, false, 2, {1});
    // The alert spreads from the enemy's position, not from the bot's: with the enemy at 20, the
    // ally at 60 is 40 away and the one at 120 is 100 away.
    bot.target->ChooseTarget();
    EXPECT_TRUE(Heard(mate)) << "40 from the enemy";
    EXPECT_FALSE(Heard(distant)) << "100 from the enemy";
}

TEST_F(RegistryTest, InARoomTheSensesStartAtOnceAndOfflineTheyWaitForTheMatch) {
    MakeRegistry();
    Avatar offline = Join({0, 0, 0}, true, 1, {2});
    Avatar enemy = Join({0, 0, 10}, false, 2, {1});
    // The registration already noticed the enemy; let the senses forget it, then watch them.
    enemy.MoveTo({0, 0, 200});
    // The jump from 10 to 200 is far over 35, so this choice forgets the enemy. Moving it back
    // afterwards leaves it in plain sight but not noticed, and only a running sense loop could
    // notice it again.
    offline.target->ChooseTarget();
    enemy.MoveTo({0, 0, 10});
    ASSERT_TRUE(Noticed(offline).empty());
    Run(3);
    EXPECT_TRUE(Noticed(offline).empty()) << "no match controller, no game start";

    // The mode changes before the second bot is made and registered, so its loops can start
    // without a match controller.
    modes->isOfflineCampaignMode = false;
    Avatar room = Make({5, 0, 0}, true);
    room.target->OnTeamAssigned(1, {2});
    enemy.MoveTo({0, 0, 200});
    room.target->ChooseTarget();
    enemy.MoveTo({5, 0, 10});
    ASSERT_TRUE(Noticed(room).empty());
    Run(1.6f);
    EXPECT_EQ(Noticed(room), (std::vector<int>{enemy.Id()})) << "the sight loop";
    Run(1.1f);
    ASSERT_TRUE(room.target->currentEnemyTarget) << "the choice loop, once a second while engaging";
    EXPECT_EQ(room.target->currentEnemyTarget->uniqueIdentifier, enemy.Id());
}

/// Takes the "Damage" message as the bot health would.
class DamageTaker : public engine::Behaviour {
public:
    // The handler is bound to the message name, so the target script can deliver damage without
    // knowing this type.
    DamageTaker() { OnMessage("Damage", &DamageTaker::Damage); }
    void Damage(float amount) { taken.push_back(amount); }
    std::vector<float> taken;
};

TEST_F(RegistryTest, DamageIsForwardedToTheHealthHolderAndDynamicObjectsNeedConsent) {
    MakeRegistry();
    auto& holder = engine::SceneObject::Create("Health");
    auto& taker = holder.AddComponent<DamageTaker>();
    Avatar bot = Make({0, 0, 0}, true, [&](TargetScript& t) { t.healthScriptHolder = &holder; });
    bot.target->ApplyDamage(12.5f);
    EXPECT_EQ(taker.taken, (std::vector<float>{12.5f}));
    Avatar plain = Make({0, 0, 0});
    plain.target->ApplyDamage(3);  // its own object, which has no receiver
    // When no holder is set, the script falls back to its own object for damage and to its own
    // transform as the point others look at.
    EXPECT_EQ(plain.target->healthScriptHolder.Get(), plain.root);
    EXPECT_EQ(plain.target->myLOSTarget.Get(), &plain.root->GetTransform());
    EXPECT_FALSE(bot.target->UseDynamicObject(&holder.GetTransform(), "Open", "Push", false))
        << "a bot takes no dynamic object unless it accepts requests";
}

TEST_F(RegistryTest, CoverSpotsNodesAndParkourLinksOfTheRegistry) {
    auto& tagged = engine::SceneObject::Create("CoverA");
    tagged.SetTag(ControllerScript::kCoverTag);
    auto& bare = engine::SceneObject::Create("CoverB");
    bare.SetTag(ControllerScript::kCoverTag);
    // The registry collects tagged objects as it is added, so the tags have to be in place first.
    // Objects tagged later would not be in the count read on the next line.
    ControllerScript& r = MakeRegistry();
    ASSERT_EQ(r.GetCovers().size(), 2u) << "one entry per tagged object, with or without a node";
    EXPECT_FLOAT_EQ(r.minDistForDynamicCoverSimilarity, 9) << "squared once";

    r.AddACoverSpot({0, 0, 0});
    r.AddACoverSpot({10, 0, 0});
    r.AddACoverSpot({0, 0, 0});
    // The stored limit is a square and the comparison is strict: 2.9 squared is 8.41, below 9,
    // while 3 squared is 9 and no longer counts as used.
    EXPECT_TRUE(r.isDynamicCoverSpotCurrentlyUsed({2.9f, 0, 0}));
    EXPECT_FALSE(r.isDynamicCoverSpotCurrentlyUsed({3, 0, 0})) << "3 away is no longer similar";
    // Equal spots are stored separately, so one removal frees one use. Of the two entries at the
    // origin, the one added later stays and the spot still counts as used.
    r.RemoveACoverSpot({0, 0, 0});
    EXPECT_EQ(r.currentDynamicCoverSpots, (std::vector<Vector3>{{10, 0, 0}, {0, 0, 0}})) << "the first equal spot";

    engine::Ref<bots::ParkourNavLink> link;
    // With no links registered the search returns false and does not write to its output, so
    // callers have to test the result first.
    EXPECT_FALSE(r.GetClosestParkourLink({0, 0, 0}, link));
    EXPECT_FALSE(link) << "untouched";
}

}  // namespace

}  // namespace registry_targets_test
