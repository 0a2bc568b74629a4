#include "game/frontend/start_screen_ui_manager.h"

#include "game/foundation/audio_manager.h"
#include "game/foundation/utility.h"

namespace frontend {

engine::Static<engine::Ref<StartScreenUIManager>> StartScreenUIManager::Instance;
engine::Static<engine::Ref<GUIManager>> GUIManager::Instnace;

void GUIManager::Awake() { foundation::Utility::InitializeSingleton(Instnace, *this, true); }

void StartScreenUIManager::EnableAudio() {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->enableAudio = !audio->enableAudio;
}

}  // namespace frontend
