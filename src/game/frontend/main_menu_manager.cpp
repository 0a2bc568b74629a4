/*
 * Holds the hub's shared Instance and a few small helpers: sprite loading handed to the sprite
 * manager, closing the LAN list, and a migration of saved weapons.
 */
#include "game/frontend/main_menu_manager.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/lobby/ui_manager.h"

namespace frontend {

engine::Static<engine::Ref<MainMenuManager>> MainMenuManager::Instance;

void MainMenuManager::LoadSprite(engine::Image& img, const std::string& path) {
    foundation::SpriteManager::Instance->AssignSpriteFromPath(img, path);
}

void MainMenuManager::UnloadResourceImage(engine::Image* img) {
    // The Ref turns a null image into a failed test, so nothing is dereferenced.
    engine::Ref<engine::Image> live(img);
    if (live) foundation::SpriteManager::Instance->UnloadImageSprite(*live);
}

void MainMenuManager::PlayerIsInGamePlayScene() {
    lobby::UIManager* ui = lobby::UIManager::Instance.Get().Get();
    if (ui && ui->lan_PlayerListPanel) ui->lan_PlayerListPanel->DisableThisPanel();
}

void MainMenuManager::RemovedFlameThrowerGun() {
    // The flame thrower left the shop; saves from before still own it.
    constexpr const char* kWithdrawn = "FlamerThrower";
    constexpr const char* kReplacement = "P26";
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    // Makes a repeated run harmless, and the erase below relies on it: erasing at end() is
    // undefined when the name is not in the list.
    if (!g.Unlockgun.Contains(kWithdrawn)) return;
    // A slot changes only if it names the withdrawn gun; other equipped weapons stay.
    if (g.equipedPrimaryGunName == kWithdrawn) g.equipedPrimaryGunName = kReplacement;
    if (g.preEquipedPrimaryGunName == kWithdrawn) g.preEquipedPrimaryGunName = kReplacement;
    // Straight from the list: the cloud is not told.
    std::vector<std::string>& owned = g.Unlockgun.customList;
    owned.erase(std::find(owned.begin(), owned.end(), kWithdrawn));
}

}  // namespace frontend
