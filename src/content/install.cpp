/*
 * Fills one device with the game's content in a single pass, texts first, then scenes, mazes,
 * avatars, weapons and sounds. Each step gets the same device and returns nothing here, so the
 * order of calls is the only link between them.
 */
#include "content/install.h"

#include <string>

#include "content/lobby/lobby_scene.h"
#include "content/mazes/mazes.h"
#include "content/menu/menu_scene.h"
#include "content/player/avatar_templates.h"
#include "content/sounds.h"
#include "content/terms.h"
#include "content/tutorial/tutorial_scene.h"
#include "content/weapons/weapon_content.h"

#include "engine/core/device.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"

namespace content {

void Install(engine::Device& device) {
    InstallTerms(device);
    // The language the player chose at an earlier start.
    const std::string language = device.Prefs().GetString(kLanguagePreference);
    // An empty value skips the call and leaves the device's current language as it is.
    if (!language.empty()) device.Texts().SetLanguage(language);
    menu::InstallMenuScenes(device);
    mazes::RegisterMazes(device);
    tutorial::RegisterTutorialScene(device);
    lobbyscene::InstallLobbyScene(device);
    avatar::RegisterAvatars(device);
    weapons::RegisterWeapons(device);
    RegisterSounds(device);
}

}  // namespace content
