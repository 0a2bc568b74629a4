#pragma once
// lobby::UIManager: the lobby screens, among them the online settings panel and the LAN player list.

#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"

namespace lobby {

/// The online match settings panel.
class OnlineGameDataSetPanel : public engine::Behaviour {
public:
    /// The image of the chosen maze; its sprite is released when the match starts.
    engine::Ref<engine::Image> SelectedMapImage;

    // TODO: issue 10 builds the maze buttons.
    /// Shows the maze as chosen; `received` when the choice came from the room.
    void MapSelectButtons(const std::string& mazeName, bool received) {}
};

/// The LAN lobby's player list.
class LANPlayerListPanel : public engine::Behaviour {
public:
    /// Hides the list.
    void DisableThisPanel() { Object().SetActive(false); }
};

class UIManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<UIManager>> Instance;

    engine::Ref<OnlineGameDataSetPanel> online_GameDataSetPanel;
    engine::Ref<LANPlayerListPanel> lan_PlayerListPanel;

    void Awake() override {
        if (!Instance.Get().Get()) Instance = this;
    }
    // TODO: issue 10 builds the lobby screens.
};

}  // namespace lobby
