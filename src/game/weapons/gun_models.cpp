#include "game/weapons/gun_models.h"

#include "game/foundation/utility.h"

namespace weapons {

engine::Static<engine::Ref<GunPrefabManager>> GunPrefabManager::Instance;

void GunPrefabManager::Awake() { foundation::Utility::InitializeSingleton(Instance, *this, true); }

// TODO: issue 6 loads the models, the dropped-gun templates and the left-hand clones.
engine::SceneObject* GunPrefabManager::GetWeaponOfName(const std::string&, bool, engine::Transform*) { return nullptr; }
engine::SceneObject* GunPrefabManager::GetWeaponForPickup(const std::string&, engine::Transform*) { return nullptr; }
void GunPrefabManager::PreloadPickUpGuns() {}

void GunData::OnEnable() {}
void GunData::OnDestroy() {}
void GunData::CreateLeftHandClip() {}

void GunPrefabInstantiator::Awake() {}
void GunPrefabInstantiator::ResetGun() {}
void GunPrefabInstantiator::SetGun() {}
void GunPrefabInstantiator::GunInitializationCallback() {}
void GunPrefabInstantiator::OnPreEnable() {}
void GunPrefabInstantiator::OnPreDisable() {}
void GunPrefabInstantiator::ClearGunReferences() {}

}  // namespace weapons
