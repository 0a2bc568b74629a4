/*
 * Draws the match map and keeps icons on it. Each frame the map rig follows and turns with its
 * target, the UI roots blend between the small and the full-screen layout, and the zoom height
 * goes to the map camera. Map icons find that camera and the roots through static fields set when
 * the map wakes, and place themselves by projecting their object into the camera's view. Switching
 * the size also makes the mask helper swap one set of background sprites for the other. Further
 * components shift a map camera by drag deltas and drop the icon of a gate that may not open.
 */
#include "game/hud/mini_map.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/math/mathf.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/player/player_manager.h"

namespace hud {

namespace {

// ChangeHeight writes this preference; Awake and ToggleSize read it back.
constexpr const char* kHeightKey = "MinimapCameraHeight";
// Each path both loads a sprite and gives it back to the sprite manager, so the two calls must use
// the same constant.
constexpr const char* kMiniMapMaskPath = "MinimapBackground1";
constexpr const char* kWorldMapMaskPath = "WorldmapMask";
constexpr const char* kWorldMapBackgroundPath = "WorldmapBackground1";
/// The plane template is this many units on a side.
constexpr float kPlaneSide = 10;
/// Frames between two looks for an icon that does not exist yet.
constexpr int kIconPollFrames = 5;

engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }

engine::Vector3 Blend(engine::Vector3 from, engine::Vector3 to, float t) {
    return {engine::Mathf::Lerp(from.x, to.x, t), engine::Mathf::Lerp(from.y, to.y, t),
            engine::Mathf::Lerp(from.z, to.z, t)};
}

engine::Vector2 Blend(engine::Vector2 from, engine::Vector2 to, float t) {
    return {engine::Mathf::Lerp(from.x, to.x, t), engine::Mathf::Lerp(from.y, to.y, t)};
}

/// The roots' size, anchored position and local angles blended towards one layout.
void BlendRoot(engine::RectTransform& root, engine::Vector2 size, engine::Vector3 position, engine::Vector3 angles,
               float t) {
    // Each call starts from the root's present state, so repeated calls slow down near the goal:
    // from 100 towards 200 with t = 0.1, the size goes to 110, then 119.
    root.sizeDelta = Blend(root.sizeDelta, size, t);
    engine::Vector3 at = Blend({root.anchoredPosition.x, root.anchoredPosition.y, 0}, position, t);
    root.anchoredPosition = {at.x, at.y};
    root.GetTransform().SetLocalEulerAngles(Blend(root.GetTransform().LocalEulerAngles(), angles, t));
}

}  // namespace

// ---- MiniMap ----

engine::Static<bool> MiniMap::isFullScreen;
// Shared with the map's items, which have no reference to the map itself. Awake fills them, so
// they are null until a map has woken.
engine::Static<engine::Ref<engine::Camera>> MiniMap::MiniMapCamera;
engine::Static<engine::Ref<engine::RectTransform>> MiniMap::MapUIRoot;
engine::Static<engine::Ref<engine::RectTransform>> MiniMap::MapUIItemRoot;

void MiniMap::Awake() {
    foundation::BehaviourBase::Awake();
    // Records the small layout while the root still has its scene values; after MapSize has begun
    // blending, a half-way layout would be taken.
    GetMiniMapSize();
    MiniMapCamera = MMCamera;
    MapUIRoot = MMUIRoot;
    MapUIItemRoot = MItemUIRoot;
    // The height set in the scene serves as the default when none is stored.
    height = Prefs().GetFloat(kHeightKey, height);
    if (closeButton) closeButton->SetActive(false);
    if (PlayerIcon) playerIconRect_ = &PlayerIcon->Rect();
}

void MiniMap::OnEnable() { MiniMapMaskHelper::onDrag->Add(this, &MiniMap::CameraPositionControllOnDrag); }

void MiniMap::OnDisable() { MiniMapMaskHelper::onDrag->Remove(this, &MiniMap::CameraPositionControllOnDrag); }

void MiniMap::OnDestroy() {
    MapTexture.reset();
    // Cleared only while it still names this map's camera, so a map that has registered since
    // keeps its own.
    if (MiniMapCamera.Get() == MMCamera) MiniMapCamera = nullptr;
}

void MiniMap::LateUpdate() {
    // Leaves only when both are missing. With just a camera the movement below is skipped, but the
    // zoom height is still applied.
    if (!m_Target && !MMCamera) return;
    float dt = engine::Time::Delta();
    // RotationControll uses m_Target and PositionControll uses MMCamera without a check of the
    // camera, so both depend on this condition.
    if (m_Target && MMCamera) {
        PositionControll(dt);
        RotationControll(dt);
        MapSize(dt);
    }
    ApplyHeight();
}

void MiniMap::SetMinimap() {
    if (m_Type == RenderType::Picture) CreateMapPlane();
    if (m_Mode == RenderMode::Mode3D) ConfigureCamera3D();
    // The match controller hides the map's parent when it wakes; the map shows again once it has
    // someone to follow.
    if (targetPlayerAvailable)
        if (engine::Transform* parent = GetTransform().Parent()) parent->Object().SetActive(true);
}

void MiniMap::EnableMinimap(bool enable) {
    if (m_Canvas) m_Canvas->Object().SetActive(enable);
}

void MiniMap::ToggleSize() {
    isFullScreen = !isFullScreen.Get();
    // Opens a new window of timeToResizeMap seconds in which MapSize moves the roots to the other
    // layout.
    resizeTimer_ = 0;
    // The search runs once, and a result of null is kept too.
    if (!maskHelperLooked_) {
        maskHelperLooked_ = true;
        maskHelper_ = GetTransform().Root().Object().GetComponentInChildren<MiniMapMaskHelper>(true);
    }
    if (isFullScreen.Get()) {
        // Not written to the preferences, so a height stored by ChangeHeight is still there when
        // the map becomes small again.
        height = maxHeight;
        if (maskHelper_) maskHelper_->OnChange(1);
    } else {
        height = Prefs().GetFloat(kHeightKey, height);
        if (maskHelper_) maskHelper_->OnChange(0);
    }
    if (closeButton) closeButton->SetActive(isFullScreen.Get());
    // Listeners get true when the map is now small and false when it is full screen.
    minimapSwitched(!isFullScreen.Get());
}

void MiniMap::ChangeHeight(bool up) {
    // The step is cut at the limit: with a maximum of 80 and a step of 5, a height of 78 becomes
    // 80.
    height = up ? std::min(height + static_cast<float>(scrollSensitivity), maxHeight)
                : std::max(height - static_cast<float>(scrollSensitivity), minHeight);
    Prefs().SetFloat(kHeightKey, height);
}

// Changes the flag alone; the height, the mask sprites, the close button and the resize window are
// handled in ToggleSize.
void MiniMap::ChangeMapSize(bool full) { isFullScreen = full; }

void MiniMap::ResetMapRotation() {
    // The rig carries the heading; its camera looks straight down below it.
    GetTransform().SetEulerAngles({0, 0, 0});
}

void MiniMap::GetMiniMapSize() {
    if (!MMUIRoot) return;
    MiniMapSize = MMUIRoot->sizeDelta;
    MiniMapPosition = {MMUIRoot->anchoredPosition.x, MMUIRoot->anchoredPosition.y, 0};
    MiniMapRotation = MMUIRoot->GetTransform().EulerAngles();
}

void MiniMap::GetFullMapSize() {
    // Takes the root's present layout as the full-screen one, so it has to be called while the
    // root is laid out that way.
    if (!MMUIRoot) return;
    FullMapSize = MMUIRoot->sizeDelta;
    FullMapPosition = {MMUIRoot->anchoredPosition.x, MMUIRoot->anchoredPosition.y, 0};
    FullMapRotation = MMUIRoot->GetTransform().EulerAngles();
}

void MiniMap::CreateMapPlane() {
    if (engine::LayerMask::LayerToName(kMapLayer) != "MiniMap") {
        foundation::DebugHelper::LogError(
            "MiniMap has not defined in Layer Mask list, please added this in place No. 10");
        if (MMUIRoot) MMUIRoot->Object().SetActive(false);
        SetEnabled(false);
    }
    if (!MapTexture) {
        // Without a texture there is nothing to put on the plane, so the map camera is turned off
        // and no plane is made.
        foundation::DebugHelper::LogError("Map Texture has not been allocated.");
        if (MMCamera) MMCamera->Object().SetActive(false);
        return;
    }
    if (!WorldSpace || !MapPlane) return;
    engine::Vector3 at = WorldSpace->GetTransform().LocalPosition();
    engine::Vector2 size = WorldSpace->sizeDelta;
    // The map camera sees this layer alone. The plane's layer is not set here, so the MapPlane
    // template must already be on it to be visible.
    if (MMCamera) MMCamera->cullingMask = 1u << kMapLayer;
    // Every other camera of the match leaves the map layer out.
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>(true))
        if (camera != MMCamera.Get()) camera->cullingMask &= ~(1u << kMapLayer);
    // A repeated call replaces the earlier plane instead of stacking a second one on it.
    if (plane_) engine::Destroy(plane_.Get());
    engine::SceneObject& plane = engine::Instantiate(*MapPlane);
    plane.SetActive(true);
    plane.GetTransform().SetLocalPosition(at);
    // Scales the template to the world area: an area of 200 by 150 gives 20 and 15.
    plane.GetTransform().SetLocalScale({size.x / kPlaneSide, 1, size.y / kPlaneSide});
    if (auto* renderer = plane.GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(CreateMaterial());
    plane_ = &plane;
}

std::shared_ptr<engine::Material> MiniMap::CreateMaterial() {
    // Works on a copy, so the texture and colours set below do not change the reference material
    // for its other users.
    auto material = ReferenceMat ? std::make_shared<engine::Material>(*ReferenceMat)
                                 : std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
    material->mainTexture = MapTexture;
    material->SetTexture("_EmissionMap", MapTexture);
    material->SetFloat("_EmissionScaleUI", EmissionAmount);
    material->SetColor("_EmissionColor", EmessiveColor);
    material->SetColor("_SpecColor", SpecularColor);
    return material;
}

void MiniMap::ConfigureCamera3D() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        // With no main camera, the last of the existing ones is used.
        std::vector<engine::Camera*> all = engine::Camera::AllCameras();
        camera = all.empty() ? nullptr : all.back();
    }
    if (!camera) {
        foundation::DebugHelper::LogWarning("Not to have found a camera to configure,please assign this.");
        return;
    }
    if (m_Canvas) {
        m_Canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        m_Canvas->cameraId = camera->GetInstanceID();
    }
    // This is set on the chosen camera itself, so it affects everything that camera draws, not
    // just the canvas.
    camera->nearClipPlane = 0.015f;
}

void MiniMap::PositionControll(float dt) {
    engine::Transform& rig = GetTransform();
    engine::Transform& target = m_Target ? *m_Target : rig;
    engine::Vector3 goal = rig.Position();
    engine::Vector3 targetAt = target.Position();
    goal.x = targetAt.x;
    goal.z = targetAt.z;
    if (m_Target && playerIconRect_ && MapUIRoot.Get()) {
        // Until the player is available, the icon marks the world's origin.
        engine::Vector3 seen = targetPlayerAvailable ? targetAt : engine::Vector3::Zero();
        engine::Vector3 on =
            MiniMapUtils::CalculateMiniMapPosition(MMCamera->WorldToViewportPoint(seen), *MapUIRoot.Get());
        playerIconRect_->anchoredPosition = {on.x, on.y};
    }
    // The rig's height depends on the zoom limits and on the target's own height, not on the
    // current zoom: with limits of 20 and 100 and a target at 3, it is 100 + 10 + 6 = 116.
    goal.y = maxHeight + minHeight * 0.5f + 2 * targetAt.y;
    // Covers a share of the way that grows with the frame time: a fifth at 0.02 s, all of it from
    // 0.1 s on. In full screen the rig stays put while the player icon above keeps moving.
    if (!isFullScreen.Get())
        rig.SetPosition(engine::Vector3::Lerp(rig.Position(), goal, engine::Mathf::Clamp01(dt * 10)));
}

void MiniMap::RotationControll(float dt) {
    engine::Transform& rig = GetTransform();
    engine::Vector3 current = rig.EulerAngles();
    // Only the heading comes from the target; the rig keeps its own tilt and roll.
    engine::Vector3 goal{current.x, m_Target->EulerAngles().y, current.z};
    if (!SmoothRotation) {
        rig.SetEulerAngles(goal);
        return;
    }
    if (PlayerIcon) {
        if (m_Mode == RenderMode::Mode2D)
            PlayerIcon->GetTransform().SetRotation(engine::Quaternion::Identity());
        else
            PlayerIcon->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
    // Angles wrap at 360, so a turn from 350 to 10 looks like -340 degrees. Blending would swing
    // the map the long way round, so in that case it jumps straight to the goal.
    if (goal.y - current.y > 180 || goal.y - current.y < -180) current = goal;
    rig.SetEulerAngles(Blend(current, goal, dt * LerpRotation));
}

void MiniMap::MapSize(float dt) {
    resizeTimer_ += dt;
    // Blending runs only for a while after a switch; later the roots are left alone.
    if (resizeTimer_ >= timeToResizeMap) return;
    float t = engine::Mathf::Clamp01(dt * LerpTransition);
    const bool full = isFullScreen.Get();
    // Both roots get the same layout, so icons under either one stay in line with the map.
    for (engine::RectTransform* root : {MMUIRoot.Get(), MItemUIRoot.Get()}) {
        if (!root) continue;
        if (full)
            BlendRoot(*root, FullMapSize, FullMapPosition, FullMapRotation, t);
        else
            BlendRoot(*root, MiniMapSize, MiniMapPosition, MiniMapRotation, t);
    }
}

void MiniMap::ApplyHeight() {
    // The zoom height is how much of the maze the camera takes in: half the view's side.
    if (MMCamera && MMCamera->orthographic) MMCamera->orthographicSize = height;
}

void MiniMap::CameraPositionControllOnDrag(engine::PointerEventData&) {}

// ---- MiniMapUtils ----

engine::Vector3 MiniMapUtils::CalculateMiniMapPosition(engine::Vector3 viewportPoint,
                                                       const engine::RectTransform& rect) {
    // Viewport coordinates run from 0 to 1, while the result is measured from the rect's centre.
    // On a 200 by 200 rect, (0.75, 0.5) gives (50, 0). Nothing is clamped: a viewport x of 1.2
    // gives 140, outside the rect.
    engine::Vector2 size = rect.Size();
    return {viewportPoint.x * size.x - size.x * 0.5f, viewportPoint.y * size.y - size.y * 0.5f, 0};
}

// ---- MiniMapMaskHelper ----

engine::Static<engine::Event<MiniMapMaskHelper::DragDetected>> MiniMapMaskHelper::onDrag;

void MiniMapMaskHelper::Start() { LoadMiniMapTextures(); }

void MiniMapMaskHelper::OnDestroy() {
    // Whatever is still held goes back to the loader.
    if (MiniMapMask) UnLoadMiniMapTextures();
    if (WorldMapMask || WorldMapBackGround) UnLoadFullMapTextures();
}

void MiniMapMaskHelper::OnChange(int full) {
    // Only 1 means full screen; any other value selects the small map. The old set is released
    // before the new one loads, so the two are not held together.
    if (full == 1) {
        UnLoadMiniMapTextures();
        LoadFullMapTextures();
        if (engine::Image* own = GetComponent<engine::Image>()) own->sprite = WorldMapMask;
        if (Background) Background->sprite = WorldMapBackGround;
    } else {
        UnLoadFullMapTextures();
        LoadMiniMapTextures();
        if (engine::Image* own = GetComponent<engine::Image>()) own->sprite = MiniMapMask;
        if (Background) Background->sprite = MiniMapMask;
    }
}

void MiniMapMaskHelper::OnDrag(engine::PointerEventData& e) {
    if (!onDrag->Empty()) (*onDrag)(e);
}

void MiniMapMaskHelper::LoadMiniMapTextures() {
    // A mask already held is not loaded again, which keeps one load for each RemoveSprite.
    if (MiniMapMask) return;
    foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get();
    if (!sprites) return;
    MiniMapMask = sprites->LoadSpriteAtPath(kMiniMapMaskPath);
    if (engine::Image* own = GetComponent<engine::Image>()) own->sprite = MiniMapMask;
    if (Background) Background->sprite = MiniMapMask;
}

void MiniMapMaskHelper::UnLoadMiniMapTextures() {
    // The images let go first, even when no mask is held, so none still shows the sprite when it
    // goes back to the manager.
    if (engine::Image* own = GetComponent<engine::Image>()) own->sprite = nullptr;
    if (Background) Background->sprite = nullptr;
    if (!MiniMapMask) return;
    MiniMapMask.reset();
    if (foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get())
        sprites->RemoveSprite(kMiniMapMaskPath);
}

void MiniMapMaskHelper::LoadFullMapTextures() {
    foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get();
    if (!sprites) return;
    // The two sprites are checked separately, so one that failed to load is tried again next time.
    // OnChange puts them on the images.
    if (!WorldMapMask) WorldMapMask = sprites->LoadSpriteAtPath(kWorldMapMaskPath);
    if (!WorldMapBackGround) WorldMapBackGround = sprites->LoadSpriteAtPath(kWorldMapBackgroundPath);
}

void MiniMapMaskHelper::UnLoadFullMapTextures() {
    if (engine::Image* own = GetComponent<engine::Image>()) own->sprite = nullptr;
    if (Background) Background->sprite = nullptr;
    foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get();
    if (WorldMapMask) {
        WorldMapMask.reset();
        if (sprites) sprites->RemoveSprite(kWorldMapMaskPath);
    }
    if (WorldMapBackGround) {
        WorldMapBackGround.reset();
        if (sprites) sprites->RemoveSprite(kWorldMapBackgroundPath);
    }
}

// ---- MinimapCameraController ----

void MinimapCameraController::Awake() {
    camera_ = GetComponentInChildren<engine::Camera>(true);
    if (!camera_) return;
    // Remembered so that OnDisable can undo the shifts made while the controller was active.
    startPosition_ = camera_->GetTransform().LocalPosition();
    targetPosition_ = startPosition_;
}

void MinimapCameraController::LateUpdate() {
    if (!camera_) return;
    float dt = engine::Time::Delta();
    engine::Transform& eye = camera_->GetTransform();
    engine::Vector3 at = eye.LocalPosition();
    // The target is worked out anew from the present position: a delta of 3 at 0.02 s and a speed
    // of 5 puts it 0.3 further on.
    targetPosition_ = {at.x + delta_.x * dt * transitionSpeed, at.y + delta_.y * dt * transitionSpeed, at.z};
    eye.SetLocalPosition({engine::Mathf::SmoothDamp(at.x, targetPosition_.x, velocity_.x, smoothTime, dt),
                          engine::Mathf::SmoothDamp(at.y, targetPosition_.y, velocity_.y, smoothTime, dt),
                          engine::Mathf::SmoothDamp(at.z, targetPosition_.z, velocity_.z, smoothTime, dt)});
    // A delta counts for one frame; if it stayed, a single drag would keep pushing the target.
    delta_ = engine::Vector2::Zero();
}

void MinimapCameraController::OnDisable() {
    if (camera_) camera_->GetTransform().SetLocalPosition(startPosition_);
    // Speed left over from the last shift would otherwise carry into the next time the controller
    // is enabled.
    velocity_ = engine::Vector3::Zero();
}

// The second value ends up in delta_.y, which LateUpdate applies to the camera's local y.
void MinimapCameraController::SetDeltaPosition(float x, float z) { delta_ = {x, z}; }

// ---- MiniMapIconItem ----

void MiniMapIconItem::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &Object().AddComponent<engine::CanvasGroup>();
    // The icon keeps its own alpha and interactivity, whatever groups above it are set to.
    canvasGroup->ignoreParentGroups = true;
    canvasGroup->alpha = 1;
}

void MiniMapIconItem::ChangeToIcon(std::shared_ptr<engine::Sprite> sprite) {
    // A null sprite leaves the present picture in place.
    if (sprite && TargetGrapihc) TargetGrapihc->sprite = std::move(sprite);
}

void MiniMapIconItem::DestroyIcon(bool immediate) { DestroyIcon(immediate, DeathIcon); }

void MiniMapIconItem::DestroyIcon(bool immediate, std::shared_ptr<engine::Sprite> sprite) {
    if (immediate) {
        engine::Destroy(Object());
        return;
    }
    // The new picture stays visible for DestroyIn seconds before the icon goes.
    if (TargetGrapihc && sprite) TargetGrapihc->sprite = std::move(sprite);
    engine::Destroy(Object(), DestroyIn);
}

void MiniMapIconItem::GetInfoItem(const std::string& info) {
    if (InfoText) InfoText->text = info;
}

void MiniMapIconItem::DelayStart(float d) {
    delay = d;
    engine::Timing::Run(FadeIcon(d)).CancelWith(*this);
}

engine::Sequence MiniMapIconItem::FadeIcon(float d) { co_await engine::Seconds(d); }

// ---- MiniMapItem ----

void MiniMapItem::Start() { engine::Timing::Run(CreateIconAfterStart()).CancelWith(*this); }

void MiniMapItem::OnDestroy() {
    match::GameManager::gameRestart->Remove(this, &MiniMapItem::OnGameRestart);
    // The icon hangs under a map root, not under this object, so it would outlive the item.
    if (graphic_) engine::Destroy(graphic_.Get());
}

void MiniMapItem::LateUpdate() {
    // The icon stands where its object is on the map camera's view, so it follows the object and
    // turns with the map.
    if (!graphicRect_ || !hasTarget_ || !Target) return;
    engine::Camera* camera = MiniMap::MiniMapCamera.Get().Get();
    // The anchored position is relative to the parent, so the parent's rect must be the one used
    // for the conversion.
    engine::RectTransform* root = graphicRect_->ParentRect();
    if (!camera || !root) return;
    engine::Vector3 on =
        MiniMapUtils::CalculateMiniMapPosition(camera->WorldToViewportPoint(Target->Position()), *root);
    graphicRect_->anchoredPosition = {on.x, on.y};
}

void MiniMapItem::OnPlayerDied() { ChangeToDeathIcon(); }

void MiniMapItem::OnPlayerRespawn() { ChangeToEnemyIcon(); }

void MiniMapItem::OnGameRestart() { ChangeToEnemyIcon(); }

void MiniMapItem::HideItem() {
    if (graphic_) graphic_->SetActive(false);
}

void MiniMapItem::ShowItem() {
    if (graphic_) graphic_->SetActive(true);
}

void MiniMapItem::HideItemAsync() {
    // The icon is created only after Start, so a request that comes earlier waits in a sequence
    // until there is one to hide.
    if (graphic_) {
        graphic_->SetActive(false);
        return;
    }
    engine::Timing::Run(HideWhenIconExists()).CancelWith(*this);
}

void MiniMapItem::SetIconColor(const engine::Color& color) {
    if (graphicImage_) graphicImage_->color = color;
}

void MiniMapItem::DestroyItem(bool immediate) {
    if (!graphic_) return;
    MiniMapIconItem* icon = graphic_->GetComponent<MiniMapIconItem>();
    // An icon without the component has no delayed removal, so it is destroyed at once even when
    // immediate is false.
    if (!icon) {
        engine::Destroy(graphic_.Get());
        return;
    }
    // The item's own death picture takes precedence; without one, the icon falls back to its own
    // DeathIcon.
    if (!DeathIcon || immediate)
        icon->DestroyIcon(immediate);
    else
        icon->DestroyIcon(false, DeathIcon);
}

engine::Sequence MiniMapItem::CreateIconAfterStart() {
    // Kept before any death changes Size; both icon changes compute from this value.
    aliveSize_ = Size;
    // The root is set in MiniMap::Awake, so the map has to be awake by now for this item to get an
    // icon.
    if (MiniMap::MapUIRoot.Get()) CreateIcon();
    co_await engine::Seconds(2);
    match::GameManager::gameRestart->Add(this, &MiniMapItem::OnGameRestart);
}

engine::Sequence MiniMapItem::HideWhenIconExists() {
    while (!graphic_) co_await engine::Frames(kIconPollFrames);
    graphic_->SetActive(false);
}

void MiniMapItem::CreateIcon() {
    if (!GraphicPrefab) return;
    // Icons in the mask area go under the map root, the others under the separate item root.
    engine::RectTransform* root = inMaskArea ? MiniMap::MapUIRoot.Get().Get() : MiniMap::MapUIItemRoot.Get().Get();
    engine::SceneObject& icon = engine::Instantiate(*GraphicPrefab);
    graphic_ = &icon;
    graphicImage_ = icon.GetComponent<engine::Image>();
    graphicRect_ = icon.GetComponent<engine::RectTransform>();
    // The colour is applied only together with an own picture; otherwise the prefab keeps both of
    // its own.
    if (graphicImage_ && Icon) {
        graphicImage_->sprite = Icon;
        graphicImage_->color = IconColor;
    }
    if (root) icon.GetTransform().SetParent(&root->GetTransform(), false);
    if (graphicRect_) {
        graphicRect_->anchoredPosition = engine::Vector2::Zero();
        graphicRect_->sizeDelta = {Size, Size};
    }
    icon.SetActive(true);
    MiniMapIconItem* item = icon.GetComponent<MiniMapIconItem>();
    if (item && item->canvasGroup) item->canvasGroup->interactable = isInteractable;
    // With no target assigned, the icon follows the item's own object.
    if (!Target) Target = &GetTransform();
    hasTarget_ = Target != nullptr;
    StartEffect();
    if (item) {
        item->DelayStart(RenderDelay);
        item->GetInfoItem(InfoItem);
    }
}

void MiniMapItem::StartEffect() {
    if (!graphic_) return;
    engine::Animator* animator = graphic_->GetComponent<engine::Animator>();
    if (!animator || !animator->IsInitialized()) return;
    // The animator picks its animation by the integer "Type"; effects other than these two leave
    // it unchanged.
    if (m_Effect == ItemEffect::Fade) animator->SetInteger("Type", 1);
    if (m_Effect == ItemEffect::Pulsing) animator->SetInteger("Type", 2);
}

void MiniMapItem::ChangeToDeathIcon() {
    if (!graphic_) return;
    if (graphicImage_ && DeathIcon) graphicImage_->sprite = DeathIcon;
    // Grows from the living size, not from Size, so two deaths in a row do not add up: 20 becomes
    // 30 and stays 30.
    Size = aliveSize_ + 10;
    if (graphicRect_) graphicRect_->sizeDelta = {Size, Size};
}

void MiniMapItem::ChangeToEnemyIcon() {
    if (!graphic_) return;
    if (graphicImage_ && Icon) graphicImage_->sprite = Icon;
    Size = aliveSize_;
    if (graphicRect_) graphicRect_->sizeDelta = {Size, Size};
}

// ---- MinimapsItemsController ----

void MinimapsItemsController::Awake() {
    playerManager_ = GetComponent<player::PlayerManager>();
    // The squared value spares a square root when distances are compared. SetAllowedDistance
    // updates both fields, so a change to _allowedDistance alone would leave them apart.
    allowedDistanceSquared_ = _allowedDistance * _allowedDistance;
}

void MinimapsItemsController::Start() { engine::Timing::Run(SubscribeAfter(2)).CancelWith(*this); }

void MinimapsItemsController::OnDestroy() {
    match::GameManager::gameRestart->Remove(this, &MinimapsItemsController::OnGameRestart);
    match::GameManager::cameraModeChanged->Remove(this, &MinimapsItemsController::OnCameraModeChanged);
    StopShowItemsOnMinimap();
}

void MinimapsItemsController::SetAllowedDistance(float distance) {
    _allowedDistance = distance;
    allowedDistanceSquared_ = distance * distance;
}

void MinimapsItemsController::StartShowItemsOnMinimap() {
    routine_ = StartCoroutine(ShowItemsOnMinimap());
    routine_.CancelWith(*this);
}

void MinimapsItemsController::StopShowItemsOnMinimap() {
    // An id of 0 means no routine is held. The handle is reset below, so a second stop, as from
    // OnDestroy after a disable, does nothing.
    if (!routine_.Id()) return;
    routine_.Kill();
    routine_ = {};
}

void MinimapsItemsController::EnableMinimapItemController() {
    SetEnabled(true);
    StartShowItemsOnMinimap();
}

void MinimapsItemsController::DisableMinimapItemController() {
    StopShowItemsOnMinimap();
    SetEnabled(false);
}

void MinimapsItemsController::OnPlayerDied() {}
void MinimapsItemsController::OnPlayerRespawn() {}
void MinimapsItemsController::OnGameRestart() {}
void MinimapsItemsController::OnCameraModeChanged() {}

engine::Sequence MinimapsItemsController::SubscribeAfter(float seconds) {
    co_await engine::Seconds(seconds);
    match::GameManager::gameRestart->Add(this, &MinimapsItemsController::OnGameRestart);
    match::GameManager::cameraModeChanged->Add(this, &MinimapsItemsController::OnCameraModeChanged);
}

engine::Sequence MinimapsItemsController::ShowItemsOnMinimap() {
    // The check shows and hides nothing: the items follow their objects themselves.
    [[maybe_unused]] engine::Wait wait = engine::Seconds(checkInterval);
    co_return;
}

// ---- MinimapMaGateNuBhavishya ----

void MinimapMaGateNuBhavishya::Awake() { GateNubhavishyaNakkiKaro(); }

void MinimapMaGateNuBhavishya::GateNubhavishyaNakkiKaro() {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    // With no mode manager the gate counts as allowed to open, and its icon stays.
    const bool mayOpen = !modes || modes->gameModeBehaviourContext->CanOpenGate();
    if (!mayOpen)
        if (MiniMapItem* item = GetComponent<MiniMapItem>()) {
            item->HideItemAsync();
            // Takes an existing icon along, since MiniMapItem::OnDestroy destroys it.
            engine::Destroy(*item);
        }
    // The decision is made once, so the component removes itself and leaves the object in place.
    engine::Destroy(*this);
}

}  // namespace hud
