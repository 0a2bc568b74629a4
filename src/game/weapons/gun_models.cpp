/*
 * Supplies gun models to weapons and pickups and moves their parts as the weapon is shown and
 * hidden. GunPrefabManager caches templates and makes instances from them: held guns are
 * instantiated, pickups come from the pool. GunPrefabInstantiator requests a model, prepares its
 * left-hand part if wanted and hands the part list to the weapon's hub. The instantiator and
 * GunClipHandler then follow the hub's pre-enable and pre-disable events, but only after their
 * initialization callbacks have recorded the poses to restore.
 */
#include "game/weapons/gun_models.h"

#include "engine/core/resources.h"
#include "engine/scene/pool.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/utility.h"
#include "game/weapons/weapon_common_properties.h"

namespace weapons {

namespace {
constexpr const char* kPool = "Bullet";

/// Lets a part of the gun object hear when the gun is about to be shown and hidden.
template <class T>
void Follow(WeaponCommonProperties& hub, T& part) {
    // The part's address serves as the subscriber key. The lambdas hold a plain reference and do
    // not keep the part alive.
    hub.preEnableEvent.Add(&part, [&part] { part.OnPreEnable(); });
    hub.preDisableEvent.Add(&part, [&part] { part.OnPreDisable(); });
}
}  // namespace

engine::Static<engine::Ref<GunPrefabManager>> GunPrefabManager::Instance;

void GunPrefabManager::Awake() {
    foundation::Utility::InitializeSingleton(Instance, *this, true);
    // A duplicate manager stops here, so only the instance in use loads the guns.
    if (Instance.Get().Get() != this) return;
    engine::Resources& resources = engine::Device::Current().Assets();
    for (const std::string& path : resources.List(kGunsFolder)) {
        engine::SceneObject* gun = resources.LoadTemplate(path);
        if (!gun) continue;
        guns.emplace_back(gun);
        // If two templates share a name, the one loaded last is used for pickups, while both stay
        // in guns.
        gunsForPickupDicionary[gun->Name()] = gun;
    }
}

engine::SceneObject* GunPrefabManager::GetWeaponOfName(const std::string& weaponName, bool isFps,
                                                       engine::Transform* parent) {
    // The first-person and third-person models of one weapon are cached apart. The key leaves out
    // prefabString, which only the resource name carries.
    const std::string key = isFps ? weaponName + fpsString : weaponName;
    auto cached = _weaponPrefabs.find(key);
    if (cached == _weaponPrefabs.end()) {
        const std::string resource = weaponName + prefabString + (isFps ? fpsString : "");
        // A failed load is cached as an empty reference too, so later calls return null without
        // trying again.
        cached = _weaponPrefabs.emplace(key, engine::Device::Current().Assets().LoadTemplate(resource)).first;
    }
    const engine::SceneObject* model = cached->second.Get();
    if (!model) return nullptr;
    return parent ? &engine::Instantiate(*model, parent, false) : &engine::Instantiate(*model);
}

engine::SceneObject* GunPrefabManager::GetWeaponForPickup(const std::string& weaponName, engine::Transform* parent) {
    // The folder prefix keeps pickup templates apart from held models of the same weapon, as both
    // share _weaponPrefabs.
    const std::string key = std::string(kGunsFolder) + "/" + weaponName;
    auto cached = _weaponPrefabs.find(key);
    if (cached == _weaponPrefabs.end()) {
        auto entry = gunsForPickupDicionary.find(weaponName);
        cached =
            _weaponPrefabs.emplace(key, entry == gunsForPickupDicionary.end() ? nullptr : entry->second.Get()).first;
    }
    const engine::SceneObject* gun = cached->second.Get();
    engine::Pool* pool = engine::FindPool(kPool);
    if (!gun || !pool) return nullptr;
    return &pool->Spawn(*gun, parent);
}

void GunPrefabManager::PreloadPickUpGuns() {
    engine::Pool* pool = engine::FindPool(kPool);
    if (!pool) return;
    std::vector<std::string> names;
    for (const auto& [name, gun] : gunsForPickupDicionary) names.push_back(name);
    for (const std::string& name : names) {
        auto wanted = weaponsToInstantiate.find(name);
        // A gun with no entry in weaponsToInstantiate gets one pass.
        const int count = wanted == weaponsToInstantiate.end() ? 1 : wanted->second;
        for (int i = 0; i < count; ++i)
            if (engine::SceneObject* gun = GetWeaponForPickup(name, nullptr)) pool->Despawn(*gun);
    }
}

void GunData::OnEnable() {
    // A sequence still pending from before must not run on once the gun is in use again.
    if (_destroyCoroutine) _destroyCoroutine.Kill();
}

void GunData::OnDestroy() {
    if (!createLeftHandElement || gunReferences.empty()) return;
    if (engine::Component* clone = gunReferences.back().Get()) engine::Destroy(clone->Object());
}

void GunData::CreateLeftHandClip() {
    // An index outside the list leaves the parts as they are, with no clone made.
    if (leftHandElementIndex < 0 || leftHandElementIndex >= static_cast<int>(gunReferences.size())) return;
    const auto index = static_cast<std::size_t>(leftHandElementIndex);
    engine::Component* part = gunReferences[index].Get();
    if (!part) return;
    gunReferences.emplace_back(&engine::Instantiate(*part));
    if (!destroyLeftHandElementAfterCloning) return;
    // The clone was added at the end, so the index still points at the original. With parts A, B,
    // C and index 1, the list grows to A, B, C, B' and ends as A, C, B'; parts behind the index
    // move down by one.
    gunReferences.erase(gunReferences.begin() + leftHandElementIndex);
    engine::Destroy(part->Object());
}

void GunPrefabInstantiator::Awake() { ResetGun(); }

void GunPrefabInstantiator::ResetGun() {
    // Repeated calls do not create a second model while the first one exists.
    if (!gun) SetGun();
}

void GunPrefabInstantiator::SetGun() {
    WeaponCommonProperties* hub = weaponCommonProperties.Get();
    // Without a hub the object's own name selects the model, which is then created but gets no
    // further setup.
    const std::string weaponName = hub ? hub->weaponName : Object().Name();
    if (weaponName.empty()) return;
    GunPrefabManager* manager = GunPrefabManager::Instance.Get().Get();
    if (!manager) return;
    engine::SceneObject* model =
        manager->GetWeaponOfName(weaponName, characterType == CharacterType::FPS, &GetTransform());
    gun = model ? model->GetComponent<GunData>() : nullptr;
    if (!hub || !model) return;
    // Clears the template's own rotation, so the model is turned only by this object.
    model->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    if (!gun) return;
    if (characterType == CharacterType::ThirdPerson && createLeftHandClip) {
        gun->createLeftHandElement = true;
        gun->destroyLeftHandElementAfterCloning = destroyDefaultClip;
        gun->CreateLeftHandClip();
    }
    // Has to follow the left-hand step, so that the hub receives the list with the clone already
    // in it.
    hub->SetReferencesInWeapon(gun->gunReferences);
    // The script has taken what it needs by then.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ClearGunReferences(); }, kClearReferencesDelay);
}

void GunPrefabInstantiator::GunInitializationCallback() {
    // The pose is read while the object still hangs where it was set up; OnPreEnable puts it back
    // after each detachment.
    localPosition = GetTransform().LocalPosition();
    localRotation = GetTransform().LocalRotation();
    if (WeaponCommonProperties* hub = weaponCommonProperties.Get()) Follow(*hub, *this);
}

void GunPrefabInstantiator::OnPreEnable() {
    engine::Transform& t = GetTransform();
    if (!parent || t.Parent() == parent.Get()) return;
    t.SetParent(parent.Get(), false);
    // Scale, position and rotation are set after the change of parent because they are relative to
    // the new parent.
    t.SetLocalScale(engine::Vector3::One());
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(localRotation);
}

void GunPrefabInstantiator::OnPreDisable() {
    // Switched off before it is detached, so the gun is not seen at the scene root, where its
    // local pose would act as a world pose.
    Object().SetActive(false);
    GetTransform().SetParent(nullptr, false);
}

void GunPrefabInstantiator::ClearGunReferences() {
    // Only the list is emptied; the parts themselves stay on the model.
    if (gun) gun->gunReferences.clear();
}

void GunClipHandler::GunInitializationEventListener() {
    if (gunClipContainer) {
        clipLocalPosition = gunClipContainer->LocalPosition();
        clipLocalRotation = gunClipContainer->LocalRotation();
    }
    if (WeaponCommonProperties* hub = weaponCommonProperties.Get()) Follow(*hub, *this);
    // Detaching comes last, because the local pose read above would otherwise be relative to the
    // scene and not to the gun. The clip container then stays outside the gun until the first
    // OnPreEnable.
    if (gunClipContainer) gunClipContainer->SetParent(nullptr, true);
}

void GunClipHandler::OnPreEnable() {
    if (!gunClipContainer) return;
    // Takes the container back under the gun and restores the recorded pose, whatever happened to
    // it while detached.
    gunClipContainer->SetParent(parent.Get(), false);
    gunClipContainer->SetLocalPosition(clipLocalPosition);
    gunClipContainer->SetLocalRotation(clipLocalRotation);
    gunClipContainer->SetLocalScale(engine::Vector3::One());
}

void GunClipHandler::OnPreDisable() {
    // Keeping the world pose leaves the container where it was when the gun was hidden, and
    // detached it is not switched off along with the gun.
    if (gunClipContainer) gunClipContainer->SetParent(nullptr, true);
}

}  // namespace weapons
