#pragma once
// A HUD panel with just what its controls need: the menu hub holding it, the progress owner with a
// catalogue of the two stocked consumables, the slider with its three items (each the parent of
// its count text, each a button; the grenade also answers to G), the med kit button (H), the gun
// status and the posture and camera buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/fixture.h"
#include "engine/input/input.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/weapon_indicators.h"

namespace hudtest {

namespace kit = engine::kit;

class ControlsTest : public enginetest::DeviceTest {
protected:
    frontend::MainMenuManager* menu = nullptr;
    hud::InGamePlayUi* play = nullptr;
    foundation::DataManager* progress = nullptr;
    engine::SceneObject* slider = nullptr;
    engine::Button* items[3] = {};  ///< pulse pistol, frag grenade, remote charge
    int clicks[3] = {};
    int medKitClicks = 0;

    ControlsTest() {
        engine::Screen::SetSize(1280, 720);
        UseCatalogue();
        progress = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        menu = &engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
        kit::UiScreen screen = kit::Screen("Hud");
        play = &screen.object->AddComponent<hud::InGamePlayUi>();
        menu->inGamePlayui = play;

        engine::RectTransform& frame = kit::Node(*screen.root, "Frame");
        kit::Place(frame, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-400, 0}, {0, 0});
        engine::RectTransform& panel = kit::Node(frame, "Slider");
        kit::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {590, 0}, {180, 60});
        slider = &panel.Object();
        play->explosiveMenu = slider;
        const char* names[] = {"PulsePistol", "FragGrenade", "RemoteC4"};
        engine::Ref<engine::Text>* texts[] = {&play->pulsepistolText, &play->fragGranadeText, &play->remoterText};
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform& item = kit::Node(panel, names[i]);
            kit::AddImage(item.Object(), nullptr, engine::Color::White());
            items[i] = &item.Object().AddComponent<engine::Button>();
            int* count = &clicks[i];
            items[i]->onClick.Add([count] { ++*count; });
            *texts[i] = &kit::Label(item, "0", 14, engine::Color::White());
        }
        items[1]->Object().AddComponent<engine::KeyControl>().controlName = "CnThrowGrenade";
        play->menuOpen = &kit::AddImage(kit::Node(panel, "Open").Object(), nullptr, engine::Color::White());
        play->menuClose = &kit::AddImage(kit::Node(panel, "Close").Object(), nullptr, engine::Color::White());

        engine::RectTransform& medKit = kit::Node(*screen.root, "MedKit");
        kit::AddImage(medKit.Object(), nullptr, engine::Color::White());
        play->addHealthButton = &medKit.Object().AddComponent<engine::Button>();
        play->addHealthButton->onClick.Add([this] { ++medKitClicks; });
        medKit.Object().AddComponent<engine::KeyControl>().controlName = "MedKit";

        engine::RectTransform& status = kit::Node(*screen.root, "GunStatus");
        play->gunStatus = &status.Object().AddComponent<hud::GunStatusShower>();
        Frame();
    }

    static void UseCatalogueOn(engine::Device& device, int grenades, int charges) {
        auto holder = std::make_shared<foundation::WeaponUpgradeDataHolder>();
        for (auto [name, ammo] : {std::pair{"FragGrenade", grenades}, {"RemoteC4", charges}}) {
            foundation::WeaponUpgradeData d;
            d.name = name;
            d.weaponCategory = foundation::WeaponCategory::Explosive;
            d.ammoParameters.defaultAmmo = ammo;
            d.ammoParameters.ammoPrice = 150;
            d.ammoParameters.ammoToPurchase = 1;
            holder->weaponUpgradeDataList.push_back(d);
        }
        device.Assets().Register(foundation::WeaponUpgradeDataHolder::kResourcePath, [holder] { return holder; });
    }
    void UseCatalogue() { UseCatalogueOn(device_, 3, 1); }

    foundation::GameData& Data() { return progress->Gamedata(); }
    /// Sets what the player owns of a consumable, as a saved count.
    void Own(const std::string& weapon, int count) { Data().ammoCount.AddOrUpdate(weapon, count); }

    /// A new life: the HUD's item refresh as each show of it runs.
    void NewLife() {
        play->SetNonLauncherIconsAndCounts();
        play->medKitUsageCount = 0;
    }
    bool Shown(int item) const { return items[item]->Object().ActiveSelf(); }
    std::string Count(int item) const {
        const engine::Ref<engine::Text>* texts[] = {&play->pulsepistolText, &play->fragGranadeText, &play->remoterText};
        return (*texts[item])->text;
    }

    /// Frames of 1/60 s for `seconds`.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) Frame(1.f / 60);
    }

    void Key(const char* key) {
        engine::Input::Push({engine::InputEvent::KeyDown, key});
        Frame();
        engine::Input::Push({engine::InputEvent::KeyUp, key});
        Frame();
    }
};

}  // namespace hudtest
