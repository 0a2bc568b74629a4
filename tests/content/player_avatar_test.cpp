// The soldier as the match meets it: both templates are registered, carry every part with its
// references, step without faults, keep their hit colliders and ragdoll on the bones, stay in the
// triangle budget, and the soldier's clips and controllers move it as their states say.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "content/player/avatar_layers.h"
#include "content/player/avatar_templates.h"
#include "content/player/soldier_animation.h"
#include "content/player/soldier_looks.h"
#include "content/player/soldier_rig.h"
#include "content/weapons/gun_models.h"
#include "content/terms.h"
#include "content/weapons/gun_table.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/fixture.h"
#include "engine/text/localization.h"
#include "game/foundation/interface_helper.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/bots/bot_brain.h"
#include "game/economy/player_customization.h"
#include "game/player/camera_controller.h"
#include "game/hud/mini_map.h"
#include "game/hud/player_ui_manager.h"
#include "game/match/event_register.h"
#include "game/match/game_play_event_sync.h"
#include "game/player/player_animation_controller.h"
#include "game/foundation/ui/runtime_textures.h"
#include "game/player/player_config.h"
#include "game/player/player_detector.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_markers.h"
#include "game/player/player_rotation.h"
#include "game/player/propack_effector.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapons_input_trigger.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/player/player_view_manager.h"

namespace player_avatar_test {

using namespace engine;
using namespace content::avatar;

namespace {

// Checks the player and bot avatars as loaded templates, as copies stepped through simulated time,
// and as bare models whose animators the tests drive themselves. Setup registers the avatars
// first, so any test can load them by name. Template tests read the registered tree without
// running a frame; tests that need start-up work on a copy and step it before looking. Bones are
// looked up by name under the third-person model, which ties the checks on colliders, joints,
// ragdoll and clips to one skeleton. The last test dresses and poses soldiers and captures
// pictures of them.
class Avatars : public enginetest::DeviceTest {
protected:
    void SetUp() override { RegisterAvatars(device_); }

    // Makes an unrotated copy of the named template. The bot marking has to happen here, before
    // the caller steps the first frame, because start-up reads it.
    SceneObject& Spawn(const char* name, Vector3 at = {}) {
        SceneObject* tpl = device_.Assets().LoadTemplate(name);
        EXPECT_NE(tpl, nullptr) << name;
        SceneObject& copy = Instantiate(*tpl, at, Quaternion::Identity());
        // A bot is marked as the prefab manager's bot preparation marks it; its start-up then shows
        // the body in place of the first-person arms.
        if (std::string_view(name) == kBotTemplate)
            for (auto* p : foundation::InterfaceHelper::GetInterfaceComponents<player::IPlayerParticipant>(
                     *copy.GetComponent<player::PlayerManager>(), false))
                p->SetIsAI(true);
        return copy;
    }
};

// Searches only below the third-person model, so a bone of the first-person arms is never
// returned. A missing model or bone throws, which fails the test with the bone's name and lets
// callers use the result unchecked.
Transform& BoneOf(SceneObject& avatar, std::string_view name) {
    Transform* model = avatar.GetTransform().Find("ThirdPersonCharacter");
    Transform* b = model ? Skeleton::FindBoneByName(*model, name) : nullptr;
    if (!b) throw std::logic_error("no bone " + std::string(name));
    return *b;
}

// A missing renderer or mesh counts as zero triangles, so sums over pieces need no checks of their
// own.
int Triangles(const SkinnedMeshRenderer* r) { return r && r->sharedMesh ? r->sharedMesh->TriangleCount() : 0; }

}  // namespace

TEST_F(Avatars, BothTemplatesCarryEveryPartWithTheHubsReferencesSet) {
    for (const char* name : {kPlayerTemplate, kBotTemplate}) {
        SCOPED_TRACE(name);
        // The template itself is examined here, not a copy, so these are the references every
        // later copy starts from.
        SceneObject* root = device_.Assets().LoadTemplate(name);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->CompareTag("Player"));
        EXPECT_EQ(root->Layer(), LayerMask::NameToLayer("Player"));
        EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().y, kAvatarScale);
        auto* hub = root->GetComponent<player::PlayerManager>();
        ASSERT_NE(hub, nullptr);
        // Every part the hub holds lives inside this very tree.
        std::vector<std::pair<const char*, const Component*>> parts{
            {"fpsCamera", hub->fpsCamera.Get()},
            {"thirdPersonCamera", hub->thirdPersonCamera.Get()},
            {"animationController", hub->animationController.Get()},
            {"playerHealth", hub->playerHealth.Get()},
            {"fpsController", hub->fpsController.Get()},
            {"playerId", hub->playerId.Get()},
            {"weaponManager", hub->weaponManager.Get()},
            {"miniMapItem", hub->miniMapItem.Get()},
            {"minimapsItemsController", hub->minimapsItemsController.Get()},
            {"eventRegister", hub->eventRegister.Get()},
            {"playerViewManager", hub->playerViewManager.Get()},
            {"playerRotation", hub->playerRotation.Get()},
            {"playerVerticalRotation", hub->playerVerticalRotation.Get()},
            {"playercontroller", hub->playercontroller_.Get()},
            {"aimTarget", hub->aimTarget.Get()},
            {"head", hub->head.Get()},
            {"playerDetector", hub->playerDetector.Get()},
            {"playerUiManager", hub->playerUiManager.Get()},
            {"playerIndicatorArrow", hub->playerIndicatorArrow.Get()},
            {"ragdollController", hub->ragdollController.Get()},
            {"propackEffector", hub->propackEffector.Get()},
            {"playerConfig", hub->playerConfig.Get()},
            {"inputTrigger", hub->inputTrigger.Get()},
            {"playerBoneColliderManager", hub->playerBoneColliderManager.Get()},
            {"playerHighlighter", hub->playerHighlighter.Get()},
            {"gamePlayEventSync", hub->gamePlayEventSync.Get()},
            {"eyeTransform", hub->eyeTransform.Get()},
        };
        for (auto& [field, part] : parts) {
            // Stops at the first unset part and names its field, since the next line reads through
            // the pointer.
            ASSERT_NE(part, nullptr) << field;
            EXPECT_EQ(&part->Object().Root(), root) << field;
        }
        // Kept out of the list above: it only has to be set, and its place in the tree is not
        // checked.
        ASSERT_NE(hub->shadow.Get(), nullptr);
        EXPECT_NE(hub->aimTarget->GetComponent<CapsuleCollider>(), nullptr);
        EXPECT_FALSE(hub->aimTarget->GetComponent<CapsuleCollider>()->IsTrigger()) << "detector rays skip triggers";
        EXPECT_EQ(hub->head->Name(), "Head");
        // The head camera stands at head height; the first-person arms hang under it.
        EXPECT_FLOAT_EQ(hub->fpsController->mycamera->LocalPosition().y, kHeadHeight);
        EXPECT_GT(hub->fpsController->jumpHeight, 6.f);
        // The AND is zero only if none of the three layers is in the mask. They are the layers of
        // the avatar's root, its hit colliders and its fallen body, so the controller's mask never
        // picks up an avatar.
        EXPECT_EQ(hub->fpsController->mask & LayerMask::GetMask("Player", "Body", "DeadBody"), 0);
        auto* views = hub->playerViewManager.Get();
        EXPECT_TRUE(views->fpsCharacter->GetTransform().IsChildOf(*hub->fpsController->mycamera));
        EXPECT_NE(views->thirdPersonCharacter->GetComponent<economy::CharacterReferences>(), nullptr);
        // Bots see every avatar: each is a target at its chest, inside the aim target's capsule.
        auto* targeting = root->GetComponent<bots::TargetScript>();
        ASSERT_NE(targeting, nullptr);
        // Each point is compared with the hub's own reference, so what bots aim at and what the
        // avatar treats as its eye and body stay the same objects.
        EXPECT_EQ(targeting->playerManager.Get(), hub);
        EXPECT_EQ(targeting->eyeTransform.Get(), hub->eyeTransform.Get());
        EXPECT_EQ(targeting->targetObjectTransform.Get(), hub->aimTarget.Get());
        EXPECT_EQ(targeting->myLOSTarget.Get(), hub->aimTarget.Get());
        // Allies are not part of the template; the list has to start empty on each new avatar.
        EXPECT_TRUE(targeting->alliedTeamsIDs.empty());
    }
}

TEST_F(Avatars, InFirstPersonThePlayerStillHasABodyThatShotsFind) {
    SceneObject* root = device_.Assets().LoadTemplate(kPlayerTemplate);
    ASSERT_NE(root, nullptr);
    // Read straight from the template with no frame run, so the checks below see the state an
    // avatar is made with, before any start-up code.
    auto* views = root->GetComponent<player::PlayerViewManager>();
    ASSERT_NE(views->capsuleCollider.Get(), nullptr);
    // The arms are in use when the avatar is made, so the stand-in body is on; shots and bots'
    // lines of fire look on the body layer.
    EXPECT_TRUE(views->capsuleCollider->Enabled());
    EXPECT_EQ(views->capsuleCollider->Object().Layer(), LayerMask::NameToLayer("Body"));
    EXPECT_EQ(&views->capsuleCollider->Object().Root(), root);
}

TEST_F(Avatars, HeldWeaponsAreDrawnByTheWeaponCameraAloneSoTheyNeverSinkIntoWalls) {
    SceneObject* root = device_.Assets().LoadTemplate(kPlayerTemplate);
    ASSERT_NE(root, nullptr);
    auto* hub = root->GetComponent<player::PlayerManager>();
    const int layer = LayerMask::NameToLayer("FirstPersonWeapon");
    // The layer number is shifted into a mask further down, so an unknown layer must stop the test
    // here.
    ASSERT_GE(layer, 0);
    // Returns how many renderers it checked. Callers demand more than zero, as a model without
    // renderers would otherwise pass unnoticed. Inactive children are included.
    auto heldOnLayer = [&](const SceneObject& held) {
        int n = 0;
        for (Renderer* r : held.GetComponentsInChildren<Renderer>(true)) {
            // A renderer that shares its object with a collider is left out of both the check and
            // the count.
            if (r->GetComponent<Collider>()) continue;
            EXPECT_EQ(r->Object().Layer(), layer) << held.Name() << "/" << r->Object().Name();
            ++n;
        }
        return n;
    };
    EXPECT_GT(heldOnLayer(*hub->playerViewManager->fpsCharacter), 0);
    // The guns' first-person models, which the arms take at start-up.
    content::weapons::RegisterGunModels(device_);
    for (const content::weapons::GunRow& row : content::weapons::Guns()) {
        SceneObject* model = device_.Assets().LoadTemplate(content::weapons::ModelName(row.name, true));
        ASSERT_NE(model, nullptr) << row.name;
        EXPECT_GT(heldOnLayer(*model), 0) << row.name;
        SceneObject* thirdPerson = device_.Assets().LoadTemplate(content::weapons::ModelName(row.name, false));
        // The model others see must stay off the weapon layer, because the player cameras leave
        // that layer out and the gun would vanish from their view.
        for (Renderer* r : thirdPerson->GetComponentsInChildren<Renderer>(true))
            EXPECT_NE(r->Object().Layer(), layer) << row.name;
    }
    for (Renderer* r : hub->playerViewManager->thirdPersonCharacter->GetComponentsInChildren<Renderer>(true))
        EXPECT_NE(r->Object().Layer(), layer) << r->Object().Name();
    int weaponCameras = 0;
    for (auto* rig : root->GetComponentsInChildren<player::CameraController>(true)) {
        EXPECT_FALSE(rig->playerCamera->DrawsLayer(layer));
        EXPECT_TRUE(rig->playerCamera->DrawsLayer(0));
        // Exactly one bit may be set: for a layer numbered 9 the mask would be 512. Any further
        // bit would make this camera draw part of the world a second time.
        EXPECT_EQ(rig->weaponCamera->cullingMask, 1u << layer);
        // The greater depth makes the weapon camera draw after the player camera, so the weapon
        // lands on top of any wall.
        EXPECT_GT(rig->weaponCamera->depth, rig->playerCamera->depth);
        ++weaponCameras;
    }
    // Without this count the loop would also pass on an avatar that has no camera rig at all.
    // Inactive rigs are counted too.
    EXPECT_EQ(weaponCameras, 2);
}

TEST_F(Avatars, ACopyStepsWithItsBonesCollidersAndRagdollInPlace) {
    SceneObject& a = Spawn(kPlayerTemplate, {0, 0, 0});
    SceneObject& b = Spawn(kBotTemplate, {6, 0, 0});
    // Lets both copies run their start-up, which sets up what the loop below looks at.
    device_.Advance(1);
    for (SceneObject* avatar : {&a, &b}) {
        auto* hub = avatar->GetComponent<player::PlayerManager>();
        EXPECT_EQ(&hub->playerViewManager->Object(), avatar) << "references point into the copy";

        // The hit colliders: the spine first, the head's tagged for head shots, all on the body layer.
        Transform* model = avatar->GetTransform().Find("ThirdPersonCharacter");
        std::vector<std::string> hit;
        int joints = 0;
        for (const char* limb : {"Spine", "Hips", "Chest", "Head", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
                                 "RightLowerArm", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg"}) {
            Transform& bone = BoneOf(*avatar, limb);
            // The order is part of the contract: index 0 is the hit shape and index 1 the ragdoll
            // shape. The ragdoll test further down switches on index 1 and relies on it.
            auto colliders = bone.GetComponents<Collider>();
            ASSERT_EQ(colliders.size(), 2u) << limb << ": a hit shape and a ragdoll shape";
            EXPECT_TRUE(colliders[0]->Enabled()) << limb;
            EXPECT_FALSE(colliders[1]->Enabled()) << limb << ": the ragdoll waits for death";
            EXPECT_EQ(bone.Object().Layer(), kBodyLayer);
            auto* body = bone.GetComponent<Rigidbody>();
            ASSERT_NE(body, nullptr) << limb;
            // While the soldier lives the animator moves the bones; a body that was not kinematic
            // would be pulled away by gravity and its joints.
            EXPECT_TRUE(body->IsKinematic());
            if (auto* joint = bone.GetComponent<CharacterJoint>()) {
                ++joints;
                ASSERT_NE(joint->connectedBody.Get(), nullptr) << limb;
                // The joint must hold a bone of this same copy. A reference left on the template
                // would tie the limb to a body outside this avatar.
                EXPECT_TRUE(joint->connectedBody->GetTransform().IsChildOf(*model));
            }
        }
        // Twelve limbs are listed, and the hips are the root of the ragdoll, so eleven joints
        // remain.
        EXPECT_EQ(joints, 11) << "every limb but the hips hangs from its parent";
        EXPECT_TRUE(BoneOf(*avatar, "Head").Object().CompareTag("head"));
        auto* mover = avatar->GetComponent<CharacterController>();
        for (Collider* c : avatar->GetComponentsInChildren<Collider>(true)) {
            // The mover is itself among the colliders found, and a pair with itself means nothing.
            // All others must be ignored, or the avatar would push against its own limbs.
            if (c != static_cast<Collider*>(mover)) {
                EXPECT_TRUE(Physics::GetIgnoreCollision(*mover, *c)) << c->Name() << " blocks its own mover";
            }
        }
    }
    // A shot at the bot's head height passes its mover's capsule and finds its head's collider.
    Vector3 head = BoneOf(b, "Head").Position() + Vector3{0, 0.2f, 0};
    bool headHit = false;
    // The ray starts 10 units behind the head and runs 20 along z, at the bot's x of 6, so the
    // player at x 0 is out of its way. All hits are gathered because another body collider may lie
    // in front of the head.
    for (const RaycastHit& hit :
         Physics::RaycastAll(head + Vector3{0, 0, -10}, Vector3::Forward(), 20, LayerMask::GetMask("Body")))
        headHit = headHit || hit.collider->CompareTag("head");
    EXPECT_TRUE(headHit);
}

TEST_F(Avatars, EveryOutfitChoiceStaysWithinTheTriangleBudget) {
    // Built directly rather than loaded, because the list of modelled pieces comes with the build
    // result.
    AvatarTemplate a = BuildAvatarTemplate(false);
    int worst = 0;
    std::set<std::uint8_t> modelled;
    std::map<OutfitCategory, std::vector<const ModelPiece*>> byCategory;
    for (const ModelPiece& p : a.body.pieces) {
        byCategory[p.item.category].push_back(&p);
        modelled.insert(p.item.itemId);
        // Each piece can be merged: normals, tangents, UVs and a main texture.
        const Mesh& m = *p.renderer->sharedMesh;
        // Merging joins these arrays piece after piece, so each must have one entry per vertex; a
        // shorter one would shift the data of the pieces behind it.
        EXPECT_EQ(m.normals.size(), m.vertices.size());
        EXPECT_EQ(m.tangents.size(), m.vertices.size());
        EXPECT_EQ(m.uv.size(), m.vertices.size());
        // Skinning pairs bone and bind pose by index, so the two lists must be equally long.
        EXPECT_EQ(m.bindposes.size(), p.renderer->bones.size());
        ASSERT_NE(p.renderer->sharedMaterial(), nullptr);
        EXPECT_NE(p.renderer->sharedMaterial()->mainTexture, nullptr);
        // The prefix plus a number is how a piece's texture is found for each scheme. Templates
        // start in scheme 1.
        EXPECT_EQ(p.renderer->sharedMaterial()->Path(), p.texturePrefix + "1");
    }
    // Someone who has chosen nothing wears these three, so they need a model like any other piece.
    for (std::uint8_t id : {kDefaultBody, kDefaultHead, kDefaultPant}) EXPECT_TRUE(modelled.count(id)) << int(id);
    // Tries each body with each head and each pant, as the merged mesh holds one of each plus the
    // body's skin. The worst total over all combinations is what the budget is held against.
    for (auto* body : byCategory[OutfitCategory::Body])
        for (auto* head : byCategory[OutfitCategory::Head])
            for (auto* pant : byCategory[OutfitCategory::Pant]) {
                auto* skin = body->renderer->GetTransform().GetChild(0).GetComponent<SkinnedMeshRenderer>();
                ASSERT_NE(skin, nullptr) << "a body piece's first child is its skin";
                EXPECT_EQ(skin->sharedMaterial()->Path(), "asset_1");
                // A plain sum of the lists: a bone used by two pieces counts twice. The limit
                // therefore holds even if merging does not share bones.
                int bones = body->renderer->bones.size() + skin->bones.size() + head->renderer->bones.size() +
                            pant->renderer->bones.size();
                EXPECT_LE(bones, SkinnedMeshRenderer::MaxBones) << "the merged outfit fits the skinning";
                worst = std::max(worst, Triangles(body->renderer) + Triangles(skin) + Triangles(head->renderer) +
                                            Triangles(pant->renderer));
            }
    // The lower bound guards the budget check itself, which missing meshes would pass with a total
    // of zero.
    EXPECT_GT(worst, 1000) << "a figure, not a box";
    EXPECT_LT(worst, 4000) << "the body others see";
    EXPECT_LT(Triangles(a.arms.arms), 1000) << "the arms the eye sees";

    // The catalogue names every modelled piece in its category.
    auto catalogue = device_.Assets().Load<economy::PlayerCustomizableItemsHolder>(kItemCatalogue);
    ASSERT_NE(catalogue, nullptr);
    for (const ModelPiece& p : a.body.pieces) {
        const auto* item = catalogue->GetCustomizableItemDataOf(p.item.itemId);
        ASSERT_NE(item, nullptr) << int(p.item.itemId);
        EXPECT_EQ(static_cast<int>(item->category), static_cast<int>(p.item.category));
    }
}

TEST_F(Avatars, TheOutfitsOfferEveryEffectKindEachWithItsTextInEveryLanguage) {
    // Effect descriptions are looked up as terms, so the terms have to be installed before the
    // first lookup.
    content::InstallTerms(device_);
    engine::Localization& texts = device_.Texts();
    auto catalogue = device_.Assets().Load<economy::PlayerCustomizableItemsHolder>(kItemCatalogue);
    ASSERT_NE(catalogue, nullptr);
    std::set<int> kinds;
    for (const economy::PlayerCustomizableItem& item : catalogue->playerCustomizableItemList) {
        for (const economy::CustomizableItemFunctions& effect : item.functions) {
            kinds.insert(static_cast<int>(effect.functions));
            // Set again for each effect, because the loop below leaves the language on the last
            // one it tried.
            texts.SetLanguage("en");
            ASSERT_TRUE(texts.Has(effect.description)) << item.name << ": " << effect.description;
            const std::string english = texts.Get(effect.description);
            for (const char* language : {"es", "ru"}) {
                texts.SetLanguage(language);
                // Text equal to the English one is taken as a missing translation.
                EXPECT_NE(texts.Get(effect.description), english) << effect.description << " in " << language;
            }
        }
    }
    // The set folds repeats, so this counts different kinds and not effects: three items sharing
    // one kind add 1.
    EXPECT_EQ(kinds.size(), 12u) << "every kind of effect is worn by some item";
}

TEST_F(Avatars, AReceivedOutfitKeepsItsPiecesInItsSchemeAndMergesThem) {
    // Made before the avatar so that it is in the scene when the outfit asks for textures. The
    // test itself calls nothing on it.
    auto& textures = SceneObject::Create("Textures").AddComponent<foundation::PlayerTextureManager>();
    auto& floor = SceneObject::Create("Floor");
    // The box is 1 thick and centred at -0.5, which puts its upper face at height 0, where the
    // avatar stands.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    SceneObject& a = Spawn(kBotTemplate);
    Frame();
    auto* config = a.GetComponent<player::PlayerConfig>();
    // Three item ids, then the scheme number after the colon. One piece per category must survive,
    // each in scheme 4.
    config->ReceiveEquippedItems("6,17,26:4");
    Frame();
    Transform& outfit = *a.GetTransform().Find("ThirdPersonCharacter/Outfit");
    std::set<std::string> kept;
    for (auto* r : outfit.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        kept.insert(r->Name());
        // The skin belongs to the body piece and takes the undersuit's texture, so it is checked
        // by its full path below.
        if (r->Name() != "Skin") {
            // Comparing the last character is enough while the scheme has a single digit.
            EXPECT_EQ(r->sharedMaterial()->Path().back(), '4') << r->Name();
        }
    }
    // Comparing whole sets catches both a piece that should have been removed and one that went
    // missing.
    EXPECT_EQ(kept, (std::set<std::string>{"HeavyArmour", "Skin", "BallisticHelmet", "CargoTrousers"}));
    EXPECT_EQ(outfit.Find("HeavyArmour/Skin")->GetComponent<SkinnedMeshRenderer>()->sharedMaterial()->Path(),
              "asset_4");

    // Half a second later the pieces become one mesh on the outfit's object, drawn from one atlas.
    device_.Advance(1.5f);
    auto* merged = outfit.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(merged, nullptr);
    // The merged renderer sits on the outfit's own object. A child left behind would be drawn on
    // top of it.
    EXPECT_EQ(outfit.ChildCount(), 0) << "the pieces went";
    EXPECT_NE(merged->sharedMaterial()->mainTexture, nullptr);
    EXPECT_LE(merged->bones.size(), static_cast<std::size_t>(SkinnedMeshRenderer::MaxBones));
    EXPECT_EQ(merged->rootBone.Get(), &BoneOf(a, "Spine")) << "the first bone collider's bone";
    EXPECT_GT(merged->sharedMesh->TriangleCount(), 1000);
    (void)textures;
}

TEST_F(Avatars, TheGamesLayersAreNamedAndFallenBodiesLeaveTheLivingAlone) {
    for (const char* layer :
         {"Default", "Player", "Body", "DeadBody", "PlayerDetector", "WeaponDetector", "Landmine", "LandmineSelf"})
        EXPECT_GE(LayerMask::NameToLayer(layer), 0) << layer;
    // Ignoring both living layers keeps corpses from tripping or pushing players. Layer 0 must
    // still collide, or a body would drop through the floor.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kDeadBodyLayer, kPlayerLayer));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kDeadBodyLayer, kBodyLayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kDeadBodyLayer, 0)) << "corpses lie on the floor";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kBodyLayer, kPlayerLayer)) << "the living bump into each other";
}

TEST_F(Avatars, TenSchemesPaintTenDifferentSoldiers) {
    std::vector<Color> fabric;
    for (int n = 1; n <= kSchemeCount; ++n) {
        for (Look look : {Look::Undersuit, Look::Body, Look::Head, Look::Pant}) {
            // Materials are found by prefix and number, from 1 up to and including the scheme
            // count. All four looks must exist for each scheme, as a received outfit may name any
            // of them.
            auto m = device_.Assets().Load<Material>(LookPrefix(look) + std::to_string(n));
            ASSERT_NE(m, nullptr);
            ASSERT_NE(m->mainTexture, nullptr);
        }
        // Painted afresh instead of read from the material, so that its pixels can be examined.
        auto t = PaintLook(Look::Undersuit, n);
        Color sum{0, 0, 0, 0};
        int w = t->Width(), h = t->Height();
        // Averages only the rows from the middle up. Each pixel weighs one part in w * h / 2: in a
        // 4 by 4 texture, 8 pixels at 1/8 each.
        for (int y = h / 2; y < h; ++y)
            for (int x = 0; x < w; ++x) sum = sum + t->GetPixel(x, y) * (1.f / (w * h / 2));
        fabric.push_back(sum);
    }
    // Compares each pair once; ten schemes give 45 pairs.
    for (std::size_t i = 0; i < fabric.size(); ++i)
        for (std::size_t j = i + 1; j < fabric.size(); ++j) {
            // Adds up the differences of the three channels. Two averages 0.01 apart in each
            // channel give 0.03 and fail, while 0.02 apart gives 0.06 and passes.
            float d = std::abs(fabric[i].r - fabric[j].r) + std::abs(fabric[i].g - fabric[j].g) +
                      std::abs(fabric[i].b - fabric[j].b);
            EXPECT_GT(d, 0.04f) << "schemes " << i + 1 << " and " << j + 1 << " look alike";
        }
}

TEST_F(Avatars, EveryClipMovesTheSkeleton) {
    auto& model = SceneObject::Create("Model");
    BuildSoldierSkeleton(model.GetTransform());
    // Reads the rotations in the order of the bone table, so index i means the same bone in every
    // pose taken.
    auto pose = [&] {
        std::vector<Quaternion> q;
        for (const BoneSpec& b : SoldierBones())
            q.push_back(Skeleton::FindBoneByName(model.GetTransform(), b.name)->LocalRotation());
        return q;
    };
    // Has to be taken before the first clip is sampled, since sampling leaves its pose on the
    // bones.
    std::vector<Quaternion> rest = pose();
    std::vector<std::shared_ptr<AnimationClip>> all = BodyClips();
    // First-person clips are tried on the same full skeleton, so they have to address bones by the
    // same names.
    for (auto& c : FirstPersonClips()) all.push_back(c);
    EXPECT_GE(all.size(), 30u);
    for (auto& clip : all) {
        SCOPED_TRACE(clip->Name());
        EXPECT_GT(clip->Length(), 0.1f);
        float largest = 0;
        // Five moments across the clip, for a length of 2 seconds at 0, 0.5, 1, 1.5 and 2. A clip
        // that starts and ends near rest still shows its movement in between.
        for (float f : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
            clip->Sample(model, clip->Length() * f);
            std::vector<Quaternion> now = pose();
            for (std::size_t i = 0; i < now.size(); ++i)
                largest = std::max(largest, Quaternion::Angle(rest[i], now[i]));
        }
        EXPECT_GT(largest, 5.f) << "the clip poses the figure";
    }
    // An unknown name gives null, which callers can test for.
    EXPECT_EQ(SoldierClip("Nothing"), nullptr);
}

TEST_F(Avatars, TheBodysControllerFollowsItsParameters) {
    auto& avatar = SceneObject::Create("Avatar");
    ThirdPersonModel m = BuildThirdPersonModel(avatar.GetTransform());
    Animator& anim = *m.animator;
    // The animator needs a step before it reports its starting states.
    Frame();
    // Asks the animator afresh on each call; a state kept from earlier would not follow the
    // transitions.
    auto state = [&](int layer) { return anim.GetCurrentAnimatorStateInfo(layer); };
    EXPECT_TRUE(state(0).IsName("LegsLayer.Locomotion"));
    EXPECT_TRUE(state(1).IsName("ChestLayer.trooperAim")) << "the rifle's chest layer";

    // Running forward swings the legs; standing still leaves them near rest.
    Transform& thigh = *Skeleton::FindBoneByName(m.object->GetTransform(), "LeftUpperLeg");
    float swing = 0;
    anim.SetFloat("ver", 1.25f);
    for (int i = 0; i < 40; ++i) {
        Frame();
        // The leg passes through its rest angle on every stride, so the peak over 40 frames is
        // measured and not the last frame.
        swing = std::max(swing, Quaternion::Angle(Quaternion::Identity(), thigh.LocalRotation()));
    }
    EXPECT_GT(swing, 25.f);
    // Back to standing, so the checks that follow start from locomotion at rest.
    anim.SetFloat("ver", 0);

    const std::pair<const char*, const char*> boolStates[] = {{"crouch", "LegsLayer.Crouch"},
                                                              {"climbladder", "LegsLayer.Climb"}};
    for (auto& [param, expected] : boolStates) {
        // Each flag is set, checked, cleared and checked again. The return to locomotion matters
        // as much as the entry, and gives the next flag the same starting point.
        anim.SetBool(param, true);
        device_.Advance(0.5f);
        EXPECT_TRUE(state(0).IsName(expected)) << param;
        anim.SetBool(param, false);
        device_.Advance(0.5f);
        EXPECT_TRUE(state(0).IsName("LegsLayer.Locomotion")) << param;
    }
    // A jump lands and goes back to running once the landing state clears the flag.
    anim.SetBool("jump", true);
    // The times add up: still in the air at 0.3 seconds, landing at 0.75, back in locomotion by
    // 1.35. A change to the jump or landing length or to the blends can move these moments out of
    // their states.
    device_.Advance(0.3f);
    EXPECT_TRUE(state(0).IsName("LegsLayer.Jump"));
    device_.Advance(0.45f);
    EXPECT_TRUE(state(0).IsName(std::string("LegsLayer.") + kLandState));
    device_.Advance(0.6f);
    EXPECT_TRUE(state(0).IsName("LegsLayer.Locomotion"));
    // The test never clears this flag. If it stayed set, the legs would jump again straight away.
    EXPECT_FALSE(anim.GetBool("jump")) << "leaving the landing ends the jump";

    for (auto [trigger, expected] :
         {std::pair{"Reload", "ChestLayer.trooperReload"}, std::pair{"GT", "ChestLayer.trooperThrow"},
          std::pair{"Fire", "ChestLayer.trooperFire"}, std::pair{"Shoot", "ChestLayer.trooperFire"}}) {
        anim.SetTrigger(trigger);
        device_.Advance(0.12f);
        // At 0.12 seconds the blend may still be running, in which case the wanted state is the
        // next one and not yet the current one.
        EXPECT_TRUE(state(1).IsName(expected) || anim.GetNextAnimatorStateInfo(1).IsName(expected)) << trigger;
        // Gives the action time to finish and the chest to return to aiming before the next
        // trigger. Fire and Shoot lead to the same state, so the second could otherwise pass on
        // what the first left behind.
        device_.Advance(2);
    }
    // Kept for the end, because nothing here brings the figure back from the dead state.
    anim.SetTrigger("Dead");
    device_.Advance(1.5f);
    EXPECT_TRUE(state(0).IsName("LegsLayer.Dead"));
    EXPECT_LT(Skeleton::FindBoneByName(m.object->GetTransform(), "Head")->Position().y, 1.0f) << "fallen";
}

TEST_F(Avatars, TheFirstPersonArmsFollowTheMoversTriggers) {
    auto& eye = SceneObject::Create("Eye");
    FirstPersonModel m = BuildFirstPersonModel(eye.GetTransform());
    Animator& anim = *m.animator;
    Frame();
    // The full path includes the layer name, so these hashes cannot match a state of the same name
    // on another layer.
    const int idle = Animator::StringToHash("LegsLayer.Idle"), walk = Animator::StringToHash("LegsLayer.Locomotion");
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).fullPathHash, idle);
    anim.SetTrigger("Locomotion");
    device_.Advance(0.3f);
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).fullPathHash, walk);
    anim.SetTrigger("Idle");
    device_.Advance(0.3f);
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).fullPathHash, idle);
    anim.SetTrigger("Shoot");
    // Kept very short, so that the shot is still playing when its state is read.
    device_.Advance(0.05f);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(1).IsName("Shoot"));
    // The right hand holds its gun in front of the eye, below the line of sight.
    Vector3 hand = eye.GetTransform().InverseTransformPoint(m.rightHandWeapons->Position());
    EXPECT_GT(hand.z, 0.1f);
    EXPECT_LT(hand.y, 0);
    EXPECT_GT(hand.x, 0) << "on the right";
    anim.SetTrigger("Dead");
    device_.Advance(0.8f);
    // Compared with the hand's place before death, read again in the eye's space; it has to sink
    // by at least 0.3.
    EXPECT_LT(eye.GetTransform().InverseTransformPoint(m.rightHandWeapons->Position()).y, hand.y - 0.3f)
        << "the arms drop out of view";
}

TEST_F(Avatars, ASoldierFallsAsARagdollAndLiesOnTheFloor) {
    auto& floor = SceneObject::Create("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    SceneObject& a = Spawn(kBotTemplate);
    // Start-up must be over before the parts are switched by hand below, or it could set them
    // again.
    for (int i = 0; i < 4; ++i) Frame();
    Transform& head = BoneOf(a, "Head");
    // Goes first: a running animator would keep writing the bones' poses over what the physics
    // does. The mover goes next, so that its capsule no longer takes part in the fall.
    a.GetTransform().Find("ThirdPersonCharacter")->GetComponent<Animator>()->SetEnabled(false);
    a.GetComponent<CharacterController>()->SetEnabled(false);
    // Turns each limb into a falling one in the state the template prepares. The dead layer makes
    // it ignore living avatars yet still meet the floor, the second collider is its ragdoll shape,
    // and the body stops being kinematic.
    for (const char* limb : {"Spine", "Hips", "Chest", "Head", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
                             "RightLowerArm", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg"}) {
        Transform& bone = BoneOf(a, limb);
        bone.Object().SetLayer(kDeadBodyLayer);
        bone.GetComponents<Collider>()[1]->SetEnabled(true);
        bone.GetComponent<Rigidbody>()->SetIsKinematic(false);
    }
    // A push at the hips makes the fall certain; a body let go upright might fold slowly or differ
    // in how far it gets.
    BoneOf(a, "Hips").GetComponent<Rigidbody>()->AddForce({0, 0, -60}, ForceMode::Impulse);
    float before = head.Position().y;
    device_.Advance(3);
    EXPECT_LT(head.Position().y, before - 1.5f) << "the head came down";
    // The floor's upper face is at height 0, so a head below that has gone through it.
    EXPECT_GT(head.Position().y, 0.f) << "and lies on the floor, not through it";
    // Were a joint to give way, the head and the hips would drift apart as the limbs scatter.
    EXPECT_LT(Vector3::Distance(head.Position(), BoneOf(a, "Hips").Position()), 1.6f) << "the joints hold";
}

namespace {

/// A rifle of plain blocks, only to see the hands hold something in the pictures.
SceneObject& PictureRifle(Transform& holder) {
    // Created as a child of the holder, so the rifle follows the hand through each pose.
    auto& rifle = SceneObject::Create("Rifle", &holder);
    auto mat = std::make_shared<Material>(ShaderKind::LitVertexColor);
    // Places a block by position alone; the barrel needs a turn as well and so builds its own
    // matrix.
    auto place = [](Vector3 p) { return Matrix4x4::TRS(p, Quaternion::Identity(), Vector3::One()); };
    const Color metal = Color::Hex(0x2a2d30), furniture = Color::Hex(0x3d3a33);
    // Merges the blocks into a single mesh, each moved by its matrix. Their colours travel in the
    // vertices, which is why one material serves metal and furniture alike.
    auto gun = kit::Merge({
        {kit::BevelledBox({0.05f, 0.08f, 0.36f}, 0.01f, metal), place({0, 0.03f, 0.12f})},
        {kit::BevelledBox({0.045f, 0.1f, 0.2f}, 0.015f, furniture), place({0, 0.0f, -0.14f})},
        {kit::BevelledBox({0.035f, 0.12f, 0.05f}, 0.008f, metal), place({0, -0.06f, 0.16f})},
        {kit::BevelledBox({0.03f, 0.08f, 0.04f}, 0.008f, furniture), place({0, -0.04f, 0.02f})},
        {kit::Cylinder(0.012f, 0.26f, 6, metal),
         Matrix4x4::TRS({0, 0.045f, 0.28f}, Quaternion::Euler(90, 0, 0), Vector3::One())},
    });
    kit::FlatShade(*gun);
    rifle.AddComponent<MeshFilter>().sharedMesh = gun;
    rifle.AddComponent<MeshRenderer>().SetSharedMaterial(mat);
    return rifle;
}

/// Keeps one piece per category, as the outfit component does, in texture number `scheme`.
void Dress(ThirdPersonModel& m, std::set<std::uint8_t> wear, int scheme) {
    // An unworn piece is destroyed at once, but its entry stays in the list. After dressing, only
    // the entries of worn pieces have a renderer that may be used.
    for (ModelPiece& p : m.pieces) {
        if (!wear.count(p.item.itemId)) {
            DestroyImmediate(p.renderer->Object());
            continue;
        }
        p.renderer->SetSharedMaterial(LoadLook(LookOf(p.item.category), scheme));
        // Only a body piece carries a skin, as its first child. The skin takes the undersuit look
        // in the same scheme, so that bare parts and cloth match.
        if (p.item.category == OutfitCategory::Body)
            p.renderer->GetTransform().GetChild(0).GetComponent<SkinnedMeshRenderer>()->SetSharedMaterial(
                LoadLook(Look::Undersuit, scheme));
    }
}

}  // namespace

TEST_F(Avatars, PicturesOfSoldiersInTheirPosesAndSkins) {
    Screen::SetSize(1280, 720);
    RenderSettings& s = RenderSettings::Current();
    s.skyTop = Color::Hex(0x4a78b5);
    s.skyHorizon = Color::Hex(0xe6cfae);
    s.ambientLight = Color{0.45f, 0.47f, 0.55f, 1};
    auto& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetForward(Vector3{-0.5f, -0.7f, 0.6f}.Normalized());
    sun.AddComponent<Light>().color = Color{1, 0.92f, 0.8f, 1};
    auto& ground = SceneObject::Create("Ground");
    ground.AddComponent<MeshFilter>().sharedMesh = kit::Plane({60, 60}, 1, 1, Color::Hex(0xb89a74));
    ground.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(ShaderKind::LitVertexColor));

    // One soldier of the line-up: the item ids worn, the scheme, a pose name, the animator's two
    // movement values and the turn about the vertical axis in degrees.
    struct Shot {
        std::set<std::uint8_t> wear;
        int scheme;
        const char* pose;
        float hor, ver;
        float faceTo;
    };
    // Hold and Run are matched by none of the pose checks below. Hold is simply the starting
    // state, and Run comes from the forward value of 1.25.
    const Shot line[] = {
        {{5, 15, 25}, 1, "Hold", 0, 0, 200},    {{6, 17, 27}, 3, "Aim", 0, 0, 160},
        {{7, 16, 26}, 2, "Run", 0, 1.25f, 215}, {{5, 17, 26}, 5, "Crouch", 0, 0, 150},
        {{6, 15, 25}, 4, "Throw", 0, 0, 185},   {{7, 15, 27}, 7, "Reload", 0, 0, 170},
    };
    std::vector<Animator*> animators;
    for (std::size_t i = 0; i < std::size(line); ++i) {
        const Shot& shot = line[i];
        auto& root = SceneObject::Create("Soldier");
        root.GetTransform().SetLocalScale(Vector3::One() * kAvatarScale);
        // Spaces the six soldiers 2.6 apart around the middle: index 0 stands at -6.5, index 5 at
        // 6.5.
        root.GetTransform().SetPositionAndRotation({(static_cast<float>(i) - 2.5f) * 2.6f, 0, 0},
                                                   Quaternion::Euler(0, shot.faceTo, 0));
        ThirdPersonModel m = BuildThirdPersonModel(root.GetTransform());
        Dress(m, shot.wear, shot.scheme);
        PictureRifle(*m.rightHandWeapons);
        Animator& anim = *m.animator;
        // All parameters are set before the first step, so every soldier enters its pose at the
        // same moment.
        anim.SetFloat("hor", shot.hor);
        anim.SetFloat("ver", shot.ver);
        if (std::string_view(shot.pose) == "Crouch") anim.SetBool("crouch", true);
        if (std::string_view(shot.pose) == "Aim") anim.SetTrigger("Aim");
        if (std::string_view(shot.pose) == "Throw") anim.SetTrigger("GT");
        if (std::string_view(shot.pose) == "Reload") anim.SetTrigger("Reload");
        animators.push_back(&anim);
    }
    auto& cam = SceneObject::Create("Main Camera");
    Vector3 eye{0, 3.2f, -11.5f}, look{0, 1.9f, 0};
    cam.GetTransform().SetPositionAndRotation(eye, Quaternion::LookRotation(look - eye));
    cam.AddComponent<Camera>().fieldOfView = 42;
    // The only stepping before the picture, shared by all six, so each is caught at the same age
    // of its pose: the throw and the reload in mid-movement, the runner in stride.
    device_.Advance(0.55f);
    auto picture = std::filesystem::temp_directory_path() / "qm-soldiers.png";
    // Without a drawing context the test ends here as skipped, and the close looks are never
    // tried.
    if (!Screenshot::Capture(picture)) GTEST_SKIP() << "no drawing context here";
    EXPECT_GT(std::filesystem::file_size(picture), 20000u);

    // Close looks at the first two soldiers from the front and the side.
    std::vector<std::string> names{"qm-soldiers.png"};
    for (std::size_t pick : {0u, 1u}) {
        // The others step far aside (switching them off would restart their animators).
        for (std::size_t i = 0; i < animators.size(); ++i)
            animators[i]->Object().GetTransform().Parent()->SetPosition({100.f + 10 * i, 0, 0});
        Transform& one = *animators[pick]->Object().GetTransform().Parent();
        // Has to follow the loop above, which sends the picked soldier away with the rest. It
        // comes back to the origin, turned the same way for each pick.
        one.SetPositionAndRotation({0, 0, 0}, Quaternion::Euler(0, 200, 0));
        for (auto [view, at] :
             {std::pair{"front", Vector3{0.6f, 2.6f, -5.2f}}, std::pair{"side", Vector3{-5.0f, 2.4f, -0.8f}}}) {
            // Each view aims at a point 1.9 above the origin, so the soldier stays centred from
            // the front and from the side.
            cam.GetTransform().SetPositionAndRotation(at, Quaternion::LookRotation(Vector3{0, 1.9f, 0} - at));
            Frame();
            names.push_back("qm-soldier-" + std::to_string(pick) + "-" + view + ".png");
            // A failure here is an error and not a skip, because the first capture has already
            // shown that drawing works.
            ASSERT_TRUE(Screenshot::Capture(std::filesystem::temp_directory_path() / names.back()));
        }
    }
    if (!std::getenv("QM_KEEP_PICTURES"))
        for (const std::string& name : names) std::filesystem::remove(std::filesystem::temp_directory_path() / name);
}

}  // namespace player_avatar_test
