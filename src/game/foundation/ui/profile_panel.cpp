/*
 * The profile panel loads its art when shown and drops it when hidden, keeps one avatar marked as
 * selected and saves the typed player name. Start and OnProfileSelected both go through
 * AnimateSelectedButton, which moves the selection and its mark. Two smaller components follow:
 * one lists the upgraders of unlocked guns, the other shortens a long name.
 */
#include "game/foundation/ui/profile_panel.h"

#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/gameplay_profile.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/ui/ui_utility.h"

namespace foundation {

namespace {
engine::Image* ImageOf(engine::Transform& t) { return t.Object().GetComponent<engine::Image>(); }
// An avatar's mark is its first child; an avatar without children has none.
engine::Image* MarkImageOf(engine::Transform& avatar) {
    return avatar.ChildCount() > 0 ? ImageOf(avatar.GetChild(0)) : nullptr;
}
}  // namespace

PlayerProfilePanel::PlayerProfilePanel() : _buttonAnimationBehaviour(std::make_shared<ButtonUpDownAnimation>()) {}

void PlayerProfilePanel::OnEnable() {
    // The mark is loaded once and shared by every avatar, which is why it is assigned directly and
    // matched by a single RemoveSprite in OnDisable.
    std::shared_ptr<engine::Sprite> mark = SpriteManager::Instance->LoadSpriteAtPath(kMarkSprite);
    if (avatarGrid) {
        for (int i = 0; i < avatarGrid->ChildCount(); ++i) {
            engine::Transform& avatar = avatarGrid->GetChild(i);
            // The avatar object's name doubles as the path of its picture, so renaming the object
            // changes which sprite is loaded.
            if (engine::Image* picture = ImageOf(avatar)) ShowMenuSprite(*picture, avatar.Object().Name());
            if (engine::Image* markImage = MarkImageOf(avatar)) markImage->sprite = mark;
        }
    }
    if (borderImage) ShowMenuSprite(*borderImage, kBorderSprite);
}

void PlayerProfilePanel::OnDisable() {
    if (avatarGrid) {
        for (int i = 0; i < avatarGrid->ChildCount(); ++i) {
            engine::Transform& avatar = avatarGrid->GetChild(i);
            ReleaseMenuSprite(ImageOf(avatar));
            if (engine::Image* markImage = MarkImageOf(avatar)) markImage->sprite = nullptr;
        }
    }
    if (SpriteManager* sprites = SpriteManager::Instance.Get().Get()) sprites->RemoveSprite(kMarkSprite);
    ReleaseMenuSprite(borderImage.Get());
    // This runs last, once the images have let go of their sprites; art still referenced by them
    // would not count as unused.
    engine::Device::Current().Assets().UnloadUnusedAssets();
}

void PlayerProfilePanel::Start() {
    DataManager* progress = DataManager::Instance.Get().Get();
    engine::SceneObject* chosen = currentlySelectedPlayerAvatar.Get();
    // The name lives in the progress record, and the gameplay profile record is never written: a
    // saved progress record is what holds a name to show.
    if (progress && (gameplay::PlayerProfileData::IsDataSaved() || progress->IsGameDataSaved())) {
        if (playerNameInputField) playerNameInputField->SetText(progress->Gamedata().playerProfile.playerName);
        if (chosen) {
            AnimateSelectedButton(chosen);
            if (auto* rect = chosen->GetComponent<engine::RectTransform>()) CenterOnItem(*rect);
        }
    } else if (chosen) {
        AnimateSelectedButton(chosen);
        if (progress) progress->SaveGameData(false);
    }
}

void PlayerProfilePanel::EnableUi(bool isEnable) {
    if (isEnable) {
        EnableInUI({});
    } else {
        DisableFromUI({});
    }
}

void PlayerProfilePanel::EnableInUI(Callback callback) {
    Utility::EnablePanelInUiByScale(Object(), {}, std::move(callback), kShowTime, EaseType::OutBack);
}

void PlayerProfilePanel::DisableFromUI(Callback callback) {
    Utility::DisablePanelFromUIByScale(Object(), {}, std::move(callback), kHideTime, EaseType::OutBack);
}

void PlayerProfilePanel::OnProfileSelected(engine::SceneObject& avatar) { AnimateSelectedButton(&avatar); }

void PlayerProfilePanel::SetMark(engine::SceneObject* avatar, bool on) {
    if (avatar && avatar->GetTransform().ChildCount() > 0) avatar->GetTransform().GetChild(0).Object().SetActive(on);
}

// Both callbacks read currentlySelectedPlayerAvatar when they run, not when they are built. The
// member itself is handed to the toggle, so the first call is meant for the old selection and the
// second for the new one.
void PlayerProfilePanel::AnimateSelectedButton(engine::SceneObject* next) {
    Utility::ToggleSliderSelection(
        next, currentlySelectedPlayerAvatar, *_buttonAnimationBehaviour,
        [this] { SetMark(currentlySelectedPlayerAvatar.Get(), false); },
        [this] { SetMark(currentlySelectedPlayerAvatar.Get(), true); });
}

void PlayerProfilePanel::OnSaveButtonClicked() {
    engine::InputField& field = *playerNameInputField;
    // An empty name saves nothing and leaves the panel open, with the prompt in the placeholder
    // when that is a Text.
    if (field.GetText().empty()) {
        if (auto* prompt = dynamic_cast<engine::Text*>(field.placeholder.Get())) prompt->text = kEmptyNamePrompt;
        return;
    }
    DataManager& progress = *DataManager::Instance.Get();
    // The name goes into the record before the save, and the panel hides only afterwards.
    progress.Gamedata().playerProfile.playerName = field.GetText();
    progress.SaveGameData(true);
    DisableFromUI({});
}

void PlayerProfilePanel::CenterOnItem(const engine::RectTransform& item) {
    Utility::GetItemInMaskAreaInScrollRect(item, *avatarScroll);
}

std::shared_ptr<engine::Sprite> PlayerProfilePanel::GetSpriteForName(const std::string& name) {
    return engine::Device::Current().Assets().Load<engine::Sprite>(name);
}

// Rebuilds the list from scratch in the order of gunButtons, not in unlock order: buttons A, B, C
// with C and A unlocked give the upgraders of A, then C. The button object's name is the key into
// both the unlocked set and the upgrader dictionary; a gun missing from either is skipped, and a
// null dictionary gives an empty list.
void SortingGunsButton::SortList() {
    weaponUpgrader.clear();
    const auto& unlocked = DataManager::Instance.Get()->Gamedata().Unlockgun;
    for (const auto& button : gunButtons) {
        if (!button || !unlocked.Contains(button->Object().Name())) continue;
        auto it = upgraders ? upgraders->find(button->Object().Name())
                            : economy::GunWeaponUpgraderDictionary::const_iterator{};
        if (upgraders && it != upgraders->end()) weaponUpgrader.push_back(it->second);
    }
}

void TextLimit::Awake() {
    // A text already assigned is kept; otherwise the one on the same object is used.
    if (!Name_text) Name_text = GetComponent<engine::Text>();
}

void TextLimit::OnEnable() {
    std::string& s = Name_text->text;
    // Counts characters, not bytes, so a name is never cut inside one.
    std::size_t cut = 0;
    // Each pass takes one lead byte and then its UTF-8 continuation bytes, those of the form
    // 10xxxxxx. With a limit of 3, "Zoë9" is 5 bytes and cut moves to 1, 2 and then 4, past both
    // bytes of ë.
    for (int kept = 0; cut < s.size() && kept < text_Limit; ++kept) {
        ++cut;
        while (cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) ++cut;
    }
    // Text within the limit stays untouched. "Zoë9" becomes "Zoë..", and enabling again cuts that
    // to the same "Zoë..", so the dots do not pile up. The dots come on top of the limit.
    if (cut < s.size()) s = s.substr(0, cut) + "..";
}

}  // namespace foundation
