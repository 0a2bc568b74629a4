// What the local player sees of others: arrows and labels, highlights and outlines, which
// avatars are on screen and which one the cross-hair caught; and the pro-pack model variants,
// cameras and landmine notice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/body_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/foundation/data_manager.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/player_object_provider.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_detector.h"
#include "game/player/player_manager.h"
#include "game/player/player_markers.h"
#include "game/player/propack_effector.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace body_markers_test {

using namespace engine;
using namespace player;

namespace {

/// A skinned box a unit across at `at`.
SkinnedMeshRenderer& Skin(SceneObject& parent, Vector3 at) {
    SceneObject& o = SceneObject::Create("Skin", &parent.GetTransform());
    o.GetTransform().SetPosition(at);
    auto& r = o.AddComponent<SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    // One triangle is enough to have bounds; its corners run from -0.5 to 0.5 in x and y.
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}};
    // Skinning needs one weight per vertex and one bind pose per bone, so these sizes must follow
    // the vertex and bone lists.
    mesh->boneWeights.assign(3, BoneWeight{});
    mesh->bindposes = {Matrix4x4::Identity()};
    mesh->submeshes = {{0, 1, 2}};
    r.sharedMesh = mesh;
    // The object's own transform is the single bone and the root bone, so moving the object moves
    // the skin. The visibility test relies on that to carry it behind the camera.
    r.bones = {Ref<Transform>(o.GetTransform())};
    r.rootBone = &o.GetTransform();
    // The skin starts with exactly one material, the base for the counts of 1 and 2 in the
    // highlight test.
    r.SetSharedMaterial(std::make_shared<Material>());
    return r;
}

// --- arrows and highlights -------------------------------------------------------------------

class MarkerTest : public bodytest::BodyTest {};

// The function takes the squared distance, so 50 is passed as 2500, and returns alpha as a
// fraction, 200 / 255 or about 0.78. The pair 70 and 71 pins both sides of a limit: 4900 gives
// 200, 5041 gives 100.
TEST_F(MarkerTest, ArrowsFadeWithDistance) {
    struct Case {
        float distance;
        float alpha;
    };
    for (Case c : {Case{10, 200}, {50, 200}, {60, 150}, {70, 200}, {71, 100}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(PlayerIndicatorArrow::AlphaForSquaredDistance(c.distance * c.distance), c.alpha / 255);
    }
}

// The first SetName wins and later ones are ignored. The colour call marks the arrow as the local
// team's and paints image and label alike. The death of the local player hides the canvas at once,
// with no frame in between.
TEST_F(MarkerTest, LabelsTakeTheFirstNameAndTeamMatesTheirColour) {
    SceneObject& marker = SceneObject::Create("Arrow");
    auto& arrow = marker.AddComponent<PlayerIndicatorArrow>();
    arrow.canvas = &marker.AddComponent<Canvas>();
    arrow.arrowImage = &SceneObject::Create("Image", &marker.GetTransform()).AddComponent<Image>();
    arrow.playerName = &SceneObject::Create("Name", &marker.GetTransform()).AddComponent<Text>();
    arrow.SetName("Ravi");
    arrow.SetName("Someone");
    EXPECT_EQ(arrow.playerName->text, "Ravi");

    const Color cyan{0, 1, 1, 1};
    arrow.HuLocalPlayerniRoomNoArroChu(cyan);
    EXPECT_TRUE(arrow.localTeam);
    EXPECT_EQ(arrow.arrowImage->color, cyan);
    EXPECT_EQ(arrow.playerName->color, cyan);

    arrow.canvas->SetEnabled(true);
    arrow.OnLocalPlayerDied();
    EXPECT_FALSE(arrow.canvas->Enabled());
}

// Follows one arrow through its life. Two things can hide it, the local player's death and the
// enemy's, and each has its own way back: playerRespawned on the local hub for the first,
// gameRestart for the second.
TEST_F(MarkerTest, AnArrowShowsInFrontOfTheCameraAndWaitsWhileTheLocalPlayerIsDead) {
    auto& controller = SceneObject::Create("Match").AddComponent<match::GameManager>();
    SceneObject& me = SceneObject::Create("Me8");
    auto& local = me.AddComponent<PlayerManager>();
    local.weaponManager = &me.AddComponent<weapons::WeaponManager>();
    // The camera is offered through the local player's hub, weapon manager and laser beam, so this
    // chain must be complete before the first frame looks for it.
    auto& laser = me.AddComponent<weapons::LaserBeam>();
    laser.raycastCamera = &SceneObject::Create("Aim", &me.GetTransform()).AddComponent<Camera>();
    local.weaponManager->laserBeam = &laser;
    controller.SetLocalPlayerProperty(&local);

    SceneObject& other = SceneObject::Create("Enemy3");
    auto& enemy = other.AddComponent<PlayerManager>();
    SceneObject& marker = SceneObject::Create("Arrow", &other.GetTransform());
    auto& arrow = marker.AddComponent<PlayerIndicatorArrow>();
    arrow.canvas = &marker.AddComponent<Canvas>();
    // Starts switched off, so a canvas found enabled later was switched on by the arrow.
    arrow.canvas->SetEnabled(false);
    arrow.canvasRect = &marker.AddComponent<RectTransform>();
    arrow.canvasRect->sizeDelta = {1000, 1000};
    SceneObject& image = SceneObject::Create("Image", &marker.GetTransform());
    auto& imageRect = image.AddComponent<RectTransform>();
    arrow.arrowImage = &image.AddComponent<Image>();
    arrow.target = &other.GetTransform();
    arrow.player = &enemy;
    // Moves the enemy, lets one frame pass and returns the image's x on the canvas. The camera
    // looks along +z from the origin, so an enemy at x = 5 should give a positive result and one
    // at x = -5 a negative one.
    const auto place = [&](Vector3 at) {
        other.GetTransform().SetPosition(at);
        Frame();
        return imageRect.LocalPosition().x;
    };

    place({5, 0, 20});
    EXPECT_FALSE(arrow.canvas->Enabled()) << "the first frame only finds the camera";
    // The camera is known by now, so this frame shows that an enemy behind it does not switch the
    // arrow on.
    place({5, 0, -20});
    EXPECT_FALSE(arrow.canvas->Enabled()) << "behind the camera";
    const float right = place({5, 0, 20});
    EXPECT_GT(right, 0);
    EXPECT_TRUE(arrow.canvas->Enabled());
    // The enemy is about 20.6 units away (25 + 400 = 425 squared), inside the near range, hence
    // 200.
    EXPECT_FLOAT_EQ(arrow.arrowImage->color.a, 200.f / 255);
    // Projecting a point behind the camera would mirror it to the wrong side, so x must not
    // change, although the enemy is now on the left.
    place({-5, 0, -20});
    EXPECT_FLOAT_EQ(imageRect.LocalPosition().x, right) << "behind, it keeps its last place";

    // The event hides the canvas immediately. The next frame puts the enemy in plain view on the
    // left, and neither the canvas nor the position may react.
    local.playerDied();
    EXPECT_FALSE(arrow.canvas->Enabled());
    EXPECT_FLOAT_EQ(place({-5, 0, 20}), right) << "it waits while the local player is dead";
    EXPECT_FALSE(arrow.canvas->Enabled());
    local.playerRespawned();
    EXPECT_LT(place({-5, 0, 20}), 0) << "back over the enemy once the local player lives";
    EXPECT_TRUE(arrow.canvas->Enabled());

    enemy.playerDied();
    EXPECT_FALSE(arrow.canvas->Enabled());
    place({-5, 0, 20});
    EXPECT_FALSE(arrow.canvas->Enabled()) << "no arrow over a dead avatar";
    // The enemy never respawns here; the restart event alone lifts the block, and the arrow is
    // back after the next frame.
    match::GameManager::gameRestart.Get()();
    place({-5, 0, 20});
    EXPECT_TRUE(arrow.canvas->Enabled());
}

// A highlight is an extra material on the renderer. At 0.02 s a frame, 70 frames are 1.4 s and it
// is still on; ten more make 1.6 s and it is gone, together with the ObjectFader. A null mesh is
// accepted and ignored.
TEST_F(MarkerTest, AHighlightStaysForItsTimeAndIsTakenOffAgain) {
    SceneObject& root = SceneObject::Create("Soldier");
    auto& highlighter = root.AddComponent<PlayerHighlighter>();
    highlighter.meshHighlighter = std::make_shared<Material>(ShaderKind::Additive);
    SkinnedMeshRenderer& skin = Skin(root, {});
    highlighter.AddHighlighterToSkinnedMesh(&skin);
    highlighter.AddHighlighterToSkinnedMesh(nullptr);
    EXPECT_EQ(skin.sharedMaterials.size(), 2u);
    for (int i = 0; i < 70; ++i) Frame(0.02f);
    EXPECT_EQ(skin.sharedMaterials.size(), 2u);
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_EQ(skin.sharedMaterials.size(), 1u);
    EXPECT_EQ(skin.Object().GetComponent<ObjectFader>(), nullptr);

    // Hidden with its own single material, so the count stays at 1 if nothing is added.
    skin.Object().SetActive(false);
    highlighter.AddHighlighterToSkinnedMesh(&skin);
    EXPECT_EQ(skin.sharedMaterials.size(), 1u) << "only meshes that are shown";
}

// The outline is a width in the material: 0 hides it, remoterOutlinePerspecSize shows it. A camera
// mode change writes the width regardless of landing, whereas becoming visible does so only after
// a collision has set isCollided.
TEST_F(MarkerTest, ARemoteChargeOutlinesWhenTheCameraModeChangesOrItLands) {
    auto& progress = SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
    progress.remoterOutlinePerspecSize = 0.03f;
    SceneObject::Create("Match").AddComponent<match::GameManager>();
    SceneObject& charge = SceneObject::Create("RemoteC4");
    auto outline = std::make_shared<Material>();
    // Any width other than 0 would do; it shows that OnEnable really writes the 0 expected below.
    outline->SetFloat("_Outline", 5);
    auto& controller = charge.AddComponent<OutlineController>();
    controller.outlineMaterial = outline;
    controller.OnEnable();
    EXPECT_FLOAT_EQ(outline->GetFloat("_Outline"), 0);
    Frame();
    match::GameManager::cameraModeChanged.Get()();
    EXPECT_FLOAT_EQ(outline->GetFloat("_Outline"), 0.03f) << "even before it landed";
    controller.OnBecameInvisible();
    EXPECT_FLOAT_EQ(outline->GetFloat("_Outline"), 0);
    controller.OnBecameVisible();
    EXPECT_FLOAT_EQ(outline->GetFloat("_Outline"), 0) << "not landed yet";
    // Landing sets the flag and shows the outline in the same call, without waiting for the next
    // visibility change.
    controller.OnCollisionEnter({});
    EXPECT_TRUE(controller.isCollided);
    EXPECT_FLOAT_EQ(outline->GetFloat("_Outline"), 0.03f);
}

// --- visibility ------------------------------------------------------------------------------

TEST_F(MarkerTest, AvatarsOffScreenPauseTheirAnimation) {
    // The camera sits at the origin looking along +z, so z = 10 is in view and z = -10 is behind
    // it.
    SceneObject::Create("Eye").AddComponent<Camera>();
    SceneObject& root = SceneObject::Create("Enemy3");
    root.SetActive(false);
    auto& hub = root.AddComponent<PlayerManager>();
    auto& highlighter = root.AddComponent<PlayerHighlighter>();
    hub.playerHighlighter = &highlighter;
    auto& manager = root.AddComponent<RendererVisibilityManager>();
    manager.player = &hub;
    manager.animator = &root.AddComponent<Animator>();
    manager.aimik = &root.AddComponent<AimIK>();
    root.SetActive(true);
    // Three frames leave room for the result to travel from renderer to highlighter to animator;
    // the test does not fix the exact frame.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(manager.animator->Enabled()) << "paused until a mesh is seen";

    SkinnedMeshRenderer& skin = Skin(root, {0, 0, 10});
    // Added after the avatar came alive, so the list of meshes has to be read again while running
    // and not just once at the start.
    highlighter.skinnedMeshes.emplace_back(skin);  // the outfit's merged mesh arrives later
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(highlighter.visible);
    EXPECT_TRUE(manager.animator->Enabled());
    EXPECT_TRUE(manager.aimik->Enabled());

    skin.GetTransform().SetPosition({0, 0, -10});
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(highlighter.visible);
    EXPECT_FALSE(manager.animator->Enabled());
}

// --- detection -------------------------------------------------------------------------------

class Registry : public match::IPlayerObjectProvider {
public:
    // Avatars by object name, filled by DetectorTest::Enemy. Lookups check count first, since
    // indexing the map with an unknown id would insert a null entry.
    std::map<std::string, PlayerManager*> players;
    PlayerManager* GetPlayer(const std::string& id) override { return players.count(id) ? players[id] : nullptr; }
    SceneObject* GetPlayerObject(const std::string&) override { return nullptr; }
    PlayerManager* GetPlayer(int) override { return nullptr; }
    SceneObject* GetPlayerObject(int) override { return nullptr; }
};

// Match rules with a single switch: `fire` answers the three CanFire overloads alike, so a test
// need not know which one the detector asks.
class Rules : public match::IPlayerAbilityParameters {
public:
    bool fire = true;
    float GetApplicableDamage(float d) override { return d; }
    bool CanPlayerOpenGate() override { return false; }
    bool IsRespawnable() override { return true; }
    bool CanFire(SceneObject*, SceneObject*) override { return fire; }
    bool CanFire(PlayerManager*, SceneObject*) override { return fire; }
    bool CanFire(PlayerManager*, PlayerManager*) override { return fire; }
};

// A local player looking along +z at an enemy 20 units ahead, with detection switched on. Each
// test then changes one condition and runs a frame.
class DetectorTest : public bodytest::BodyTest {
protected:
    DetectorTest() {
        SceneObject& root = SceneObject::Create("Me8");
        root.SetActive(false);
        me = &root.AddComponent<PlayerManager>();
        // Registry and rules are shared with the hub, so a test can add avatars or flip `fire`
        // later and the detector sees it. Their member initialisers have run before this
        // constructor body.
        me->playerObjectProvider = registry;
        me->playerAbilityParameters = rules;
        me->weaponManager = &root.AddComponent<weapons::WeaponManager>();
        auto& laser = root.AddComponent<weapons::LaserBeam>();
        laser.raycastCamera = &SceneObject::Create("Aim", &root.GetTransform()).AddComponent<Camera>();
        me->weaponManager->laserBeam = &laser;
        me->playerRotation = &root.AddComponent<PlayerRotation>();
        detector = &root.AddComponent<PlayerDetector>();
        detector->player = me;
        me->playerDetector = detector;
        root.SetActive(true);
        enemy = &Enemy("Enemy3", {0, 0, 20});
        me->autoFireRequired = true;
    }
    // Creates an avatar that the cross-hair can catch and registers it under its object name. The
    // collider sits on a child, not on the root with the hub, so a hit still has to be led back to
    // the avatar.
    PlayerManager& Enemy(const std::string& name, Vector3 at) {
        SceneObject& root = SceneObject::Create(name);
        root.GetTransform().SetPosition(at);
        auto& hub = root.AddComponent<PlayerManager>();
        hub.head = &SceneObject::Create("Head", &root.GetTransform()).GetTransform();
        SceneObject& aim = SceneObject::Create("AimTarget", &root.GetTransform());
        // 12 is kDetectorLayer, which BodyTest names "PlayerDetector". On another layer the avatar
        // would not be a target.
        aim.SetLayer(12);
        aim.AddComponent<CapsuleCollider>();
        registry->players[name] = &hub;
        return hub;
    }

    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    std::shared_ptr<Rules> rules = std::make_shared<Rules>();
    PlayerManager* me = nullptr;
    PlayerManager* enemy = nullptr;
    PlayerDetector* detector = nullptr;
};

// Catching a target and being allowed to auto-fire at it are separate: canFire is already true
// here, while targetPlayerAvailable also needs auto aim. The sideways move clears the target on
// the next frame.
TEST_F(DetectorTest, TheCrossHairCatchesAnEnemyAndLetsGoWhenItMovesAway) {
    Frame(0.02f);
    EXPECT_EQ(detector->targetPlayer.Get(), enemy);
    EXPECT_TRUE(detector->playerPakdayo);
    EXPECT_TRUE(detector->canFire);
    EXPECT_FALSE(detector->targetPlayerAvailable) << "auto aim is off";

    enemy->GetTransform().SetPosition({30, 0, 20});
    Frame(0.02f);
    EXPECT_EQ(detector->targetPlayer.Get(), nullptr);
    EXPECT_FALSE(detector->playerPakdayo);
}

// targetPlayerAvailable needs a target, auto aim and the rules' consent together. When the rules
// refuse, the enemy is still caught as the target, and just the two firing flags stay false.
TEST_F(DetectorTest, WithAutoAimTheTargetMayBeFiredAtUnlessTheModeForbidsIt) {
    detector->isAutoAimEnabled = true;
    Frame(0.02f);
    EXPECT_TRUE(detector->targetPlayerAvailable);

    // Takes effect at once, without a frame. The enemy has not moved, so the next frame catches it
    // again.
    detector->PlayerLeft(*enemy);
    EXPECT_EQ(detector->targetPlayer.Get(), nullptr);
    EXPECT_FALSE(detector->targetPlayerAvailable);

    rules->fire = false;
    Frame(0.02f);
    EXPECT_EQ(detector->targetPlayer.Get(), enemy);
    EXPECT_FALSE(detector->canFire);
    EXPECT_FALSE(detector->targetPlayerAvailable);
}

// autoFireRequired gates the cast itself. Without it no target is found, and one found earlier is
// not released either, even though the enemy has moved 30 units aside.
TEST_F(DetectorTest, NothingIsCastWhileNoEnemyIsInView) {
    me->autoFireRequired = false;
    Frame(0.02f);
    EXPECT_EQ(detector->targetPlayer.Get(), nullptr);
    me->autoFireRequired = true;
    Frame(0.02f);
    me->autoFireRequired = false;
    enemy->GetTransform().SetPosition({30, 0, 20});
    Frame(0.02f);
    EXPECT_EQ(detector->targetPlayer.Get(), enemy) << "the detector keeps its state";
}

TEST_F(DetectorTest, OtherLayersAreNotTargets) {
    // The enemy is moved away so that the wall, on the default layer, is the one thing in the line
    // of sight.
    enemy->GetTransform().SetPosition({30, 0, 20});
    SceneObject& wall = SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({0, 0, 10});
    wall.AddComponent<BoxCollider>();
    Frame(0.02f);
    EXPECT_EQ(detector->targetPlayer.Get(), nullptr);
}

// --- pro pack --------------------------------------------------------------------------------

class PropackTwin : public Behaviour, public IPropackEffectParticipant {
public:
    bool ownedHere = true;
    std::vector<bool> sent;
    void SendPropackStatus(bool on) override { sent.push_back(on); }
    void ReceivePropackStatus(bool) override {}
    const std::shared_ptr<PropackEffectorMediator>& Mediator() const override { return mediator_; }
    void SetMediator(std::shared_ptr<PropackEffectorMediator> m) override { mediator_ = std::move(m); }
    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return ownedHere; }

private:
    std::shared_ptr<PropackEffectorMediator> mediator_;
};

class PropackTest : public bodytest::BodyTest {
protected:
    // The progress object comes first, so the profile with the pack's flags exists before an
    // avatar asks for it.
    PropackTest() { progress = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>(); }
    // Builds an avatar with two camera rigs and one model object for each variant. With `remote`
    // it also gets a twin that answers that it is not the local player's.
    PropackEffector& Avatar(bool remote) {
        SceneObject& root = SceneObject::Create("Soldier");
        root.SetActive(false);
        hub = &root.AddComponent<PlayerManager>();
        effector = &root.AddComponent<PropackEffector>();
        if (remote) twin = &root.AddComponent<PropackTwin>(), twin->ownedHere = false;
        effector->player = hub;
        // The loop runs over the addresses of the hub's two camera fields, so each pass can store
        // the rig it has just built.
        for (auto* rig : {&hub->fpsCamera, &hub->thirdPersonCamera}) {
            SceneObject& o = SceneObject::Create("Rig", &root.GetTransform());
            auto& controller = o.AddComponent<CameraController>();
            controller.playerCamera = &o.AddComponent<Camera>();
            // Starts with layer 0 alone, so a landmine bit seen later was added by the effector.
            controller.playerCamera->cullingMask = 1;
            *rig = &controller;
        }
        helmet = &SceneObject::Create("ProHelmet", &root.GetTransform());
        cap = &SceneObject::Create("Cap", &root.GetTransform());
        effector->propackReplacementObjects = {helmet};
        effector->propackRemovableObjects = {cap};
        // Listening starts before activation, so a notice raised during start-up would be recorded
        // as well.
        effector->landmineVisibilityChanged.Add([this](bool on) { notices.push_back(on); });
        root.SetActive(true);
        return *effector;
    }
    // A bit appears in the result only if both cameras have it, so revealing landmines in just one
    // view would not pass.
    std::uint32_t Mask() const {
        return hub->fpsCamera->playerCamera->cullingMask & hub->thirdPersonCamera->playerCamera->cullingMask;
    }

    foundation::DataManager* progress = nullptr;
    PlayerManager* hub = nullptr;
    PropackEffector* effector = nullptr;
    PropackTwin* twin = nullptr;
    SceneObject *helmet = nullptr, *cap = nullptr;
    std::vector<bool> notices;
};

// At 0.02 s a frame, 149 frames are 2.98 s, just short of the delay; two more reach 3.02 s, which
// leaves a frame for rounding. The check then gives a single notice, false, and puts the ordinary
// cap back.
TEST_F(PropackTest, WithoutThePackTheCheckSwitchesEverythingOff) {
    Avatar(false).Initialization();
    for (int i = 0; i < 149; ++i) Frame(0.02f);
    EXPECT_TRUE(notices.empty()) << "the check waits 3 s";
    for (int i = 0; i < 2; ++i) Frame(0.02f);
    EXPECT_EQ(notices, std::vector<bool>{false});
    EXPECT_FALSE(helmet->ActiveSelf());
    EXPECT_TRUE(cap->ActiveSelf());
    EXPECT_FALSE(effector->IsProPackAvailable());
}

TEST_F(PropackTest, ABoostDuringTheMatchRevealsLandminesUntilItEnds) {
    Avatar(false);
    effector->OnPropackTimerStart();
    EXPECT_TRUE(effector->IsProPackAvailable());
    EXPECT_TRUE(helmet->ActiveSelf());
    EXPECT_FALSE(cap->ActiveSelf());
    // Layer 14 is the one BodyTest names "Landmine", so the expected mask is 1 + 16384 in both
    // cameras. The other bits must survive the change.
    EXPECT_EQ(Mask(), 1u | 1u << 14);
    effector->OnPropackTimerStop();
    EXPECT_EQ(Mask(), 1u);
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));

    // With the pack owned, the end of a boost has to consult the profile and not simply switch
    // everything off.
    progress->Gamedata().playerProfile.hasPropackOwned = true;
    effector->OnPropackTimerStart();
    effector->OnPropackTimerStop();
    EXPECT_TRUE(effector->IsProPackAvailable()) << "a permanent pack outlives the boost";
}

// A received status changes the model and nothing else: no camera mask, no notice, and nothing
// sent back, which would otherwise echo between devices.
TEST_F(PropackTest, AnotherPlayersCopyShowsTheVariantsButLeavesTheCamerasAlone) {
    Avatar(true).ReceivePropackStatus(true);
    EXPECT_TRUE(helmet->ActiveSelf());
    EXPECT_FALSE(cap->ActiveSelf());
    EXPECT_EQ(Mask(), 1u);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(twin->sent.empty());

    // Asked outright, the effector does send, once and with the value true, even though this twin
    // is not the local player's.
    progress->Gamedata().playerProfile.hasProPackActivated = true;
    effector->SendPropackStatusAgain();
    EXPECT_EQ(twin->sent, std::vector<bool>{true});
}

}  // namespace

}  // namespace body_markers_test
