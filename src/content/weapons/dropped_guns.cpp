/*
 * Registers a template for each gun sold in the shop and builds it when the template's factory is
 * called. The build puts the gun's mesh on a scaled, turned child, while the trigger box and the
 * pickup component sit on the unturned root. The box is therefore worked out from the mesh bounds
 * by hand.
 */
#include "content/weapons/dropped_guns.h"

#include "content/player/soldier_rig.h"
#include "content/weapons/gun_shapes.h"
#include "content/weapons/gun_table.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/weapons/gun_pickups.h"

namespace content::weapons {

std::string DroppedGunPath(const std::string& gun) { return "Guns/" + gun; }

std::unique_ptr<engine::SceneObject> BuildDroppedGun(const GunRow& row) {
    // The pickup manager files each template under its own name.
    auto root = engine::SceneObject::CreateTemplate(row.name);
    auto mesh = RestMesh(BuildShape(row), false);
    // At the avatar's size, lying on its right side a little above the ground.
    auto& model = engine::SceneObject::Create("Model", &root->GetTransform());
    model.GetTransform().SetLocalScale(engine::Vector3::One() * avatar::kAvatarScale);
    model.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    model.GetTransform().SetLocalPosition({0, 0.12f, 0});
    model.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    model.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::LitVertexColor));

    // A generous trigger round it, off until the gun is set down.
    engine::Bounds b = mesh->bounds;
    auto& trigger = root->AddComponent<engine::BoxCollider>();
    // Extents are half sizes, hence the factor 2. The model's quarter turn about Z swaps its width
    // and height, so x and y change places in the box below: a gun 0.1 wide and 0.3 high after
    // scaling gets a box 0.9 by 0.9 across those axes.
    engine::Vector3 size = b.extents * (2 * avatar::kAvatarScale);
    trigger.SetSize({size.y + 0.6f, size.x + 0.8f, size.z + 0.6f});
    trigger.SetCenter({0, 0.4f, b.center.z * avatar::kAvatarScale});
    trigger.SetTrigger(true);
    trigger.SetEnabled(false);
    root->AddComponent<::weapons::WeaponForPickUp>();
    return root;
}

void RegisterDroppedGuns(engine::Device& device) {
    // The factory keeps only the gun's name and looks the row up when it runs, so that name must
    // still be in the table then.
    for (const GunRow& row : Guns())
        if (row.shop)
            device.Assets().RegisterTemplate(DroppedGunPath(row.name),
                                             [name = row.name] { return BuildDroppedGun(*FindGun(name)); });
}

}  // namespace content::weapons
