#pragma once
// The start-up pieces on a virtual-clock device: a loading panel with its texts, rings and three
// logos, the kept loading-screen root with its event register, and a screen fader, laid on one
// screen. Scenes "Mainmenu" and "LobbyScene" are registered and count their loads.

#include <map>
#include <string>

#include "../../engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/start_screen_ui_event_register.h"
#include "game/frontend/start_screen_ui_manager.h"

namespace startuptest {

using engine::SceneObject;

class StartUpTest : public enginetest::DeviceTest {
protected:
    StartUpTest() {
        device_.Scenes().Register("Mainmenu", [this](engine::Scene&) { ++loads["Mainmenu"]; });
        device_.Scenes().Register("LobbyScene", [this](engine::Scene&) { ++loads["LobbyScene"]; });
        device_.Texts().AddLanguage("en", R"({"LPT0":"zero","LPT1":"one","LPT5":"five","LPT13":"thirteen",
                                             "LTT2":"general","LTT5":"match"})");
        screen = engine::kit::Screen("Screen").root;
    }

    /// A loading panel, its object inactive, with rings, tip, version, server texts and logos.
    frontend::LoadingPanel& Panel(engine::RectTransform& parent) {
        auto& object = Child(parent, "LoadingPanel");
        object.SetActive(false);
        auto& panel = object.AddComponent<frontend::LoadingPanel>();
        panel.loadingBackgroundImage = &AddImage(object, "Background");
        panel.lowerLoaderImages = {&AddImage(object, "Outer"), &AddImage(object, "Middle"), &AddImage(object, "Inner"),
                                   &AddText(object, "Tip")};
        panel.upperVersionText = &AddText(object, "Version");
        panel.serverTitleText = &AddText(object, "ServerTitle");
        panel.serverText = &AddText(object, "Server");
        for (const char* name : {"Logo0", "Logo1", "Logo2"}) {
            engine::Image& logo = AddImage(object, name);
            logo.Object().SetActive(false);
            panel.loadingScreenLogo.emplace_back(&logo);
        }
        return panel;
    }

    /// The kept root with its panel and register, awake.
    frontend::StartScreenUIManager& Root() {
        // Its own canvas, as the game's: the root is kept across scene loads.
        auto& object = *engine::kit::Screen("StartScreenUIManager").object;
        object.SetActive(false);
        auto& root = object.AddComponent<frontend::StartScreenUIManager>();
        root.loadingPanel = &Panel(*object.GetComponent<engine::RectTransform>());
        object.AddComponent<frontend::StartScreenUIEventRegister>();
        object.SetActive(true);
        return root;
    }

    foundation::ScreenFader& Fader() {
        auto& object = Child(*screen, "Fader");
        auto& fader = object.AddComponent<foundation::ScreenFader>();
        engine::Image& image = AddImage(object, "Fade");
        image.Object().SetActive(false);
        fader.fadeInOutImage = &image;
        return fader;
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) Frame(kStep);
    }

    static SceneObject& Child(engine::RectTransform& parent, const std::string& name) {
        return engine::kit::Node(parent, name).Object();
    }
    static SceneObject& Child(SceneObject& parent, const std::string& name) {
        return Child(*parent.GetComponent<engine::RectTransform>(), name);
    }
    static engine::Image& AddImage(SceneObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<engine::Image>();
    }
    static engine::Text& AddText(SceneObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<engine::Text>();
    }
    engine::Preferences& Prefs() { return device_.Prefs(); }

    static constexpr float kStep = 1.f / 30;
    engine::RectTransform* screen = nullptr;
    std::map<std::string, int> loads;
};

}  // namespace startuptest
