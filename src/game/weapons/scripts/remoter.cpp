/*
 * Lays bombs from the hand, keeps them in detonators, sets them all off together and then refills
 * the hand. Two flags drive the cycle: _canBombBePlaced is down from laying until a detonation has
 * finished, and bombready is up while a laid charge waits. Laying, detonating and refilling are
 * timed sequences, so the flags are changed at chosen points between their waits. The register
 * ties both scripts to death, respawn, round and button events, and copies usageCount from the
 * view that laid a charge to the other.
 */
#include "game/weapons/scripts/remoter.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/random.h"
#include "engine/physics/layers.h"
#include "engine/scene/pool.h"
#include "engine/ui/canvas.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/mini_map.h"
#include "game/match/event_register.h"
#include "game/match/game_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/thrown_projectiles.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace weapons {

namespace {
constexpr std::string_view kDryFire = "dryfire";
constexpr std::string_view kPlaceBomb = "PlaceBomb";
constexpr float kReportDelay = 0.5f;          ///< first person: seconds from laying to the register's report
constexpr float kThirdPersonFireTail = 0.1f;  ///< third person: the detonation's extra wait
constexpr float kReadyAfterFire = 0.1f;       ///< first person: the ready clip after a refused refill
constexpr std::size_t kBombPosition = 1, kHandBomb = 2;

engine::Pool* BulletPool() { return engine::FindPool(foundation::Constants::BulletPoolName); }

frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }

hud::InGamePlayUi* Hud() {
    frontend::MainMenuManager* menu = Menu();
    return menu ? menu->inGamePlayui.Get() : nullptr;
}
}  // namespace

// The gun itself carries no damage; LayCharge gives each bomb the gun's Damage() instead.
remoter::remoter(CharacterType view) : WeaponScript(view) { damage = 0; }

void remoter::Awake() {
    WeaponScript::Awake();
    // Taken from the gun first. For an avatar owned by this device the register later overwrites
    // usageLimit with the menu's value, but leaves usageLimitApplied as read here.
    usageLimitApplied = Properties().usageLimitApplied;
    usageLimit = Properties().usageLimit;
}

// ---- readiness ----

void remoter::FirstFrame() {
    if (!IsFirstPerson()) return;
    TargetRestFields();
    onstart();
    _tempLocalPosition = normalposition;
    myTransform().SetLocalPosition(normalposition);
}

void remoter::onstart() {
    // The flags are rebuilt from the charge list whenever the gun comes out: one charge still
    // lying gives bombready true, a hidden hand bomb and no placement.
    bombready = !detonators.empty();
    SetShown(handbomb, !bombready);
    _canBombBePlaced = !bombready;
    // Both counts must be below 1: ammo 0 with currentammo 1 still leaves a bomb to lay.
    const bool empty = ammo < 1 && currentammo < 1 && (IsFirstPerson() || !bombready);
    if (empty) {
        SetShown(handbomb, false);
        _canBombBePlaced = false;
    }
    inventory->InitCurrentWeaponAmmo(ammo);
    inventory->ShowAim(false);
    if (!IsFirstPerson()) return;
    StopClipPlayer();
    PlaySound(readySound);
    PlayClip(readyAnim);
}

void remoter::doNormal() {
    if (AimHelper* buttons = aimHelper.Get()) buttons->MaroVaroAvyo(true);
    // The register turns the avatar's automatic shooting off here, and doRetract turns it on
    // again.
    if (RemoterEventRegister* events = remoterEventRegister.Get()) events->HaveMaroVaroAvyo(true);
}

void remoter::doRetract() {
    if (AimHelper* buttons = aimHelper.Get()) buttons->MaroVaroAvyo(false);
    if (RemoterEventRegister* events = remoterEventRegister.Get()) events->HaveMaroVaroAvyo(false);
    if (IsFirstPerson()) PlayClip(hideAnim);
}

void remoter::EnableFirstPerson() {
    _tempLocalPosition = myTransform().LocalPosition();
    // Must precede onstart, which recomputes bombready and stops the clip player before starting
    // the ready clip. The pose therefore follows the state in which the gun was last put away.
    PoseClipPlayerAtEnd(bombready ? placeAnim : fireAnim);
    onstart();
    // Taking the gun out lays a charge by itself once no clip plays.
    SetFireInput(true);
}

void remoter::EnableThirdPerson() {
    SetRuntimeAnimatorController();
    // Shown first because onstart hides it again when a charge is waiting or no ammo is left.
    SetShown(handbomb, true);
    onstart();
}

void remoter::DisableFirstPerson() { SetShown(handbomb, false); }

void remoter::DisableThirdPerson() { SetShown(handbomb, false); }

void remoter::PlayReadyAnimation() {
    SetClipSpeed(readyAnim, placeAnimSpeed);
    PlayClip(readyAnim);
}

// ---- the per-frame step ----

void remoter::PoseAndSpread() {
    if (!IsFirstPerson()) return;
    if (retract)
        MoveGunTowards(retractPos, 2 * _step);
    else
        MoveGunTowards(normalposition, _step);
}

void remoter::HandleEmptyClip() {
    if (ammo >= 1) {
        canreload = true;
        return;
    }
    canreload = false;
    // An empty reserve alone does not block the gun: a charge still lying or a bomb in the hand
    // keeps it usable. Only with ammo 0, currentammo 0 and nothing laid is placement barred and
    // the dry-fire sound played.
    if (bombready || currentammo >= 1) return;
    _canBombBePlaced = false;
    if (FireInput()) PlaySoundIfNotPlaying(kDryFire);
}

void remoter::HandleFireRequest() {
    if (!FireInput()) return;
    if (IsFirstPerson()) {
        // A first-person request only ever lays; detonation reaches fire() through the register's
        // button handler.
        if (_canBombBePlaced && !bombready) placebomb();
        return;
    }
    // One press does not both detonate and lay: placement stays barred while a charge waits, and
    // setfire allows it again only after its waits.
    if (bombready) fire();
    if (_canBombBePlaced && !bombready) {
        // Third-person placebomb does not lower this flag itself, and setbomb does so only at its
        // end. Without this line, held input would lay another charge on the next frame.
        _canBombBePlaced = false;
        placebomb();
    }
}

void remoter::ClearRequests() {
    if (!IsFirstPerson()) {
        WeaponScript::ClearRequests();
        return;
    }
    // A first-person fire request waits for a placement to take it: one made while a charge
    // waits lays the next charge as soon as the detonation allows it.
    const bool pending = FireInput();
    WeaponScript::ClearRequests();
    SetFireInput(pending);
}

// ---- laying a charge ----

void remoter::placebomb() {
    // Returning here leaves the fire request standing, so placement is tried again on later frames
    // until the clip has ended.
    if (IsFirstPerson() && ClipPlayerPlays()) return;
    // Only the copy with authority sends the trigger. A receiving copy enters through
    // TriggerMethod and, lacking authority, sends nothing on.
    if (HasAuthorityToUse()) inventory->StateChangeTrigger(std::string(kPlaceBomb));
    if (IsFirstPerson()) {
        // Lowered before the sequence starts so that the next frame cannot begin a second
        // placement.
        _canBombBePlaced = false;
        RunBound(setbomb(ClipLength(placeAnim)));
        PlaySound(placeSound);
        SetClipSpeed(placeAnim, placeAnimSpeed);
        PlayClip(placeAnim);
    } else {
        RunBound(setbomb(placeWaitTime));
        PlaySound(placeSound);
        SetAnimatorTrigger("Reload");
    }
    SpendRound();
}

engine::Sequence remoter::setbomb(float waitTime) {
    // The charge appears halfway through. With the third person's default of 0.5 s it is laid at
    // 0.25 s and bombready rises at 0.5 s.
    co_await engine::Seconds(waitTime / 2);
    LayCharge();
    if (!IsFirstPerson()) {
        if (HasAuthorityToUse()) remoterPlaced();
        co_await engine::Seconds(waitTime / 2);
        _canBombBePlaced = false;
        bombready = true;
        co_return;
    }
    // The report adds its own delay to the first-person sequence. For a 1 s wait the charge is
    // laid at 0.5 s, reported at 1 s and ready at 1.5 s; without a usage limit it is ready at 1 s.
    if (HasAuthorityToUse() && usageLimitApplied) {
        co_await engine::Seconds(kReportDelay);
        // A first-person copy with limited uses must have its register.
        remoterEventRegister->OnRemoterPlaced();
    }
    // Drops the request that led to this charge. A request made after this point survives
    // ClearRequests and lays the next charge once the detonation is over.
    SetFireInput(false);
    _canBombBePlaced = false;
    co_await engine::Seconds(waitTime / 2);
    bombready = true;
}

engine::Transform& remoter::PlayerRoot() {
    // The slots sit on the player object; the gun itself is detached while it is put away.
    if (weaponselector* slots = inventory.Get()) return slots->GetTransform().Root();
    return myTransform().Root();
}

void remoter::LayCharge() {
    SetShown(handbomb, false);
    engine::Pool* pool = BulletPool();
    const engine::SceneObject* prefab = bombprefab.Get();
    const engine::Transform* at = bombposition.Get();
    // If the pool, template or position is absent, the hand is already hidden but nothing is
    // spawned and usageCount does not rise.
    if (!pool || !prefab || !at) return;
    engine::SceneObject& charge = pool->Spawn(*prefab, at->Position(), engine::Random::Rotation());
    bombInstance = &charge.GetTransform();
    engine::Transform& root = PlayerRoot();
    // Uniform scale taken from the root's x alone: a root at 1.5 gives a charge at 3.
    charge.GetTransform().SetLocalScale(engine::Vector3::One() * (root.LocalScale().x * 2));
    // The layer tells this player's own charges from those of others on the same device.
    const std::string_view layer =
        HasAuthorityToUse() ? foundation::Constants::LandmineSelfLayer : foundation::Constants::LandmineLayer;
    foundation::SceneObjectExtension::SetLayer(charge, engine::LayerMask::NameToLayer(layer), true);
    if (auto* bomb = charge.GetComponent<remotebomb>()) {
        detonators.emplace_back(bomb);
        // Pooled objects are reused, so owner, damage and weapon id are written again for each
        // charge laid.
        bomb->owner = &root.Object();
        bomb->damage = Properties().Damage();
        bomb->sourceWeaponId = Properties().weaponId;
        if (hud::MiniMapItem* icon = bomb->miniMapItem.Get()) {
            // Only the player who acts sees the charge on the map; the icon is hidden on other
            // copies.
            if (HasAuthorityToUse())
                icon->ShowItem();
            else
                icon->HideItemAsync();
        }
    }
    usageCount += 1;
}

// ---- detonation ----

void remoter::fire() {
    // A first-person detonation asked for while a clip plays is dropped, not kept for later.
    if (IsFirstPerson() && ClipPlayerPlays()) return;
    if (HasAuthorityToUse() || IsFirstPerson()) inventory->RemoterFire();
    RunBound(setfire(true));
    // The other copy's charges belong to the same player: one message sets off both everywhere.
    if (HasAuthorityToUse())
        if (remoter* other = OtherCopy()) other->DetonateAlongside();
}

void remoter::DetonateAlongside() {
    // Either sign is enough: setbomb puts the charge in the list half a wait before it raises
    // bombready. Since this path runs setfire directly and never calls the other copy, the two
    // copies cannot trigger each other in a loop.
    if (!bombready && detonators.empty()) return;
    RunBound(setfire(false));
}

remoter* remoter::OtherCopy() const {
    const RemoterEventRegister* events = remoterEventRegister.Get();
    if (!events) return nullptr;
    remoter* other = IsFirstPerson() ? static_cast<remoter*>(events->remoterThirdPerson.Get()) : events->remoter.Get();
    // A register that points back at this copy counts as having no other one, so a copy never
    // detonates alongside itself.
    return other == this ? nullptr : other;
}

void remoter::DetonateCharges() {
    // The list is emptied before the first bomb goes off, so anything detonate() leads to can
    // change detonators without disturbing this loop. Charges already gone are skipped.
    const Charges laid = std::move(detonators);
    detonators.clear();
    for (const auto& charge : laid)
        if (remotebomb* bomb = charge.Get()) bomb->detonate();
}

engine::Sequence remoter::setfire(bool leading) {
    DetonateCharges();
    RemoterEventRegister* events = remoterEventRegister.Get();
    // Every detonation of this device's player ends the button and lets the HUD count, in either view.
    if (leading && events && (IsFirstPerson() || HasAuthorityToUse())) events->RemoterFutyo();
    PlaySound(fireSound);
    if (IsFirstPerson()) {
        PlayClip(fireAnim);
        bombready = false;
        co_await engine::Seconds(ClipLength(fireAnim));
    } else {
        SetAnimatorTrigger("Fire");
        // Lowered before the waits so that a further press during the detonation does not count as
        // another one.
        bombready = false;
        co_await engine::Seconds(fireWaitTime);
        // With the defaults, 1 s plus 0.1 s pass before a new charge may be laid.
        co_await engine::Seconds(kThirdPersonFireTail);
    }
    _canBombBePlaced = true;
    ReportAllowance();
    // The first person calls reload even with an empty reserve, because reload then still brings
    // the ready clip back. The third person needs at least one bomb in reserve.
    if (IsFirstPerson() ? ammo >= 0 : ammo > 0) reload();
}

void remoter::ReportAllowance() {
    // Checked after a detonation, not when laying: with a limit of 2 the event is raised once
    // usageCount is 2 or more.
    if (usageLimitApplied && usageCount >= usageLimit) usableCountUsed();
}

// ---- refill ----

void remoter::reload() {
    if (!IsFirstPerson()) {
        if (!canreload) return;
        RunBound(setreload(reloadWaitTime));
        PlaySound(reloadSound);
        return;
    }
    if (canreload && HasAuthorityToUse()) {
        RunBound(setreload(ClipLength(readyAnim)));
        PlayReadyAnimation();
        return;
    }
    // No refill is made here; the ready clip just follows the fire clip. A fire clip of 0.8 s
    // gives a delay of 0.9 s. The lambda holds this, so it must not run after the script is
    // destroyed.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { PlayReadyAnimation(); }, ClipLength(fireAnim) + kReadyAfterFire);
}

engine::Sequence remoter::setreload(float waitTime) {
    if (playercontrol) playercontrol->canclimb = false;
    // Switching and climbing are barred for the whole refill and allowed again in its last two
    // steps, so any new exit from this sequence must restore both.
    inventory->SetCanSwitch(false);
    // A refill fills the hand whatever it still held; the first person moves the charges at once.
    auto refill = [this] {
        // With clipSize 2, ammo 5 and 1 in hand, the hand becomes 2 and the reserve 3; the bomb
        // held before is not added. With ammo 1 the hand gets 1 and the reserve drops to 0.
        const int moved = std::min(clipSize, ammo);
        currentammo = moved;
        ammo -= moved;
    };
    // The first person refills at once and is released after half of waitTime. The third person
    // refills at the half and is released at the end, by default at 0.5 s and 1 s.
    if (IsFirstPerson()) {
        SetShown(handbomb, true);
        refill();
        co_await engine::Seconds(waitTime / 2);
    } else {
        co_await engine::Seconds(waitTime / 2);
        refill();
        // Written for this gun: the refill may end while another gun is in hand.
        inventory->UpdateWeaponAmmoOf(GunName(), ammo);
        co_await engine::Seconds(waitTime / 2);
    }
    inventory->SetCanSwitch(true);
    if (playercontrol) playercontrol->canclimb = true;
}

// ---- charges ----

void remoter::OnPlayerRespawned() {
    engine::Pool* pool = BulletPool();
    // Bombs return to the pool without detonate(). The flags are left alone; onstart derives them
    // from the emptied list when it next runs.
    for (const auto& charge : detonators)
        if (remotebomb* bomb = charge.Get(); bomb && pool) pool->Despawn(bomb->Object());
    detonators.clear();
}

void remoter::OnSyncRemoteBombs(const Charges& charges) {
    if (syncRemoteBombs.Count() > 0) syncRemoteBombs(charges);
}

void remoterThirdPerson::OnSyncRemoteBombsListener(const Charges& charges) {
    // Replaces the list instead of merging. The argument must not be this copy's own detonators,
    // since that is cleared before it is read.
    detonators.clear();
    if (!charges.empty()) detonators.insert(detonators.end(), charges.begin(), charges.end());
}

void remoterThirdPerson::TriggerMethod(const std::string& trigger) {
    if (trigger == kPlaceBomb) placebomb();
}

void remoterThirdPerson::Awake() {
    remoter::Awake();
    Properties().stateChangeTrigger.Add(this, &remoterThirdPerson::TriggerMethod);
}

void remoterThirdPerson::OnDestroy() {
    remoter::OnDestroy();
    // The gun is looked up and tested for null here, so teardown still works when that component
    // is no longer found.
    if (WeaponCommonProperties* gun = GetComponent<WeaponCommonProperties>())
        gun->stateChangeTrigger.Remove(this, &remoterThirdPerson::TriggerMethod);
}

void remoter::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (IsFirstPerson()) {
        myanimation = &ReferenceAt<engine::Animation>(references, 0);
        bombposition = &ReferenceAt<engine::Transform>(references, kBombPosition);
        handbomb = &ReferenceAt<engine::Transform>(references, kHandBomb);
        return;
    }
    // The mount point is the last entry, index 3 of four. An empty list has to leave first because
    // size() - 1 would wrap around to a huge index.
    if (references.empty()) return;
    Mount(ReferenceAt<engine::Component>(references, references.size() - 1), handbomb.Get(), true);
}

// ---- RemoterEventRegister ----

void RemoterEventRegister::Awake() {
    WeaponEventsRegister::Awake();
    // The menu's limit is written to the gun, where remoter::Awake reads it; with no menu the gun
    // keeps its own.
    if (frontend::MainMenuManager* menu = Menu())
        if (WeaponCommonProperties* gun = weaponCommonProperties.Get()) gun->usageLimit = menu->remoterUsageLimit;
}

void RemoterEventRegister::Start() { Subscriptions(true); }

void RemoterEventRegister::OnDestroy() {
    if (_subscribed) Subscriptions(false);
}

bool RemoterEventRegister::OwnedHere() const {
    const player::PlayerManager* owner = player.Get();
    const WeaponManager* weapons = owner ? owner->weaponManager.Get() : nullptr;
    return weapons && (weapons->IsLocalPlayer() || weapons->IsAI());
}

bool RemoterEventRegister::LocalHuman() const {
    const player::PlayerManager* owner = player.Get();
    // Stricter than OwnedHere: bots are excluded, so HUD and menu calls placed behind this check
    // run only for the person playing here.
    return owner && !owner->IsAI() && owner->playerId && owner->playerId->IsLocalPlayer();
}

void RemoterEventRegister::Subscriptions(bool on) {
    player::PlayerManager* owner = player.Get();
    if (!owner) return;
    // The same code attaches and detaches, so each handler added has its matching removal. Without
    // an owner nothing is wired and the flag keeps its value.
    _subscribed = on;
    // Wired before the ownership check, so copies of other devices' players also lose their
    // charges on death, respawn and round changes.
    match::Wire(on, &owner->playerDied, this, &RemoterEventRegister::OnPlayerDied);
    match::Wire(on, &owner->playerRespawned, this, &RemoterEventRegister::OnPlayerRespawned);
    if (match::GameManager* controller = match::GameManager::Instance.Get().Get()) {
        match::Wire(on, &match::GameManager::gameRestart.Get(), this, &RemoterEventRegister::OnRoundLimitReached);
        match::Wire(on, &controller->roundLimitReached, this, &RemoterEventRegister::OnRoundLimitReached);
    }
    if (!OwnedHere()) return;
    frontend::MainMenuManager* menu = Menu();
    weapons::remoter* mine = isFPS ? remoter.Get() : remoterThirdPerson.Get();
    weapons::remoter* other = isFPS ? static_cast<weapons::remoter*>(remoterThirdPerson.Get()) : remoter.Get();
    if (mine) {
        if (other) match::Wire(on, &mine->syncRemoteBombs, other, &weapons::remoter::OnSyncRemoteBombsListener);
        match::Wire(on, &mine->remoterPlaced, this, &RemoterEventRegister::OnRemoterPlaced);
        match::Wire(on, &mine->usableCountUsed, this, &RemoterEventRegister::OnUsableCountUsed);
        // The limit depends on the view and is written only when subscribing; unsubscribing leaves
        // it as it is.
        if (on && menu) mine->usageLimit = isFPS ? menu->remoterApplicableUsageLimit : menu->remoterUsageLimit;
    }
    // The first-person register answers the button; the third-person one stands in for a player
    // whose first-person gun has not started (the view was third person since the match began).
    const bool listens = isFPS || remoterThirdPerson;
    WeaponsInputTrigger* trigger = owner->inputTrigger.Get();
    if (listens)
        match::Wire(on, trigger ? &trigger->remoterFire : nullptr, this, &RemoterEventRegister::RemoterFodoBhai);
    // True only when a trigger was there to wire. It drops to false on unsubscribing, and the
    // third-person register then answers the button itself.
    _listensToButton = on && listens && trigger;
}

void RemoterEventRegister::RemoterFodoBhai() {
    if (isFPS) {
        if (weapons::remoter* script = remoter.Get()) script->fire();
        // On a first-person register the press ends here, even when its script is unset.
        return;
    }
    // The first-person register answers when it listens.
    if (weapons::remoter* first = remoter.Get())
        if (RemoterEventRegister* events = first->remoterEventRegister.Get();
            events && events->ListensToRemoterButton())
            return;
    if (weapons::remoterThirdPerson* script = remoterThirdPerson.Get()) script->fire();
}

void RemoterEventRegister::OnRemoterPlaced() {
    // Bots skip the menu, the gun switch and the button but still reach the count mirroring below.
    if (LocalHuman()) {
        if (frontend::MainMenuManager* menu = Menu()) menu->OnNonLauncherWeaponFired(Object().Name());
        foundation::CoroutineHandleExtensions::CancelWithDestroy(SwitchToNextGun(), Object());
        if (hud::InGamePlayUi* hud = Hud()) {
            if (engine::Canvas* button = hud->remoterFireButton.Get()) button->SetEnabled(true);
            if (engine::GraphicRaycaster* input = hud->remoterGraphicRaycaster.Get()) input->SetEnabled(true);
        }
    }
    weapons::remoter* first = remoter.Get();
    weapons::remoterThirdPerson* third = remoterThirdPerson.Get();
    if (!first || !third) return;
    // LayCharge has raised the count before this runs, so the new charge is included: a
    // first-person count of 2 makes the third person's 2 as well.
    if (isFPS)
        third->usageCount = first->usageCount;
    else
        first->usageCount = third->usageCount;
}

engine::Sequence RemoterEventRegister::SwitchToNextGun() {
    // The charge is laid inside the switch interval that brought the bomb out, when the slots
    // refuse a change: the switch waits for its end. A bomb put away meanwhile stays put away.
    while (true) {
        const player::PlayerManager* owner = player.Get();
        const WeaponManager* weapons = owner ? owner->weaponManager.Get() : nullptr;
        const weaponselector* slots = weapons ? weapons->weaponselector.Get() : nullptr;
        const WeaponCommonProperties* gun = weaponCommonProperties.Get();
        // Everything is read again each frame because the player may die or change guns while
        // waiting. A set slots pointer implies owner and weapons are set too, so the tests to its
        // right depend on this order.
        if (!slots || !gun || !owner->IsAlive() || weapons->currentWeaponName != gun->weaponName) co_return;
        if (slots->AcceptsSwitch()) break;
        co_await engine::NextFrame();
    }
    if (hud::InGamePlayUi* hud = Hud())
        if (hud::GunStatusShower* status = hud->gunStatus.Get()) status->GunStatusClicked();
}

void RemoterEventRegister::RemoterFutyo() {
    if (!LocalHuman()) return;
    if (hud::InGamePlayUi* hud = Hud()) {
        // Canvas and raycaster go off together, as they came on in OnRemoterPlaced, so the hidden
        // button takes no presses.
        if (engine::Canvas* button = hud->remoterFireButton.Get()) button->SetEnabled(false);
        if (engine::GraphicRaycaster* input = hud->remoterGraphicRaycaster.Get()) input->SetEnabled(false);
    }
    if (frontend::MainMenuManager* menu = Menu()) menu->HideRemoter();
}

weapons::remoter* RemoterEventRegister::ScriptInUse() const {
    // A first-person register whose script is unset falls back to the third-person one.
    if (isFPS && remoter) return remoter.Get();
    return remoterThirdPerson.Get();
}

void RemoterEventRegister::OnPlayerDied() {
    // Charges are removed at death already, through the same method that respawning uses.
    if (weapons::remoter* script = ScriptInUse()) script->OnPlayerRespawned();
}

void RemoterEventRegister::OnPlayerRespawned() {
    if (isFPS && remoter) {
        remoter->OnPlayerRespawned();
        // The menu's limit is read again at each respawn, while usageCount is not reset on this
        // path.
        if (frontend::MainMenuManager* menu = Menu()) remoter->usageLimit = menu->remoterApplicableUsageLimit;
        return;
    }
    if (weapons::remoterThirdPerson* script = remoterThirdPerson.Get()) script->OnPlayerRespawned();
}

void RemoterEventRegister::OnRoundLimitReached() {
    weapons::remoter* script = ScriptInUse();
    if (!script) return;
    // The count returns to 0 only under a usage limit; the charges are removed in either case.
    if (script->usageLimitApplied) script->usageCount = 0;
    script->OnPlayerRespawned();
}

void RemoterEventRegister::HaveMaroVaroAvyo(bool avyo) {
    // The argument is inverted: true, sent when the gun comes out, switches automatic shooting
    // off.
    if (player::PlayerManager* owner = player.Get()) owner->SwitchOnAutoShoot(!avyo);
}

}  // namespace weapons
