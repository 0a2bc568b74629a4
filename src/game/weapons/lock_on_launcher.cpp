/*
 * Each frame feeds the next stage through shared fields. FixedUpdate writes AimPoint and
 * AimObject, Update turns AimObject or the tagged objects into a target, then drops a lock that no
 * longer holds and runs the reload, and LateUpdate rebuilds screenMarks from the results. Shoot is
 * called from outside this cycle: it spends Ammo, hands the current target to the missiles and
 * leaves the refill to Update. OnActive gates aiming, locking, reloading and drawing, but Shoot
 * does not test it. The ray object at the end does all its work in Start.
 */
#include "game/weapons/lock_on_launcher.h"

#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "game/foundation/fast_implementations.h"
#include "game/weapons/launcher_weapon.h"

namespace weapons {

namespace {
/// A marker is drawn only for targets this far in front of the camera (dot product).
constexpr float kInFrontOfCamera = 0.5f;
constexpr float kLabelWidth = 200, kLabelHeight = 30, kLabelOffset = 40;
/// The cross-hair moves this share of the way to the aim point each frame.
constexpr float kCrosshairFollow = 0.2f;

/// A picture centred on a screen point, in drawing coordinates (vertical axis flipped).
ScreenMark Centred(const std::shared_ptr<engine::Texture>& texture, engine::Vector3 screenPoint) {
    // The texture is dereferenced at once, so callers must test it for null first.
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // Screen points count upwards from the bottom, drawing coordinates downwards from the top. On
    // a screen 1080 high, a point at 800 becomes 280, and a picture 64 high then has its top at
    // 248.
    const float y = static_cast<float>(engine::Screen::Height()) - screenPoint.y;
    return {texture, {screenPoint.x - w / 2, y - h / 2, w, h}, ""};
}
}  // namespace

// ---- WeaponSystemLauncher ----

engine::Static<std::vector<engine::Ref<WeaponSystemLauncher>>> WeaponSystemLauncher::Enabled;

void WeaponSystemLauncher::OnEnable() {
    std::vector<engine::Ref<WeaponSystemLauncher>>& enabled = Enabled.Get();
    // Dropping any entry for this launcher before appending keeps it listed once, at the end,
    // however often it is enabled. References to launchers that no longer exist go in the same
    // pass.
    std::erase_if(enabled, [this](const engine::Ref<WeaponSystemLauncher>& l) { return !l || l.Get() == this; });
    enabled.emplace_back(this);
}

void WeaponSystemLauncher::OnDisable() {
    std::erase_if(Enabled.Get(), [this](const engine::Ref<WeaponSystemLauncher>& l) { return !l || l.Get() == this; });
    // Marks are otherwise cleared only in LateUpdate, so without this the last frame's marks could
    // outlive the launcher's being enabled.
    screenMarks.clear();
}

void WeaponSystemLauncher::Start() {
    // An Owner set beforehand is kept; otherwise the root of the hierarchy takes that role.
    if (!Owner) Owner = &Object().Root();
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = &Object().AddComponent<engine::AudioSource>();
}

void WeaponSystemLauncher::FixedUpdate() {
    if (OnActive) rayAiming();
}

void WeaponSystemLauncher::rayAiming() {
    engine::Vector3 origin = GetTransform().Position(), direction = GetTransform().Forward();
    if (OnScreenAiming) {
        engine::Camera* camera = CurrentCamera.Get();
        // Leaving here keeps the previous AimPoint and AimObject. Update is what fills
        // CurrentCamera, so the first physics steps may pass this way.
        if (!camera) return;
        const engine::Vector2 pointer = engine::Input::MousePosition();
        const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
        origin = ray.origin;
        direction = ray.direction;
    }
    engine::RaycastHit hit;
    const float range = static_cast<float>(MaxAimRange);
    if (!engine::Physics::Raycast(origin, direction, hit, range, engine::Physics::AllLayers)) {
        // On a miss the aim point sits at full range along the ray, so the cross-hair still has
        // something to follow. AimObject is cleared so that SearchTargets does not go on
        // preferring an object no longer aimed at.
        AimPoint = origin + direction * range;
        AimObject = nullptr;
        return;
    }
    // With no Missile set, a hit leaves the previous aim in place too, whereas a miss above
    // overwrites it.
    engine::Collider* struck = hit.GetCollider();
    // Its own kind of projectile in the way changes nothing.
    if (Missile && struck && struck->Tag() != Missile->Tag()) {
        AimPoint = hit.point;
        AimObject = &struck->Object();
    }
}

// Gives the cosine of the angle between the launcher's forward axis and the target: 1 straight
// ahead, 0 to the side, negative behind. With AimDirection at 0.8, targets within about 37 degrees
// of forward pass.
float WeaponSystemLauncher::DotTowards(const engine::Transform& other) const {
    const engine::Vector3 direction =
        foundation::FastImplementations::GetNormalize(other.Position() - GetTransform().Position());
    return engine::Vector3::Dot(direction, GetTransform().Forward());
}

void WeaponSystemLauncher::Update() {
    // Runs before the OnActive test, so an inactive launcher already has a camera when it is
    // switched on.
    if (!CurrentCamera) CurrentCamera = engine::Camera::Main();
    if (!OnActive) return;
    const float dt = engine::Time::Delta();
    if (engine::SceneObject* spun = TorqueObject.Get()) {
        spun->GetTransform().Rotate(torqueTemp * dt);
        // The spin set by Shoot fades by the share dt each frame: at 0.02 seconds per frame, 98
        // percent of it is left after one frame.
        torqueTemp = engine::Vector3::Lerp(torqueTemp, engine::Vector3::Zero(), dt);
    }
    // The search comes first so that KeepLock checks a new target in the same frame. That matters
    // for a target taken from AimObject, which the search tests for distance but not for angle.
    if (Seeker) SearchTargets();
    KeepLock();
    RunReload();
}

void WeaponSystemLauncher::SearchTargets() {
    const engine::Vector3 here = GetTransform().Position();
    // Unlock restarts this clock. With TimeToLock at 2 and the last unlock at 10.0, no target is
    // taken until the time has passed 12.0.
    const bool dwellOver = engine::Time::Now() > timetolockcount + TimeToLock;
    for (const std::string& tag : TargetTag) {
        const std::vector<engine::SceneObject*> tagged = engine::FindGameObjectsWithTag(tag);
        if (tagged.empty()) continue;
        // An aimed object bearing this tag takes precedence: the nearest-candidate search is
        // skipped for the tag even when the aimed object is too far away or the dwell time is
        // still running.
        if (engine::SceneObject* aimed = AimObject.Get(); aimed && aimed->CompareTag(tag)) {
            if (engine::Vector3::Distance(aimed->GetTransform().Position(), here) < DistanceLock && dwellOver)
                target = aimed;
            continue;
        }
        // The nearest distance starts afresh for each tag, so the order of TargetTag matters: an
        // eligible candidate of a later tag replaces one found for an earlier tag, even if it is
        // farther away.
        float nearest = static_cast<float>(std::numeric_limits<int>::max());
        for (engine::SceneObject* candidate : tagged) {
            const float distance = engine::Vector3::Distance(candidate->GetTransform().Position(), here);
            if (DotTowards(candidate->GetTransform()) >= AimDirection && distance < nearest &&
                distance < DistanceLock && dwellOver) {
                target = candidate;
                nearest = distance;
            }
        }
    }
}

void WeaponSystemLauncher::KeepLock() {
    engine::SceneObject* locked = target.Get();
    // Returning without Unlock is essential. Unlock restarts the dwell clock, so calling it each
    // frame without a target would keep any lock from forming.
    if (!locked) return;
    const float distance = engine::Vector3::Distance(locked->GetTransform().Position(), GetTransform().Position());
    if (distance > DistanceLock || DotTowards(locked->GetTransform()) <= AimDirection) Unlock();
}

void WeaponSystemLauncher::RunReload() {
    const float now = engine::Time::Now();
    if (Reloading) {
        // Runs from 1 down to 0: for a reload of 2 seconds begun at 10, the value at 10.5 is (2 +
        // 10 - 10.5) / 2 = 0.75. The frame that finishes the reload may leave it slightly below 0.
        ReloadingProcess = (ReloadTime + reloadTimeTemp - now) / ReloadTime;
        if (now >= reloadTimeTemp + ReloadTime) {
            Reloading = false;
            if (SoundReloaded && audioSource) audioSource->PlayOneShot(SoundReloaded);
            Ammo = AmmoMax;
        }
        return;
    }
    // An empty magazine is noticed here, not in Shoot, so the reload begins with the next active
    // Update. The lock is given up with it and has to be earned again after the dwell time.
    if (Ammo > 0) return;
    Unlock();
    Reloading = true;
    reloadTimeTemp = now;
    if (SoundReloading && audioSource) audioSource->PlayOneShot(SoundReloading);
}

// Also restarts the dwell clock, so giving up a lock costs at least TimeToLock before the next
// one.
void WeaponSystemLauncher::Unlock() {
    timetolockcount = engine::Time::Now();
    target = nullptr;
}

void WeaponSystemLauncher::Shoot() {
    if (InfinityAmmo) {
        // Topping up to one round lets the decrement below run unconditionally and end at zero.
        Ammo = 1;
    } else if (Ammo < 1) {
        return;
    }
    const float now = engine::Time::Now();
    // With FireRate at 0.1, a shot at 5.0 leaves nextFireTime at 5.1, and this test then refuses
    // shots up to and including 5.2.
    if (now <= nextFireTime + FireRate) return;
    nextFireTime = now;
    torqueTemp = TorqueSpeedAxis;
    --Ammo;

    engine::Vector3 position = GetTransform().Position();
    engine::Quaternion rotation = GetTransform().Rotation();
    engine::Transform* outer = nullptr;
    if (!MissileOuter.empty()) {
        // The remainder keeps the index in range even if the list has become shorter since the
        // last shot. An empty entry leaves the launcher's own position and rotation in use.
        outer = MissileOuter[static_cast<std::size_t>(currentOuter) % MissileOuter.size()].Get();
        if (outer) {
            position = outer->Position();
            rotation = outer->Rotation();
        }
        // Outlets are used in turn, so three of them give 0, 1, 2, 0. The index moves on even when
        // the entry was empty.
        currentOuter = currentOuter + 1 >= static_cast<int>(MissileOuter.size()) ? 0 : currentOuter + 1;
    }

    if (engine::SceneObject* flash = Muzzle.Get()) {
        engine::SceneObject& made = engine::Instantiate(*flash, position, rotation);
        // The flash hangs on the outlet it came from, so it follows the weapon while it lasts.
        made.GetTransform().SetParent(outer ? outer : &GetTransform(), true);
        engine::Destroy(made, MuzzleLifeTime);
    }
    // The whole volley costs one round, since Ammo was reduced before the loop. Each projectile
    // draws its own spread around the launcher's forward axis, even when it starts from an outlet
    // facing elsewhere.
    for (int i = 0; i < NumBullet && Missile; ++i) {
        const engine::Vector3 direction = GetTransform().Forward() + LauncherSpread(Spread);
        engine::SceneObject& missile = engine::Instantiate(*Missile, position, rotation);
        HandOnToDamagePart(*this, missile);
        if (auto* part = missile.GetComponent<WeaponSystemBase>()) HandOnToBody(*this, *part, target);
        missile.GetTransform().SetForward(direction);
        LaunchBody(*this, missile, direction, ForceShoot);
    }
    if (engine::SceneObject* shell = Shell.Get()) {
        engine::Transform* from = &GetTransform();
        // currentOuter counts the missile outlets and has already moved on for this shot; the
        // remainder fits it to a shell list of another length.
        if (!ShellOuter.empty())
            if (engine::Transform* point = ShellOuter[static_cast<std::size_t>(currentOuter) % ShellOuter.size()].Get())
                from = point;
        // The shell starts in a random attitude, but the push below follows the exit's forward
        // axis.
        engine::SceneObject& made = engine::Instantiate(*shell, from->Position(), engine::Random::Rotation());
        engine::Destroy(made, ShellLifeTime);
        if (auto* body = made.GetComponent<engine::Rigidbody>())
            body->AddForce(from->Forward() * static_cast<float>(ShellOutForce));
    }
    // The list must hold a clip before one is picked, since an empty list has no valid index.
    if (!SoundGun.empty() && audioSource)
        audioSource->PlayOneShot(
            SoundGun[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(SoundGun.size())))]);
    // Added once more here on top of the gate above: shots end up twice FireRate apart.
    nextFireTime += FireRate;
}

void WeaponSystemLauncher::LateUpdate() {
    // Clearing comes before the OnActive test, so switching the launcher off also empties the
    // screen.
    screenMarks.clear();
    if (OnActive) DrawScreen();
}

void WeaponSystemLauncher::DrawScreen() {
    if (Seeker) {
        if (engine::SceneObject* locked = target.Get()) DrawTargetLockon(locked->GetTransform(), true);
        const engine::Vector3 here = GetTransform().Position();
        for (const std::string& tag : TargetTag) {
            for (engine::SceneObject* candidate : engine::FindGameObjectsWithTag(tag)) {
                // The same angle and distance limits as in SearchTargets, but without the dwell
                // time, so markers show which targets could be locked before a lock forms.
                if (DotTowards(candidate->GetTransform()) >= AimDirection &&
                    engine::Vector3::Distance(candidate->GetTransform().Position(), here) < DistanceLock)
                    DrawTargetLockon(candidate->GetTransform(), false);
            }
        }
    }
    DrawCrosshair();
}

void WeaponSystemLauncher::DrawTargetLockon(engine::Transform& aimTarget, bool locked) {
    engine::Camera* camera = CurrentCamera.Get();
    if (!ShowHUD || !camera) return;
    const engine::Transform& eye = camera->GetTransform();
    const engine::Vector3 toTarget =
        foundation::FastImplementations::GetNormalize(aimTarget.Position() - eye.Position());
    // Drops targets 60 degrees or more off the camera's axis. This also rules out points behind
    // the camera, which a projection can place on the screen as if they were in front.
    if (engine::Vector3::Dot(eye.Forward(), toTarget) <= kInFrontOfCamera) return;
    const engine::Vector3 point = camera->WorldToScreenPoint(aimTarget.Position());
    const std::shared_ptr<engine::Texture>& picture = locked ? TargetLockedTexture : TargetLockOnTexture;
    // A missing picture skips only the picture; a locked target still gets its label.
    if (picture) screenMarks.push_back(Centred(picture, point));
    if (!locked) return;
    // Rounded down, so a target 57.9 units away is labelled "57m.", measured from the launcher and
    // not from the camera.
    const int metres =
        static_cast<int>(std::floor(engine::Vector3::Distance(aimTarget.Position(), GetTransform().Position())));
    const float y = static_cast<float>(engine::Screen::Height()) - point.y;
    screenMarks.push_back({nullptr,
                           {point.x + kLabelOffset, y, kLabelWidth, kLabelHeight},
                           aimTarget.Object().Name() + " " + std::to_string(metres) + "m."});
}

void WeaponSystemLauncher::DrawCrosshair() {
    engine::Camera* camera = CurrentCamera.Get();
    if (!ShowCrosshair || !camera) return;
    const engine::Vector3 aim = camera->WorldToScreenPoint(AimPoint);
    // Closes a fifth of the gap per frame: a gap of 100 shrinks to 80, then 64. The step does not
    // depend on frame time, so the cross-hair catches up faster at higher frame rates.
    crosshairPos = engine::Vector3::LerpUnclamped(crosshairPos, aim, kCrosshairFollow);
    if (CrosshairTexture) screenMarks.push_back(Centred(CrosshairTexture, crosshairPos));
}

// ---- RayShoot ----

void RayShoot::Start() {
    engine::Transform& me = GetTransform();
    engine::RaycastHit hit;
    engine::SceneObject* blast = nullptr;
    const float range = static_cast<float>(Range);
    if (engine::Physics::Raycast(me.Position(), me.Forward(), hit, range)) {
        AimPoint = hit.point;
        if (Explosion) blast = &engine::Instantiate(*Explosion, AimPoint, me.Rotation());
        if (engine::Collider* struck = hit.GetCollider()) struck->Object().SendMessage("ApplyDamage", damage);
    } else {
        AimPoint = me.Position() + me.Forward() * range;
        if (Explosion) blast = &engine::Instantiate(*Explosion, AimPoint, me.Rotation());
    }
    // The explosion's damage component takes over this object's tags, so that both work from the
    // same target list.
    if (blast)
        if (auto* hurt = blast->GetComponent<DamageBase>()) hurt->TargetTag = TargetTag;
    if (engine::LineRenderer* line = Trail.Get()) {
        line->SetPositionCount(2);
        line->SetPosition(0, me.Position());
        line->SetPosition(1, AimPoint);
    }
    // Removal waits for LifeTime, which keeps a trail on this object in view for that long.
    engine::Destroy(Object(), LifeTime);
}

}  // namespace weapons
