// The profile panel (picture, id, name and its editor, medal, levels and experience, the weapons
// held, log-in and log-out) and its statistics block.

#include <string>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/ui/mask.h"
#include "engine/ui/virtual_controls.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/profile.h"

namespace content::menu {

using namespace parts;

namespace {

// Anchors and pivot are all the top left corner, so `at` is the box's own top left corner and y
// runs negative downwards: {136, -52} is 136 to the right and 52 down.
RectTransform& Box(RectTransform& parent, const std::string& name, Vector2 at, Vector2 size) {
    return kit::Place(kit::Node(parent, name), {0, 1}, {0, 1}, {0, 1}, at, size);
}

// Starts empty for the profile code to fill. It takes no raycasts, so a click on the text reaches
// whatever lies behind it.
engine::Text& Value(RectTransform& box, int size, engine::Color colour, TextAnchor anchor = TextAnchor::MiddleLeft,
                    engine::FontStyle style = engine::FontStyle::Normal) {
    auto& text = kit::Label(box, "", size, colour, anchor, style);
    text.raycastTarget = false;
    return text;
}

// Adds the statistics component to the block itself, then builds each text and picture and stores
// it in that component's fields. The block is 400 by 330 in the top right corner, and everything
// inside is placed downwards from its top edge.
void BuildStatistics(RectTransform& c) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& block = kit::Place(kit::Node(c, "Statistics"), {1, 1}, {1, 1}, {1, 1}, {}, {400, 330});
    kit::AddImage(block.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    auto& stats = block.Object().AddComponent<frontend::PlayerProfileStatistics>();
    PlacedTermLabel(block, "Heading", "Statistics", {0, 1}, {1, 1}, {0.5f, 1}, {0, -t.spaceS}, {-2 * t.spaceM, 30},
                    t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    // Ties a row to the component field that is to receive its value text. `name` is the node's
    // name and `term` the caption shown, and the two may differ, as for Missions.
    struct Line {
        const char* name;
        const char* term;
        engine::Ref<engine::Text>* target;
    };
    const Line lines[] = {{"GamesPlayed", "GamesPlayed", &stats.gamePlayedText},
                          {"Kills", "Kills", &stats.killsText},
                          {"Deaths", "Deaths", &stats.deathKillsText},
                          {"Victories", "Victories", &stats.victoriesText},
                          {"Missions", "MissionsCompleted", &stats.missionCompletedText}};
    float y = -44;
    // Rows are 32 high and 36 apart, which leaves a gap of 4. Five rows start at -44, -80, -116,
    // -152 and -188, so y ends at -224 and the best weapon's caption starts at -228. A further row
    // pushes everything below it down by 36.
    for (const Line& l : lines) {
        RectTransform& row =
            kit::Place(kit::Node(block, l.name), {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-2 * t.spaceM, 32});
        RectTransform& label = kit::Place(kit::Node(row, "Label"), {0, 0}, {0.7f, 1}, {0, 0.5f}, {}, {});
        TermLabel(label, l.term, t.captionSize + 2, t.textMuted, TextAnchor::MiddleLeft).raycastTarget = false;
        RectTransform& value = kit::Place(kit::Node(row, "Value"), {0.7f, 0}, {1, 1}, {1, 0.5f}, {}, {});
        *l.target = &Value(value, t.bodySize, t.text, TextAnchor::MiddleRight, engine::FontStyle::Bold);
        y -= 36;
    }
    PlacedTermLabel(block, "BestCaption", "BestWeapon", {0, 1}, {1, 1}, {0.5f, 1}, {0, y - 4}, {-2 * t.spaceM, 26},
                    t.captionSize, t.textMuted);
    // Starts at -258 and is 64 high, so it ends at -322, inside the block's 330. One more row
    // above would push it out of the block.
    RectTransform& best =
        kit::Place(kit::Node(block, "Best"), {0, 1}, {1, 1}, {0.5f, 1}, {0, y - 34}, {-2 * t.spaceM, 64});
    RectTransform& picture =
        kit::Place(kit::Node(best, "BestWeaponImage"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {128, 60});
    auto& image = picture.Object().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    stats.bestWeaponImage = &image;
    // Begins 8 after the 128 wide picture. The width of -136 takes the same amount off the
    // stretched size, so the text ends at the box's right edge.
    RectTransform& name = kit::Place(kit::Node(best, "BestWeaponName"), {0, 0}, {1, 1}, {0, 0.5f}, {136, 0}, {-136, 0});
    stats.bestWeaponNameText = &Value(name, t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    // Shares the box with the picture and the name, so it overlaps them if all are shown together.
    RectTransform& none = kit::Node(best, "NoBestWeapon");
    stats.nobestWeaponText = &TermLabel(none, "NoBestWeapon", t.captionSize, t.textMuted, TextAnchor::MiddleLeft);
    stats.nobestWeaponText->raycastTarget = false;
}

}  // namespace

// Builds the window, adds the ProfileScript to its root, and fills that script's fields as each
// part is made. The hub gets the script last, when its fields are set. Without a popups root
// nothing is built and the hub's profilePanel is left as it was.
void BuildProfile(MenuUi& ui) {
    if (!ui.popupsRoot) return;
    const kit::UiTheme& t = kit::UiTheme::Current();
    Window w = DimmedWindow(*ui.popupsRoot, "ProfilePanel", "ProfileTitle", {900, 620});
    auto& panel = w.root->Object().AddComponent<frontend::ProfileScript>();
    RectTransform& c = *w.panel.content;

    kit::ButtonParts close = kit::IconButton(engine::RectOf(*w.panel.root), kit::Icon::Close, kit::ButtonStyle::Ghost);
    close.root->SetName("ProfileClose");
    Placed(close, {1, 1}, {1, 1}, {-t.spaceS, -t.spaceS}, {44, 44});
    if (w.panel.title) {
        // The title leaves the corner to the close button.
        RectTransform& title = engine::RectOf(w.panel.title->Object());
        // Narrowing by 60 around a centred pivot draws each side in by 30. The shift of 30 to the
        // left then puts the left edge back, so the whole 60 comes off the right.
        title.sizeDelta.x -= 60;
        title.anchoredPosition.x -= 30;
    }
    // The handler outlives this function, so it keeps a Ref to the window and checks it before
    // use, not a reference to a local.
    engine::Ref<engine::SceneObject> root(&w.root->Object());
    close.button->onClick.Add(&panel, [root] {
        if (root) root->SetActive(false);
    });
    close.root->AddComponent<engine::KeyControl>().controlName = "Back";

    // Who: picture, name (or its editor), id lines.
    RectTransform& photo = Box(c, "Picture", {}, {120, 120});
    kit::AddImage(photo.Object(), kit::UiSprites::Current().row, t.line).raycastTarget = false;
    kit::Label(photo, kit::IconText(kit::Icon::Account), 72, t.textMuted, TextAnchor::MiddleCenter).raycastTarget =
        false;
    // The size of -8 leaves a 112 square in the 120 frame, a border of 4 all round. Made after the
    // account icon, it draws over it, so the icon shows where there is no picture.
    RectTransform& photoInner = kit::Place(kit::Node(photo, "Image"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-8, -8});
    panel.picture = &photoInner.Object().AddComponent<engine::RawImage>();
    panel.picture->raycastTarget = false;

    // The name and its editor fill this same slot, and the editor starts hidden. The x of 136
    // leaves 16 after the picture, and the edit button at 394 leaves 8 after the slot.
    RectTransform& nameSlot = Box(c, "NameSlot", {136, 0}, {250, t.fieldHeight});
    RectTransform& nameBox = kit::Node(nameSlot, "PlayerName");
    panel.PlayerName = &Value(nameBox, t.headingSize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    kit::InputFieldParts editor = kit::InputField(nameSlot, "");
    editor.root->SetName("NameEditor");
    engine::RectOf(*editor.root).Stretch();
    editor.field->characterLimit = 16;
    // Any character but markup: the names the game gives new players end in digits.
    editor.field->onEndEdit.Add(&panel, [&panel](const std::string&) { panel.OnUpdateUserDisaplyName(); });
    // Runs on each change, typed or pasted. Most text has neither bracket and returns at once;
    // otherwise the text is rebuilt without them, so "<b>Al" becomes "bAl". Going byte by byte
    // does not split a longer UTF-8 character, since those two bytes never occur inside one.
    editor.field->onValueChanged.Add(editor.field,
                                     [field = engine::Ref<engine::InputField>(editor.field)](const std::string& typed) {
                                         if (!field || typed.find_first_of("<>") == std::string::npos) return;
                                         std::string clean;
                                         for (char ch : typed)
                                             if (ch != '<' && ch != '>') clean += ch;
                                         // Set without notifying, so that this handler does not
                                         // set itself off again.
                                         field->SetTextWithoutNotify(clean);
                                     });
    panel.editBox = editor.field;
    editor.root->SetActive(false);
    kit::ButtonParts edit = kit::IconButton(c, kit::Icon::Plus, kit::ButtonStyle::Secondary);
    edit.root->SetName("EditName");
    kit::Place(engine::RectOf(*edit.root), {0, 1}, {0, 1}, {0, 1}, {394, -1}, {44, 44});
    // The button was made with a plus; its icon text is replaced here if it has an icon.
    if (edit.icon) edit.icon->text = kit::IconText(kit::Icon::Account);
    edit.button->onClick.Add(&panel, &frontend::ProfileScript::OnEditButtonClicked);
    panel.editButton = edit.button;
    RectTransform& id = Box(c, "PlayerId", {136, -52}, {300, 28});
    panel.playerIdText = &Value(id, t.captionSize + 2, t.textMuted);
    RectTransform& cloudId = Box(c, "CloudId", {136, -84}, {300, 26});
    panel.playerCognitoIdText = &Value(cloudId, t.captionSize, t.textMuted);

    // How far: medal, level to level, experience.
    RectTransform& medal = Box(c, "Medal", {0, -140}, {72, 72});
    panel.medalImage = &medal.Object().AddComponent<engine::Image>();
    panel.medalImage->preserveAspect = true;
    panel.medalImage->raycastTarget = false;
    // Level, bar and next level form one line with gaps of 6: 84 to 128, 134 to 384, 390 to 434.
    RectTransform& current = Box(c, "CurrentLevel", {84, -150}, {44, 30});
    panel.currentLevelNo = &Value(current, t.bodySize, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    kit::SliderParts bar = kit::Slider(c, 0, 100, 0);
    bar.root->SetName("Experience");
    kit::Place(engine::RectOf(*bar.root), {0, 1}, {0, 1}, {0, 1}, {134, -152}, {250, t.toggleSize});
    // A display, not a control: the player can't drag it and the handle is hidden.
    bar.slider->interactable = false;
    if (bar.handle) bar.handle->Object().SetActive(false);
    panel.expSlider = bar.slider;
    RectTransform& next = Box(c, "NextLevel", {390, -150}, {44, 30});
    panel.nextLevelNo = &Value(next, t.bodySize, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    RectTransform& ratio = Box(c, "ExperienceText", {134, -184}, {250, 26});
    panel.expRation = &Value(ratio, t.captionSize, t.textMuted, TextAnchor::MiddleCenter);

    // Social log-in and log-out.
    RectTransform& account = kit::Row(c, "Account", t.spaceM, TextAnchor::MiddleLeft);
    // Two buttons of 212 take 424 of the 440, which leaves 16 for the row's spacing.
    kit::Place(account, {0, 1}, {0, 1}, {0, 1}, {0, -232}, {440, t.buttonHeight});
    kit::ButtonParts connect =
        TermButton(account, "Connect", "ConnectAccount", kit::ButtonStyle::Primary, kit::Icon::Friends);
    Sized(connect, 212, t.buttonHeight);
    connect.button->onClick.Add(&panel, &frontend::ProfileScript::FBConnectButtonPressed);
    panel.fbConnectButton = connect.button;
    kit::ButtonParts logout = TermButton(account, "LogOut", "LogOut", kit::ButtonStyle::Secondary);
    Sized(logout, 212, t.buttonHeight);
    logout.button->onClick.Add(&panel, &frontend::ProfileScript::OnLogOutButtonPressed);
    panel.logOutButton = logout.button;

    BuildStatistics(c);

    // The weapons: one picture per weapon of the catalogue, named after it; those not held wait in
    // the hidden store while the panel is open.
    PlacedTermLabel(c, "WeaponsCaption", "YourWeapons", {0, 0}, {1, 0}, {0.5f, 0}, {0, 104}, {0, 26}, t.captionSize,
                    t.textMuted);
    // The strip is 96 high along the bottom edge, and its caption sits at 104, 8 above it.
    RectTransform& listArea = kit::Place(kit::Node(c, "Weapons"), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 96});
    // Takes raycasts, unlike the other backgrounds here. The weapon pictures take none, so a drag
    // that starts on one of them still lands on this strip and scrolls it.
    kit::AddImage(listArea.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = true;
    listArea.Object().AddComponent<engine::RectMask2D>();
    RectTransform& guns = kit::Row(listArea, "Guns", t.spaceS, TextAnchor::MiddleLeft);
    // Width 0 is only a start: the ContentSizeFitter sets it to what the shown weapons need. With
    // the pivot on the left, the row grows to the right.
    kit::Place(guns, {0, 0}, {0, 1}, {0, 0.5f}, {t.spaceS, 0}, {0, 0});
    guns.Object().AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = listArea.Object().AddComponent<engine::ScrollRect>();
    scroll.content = &guns;
    scroll.vertical = false;
    for (auto& weapon : foundation::WeaponUpgradeDataHolder::Instance().weaponUpgradeDataList) {
        // Weapons of other categories get no picture, so the profile can't list them.
        if (weapon.weaponCategory != foundation::WeaponCategory::Primary &&
            weapon.weaponCategory != foundation::WeaponCategory::Secondary)
            continue;
        // The node's name is the link between picture and weapon, so it must stay exactly the
        // catalogue's name. The picture has no sprite yet and starts inactive.
        RectTransform& gun = kit::Node(guns, weapon.name);
        kit::Size(gun, 150, 80);
        auto& image = gun.Object().AddComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        gun.Object().SetActive(false);
    }
    // A sibling of the row, not a child, so pictures moved here take no room in the row. Being
    // inactive, it hides whatever it holds.
    RectTransform& store = kit::Node(listArea, "LockedGuns");
    store.Object().SetActive(false);
    panel.UnlockGunSlider = &scroll;
    panel.lockedGunStor = &store.Object();
    listArea.Object().SetActive(false);

    if (ui.hub) ui.hub->profilePanel = &panel;
}

}  // namespace content::menu
