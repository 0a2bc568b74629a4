// The HUD's controls: posture and camera buttons, the consumable panel and its items, the med kit,
// the dropped-gun prompt and the detonation button.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/clock.h"
#include "engine/core/tween.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/weapon_indicators.h"
#include "game/match/game_manager.h"
#include "game/player/camera_commands.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/player/remote_values.h"
#include "game/services/analytics.h"
#include "game/weapons/weapons_input_trigger.h"

namespace hud {

namespace {

constexpr const char* kPulsePistol = "PulsePistol";
constexpr const char* kFragGrenade = "FragGrenade";
constexpr const char* kRemoteC4 = "RemoteC4";

constexpr float kPostureSwapDelay = 0.1f;
constexpr float kPanelSlideTime = 0.5f;
constexpr int kCameraChangeLastSeconds = 6;  ///< the view stays as it is this near the round's end
constexpr float kMedKitShrinkTime = 0.5f;
constexpr float kDetonationHalfCycle = 0.25f;
constexpr float kProPackPulseHalf = 0.5f;
constexpr float kProPackPulsePause = 0.1f;
constexpr float kProPackPulseScale = 1.1f;
constexpr const char* kGunImageFolder = "GunImage/";

// Local x of the consumable panel: closed, then open with 0 to 3 items hidden.
constexpr float kClosedX = 590, kClosedWideX = 702;
constexpr std::array<float, 4> kOpenX{400, 447, 495, 545};
constexpr std::array<float, 4> kOpenWideX{515, 555, 605, 656};
// Local x of the mission panel, closed and open.
constexpr float kMissionClosedX = -660, kMissionOpenX = -400;
constexpr float kMissionClosedWideX = -772, kMissionOpenWideX = -512;

frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }

/// The HUD item that holds a count text (its parent), or null.
engine::SceneObject* ItemOf(const engine::Ref<engine::Text>& countText) {
    engine::Text* text = countText.Get();
    return text ? text->Object().Parent() : nullptr;
}

void ShowItem(const engine::Ref<engine::Text>& countText, bool show) {
    if (engine::SceneObject* item = ItemOf(countText)) item->SetActive(show);
}

void ShowCount(const engine::Ref<engine::Text>& countText, int count) {
    if (engine::Text* text = countText.Get()) text->text = std::to_string(count);
}

template <class T>
void ShowObjectOf(const engine::Ref<T>& widget, bool show) {
    if (T* w = widget.Get()) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            w->SetActive(show);
        else
            w->Object().SetActive(show);
    }
}

engine::RectTransform* RectOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

/// The local player's health in per cent of its maximum, or a negative value without one.
float LocalHealth() {
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    player::PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
    player::PlayerHealth* health = local ? local->playerHealth.Get() : nullptr;
    return health ? health->Health() : -1;
}

foundation::GameData* Progress() {
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    return data ? &data->Gamedata() : nullptr;
}

/// Whether one more med kit may be used in this life (owned, and within the limit when it applies).
bool MedKitAllowed(int usedInLife) {
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    foundation::GameData* progress = Progress();
    if (!data || !progress || progress->MedKit() < 1) return false;
    return !data->medKitUsageLimitApplied || usedInLife < data->medKitUsageLimit;
}

}  // namespace

void InGamePlayUi::CanvasResolutionsSet() {
    const frontend::CanvasResolutions* screens = frontend::CanvasResolutions::Instance.Get().Get();
    const bool wide = screens && screens->isDeviceBiggerResolution;
    Explo_closeValue = wide ? kClosedWideX : kClosedX;
    missionCloseValue = wide ? kMissionClosedWideX : kMissionClosedX;
    missionOpenValue = wide ? kMissionOpenWideX : kMissionOpenX;
    // The panel's positions are counted from a frame whose origin lies as far inside the right
    // edge as the panel opens to with nothing hidden, so they hold on any screen width.
    if (engine::RectTransform* panel = RectOf(explosiveMenu))
        if (engine::SceneObject* frame = panel->Object().Parent())
            if (auto* frameRect = frame->GetComponent<engine::RectTransform>())
                frameRect->anchoredPosition.x = -(wide ? kOpenWideX[0] : kOpenX[0]);
    // A closed panel waits at this screen class's closed place, wholly off the screen.
    if (engine::RectTransform* panel = RectOf(explosiveMenu); panel && !_explosive) {
        engine::Vector2 at = panel->LocalPosition();
        at.x = Explo_closeValue;
        panel->SetLocalPosition(at);
    }
    // The mission panel's frame likewise lies as far inside the left edge as the panel opens to.
    if (engine::RectTransform* panel = missionPanel.Get()) {
        if (engine::SceneObject* frame = panel->Object().Parent())
            if (auto* frameRect = frame->GetComponent<engine::RectTransform>())
                frameRect->anchoredPosition.x = -missionOpenValue;
        if (!_mission) {
            engine::Vector2 at = panel->LocalPosition();
            at.x = missionCloseValue;
            panel->SetLocalPosition(at);
        }
    }
    engine::Ref<InGamePlayUi> self(*this);
    explosivePanel = [self, wide] {
        InGamePlayUi* hud = self.Get();
        if (!hud) return;
        const int hidden = hud->AmmoExplosiveCounter();
        if (hidden >= 0 && hidden < static_cast<int>(kOpenX.size()))
            hud->Explo_openValue = (wide ? kOpenWideX : kOpenX)[static_cast<std::size_t>(hidden)];
        if (hud->_explosive) hud->ExplosiveMenuOpen();
    };
}

void InGamePlayUi::OnCrouchButtonClicked() {
    engine::Ref<InGamePlayUi> self(*this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            if (!self) return;
            ShowObjectOf(self->crouchButton, false);
            ShowObjectOf(self->standbutton, true);
        },
        kPostureSwapDelay);
}

void InGamePlayUi::OnStandButtonClicked() {
    engine::Ref<InGamePlayUi> self(*this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            if (!self) return;
            ShowObjectOf(self->standbutton, false);
            ShowObjectOf(self->crouchButton, true);
        },
        kPostureSwapDelay);
}

void InGamePlayUi::OnChangeCameraViewButtonClicked() {
    const match::GameManager* controller = match::GameManager::Instance.Get().Get();
    if (!controller || controller->secondsRemainingInRound <= kCameraChangeLastSeconds) return;
    if (!cameraModeChangerCommand) cameraModeChangerCommand = std::make_shared<player::NextCameraModeComand>();
    cameraModeChangerCommand->Execute();
}

void InGamePlayUi::EnableCameraChangeButton(bool show) {
    if (engine::Button* button = cameraChangeButton.Get())
        if (engine::SceneObject* group = button->Object().Parent()) group->SetActive(show);
}

void InGamePlayUi::ManageButtonsOnEnable() {
    if (engine::Button* button = cameraChangeButton.Get()) button->interactable = false;
    ShowObjectOf(gunStatus, false);
    engine::Ref<engine::Button> camera = cameraChangeButton;
    engine::Ref<GunStatusShower> status = gunStatus;
    // Free: the spawn shield ends whatever the HUD does meanwhile.
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [camera, status] {
            if (camera) camera->interactable = true;
            ShowObjectOf(status, true);
        },
        static_cast<float>(player::RemoteValues::ShieldTimer()));
}

void InGamePlayUi::OnFreezeTimeStart() { ManageButtonsOnEnable(); }

void InGamePlayUi::SetAmmoExplosiveCounter(int count) {
    ammoExplosiveCounter = count;
    if (explosivePanel) explosivePanel();
}

void InGamePlayUi::ExplosiveMenuOpen() {
    engine::RectTransform* panel = RectOf(explosiveMenu);
    if (!panel) return;
    engine::Ref<InGamePlayUi> self(*this);
    const bool closing = _explosive;
    engine::MoveLocalX(engine::Tweening(), *panel, closing ? Explo_closeValue : Explo_openValue, kPanelSlideTime)
        .SetEase(closing ? engine::Ease::OutBack : engine::Ease::InBack)
        .OnComplete([self, closing] {
            if (!self) return;
            ShowObjectOf(self->menuOpen, closing);
            ShowObjectOf(self->menuClose, !closing);
            self->_explosive = !closing;
        });
}

void InGamePlayUi::CloseExplosiveMenu() {
    if (_explosive) ExplosiveMenuOpen();
}

void InGamePlayUi::NonLauncherWeaponButtonClicked(const std::string& weaponName) {
    OnNonLauncherWeaponRequested(weaponName);
    if (frontend::MainMenuManager* menu = Menu()) menu->OnNonLauncherWeaponUsedEvent(weaponName);
    services::Analytics::LogInGameItemClick(weaponName);
    CloseExplosiveMenu();
}

void InGamePlayUi::ThrowGrenadeButtonClicked() {
    // A grenade goes from whatever gun is in hand: asking for the thrower as a weapon would put a
    // gun that cannot fire in the player's hand.
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    player::PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
    if (local && local->IsAlive())
        if (weapons::WeaponsInputTrigger* input = local->inputTrigger.Get()) input->OnThrowGrenadePressed();
    if (frontend::MainMenuManager* menu = Menu()) menu->OnNonLauncherWeaponUsedEvent(kFragGrenade);
    services::Analytics::LogInGameItemClick(kFragGrenade);
    CloseExplosiveMenu();
}

void InGamePlayUi::OnNonLauncherWeaponRequested(const std::string& weaponName) {
    nonLauncherWeaponRequested(weaponName);
}

void InGamePlayUi::OnMedkitUsed() { medKitUsed(); }

void InGamePlayUi::SetNonLauncherIconsAndCounts() {
    ShowObjectOf(gunPickupMenu, false);
    ShowItem(pulsepistolText, true);
    ShowItem(fragGranadeText, true);
    ShowItem(remoterText, true);
    Explo_openValue = kClosedX;
    ShowObjectOf(menuOpen, true);
    ShowObjectOf(menuClose, false);
    SetAmmoExplosiveCounter(0);
    frontend::MainMenuManager* menu = Menu();
    if (menu) {
        menu->ResetPulsePistolApplicableUsageLimit();
        menu->ResetFragGrenadeApplicableUsageLimit();
        menu->ResetRemoterApplicableUsageLimit();
    }
    CheckExplosiveCount();
    SetGrenadeAndRemoterC4CountsInUI();
    if (menu) ShowCount(pulsepistolText, menu->ppApplicableUsageLimit);

    // The count still holds the last life's uses on a respawn ("not above" keeps the button).
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    foundation::GameData* progress = Progress();
    const bool medKit = data && progress && progress->MedKit() >= 1 && medKitUsageCount <= data->medKitUsageLimit;
    if (engine::Button* button = addHealthButton.Get()) {
        button->Object().SetActive(medKit);
        if (medKit) button->GetTransform().SetLocalScale(engine::Vector3::One());
    }
}

void InGamePlayUi::CheckExplosiveCount() {
    frontend::MainMenuManager* menu = Menu();
    if (!menu) return;
    if (menu->ppApplicableUsageLimit < 1) {
        SetAmmoExplosiveCounter(ammoExplosiveCounter + 1);
        ShowItem(pulsepistolText, false);
    }
    // Not counted for the panel's position.
    if (frontend::MainMenuManager::OwnedAmmoOf(kFragGrenade) < 1 || menu->fragGrenadeApplicableUsageLimit < 1)
        ShowItem(fragGranadeText, false);
    if (frontend::MainMenuManager::OwnedAmmoOf(kRemoteC4) < 1 || menu->remoterApplicableUsageLimit < 1) {
        SetAmmoExplosiveCounter(ammoExplosiveCounter + 1);
        ShowItem(remoterText, false);
    }
}

void InGamePlayUi::SetGrenadeAndRemoterC4CountsInUI() {
    frontend::MainMenuManager* menu = Menu();
    if (!menu) return;
    ShowCount(fragGranadeText, menu->fragGrenadeApplicableUsageLimit);
    ShowCount(remoterText, menu->remoterApplicableUsageLimit);
}

void InGamePlayUi::OnMedKitButtonClicked() {
    const float health = LocalHealth();
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    if (health < 0 || !data || health >= static_cast<float>(data->medKitHealthValue)) return;
    if (!MedKitAllowed(medKitUsageCount)) return;
    services::Analytics::LogInGameItemClick("MedKit");
    foundation::GameData& progress = data->Gamedata();
    progress.SetMedKit(progress.MedKit() - 1);
    ++medKitUsageCount;
    OnMedkitUsed();
    engine::Timing::Run(MedKitButtonAnimation()).CancelWith(Object());
}

engine::Sequence InGamePlayUi::MedKitButtonAnimation() {
    co_await engine::NextFrame();
    engine::Button* button = addHealthButton.Get();
    if (!button) co_return;
    engine::Tweening().Scale(button->GetTransform(), engine::Vector3::Zero(), kMedKitShrinkTime);
    co_await engine::Seconds(kMedKitShrinkTime);
    // Back at full size only while another med kit may be used in this life.
    if (!MedKitAllowed(medKitUsageCount)) co_return;
    ShowObjectOf(medkitBlack, true);
    if (engine::Button* still = addHealthButton.Get()) still->GetTransform().SetLocalScale(engine::Vector3::One());
}

void InGamePlayUi::WeaponPickupCollision(bool show, const std::string& gunOwnerName, const std::string& gunName,
                                         std::function<void()> action, bool propack) {
    pickupPanelShown = show;
    pickupOwnerName = gunOwnerName;
    pickupGunName = gunName;
    pickupProPackHint = propack;
    if (engine::SceneObject* prompt = gunPickupMenu.Get()) prompt->SetActive(show);
    // The hint stands in for the button: without the pro pack neither a press nor E takes a gun.
    if (engine::Button* take = gunPickupButton.Get()) take->Object().SetActive(!propack);
    if (engine::Image* hint = notActivePropack.Get()) {
        hint->Object().SetActive(propack);
        propackHintPulse.Kill();
        engine::Transform& t = hint->GetTransform();
        t.SetLocalScale(engine::Vector3::One());
        if (propack) propackHintPulse = engine::Timing::Run(ProPackHintPulse(hint)).CancelWith(hint->Object());
    }
    if (engine::Text* owner = deadPlayerNameText.Get()) {
        owner->Object().SetActive(show);
        owner->text = gunOwnerName;
    }
    if (!gunName.empty())
        if (engine::Image* picture = deadPlayerGunImage.Get())
            if (frontend::MainMenuManager* menu = Menu(); menu && foundation::SpriteManager::Instance.Get().Get())
                menu->LoadSprite(*picture, kGunImageFolder + gunName);
    // Every call replaces the action: a prompt opened without one (the pro-pack hint) or closed
    // must never take a gun offered before.
    gunPickup = std::move(action);
}

engine::Sequence InGamePlayUi::ProPackHintPulse(engine::Ref<engine::Image> hint) {
    // Up to 1.1 and back, each half eased out and followed by a short rest.
    const float half = kProPackPulseHalf + kProPackPulsePause;
    for (float t = 0;; t += engine::Time::Delta()) {
        engine::Image* image = hint.Get();
        if (!image) co_return;
        const float phase = std::fmod(t, 2 * half);
        const bool growing = phase < half;
        const float eased = engine::Evaluate(engine::Ease::OutQuad,
                                             std::min((growing ? phase : phase - half) / kProPackPulseHalf, 1.f));
        const float from = growing ? 1 : kProPackPulseScale, to = growing ? kProPackPulseScale : 1;
        image->GetTransform().SetLocalScale(engine::Vector3::One() * (from + (to - from) * eased));
        co_await engine::NextFrame();
    }
}

void InGamePlayUi::PickupGun() {
    std::function<void()> action = std::move(gunPickup);
    gunPickup = nullptr;
    if (action) action();
    WeaponPickupCollision(false, "", "", nullptr, false);
}

void InGamePlayUi::StartRemoterFireButtonFading() {
    remoterFireButtonPulse.Kill();
    engine::CanvasGroup* group = remoterFireButtonAlphaGroup.Get();
    if (!group) return;
    group->alpha = 1;
    remoterFireButtonPulse = engine::Timing::Run(RemoterFireButtonFade(group)).CancelWith(group->Object());
}

engine::Sequence InGamePlayUi::RemoterFireButtonFade(engine::Ref<engine::CanvasGroup> group) {
    // Down to 0 and back to 1, linearly, once every two half cycles.
    for (float t = 0;; t += engine::Time::Delta()) {
        engine::CanvasGroup* g = group.Get();
        if (!g) co_return;
        const float phase = std::fmod(t, 2 * kDetonationHalfCycle) / kDetonationHalfCycle;
        g->alpha = phase < 1 ? 1 - phase : phase - 1;
        co_await engine::NextFrame();
    }
}

void InGamePlayUi::StopRemoterButtonFading() {
    remoterFireButtonPulse.Kill();
    if (engine::CanvasGroup* group = remoterFireButtonAlphaGroup.Get()) group->alpha = 1;
}

}  // namespace hud
