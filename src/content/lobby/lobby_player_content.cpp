// The lobby player template, also the player list's row.

#include <memory>

#include "content/lobby/lobby_scene.h"
#include "engine/core/device.h"
#include "engine/kit/ui_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/net/lan.h"
#include "engine/ui/rect_transform.h"
#include "game/net/lobby_player.h"

namespace content::lobbyscene {

namespace kit = engine::kit;

namespace {

constexpr float kRowHeight = 48;
constexpr float kNumberWidth = 44;
/// The asset id every device registers the lobby player under.
constexpr const char* kLobbyPlayerAssetId = "LobbyPlayer";

/// The device's lobby player template, made once.
engine::Static<std::unique_ptr<engine::SceneObject>> lobbyPlayerTemplate;

engine::RectTransform& Area(engine::RectTransform& parent, const std::string& name, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    engine::RectTransform& rt = kit::Node(parent, name);
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.SetOffsetMin(offsetMin);
    rt.SetOffsetMax(offsetMax);
    return rt;
}

std::unique_ptr<engine::SceneObject> MakeTemplate() {
    const kit::UiTheme& t = kit::UiTheme::Current();
    const kit::UiSprites& sprites = kit::UiSprites::Current();
    auto root = engine::SceneObject::CreateTemplate("LobbyPlayer");
    engine::RectTransform& rt = engine::RectOf(*root);
    kit::Place(rt, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kRowHeight});
    kit::Size(rt, -1, kRowHeight);
    kit::AddImage(*root, sprites.row, t.surfaceRaised);

    auto& identity = root->AddComponent<engine::lan::NetIdentity>();
    identity.assetId = kLobbyPlayerAssetId;
    identity.localPlayerAuthority = true;
    auto& player = root->AddComponent<net::LobbyPlayer>();
    root->AddComponent<net::LobbyPlayerEventRegister>();

    // The row: its number on an accent disc, then the player's name.
    engine::RectTransform& number = Area(rt, "Number", {0, 0}, {0, 1}, {6, 6}, {6 + kNumberWidth - 12, -6});
    kit::AddImage(number.Object(), sprites.badge, t.accent);
    player.playerNumber =
        &kit::Label(number, "", t.bodySize, t.accentText, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    engine::RectTransform& name = Area(rt, "Name", {0, 0}, {1, 1}, {kNumberWidth + 8, 0}, {-12, 0});
    player.playerNameText = &kit::Label(name, "", t.bodySize, t.text, engine::TextAnchor::MiddleLeft);
    return root;
}

}  // namespace

void BuildLobbyPlayerTemplate(LobbySceneObjects& objects) {
    std::unique_ptr<engine::SceneObject>& held = lobbyPlayerTemplate.Get();
    if (!held) held = MakeTemplate();
    objects.lobbyPlayerTemplate = held.get();
    // The class and channel every peer's compatibility test compares.
    net::LobbyPlayer::Declared();
}

}  // namespace content::lobbyscene
