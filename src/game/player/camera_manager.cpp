#include "game/player/camera_manager.h"

namespace player {

CameraManager& CameraManager::Instance() {
    // TODO: issue 5 looks the scene's manager up first.
    return engine::SceneObject::Create("CameraManager").AddComponent<CameraManager>();
}

CameraManager* CameraManager::Existing() { return nullptr; }  // TODO: issue 5

}  // namespace player
