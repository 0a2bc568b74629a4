#include "content/match/match_controls.h"

#include <memory>

#include "content/weapons/weapon_controls.h"
#include "engine/kit/ui_kit.h"
#include "engine/ui/virtual_controls.h"
#include "game/match/game_manager.h"
#include "game/player/camera_commands.h"

namespace content::matchscene {

using engine::Vector2;
namespace kit = engine::kit;

namespace {

/// A round, see-through control of `size` canvas units.
engine::RectTransform& Disc(engine::RectTransform& parent, const char* name, float size, engine::Color colour) {
    engine::RectTransform& rt = kit::Node(parent, name);
    kit::Size(rt, size, size);
    kit::AddImage(rt.Object(), kit::UiSprites::Current().badge, colour);
    return rt;
}

/// A named virtual button with a short label, placed from the bottom-right corner.
void ActionButton(engine::RectTransform& root, const char* name, const char* label, Vector2 fromCorner) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    engine::RectTransform& rt = Disc(root, name, 96, t.surface.WithAlpha(0.55f));
    kit::Place(rt, {1, 0}, {1, 0}, {0.5f, 0.5f}, fromCorner, {96, 96});
    kit::Label(rt, label, 20, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    rt.Object().AddComponent<engine::VirtualButton>().buttonName = name;
}

}  // namespace

void BuildMatchControls() {
    const kit::UiTheme& t = kit::UiTheme::Current();
    kit::UiScreen screen = kit::Screen("MatchControls", 10);
    engine::RectTransform& root = *screen.root;

    // The look pad takes the right part of the screen, under the buttons.
    engine::RectTransform& look = kit::Node(root, "LookPad");
    kit::Place(look, {0.4f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    kit::AddImage(look.Object(), kit::UiSprites::Current().solid, engine::Color{0, 0, 0, 0});
    look.Object().AddComponent<engine::LookPad>();

    // The movement stick: a ring with its knob, bottom left.
    engine::RectTransform& base = Disc(root, "MoveStick", 200, t.surface.WithAlpha(0.4f));
    kit::Place(base, {0, 0}, {0, 0}, {0.5f, 0.5f}, {170, 170}, {200, 200});
    engine::RectTransform& knob = Disc(base, "Knob", 84, t.text.WithAlpha(0.45f));
    kit::Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {84, 84});
    auto& stick = base.Object().AddComponent<engine::MovementStick>();
    stick.knob = &knob;
    stick.movementRange = 60;

    ActionButton(root, "Jump", "JUMP", {-110, 130});
    ActionButton(root, "Crouch", "CROUCH", {-230, 80});

    // The camera-view button cycles first person, third person and top view.
    kit::ButtonParts view = kit::Button(root, "VIEW", kit::ButtonStyle::Secondary);
    view.root->SetName("View");
    kit::Place(*view.root->GetComponent<engine::RectTransform>(), {1, 1}, {1, 1}, {1, 1}, {-t.spaceM, -t.spaceM},
               {120, t.buttonHeight});
    // The view changes only while more than 6 s of the round remain.
    view.button->onClick.Add(view.root, [] {
        match::GameManager* controller = match::GameManager::Instance.Get().Get();
        if (controller && controller->secondsRemainingInRound <= 6) return;
        player::NextCameraModeComand().Execute();
    });
    auto& key = view.root->AddComponent<engine::KeyControl>();
    key.controlName = "Camera";

    // Fire, aim, reload, grenade and weapon switch, with the mouse buttons, R, G and Q.
    weapons::BuildWeaponControls(root);
}

}  // namespace content::matchscene
