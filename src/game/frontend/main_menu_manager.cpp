#include "game/frontend/main_menu_manager.h"

#include "engine/ui/graphic.h"
#include "game/foundation/ui/sprite_manager.h"

namespace frontend {

engine::Static<engine::Ref<MainMenuManager>> MainMenuManager::Instance;

void MainMenuManager::LoadSprite(engine::Image& img, const std::string& path) {
    foundation::SpriteManager::Instance->AssignSpriteFromPath(img, path);
}

void MainMenuManager::UnloadResourceImage(engine::Image* img) {
    engine::Ref<engine::Image> live(img);
    if (live) foundation::SpriteManager::Instance->UnloadImageSprite(*live);
}

}  // namespace frontend
