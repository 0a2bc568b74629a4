// The tutorial match from its start to the last lesson: start-up, the end of the intro, the
// steps, the enemies' deaths, the arrow, the gun pickup, the grenade and the scripted shot.

#include <cmath>

#include "engine/core/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/bots/tutorial.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/foundation/utility.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/weapon_indicators.h"
#include "game/match/game_manager.h"
#include "game/match/prefab_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapons_input_trigger.h"

namespace bots {

namespace {

constexpr int kEnemies = 4;
constexpr float kPanelFade = 0.5f;           ///< seconds of each panel fade
constexpr float kHudFade = 0.5f;             ///< seconds of the HUD's fade-in after the intro
constexpr int kLoadingSet = 9;               ///< the loading screen's picture set in the tutorial
constexpr float kArrowRaise = 3;             ///< world units above the target's feet
constexpr float kPickupRaise = 2;            ///< world units above enemy 2's feet
constexpr float kBehindAngle = 120;          ///< degrees beyond which a target counts as behind
constexpr float kScriptedShotStart = 0.45f;  ///< seconds into the scripted shot before it hurts
constexpr float kScriptedShotEnd = 0.5f;     ///< seconds the scripted shot lasts
constexpr float kLastStepDelay = 2;          ///< seconds from enemy 4's death to the end
constexpr float kControllerPoll = 0.1f;      ///< seconds between looks for the match controller
constexpr float kHudDelay = 0.2f;            ///< seconds from the controller's arrival to the HUD
constexpr const char* kPlayerGun = "HK45";
constexpr const char* kEnemyGun = "AKM";
constexpr const char* kGrenade = "FragGrenade";
constexpr const char* kPickupId = "pickUp";
constexpr const char* kGunImagePath = "GunImage/";
constexpr const char* kDeadPlayerName = "Bot";
constexpr const char* kPlayerName = "You";

bool TutorialDone() { return engine::Device::Current().Prefs().GetInt("Tutorial", 0) != 0; }

frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }
frontend::StartScreenUIManager* Loading() { return frontend::StartScreenUIManager::Instance.Get().Get(); }

// Accepts null, so the steps can pass widgets that were not assigned without checking each one.
void Show(engine::Component* component, bool show) {
    if (component) component->Object().SetActive(show);
}

}  // namespace

// Indexes count from 0, while the handlers and the constants' comments count enemies from 1:
// Enemy(3) is enemy 4. An index past the end gives null, as does an empty entry, so callers need
// only one check.
player::PlayerManager* TutorialGamePlay::Enemy(std::size_t index) const {
    return index < targetPlayer.size() ? targetPlayer[index].Get() : nullptr;
}

void TutorialGamePlay::OnEnable() {
    if (gunPickupMenu) gunPickupMenu->SetActive(false);
}

void TutorialGamePlay::Start() { StartCoroutine(StartUp()); }

// Spawns the enemies, subscribes to their deaths, then waits a second before hiding the local
// player and starting the intro. The intro's end is handled by CinematicEffectCompleted, which
// brings the player back.
engine::Sequence TutorialGamePlay::StartUp() {
    engine::Ref<TutorialGamePlay> self(*this);
    // Holds a third of the screen's width, not the whole: 1920 pixels give 640. LateUpdate uses it
    // as the sideways limit for the on-screen arrow.
    screenWidth = static_cast<float>(engine::Screen::Width()) / 3;
    match::PrefabManager* prefabs = match::PrefabManager::Instance.Get().Get();
    for (std::size_t i = 0; prefabs && i < kEnemies && i < enemySpawnPoint.size(); ++i) {
        player::PlayerManager* prefab = prefabs->GetTutorialAIPlayerPrefab();
        engine::Transform* point = enemySpawnPoint[i].Get();
        if (!prefab || !point) continue;
        engine::SceneObject& made = engine::Instantiate(prefab->Object(), point->Position(), point->Rotation());
        player::PlayerManager* enemy = made.GetComponent<player::PlayerManager>();
        if (!enemy) continue;
        // Later code picks enemies by their place in this list, so the order of the spawn points
        // decides who plays which part. All four points must be filled for the places to match the
        // script.
        targetPlayer.emplace_back(enemy);
        // Ids start at 1, so the enemy from spawn point 0 gets id 1 and the one from point 3 gets
        // id 4.
        if (enemy->playerId && enemy->playerId->Mediator()) enemy->playerId->Mediator()->SetId(static_cast<int>(i) + 1);
        enemy->isTutorialEnemy = true;
    }
    // Each death moves the script on in its own way, so each enemy gets its own handler instead of
    // a shared one.
    if (player::PlayerManager* enemy = Enemy(0)) enemy->playerDied.Add(this, &TutorialGamePlay::PeloPlayerMariGayo);
    if (player::PlayerManager* enemy = Enemy(1)) enemy->playerDied.Add(this, &TutorialGamePlay::BijoPlayerMariGayo);
    if (player::PlayerManager* enemy = Enemy(2)) enemy->playerDied.Add(this, &TutorialGamePlay::TrijoPlayerMariGayo);
    if (player::PlayerManager* enemy = Enemy(3)) enemy->playerDied.Add(this, &TutorialGamePlay::ChothoPlayerMariGayo);

    co_await engine::Seconds(1);
    // The object may have been destroyed during the wait; from here on members are reached through
    // the Ref.
    if (!self) co_return;
    if (self->playerOflinePlayerSetup) self->_playerManager = self->playerOflinePlayerSetup->player;
    if (player::PlayerManager* local = self->_playerManager.Get()) {
        local->gameethaydamagenailevanu = true;
        // The local player stays switched off for the whole intro.
        local->Object().SetActive(false);
    }
    // The camera has its own Ref, so the callback that starts it does not need this object.
    engine::Ref<TutorialCinematicCamera> camera = self->cinematicCamera;
    if (frontend::StartScreenUIManager* loading = Loading()) {
        loading->EnableLoadingScreen(
            false,
            [self] {
                if (self) self->PlayCinematicCameraAudio();
            },
            1, 1,
            [camera] {
                if (camera) camera->StartMethod();
            },
            kLoadingSet, "");
    } else if (camera) {
        // With no loading screen to call back, the intro starts directly, so the tutorial does not
        // stall here.
        camera->StartMethod();
    }
}

// Hands the change from intro to match to the loading screen as a callback, or makes it at once
// when there is none. The lambda checks its Ref first because it may run later.
void TutorialGamePlay::CinematicEffectCompleted() {
    engine::Ref<TutorialGamePlay> self(*this);
    auto end = [self] {
        if (!self) return;
        if (self->cinematicPlayerObject) engine::Destroy(*self->cinematicPlayerObject);
        if (self->cinematicCamera) engine::Destroy(self->cinematicCamera->Object());
        player::PlayerManager* local = self->_playerManager.Get();
        if (local) {
            // Undoes the switch-off from StartUp; the gun is requested only after the player's
            // object is active again.
            local->Object().SetActive(true);
            if (local->weaponManager) local->weaponManager->OnWeaponRequested(kPlayerGun);
        }
        for (const auto& enemy : self->targetPlayer)
            if (enemy && enemy->weaponManager) enemy->weaponManager->OnWeaponRequested(kEnemyGun);
        if (local && local->playerId) local->playerId->SetReceivedPlayerName(kPlayerName);
        engine::Timing::Run(self->EnableTutorialUi());
    };
    if (frontend::StartScreenUIManager* loading = Loading())
        loading->EnableLoadingScreen(true, nullptr, 0.5f, 2, end, kLoadingSet, "");
    else
        end();
}

// Looks for the match controller every 0.1 s, then waits another 0.2 s before the HUD fades in and
// step 1 starts. Step 1 must not come sooner: SetAutoFire does nothing without a controller, so
// auto fire would keep its earlier setting.
engine::Sequence TutorialGamePlay::EnableTutorialUi() {
    engine::Ref<TutorialGamePlay> self(*this);
    while (!match::GameManager::Instance.Get()) co_await engine::Seconds(kControllerPoll);
    co_await engine::Seconds(kHudDelay);
    if (!self) co_return;
    if (self->tutorialUI) foundation::Utility::FadeInUiGroup(*self->tutorialUI, kHudFade);
    if (self->minimap) foundation::Utility::FadeInUiGroup(*self->minimap, kHudFade);
    self->TutorialSwitchCash(1);
}

// The way into a step for the rest of the class. Once the stored tutorial flag is set, no step
// runs, which also keeps a late enemy death from restarting the script.
void TutorialGamePlay::TutorialSwitchCash(int cashNo) {
    if (TutorialDone()) return;
    RunStep(cashNo);
    // Raised after the step has run, so code inside a step still sees the earlier number.
    if (TutorialManager* manager = TutorialManager::Instance.Get().Get()) ++manager->tutorialStepNumber;
}

// From step 2 to step 10, step n fades out panel n - 2 and fades in panel n - 1: step 5 goes from
// panel 3 to panel 4. Panel 10 is shown by TrijoPlayerMariGayo, not by a step. Within this class,
// step 1 is started by EnableTutorialUi, steps 3, 5 and 12 by enemy deaths, and step 8 by
// PickupGun.
void TutorialGamePlay::RunStep(int cashNo) {
    switch (cashNo) {
        case 1:
            SetAutoFire(false);
            Show(rotationJoystick.Get(), true);
            Show(fireButton.Get(), true);
            // Set on the second enemy here and cleared in step 3, which the first enemy's death
            // starts. The two places must stay paired.
            if (player::PlayerManager* enemy = Enemy(1)) enemy->gameethaydamagenailevanu = true;
            FadePanelIn(0);
            break;
        case 2:
            // Makes the step one-shot: a repeated call would fade the panels again and pull the
            // arrow back to the first enemy.
            if (once) break;
            SetAutoFire(true);
            SwitchPanels(0, 1);
            if (player::PlayerManager* enemy = Enemy(0)) GetArrowPositionPoint(enemy->GetTransform());
            once = true;
            break;
        case 3:
            SwitchPanels(1, 2);
            if (player::PlayerManager* enemy = Enemy(1)) enemy->gameethaydamagenailevanu = false;
            break;
        case 4:
            // The reverse of the flag in step 2: this step runs while once1 is true and then
            // clears it.
            if (!once1) break;
            IsEnableGrenadeButton(true);
            SwitchPanels(2, 3);
            if (player::PlayerManager* enemy = Enemy(1)) GetArrowPositionPoint(enemy->GetTransform());
            once1 = false;
            break;
        case 5: {
            // Takes back the grenade button that step 4 showed, as the second enemy is dead by
            // now.
            IsEnableGrenadeButton(false);
            ShowCircle(circle1, true);
            Show(movementJoystick.Get(), true);
            SwitchPanels(3, 4);
            weapons::GunPickupManager* pickups = weapons::GunPickupManager::Instance.Get().Get();
            // Kept in a member because TakeGun destroys this pickup later. It becomes null when
            // there is no pickup manager, and both users check for that.
            weaponForPickUp = pickups ? pickups->GetWeaponForPickup(kEnemyGun, kPickupId, nullptr) : nullptr;
            player::PlayerManager* enemy = Enemy(1);
            // The dead enemy's position is still read here, so its object has to outlast its death
            // for the gun to appear where it fell.
            if (weaponForPickUp && enemy)
                weaponForPickUp->GetTransform().SetPosition(enemy->GetTransform().Position() +
                                                            engine::Vector3::Up() * kPickupRaise);
            break;
        }
        case 6:
            // One-shot, so a second call cannot aim the arrow at the first circle again after the
            // script has moved on.
            if (step6) break;
            step6 = true;
            if (circle1) GetArrowPositionPoint(circle1->GetTransform());
            SwitchPanels(4, 5);
            break;
        case 7: {
            SwitchPanels(5, 6);
            ClearArrow();
            // Movement, aiming and firing are all taken away while the pickup menu is open. Step 8
            // gives them back, and PickupGun is what leads there.
            if (rotationJoystick) rotationJoystick->interactable = false;
            if (movementJoystick) movementJoystick->interactable = false;
            Show(fireButton.Get(), false);
            ShowCircle(circle1, false);
            engine::Ref<TutorialGamePlay> self(*this);
            // Only stored at this point; it runs when PickupGun is called.
            WeaponPickupCollision(true, kDeadPlayerName, kEnemyGun, [self] {
                if (self) self->TakeGun();
            });
            break;
        }
        case 8:
            if (rotationJoystick) rotationJoystick->interactable = true;
            if (movementJoystick) movementJoystick->interactable = true;
            Show(fireButton.Get(), true);
            SwitchPanels(6, 7);
            ShowCircle(circle2, true);
            if (circle2) GetArrowPositionPoint(circle2->GetTransform());
            break;
        case 9:
            SwitchPanels(7, 8);
            ShowCircle(circle3, true);
            if (circle3) GetArrowPositionPoint(circle3->GetTransform());
            break;
        case 10:
            SwitchPanels(8, 9);
            ShowCircle(circle3, false);
            ShowCircle(circle4, true);
            if (circle4) GetArrowPositionPoint(circle4->GetTransform());
            break;
        case 11:
            // Runs as a coroutine over several frames, so this step returns before the shot has
            // landed.
            engine::Timing::Run(FireFromLastPlayer());
            break;
        case 12: {
            engine::Ref<TutorialGamePlay> self(*this);
            // The end of the match is passed to the fader as a callback, guarded by a Ref. Without
            // a fader it follows immediately.
            if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get())
                fader->StartFadeInOut(kPanelFade, kPanelFade, {}, [self] {
                    if (self) self->EndOfMatch();
                });
            else
                EndOfMatch();
            break;
        }
        default:
            break;
    }
}

// The gun reaches the HUD only if its upgrade entry, the hub and the gun status are all there. The
// pickup in the world is removed in either case.
void TutorialGamePlay::TakeGun() {
    const foundation::WeaponUpgradeData* entry =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(kEnemyGun);
    frontend::MainMenuManager* hub = Hub();
    if (entry && hub && hub->inGamePlayui && hub->inGamePlayui->gunStatus)
        hub->inGamePlayui->gunStatus->InGameWeaponPurchased(kEnemyGun, entry->weaponCategory);
    if (weaponForPickUp) weaponForPickUp->DestroyGun();
}

// First enemy's death. Step 3 aims no arrow, so clearing it afterwards loses nothing.
void TutorialGamePlay::PeloPlayerMariGayo() {
    TutorialSwitchCash(3);
    SetAutoFire(false);
    ClearArrow();
}

// Second enemy's death. Step 5 places the gun but no arrow; the arrow returns in step 6, pointing
// at the first circle.
void TutorialGamePlay::BijoPlayerMariGayo() {
    TutorialSwitchCash(5);
    ClearArrow();
}

// Third enemy's death, which the scripted shot brings about. It changes panels directly instead of
// going through a numbered step, so tutorialStepNumber does not move here.
void TutorialGamePlay::TrijoPlayerMariGayo() {
    SwitchPanels(9, 10);
    // Must come before the arrow is aimed at the fourth enemy, since it also drops the current
    // target.
    ClearArrow();
    ShowCircle(circle4, false);
    if (player::PlayerManager* enemy = Enemy(3)) GetArrowPositionPoint(enemy->GetTransform());
}

// Fourth enemy's death. The last step waits 2 s, and the Ref covers the case that this object is
// gone by then.
void TutorialGamePlay::ChothoPlayerMariGayo() {
    ClearArrow();
    engine::Ref<TutorialGamePlay> self(*this);
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [self] {
            if (self) self->TutorialSwitchCash(12);
        },
        kLastStepDelay);
}

void TutorialGamePlay::SwitchPanels(int from, int to) {
    FadePanelOut(from);
    FadePanelIn(to);
}

// An index out of range or an empty slot is skipped, so a missing panel costs only its picture and
// the rest of the step still runs.
void TutorialGamePlay::FadePanelIn(int index) {
    if (index >= 0 && index < static_cast<int>(tutorialSteps.size()) && tutorialSteps[index])
        foundation::Utility::FadeInUiGroup(*tutorialSteps[index], kPanelFade);
}

void TutorialGamePlay::FadePanelOut(int index) {
    if (index >= 0 && index < static_cast<int>(tutorialSteps.size()) && tutorialSteps[index])
        foundation::Utility::FadeOutUiGroup(*tutorialSteps[index], kPanelFade);
}

// Over the match, step 1 turns auto fire off, step 2 on, the first enemy's death off again, and
// the end of the scripted shot on. Without a controller the call has no effect.
void TutorialGamePlay::SetAutoFire(bool on) {
    if (match::GameManager* controller = match::GameManager::Instance.Get().Get()) controller->SetAutoFireOn(on);
}

void TutorialGamePlay::ShowCircle(const engine::Ref<engine::Renderer>& circle, bool show) {
    if (circle) circle->Object().SetActive(show);
}

// Dropping the target matters as much as hiding the arrows: with temp still set, the next
// LateUpdate would show one of them again.
void TutorialGamePlay::ClearArrow() {
    temp = nullptr;
    Show(targetPlayerArrow.Get(), false);
    Show(targetPlayerOffScreenArrowLeft.Get(), false);
    Show(targetPlayerOffScreenArrowRight.Get(), false);
}

// Places the arrow at once, so it does not appear for a moment at the previous target's position.
// From then on LateUpdate follows the target.
void TutorialGamePlay::GetArrowPositionPoint(engine::Transform& target) {
    Show(targetPlayerArrow.Get(), true);
    temp = &target;
    PlaceArrow();
}

// Projects a point 3 units above the target onto the canvas, using the camera of the local
// player's laser. If any link to that camera is missing, the arrow keeps its last position.
void TutorialGamePlay::PlaceArrow() {
    engine::Transform* target = temp.Get();
    if (!target) return;
    _targetPosition3D = target->Position() + engine::Vector3::Up() * kArrowRaise;
    player::PlayerManager* local = _playerManager.Get();
    weapons::LaserBeam* laser = local && local->weaponManager ? local->weaponManager->laserBeam.Get() : nullptr;
    engine::Camera* camera = laser ? laser->raycastCamera.Get() : nullptr;
    if (!camera || !canvasRectTransform) return;
    const engine::Vector3 onCanvas =
        foundation::Utility::WorldToCanvasPosition(*canvasRectTransform, *camera, _targetPosition3D);
    _targetAnchorPosition = {onCanvas.x, onCanvas.y};
    if (targetPlayerArrow) targetPlayerArrow->anchoredPosition = _targetAnchorPosition;
}

// Chooses between the arrow over the target and the two side arrows on every frame with a target.
// PlaceArrow has to run first, as the choice reads the canvas position it has just computed.
void TutorialGamePlay::LateUpdate() {
    engine::Transform* target = temp.Get();
    if (!target) return;
    PlaceArrow();
    player::PlayerManager* local = _playerManager.Get();
    if (!local) return;
    const engine::Transform& me = local->GetTransform();
    const float angle =
        foundation::Utility::AngleAroundAxis(me.Forward(), target->Position() - me.Position(), engine::Vector3::Up());
    // Both tests are needed, because a point behind the camera can still project near the middle
    // of the canvas. With a limit of 640, x = 200 and 30 degrees keep the arrow over the target; x
    // = 200 and -130 degrees switch to the left arrow, since 130 is above 120.
    if (std::abs(_targetAnchorPosition.x) > screenWidth || std::abs(angle) > kBehindAngle) {
        Show(targetPlayerArrow.Get(), false);
        Show(targetPlayerOffScreenArrowLeft.Get(), angle < 0);
        Show(targetPlayerOffScreenArrowRight.Get(), angle > 0);
    } else {
        Show(targetPlayerArrow.Get(), true);
        Show(targetPlayerOffScreenArrowLeft.Get(), false);
        Show(targetPlayerOffScreenArrowRight.Get(), false);
    }
}

void TutorialGamePlay::IsEnableGrenadeButton(bool isEnable) { Show(grenadeBtn.Get(), isEnable); }

// Opens or closes the pickup menu and fills in its name and gun picture; for the AKM the sprite
// path is GunImage/AKM.
void TutorialGamePlay::WeaponPickupCollision(bool menu, const std::string& name, const std::string& gunName,
                                             std::function<void()> action) {
    if (gunPickupMenu) gunPickupMenu->SetActive(menu);
    if (deadPlayerNameText) deadPlayerNameText->text = name;
    if (frontend::MainMenuManager* hub = Hub(); hub && deadPlayerGunImage)
        hub->LoadSprite(*deadPlayerGunImage, kGunImagePath + gunName);
    // A null action leaves the stored one as it is, so closing the menu does not clear a waiting
    // callback.
    if (action) gunPickup = std::move(action);
}

// Runs the waiting action once and moves on to step 8, then closes the menu. With nothing waiting
// it only closes the menu, so a second press cannot take the gun or start step 8 again.
void TutorialGamePlay::PickupGun() {
    if (gunPickup) {
        // Moved out and cleared before the call: a moved-from std::function has no guaranteed
        // state, and the action could otherwise find itself still stored.
        std::function<void()> action = std::move(gunPickup);
        gunPickup = nullptr;
        action();
        TutorialSwitchCash(8);
    }
    WeaponPickupCollision(false, "", "", nullptr);
}

// The amount granted comes from the grenade's upgrade entry; without that entry or the hub, the
// press does nothing.
void TutorialGamePlay::OnGrenadeButtonClick() {
    const foundation::WeaponUpgradeData* entry =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(kGrenade);
    frontend::MainMenuManager* hub = Hub();
    if (entry && hub) hub->OnWeaponAmmoPurchased(kGrenade, entry->ammoParameters.ammoToPurchase);
}

// The fourth enemy fires for a short while and the third takes the damage by script, so the result
// does not depend on the bullets hitting. The third enemy's death then continues the tutorial
// through TrijoPlayerMariGayo.
engine::Sequence TutorialGamePlay::FireFromLastPlayer() {
    engine::Ref<TutorialGamePlay> self(*this);
    // The hit enemy 4's shot deals enemy 3, from enemy 4 when it is still there.
    auto scriptedHit = [](player::PlayerManager* shooter) {
        weapons::DamageParameters hit;
        hit.damage = kScriptedDamage;
        hit.detectedAccessoryNo = 0;
        hit.sourceId = 0;
        hit.originalSource = shooter ? &shooter->GetTransform() : nullptr;
        hit.damageType = weapons::DamageParameters::DamageType::bullet;
        return hit;
    };
    float counter = 0;
    bool hurt = false;
    do {
        // Looked up again on each pass, because either enemy, or the tutorial itself, may
        // disappear during the waits.
        player::PlayerManager* shooter = self ? self->Enemy(3) : nullptr;
        player::PlayerManager* victim = self ? self->Enemy(2) : nullptr;
        if (shooter && shooter->inputTrigger) shooter->inputTrigger->OnFirePressed();
        // With frame deltas of 0.02 s the counter first passes 0.45 at 0.46, and the damage is
        // dealt there. With deltas of 0.1 s it goes from 0.4 to 0.5, the loop ends, and the check
        // after the loop deals it instead.
        if (counter > kScriptedShotStart && shooter && victim) {
            victim->Damage(scriptedHit(shooter));
            hurt = true;
        }
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        counter += engine::Time::Delta();
    } while (counter < kScriptedShotEnd);
    if (!self) co_return;
    // Frames of 0.05 s or more can step over the window in which the shot hurts: the scripted kill
    // must still happen, once.
    if (player::PlayerManager* victim = self->Enemy(2); victim && !hurt) victim->Damage(scriptedHit(self->Enemy(3)));
    // Auto fire has been off since the first enemy died; the player needs it back for the fourth.
    self->SetAutoFire(true);
}

}  // namespace bots
