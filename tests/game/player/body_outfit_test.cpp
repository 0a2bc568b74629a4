// The outfit of an avatar: which pieces stay, which materials they take, what the owner copy
// sends and what other copies apply, the effects of the worn items, and the merged mesh.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/player/body_fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "game/economy/player_customization.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/runtime_textures.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/item_effects.h"
#include "game/player/player_config.h"
#include "game/player/player_controller.h"
#include "game/player/player_damage_handler.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/player/player_markers.h"
#include "game/player/ragdoll_controller.h"
#include "game/player/skinned_mesh_combiner.h"

namespace body_outfit_test {

using namespace engine;
using namespace player;
using economy::ItemCategory;
using economy::ItemFunctions;

namespace {

/// A relay twin that records what the outfit sends.
class ConfigTwin : public Behaviour, public IPlayerConfigParticipant {
public:
    bool ownedHere = true;
    std::vector<std::string> sent;

    void SendPlayerAvatarId(std::uint8_t avatarId) override { sent.push_back("avatar " + std::to_string(avatarId)); }
    void ReceivePlayerAvatarId(std::uint8_t) override {}
    void SendEquippedItems(const std::string& text) override { sent.push_back(text); }
    void ReceiveEquippedItems(const std::string&) override {}
    const std::shared_ptr<PlayerConfigMediator>& Mediator() const override { return mediator_; }
    void SetMediator(std::shared_ptr<PlayerConfigMediator> m) override { mediator_ = std::move(m); }
    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return ownedHere; }

private:
    std::shared_ptr<PlayerConfigMediator> mediator_;
};

// Offline gets no twin; the other three do. Only Owner is owned by this device, and only Bot
// carries the AI mark, which Avatar sets on the hub and the config.
enum class Copy { Offline, Owner, Remote, Bot };

class OutfitTest : public bodytest::BodyTest {
protected:
    OutfitTest() {
        // Only the vest and the helmet have an effect, and each leaves its own trace: the vest in
        // the med-kit limit, the helmet in the head-shot handlers.
        device_.Assets().Register("PlayerDataHolder", [] {
            auto catalogue = std::make_shared<economy::PlayerCustomizableItemsHolder>();
            catalogue->playerCustomizableItemList = {
                {"Vest", 5, ItemCategory::body, {{ItemFunctions::extraMedkit, 2, 0}}},
                {"Helmet", 15, ItemCategory::head, {{ItemFunctions::headDamMinus, 50, 0}}},
                {"Trousers", 25, ItemCategory::pant, {}},
                {"Cap", 35, ItemCategory::head, {}},
            };
            return catalogue;
        });
        // Four prefixes with textures 1 to 10 make 40 materials with names such as "vest_3".
        // Number 0 has none, and "asset_" is for the layer under a body piece.
        for (std::string prefix : {"vest_", "helmet_", "trousers_", "asset_"}) {
            for (int texture = 1; texture <= 10; ++texture) {
                device_.Assets().Register(prefix + std::to_string(texture),
                                          [] { return std::make_shared<Material>(ShaderKind::LitTextured); });
            }
        }
        SceneObject& managers = SceneObject::Create("Managers");
        progress = &managers.AddComponent<foundation::DataManager>();
        textures = &managers.AddComponent<foundation::PlayerTextureManager>();
        // Owned: the vest and the helmet worn, the trousers not; texture 3.
        auto& owned = progress->Gamedata().UnlockedPlayerItems();
        // Each pair is an id and whether it is worn. The trousers are owned but not worn and the
        // cap (35) is not listed, so an outfit built from this must come out as 5 and 15 alone.
        owned = {{5, true}, {15, true}, {25, false}};
        progress->Gamedata().SetEquippedTexture(3);
    }

    /// An avatar whose model carries the vest (with an inner layer), helmet, trousers and cap.
    PlayerConfig& Avatar(Copy copy) {
        SceneObject& root = SceneObject::Create("Soldier8");
        // The root stays inactive until the twin, bones and pieces are attached and linked, so
        // that no component begins on a half-built avatar.
        root.SetActive(false);
        hub = &root.AddComponent<PlayerManager>();
        config = &root.AddComponent<PlayerConfig>();
        if (copy != Copy::Offline) {
            twin = &root.AddComponent<ConfigTwin>();
            twin->ownedHere = copy == Copy::Owner;
        }
        if (copy == Copy::Bot) {
            hub->SetIsAI(true);
            config->SetIsAI(true);
        }
        SceneObject& outfit = SceneObject::Create("Outfit", &root.GetTransform());
        config->meshcombiner = &outfit.AddComponent<SkinnedMeshCombiner>();
        config->player = hub;
        hub->playerConfig = config;
        hub->playerHighlighter = &root.AddComponent<PlayerHighlighter>();
        SceneObject& hips = SceneObject::Create("Hips", &root.GetTransform());
        auto& bones = root.AddComponent<PlayerBoneColliderManager>();
        bones.boneColliders.emplace_back(hips.AddComponent<BoxCollider>());
        hub->playerBoneColliderManager = &bones;
        // Only the first entry names std::tuple; the braces after it take that type. The order
        // matters: the vest must become bodyItems[0] for the inner layer below. The cap has an
        // empty material prefix.
        for (auto [name, prefix, id] : {std::tuple{"Vest", "vest_", 5},
                                        {"Helmet", "helmet_", 15},
                                        {"Trousers", "trousers_", 25},
                                        {"Cap", "", 35}}) {
            SceneObject& piece = SceneObject::Create(name, &outfit.GetTransform());
            piece.SetActive(false);
            auto& renderer = piece.AddComponent<SkinnedMeshRenderer>();
            renderer.sharedMesh = Quad();
            // One shared material for all pieces lets MaterialOf and InnerMaterial recognise an
            // untouched piece by its pointer.
            renderer.SetSharedMaterial(modelled);
            config->bodyItems.push_back(PlayerItem{&renderer, prefix, id});
        }
        // Becomes child 0 of the vest, where InnerMaterial looks. It is not in bodyItems, so it
        // can be dressed only through its parent piece.
        SceneObject& inner = SceneObject::Create("VestInner", &config->bodyItems[0].item->GetTransform());
        auto& innerRenderer = inner.AddComponent<SkinnedMeshRenderer>();
        innerRenderer.sharedMesh = Quad();
        innerRenderer.SetSharedMaterial(modelled);
        root.SetActive(true);
        return *config;
    }

    static std::shared_ptr<Mesh> Quad() {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        mesh->normals.assign(4, {0, 0, -1});
        mesh->tangents.assign(4, {1, 0, 0, 1});
        mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        mesh->boneWeights.assign(4, BoneWeight{});
        mesh->bindposes = {Matrix4x4::Identity()};
        mesh->submeshes = {{0, 2, 1, 1, 2, 3}};
        return mesh;
    }

    /// Ids of the pieces the model still carries, and whether each is shown.
    std::string Pieces() const {
        // An absent id was dropped from the model, while "-" marks a piece still carried but
        // hidden. "5+ 15+ " thus says that 25 and 35 are gone. The space after each entry is part
        // of the expected strings.
        std::string s;
        for (const auto& [id, piece] : config->items)
            s += std::to_string(id) + (piece.item && piece.item->Object().ActiveSelf() ? "+ " : "- ");
        return s;
    }
    // at() throws for an id the outfit has dropped, so ask only for pieces that should still be
    // there.
    std::string MaterialOf(std::uint8_t id) const {
        const Material* m = config->items.at(id).item->sharedMaterial();
        return m == modelled.get() ? "modelled" : (m ? m->Path() : "none");
    }
    std::string InnerMaterial() const {
        const auto& vest = config->items.at(5).item->GetTransform();
        const Material* m = vest.GetChild(0).Object().GetComponent<SkinnedMeshRenderer>()->sharedMaterial();
        return m == modelled.get() ? "modelled" : m->Path();
    }

    foundation::DataManager* progress = nullptr;
    foundation::PlayerTextureManager* textures = nullptr;
    std::shared_ptr<Material> modelled = std::make_shared<Material>(ShaderKind::LitTextured);
    PlayerManager* hub = nullptr;
    PlayerConfig* config = nullptr;
    ConfigTwin* twin = nullptr;
};

TEST_F(OutfitTest, OwnerCopyWearsTheSavedOutfitAndSendsIt) {
    Avatar(Copy::Owner).Initialize();
    Frame();
    EXPECT_EQ(Pieces(), "5+ 15+ ");
    EXPECT_EQ(MaterialOf(5), "vest_3");
    EXPECT_EQ(MaterialOf(15), "helmet_3");
    EXPECT_EQ(InnerMaterial(), "asset_3") << "only a body piece dresses its first child";
    // The text is the worn ids joined by commas, then a colon and the texture number.
    EXPECT_EQ(twin->sent, (std::vector<std::string>{"5,15:3"}));
    EXPECT_EQ(hub->damageHandler->headShotOccured.Count(), 1u) << "the helmet's effect";
    // The limit starts at 1, and the vest's value of 2 makes it 3.
    EXPECT_EQ(progress->medKitUsageLimit, 3) << "the vest's two med kits";

    config->InitializeAgain();
    EXPECT_EQ(twin->sent, (std::vector<std::string>{"5,15:3", "5,15:3"}));
}

// This avatar has no twin to record a send, so the check reads CurrentItems, which must give the
// same text that the owner copy sends.
TEST_F(OutfitTest, OfflineTheOutfitIsAppliedAndNothingIsSent) {
    Avatar(Copy::Offline).Initialize();
    EXPECT_EQ(Pieces(), "5+ 15+ ");
    EXPECT_EQ(config->CurrentItems(), "5,15:3");
}

// For a bot the worn and the sent number part ways: the material follows the random roll, while
// the text carries the saved 3. The roll may itself be 3, so the test checks the range 1 to 10 and
// not a difference.
TEST_F(OutfitTest, ABotWearsThePlayersPiecesWithARandomTextureButSendsTheSavedNumber) {
    Avatar(Copy::Bot).Initialize();
    EXPECT_EQ(Pieces(), "5+ 15+ ");
    const int texture = config->currentlyEquippedTexture;
    EXPECT_GE(texture, 1);
    EXPECT_LE(texture, 10);
    EXPECT_EQ(MaterialOf(5), "vest_" + std::to_string(texture));
    EXPECT_EQ(twin->sent, (std::vector<std::string>{"5,15:3"}));
    EXPECT_EQ(hub->damageHandler->headShotOccured.Count(), 1u) << "the bot gets its own effects";
    EXPECT_EQ(progress->medKitUsageLimit, 1) << "a bot's vest must not raise the player's med-kit limit";
}

// Initialize must keep all four pieces, hidden, because the choice comes only with the text and a
// dropped piece does not return.
TEST_F(OutfitTest, ARemoteCopyWaitsForTheTextAndCreatesNoEffects) {
    Avatar(Copy::Remote).Initialize();
    EXPECT_EQ(Pieces(), "5- 15- 25- 35- ");
    EXPECT_TRUE(twin->sent.empty());

    // The empty entry before the first comma is skipped. The trousers appear although the saved
    // progress has them unworn, so the text alone decides.
    config->ReceiveEquippedItems(",5,25:2");
    EXPECT_EQ(Pieces(), "5+ 25+ ");
    EXPECT_EQ(MaterialOf(25), "trousers_2");
    EXPECT_EQ(InnerMaterial(), "asset_2");
    EXPECT_EQ(hub->damageHandler->headShotOccured.Count(), 0u);
    EXPECT_EQ(progress->medKitUsageLimit, 1);

    // The first text settles the pieces, yet the texture number is still taken from the second: it
    // goes from 2 to 1 while piece 15 does not come back.
    config->ReceiveEquippedItems("15:1");
    EXPECT_EQ(Pieces(), "5+ 25+ ") << "the outfit is applied once";
    EXPECT_EQ(config->currentlyEquippedTexture, 1);
}

TEST_F(OutfitTest, ReceivedTexts) {
    struct Case {
        const char* text;
        const char* pieces;
        int texture;
    };
    // One bad part refuses the whole text: "5,x:2" does not even show the vest, and the texture
    // stays at its initial 1. Ids and textures must fit a byte, so 300 and 256 fail, as do a
    // space, a missing number and a second colon. Empty ids are skipped, so "15,,35:0" shows two
    // pieces, and ":3" is valid but sets only the texture.
    const Case cases[] = {
        {"", "5- 15- 25- 35- ", 1},      {"3", "5- 15- 25- 35- ", 1},     {":3", "5- 15- 25- 35- ", 3},
        {"5,x:2", "5- 15- 25- 35- ", 1}, {"5:256", "5- 15- 25- 35- ", 1}, {"300:2", "5- 15- 25- 35- ", 1},
        {"5:", "5- 15- 25- 35- ", 1},    {"5:2:1", "5- 15- 25- 35- ", 1}, {"5, 15:2", "5- 15- 25- 35- ", 1},
        {"15,,35:0", "15+ 35+ ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case needs a new avatar, because an outfit is applied once. Initialize is not
        // called: a text must work without it.
        Avatar(Copy::Remote).ReceiveEquippedItems(c.text);
        EXPECT_EQ(Pieces(), c.pieces);
        EXPECT_EQ(config->currentlyEquippedTexture, c.texture);
    }
    EXPECT_EQ(MaterialOf(15), "modelled") << "texture 0 keeps the modelled material";
    EXPECT_EQ(MaterialOf(35), "modelled");
}

// A text without ids must not use up the single application, so the pieces of the second text are
// still shown.
TEST_F(OutfitTest, ATextureOnlyTextLeavesTheOutfitForALaterOne) {
    Avatar(Copy::Remote).ReceiveEquippedItems(":2");
    config->ReceiveEquippedItems("15:2");
    EXPECT_EQ(Pieces(), "15+ ");
    EXPECT_EQ(MaterialOf(15), "helmet_2");
}

TEST_F(OutfitTest, APieceThatAlreadyWearsTheMaterialIsNotLoadedAgain) {
    Avatar(Copy::Remote);
    // Loaded straight from the device's assets, past the texture manager. The outfit must then
    // find the wanted material on the piece and not ask the manager, whose count stays at -1.
    config->items.at(15).item->SetSharedMaterial(device_.Assets().Load<Material>("helmet_2"));
    config->ReceiveEquippedItems("15:2");
    EXPECT_EQ(textures->MaterialReferences("helmet_2"), -1);
    EXPECT_EQ(MaterialOf(15), "helmet_2");
}

TEST_F(OutfitTest, TheShownPiecesAreMergedHalfASecondLater) {
    Avatar(Copy::Offline).Initialize();
    for (int i = 0; i < 60 * 2; ++i) Frame();
    auto& skins = hub->playerHighlighter->skinnedMeshes;
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0]->rootBone.Get(), &hub->playerBoneColliderManager->boneColliders[0]->GetTransform());
    // Three quads of four vertices make 12; the trousers and the cap were dropped and add none.
    EXPECT_EQ(skins[0]->sharedMesh->vertices.size(), 12u) << "vest, its inner layer and the helmet";
    EXPECT_EQ(config->meshcombiner->GetComponentsInChildren<SkinnedMeshRenderer>(true).size(), 1u);
}

// --- item effects --------------------------------------------------------------------------

class ItemEffectTest : public bodytest::BodyTest {
protected:
    // A hub made here has no config linked, and such a player counts as local unless it is a bot.
    PlayerManager& Hub(bool bot) {
        auto& hub = SceneObject::Create("Soldier").AddComponent<PlayerManager>();
        hub.SetIsAI(bot);
        return hub;
    }
    static float HeadShot(PlayerManager& hub, float damage) { return hub.damageHandler->OnHeadShotOccured(damage); }
    template <class E>
    static void Make(PlayerManager* hub, float value, float time) {
        // The pointer is dropped at once, so an effect that acts later must be kept alive by the
        // player it was given.
        std::make_shared<E>()->Initialize(hub, value, time);
    }
};

TEST_F(ItemEffectTest, MedKitsAreAddedOnlyForTheLocalHumanPlayer) {
    auto& progress = SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
    Make<match::ExtraMedkitEffect>(&Hub(true), 2, 0);
    Make<match::ExtraMedkitEffect>(nullptr, 2, 0);
    EXPECT_EQ(progress.medKitUsageLimit, 1);
    Make<match::ExtraMedkitEffect>(&Hub(false), 1.9f, 0);
    EXPECT_EQ(progress.medKitUsageLimit, 2) << "the value is truncated";
}

TEST_F(ItemEffectTest, OnlyTheDevicesOwnHumanPlayerCountsAsLocal) {
    EXPECT_FALSE(match::IsLocalHumanPlayer(nullptr));
    EXPECT_FALSE(match::IsLocalHumanPlayer(&Hub(true)));
    EXPECT_TRUE(match::IsLocalHumanPlayer(&Hub(false)));

    // With a config linked, the twin's answer counts: ownedHere set to false makes even a human
    // player remote.
    SceneObject& remote = SceneObject::Create("Remote");
    remote.SetActive(false);
    auto& hub = remote.AddComponent<PlayerManager>();
    auto& config = remote.AddComponent<PlayerConfig>();
    remote.AddComponent<ConfigTwin>().ownedHere = false;
    hub.playerConfig = &config;
    remote.SetActive(true);
    EXPECT_FALSE(match::IsLocalHumanPlayer(&hub));
}

TEST_F(ItemEffectTest, HeadShotReductionTouchesOnlyHeadShots) {
    PlayerManager& hub = Hub(false);
    Make<match::HeadshotDamageEffect>(&hub, 30, 0);
    EXPECT_FLOAT_EQ(HeadShot(hub, 100), 70);
    EXPECT_TRUE(hub.damageHandler->onDamageOccured.Empty());
}

TEST_F(ItemEffectTest, HeadShotReductionAfterAKillLastsItsTimeFromTheLatestKill) {
    PlayerManager& hub = Hub(false);
    Make<match::HeadShotDamageEffectAfterKill>(&hub, 40, 5);
    EXPECT_FLOAT_EQ(HeadShot(hub, 100), 100);
    hub.killedEnemy();
    EXPECT_FLOAT_EQ(HeadShot(hub, 100), 60);
    // 150 frames of 0.02 s are 3 s. The second kill restarts the 5 s, so the effect still holds 4
    // s later, when the first kill's time is over. Another 2 s makes 6 s since the second kill,
    // and the full 100 gets through.
    for (int i = 0; i < 3 * 50; ++i) Frame(0.02f);
    hub.killedEnemy();
    for (int i = 0; i < 4 * 50; ++i) Frame(0.02f);
    EXPECT_FLOAT_EQ(HeadShot(hub, 100), 60) << "7 s after the first kill, 4 s after the second";
    for (int i = 0; i < 2 * 50; ++i) Frame(0.02f);
    EXPECT_FLOAT_EQ(HeadShot(hub, 100), 100);
}

TEST_F(ItemEffectTest, HealthEffectsCompoundAndKillsNeverOverfill) {
    PlayerManager& hub = Hub(false);
    auto& health = hub.Object().AddComponent<PlayerHealth>();
    health.playerManager = &hub;
    hub.playerHealth = &health;
    // The frame comes before the fields are set, so nothing the component does on its first frame
    // can overwrite the 200. The percentage must then be worked out anew, as the fields are
    // written directly.
    Frame();
    health.maxHealth = health._health = 200;
    health.CalculateHealthPercentage();
    Make<match::HealthIncreaseEffect>(&hub, 10, 0);
    Make<match::HealthIncreaseEffect>(&hub, 10, 0);
    // The second 10 percent is taken of the raised maximum: 200, 220, 242, not 240. Current health
    // grows along with it, so the percentage stays at 100.
    EXPECT_FLOAT_EQ(health.maxHealth, 200 * 1.21f);
    EXPECT_FLOAT_EQ(health._health, 200 * 1.21f);
    EXPECT_FLOAT_EQ(health.Health(), 100);

    Make<match::HealthIncreaseEffectAfterKill>(&hub, 25, 0);
    // Sets points, not a percentage: 100 of 242. Each kill adds a quarter of the maximum, 60.5, so
    // health runs 160.5, 221 and then 242, where the cap cuts off the rest of 281.5.
    health.SetHealthProperty(100);
    hub.killedEnemy();
    EXPECT_FLOAT_EQ(health._health, 100 + 242 * 0.25f);
    hub.killedEnemy();
    hub.killedEnemy();
    EXPECT_FLOAT_EQ(health._health, 242);
}

TEST_F(ItemEffectTest, SpeedEffectsMultiplyTheRampCeiling) {
    PlayerManager& hub = Hub(false);
    hub.playercontroller_ = &hub.Object().AddComponent<playercontroller>();
    Make<match::SpeedIncreaseEffect>(&hub, 10, 0);
    Make<match::SpeedIncreaseEffect>(&hub, 10, 0);
    // The factor starts at 2 and goes through 2.2 to 2.42.
    EXPECT_FLOAT_EQ(hub.playercontroller_->speedIncrementFactor, 2 * 1.1f * 1.1f);
    Make<match::SpeedIncreaseEffect>(nullptr, 10, 0);
}

/// What a soldier's worn effects can change, read the same way before and after a kill.
struct Observed {
    float hit = 0, headShot = 0, gas = 0;  ///< what is left of 100 damage
    float hitAfterKill = 0, headShotAfterKill = 0;
    float maxHealth = 0, maxArmour = 0, speed = 0, healthAfterKill = 0;
    int medKits = 0, grenades = 0, charges = 0;
};

class WornEffectTest : public ItemEffectTest {
protected:
    WornEffectTest() {
        SceneObject& managers = SceneObject::Create("Managers");
        progress = &managers.AddComponent<foundation::DataManager>();
        menu = &managers.AddComponent<frontend::MainMenuManager>();
    }
    /// A local soldier wearing one item that has one effect of the kind; none without a kind.
    Observed Wear(std::optional<ItemFunctions> kind) {
        // The limits belong to the device: each soldier starts from the same ones.
        progress->medKitUsageLimit = 1;
        menu->fragGrenadeUsageLimit = 5;
        menu->remoterUsageLimit = 3;
        PlayerManager& hub = Hub(false);
        auto& health = hub.Object().AddComponent<PlayerHealth>();
        health.playerManager = &hub;
        hub.playerHealth = &health;
        hub.playercontroller_ = &hub.Object().AddComponent<playercontroller>();
        Frame();
        SceneObject& configObject = SceneObject::Create("Config");
        auto& config = configObject.AddComponent<PlayerConfig>();
        config.player = &hub;
        if (kind) {
            // One item with a single effect of value 30 and time 5. The time cannot run out before
            // the last reading, since no frame passes after the kill.
            economy::PlayerCustomizableItem item{"Piece", 7, ItemCategory::body, {{*kind, 30, 5, 30, ""}}};
            // The effect manager is a temporary that ends with this statement, so the effects it
            // makes must live on without it to show in the readings below.
            PlayerItemsEffectManager(&config).ConfigureItemFunctions(item);
        }
        Observed o;
        o.hit = hub.damageHandler->OnDamageOccured(100);
        o.headShot = hub.damageHandler->OnHeadShotOccured(100);
        o.gas = hub.damageHandler->OnPulsePistolDamageEvent(100);
        o.maxHealth = health.maxHealth;
        o.maxArmour = health.maxKevlarHealth;
        o.speed = hub.playercontroller_->speedIncrementFactor;
        o.medKits = progress->medKitUsageLimit;
        o.grenades = menu->fragGrenadeUsageLimit;
        o.charges = menu->remoterUsageLimit;
        // Low health leaves room for the heal: from 10, 30 percent of the maximum can be added
        // without meeting the cap.
        health.SetHealthProperty(10);
        hub.killedEnemy();
        o.hitAfterKill = hub.damageHandler->OnDamageOccured(100);
        o.headShotAfterKill = hub.damageHandler->OnHeadShotOccured(100);
        o.healthAfterKill = health._health;
        return o;
    }
    foundation::DataManager* progress = nullptr;
    frontend::MainMenuManager* menu = nullptr;
};

TEST_F(WornEffectTest, EachEffectKindActsOnItsOwnPartOfTheSoldier) {
    const Observed plain = Wear(std::nullopt);
    // Each kind at value 30 (and 5 s): what it changes from a soldier who wears nothing.
    struct Case {
        ItemFunctions kind;
        std::function<void(Observed&)> expect;
    };
    // A lasting reduction must show both before and after the kill, a kill effect only after it.
    // healthPlus does not change healthAfterKill, since Wear sets health to 10 points whatever the
    // maximum.
    const Case cases[] = {
        {ItemFunctions::ppDamMinus, [](Observed& o) { o.gas = 70; }},
        {ItemFunctions::headDamMinus, [](Observed& o) { o.headShot = o.headShotAfterKill = 70; }},
        {ItemFunctions::extraMedkit, [](Observed& o) { o.medKits += 30; }},
        {ItemFunctions::extraGrenades, [](Observed& o) { o.grenades += 30; }},
        {ItemFunctions::healthPlus, [](Observed& o) { o.maxHealth *= 1.3f; }},
        {ItemFunctions::armourHealthPlus, [](Observed& o) { o.maxArmour *= 1.3f; }},
        {ItemFunctions::damageMinus, [](Observed& o) { o.hit = o.hitAfterKill = 70; }},
        {ItemFunctions::extraC4, [](Observed& o) { o.charges += 30; }},
        {ItemFunctions::speedPlus, [](Observed& o) { o.speed *= 1.3f; }},
        {ItemFunctions::headDamMinusAfterKill, [](Observed& o) { o.headShotAfterKill = 70; }},
        {ItemFunctions::healthAddPerKill, [](Observed& o) { o.healthAfterKill += o.maxHealth * 0.3f; }},
        {ItemFunctions::damageMinusAfterKill, [](Observed& o) { o.hitAfterKill = 70; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Starting from a copy of the plain soldier means that the fields a case leaves alone are
        // compared too, so an effect that spills over onto another part fails.
        Observed want = plain;
        c.expect(want);
        const Observed got = Wear(c.kind);
        EXPECT_FLOAT_EQ(got.hit, want.hit);
        EXPECT_FLOAT_EQ(got.headShot, want.headShot);
        EXPECT_FLOAT_EQ(got.gas, want.gas);
        EXPECT_FLOAT_EQ(got.hitAfterKill, want.hitAfterKill);
        EXPECT_FLOAT_EQ(got.headShotAfterKill, want.headShotAfterKill);
        EXPECT_FLOAT_EQ(got.maxHealth, want.maxHealth);
        EXPECT_FLOAT_EQ(got.maxArmour, want.maxArmour);
        EXPECT_FLOAT_EQ(got.speed, want.speed);
        EXPECT_FLOAT_EQ(got.healthAfterKill, want.healthAfterKill);
        EXPECT_EQ(got.medKits, want.medKits);
        EXPECT_EQ(got.grenades, want.grenades);
        EXPECT_EQ(got.charges, want.charges);
    }
}

TEST_F(ItemEffectTest, EffectsLiveAsLongAsTheirPlayer) {
    PlayerManager& hub = Hub(false);
    std::weak_ptr<match::IPlayerItemEffect> effect;
    {
        // The test's only owning pointer goes at the end of this block, so the weak pointer stays
        // valid only if the player's side holds the effect. The kill then shows that it still
        // acts.
        auto made = std::make_shared<match::HeadShotDamageEffectAfterKill>();
        made->Initialize(&hub, 40, 5);
        effect = made;
    }
    EXPECT_FALSE(effect.expired());
    hub.killedEnemy();
    EXPECT_FLOAT_EQ(HeadShot(hub, 100), 60);
}

}  // namespace

}  // namespace body_outfit_test
