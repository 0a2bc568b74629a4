#pragma once
// What the local player sees of other players beyond their bodies. PlayerIndicatorArrow: an arrow
// with a name label over another avatar, faded with distance and coloured by side.
// CameraFacingBillboard: keeps a world-space label facing the local player's aim camera.
// OutlineController: the outline of a placed remote charge, as wide as the camera mode wants.
// PlayerHighlighter: holds the avatar's combined outfit meshes and its in-view flag for the
// visibility checks, and can give a mesh a timed highlight through ObjectFader.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/behaviour_base.h"

namespace player {

class PlayerManager;

class PlayerIndicatorArrow : public foundation::BehaviourBase {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Transform> target;  ///< the world point the arrow marks
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::Text> playerName;
    engine::Ref<PlayerManager> player;
    float minX = 0, maxX = 1, minY = 0, maxY = 1;  ///< clamp of the viewport point
    bool localTeam = false;
    engine::Color tempColor = engine::Color::Red();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Sets the label only while it is empty.
    void SetName(const std::string& name);
    /// Shows the label for 1 s from now.
    void ShowName();
    /// Marks the avatar as the local player's team mate and colours arrow and label.
    void HuLocalPlayerniRoomNoArroChu(const engine::Color& color);

    void OnPlayerDied();
    void OnPlayerRespawned();
    void OnLocalPlayerDied();
    void OnLocalPlayerRespawned();
    void OnGameRestart();

    /// The arrow alpha for a squared distance between the two avatars.
    static float AlphaForSquaredDistance(float squaredDistance);
    static constexpr float NameShowSeconds = 1;

private:
    void EnableCanvas(bool enable);

    bool _canvasEnabled = false;
    bool _localPlayerAlive = true;
    bool _playerAlive = true;
    bool _nameShown = false;
    float _nameShownUntil = 0;
    engine::Ref<engine::Camera> _camera;
    bool _cameraSet = false;
    engine::Ref<PlayerManager> _localPlayer;
    engine::Ref<engine::Transform> _owner;
};

class CameraFacingBillboard : public foundation::BehaviourBase {
public:
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _cameraTransform;
    bool _cameraSet = false;
};

class OutlineController : public foundation::BehaviourBase {
public:
    std::shared_ptr<engine::Material> outlineMaterial;  ///< else the renderer's second material
    bool isCollided = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnCameraModeChanged();

    static constexpr const char* OutlineProperty = "_Outline";

private:
    void SetWidth(float width);
    void SetWidthByMode();
    bool _subscribed = false;
};

class ObjectFader : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> highlighterMaterial;
    engine::Ref<engine::Renderer> myRenderer;
    float timeToFadeIn = 1.5f;  ///< seconds; replaced by the spawn-shield time at start

    /// Adds the highlight material after the renderer's own, or removes itself when the
    /// renderer's material has no colour.
    void StartFader();
    void Update() override;
    void OnDisable() override;
    bool Started() const { return _started; }

private:
    void RemoveHighlight();
    bool _started = false;
    float _elapsed = 0;
};

class PlayerHighlighter : public foundation::BehaviourBase {
public:
    std::shared_ptr<engine::Material> meshHighlighter;
    engine::Ref<PlayerManager> player;
    /// The outfit's combined meshes; the visibility manager reads this very list.
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinnedMeshes;
    /// The avatar is on the local player's screen.
    bool visible = false;

    void Start() override;
    void OnDestroy() override;

    void AddHighlighterToMesh(engine::Renderer& mesh);
    void AddHighlighterToSkinnedMesh(engine::SkinnedMeshRenderer* mesh);
    void AddHighlighterToPlayer() {}
    void EnableHighlighter(bool enable) {}
    void PlayerBuyTime() {}
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& GetSkinnedMeshes() { return skinnedMeshes; }
    void OnPlayerDied() {}
    void OnPlayerRespawned();
    void OnGameRestart();
    /// The match's freeze time started.
    void OnFreezeTimeStart() { AddHighlighterToPlayer(); }
    /// Clears the hub's no-damage flag.
    void EnableDamage();

    static constexpr float HighlightDelay = 0.7f;         ///< seconds after a respawn or restart
    static constexpr float RestartSubscriptionDelay = 2;  ///< seconds after start

private:
    bool _subscribedToPlayer = false;
    bool _subscribedToRestart = false;
};

/// The indicator canvas of the local player's HUD; it has no behaviour of its own.
class PlayerIndicatorCanvas : public foundation::BehaviourBase {
public:
    void Initialize() {}
    void SetIndicationColor() {}
    void OnPlayerDestroyed() {}
    void RegisterMethods() {}
    void UnRegisterMethods() {}
    void InitializePlayerIndicator() {}
    void HavePlayerBatav() {}
    void HaveSantaiJa() {}
    void OnCameraModeChanged() {}
};

}  // namespace player
