#pragma once
// Gun models: a gun object is a light shell (hub, script, GunPrefabInstantiator); its visible model
// is loaded by weapon name the first time the gun is shown and handed to the script as an ordered
// list of parts. GunPrefabManager caches the models and the loose models of dropped guns.
// Resource names: "<weapon>Prefab" (third person), "<weapon>PrefabFPS" (first person), and the
// dropped-gun templates in the folder "Guns".

#include <map>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/weapons/weapon_types.h"

namespace weapons {

class WeaponCommonProperties;

/// On every gun-model template: the model's parts in the order its script expects.
class GunData : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Component>> gunReferences;
    int leftHandElementIndex = 1;  ///< the part cloned for the left hand
    bool createLeftHandElement = false;
    bool destroyLeftHandElementAfterCloning = false;

    void OnEnable() override;
    void OnDestroy() override;
    /// Appends a copy of the part at leftHandElementIndex; removes the original when asked.
    void CreateLeftHandClip();

private:
    engine::SequenceHandle _destroyCoroutine;
};

/// Loads the gun models and the dropped-gun templates; kept across scene loads.
class GunPrefabManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<GunPrefabManager>> Instance;

    std::string fpsString = "FPS";
    std::string prefabString = "Prefab";
    std::map<std::string, int> weaponsToInstantiate = {{"MK18", 4},      {"IWIX95", 2}, {"KrissVector", 3},
                                                       {"M4Carbine", 2}, {"P26", 2},    {"Remington", 2}};
    /// Every dropped-gun template of the resource folder "Guns".
    std::vector<engine::Ref<engine::SceneObject>> guns;
    /// The same templates by their names.
    std::map<std::string, engine::Ref<engine::SceneObject>> gunsForPickupDicionary;

    /// The first copy takes Instance and is kept; a later copy destroys its own object.
    void Awake() override;
    /// A new instance of the weapon's model (first or third person), or null.
    engine::SceneObject* GetWeaponOfName(const std::string& weaponName, bool isFps, engine::Transform* parent);
    /// A dropped-gun model from the pool "Bullet", or null.
    engine::SceneObject* GetWeaponForPickup(const std::string& weaponName, engine::Transform* parent);
    /// Warms the pool with dropped-gun models.
    void PreloadPickUpGuns();

    /// The folder of the dropped-gun templates.
    static constexpr const char* kGunsFolder = "Guns";

private:
    /// Loaded templates by key; a missing resource is kept as null, so it is looked for once.
    std::map<std::string, engine::Ref<engine::SceneObject>> _weaponPrefabs;
};

/// On every gun object: puts the model into the hand while the gun is shown.
class GunPrefabInstantiator : public foundation::BehaviourBase {
public:
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
    CharacterType characterType = CharacterType::FPS;
    bool createLeftHandClip = false;
    bool destroyDefaultClip = false;
    engine::Ref<GunData> gun;
    engine::Ref<engine::Transform> parent;  ///< the hand node
    engine::Ref<WeaponCommonProperties> weaponCommonProperties;

    void Awake() override;
    void ResetGun();
    void SetGun();
    /// A listener of the gun's initializationEvent.
    void GunInitializationCallback();
    void OnPreEnable();
    void OnPreDisable();
    void ClearGunReferences();

    /// Seconds after the hand-over at which the model's parts list is emptied.
    static constexpr float kClearReferencesDelay = 3;
};

/// On a gun object with a magazine holder: the holder hangs from its own node while the gun is
/// shown and stays behind in the world while it is hidden.
class GunClipHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> gunClipContainer;  ///< the magazine holder
    engine::Ref<engine::Transform> parent;            ///< where the holder hangs while shown
    engine::Vector3 clipLocalPosition;
    engine::Quaternion clipLocalRotation;
    engine::Ref<WeaponCommonProperties> weaponCommonProperties;

    /// A listener of the gun's initializationEvent.
    void GunInitializationEventListener();
    void OnPreEnable();
    void OnPreDisable();
};

}  // namespace weapons
