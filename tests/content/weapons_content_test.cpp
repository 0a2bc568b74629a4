// The weapons' content as the weapon scripts meet it: both models of every gun with the parts list
// its script reads and the clips it plays, resting poses the scripts rely on, every sound id,
// the dropped-gun templates and pictures of the shop's guns, the chest layer's controllers, and the
// player's gun objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/player/avatar_layers.h"
#include "content/player/soldier_model.h"
#include "content/weapons/chest_layer.h"
#include "content/weapons/dropped_guns.h"
#include "content/weapons/gun_clips.h"
#include "content/weapons/gun_models.h"
#include "content/weapons/gun_objects.h"
#include "content/weapons/gun_pictures.h"
#include "content/weapons/gun_shapes.h"
#include "content/weapons/gun_sounds.h"
#include "content/weapons/gun_table.h"
#include "content/weapons/weapon_content.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/match/event_register.h"
#include "game/weapons/gun_models.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/rockets.h"
#include "game/weapons/scripts/baseball_bat.h"
#include "game/weapons/scripts/bow.h"
#include "game/weapons/scripts/knife.h"
#include "game/weapons/scripts/remoter.h"
#include "game/weapons/thrown_projectiles.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace weapons_content_test {

using namespace engine;
using namespace content::weapons;
// The weapons' animator controllers, not the physics body of the same name.
using content::weapons::CharacterController;

namespace {

// Checks that the weapons' content agrees with itself and with what the weapon scripts read. The
// fixture registers the weapons on the test device, and the tests then reach models, sounds,
// pictures and dropped guns by the names that content code builds. Most tests walk Guns() row by
// row. A row's script kind selects the expected parts layout through ExpectedFor, which both the
// model test and the gun object test rely on, so a changed layout has to be matched in one table.
// The later tests step frames on a built soldier, or assemble a bare player and follow the
// references between its gun objects.
class WeaponContent : public enginetest::DeviceTest {
protected:
    // Runs before each test body, so no test has to register weapons itself before it loads a
    // template by name.
    void SetUp() override { RegisterWeapons(device_); }
};

/// What the scripts read of a model, as the weapon scripts' reference layouts give it: the number
/// of entries and the part expected at some of them ("" = the clip player; a leading '@' = a camera).
struct Expected {
    // The key ExpectedFor searches by. Guns that share a script kind share one layout.
    ScriptKind script;
    // Exact sizes of gunReferences for the two views, compared for equality, so a surplus part
    // fails as surely as a missing one.
    std::size_t fps, thirdPerson;
    // Pairs of index and wanted part. Indices left out here are still checked for being set and
    // for belonging to the model, but not for their name.
    std::vector<std::pair<int, std::string>> fpsAt, thirdPersonAt;
    // Minus one means no left-hand copy. Zero is a real index, used by the Remoter, so tests on
    // this field have to be >= 0 and not > 0.
    int leftHand = -1;  ///< the part cloned for the left hand in third person
};

// The table is built on the first call and lives until the program ends, which is what lets
// ExpectedFor hand out references into it.
const std::vector<Expected>& Layouts() {
    // Runs of rounds are pinned by their two ends. For the MachineGun in first person, Round1 at 3
    // and Round8 at 10 make the last index 10 and the count 11; in third person the run sits one
    // lower, from 2 to 9, and the count is 10. Rows that stop before the last field keep leftHand
    // at -1.
    static const std::vector<Expected> table{
        {ScriptKind::GenericShooter, 3, 2, {{0, ""}, {1, "ShellPos"}, {2, "Muzzle"}}, {{0, ""}, {1, "Magazine"}}, 1},
        {ScriptKind::Sniper,
         6,
         2,
         {{1, "ShellPos"}, {2, "Muzzle"}, {3, "Scope"}, {4, "@ScopeCamera"}, {5, "ScopeIdle"}},
         {{1, "Magazine"}},
         1},
        {ScriptKind::MachineGun,
         11,
         10,
         {{2, "Muzzle"}, {3, "Round1"}, {10, "Round8"}},
         {{1, "Magazine"}, {2, "Round1"}, {9, "Round8"}},
         1},
        {ScriptKind::Minigun, 4, 3, {{3, "Barrels"}}, {{1, "Magazine"}, {2, "Barrels"}}, 1},
        {ScriptKind::Revolver, 9, 1, {{3, "Round1"}, {8, "Round6"}}, {{0, ""}}},
        {ScriptKind::Shotgun, 4, 1, {{3, "HandShell"}}, {{0, ""}}},
        {ScriptKind::Slugger, 4, 2, {{3, "ProjectilePos"}}, {{1, "Magazine"}}, 1},
        {ScriptKind::Blaster, 3, 2, {{1, "ShellPos"}, {2, "Muzzle"}}, {{1, "Magazine"}}, 1},
        {ScriptKind::Thumper, 6, 1, {{2, "Muzzle"}, {3, "Muzzle2"}, {4, "ShellLeft"}, {5, "ShellRight"}}, {{0, ""}}},
        {ScriptKind::Shield, 4, 2, {{1, "ShellPos"}, {2, "Muzzle"}, {3, "Shield"}}, {{1, "Shield"}}, 1},
        {ScriptKind::RPG, 4, 2, {{1, "ProjectilePos"}, {2, "Muzzle"}, {3, "Rocket"}}, {{1, "Rocket"}}, 1},
        {ScriptKind::Pulser, 3, 2, {{1, "ProjectilePos"}, {2, "Muzzle"}}, {{1, "Magazine"}}, 1},
        {ScriptKind::Bow, 3, 2, {{1, "ProjectilePos"}, {2, "Arrow"}}, {{1, "Arrow"}}},
        {ScriptKind::Crossbow, 3, 2, {{1, "ProjectilePos"}, {2, "Arrow"}}, {{1, "Arrow"}}},
        {ScriptKind::Remoter, 3, 1, {{1, "BombPosition"}, {2, "Bomb"}}, {{0, "Bomb"}}, 0},
        {ScriptKind::ThrowGrenade, 1, 1, {{0, ""}}, {{0, ""}}},
        {ScriptKind::Knife, 1, 0, {{0, ""}}, {}},
        {ScriptKind::BaseballBat, 1, 0, {{0, ""}}, {}},
    };
    return table;
}

// Returns the first row with this script kind, so a second row for the same kind would never be
// read.
const Expected& ExpectedFor(ScriptKind s) {
    for (const Expected& e : Layouts())
        if (e.script == s) return e;
    // A script kind without a row ends the test with an error, so a new kind cannot pass
    // unchecked.
    throw std::logic_error("no expected layout");
}

// The ASSERT macros return from this helper only. After a bad entry the caller's loop still goes
// on to the next one, and the trace tells which model and index failed.
void CheckEntry(const weapons::GunData& data, int index, const std::string& want, const std::string& where) {
    SCOPED_TRACE(where + " entry " + std::to_string(index));
    // Guards the indexing below. The cast also turns a negative index into a huge number, which
    // fails here too.
    ASSERT_LT(static_cast<std::size_t>(index), data.gunReferences.size());
    Component* c = data.gunReferences[index].Get();
    ASSERT_NE(c, nullptr);
    // Three forms of the wanted name: "" accepts an Animation on an object of whatever name,
    // "@ScopeCamera" needs a Camera on an object named ScopeCamera, and a plain "Muzzle" needs a
    // Transform on an object of that name.
    if (want.empty()) {
        EXPECT_NE(dynamic_cast<Animation*>(c), nullptr) << "the clip player";
    } else if (want[0] == '@') {
        EXPECT_NE(dynamic_cast<Camera*>(c), nullptr);
        EXPECT_EQ(c->Object().Name(), want.substr(1));
    } else {
        EXPECT_NE(dynamic_cast<Transform*>(c), nullptr);
        EXPECT_EQ(c->Object().Name(), want);
    }
}

// Written out by hand and not taken from Guns(), so that the table is compared with an independent
// list. The order matters to the table test, and the 28 entries match the count of dropped guns.
std::vector<std::string> ShopNames() {
    return {"P26",
            "IWIX95",
            "MK18",
            "KrissVector",
            "M4Carbine",
            "CQ16",
            "QBZ95",
            "AKM",
            "Saiga",
            "Glock19",
            "HK45",
            "DesertEagle",
            "Remington",
            "Striker",
            "MK3A1",
            "TwinBarrelM79",
            "SpecialTwinBarrel",
            "TsKIBS00SVU",
            "SpecialTsKIBS00SVU",
            "50Caliber",
            "PKPPECHENEG",
            "M61Vulcan",
            "RPG7",
            "CompoundBow",
            "Crossbow",
            "357Magnum",
            "Special357Magnum",
            "TacticalShield"};
}

/// Every transform's local pose under a root, by path.
std::map<std::string, std::pair<Vector3, Quaternion>> Poses(Transform& t, const std::string& path = "") {
    // The root goes in under the path it was given, "" at the top, so its child Pivot gets the key
    // "/Pivot". Poses are local: moving a parent does not show up as a change in its children.
    std::map<std::string, std::pair<Vector3, Quaternion>> out{{path, {t.LocalPosition(), t.LocalRotation()}}};
    for (int i = 0; i < t.ChildCount(); ++i) {
        Transform& c = t.GetChild(i);
        auto sub = Poses(c, path + "/" + c.Object().Name());
        // A map insert keeps the entry already there, so of siblings with the same name the first
        // one stands for that path.
        out.insert(sub.begin(), sub.end());
    }
    return out;
}

}  // namespace

// Order is part of the contract here. The filtered shop rows must equal ShopNames(), and with 33
// rows in all and five named ones at 28 to 32, the shop's 28 guns are left with rows 0 to 27.
TEST_F(WeaponContent, TheTableHoldsTheShopsGunsThenTheSpecialWeaponsAndTheMeleeOnes) {
    std::vector<std::string> shop;
    for (const GunRow& r : Guns())
        if (r.shop) shop.push_back(r.name);
    EXPECT_EQ(shop, ShopNames());
    // Asserted because the lines below index up to 32.
    ASSERT_EQ(Guns().size(), 33u);
    EXPECT_EQ(Guns()[28].name, "FragGrenade");
    EXPECT_EQ(Guns()[29].name, "RemoteC4");
    EXPECT_EQ(Guns()[30].name, "PulsePistol");
    EXPECT_EQ(Guns()[31].name, "Knife");
    EXPECT_EQ(Guns()[32].name, "BaseballBat");
    EXPECT_EQ(FindGun("FragGrenade")->type, weapons::WeaponType::Thrown);
    EXPECT_EQ(FindGun("RemoteC4")->type, weapons::WeaponType::Placements);
    EXPECT_EQ(FindGun("Knife")->type, weapons::WeaponType::Melee);
    EXPECT_EQ(FindGun("BaseballBat")->type, weapons::WeaponType::Melee);
    EXPECT_EQ(FindGun("AKM")->type, weapons::WeaponType::Range);
}

// Loads the first-person and the third-person model of every row and holds each against its
// layout: count, named entries, ownership, clips and hidden flashes.
TEST_F(WeaponContent, EveryGunHasBothModelsWithThePartsItsScriptReadsInItsOrder) {
    for (const GunRow& row : Guns()) {
        const Expected& e = ExpectedFor(row.script);
        for (bool fps : {true, false}) {
            std::string name = ModelName(row.name, fps);
            SCOPED_TRACE(name);
            SceneObject* model = device_.Assets().LoadTemplate(name);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->Name(), name);
            auto* data = model->GetComponent<weapons::GunData>();
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->gunReferences.size(), fps ? e.fps : e.thirdPerson);
            for (auto& [index, want] : fps ? e.fpsAt : e.thirdPersonAt) CheckEntry(*data, index, want, name);
            for (auto& ref : data->gunReferences) {
                // This assertion sits in the test body itself, so one unset part ends the whole
                // test, while a failure inside CheckEntry lets the walk continue.
                ASSERT_NE(ref.Get(), nullptr);
                // Compares addresses, not names, so a part of the same name in another model does
                // not count.
                EXPECT_EQ(&ref->Object().Root(), model) << "every part lives in the model";
            }
            if (!fps && e.leftHand >= 0) {
                // Compared only where the layout names a left-hand part; for the other
                // third-person models the field is not looked at.
                EXPECT_EQ(data->leftHandElementIndex, e.leftHand);
            }
            // The clips the script plays are on the model's clip player under their names.
            auto* clips = model->GetComponent<Animation>();
            ASSERT_NE(clips, nullptr);
            // With automatic play off, the model does not start a clip by itself and the choice of
            // clip stays with the script.
            EXPECT_FALSE(clips->playAutomatically);
            for (const std::string& c : ClipNames(row.script, fps)) EXPECT_NE(clips->GetState(c), nullptr) << c;
            // Flashes start hidden: the scripts only show them.
            for (auto& ref : data->gunReferences)
                if (ref->Object().Name().rfind("Muzzle", 0) == 0) {
                    // The condition is a prefix match, so the Thumper's Muzzle2 is covered along
                    // with Muzzle.
                    EXPECT_FALSE(ref->Object().ActiveSelf());
                }
        }
    }
}

// Takes the rest pose once, samples the end of each clip against it, then samples a quarter of the
// shot to prove that the clip moves something. Without the second half, empty clips would pass.
TEST_F(WeaponContent, ClipsLeaveTheModelAtRestAndAShotMovesIt) {
    for (const GunRow& row : Guns()) {
        SCOPED_TRACE(row.name);
        // Works on a copy, because sampling writes into the transforms and the loaded template is
        // shared with other users.
        SceneObject& model = Instantiate(*device_.Assets().LoadTemplate(ModelName(row.name, true)));
        auto rest = Poses(model.GetTransform());
        auto& clips = *model.GetComponent<Animation>();
        // False asks for the swings of the knife's second grip. They end in that grip and so are
        // left out of the rest check, while the swings of the first grip are checked.
        const std::vector<std::string> gripB = KnifeSwings(false);
        for (const std::string& name : ClipNames(row.script, true)) {
            if (name == clip::Hide || name == clip::Throw || name == clip::Open || name == clip::OneRound ||
                name == clip::Guard || name == clip::Aim || name.rfind("chamber", 0) == 0 || name == clip::HideA ||
                name == clip::HideB || name == clip::SwitchB || std::count(gripB.begin(), gripB.end(), name))
                continue;  // these end away from the rest (or in the knife's other grip), as their scripts expect
            SCOPED_TRACE(name);
            ASSERT_TRUE(clips.Play(name));
            // Jumps to the last moment of the clip, and Sample then applies that pose at once,
            // without a frame having to pass.
            clips.GetState(name)->SetNormalizedTime(1);
            clips.Sample();
            for (auto& [path, pose] : Poses(model.GetTransform())) {
                EXPECT_LT((pose.first - rest[path].first).Magnitude(), 1e-4f) << path;
                EXPECT_TRUE(pose.second == rest[path].second) << path;
            }
            // Stopped before the next round so that each clip is judged by itself.
            clips.Stop();
        }
        // No shot is sampled for the grenade; its Throw clip is among those left out above.
        if (row.script == ScriptKind::ThrowGrenade) continue;
        // A quarter into the shot (a swing: its wind-up), the gun has moved away from the rest.
        const bool swung = row.script == ScriptKind::Knife || row.script == ScriptKind::BaseballBat;
        // A gun uses its fire clip, while the knife uses its first swing in grip A and the bat the
        // first of its swings.
        const std::string shot = !swung                            ? clip::Fire
                                 : row.script == ScriptKind::Knife ? KnifeSwings(true)[0]
                                                                   : BatSwings()[0];
        ASSERT_TRUE(clips.Play(shot));
        clips.GetState(shot)->SetNormalizedTime(0.25f);
        clips.Sample();
        Transform& pivot = *model.GetTransform().Find("Pivot");
        // Adds the distance moved to a measure of the turn. The absolute w is 1 for no rotation,
        // whichever sign the quaternion has, so a pivot at rest gives 0. A push of 0.02 without a
        // turn gives 0.02; a turn of 10 degrees in place has w = cos(5 degrees), about 0.9962, and
        // gives about 0.0038. Both pass 0.0001. The comparison is with zero and not with the rest
        // map, so it counts on Pivot resting unrotated at its parent's origin.
        EXPECT_GT(pivot.LocalPosition().Magnitude() + (1 - std::abs(pivot.LocalRotation().w)), 1e-4f);
        clips.Stop();
    }
}

// Gathers the fixed ids and those of each gun into one list, then looks up every id and inspects
// its samples.
TEST_F(WeaponContent, EverySoundTheScriptsNameIsInTheLibraryAndNoneLoops) {
    auto& library = AudioPlayer::Current().Library();
    std::vector<std::string> ids = FixedSoundIds();
    for (const GunRow& row : Guns())
        for (const std::string& id : GunSoundIds(row)) ids.push_back(id);
    // These ids must be in the list itself. Otherwise a list that lost entries would pass simply
    // by having less to check.
    for (const char* id : {"AKM_fire", "AKM_ready", "AKM_reload", "Remington_pump", "Remington_oneRound",
                           "357Magnum_open", "357Magnum_close", "M61Vulcan_servo", "CompoundBow_aim", "RemoteC4_place",
                           "PKPPECHENEG_reload2", "TwinBarrelM79_reload2"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        AudioItem* item = library.Find(id);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->loop);
        // Exactly one clip, which is why the lines here and in the shot comparison read clips[0].
        ASSERT_EQ(item->clips.size(), 1u);
        const auto& s = item->clips[0]->Samples();
        ASSERT_FALSE(s.empty());
        float peak = 0;
        // The peak is the largest absolute sample. It has to lie above 0.2 and at most at 1, so a
        // nearly silent clip fails at one end and one beyond full scale at the other.
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.f);
    }
    // Each gun's shot is its own.
    std::set<std::vector<float>> shots;
    // The set compares whole waveforms, so two guns with identical samples count once. A row with
    // no item under its fire id adds nothing.
    for (const GunRow& row : Guns())
        if (AudioItem* fire = library.Find(SoundId(row.name, "fire"))) shots.insert(fire->clips[0]->Samples());
    // Two of these guns sharing one waveform would bring the count down to 29.
    EXPECT_EQ(shots.size(), 30u);  // every gun but the grenade shoots
}

TEST_F(WeaponContent, TheShopsGunsDropAsPickupsWithTheirPictures) {
    // Together with the loop over the 28 shop names, this count keeps templates for other weapons
    // out of the folder.
    EXPECT_EQ(device_.Assets().List("Guns").size(), 28u);
    for (const std::string& name : ShopNames()) {
        SCOPED_TRACE(name);
        SceneObject* gun = device_.Assets().LoadTemplate(DroppedGunPath(name));
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->Name(), name) << "the pickup manager files it under its own name";
        EXPECT_NE(gun->GetComponent<weapons::WeaponForPickUp>(), nullptr);
        auto* trigger = gun->GetComponent<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->IsTrigger());
        // A floor on the trigger's depth that holds for small pistols as well as for long rifles.
        EXPECT_GT(trigger->Size().z, 0.5f);

        auto picture = device_.Assets().Load<Sprite>(PicturePath(name));
        ASSERT_NE(picture, nullptr);
        const Texture& t = *picture->texture;
        ASSERT_EQ(t.Width(), 256);
        // One corner pixel stands for the background.
        EXPECT_EQ(t.GetPixel(0, 0).a, 0.f) << "a clear background";
        // The gun is fitted to the picture: its solid pixels reach across it, or from bottom to top.
        int covered = 0, left = t.Width(), right = -1, low = t.Height(), high = -1;
        // The bounds start inside out, left at 256 and right at -1, so the first solid pixel sets
        // both. With no solid pixel, right - left stays at -257 and the fit check fails as well.
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x)
                if (t.GetPixel(x, y).a > 0.9f) {
                    // Counts only pixels above 0.9 alpha, so faint edge pixels do not widen the
                    // measured box.
                    ++covered;
                    left = std::min(left, x), right = std::max(right, x);
                    low = std::min(low, y), high = std::max(high, y);
                }
        EXPECT_GT(covered, 300);
        // At a width of 256 the limit is 204.8, so the outermost solid columns must be at least
        // 205 apart. Reaching it in one direction is enough, since a long gun leaves much of the
        // height empty.
        EXPECT_TRUE(right - left > t.Width() * 0.8f || high - low > t.Height() * 0.8f);
    }
    // A weapon outside the shop has no dropped template, and asking for one gives null.
    EXPECT_EQ(device_.Assets().LoadTemplate(DroppedGunPath("FragGrenade")), nullptr);
}

TEST_F(WeaponContent, ChestControllersCarryTheStatesAndParametersTheScriptsDrive) {
    for (ChestVariant v : ChestVariants()) {
        auto c = CharacterController(v);
        // Asserted first because layers 0 and 1 are indexed next. The positions matter as well as
        // the names: the tests below ask the animator for the chest state by layer index 1.
        ASSERT_GE(c->layers.size(), 2u);
        EXPECT_EQ(c->layers[0].name, "LegsLayer");
        const auto& chest = c->layers[1];
        EXPECT_EQ(chest.name, "ChestLayer");
        for (const char* s : {"trooperAim", "trooperFire", "trooperFire2", "trooperReload", "shieldGuard",
                              "KnifeSwitchA", "KnifeSwitchB"})
            EXPECT_NE(chest.FindState(s), nullptr) << s;
        std::map<std::string, const AnimatorControllerParameter*> params;
        // Stores pointers into the controller's own parameter list, which c keeps alive for the
        // length of this pass.
        for (const auto& p : c->parameters) params[p.name] = &p;
        for (const char* t :
             {"Fire", "Reload", "ReloadOnce", "ReloadEnd", "GT", "hit1", "hit2", "Shield", "Unshield", "Aim", "Idle"}) {
            // The count has to be asserted before params[t] is used. On a missing name the map
            // would insert a null pointer, and the next line would follow it.
            ASSERT_TRUE(params.count(t)) << t;
            EXPECT_EQ(params[t]->type, AnimatorControllerParameterType::Trigger) << t;
        }
        ASSERT_TRUE(params.count("SwitchA"));
        // A bool and not a trigger, because the grip has to last: it keeps its value after a
        // swing, where a trigger is used up.
        EXPECT_EQ(params["SwitchA"]->type, AnimatorControllerParameterType::Bool);
        for (const char* f :
             {"fireAnimationSpeed", "reloadAnimationSpeed", "reloadOnceAnimationSpeed", "reloadEndAnimationSpeed"}) {
            ASSERT_TRUE(params.count(f)) << f;
            // One leaves a speed unchanged, so a state driven by the parameter plays at its normal
            // rate until a script writes another value.
            EXPECT_EQ(params[f]->defaultFloat, 1.f) << f;
        }
    }
}

TEST_F(WeaponContent, AShotEntersTheChestFireStateAtOnceAndComesBackByItself) {
    // Full path hashes cover the layer name, a dot and the state name; the bare state name would
    // give a different hash.
    const int fire = AnimatorHash("ChestLayer.trooperFire"), rest = AnimatorHash("ChestLayer.trooperAim");
    for (ChestVariant v : {ChestVariant::Default, ChestVariant::Chainsaw}) {
        // Each variant gets a new soldier, so no trigger or state carries over from the one
        // before.
        auto& holder = SceneObject::Create("Soldier");
        content::avatar::ThirdPersonModel m = content::avatar::BuildThirdPersonModel(holder.GetTransform());
        m.animator->SetRuntimeController(CharacterController(v));
        // One frame lets the animator settle in its starting state before the trigger is set.
        Frame();
        EXPECT_EQ(m.animator->GetCurrentAnimatorStateInfo(1).fullPathHash, rest);
        m.animator->SetTrigger("Fire");
        Frame();
        // A single frame has passed since the trigger. During a blend the current state is still
        // the one being left, so this fails if the way into the fire state is a longer blend.
        EXPECT_EQ(m.animator->GetCurrentAnimatorStateInfo(1).fullPathHash, fire);
        for (int i = 0; i < 30; ++i) Frame();
        // The Chainsaw variant does not return by itself. After 30 frames it must still be firing,
        // and only the Aim trigger sends it back, with 15 frames allowed for that.
        if (v == ChestVariant::Chainsaw) {
            EXPECT_EQ(m.animator->GetCurrentAnimatorStateInfo(1).fullPathHash, fire) << "held until Aim";
            m.animator->SetTrigger("Aim");
            for (int i = 0; i < 15; ++i) Frame();
        }
        EXPECT_EQ(m.animator->GetCurrentAnimatorStateInfo(1).fullPathHash, rest);
        Destroy(holder);
        Frame();
    }
    // A rifle's chest fire state and its blend back last as long as its shot interval.
    EXPECT_NEAR(kChestFireSeconds / (FireStateSpeed(0.1f) * 1.1f - 0.1f) + kChestFireBlend, 0.1f, 1e-4f);
    // Very short intervals cannot push the speed up without limit: at a tenth of the interval
    // above, it must not exceed 4.
    EXPECT_LE(FireStateSpeed(0.01f), 4.f);
    // A pump gun's cycle holds its pump.
    EXPECT_NEAR(ShotCycle(*FindGun("Remington")), FindGun("Remington")->shotInterval + kPumpSeconds, 1e-5f);
    // The counterpart of the pump gun: with no pump, the cycle is the shot interval alone.
    EXPECT_FLOAT_EQ(ShotCycle(*FindGun("AKM")), FindGun("AKM")->shotInterval);
}

// The knife's chest stands in the grip state its script starts in (A), follows the grip bool and
// swings from either grip back to it; the third-person knife swings and changes grip only there.
TEST_F(WeaponContent, TheKnifesChestStartsInGripAAndSwingsFromEitherGrip) {
    auto& holder = SceneObject::Create("Soldier");
    content::avatar::ThirdPersonModel m = content::avatar::BuildThirdPersonModel(holder.GetTransform());
    m.animator->SetRuntimeController(CharacterController(ChestVariant::Knife));
    // Reads the chest layer anew on each call, so every check sees the state after the latest
    // frames.
    auto chest = [&] { return m.animator->GetCurrentAnimatorStateInfo(1).fullPathHash; };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) Frame();
    };
    // No parameter has been set yet, so grip A has to come from the controller's own defaults.
    frames(20);
    EXPECT_EQ(chest(), AnimatorHash("ChestLayer.KnifeSwitchA"));
    // The bool stays false for the rest of the test, and that is what leads the swing below back
    // to grip B and not to A.
    m.animator->SetBool("SwitchA", false);
    frames(20);
    EXPECT_EQ(chest(), AnimatorHash("ChestLayer.KnifeSwitchB"));
    m.animator->SetTrigger("hit2");
    Frame();
    EXPECT_EQ(chest(), AnimatorHash("ChestLayer.trooperFire2"));
    // Long enough for the swing to play out and blend back without a further trigger.
    frames(60);
    EXPECT_EQ(chest(), AnimatorHash("ChestLayer.KnifeSwitchB")) << "back in its grip";
}

// Builds a bare player with two slot arrays and three hands, lets AddGunObjects fill it, then
// checks the wiring: first what every gun has in common, then the grenade, the bow, the remote
// bomb and the swung weapons.
TEST_F(WeaponContent, GunObjectsFillBothSlotArraysInOrderInactiveUnderTheirHands) {
    content::avatar::InstallAvatarLayers();
    auto root = SceneObject::CreateTemplate("Player");
    auto& slots = root->AddComponent<weapons::weaponselector>();
    auto& manager = root->AddComponent<weapons::WeaponManager>();
    auto& input = root->AddComponent<weapons::WeaponsInputTrigger>();
    // Three separate hands under one root, so that the parent checks below can tell which hand an
    // object was given.
    auto& fpsHand = SceneObject::Create("FpsHand", &root->GetTransform());
    auto& hand = SceneObject::Create("Hand", &root->GetTransform());
    auto& leftHand = SceneObject::Create("LeftHand", &root->GetTransform());
    GunObjectParts parts;
    parts.fpsHand = &fpsHand.GetTransform();
    parts.thirdPersonHand = &hand.GetTransform();
    parts.thirdPersonLeftHand = &leftHand.GetTransform();
    parts.slots = &slots;
    parts.weaponManager = &manager;
    parts.inputTrigger = &input;
    GunObjects guns = AddGunObjects(parts);

    // Every weapon of the table, in its order.
    std::vector<const GunRow*> held;
    for (const GunRow& row : Guns()) held.push_back(&row);
    // Both arrays must be as long as the table, because one index serves for all three from here
    // on: slot i holds the two views of row i.
    ASSERT_EQ(slots.Weapons.size(), held.size());
    ASSERT_EQ(slots.thirdPersonWeapons.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        const GunRow& row = *held[i];
        SCOPED_TRACE(row.name);
        for (bool fps : {true, false}) {
            SceneObject& gun = *(fps ? slots.Weapons : slots.thirdPersonWeapons)[i];
            EXPECT_EQ(&gun, (fps ? guns.fps : guns.thirdPerson)[i]);
            EXPECT_FALSE(gun.ActiveSelf());
            EXPECT_EQ(gun.GetTransform().Parent(), fps ? &fpsHand.GetTransform() : &hand.GetTransform());
            auto components = gun.GetComponents<Component>();
            // Asserted before the fixed positions 1 and 2 are read.
            ASSERT_GE(components.size(), 4u);
            // The hub first, the loader next, the register after the script.
            auto* hub = dynamic_cast<weapons::WeaponCommonProperties*>(components[1]);
            ASSERT_NE(hub, nullptr);
            EXPECT_NE(dynamic_cast<weapons::GunPrefabInstantiator*>(components[2]), nullptr);
            EXPECT_EQ(hub->weaponName, row.name);
            EXPECT_EQ(hub->weaponType, row.type);
            // True for the RemoteC4 row alone; a limit on another weapon fails here.
            EXPECT_EQ(hub->usageLimitApplied, row.name == "RemoteC4");
            EXPECT_GT(hub->reloadTime, 0.f);
            auto* loader = gun.GetComponent<weapons::GunPrefabInstantiator>();
            EXPECT_EQ(loader->characterType, fps ? weapons::CharacterType::FPS : weapons::CharacterType::ThirdPerson);
            // The loader's parent is the hand that holds the gun object, not the gun object
            // itself.
            EXPECT_EQ(loader->parent.Get(), gun.GetTransform().Parent());
            EXPECT_EQ(loader->weaponCommonProperties.Get(), hub);
            const Expected& e = ExpectedFor(row.script);
            // Follows the layout table: the Remoter's part 0 asks for a left-hand copy in third
            // person, the Revolver's -1 does not, and first person never does.
            EXPECT_EQ(loader->createLeftHandClip, !fps && e.leftHand >= 0);
            // For these two kinds both flags are set in third person: the left-hand copy is made
            // and the default one goes.
            EXPECT_EQ(loader->destroyDefaultClip,
                      !fps && (row.script == ScriptKind::Shield || row.script == ScriptKind::Remoter));
            auto* events = gun.GetComponent<weapons::WeaponEventsRegister>();
            ASSERT_NE(events, nullptr);
            EXPECT_EQ(events->weaponCommonProperties.Get(), hub);
            // The guns of both views share the player's one input trigger and one weapon manager.
            EXPECT_EQ(events->inputTrigger.Get(), &input);
            EXPECT_EQ(events->weaponManager.Get(), &manager);
            // Bots shoot from the third-person muzzle's laser line.
            if (!fps && row.type == weapons::WeaponType::Range) {
                ASSERT_NE(hub->laserDrawer.Get(), nullptr);
                EXPECT_EQ(hub->laserDrawer->GetTransform().Parent(), &gun.GetTransform());
                // Measured in the gun's own space, since the drawer is its child: the line begins
                // a little ahead of the gun's origin.
                EXPECT_GT(hub->laserDrawer->GetTransform().LocalPosition().z, 0.05f);
            }
        }
    }
    // The frag grenade's two throwers know each other through their registers, and every gun's
    // script throws with the thrower of its view.
    auto slotOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < held.size(); ++i)
            if (held[i]->name == name) return i;
        // One past the last slot means the name was not found. Callers must compare the result
        // with held.size() before they index with it.
        return held.size();
    };
    const std::size_t grenadeSlot = slotOf("FragGrenade");
    ASSERT_LT(grenadeSlot, held.size()) << "the grenade is in the slots";
    auto& fpsGrenade = *slots.Weapons[grenadeSlot];
    auto& grenade = *slots.thirdPersonWeapons[grenadeSlot];
    for (SceneObject* g : {&fpsGrenade, &grenade}) {
        auto* r = g->GetComponent<match::GrenadeEventRegister>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->isFps, g == &fpsGrenade);
        // Each of the two registers points to both throwers, whichever view it belongs to, while a
        // thrower points back only to the register on its own object.
        EXPECT_EQ(r->throwgrenade.Get(), fpsGrenade.GetComponent<weapons::throwgrenade>());
        EXPECT_EQ(r->throwgrenadeThirdPerson.Get(), grenade.GetComponent<weapons::throwgrenade>());
        auto* thrower = g->GetComponent<weapons::throwgrenade>();
        EXPECT_EQ(thrower->grenadeEventRegister.Get(), r);
        ASSERT_NE(thrower->projectile.Get(), nullptr);
        EXPECT_NE(thrower->projectile->GetComponent<weapons::grenade>(), nullptr);
        // Only the third-person thrower knows the left hand; in first person the reference stays
        // null.
        EXPECT_EQ(thrower->leftHandWeapons.Get(), g == &fpsGrenade ? nullptr : &leftHand.GetTransform());
    }
    for (std::size_t i = 0; i < held.size(); ++i)
        for (bool fps : {true, false})
            if (auto* script =
                    (fps ? slots.Weapons : slots.thirdPersonWeapons)[i]->GetComponent<weapons::WeaponScript>()) {
                // A gun wired to the grenade of the other view fails here. Objects without a
                // WeaponScript are passed over by the condition.
                EXPECT_EQ(script->grenadethrower.Get(),
                          (fps ? fpsGrenade : grenade).GetComponent<weapons::throwgrenade>())
                    << held[i]->name;
            }

    // The bow's arrows and the remote bomb's charges come from their templates; the remote bomb's
    // two registers know both scripts.
    const std::size_t bowSlot = slotOf("CompoundBow"), bombSlot = slotOf("RemoteC4");
    ASSERT_LT(bowSlot, held.size());
    ASSERT_LT(bombSlot, held.size());
    auto* tpsBow = slots.thirdPersonWeapons[bowSlot]->GetComponent<weapons::bowThirdPerson>();
    ASSERT_NE(tpsBow, nullptr);
    ASSERT_NE(tpsBow->projectile.Get(), nullptr);
    EXPECT_NE(tpsBow->projectile->GetComponent<weapons::arrow>(), nullptr);
    EXPECT_NE(tpsBow->projectilePos.Get(), nullptr);
    EXPECT_NE(tpsBow->aimHelper.Get(), nullptr);
    EXPECT_NE(slots.Weapons[bowSlot]->GetComponent<weapons::bow>(), nullptr);
    auto* fpsBomb = slots.Weapons[bombSlot]->GetComponent<weapons::remoter>();
    auto* tpsBomb = slots.thirdPersonWeapons[bombSlot]->GetComponent<weapons::remoterThirdPerson>();
    ASSERT_NE(fpsBomb, nullptr);
    ASSERT_NE(tpsBomb, nullptr);
    // The cast gives both scripts one pointer type, which a braced list in a loop needs.
    for (weapons::remoter* script : {fpsBomb, static_cast<weapons::remoter*>(tpsBomb)}) {
        ASSERT_NE(script->bombprefab.Get(), nullptr);
        EXPECT_NE(script->bombprefab->GetComponent<weapons::remotebomb>(), nullptr);
        auto* r = script->remoterEventRegister.Get();
        ASSERT_NE(r, nullptr);
        // Each script has a register on its own object, and both registers know both scripts, so
        // either view can reach the other.
        EXPECT_EQ(&r->Object(), &script->Object());
        EXPECT_EQ(r->isFPS, script == fpsBomb);
        EXPECT_EQ(r->remoter.Get(), fpsBomb);
        EXPECT_EQ(r->remoterThirdPerson.Get(), tpsBomb);
    }
    EXPECT_NE(tpsBomb->bombposition.Get(), nullptr);
    ASSERT_NE(tpsBomb->handbomb.Get(), nullptr);
    EXPECT_EQ(tpsBomb->handbomb->Parent(), &leftHand.GetTransform()) << "the body holds the charge in its left hand";

    // The knife and the bat: the first-person swings are clips of the model, the third-person ones
    // triggers of the weapon's own chest controller; the aim button stays for the knife's grips.
    const std::size_t knifeSlot = slotOf("Knife"), batSlot = slotOf("BaseballBat");
    ASSERT_LT(knifeSlot, held.size());
    ASSERT_LT(batSlot, held.size());
    auto* fpsKnife = slots.Weapons[knifeSlot]->GetComponent<weapons::knife>();
    auto* tpsKnife = slots.thirdPersonWeapons[knifeSlot]->GetComponent<weapons::knifeThirdPerson>();
    auto* fpsBat = slots.Weapons[batSlot]->GetComponent<weapons::baseballbat>();
    auto* tpsBat = slots.thirdPersonWeapons[batSlot]->GetComponent<weapons::baseballbatThirdPerson>();
    // Checked together because a script of the wrong class comes back as null, and all four are
    // followed below.
    ASSERT_TRUE(fpsKnife && tpsKnife && fpsBat && tpsBat);
    // The clip names sit on the scripts in the slots but the clips sit on the models, so the names
    // are looked up in the first-person templates.
    SceneObject* knifeModel = device_.Assets().LoadTemplate(ModelName("Knife", true));
    SceneObject* batModel = device_.Assets().LoadTemplate(ModelName("BaseballBat", true));
    auto* knifeClips = knifeModel->GetComponent<Animation>();
    auto* batClips = batModel->GetComponent<Animation>();
    for (const std::string& c :
         {fpsKnife->readytoA, fpsKnife->switchA, fpsKnife->switchB, fpsKnife->hideA, fpsKnife->hideB})
        EXPECT_NE(knifeClips->GetState(c), nullptr) << c;
    // An empty list would make the loops below pass with nothing checked, hence the assertions on
    // the lists first.
    ASSERT_FALSE(fpsKnife->fireAnimsA.empty());
    ASSERT_FALSE(fpsKnife->fireAnimsB.empty());
    for (const auto* set : {&fpsKnife->fireAnimsA, &fpsKnife->fireAnimsB})
        for (const std::string& c : *set) EXPECT_NE(knifeClips->GetState(c), nullptr) << c;
    ASSERT_FALSE(fpsBat->fireAnimsA.empty());
    for (const std::string& c : fpsBat->fireAnimsA) EXPECT_NE(batClips->GetState(c), nullptr) << c;
    for (const std::string& c : {fpsBat->readyAnim, fpsBat->hideAnim}) EXPECT_NE(batClips->GetState(c), nullptr) << c;
    // The helper belongs on the bat's model, not on the gun object in the slot.
    EXPECT_NE(batModel->GetComponent<weapons::BaseballBatHelper>(), nullptr);
    // Equality needs CharacterController to answer the same variant with an equal handle on every
    // call.
    EXPECT_EQ(tpsKnife->knifeAnimatorController, CharacterController(ChestVariant::Knife));
    EXPECT_EQ(tpsBat->baseballRuntimeAnimatorController, CharacterController(ChestVariant::Bat));
    ASSERT_FALSE(tpsBat->hitTriggers.empty());
    for (const std::string& trigger : tpsBat->hitTriggers) {
        const auto& params = tpsBat->baseballRuntimeAnimatorController->Controller()->parameters;
        // Name and type must both match; a bool with the right name would not do, because the
        // script fires these as triggers.
        EXPECT_TRUE(std::any_of(params.begin(), params.end(), [&](const AnimatorControllerParameter& p) {
            return p.name == trigger && p.type == AnimatorControllerParameterType::Trigger;
        })) << trigger;
    }
    // The list's type is spelled out because the four pointers have different classes and are used
    // here through their common base.
    for (weapons::SwingWeapon* script :
         std::initializer_list<weapons::SwingWeapon*>{fpsKnife, tpsKnife, fpsBat, tpsBat}) {
        EXPECT_FLOAT_EQ(script->range, 2) << "the swing's own reach";
        EXPECT_TRUE(script->fireSound.empty()) << "every sound of a swing is \"Melee\"";
        ASSERT_NE(script->aimHelper.Get(), nullptr);
        // True for both views of the bat and false for both views of the knife.
        EXPECT_EQ(script->aimHelper->disableAimButton, script == fpsBat || script == tpsBat)
            << "the knife's aim changes its grip";
        EXPECT_TRUE(script->aimHelper->disableReloadButton) << "nothing to reload";
    }
}

// Every weapon a player can hold has the name players read, which the mission tasks and the
// profile show in place of its id.
TEST_F(WeaponContent, EveryWeaponHasTheNamePlayersRead) {
    // The display names are searched by the row's id, so a weapon added to the table without a
    // name fails here.
    for (const GunRow& row : Guns()) {
        const auto* named =
            std::find_if(std::begin(foundation::kWeaponDisplayNames), std::end(foundation::kWeaponDisplayNames),
                         [&](const auto& entry) { return entry.first == row.name; });
        // Must be an assertion: the next line follows the iterator, which may not be done at the
        // end of the table.
        ASSERT_NE(named, std::end(foundation::kWeaponDisplayNames)) << row.name << " has no display name";
        EXPECT_FALSE(named->second.empty()) << row.name;
    }
}

}  // namespace weapons_content_test
