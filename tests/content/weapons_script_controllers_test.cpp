// The player's third-person guns that run a chest controller of their own carry it: without it the
// character keeps the standard controller while the gun is out and its own states never play.

#include <gtest/gtest.h>

#include "content/player/avatar_layers.h"
#include "content/weapons/chest_layer.h"
#include "content/weapons/gun_objects.h"
#include "content/weapons/gun_table.h"
#include "content/weapons/weapon_content.h"
#include "engine/fixture.h"
#include "game/weapons/scripts/revolver.h"
#include "game/weapons/scripts/shield.h"
#include "game/weapons/scripts/shotgun.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace weapons_script_controllers_test {

using namespace engine;
using namespace content::weapons;
// The weapons' animator controllers, not the physics body of the same name.
using content::weapons::CharacterController;

namespace {

class GunControllers : public enginetest::DeviceTest {
protected:
    void SetUp() override { RegisterWeapons(device_); }
};

// Builds a bare player with just the hands and components that GunObjectParts asks for, lets
// AddGunObjects hang the guns on it, and then compares each scripted gun's controller with the one
// CharacterController gives for its chest variant.
TEST_F(GunControllers, TheRevolverShotgunAndShieldCarryTheirOwnChestControllers) {
    content::avatar::InstallAvatarLayers();
    auto root = SceneObject::CreateTemplate("Player");
    auto& slots = root->AddComponent<weapons::weaponselector>();
    // The parts are plain pointers into root's hierarchy and own nothing, so root has to stay
    // alive for as long as they and the guns are used.
    GunObjectParts parts;
    parts.fpsHand = &SceneObject::Create("FpsHand", &root->GetTransform()).GetTransform();
    parts.thirdPersonHand = &SceneObject::Create("Hand", &root->GetTransform()).GetTransform();
    parts.thirdPersonLeftHand = &SceneObject::Create("LeftHand", &root->GetTransform()).GetTransform();
    parts.slots = &slots;
    parts.weaponManager = &root->AddComponent<weapons::WeaponManager>();
    parts.inputTrigger = &root->AddComponent<weapons::WeaponsInputTrigger>();
    const GunObjects guns = AddGunObjects(parts);

    int found = 0;
    std::size_t i = 0;
    for (const GunRow& row : Guns()) {
        // Rows and objects are paired by position alone, so thirdPerson must hold one gun per
        // table row in the table's order. The index moves on for rows with other scripts too;
        // stepping it only on a match would check the wrong gun from then on.
        SceneObject& gun = *guns.thirdPerson[i++];
        SCOPED_TRACE(row.name);
        if (row.script == ScriptKind::Revolver) {
            auto* script = gun.GetComponent<weapons::revolverThirdPerson>();
            // A missing script ends the test, since the next line reads through the pointer. A
            // wrong controller is only recorded, and the remaining rows are still checked.
            ASSERT_NE(script, nullptr);
            EXPECT_EQ(script->revolverRuntimeAnimatorController, CharacterController(ChestVariant::Revolver));
            ++found;
        } else if (row.script == ScriptKind::Shotgun) {
            auto* script = gun.GetComponent<weapons::shotgunThirdPerson>();
            ASSERT_NE(script, nullptr);
            EXPECT_EQ(script->shotgunRuntimeAnimatorController, CharacterController(ChestVariant::Shotgun));
            ++found;
        } else if (row.script == ScriptKind::Shield) {
            auto* script = gun.GetComponent<weapons::shieldThirdPerson>();
            ASSERT_NE(script, nullptr);
            EXPECT_EQ(script->shieldAnimatorController, CharacterController(ChestVariant::Shield));
            ++found;
        }
    }
    // Without this count the test would pass on a table that holds none of the three script kinds,
    // as the loop would then check nothing. It is a lower bound, so further guns can be added
    // freely.
    EXPECT_GE(found, 3) << "the table holds a revolver, a shotgun and the shield";
}

}  // namespace

}  // namespace weapons_script_controllers_test
