/*
 * Checks the screen where a player tries on, buys and equips body, head and pant items and skins.
 * The fixture registers a small catalogue and plain materials, builds a preview body and wires
 * every list, button and icon of the screen by hand. Tests then open the screen and call its click
 * handlers directly. They read the outcome from three places: the phone's data for diamonds and
 * ownership, the active flags of the scene objects, and the paths of the materials on the preview.
 * Registration comes before the texture manager, and the preview runs one frame before the screen
 * is set up.
 */
#include "game/economy/player_customization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/storage/temp_folder.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/foundation/ui/runtime_textures.h"

namespace player_customization_test {

using namespace economy;
using engine::SceneObject;
using progresstest::Phone;

namespace {

using F = ItemFunctions;

/// Items 5, 6 (body), 15, 16 (head, 16 at 12.9 diamonds), 25 (pant, no effects); skins 1 to 3.
std::shared_ptr<PlayerCustomizableItemsHolder> Catalogue() {
    auto c = std::make_shared<PlayerCustomizableItemsHolder>();
    // The last number of an item is its price in diamonds. Within an effect the fourth value is
    // the one shown to the player: Armour carries 25 and 12.5, and its line reads "12.5 More
    // armour".
    c->playerCustomizableItemList = {
        {"Vest", 5, ItemCategory::body, {{F::healthPlus, 10, 0, 10, "More health"}}, 0},
        {"Armour", 6, ItemCategory::body, {{F::armourHealthPlus, 25, 0, 12.5f, "More armour"}}, 40},
        {"Helmet", 15, ItemCategory::head, {{F::headDamMinus, 20, 0, 20, "Less head damage"}}, 0},
        {"Cap",
         16,
         ItemCategory::head,
         {{F::extraMedkit, 1, 0, 1, "extra med kit"}, {F::headDamMinusAfterKill, 40, 5, 40, "Safer after a kill"}},
         12.9f},
        {"Trousers", 25, ItemCategory::pant, {}, 0},
    };
    return c;
}

engine::Ref<engine::Button> NewButton(const char* name) {
    return &SceneObject::Create(name).AddComponent<engine::Button>();
}
engine::Ref<engine::Text> NewText(const char* name) { return &SceneObject::Create(name).AddComponent<engine::Text>(); }
engine::Ref<SceneObject> NewObject(const char* name) { return &SceneObject::Create(name); }

/// A list whose rows are items (or skins) with their badge, mark and highlight.
engine::Ref<SceneObject> List(const char* name, std::vector<int> ids, bool skins, PlayerCustomization& screen) {
    // Builds the rows under a list object as the screen expects them. The parts are created for
    // every row, so a test can ask for the mark or badge of any id without a null check.
    SceneObject& list = SceneObject::Create(name);
    for (int id : ids) {
        SceneObject& row = SceneObject::Create("Row" + std::to_string(id));
        // Row() finds a row by searching the children of its list, so a row left outside the list
        // would never be found.
        row.GetTransform().SetParent(&list.GetTransform(), false);
        // Captures the row by reference and is used within the same pass of the loop, so the parts
        // end up under the right row.
        auto make = [&row](const char* part) -> SceneObject& {
            SceneObject& o = SceneObject::Create(part);
            o.GetTransform().SetParent(&row.GetTransform(), false);
            return o;
        };
        auto& manager = row.AddComponent<ItemManager>();
        manager.itemID = id;
        // Decides how itemID is read: as a skin number when set, otherwise as a catalogue id. Skin
        // 1 and an item with id 1 would look the same without it.
        manager.forTexture = skins;
        manager.screen = &screen;
        manager.selectedItem = &make("Selected").AddComponent<engine::Image>();
        manager.priceBG = &make("Price");
        manager.equipIcon = &make("Equipped");
    }
    return &list;
}

// Sets up a new player's phone, the preview and the whole screen for each test. The screen is
// wired but not opened, so a test can change the preview or the diamonds first.
class Customization : public testing::Test {
protected:
    Customization() {
        auto catalogue = Catalogue();
        phone.device.Assets().Register("PlayerDataHolder", [catalogue] { return catalogue; });
        // Registers twelve materials, from "body_1" to "asset_3". They share one plain shader
        // because the tests tell them apart by path alone.
        for (std::string prefix : {"body_", "head_", "pant_", "asset_"})
            for (int n = 1; n <= 3; ++n)
                phone.device.Assets().Register(prefix + std::to_string(n), [] {
                    return std::make_shared<engine::Material>(engine::ShaderKind::LitTextured);
                });
        // Hands out the registered materials and counts their users. The test of an unbought skin
        // reads those counts.
        textures = &SceneObject::Create("Textures").AddComponent<foundation::PlayerTextureManager>();

        SceneObject& previewObject = SceneObject::Create("Preview");
        preview = &previewObject.AddComponent<PlayerBodyReference>();
        // One part for each catalogue item, with the prefix that selects its material: item 6
        // wearing skin 3 takes "body_3".
        for (auto [id, prefix] : std::vector<std::pair<int, const char*>>{
                 {5, "body_"}, {6, "body_"}, {15, "head_"}, {16, "head_"}, {25, "pant_"}}) {
            SceneObject& part = SceneObject::Create("Part" + std::to_string(id));
            part.GetTransform().SetParent(&previewObject.GetTransform(), false);
            auto& renderer = part.AddComponent<engine::SkinnedMeshRenderer>();
            // Body parts have a second renderer on their first child, which takes the "asset_"
            // material of the same skin. It must stay child 0, since that is how the outfit test
            // reaches it.
            if (std::string(prefix) == "body_") {
                SceneObject& skin = SceneObject::Create("Skin");
                skin.GetTransform().SetParent(&part.GetTransform(), false);
                skin.AddComponent<engine::SkinnedMeshRenderer>();
            }
            preview->playerBodyPartItems.push_back({&renderer, prefix, id});
        }
        phone.device.Step(1 / 60.f);  // the preview takes its parts when it starts

        SceneObject& screenObject = SceneObject::Create("Screen");
        // Switched off before the component is added, so that the fields below are filled before
        // the screen is opened through EnableInUi.
        screenObject.SetActive(false);
        screen = &screenObject.AddComponent<PlayerCustomization>();
        PlayerCustomization& s = *screen;
        s.playerBodyReference = preview;
        // Prices of the skins in order, with skin n at position n - 1: skin 1 is free, skin 2
        // costs 10 and skin 3 costs 15.
        s.texturesValueStore = {0, 10, 15};
        s.headScrollView = List("Head", {15, 16}, false, s);
        s.bodyScrollView = List("Body", {5, 6}, false, s);
        s.pantScrollView = List("Pant", {25}, false, s);
        s.textureScrollView = List("Skins", {1, 2, 3}, true, s);
        s.headViewButton = NewButton("HeadTab");
        s.bodyViewButton = NewButton("BodyTab");
        s.pantViewButton = NewButton("PantTab");
        s.headBuyButton = NewButton("HeadBuy");
        s.bodyBuyButton = NewButton("BodyBuy");
        s.pantBuyButton = NewButton("PantBuy");
        s.textureBuyButton = NewButton("SkinBuy");
        s.headEquipButton = NewButton("HeadEquip");
        s.bodyEquipButton = NewButton("BodyEquip");
        s.pantEquipButton = NewButton("PantEquip");
        s.textureEquipButton = NewButton("SkinEquip");
        s.headEquippedImage = NewObject("HeadWorn");
        s.bodyEquippedImage = NewObject("BodyWorn");
        s.pantEquippedImage = NewObject("PantWorn");
        s.textureEquippedImage = NewObject("SkinWorn");
        s.headPriceText = NewText("HeadPrice");
        s.bodyPriceText = NewText("BodyPrice");
        s.pantPriceText = NewText("PantPrice");
        s.texturePriceText = NewText("SkinPrice");
        s.headInfoBtn = NewButton("HeadInfo");
        s.bodyInfoBtn = NewButton("BodyInfo");
        s.pantInfoBtn = NewButton("PantInfo");
        s.textureInfoBtn = NewButton("SkinInfo");
        s.headPlusIcon = NewObject("HeadPlus");
        s.headMinusIcon = NewObject("HeadMinus");
        s.bodyPlusIcon = NewObject("BodyPlus");
        s.bodyMinusIcon = NewObject("BodyMinus");
        s.pantPlusIcon = NewObject("PantPlus");
        s.pantMinusIcon = NewObject("PantMinus");
        s.informationPanel = NewObject("Effects");
        SceneObject& group = SceneObject::Create("Lines");
        group.GetTransform().SetParent(&s.informationPanel->GetTransform(), false);
        s.informationCanvasGroup = &group.AddComponent<engine::CanvasGroup>();
        // Three lines are one more than the longest effect list in the catalogue, the Cap's two,
        // so at least one line has to be hidden whatever item is shown.
        for (int i = 0; i < 3; ++i) {
            SceneObject& line = SceneObject::Create("Line");
            line.GetTransform().SetParent(&group.GetTransform(), false);
            lines.push_back(&line.AddComponent<engine::Text>());
        }
    }

    // Looks at the object's own flag and not at its parents, so a button can count as shown inside
    // a hidden panel. An unset reference counts as not shown.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->Object().ActiveSelf(); }
    static bool Shown(const engine::Ref<SceneObject>& o) { return o && o->ActiveSelf(); }
    ItemManager& Row(const engine::Ref<SceneObject>& list, int id) {
        // The `true` includes rows on inactive objects, which is needed because the lists of the
        // tabs not on show are switched off.
        for (ItemManager* row : list->GetComponentsInChildren<ItemManager>(true))
            if (row->itemID == id) return *row;
        // Throwing fails the test with the missing id. There is no row to return a reference to.
        throw std::runtime_error("no row " + std::to_string(id));
    }
    std::string MaterialOf(int id) {
        // PartOf is used without a null check, so `id` must be one of the five parts built in the
        // constructor. A part without a material gives "(none)" instead of a crash.
        const engine::Material* m = preview->PartOf(id)->item->sharedMaterial();
        return m ? m->Path() : "(none)";
    }
    // Collects the visible lines in display order. Hidden ones are skipped because they may still
    // hold the text of an earlier item.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (engine::Text* line : lines)
            if (line->Object().ActiveSelf()) out.push_back(line->text);
        return out;
    }
    // Opens the screen and lets time pass, so that checks see the settled state and not the middle
    // of a transition. Tests that reopen the screen call it again after DisableInUi.
    void Open() {
        screen->EnableInUi();
        phone.device.Advance(1);
    }

    // Declared before `phone`, which takes its path, and therefore destroyed after it.
    TempFolder profile;
    Phone phone{profile.Path()};
    foundation::PlayerTextureManager* textures = nullptr;
    PlayerBodyReference* preview = nullptr;
    PlayerCustomization* screen = nullptr;
    std::vector<engine::Text*> lines;
};

}  // namespace

TEST_F(Customization, TheCatalogueFindsAnEntryByIdOrByName) {
    const PlayerCustomizableItemsHolder& c = PlayerCustomizableItemsHolder::Instance();
    // The explicit std::uint8_t selects the lookup by id, while a string literal selects the
    // lookup by name.
    ASSERT_NE(c.GetCustomizableItemDataOf(std::uint8_t{16}), nullptr);
    EXPECT_EQ(c.GetCustomizableItemDataOf(std::uint8_t{16})->name, "Cap");
    EXPECT_EQ(c.GetCustomizableItemDataOf("Armour")->itemId, 6);
    EXPECT_EQ(c.GetCustomizableItemDataOf(std::uint8_t{7}), nullptr);
    EXPECT_EQ(c.GetCustomizableItemDataOf("Boots"), nullptr);
    EXPECT_EQ(c.GetCustomizableItemDataOf(""), nullptr) << "an empty name names nothing";
    // A probe with a name is compared by name, one without by id.
    PlayerCustomizableItem byName{"Cap", 99};
    PlayerCustomizableItem byId;
    byId.itemId = 16;
    // `byName` has id 99 and still equals the Cap, whose id is 16, because the id is ignored once
    // the probe has a name. `byId` has an empty name and matches on 16.
    EXPECT_TRUE(*c.GetCustomizableItemDataOf(std::uint8_t{16}) == byName);
    EXPECT_TRUE(*c.GetCustomizableItemDataOf(std::uint8_t{16}) == byId);
}

TEST_F(Customization, ANewPlayerOpensOnTheHeadTabWearingTheStartingOutfit) {
    // Dresses the preview without opening the screen, so the materials checked next come from the
    // stored outfit alone.
    preview->GiveEquippedItems();
    EXPECT_EQ(MaterialOf(5), "body_1");
    EXPECT_EQ(preview->PartOf(5)
                  ->item->GetTransform()
                  .GetChild(0)
                  .Object()
                  .GetComponent<engine::SkinnedMeshRenderer>()
                  ->sharedMaterial()
                  ->Path(),
              "asset_1");
    // Items 6 and 16 share a category with the worn 5 and 15. Leaving them active would draw two
    // bodies or two heads at once.
    EXPECT_FALSE(preview->PartOf(6)->item->Object().ActiveSelf());
    EXPECT_FALSE(preview->PartOf(16)->item->Object().ActiveSelf());

    Open();
    EXPECT_TRUE(Shown(screen->headScrollView));
    EXPECT_FALSE(Shown(screen->bodyScrollView));
    EXPECT_FALSE(Shown(screen->headInfoBtn));
    // All four categories, skins included, must show as worn, although just the head tab is open.
    for (auto* worn : {&screen->headEquippedImage, &screen->bodyEquippedImage, &screen->pantEquippedImage,
                       &screen->textureEquippedImage})
        EXPECT_TRUE(Shown(*worn));
    EXPECT_TRUE(Row(screen->headScrollView, 15).selectedItem->Object().ActiveSelf());
    EXPECT_TRUE(Row(screen->headScrollView, 15).equipIcon->ActiveSelf());
    EXPECT_FALSE(Row(screen->headScrollView, 16).selectedItem->Object().ActiveSelf());
    // An item that is not owned shows its price badge, where an equipped one shows the equipped
    // icon.
    EXPECT_TRUE(Row(screen->headScrollView, 16).priceBG->ActiveSelf());
    EXPECT_TRUE(Row(screen->textureScrollView, 1).equipIcon->ActiveSelf());
    EXPECT_TRUE(Row(screen->textureScrollView, 2).priceBG->ActiveSelf());
}

TEST_F(Customization, AnItemIsChargedItsWholeDiamondsOnceAndIsNotWornUntilEquipped) {
    Open();
    // Exactly the charged amount: the price of 12.9 drops its fraction, so 12 diamonds are enough.
    // Rounding up to 13 would refuse the purchase.
    phone.Data().SetDiamond(12);
    screen->OnClickedItem(16);
    EXPECT_EQ(screen->headPriceText->text, "12") << "12.9 diamonds cost 12";
    EXPECT_TRUE(Shown(screen->headBuyButton));
    // Selecting an item already puts it on the preview in place of the worn one, before anything
    // is paid.
    EXPECT_TRUE(preview->PartOf(16)->item->Object().ActiveSelf());
    EXPECT_FALSE(preview->PartOf(15)->item->Object().ActiveSelf());

    screen->OnHeadBuyButtonClicked();
    // The second click finds the item owned. Three starting items plus one make four, so a
    // repeated purchase would show up as a fifth entry.
    screen->OnHeadBuyButtonClicked();
    EXPECT_EQ(phone.Data().Diamond(), 0);
    ASSERT_EQ(phone.Data().UnlockedPlayerItems().size(), 4u);
    EXPECT_EQ(phone.Data().UnlockedPlayerItems().back().itemId, 16);
    EXPECT_FALSE(phone.Data().UnlockedPlayerItems().back().isEquipped);
    EXPECT_TRUE(Shown(screen->headEquipButton));
    EXPECT_FALSE(Shown(screen->headBuyButton));

    // Buying leaves the item unequipped. Equipping takes 15 off and puts 16 on, since a category
    // wears one item at a time.
    screen->OnHeadEquipButtonClicked();
    EXPECT_TRUE(PlayerCustomization::Wears(16));
    EXPECT_FALSE(PlayerCustomization::Wears(15));
    EXPECT_TRUE(PlayerCustomization::Wears(5)) << "other categories keep what they wear";
    EXPECT_TRUE(Shown(screen->headEquippedImage));
}

TEST_F(Customization, TooFewDiamondsChangeNothing) {
    Open();
    // One diamond short of skin 3 at 15, and well short of the Armour at 40. Both purchases must
    // leave the balance, the items and the skins as they were.
    phone.Data().SetDiamond(14);
    screen->OnClickedItem(6);
    screen->OnBodyBuyButtonClicked();
    screen->OnClickedTextureItem(3);
    screen->OnTextureBuyButtonClicked();
    EXPECT_EQ(phone.Data().Diamond(), 14);
    EXPECT_EQ(phone.Data().UnlockedPlayerItems().size(), 3u);
    EXPECT_EQ(phone.Data().GetPlayerItemDataContainer().unlockedTextures, std::vector<std::uint8_t>{1});
}

TEST_F(Customization, ReopeningShowsTheButtonsOfTheWornOutfitAndAStaleBuyPaysNothing) {
    Open();
    // Enough for the Armour at 40, so if the stale click went through, the balance would drop to
    // 60. Too small a balance would hide the mistake.
    phone.Data().SetDiamond(100);
    screen->OnClickedItem(6);
    ASSERT_TRUE(Shown(screen->bodyBuyButton));
    screen->DisableInUi();
    Open();
    // Closing drops the selection of item 6, and opening selects the worn item 5 again. The buy
    // click below then acts on something already owned.
    EXPECT_EQ(screen->selectedBodyItem, 5);
    EXPECT_FALSE(Shown(screen->bodyBuyButton));
    EXPECT_TRUE(Shown(screen->bodyEquippedImage));
    screen->OnBodyBuyButtonClicked();
    EXPECT_EQ(phone.Data().Diamond(), 100);
    EXPECT_EQ(phone.Data().UnlockedPlayerItems().size(), 3u);
}

TEST_F(Customization, ASkinTriedAndNotBoughtIsTakenOffWhenTheScreenCloses) {
    preview->GiveEquippedItems();
    Open();
    // Trying on a skin changes the worn body, head and pant parts together, and no diamonds are
    // spent.
    screen->OnClickedTextureItem(3);
    EXPECT_EQ(screen->texturePriceText->text, "15");
    EXPECT_TRUE(Shown(screen->textureBuyButton));
    EXPECT_EQ(MaterialOf(5), "body_3");
    EXPECT_EQ(MaterialOf(15), "head_3");
    EXPECT_EQ(MaterialOf(25), "pant_3");
    // An item tried on during a skin trial takes the tried skin, not the equipped one. Closing
    // therefore has two things to undo: the skin and the item.
    screen->OnClickedItem(6);
    EXPECT_EQ(MaterialOf(6), "body_3");
    screen->DisableInUi();
    EXPECT_EQ(MaterialOf(5), "body_1");
    EXPECT_EQ(MaterialOf(25), "pant_1");
    EXPECT_FALSE(preview->PartOf(6)->item->Object().ActiveSelf());
    // Every material the screen took it gave back.
    EXPECT_EQ(textures->MaterialReferences("body_3"), -1);
    EXPECT_EQ(textures->MaterialReferences("body_1"), 1);
}

TEST_F(Customization, TheEffectsOfTheItemOnShowAreListed) {
    // Set before opening, so the expected English lines do not depend on the default language.
    phone.device.Texts().SetLanguage("English");
    Open();
    screen->OnClickedItem(16);
    phone.device.Advance(1);  // the list fades out and in again
    EXPECT_TRUE(Shown(screen->informationPanel));
    // The extra med kit is listed with its number, the effect after a kill by its text alone, even
    // though the catalogue gives that one a 40.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1 extra med kit", "Safer after a kill"}));
    // The section whose effects are open shows a minus, the others a plus.
    EXPECT_TRUE(Shown(screen->headMinusIcon));
    EXPECT_TRUE(Shown(screen->bodyPlusIcon));

    screen->OnClickedItem(6);
    phone.device.Advance(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"12.5 More armour"}));
    // Choosing a body item while the head effects are open moves the open section to the body, and
    // the two flags must not both be set.
    EXPECT_TRUE(screen->_bodyInfo);
    EXPECT_FALSE(screen->_headInfo);

    // The row already on show changes nothing, not even the list.
    lines[0]->text = "untouched";
    // Item 6 is already selected. If the click rebuilt the list, it would overwrite the text
    // planted in the first line.
    screen->OnClickedItem(6);
    phone.device.Advance(1);
    EXPECT_EQ(lines[0]->text, "untouched");

    // An item without effects: no list, every section offers to open its effects.
    screen->OnClickedItem(5);
    // The trousers, item 25, have an empty effect list. Opening their effects must hide the panel
    // and leave no line from the item shown before.
    screen->OnPantButtonClick();
    phone.device.Advance(1);
    screen->OnPantInformationButtonClick();
    phone.device.Advance(1);
    EXPECT_FALSE(Shown(screen->informationPanel));
    EXPECT_TRUE(Lines().empty());
    for (auto* plus : {&screen->headPlusIcon, &screen->bodyPlusIcon, &screen->pantPlusIcon}) EXPECT_TRUE(Shown(*plus));
}

}  // namespace player_customization_test
