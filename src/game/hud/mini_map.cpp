#include "game/hud/mini_map.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_manager.h"

namespace hud {

// ---- MiniMap ----

engine::Static<bool> MiniMap::isFullScreen;
engine::Static<engine::Ref<engine::Camera>> MiniMap::MiniMapCamera;
engine::Static<engine::Ref<engine::RectTransform>> MiniMap::MapUIRoot;
engine::Static<engine::Ref<engine::RectTransform>> MiniMap::MapUIItemRoot;

void MiniMap::Awake() {
    // TODO: issue 8 records the minimap layout, publishes the camera and roots and reads the saved height.
}

void MiniMap::OnEnable() {
    // TODO: issue 8 subscribes the drag handler to the mask.
}

void MiniMap::OnDisable() {
    // TODO: issue 8 removes the drag handler.
}

void MiniMap::OnDestroy() {
    // TODO: issue 8 clears the map picture.
}

void MiniMap::LateUpdate() {
    // TODO: issue 8 follows the target, turns with it and blends the layout.
}

// TODO: issue 8 builds the minimap.
void MiniMap::SetMinimap() {}

void MiniMap::EnableMinimap(bool enable) {
    // TODO: issue 8 shows or hides the map canvas's object.
}

void MiniMap::ToggleSize() {
    // TODO: issue 8 switches between the minimap and the world map.
}

void MiniMap::ChangeHeight(bool up) {
    // TODO: issue 8 steps the zoom height and saves it.
}

void MiniMap::ChangeMapSize(bool full) {
    // TODO: issue 8 sets isFullScreen.
}

void MiniMap::ResetMapRotation() {
    // TODO: issue 8 turns the rig back to look straight down.
}

void MiniMap::GetMiniMapSize() {
    // TODO: issue 8 records the roots' layout as the minimap's.
}

void MiniMap::GetFullMapSize() {
    // TODO: issue 8 records the roots' layout as the world map's.
}

void MiniMap::CreateMapPlane() {
    // TODO: issue 8 lays the maze's picture on a plane of the map layer.
}

std::shared_ptr<engine::Material> MiniMap::CreateMaterial() {
    // TODO: issue 8 copies the reference material with the map picture.
    return nullptr;
}

void MiniMap::ConfigureCamera3D() {
    // TODO: issue 8 binds the canvas to the main camera.
}

void MiniMap::PositionControll(float dt) {
    // TODO: issue 8 moves the rig over the target and places the player icon.
}

void MiniMap::RotationControll(float dt) {
    // TODO: issue 8 turns the rig with the target's heading.
}

void MiniMap::MapSize(float dt) {
    // TODO: issue 8 blends the roots towards the current layout.
}

void MiniMap::CameraPositionControllOnDrag(engine::PointerEventData& e) {}

// ---- MiniMapUtils ----

engine::Vector3 MiniMapUtils::CalculateMiniMapPosition(engine::Vector3 viewportPoint,
                                                       const engine::RectTransform& rect) {
    // TODO: issue 8 maps the viewport point onto the rectangle around its centre.
    return {};
}

// ---- MiniMapMaskHelper ----

engine::Static<engine::Event<void(engine::PointerEventData&)>> MiniMapMaskHelper::onDrag;

void MiniMapMaskHelper::Start() {
    // TODO: issue 8 loads the minimap's mask.
}

void MiniMapMaskHelper::OnChange(int full) {
    // TODO: issue 8 swaps the mask and background sprites.
}

void MiniMapMaskHelper::OnDrag(engine::PointerEventData& e) {
    // TODO: issue 8 raises onDrag.
}

void MiniMapMaskHelper::LoadMiniMapTextures() {
    // TODO: issue 8 loads "MinimapBackground1".
}

void MiniMapMaskHelper::UnLoadMiniMapTextures() {
    // TODO: issue 8 releases "MinimapBackground1".
}

void MiniMapMaskHelper::LoadFullMapTextures() {
    // TODO: issue 8 loads "WorldmapMask" and "WorldmapBackground1".
}

void MiniMapMaskHelper::UnLoadFullMapTextures() {
    // TODO: issue 8 releases "WorldmapMask" and "WorldmapBackground1".
}

// ---- MinimapCameraController ----

void MinimapCameraController::Awake() {
    // TODO: issue 8 finds the camera and records its start position.
}

void MinimapCameraController::LateUpdate() {
    // TODO: issue 8 smooths the camera towards the requested delta.
}

void MinimapCameraController::OnDisable() {
    // TODO: issue 8 puts the camera back at its start position.
}

void MinimapCameraController::SetDeltaPosition(float x, float z) {
    // TODO: issue 8 stores the delta for the next frame.
}

// ---- MiniMapIconItem ----

void MiniMapIconItem::Awake() {
    // TODO: issue 8 takes or adds the icon's group at full opacity.
}

void MiniMapIconItem::ChangeToIcon(std::shared_ptr<engine::Sprite> sprite) {
    // TODO: issue 8 puts the sprite on the icon.
}

void MiniMapIconItem::DestroyIcon(bool immediate) {
    // TODO: issue 8 destroys the icon, at once or after the death sprite.
}

void MiniMapIconItem::DestroyIcon(bool immediate, std::shared_ptr<engine::Sprite> sprite) {
    // TODO: issue 8 destroys the icon, at once or after the given sprite.
}

void MiniMapIconItem::GetInfoItem(const std::string& info) {
    // TODO: issue 8 writes the info text.
}

void MiniMapIconItem::DelayStart(float d) {
    // TODO: issue 8 runs the start delay.
}

engine::Sequence MiniMapIconItem::FadeIcon(float d) {
    // TODO: issue 8 waits out the start delay.
    co_return;
}

// ---- MiniMapItem ----

void MiniMapItem::Start() {
    // TODO: issue 8 creates the icon and subscribes to the match restart.
}

void MiniMapItem::OnDestroy() {
    // TODO: issue 8 destroys the icon and drops the subscription.
}

// TODO: issue 8 builds the icons; until then there is none to change.
void MiniMapItem::OnPlayerDied() {}

void MiniMapItem::OnPlayerRespawn() {
    // TODO: issue 8 shows the enemy icon at the alive size.
}

void MiniMapItem::OnGameRestart() {
    // TODO: issue 8 shows the enemy icon at the alive size.
}

void MiniMapItem::HideItem() {
    // TODO: issue 8 deactivates the icon.
}

void MiniMapItem::ShowItem() {
    // TODO: issue 8 activates the icon.
}

void MiniMapItem::HideItemAsync() {
    // TODO: issue 8 hides the icon once it exists.
}

void MiniMapItem::SetIconColor(const engine::Color& color) {
    // TODO: issue 8 tints the icon.
}

void MiniMapItem::DestroyItem(bool immediate) {
    // TODO: issue 8 destroys the icon.
}

engine::Sequence MiniMapItem::CreateIconAfterStart() {
    // TODO: issue 8 creates the icon and subscribes to the restart 2 s later.
    co_return;
}

engine::Sequence MiniMapItem::HideWhenIconExists() {
    // TODO: issue 8 checks every 5 frames for the icon and hides it.
    co_return;
}

void MiniMapItem::CreateIcon() {
    // TODO: issue 8 makes the icon from its template under the map's roots.
}

void MiniMapItem::StartEffect() {
    // TODO: issue 8 starts the icon's animation.
}

void MiniMapItem::ChangeToDeathIcon() {
    // TODO: issue 8 shows the death sprite, 10 larger.
}

void MiniMapItem::ChangeToEnemyIcon() {
    // TODO: issue 8 shows the normal sprite at the alive size.
}

// ---- MinimapsItemsController ----

void MinimapsItemsController::Awake() {
    // TODO: issue 8 keeps the player hub and the allowed distance's square.
}

void MinimapsItemsController::Start() {
    // TODO: issue 8 subscribes to the restart and camera-mode changes 2 s later.
}

void MinimapsItemsController::OnDestroy() {
    // TODO: issue 8 removes both subscriptions and stops the routine.
}

void MinimapsItemsController::SetAllowedDistance(float distance) {
    // TODO: issue 8 stores the square beside the distance.
    _allowedDistance = distance;
}

void MinimapsItemsController::StartShowItemsOnMinimap() {
    // TODO: issue 8 starts the check routine.
}

void MinimapsItemsController::StopShowItemsOnMinimap() {
    // TODO: issue 8 stops the check routine.
}

void MinimapsItemsController::EnableMinimapItemController() {
    // TODO: issue 8 enables the controller and starts the routine.
}

void MinimapsItemsController::DisableMinimapItemController() {
    // TODO: issue 8 stops the routine and disables the controller.
}

void MinimapsItemsController::OnPlayerDied() {}
void MinimapsItemsController::OnPlayerRespawn() {}
void MinimapsItemsController::OnGameRestart() {}
void MinimapsItemsController::OnCameraModeChanged() {}

engine::Sequence MinimapsItemsController::SubscribeAfter(float seconds) {
    // TODO: issue 8 subscribes the handlers after the wait.
    co_return;
}

engine::Sequence MinimapsItemsController::ShowItemsOnMinimap() {
    // TODO: issue 8 prepares the check's wait and ends.
    co_return;
}

// ---- MinimapMaGateNuBhavishya ----

void MinimapMaGateNuBhavishya::Awake() {
    // TODO: issue 8 decides the gate's icon, then removes this component.
}

void MinimapMaGateNuBhavishya::GateNubhavishyaNakkiKaro() {
    // TODO: issue 8 hides and removes the gate's icon where players may not open the gate.
}

}  // namespace hud
