#pragma once
// The match minimap: a rig with a downward camera that follows the local player and turns with
// its heading, a ground plane on the map layer carrying the maze's picture, and a masked frame on
// a canvas with an upright player icon; a second layout of the same roots is the world map.
// Objects that appear on the map (remote players, a remote bomb, the gate) carry a MiniMapItem,
// whose icon lives under the map's roots. Every device runs its own minimap.

#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Material;
class RectTransform;
class Text;
}  // namespace engine

namespace player {
class PlayerManager;
}

namespace hud {

class MiniMapMaskHelper;

class MiniMap : public foundation::BehaviourBase {
public:
    enum class RenderType { RealTime = 0, Picture = 1 };
    enum class RenderMode { Mode2D = 0, Mode3D = 1 };

    /// The map layer's number; the layer must be named "MiniMap".
    static constexpr int kMapLayer = 10;

    engine::Ref<engine::Transform> m_Target;  ///< the transform followed
    bool targetPlayerAvailable = false;       ///< m_Target was set by the match controller
    engine::Ref<engine::Camera> MMCamera;
    RenderType m_Type = RenderType::Picture;
    RenderMode m_Mode = RenderMode::Mode2D;
    engine::Ref<engine::Canvas> m_Canvas;            ///< the map UI, shown and hidden as a whole
    engine::Ref<engine::RectTransform> MMUIRoot;     ///< frame, map picture, player icon
    engine::Ref<engine::RectTransform> MItemUIRoot;  ///< icons outside the mask
    engine::Ref<engine::Image> PlayerIcon;
    float maxHeight = 80;  ///< zoom limits; they also fix the rig's height above the target
    float minHeight = 5;
    float height = 30;          ///< zoom height, saved as "MinimapCameraHeight"
    int scrollSensitivity = 3;  ///< one zoom step
    bool SmoothRotation = true;
    float LerpRotation = 8;     ///< turning rate factor
    float LerpTransition = 7;   ///< layout blending rate factor
    float timeToResizeMap = 2;  ///< seconds of layout blending after start or a switch
    /// The world-map layout of the roots (scene values) and the minimap's (recorded at start).
    engine::Vector3 FullMapPosition;
    engine::Vector3 FullMapRotation;
    engine::Vector2 FullMapSize;
    engine::Vector3 MiniMapPosition;
    engine::Vector3 MiniMapRotation;
    engine::Vector2 MiniMapSize;
    engine::Ref<engine::RectTransform> WorldSpace;   ///< the maze's bounds: place and size of the plane
    engine::Ref<engine::SceneObject> MapPlane;       ///< ground plane template, 10 units a side
    std::shared_ptr<engine::Material> ReferenceMat;  ///< copied for the plane
    std::shared_ptr<engine::Texture> MapTexture;     ///< the maze's picture; none until set
    engine::Color SpecularColor{1, 1, 1, 0.9f};
    engine::Color EmessiveColor{0, 0, 0, 0.9f};
    float EmissionAmount = 1;
    engine::Ref<engine::SceneObject> closeButton;  ///< the world map's close button
    /// Raised when the map view is switched.
    engine::Event<void(bool)> minimapSwitched;

    /// True while the world map shows; kept for the life of the process.
    static engine::Static<bool> isFullScreen;
    /// The live map's camera and roots; icons find their parents through them.
    static engine::Static<engine::Ref<engine::Camera>> MiniMapCamera;
    static engine::Static<engine::Ref<engine::RectTransform>> MapUIRoot;
    static engine::Static<engine::Ref<engine::RectTransform>> MapUIItemRoot;

    /// Records the minimap layout, publishes the camera and roots, reads the saved height.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Follows, turns and blends the layout, after the frame's movement.
    void LateUpdate() override;

    /// Builds the ground plane (Picture) and binds the canvas to the main camera (Mode3D).
    void SetMinimap();
    void EnableMinimap(bool enable);
    /// Between minimap and world map.
    void ToggleSize();
    /// One zoom step, clamped and saved.
    void ChangeHeight(bool up);
    void ChangeMapSize(bool full);
    void ResetMapRotation();
    void GetMiniMapSize();
    void GetFullMapSize();

private:
    void CreateMapPlane();
    std::shared_ptr<engine::Material> CreateMaterial();
    void ConfigureCamera3D();
    void PositionControll(float dt);
    void RotationControll(float dt);
    void MapSize(float dt);
    /// The zoom height reaches the camera: it is half the side of the maze the camera takes in.
    void ApplyHeight();
    /// Subscribed to the mask's drags; does nothing.
    void CameraPositionControllOnDrag(engine::PointerEventData& e);

    float resizeTimer_ = 0;                      ///< seconds since start or the last switch
    engine::Ref<MiniMapMaskHelper> maskHelper_;  ///< looked up once
    bool maskHelperLooked_ = false;
    engine::Ref<engine::RectTransform> playerIconRect_;  ///< cached at start
    engine::Ref<engine::SceneObject> plane_;             ///< the ground plane made by SetMinimap
};

/// Viewport points to positions on the map.
class MiniMapUtils {
public:
    /// The centre of `rect` is the origin: (vx w - w/2, vy h - h/2, 0).
    static engine::Vector3 CalculateMiniMapPosition(engine::Vector3 viewportPoint, const engine::RectTransform& rect);
};

/// The map frame's mask: loads the minimap or world-map sprites and reports drags.
class MiniMapMaskHelper : public engine::Behaviour, public engine::DragHandler {
public:
    std::shared_ptr<engine::Sprite> MiniMapMask;
    std::shared_ptr<engine::Sprite> WorldMapMask;
    std::shared_ptr<engine::Sprite> WorldMapBackGround;
    engine::Ref<engine::Image> Background;  ///< optional second image
    using DragDetected = void(engine::PointerEventData& e);
    /// Raised with every drag on the mask.
    static engine::Static<engine::Event<DragDetected>> onDrag;

    void Start() override;
    /// Releases the sprites still held.
    void OnDestroy() override;
    /// 1: the world map's sprites, otherwise the minimap's.
    void OnChange(int full);
    void OnDrag(engine::PointerEventData& e) override;

private:
    void LoadMiniMapTextures();
    void UnLoadMiniMapTextures();
    void LoadFullMapTextures();
    void UnLoadFullMapTextures();
};

/// The compass element; no behaviour.
class MiniMapCompass : public engine::Behaviour {};

/// Moves the map camera by a requested delta with smoothing.
class MinimapCameraController : public engine::Behaviour {
public:
    float smoothTime = 0.5f;  ///< seconds
    float transitionSpeed = 125;

    void Awake() override;
    void LateUpdate() override;
    /// The camera goes back to where it started.
    void OnDisable() override;
    /// The delta for the next frame.
    void SetDeltaPosition(float x, float z);

private:
    engine::Ref<engine::Camera> camera_;
    engine::Vector3 targetPosition_;
    engine::Vector3 startPosition_;
    engine::Vector2 delta_;
    engine::Vector3 velocity_;
};

/// The icon object of a map item (made from its template): sprite swaps, delayed destruction,
/// info text.
class MiniMapIconItem : public engine::Behaviour {
public:
    float DestroyIn = 5;                       ///< seconds from the death sprite to destruction
    engine::Ref<engine::Image> TargetGrapihc;  ///< the icon's image
    std::shared_ptr<engine::Sprite> DeathIcon;
    engine::Ref<engine::Text> InfoText;  ///< optional
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float delay = 0.1f;
    bool open = false;

    /// Takes (or adds) its group, ignoring parent groups, at full opacity.
    void Awake() override;
    void ChangeToIcon(std::shared_ptr<engine::Sprite> sprite);
    void DestroyIcon(bool immediate);
    void DestroyIcon(bool immediate, std::shared_ptr<engine::Sprite> sprite);
    void GetInfoItem(const std::string& info);
    void DelayStart(float d);

private:
    engine::Sequence FadeIcon(float d);
};

/// Puts its object on the map as an icon under the map's roots; swaps to the death sprite while
/// its player is dead.
class MiniMapItem : public engine::Behaviour {
public:
    enum class ItemEffect { Pulsing = 0, Fade = 1, None = 2 };

    engine::Ref<engine::SceneObject> GraphicPrefab;  ///< the icon template
    engine::Ref<engine::Transform> Target;           ///< defaults to the item's own transform
    std::shared_ptr<engine::Sprite> Icon;
    std::shared_ptr<engine::Sprite> DeathIcon;
    engine::Color IconColor{1, 1, 1, 0.9f};
    float Size = 20;  ///< 10 larger while dead
    bool isInteractable = true;
    std::string InfoItem = "Info Icon here";
    float RenderDelay = 0.3f;  ///< start delay handed to the icon
    ItemEffect m_Effect = ItemEffect::None;
    bool inMaskArea = true;  ///< under the map root (true) or the item root

    /// Creates the icon, then subscribes to the match restart.
    void Start() override;
    /// Destroys the icon at once and drops the subscription.
    void OnDestroy() override;
    /// Keeps the icon where its object is on the map camera's view.
    void LateUpdate() override;

    /// The death icon of a remote player.
    void OnPlayerDied();
    /// Back to the enemy icon.
    void OnPlayerRespawn();
    void OnGameRestart();
    void HideItem();
    void ShowItem();
    /// Hides the icon at once, or within 5 frames of its creation.
    void HideItemAsync();
    void SetIconColor(const engine::Color& color);
    void DestroyItem(bool immediate);

private:
    engine::Sequence CreateIconAfterStart();
    engine::Sequence HideWhenIconExists();
    void CreateIcon();
    void StartEffect();
    void ChangeToDeathIcon();
    void ChangeToEnemyIcon();

    engine::Ref<engine::SceneObject> graphic_;  ///< the created icon
    engine::Ref<engine::Image> graphicImage_;
    engine::Ref<engine::RectTransform> graphicRect_;
    float aliveSize_ = 20;
    bool hasTarget_ = false;
};

/// A player object's periodic check of its map items.
class MinimapsItemsController : public engine::Behaviour {
public:
    float checkInterval = 1;  ///< seconds

    void Awake() override;
    /// Subscribes to the match restart and camera-mode changes 2 s after start.
    void Start() override;
    void OnDestroy() override;

    float AllowedDistance() const { return _allowedDistance; }
    /// Stores the distance and its square.
    void SetAllowedDistance(float distance);
    void StartShowItemsOnMinimap();
    void StopShowItemsOnMinimap();
    void EnableMinimapItemController();
    void DisableMinimapItemController();
    void OnPlayerDied();
    void OnPlayerRespawn();
    void OnGameRestart();
    void OnCameraModeChanged();

private:
    engine::Sequence SubscribeAfter(float seconds);
    engine::Sequence ShowItemsOnMinimap();

    float _allowedDistance = 10;
    float allowedDistanceSquared_ = 100;
    engine::Ref<player::PlayerManager> playerManager_;
    engine::SequenceHandle routine_;
};

/// On the maze gate: removes the gate's icon in modes where players may not open it, then removes
/// itself.
class MinimapMaGateNuBhavishya : public engine::Behaviour {
public:
    void Awake() override;

private:
    /// Decides whether the gate keeps its icon.
    void GateNubhavishyaNakkiKaro();
};

}  // namespace hud
