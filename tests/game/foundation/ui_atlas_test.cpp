/*
 * Checks the reference counting behind shared UI images: atlases loaded as copies of a template,
 * single sprites loaded by path, and the loader components that take and release them as panels
 * show and hide. The fixture registers small named assets and creates both managers, so a test can
 * tell from a sprite's name which path supplied it. The tests mostly load through a manager or a
 * loader, look at the image and the path's count, then release and look again. Destroyed objects
 * go at the end of a frame, so checks on destruction come after a call to Frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/foundation/ui/asset_unloader.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/atlas_loaders.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace ui_atlas_test {

using namespace engine;
using foundation::Atlas;
using foundation::AtlasManager;
using foundation::SpriteManager;

namespace {

// Without a texture each sprite gets its own; passing one lets several sprites share a sheet, as
// those of an atlas do.
std::shared_ptr<Sprite> MakeSprite(const std::string& name, std::shared_ptr<Texture> texture = nullptr) {
    auto s = std::make_shared<Sprite>();
    s->texture = texture ? std::move(texture) : std::make_shared<Texture>(4, 4);
    s->rect = {0, 0, 4, 4};
    s->name = name;
    return s;
}

class AtlasTest : public enginetest::DeviceTest {
protected:
    AtlasTest() {
        Resources& r = device_.Assets();
        // Two atlases of one sheet each; "GUI/Wide" serves the second half of a list.
        for (const char* path : {"GUI/Common", "GUI/Wide"}) {
            // Captures the pointer by value; it points to a string literal, so it stays valid when
            // the template is built after the loop.
            r.RegisterTemplate(path, [path] {
                auto root = SceneObject::CreateTemplate(path);
                auto& atlas = root->AddComponent<Atlas>();
                // One sheet per build, shared by the seven sprites. They are looked up by short
                // name, but each sprite's own name carries the path, so "GUI/Wide:blue" shows
                // which atlas it came from.
                auto sheet = std::make_shared<Texture>(16, 16);
                for (const char* name : {"red", "blue", "slot0", "slot1", "slot2", "slot3", "frame"})
                    atlas.m_spritesList.push_back({name, MakeSprite(std::string(path) + ":" + name, sheet)});
                return root;
            });
        }
        for (const char* path : {"UI/seperator", "UI/Glow", "Avatars/fox", "Avatars/owl", "MaskGun/AKM", "MaskGun/P26"})
            r.Register(path, [path] { return MakeSprite(path); });
        managers = &SceneObject::Create("Managers");
        // Tests here load other scenes, and the manager pointers below must stay valid across
        // that.
        DontDestroyOnLoad(*managers);
        atlases = &managers->AddComponent<AtlasManager>();
        sprites = &managers->AddComponent<SpriteManager>();
        ui = kit::Screen("Screen");
    }

    // Without a parent the image goes directly under the screen's root.
    Image& MakeImage(const std::string& name, RectTransform* parent = nullptr) {
        return kit::AddImage(kit::Node(parent ? *parent : *ui.root, name).Object(), nullptr, Color::White());
    }

    SceneObject* managers = nullptr;
    AtlasManager* atlases = nullptr;
    SpriteManager* sprites = nullptr;
    kit::UiScreen ui;
};

}  // namespace

TEST_F(AtlasTest, TwoLoadsShareOneCopyAndTheLastReleaseDestroysItAndClearsItsImages) {
    Atlas* first = atlases->LoadAtlasAtPath("GUI/Common");
    ASSERT_NE(first, nullptr);
    // The second load returns the same copy and raises the count to 2, which is why two releases
    // are needed further down.
    EXPECT_EQ(atlases->LoadAtlasAtPath("GUI/Common"), first);
    Image& image = MakeImage("Icon");
    first->AssignSprite(image, "red");
    EXPECT_EQ(image.sprite->name, "GUI/Common:red");
    EXPECT_EQ(first->Assets().size(), 1u) << "the sheet is noted once";

    device_.Scenes().LoadNow(Register("Mainmenu"));
    // A Ref turns false once its object is destroyed, so it can be asked about the copy after the
    // last release, when a plain pointer could not be used.
    Ref<Atlas> copy(first);
    ASSERT_TRUE(copy) << "a loaded copy outlives scene loads";
    ui = kit::Screen("Screen");  // the first screen went with its scene
    Image& other = MakeImage("Other");
    copy->AssignSprite(other, "blue");

    atlases->RemoveAtlas("GUI/Common");
    // Gives a pending destruction the time to happen; the copy still being there shows that the
    // first release asked for none.
    Frame();
    EXPECT_TRUE(copy);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 1);
    atlases->RemoveAtlas("GUI/Common");
    // The image is cleared within the release itself, before the frame in which the copy goes, so
    // it never shows a sprite of a destroyed atlas.
    EXPECT_EQ(other.sprite, nullptr);
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 0);
    EXPECT_EQ(atlases->GetAtlasRefernce("GUI/Common"), nullptr);
}

TEST_F(AtlasTest, StrayReleasesAndCopiesDestroyedElsewhereOnlyForgetThePath) {
    // Nothing has been loaded yet: a release without a load has to pass quietly.
    atlases->RemoveAtlas("GUI/Common");
    EXPECT_EQ(atlases->LoadAtlasAtPath("GUI/Missing"), nullptr);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Missing"), 0) << "a failed load records nothing";

    Ref<Atlas> copy(atlases->LoadAtlasAtPath("GUI/Common"));
    // Destroys the copy behind the manager's back, which leaves the manager with an entry for an
    // object that is gone.
    Destroy(copy->Object());
    Frame();
    atlases->RemoveAtlas("GUI/Common");
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 0);

    // The same situation again, but this time met by a load instead of a release.
    copy = atlases->LoadAtlasAtPath("GUI/Common");
    Destroy(copy->Object());
    Frame();
    EXPECT_EQ(atlases->LoadAtlasAtPath("GUI/Common"), nullptr) << "the stale entry goes first";
    EXPECT_NE(atlases->LoadAtlasAtPath("GUI/Common"), nullptr) << "then the path loads afresh";
}

TEST_F(AtlasTest, AnAtlasNamesItsSpritesAndForgetsImagesOnRequest) {
    Atlas& atlas = *atlases->LoadAtlasAtPath("GUI/Common");
    Image& image = MakeImage("Icon");
    atlas.AssignSprite(image, "red");
    atlas.AssignSprite(image, "nothing");
    EXPECT_EQ(image.sprite, nullptr) << "a name the atlas lacks clears the image";
    // The image was given a sprite and then cleared by an unknown name, yet it stays on the
    // atlas's list, and only once.
    EXPECT_EQ(atlas.References().size(), 1u);
    Image& stranger = MakeImage("Stranger");
    stranger.sprite = MakeSprite("own");
    atlas.RemoveSprite(stranger);
    EXPECT_NE(stranger.sprite, nullptr) << "an image the atlas never filled keeps its sprite";
    atlas.AssignSprite(image, "blue");
    atlas.RemoveSprite(image);
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_TRUE(atlas.References().empty());
    // This lookup hands out a sprite without noting an image, so the atlas will not clear whatever
    // is filled from it.
    ASSERT_NE(atlas.GetSpriteImageRegistrationNotRequired("frame"), nullptr);
    EXPECT_TRUE(atlas.References().empty());
}

TEST_F(AtlasTest, AnAsynchronousLoadCallsBackWithAFreshCopyOnly) {
    std::vector<Atlas*> loaded;
    atlases->LoadAtlasAtPathAsync("GUI/Wide", [&](Atlas& a) { loaded.push_back(&a); });
    atlases->LoadAtlasAtPathAsync("GUI/Missing", [&](Atlas& a) { loaded.push_back(&a); });
    // Neither callback runs inside the call that asks for the load.
    EXPECT_TRUE(loaded.empty());
    Frame();
    Frame();
    // One entry for two requests: the missing path never calls back, so a caller gets no word of
    // the failure.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Wide"), 1);
    atlases->LoadAtlasAtPathAsync("GUI/Wide", [&](Atlas& a) { loaded.push_back(&a); });
    Frame();
    EXPECT_EQ(loaded.size(), 1u) << "a loaded path takes a reference without a call";
    EXPECT_EQ(atlases->ReferenceCount("GUI/Wide"), 2);
}

TEST_F(AtlasTest, ShowingTwoPathsInTurnOnOneImageHoldsOnlyTheSecond) {
    Image& image = MakeImage("Avatar");
    sprites->AssignSpriteFromPath(image, "Avatars/fox");
    sprites->AssignSpriteFromPath(image, "Avatars/owl");
    EXPECT_EQ(sprites->ReferenceCount("Avatars/fox"), -1);
    EXPECT_EQ(sprites->ReferenceCount("Avatars/owl"), 1);
    EXPECT_EQ(image.sprite->name, "Avatars/owl");
    sprites->AssignSpriteFromPath(image, "Avatars/owl");
    // Assigning the path the image already shows must not add up: the count stays at 1.
    EXPECT_EQ(sprites->ReferenceCount("Avatars/owl"), 1) << "the same path again is released and taken afresh";
    sprites->UnloadImageSprite(image);
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_EQ(sprites->ReferenceCount("Avatars/owl"), -1);
    // An image that holds nothing can be unloaded again without creating an entry.
    sprites->UnloadImageSprite(image);
    EXPECT_TRUE(sprites->spriteDatas.empty());
}

TEST_F(AtlasTest, TwoImagesOnOnePathSwitchingOneKeepsThePathsCount) {
    Image& a = MakeImage("A");
    Image& b = MakeImage("B");
    sprites->AssignSpriteFromPath(a, "Avatars/fox");
    sprites->AssignSpriteFromPath(b, "Avatars/fox");
    ASSERT_EQ(sprites->ReferenceCount("Avatars/fox"), 2);
    sprites->AssignSpriteFromPath(a, "Avatars/owl");
    EXPECT_EQ(sprites->ReferenceCount("Avatars/fox"), 2);
    EXPECT_EQ(sprites->ReferenceCount("Avatars/owl"), 1);
}

TEST_F(AtlasTest, TheWeaponOutlinesAreIndexedUnheldAndTheFirstReleaseAfterALoadUnloadsThem) {
    // A count of 0 means the path is known but not held; after a release the count is -1, which
    // means it is not listed.
    EXPECT_EQ(sprites->ReferenceCount("MaskGun/AKM"), 0);
    EXPECT_EQ(sprites->ReferenceCount("MaskGun/P26"), 0);
    auto akm = sprites->LoadSpriteAtPath("MaskGun/AKM");
    ASSERT_NE(akm, nullptr);
    EXPECT_EQ(sprites->ReferenceCount("MaskGun/AKM"), 1);
    sprites->RemoveSprite("MaskGun/AKM");
    EXPECT_EQ(sprites->ReferenceCount("MaskGun/AKM"), -1);
    // The test still holds the old sprite through akm, so its address cannot be reused and a
    // different pointer proves a new load.
    EXPECT_NE(device_.Assets().Load<Sprite>("MaskGun/AKM"), akm) << "its kept copy was dropped";
}

TEST_F(AtlasTest, AMissingSpriteIsRememberedOnceThenTriedAgain) {
    EXPECT_EQ(sprites->LoadSpriteAtPath("Avatars/none"), nullptr);
    // The failed load leaves an entry with a count of 1. The second call meets that entry, returns
    // null and drops it, so the count reads -1 and the next call can try the path afresh.
    EXPECT_EQ(sprites->ReferenceCount("Avatars/none"), 1);
    EXPECT_EQ(sprites->LoadSpriteAtPath("Avatars/none"), nullptr);
    EXPECT_EQ(sprites->ReferenceCount("Avatars/none"), -1);
    sprites->RemoveSprite("Avatars/none");
}

TEST_F(AtlasTest, ALoaderFillsItsImagesOnEnableAndReleasesOnDisableUnlessToldOtherwise) {
    Image& single = MakeImage("Single");
    Image& listA = MakeImage("ListA");
    Image& listB = MakeImage("ListB");
    auto& holder = kit::Node(*ui.root, "Panel").Object();
    // Inactive during setup, so the loader has its path and images when it is enabled.
    holder.SetActive(false);
    auto& loader = holder.AddComponent<foundation::UIAtlasLoader>();
    loader.atlasPath = "GUI/Common";
    loader.images = {{&single, "red"}};
    // A list entry gives one sprite name to several images, where an entry in images fills just
    // one.
    loader.imagesList = {{{&listA, &listB}, "blue"}};
    int raised = 0;
    loader.atlasLoadedAction.Add([&] { ++raised; });
    holder.SetActive(true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(single.sprite->name, "GUI/Common:red");
    EXPECT_EQ(listB.sprite->name, "GUI/Common:blue");
    holder.SetActive(false);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 0);
    EXPECT_EQ(single.sprite, nullptr);

    loader.dontLoadOnEnable = true;
    holder.SetActive(true);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 0);
    // With loading on enable switched off, the count rises only through this direct call.
    loader.LoadAtlas();
    loader.dontUnloadOnDisable = true;
    holder.SetActive(false);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 1) << "kept while hidden";
    // The holder is hidden at this point, so the direct call works without the loader being
    // enabled.
    loader.LoadAtlas();
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 2) << "a direct call takes one more";
}

TEST_F(AtlasTest, AnExtendedLoaderBorrowsFromAShowingLinkAndOtherwiseHoldsItsOwn) {
    auto& mainPanel = kit::Node(*ui.root, "Main").Object();
    auto& main = mainPanel.AddComponent<foundation::UIAtlasLoader>();
    main.atlasPath = "GUI/Common";
    // Keeps the main loader's own reference at 1 even when its panel is hidden below, so a change
    // in the count comes from the side loader.
    main.dontUnloadOnDisable = true;
    // The panel was active before the loader had its path, so the load is asked for directly.
    main.LoadAtlas();
    ASSERT_EQ(atlases->ReferenceCount("GUI/Common"), 1);

    Image& icon = MakeImage("Icon");
    auto& sidePanel = kit::Node(*ui.root, "Side").Object();
    sidePanel.SetActive(false);
    auto& side = sidePanel.AddComponent<foundation::UIAtlasLoaderExtended>();
    side.AtlasLoader = &main;
    side.images = {{&icon, "red"}};
    sidePanel.SetActive(true);
    EXPECT_EQ(icon.sprite->name, "GUI/Common:red");
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 1) << "borrowed";
    sidePanel.SetActive(false);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 1) << "a borrower gives nothing back";

    mainPanel.SetActive(false);
    sidePanel.SetActive(true);
    // One reference is still the main loader's and the other is the side loader's own, which it
    // returns when it is hidden.
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 2) << "the link is hidden: its own reference";
    sidePanel.SetActive(false);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 1);
}

TEST_F(AtlasTest, ALoopFillsChildrenAndGrandchildrenFromTheAtlasOfTheirRange) {
    auto& list = kit::Node(*ui.root, "List");
    for (int i = 0; i < 4; ++i) {
        Image& row = MakeImage("Row" + std::to_string(i), &list);
        MakeImage("Badge", &row.Rect());
        MakeImage("Slot", &row.Rect());
    }
    auto& holder = kit::Node(*ui.root, "Loop").Object();
    holder.SetActive(false);
    auto& loop = holder.AddComponent<foundation::UIAtlasLoaderLoop>();
    // The two numbers are the first and last row an atlas serves: rows 0 and 1 use GUI/Common,
    // rows 2 and 3 use GUI/Wide.
    loop.atlases = {{"GUI/Common", nullptr, 0, 1}, {"GUI/Wide", nullptr, 2, 3}};
    loop.imageindexHierarchy.parent = &list.GetTransform();
    // The rows' own images take "frame" from this atlas whatever their range, so row 3 shows the
    // GUI/Common one.
    loop.imageindexHierarchy.panelAtlasIndex = 0;
    loop.imageindexHierarchy.childImageName = "frame";
    // Each entry names an atlas index, a child index, a sprite name and a flag. Without the flag
    // the atlas index counts: child 0 is "blue" from GUI/Wide, even in row 0. With it the row
    // number is added to the name and the row's range picks the atlas: child 1 of row 2 is "slot2"
    // from GUI/Wide, although the entry says 0.
    loop.imageindexHierarchy.IndexImagenamePairs = {{1, 0, "blue", false}, {0, 1, "slot", true}};
    EXPECT_EQ(loop.GetAtlasIndex(3), 1);
    EXPECT_EQ(loop.GetAtlasIndex(9), 0) << "outside every range: the first entry";
    holder.SetActive(true);
    // A child of -1 stands for the row's own image.
    auto image = [&](int row, int child) {
        Transform& r = list.GetTransform().GetChild(row);
        return (child < 0 ? r : r.GetChild(child)).Object().GetComponent<Image>()->sprite->name;
    };
    EXPECT_EQ(image(3, -1), "GUI/Common:frame");
    EXPECT_EQ(image(0, 0), "GUI/Wide:blue");
    EXPECT_EQ(image(1, 1), "GUI/Common:slot1");
    EXPECT_EQ(image(2, 1), "GUI/Wide:slot2");
    holder.SetActive(false);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 0);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Wide"), 0);

    auto& mirror = kit::Node(*ui.root, "Mirror").Object();
    mirror.SetActive(false);
    auto& borrower = mirror.AddComponent<foundation::UIAtlasLoaderLoopExtended>();
    borrower.UiAtlasLoaderLoop = &loop;
    borrower.imageindexHierarchy = loop.imageindexHierarchy;
    // The loop has to be showing before the mirror, since the mirror borrows atlases the loop
    // already holds.
    holder.SetActive(true);
    mirror.SetActive(true);
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 1) << "the mirror borrows the loop's atlases";
    mirror.SetActive(false);
    // Hiding the mirror must leave the loop's reference alone, because the mirror took none.
    EXPECT_EQ(atlases->ReferenceCount("GUI/Common"), 1);
}

TEST_F(AtlasTest, ABorderSpriteGoesThroughTheMenuHubWhenThereIsOne) {
    Image& line = MakeImage("Line");
    auto& holder = kit::Node(*ui.root, "Border").Object();
    holder.SetActive(false);
    auto& border = holder.AddComponent<foundation::UIBorderSpriteLoad>();
    border.image = &line;
    holder.SetActive(true);
    EXPECT_EQ(line.sprite->name, "UI/seperator");
    EXPECT_EQ(sprites->ReferenceCount("UI/seperator"), 1);
    holder.SetActive(false);
    EXPECT_EQ(sprites->ReferenceCount("UI/seperator"), -1);

    SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
    holder.SetActive(true);
    // With a menu hub in the scene the count still ends at 1, so the sprite is held once and not
    // by both routes.
    EXPECT_EQ(sprites->ReferenceCount("UI/seperator"), 1);
    Destroy(line.Object());
    // The destruction takes effect in this frame, so the border finds its image gone when it is
    // hidden.
    Frame();
    holder.SetActive(false);
    EXPECT_EQ(sprites->ReferenceCount("UI/seperator"), 1) << "a destroyed image releases nothing";
}

TEST_F(AtlasTest, AnUnloaderGathersWhatItsModelDrawsWithAndDropsIt) {
    auto skin = std::make_shared<Texture>(2, 2);
    auto bump = std::make_shared<Texture>(2, 2);
    auto material = std::make_shared<Material>(ShaderKind::LitTextured);
    material->mainTexture = skin;
    material->SetTexture("_BumpMap", bump);
    auto mesh = std::make_shared<Mesh>();
    SceneObject& gun = SceneObject::Create("Gun");
    auto& unloader = gun.AddComponent<foundation::AssetUnloader>();
    // Both parts share one material and one mesh, which is what separates the lists kept without
    // repeats from the one that has an entry per holder.
    for (const char* part : {"Body", "Scope"}) {
        SceneObject& o = SceneObject::Create(part, &gun.GetTransform());
        o.AddComponent<MeshFilter>().sharedMesh = mesh;
        o.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }
    // The unloader was added before the parts existed; its lists are read only after a frame has
    // run with the parts in place.
    Frame();
    EXPECT_EQ(unloader.materials.size(), 1u) << "materials are listed once";
    // The material's main texture and its bump map, each listed once although two renderers use
    // them.
    EXPECT_EQ(unloader.textures.size(), 2u);
    EXPECT_EQ(unloader.meshes.size(), 2u) << "meshes are listed per holder";
    unloader.UnloadAllRelatedAssets();
    EXPECT_EQ(unloader.meshes.size(), 2u);
    // Unloading empties the entries but keeps the list's length, so code that walks it afterwards
    // must expect null.
    for (auto& m : unloader.meshes) EXPECT_EQ(m, nullptr);
    // The two owners are the local variable and the material's mainTexture; a third would mean the
    // unloader had kept its share.
    EXPECT_EQ(skin.use_count(), 2) << "only the material still holds it";
}

}  // namespace ui_atlas_test
