/*
 * Tests the panel on which a player picks a clothing colour from a grid of thumbnails. A pick
 * moves the highlight, scales the thumbnail and changes the model's texture, while the saved
 * colour name changes only on OK or when a first start stores the preset. Thumbnails, textures and
 * saved names are tied together by the same strings. A test sets the preset and the saved name
 * before Show, because the panel restores its selection when it turns on.
 */
#include "game/economy/character_selection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/graphic.h"
#include "game/foundation/progress_phone.h"
#include "game/player/third_person_animation_controller.h"

namespace character_selection_test {

using namespace economy;
using engine::SceneObject;
using progresstest::Phone;

namespace {

/// A panel with the thumbnails "Olive", "Desert" and "Snow" (each with its highlight, background
/// and picture) and a model; the texture registry knows the three colours.
class CharacterSelection : public testing::Test {
protected:
    CharacterSelection() {
        for (const char* name : {"Olive", "Desert", "Snow"}) textures[name] = std::make_shared<engine::Texture>(2, 2);
        // The factory captures this copy by value, so it does not depend on the fixture's member.
        // The copied pointers still lead to the same textures, which is why Worn can be compared
        // with an entry of textures by pointer.
        auto known = textures;
        phone.device.Assets().RegisterTemplate(CharacterSelectionPanel::kTexturesPath, [known] {
            auto root = SceneObject::CreateTemplate(CharacterSelectionPanel::kTexturesPath);
            auto& refs = root->AddComponent<player::TextureReferencesByName>();
            for (const auto& [name, texture] : known) refs.m_texturesList.push_back({name, texture});
            return root;
        });
        SceneObject& model = SceneObject::Create("Model");
        renderer = &model.AddComponent<engine::MeshRenderer>();
        // Worn reads the first shared material, so the renderer needs one before any panel changes
        // its texture.
        renderer->SetSharedMaterial(std::make_shared<engine::Material>());
        BuildPanel();
    }

    // Also called in the middle of a test for a second panel. It overwrites the thumbnails map and
    // the panel pointers but keeps the model, so pointers read before the call belong to the old
    // panel.
    void BuildPanel() {
        panelObject = &SceneObject::Create("Panel");
        panelObject->SetActive(false);
        panel = &panelObject->AddComponent<CharacterSelectionPanel>();
        SceneObject& grid = SceneObject::Create("Grid");
        grid.GetTransform().SetParent(&panelObject->GetTransform(), false);
        for (const char* name : {"Olive", "Desert", "Snow"}) {
            SceneObject& thumbnail = SceneObject::Create(name);
            thumbnail.GetTransform().SetParent(&grid.GetTransform(), false);
            // The order is fixed: the highlight must be child 0, since both the line that switches
            // it off below and Highlighted find it by index.
            for (const char* part : {"Highlight", "Background", "Picture"}) {
                SceneObject& child = SceneObject::Create(part);
                child.GetTransform().SetParent(&thumbnail.GetTransform(), false);
                child.AddComponent<engine::Image>();
            }
            thumbnail.GetTransform().GetChild(0).Object().SetActive(false);
            thumbnails[name] = &thumbnail;
        }
        panel->thumbnailGrid = &grid.GetTransform();
        panel->modelRenderer = renderer;
    }

    // The second of frames gives the panel time to restore its selection before a test looks at
    // it.
    void Show() {
        panelObject->SetActive(true);
        phone.device.Advance(1);
    }
    bool Highlighted(const char* name) { return thumbnails[name]->GetTransform().GetChild(0).Object().ActiveSelf(); }
    float Scale(const char* name) { return thumbnails[name]->GetTransform().LocalScale().x; }
    std::shared_ptr<engine::Texture> Worn() { return renderer->sharedMaterials.front()->mainTexture; }

    // Declared before phone, whose initialiser uses the path, and destroyed after it.
    TempFolder profile;
    Phone phone{profile.Path()};
    std::map<std::string, std::shared_ptr<engine::Texture>> textures;
    std::map<std::string, SceneObject*> thumbnails;
    engine::MeshRenderer* renderer = nullptr;
    SceneObject* panelObject = nullptr;
    CharacterSelectionPanel* panel = nullptr;
};

}  // namespace

TEST_F(CharacterSelection, AFirstStartSavesThePresetSelectionAtOnce) {
    panel->currentlySelectedCharacter = thumbnails["Desert"];
    ASSERT_FALSE(CharacterSelectionPanel::IsDataSaved());
    Show();
    EXPECT_TRUE(CharacterSelectionPanel::IsDataSaved());
    EXPECT_EQ(CharacterConfigurationData::Instance().ClothColorName(), "Desert");
    EXPECT_TRUE(Highlighted("Desert"));
    EXPECT_EQ(Worn(), textures["Desert"]);
}

TEST_F(CharacterSelection, ASavedNameRestoresItsThumbnailAndAnUnknownOneKeepsThePreset) {
    struct Case {
        const char* saved;
        const char* shown;
    };
    // "Snow" has a thumbnail and wins over the preset "Olive". "Arctic" has none, so the preset
    // shows, yet the saved name must stay "Arctic".
    for (Case c : {Case{"Snow", "Snow"}, Case{"Arctic", "Olive"}}) {
        SCOPED_TRACE(c.saved);
        CharacterConfigurationData::Instance().SetClothColorName(c.saved);
        SceneObject* preset = thumbnails["Olive"];
        panel->currentlySelectedCharacter = preset;
        Show();
        EXPECT_EQ(panel->currentlySelectedCharacter.Get(), thumbnails[c.shown]);
        EXPECT_TRUE(Highlighted(c.shown));
        // The model is shared by both cases and still wears Snow when the second begins, so that
        // case passes only if the panel really puts Olive back on.
        EXPECT_EQ(Worn(), textures[c.shown]);
        EXPECT_EQ(CharacterConfigurationData::Instance().ClothColorName(), c.saved) << "restoring saves nothing";
        // The next case is a new panel.
        engine::Destroy(*panelObject);
        phone.device.Step(1 / 60.f);
        BuildPanel();
    }
}

TEST_F(CharacterSelection, SelectingMovesTheHighlightAndOkSavesIt) {
    panel->currentlySelectedCharacter = thumbnails["Olive"];
    Show();
    panel->OnCharacterSelected(thumbnails["Snow"]);
    // The scale is read after a second of frames, when it should have settled at 1.1 for the
    // chosen thumbnail and 1 for the one left.
    phone.device.Advance(1);
    EXPECT_TRUE(Highlighted("Snow"));
    EXPECT_FALSE(Highlighted("Olive"));
    EXPECT_FLOAT_EQ(Scale("Snow"), 1.1f);
    EXPECT_FLOAT_EQ(Scale("Olive"), 1);
    EXPECT_EQ(Worn(), textures["Snow"]);
    // "Olive" was stored by Show as the preset of a first start; the pick of "Snow" must not touch
    // it yet.
    EXPECT_EQ(CharacterConfigurationData::Instance().ClothColorName(), "Olive") << "not saved before OK";

    // The thumbnail already chosen scales up again; no other one moves.
    panel->OnCharacterSelected(thumbnails["Snow"]);
    phone.device.Advance(1);
    EXPECT_TRUE(Highlighted("Snow"));
    EXPECT_FLOAT_EQ(Scale("Snow"), 1.1f);
    EXPECT_FLOAT_EQ(Scale("Desert"), 1);
    panel->OnCharacterSelected(nullptr);
    EXPECT_EQ(panel->currentlySelectedCharacter.Get(), thumbnails["Snow"]) << "no thumbnail changes nothing";

    panel->OnOkButtonClicked();
    EXPECT_EQ(CharacterConfigurationData::Instance().ClothColorName(), "Snow");
    bool backed = false;
    panel->backButtonAction = [&] { backed = true; };
    panel->OnBackButtonClicked();
    EXPECT_TRUE(backed);
}

}  // namespace character_selection_test
