#pragma once
// What the LAN, online, friend and invitation screens of the lobby share: the managers they reach,
// the atlases and folders of their pictures, and the fades and covers between two screens.

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Component;
class Slider;
namespace relay {
class RelayClient;
}
}  // namespace engine

namespace frontend {
class MainMenuManager;
class StartScreenUIManager;
}  // namespace frontend

namespace net {
class NetworkManager;
}

namespace lobby {

class UIManager;

namespace screens {

inline constexpr const char* kMenuScene = "Mainmenu";
/// The picture behind the lobby's dashboards.
inline constexpr const char* kLobbyBackground = "UI/BG1";
inline constexpr const char* kCommonAtlas = "GUI/MultiPlayer/CommonUI";
inline constexpr const char* kPlayerListAtlas = "GUI/MultiPlayer/PlayerList";
/// Maze pictures are this folder followed by the maze's number.
inline constexpr const char* kMapPictureFolder = "MapImage/";
/// Loading sets: 8 for the start of a match, 9 for the lobby's own waits (joining, hosting).
inline constexpr int kMatchLoadingSet = 8;
inline constexpr int kLobbyLoadingSet = 9;
/// Seconds of the screen fade between two lobby screens.
inline constexpr float kFadeIn = 0.1f;
inline constexpr float kFadeOut = 0.5f;
/// Seconds a panel takes to scale in or out.
inline constexpr float kPanelTween = 0.2f;
/// The team screen counts down from this many seconds.
inline constexpr int kTeamCountdownFrom = 5;

UIManager* Registry();
frontend::MainMenuManager* Menu();
frontend::StartScreenUIManager* Loading();
net::NetworkManager* Network();
engine::relay::RelayClient& Relay();
/// The term in the player's language.
std::string Term(std::string_view term);

void SetActive(engine::Component* component, bool active);
/// Puts a round-time slider at `minutes` of the range `least` to `most`. A range of one choice
/// shows a full bar: "5/5 min" is the whole of what may be chosen, not none of it.
void ShowRoundTime(engine::Slider* slider, int least, int most, int minutes);
/// Runs `middle` at full cover of the lobby's screen fade, or at once without a fader.
void Fade(std::function<void()> middle);
/// Shows (or hides) the loading screen and runs `then` once it is up, or at once without one.
void Cover(bool show, float in, float out, int set, std::function<void()> then);

}  // namespace screens
}  // namespace lobby
