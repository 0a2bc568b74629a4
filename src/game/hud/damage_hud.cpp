/*
 * Shows where damage came from and how badly the local player is hurt. DamageHUD keeps a pool of
 * arrow holders: DamageTaken refreshes the arrow of a known source or takes a free holder for a
 * new one, and Update turns and fades the arrows and hands spent holders back. The canvas is
 * switched on by a hit and off once no attacker is left. BloodSplatEffectOnScreen works apart from
 * this and sets one image's alpha from the current health and the time since the last hit.
 */
#include "game/hud/damage_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/foundation/fast_implementations.h"
#include "game/foundation/utility.h"
#include "game/match/game_manager.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"

namespace hud {

// Only the origin counts, which lets DamageTaken search with a probe that has no other field
// filled in.
bool Attacker::operator==(const Attacker& o) const { return origin.Get() == o.origin.Get(); }

namespace {

/// The holder an arrow image sits in.
engine::Transform* HolderOf(const Attacker& attacker) {
    return attacker.image ? attacker.image->GetTransform().Parent() : nullptr;
}

constexpr float kSelfTurn = 90;  ///< degrees more for a hurt the player did itself

}  // namespace

void DamageHUD::Start() {
    _playerTransform = &GetTransform().Root();
    // A holder without a child or without an image on its first child gets no entry here;
    // AddAttacker checks for that.
    for (engine::Ref<engine::Transform>& holder : inActiveDirections) {
        if (!holder || holder->ChildCount() == 0) continue;
        if (auto* image = holder->GetChild(0).Object().GetComponent<engine::Image>()) images[holder.Get()] = image;
    }
}

void DamageHUD::Update() {
    if (!canvasEnabled || _isAddingAttacker) return;
    // The canvas goes off one frame after the last arrow was removed, since the removal below ends
    // that frame's loop.
    if (attackers.empty()) {
        if (engine::Canvas* c = canvas.Get(); c && c->Enabled()) c->SetEnabled(false);
        canvasEnabled = false;
        return;
    }
    const float now = engine::Time::Now();
    for (std::size_t i = 0; i < attackers.size(); ++i) {
        Attacker& attacker = attackers[i];
        // Runs from 1 at the hit to 0 after damageArrowDuration and serves as the arrow's alpha:
        // with a duration of 1 s, a hit 0.25 s ago gives 0.75.
        const float remaining = (damageArrowDuration - (now - attacker.damageTime)) / damageArrowDuration;
        // An arrow whose source object has gone is retired at once, as there is nothing left to
        // point at.
        if (remaining <= 0 || !attacker.origin) {
            if (engine::Transform* holder = HolderOf(attacker)) {
                holder->Object().SetActive(false);
                engine::Ref<engine::Transform> ref(*holder);
                std::erase(activeDirections, ref);
                // Holders return at the back and are taken from the front, so a holder just freed
                // is reused last.
                inActiveDirections.push_back(ref);
            }
            // The erase shifts the later entries, so neither `attacker` nor the index may be used
            // for this entry afterwards.
            attackers.erase(attackers.begin() + static_cast<std::ptrdiff_t>(i));
            // The rest wait for the next frame.
            break;
        }
        UpdateAttackerArrow(attacker, remaining);
    }
}

void DamageHUD::DamageTaken(const weapons::DamageParameters& hit) {
    engine::Transform* origin = hit.originalSource.Get();
    if (!origin) return;
    Attacker probe;
    probe.origin = origin;
    auto found = std::find(attackers.begin(), attackers.end(), probe);
    if (found == attackers.end()) {
        _isAddingAttacker = true;
        AddAttacker(*origin);
        _isAddingAttacker = false;
    } else {
        // A known source keeps its single arrow; the new hit restarts its fade and enlarges it
        // again.
        found->damageTime = engine::Time::Now();
        if (found->image) {
            found->image->color.a = 1;
            found->image->GetTransform().SetLocalScale(engine::Vector3::One() * scalefactor);
        }
    }
    // This also happens when no holder was free; if there are no attackers at all, Update switches
    // the canvas off again.
    if (!canvasEnabled) {
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
        canvasEnabled = true;
    }
}

void DamageHUD::AddAttacker(engine::Transform& origin) {
    std::erase_if(inActiveDirections, [](const engine::Ref<engine::Transform>& h) { return !h; });
    // With every holder in use a new source gets no arrow; the ones on screen are not replaced.
    if (inActiveDirections.empty()) return;
    Attacker attacker;
    attacker.origin = &origin;
    attacker.self = _playerTransform && _playerTransform.Get() == &origin;
    attacker.damageTime = engine::Time::Now();

    engine::Ref<engine::Transform> holder = inActiveDirections.front();
    inActiveDirections.erase(inActiveDirections.begin());
    activeDirections.push_back(holder);
    holder->SetLocalPosition(engine::Vector3::Zero());
    holder->SetLocalScale(engine::Vector3::One());
    auto image = images.find(holder.Get());
    if (image == images.end() || !image->second) {
        // A holder without an arrow: nothing to show, so it goes back.
        std::erase(activeDirections, holder);
        inActiveDirections.push_back(holder);
        return;
    }
    attacker.image = image->second;
    attacker.image->sprite = damageArrow;
    attacker.image->GetTransform().SetLocalScale(engine::Vector3::One() * scalefactor);
    // The arrow is turned before its holder is activated, so it never appears with the angle of
    // the holder's previous use.
    UpdateAttackerArrow(attacker, 1);
    attackers.push_back(attacker);
    holder->Object().SetActive(true);
}

void DamageHUD::UpdateAttackerArrow(Attacker& attacker, float remaining) {
    engine::Transform* holder = HolderOf(attacker);
    if (!attacker.origin || !holder || !_playerTransform) return;
    const engine::Transform& player = *_playerTransform;
    float angle =
        foundation::Utility::LookAtAngleHorizontal(player.Position(), player.Forward(), attacker.origin->Position());
    // A hurt from the player's own spot has no direction.
    if (!std::isfinite(angle)) angle = 0;
    engine::Vector3 euler = holder->LocalEulerAngles();
    // With the default offset of -135, an angle of 90 gives -225, and a self-inflicted hurt at
    // angle 0 gives 90 - 135 = -45.
    euler.z = (attacker.self ? kSelfTurn : 0) + (damageArrowOffset - angle);
    holder->SetLocalEulerAngles(euler);
    attacker.image->color.a = remaining;
    engine::Transform& arrow = attacker.image->GetTransform();
    // Each frame covers a fraction of the remaining way, so the return slows down near 1: a 0.05 s
    // frame at speed 1.2 covers 6 per cent and takes 1.2 to 1.188.
    arrow.SetLocalScale(foundation::FastImplementations::V3Lerp(arrow.LocalScale(), engine::Vector3::One(),
                                                                engine::Time::Delta() * scalebackSpeed));
}

// ---- BloodSplatEffectOnScreen ----

void BloodSplatEffectOnScreen::LoadTextures() {
    if (!splatImage || splatImage->sprite) return;
    splatImage->sprite = engine::Device::Current().Assets().Load<engine::Sprite>(kSplatSprite);
    Apply();
}

void BloodSplatEffectOnScreen::UnloadTextures() {
    if (!splatImage) return;
    splatImage->sprite = nullptr;
    // Without a sprite Apply computes alpha 0 and so disables the image.
    Apply();
}

void BloodSplatEffectOnScreen::SetBloodSplatImage(int health) {
    health_ = static_cast<float>(health);
    lastHitTime_ = engine::Time::Now();
    if (splatImage && !splatImage->sprite) LoadTextures();
    Apply();
}

void BloodSplatEffectOnScreen::Update() {
    // This replaces the health given with the last hit; when there is no match or local player,
    // that value stays.
    if (match::GameManager* match = match::GameManager::Instance.Get().Get())
        if (player::PlayerManager* local = match->LocalPlayer())
            if (local->playerHealth) health_ = local->playerHealth->Health();
    Apply();
}

float BloodSplatEffectOnScreen::AlphaFor(float health, float sinceHit, float time) const {
    float low = 0;
    if (lowHealth > 0 && health < lowHealth) {
        // At health 25 with a limit of 50 the share is 0.5, its root 0.71 and the alpha 0.64
        // before the pulse. The pulse factor swings between 0.8 and 1, so the splat moves between
        // about 0.51 and 0.64. The root makes it strengthen fastest just below the limit.
        const float share = std::clamp((lowHealth - health) / lowHealth, 0.f, 1.f);
        const float pulse = 1 - pulseDepth * 0.5f * (1 + std::sin(time * pulseRate * 2 * 3.14159265f));
        low = lowHealthAlpha * std::sqrt(share) * pulse;
    }
    float flash = 0;
    // The flash falls in a straight line: 0.3 s into a 0.6 s fade, 0.45 has dropped to 0.225.
    if (hitFadeSeconds > 0 && sinceHit >= 0 && sinceHit < hitFadeSeconds)
        flash = hitAlpha * (1 - sinceHit / hitFadeSeconds);
    // The stronger of the two shows; they are not added up.
    return std::clamp(std::max(low, flash), 0.f, 1.f);
}

void BloodSplatEffectOnScreen::Apply() {
    if (!splatImage) return;
    const float now = engine::Time::Now();
    const float alpha = splatImage->sprite ? AlphaFor(health_, now - lastHitTime_, now) : 0;
    splatImage->color.a = alpha;
    // Nothing is drawn while there is nothing to show.
    const bool visible = alpha > 0.001f;
    if (splatImage->Enabled() != visible) splatImage->SetEnabled(visible);
}

}  // namespace hud
