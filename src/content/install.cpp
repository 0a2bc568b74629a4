#include "content/install.h"

#include "content/mazes/mazes.h"
#include "content/player/avatar_templates.h"
#include "content/terms.h"
#include "content/weapons/weapon_content.h"

#include "engine/core/device.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace content {

namespace {

engine::SceneObject& Solid(const char* name, std::shared_ptr<engine::Mesh> mesh, engine::Vector3 at) {
    auto& o = engine::SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::ShaderKind::LitVertexColor;
    r.SetSharedMaterial(m);
    return o;
}

/// A quiet stage to start on: sky, ground and a few crates in the sun.
void BuildStartup(engine::Scene&) {
    // TODO: issue 9 replaces this stage with the logo, language choice and loading screen.
    auto& settings = engine::RenderSettings::Current();
    settings.skyTop = engine::Color::Hex(0x2f5d8a);
    settings.skyHorizon = engine::Color::Hex(0xe8c79a);
    settings.fog = true;
    settings.fogColor = engine::Color::Hex(0xd9bf9a);
    settings.fogStartDistance = 20;
    settings.fogEndDistance = 90;

    auto& cam = engine::SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPositionAndRotation({0, 3, -9}, engine::Quaternion::Euler(12, 0, 0));
    cam.AddComponent<engine::Camera>().fieldOfView = 55;

    Solid("Ground", engine::kit::Box({80, 1, 80}, engine::Color::Hex(0xb4533c)), {0, -0.5f, 10});
    Solid("Crate", engine::kit::BevelledBox({1.6f, 1.6f, 1.6f}, 0.1f, engine::Color::Hex(0x8a6a3f)), {-1.5f, 0.8f, 2});
    Solid("Crate", engine::kit::BevelledBox({1.2f, 1.2f, 1.2f}, 0.08f, engine::Color::Hex(0x6f5531)), {0.6f, 0.6f, 3});
    Solid("Arch", engine::kit::Box({2, 6, 2}, engine::Color::Hex(0x9e3b2b)), {5, 3, 14});
}

}  // namespace

void Install(engine::Device& device) {
    InstallTerms(device);
    device.Scenes().Register(kStartScene, BuildStartup);
    mazes::RegisterMazes(device);
    avatar::RegisterAvatars(device);
    weapons::RegisterWeapons(device);
}

}  // namespace content
