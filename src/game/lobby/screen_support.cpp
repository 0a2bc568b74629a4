/*
 * Looks up the managers that the lobby screens share and gives them small helpers for sliders,
 * fades and loading covers. Each lookup reads the manager's instance slot anew and may return
 * null, so callers test the result before they use it. Fade and Cover run their continuation at
 * once when the manager they work through is absent, so the change of screen still goes on.
 */
#include "game/lobby/screen_support.h"

#include <utility>

#include "engine/core/device.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"
#include "engine/text/localization.h"
#include "engine/ui/selectable.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/lobby/ui_manager.h"
#include "game/net/network_manager.h"

namespace lobby::screens {

UIManager* Registry() { return UIManager::Instance.Get().Get(); }
frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }
frontend::StartScreenUIManager* Loading() { return frontend::StartScreenUIManager::Instance.Get().Get(); }
net::NetworkManager* Network() { return net::NetworkManager::Instance.Get().Get(); }
engine::relay::RelayClient& Relay() { return engine::relay::RelayClient::Of(engine::Device::Current()); }
std::string Term(std::string_view term) { return engine::Device::Current().Texts().Get(term); }

void SetActive(engine::Component* component, bool active) {
    if (component) component->Object().SetActive(active);
}

void ShowRoundTime(engine::Slider* slider, int least, int most, int minutes) {
    if (!slider) return;
    // With least 5 and most 5 the range becomes 4 to 5, so a value of 5 sits at the full end; 5 to
    // 15 keeps its own lower bound.
    slider->minValue = static_cast<float>(most > least ? least : most - 1);
    slider->maxValue = static_cast<float>(most);
    slider->SetValueWithoutNotify(static_cast<float>(minutes));
}

void Fade(std::function<void()> middle) {
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get())
        fader->StartFadeInOut(kFadeIn, kFadeOut, {}, std::move(middle));
    else if (middle)
        middle();
}

void Cover(bool show, float in, float out, int set, std::function<void()> then) {
    if (frontend::StartScreenUIManager* loading = Loading())
        loading->EnableLoadingScreen(show, nullptr, in, out, then, set, "");
    else if (then)
        then();
}

}  // namespace lobby::screens
