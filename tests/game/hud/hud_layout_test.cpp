/*
 * Checks that a player's HUD layout travels from the editor to storage and from there to the real
 * controls. The editor works on copies: dragging and scaling change a copy, closing the editor
 * stores the copies, and the real controls read the store half a second later or whenever they are
 * enabled. Each test builds a Phone, which holds the storage, and then a Hud on top of it, in that
 * order, because the controls read their stored layout while the Hud is built. Positions are
 * compared in screen pixels, where the canvas centre is (640, 360).
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/screen.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/foundation/progress_phone.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/hud_layout.h"

namespace hud_layout_test {

using namespace engine;
using hud::CustomHUDObjectController;
using hud::CustomHUDObjectSetter;
using progresstest::Phone;

namespace {

/// A HUD with two movable controls ("Stick" and "Pause") on a canvas of one unit a pixel, and the
/// menu hub's layout editor (closed) holding an editable copy of each with its slider.
struct Hud {
    explicit Hud(Phone& phone) {
        Screen::SetSize(1280, 720);
        auto& menuObject = SceneObject::Create("Menu");
        menu = &menuObject.AddComponent<frontend::MainMenuManager>();
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        // The reference resolution equals the screen size, so the scale is 1 and an offset from
        // the centre adds directly: 640 - 300 = 340 and 360 - 200 = 160 for the stick.
        canvas.AddComponent<CanvasScaler>().referenceResolution = {1280, 720};
        // The real controls, 100 high, at (340, 160) and (1140, 660) on the screen.
        stick = &Control(canvas, "StickArea", {-300, -200}, setterStick, "Stick");
        pause = &Control(canvas, "PauseButton", {500, 300}, setterPause, "Pause");

        editorObject = &SceneObject::Create("CustomHUDPanel", &canvas.GetTransform());
        // Closed before the copies are added, so the editor first opens when a test activates it,
        // with its copies in place.
        editorObject->SetActive(false);
        RectOf(*editorObject).Stretch();
        editor = &editorObject->AddComponent<frontend::CustomHUDPanel>();
        menu->customHudPanel = editor;
        copyStick = &Copy("Stick", {-300, -200});
        copyPause = &Copy("Pause", {500, 300});
    }

    RectTransform& Control(SceneObject& canvas, const char* name, Vector2 at, CustomHUDObjectSetter*& setter,
                           const char* element) {
        auto& o = SceneObject::Create(name, &canvas.GetTransform());
        // The object stays off until its element name is set. Switching it on then makes the
        // setter look up the stored layout under the right name.
        o.SetActive(false);
        auto& rt = RectOf(o);
        rt.anchoredPosition = at;
        rt.sizeDelta = {100, 100};
        o.AddComponent<Image>();
        setter = &o.AddComponent<CustomHUDObjectSetter>();
        setter->elementName = element;
        o.SetActive(true);
        return rt;
    }

    // Makes a copy with the same offset and size as its real control, so that an untouched copy
    // and its control give the same screen position.
    CustomHUDObjectController& Copy(const char* element, Vector2 at) {
        auto& o = SceneObject::Create(std::string(element) + "Copy", &editorObject->GetTransform());
        auto& rt = RectOf(o);
        rt.anchoredPosition = at;
        rt.sizeDelta = {100, 100};
        o.AddComponent<Image>();
        auto& sliderObject = SceneObject::Create("Slider", &editorObject->GetTransform());
        RectOf(sliderObject).sizeDelta = {180, 26};
        auto& slider = sliderObject.AddComponent<Slider>();
        // The slider's value is the scale itself, from 0.5 to 1.75.
        slider.minValue = 0.5f;
        slider.maxValue = 1.75f;
        auto& copy = o.AddComponent<CustomHUDObjectController>();
        copy.elementName = element;
        copy.scaleSlider = &slider;
        copy.yDelta = 20;
        // The handler checks this reference before using it, in case the slider reports a change
        // after the copy is gone.
        Ref<CustomHUDObjectController> held(&copy);
        slider.onValueChanged.Add(&copy, [held](float v) {
            if (held) held->OnScaleSliderChanged(v);
        });
        return copy;
    }

    static RectTransform& RectOfCopy(CustomHUDObjectController& c) { return *c.GetComponent<RectTransform>(); }
    static Slider& SliderOf(CustomHUDObjectController& c) { return *c.scaleSlider; }

    frontend::MainMenuManager* menu = nullptr;
    RectTransform* stick = nullptr;
    RectTransform* pause = nullptr;
    CustomHUDObjectSetter* setterStick = nullptr;
    CustomHUDObjectSetter* setterPause = nullptr;
    SceneObject* editorObject = nullptr;
    frontend::CustomHUDPanel* editor = nullptr;
    CustomHUDObjectController* copyStick = nullptr;
    CustomHUDObjectController* copyPause = nullptr;
};

// Rounding may add one more step of 0.05 s. The checks made before the half second is over leave
// more room than that.
void Advance(Phone& phone, float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) phone.device.Step(0.05f);
}

void ExpectAt(const RectTransform& rt, Vector2 screen, float scale) {
    EXPECT_NEAR(rt.Position().x, screen.x, 0.01f) << rt.Object().Name();
    EXPECT_NEAR(rt.Position().y, screen.y, 0.01f) << rt.Object().Name();
    // Two axes are compared, since a control has to be scaled evenly and not just in width.
    EXPECT_FLOAT_EQ(rt.GetTransform().LocalScale().x, scale) << rt.Object().Name();
    EXPECT_FLOAT_EQ(rt.GetTransform().LocalScale().z, scale) << rt.Object().Name();
}

}  // namespace

TEST(HudLayout, AnEditedLayoutIsStoredOnCloseAndKeptAcrossARestart) {
    TempFolder profile;
    {
        // The phone and its HUD end with this block, so the second phone on the same folder can
        // only know what was really stored.
        Phone phone(profile.Path());
        Hud hud(phone);
        Advance(phone, 0.1f);
        // First opening with nothing stored: every copy at its scene place, both keys of each now exist.
        hud.editorObject->SetActive(true);
        Advance(phone, 0.1f);
        ExpectAt(Hud::RectOfCopy(*hud.copyStick), {340, 160}, 1);
        EXPECT_FLOAT_EQ(Hud::SliderOf(*hud.copyStick).Value(), 1);
        for (const char* key : {"StickPosition", "StickScale", "PausePosition", "PauseScale"})
            EXPECT_TRUE(phone.owner->ExistsData(key, false)) << key;

        // One slider at a time: the pressed copy's.
        PointerEventData press;
        // Pressing a copy selects it: its slider comes on and the other copy's goes off.
        hud.copyStick->OnPointerDown(press);
        EXPECT_TRUE(Hud::SliderOf(*hud.copyStick).Object().ActiveSelf());
        EXPECT_FALSE(Hud::SliderOf(*hud.copyPause).Object().ActiveSelf());
        hud.copyPause->OnPointerDown(press);
        EXPECT_FALSE(Hud::SliderOf(*hud.copyStick).Object().ActiveSelf());
        EXPECT_TRUE(Hud::SliderOf(*hud.copyPause).Object().ActiveSelf());

        // The stick is dragged to (500, 400) and grown by half; its slider sits 95 above it.
        press.position = {500, 400};
        // The pointer's screen position becomes the position of the copy.
        hud.copyStick->OnDrag(press);
        // The value reaches the copy through the slider's change event, which also moves the
        // slider to keep clear of the grown copy.
        Hud::SliderOf(*hud.copyStick).SetValue(1.5f);
        ExpectAt(Hud::RectOfCopy(*hud.copyStick), {500, 400}, 1.5f);
        Vector2 above = Hud::SliderOf(*hud.copyStick).GetComponent<RectTransform>()->anchoredPosition -
                        Hud::RectOfCopy(*hud.copyStick).anchoredPosition;
        // Half the height is 50, at scale 1.5 that is 75, and yDelta adds 20. The anchored
        // positions can be subtracted because both objects share a parent.
        EXPECT_FLOAT_EQ(above.y, 100 * 0.5f * 1.5f + 20);

        // Closing stores it; the real control takes it half a second later.
        hud.editorObject->SetActive(false);
        // At 0.3 s after closing the control still has its old place, and at 0.7 s the new one.
        // Pause was pressed but not moved, so it stays.
        Advance(phone, 0.3f);
        ExpectAt(*hud.stick, {340, 160}, 1);
        Advance(phone, 0.4f);
        ExpectAt(*hud.stick, {500, 400}, 1.5f);
        ExpectAt(*hud.pause, {1140, 660}, 1);
        // Hidden and shown again, it keeps the stored layout.
        hud.stick->Object().SetActive(false);
        // Enabling reads the store at once; no time passes before the check.
        hud.stick->Object().SetActive(true);
        ExpectAt(*hud.stick, {500, 400}, 1.5f);
    }
    Phone again(profile.Path());
    // The editor isn't opened in this run: the controls find their layout by themselves while the
    // HUD is built.
    Hud hud(again);
    ExpectAt(*hud.stick, {500, 400}, 1.5f);
    ExpectAt(*hud.pause, {1140, 660}, 1);
}

TEST(HudLayout, AResetTakesEffectOnTheControlsOnceTheEditorCloses) {
    TempFolder profile;
    Phone phone(profile.Path());
    // Stored before the HUD is built, so the controls start from it. The value is a screen
    // position and not an offset from the centre, which is why the stick is expected at exactly
    // (900, 500).
    phone.owner->SaveData(Vector3{900, 500, 0}, "StickPosition", false);
    phone.owner->SaveData(0.75f, "StickScale", false);
    Hud hud(phone);
    ExpectAt(*hud.stick, {900, 500}, 0.75f);
    hud.editorObject->SetActive(true);
    Advance(phone, 0.1f);
    ExpectAt(Hud::RectOfCopy(*hud.copyStick), {900, 500}, 0.75f);
    EXPECT_FLOAT_EQ(Hud::SliderOf(*hud.copyStick).Value(), 0.75f);

    // The reset puts the copies back to their scene places at once and hides the slider, but
    // touches neither the store nor the real controls.
    hud.editor->OnResetButtonClicked();
    ExpectAt(Hud::RectOfCopy(*hud.copyStick), {340, 160}, 1);
    EXPECT_FALSE(Hud::SliderOf(*hud.copyStick).Object().ActiveSelf());
    ExpectAt(*hud.stick, {900, 500}, 0.75f);  // nothing is stored before the editor closes
    hud.editorObject->SetActive(false);
    // The same half second as after an edit: the reset layout is stored on closing, then read by
    // the control.
    Advance(phone, 0.6f);
    ExpectAt(*hud.stick, {340, 160}, 1);
}

// Entries of the wrong type count as missing, for the control and for the editor's copy, and both
// fall back to the scene layout.
TEST(HudLayout, AnUnreadableStoredLayoutKeepsTheSceneLayout) {
    TempFolder profile;
    Phone phone(profile.Path());
    // Damaged entries: not a vector, not a number.
    phone.owner->SaveData(std::string("garbage"), "StickPosition", false);
    phone.owner->SaveData(std::string("garbage"), "StickScale", false);
    Hud hud(phone);
    ExpectAt(*hud.stick, {340, 160}, 1);
    hud.editorObject->SetActive(true);
    Advance(phone, 0.1f);
    ExpectAt(Hud::RectOfCopy(*hud.copyStick), {340, 160}, 1);
    EXPECT_FLOAT_EQ(Hud::SliderOf(*hud.copyStick).Value(), 1);
    hud.editorObject->SetActive(false);
    Advance(phone, 0.6f);
    ExpectAt(*hud.stick, {340, 160}, 1);
    // The editor's close replaced the damage with the scene layout.
    std::optional<Vector3> stored = phone.owner->LoadStored<Vector3>("StickPosition", false);
    // Asserted before it is read, since an empty optional has no position to look at.
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->x, 340, 0.01f);
    EXPECT_EQ(phone.owner->LoadStored<float>("StickScale", false), 1.f);
    phone.device.ClearFaults();  // the unreadable entries were reported
}

}  // namespace hud_layout_test
