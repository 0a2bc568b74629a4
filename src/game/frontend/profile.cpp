/*
 * Fills the player's profile panel and its statistics page from the game data held by the data
 * manager, and handles renaming, connecting and logging out. Both panels load their pictures when
 * enabled and release them when disabled, so the two steps have to stay paired. While the profile
 * panel is open, the weapon rows are split between the visible list and a separate store for
 * locked ones; closing it puts them back in one list for the next opening to sort again. Widgets
 * and managers are checked before use, so a panel with some of them unset still fills in the rest.
 */
#include "game/frontend/profile.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/lobby/profile_pictures.h"
#include "game/net/network_manager.h"
#include "game/services/my_fb.h"

namespace frontend {

namespace {

// Cuts at the first whitespace: "Ann Lee" gives "Ann", a name without whitespace comes back whole,
// and one that starts with a space gives an empty string. The cast matters because std::isspace is
// undefined for negative char values, which bytes of non-ASCII names can be.
std::string FirstWord(const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::isspace(static_cast<unsigned char>(name[i]))) return name.substr(0, i);
    return name;
}

/// A number without decimals when whole.
std::string Number(float value) {
    // The integer branch also avoids exponent notation: 1500000 prints as "1500000", where the
    // stream's default six digits would give "1.5e+06". A value such as 12.5 takes the other
    // branch.
    std::ostringstream s;
    if (value == std::floor(value))
        s << static_cast<long long>(value);
    else
        s << value;
    return s.str();
}

/// Shows the sprite of `path`; an image whose sprite is missing draws nothing rather than a blank box.
void ShowPicture(engine::Image& image, const std::string& path) {
    foundation::ShowMenuSprite(image, path);
    image.SetEnabled(image.sprite != nullptr);
}

// Null when there is no data manager; callers check before reading game data.
foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }

/// Whether the social-network login can run; without it the login would leave the loading screen
/// up for good.
bool CanLogIn() { return services::MyFB::Instance.Get().Get() != nullptr; }

void NoInternet() {
    if (auto* start = StartGameUI::Instance.Get().Get())
        start->ShowInternetPopup({}, false, false, "showInternetDefualt");
}

}  // namespace

// Without a data manager only the identity part is filled, and the weapon list, level, experience
// and login buttons stay as they were.
void ProfileScript::OnEnable() {
    StartSetData();
    auto* owner = Owner();
    if (!owner) return;
    auto& data = owner->Gamedata();

    if (UnlockGunSlider && UnlockGunSlider->content) {
        auto& list = UnlockGunSlider->content->GetTransform();
        for (int i = 0; i < list.ChildCount(); ++i) {
            auto& child = list.GetChild(i);
            // Rows are matched by object name, so a row must be named exactly like its weapon; the
            // same name also picks its sprite under "GunImage/".
            if (data.Unlockgun.Contains(child.Object().Name())) {
                if (auto* image = child.Object().GetComponent<engine::Image>()) {
                    gunImage.emplace_back(image);
                    ShowPicture(*image, "GunImage/" + child.Object().Name());
                }
                child.SetLocalScale(engine::Vector3::One());
                child.Object().SetActive(true);
            } else {
                templockedguns.emplace_back(&child);
            }
        }
        // Moving the locked rows waits until the scan is over, because reparenting inside the loop
        // would change the child count and indices it walks by.
        for (auto& t : templockedguns) {
            if (!t) continue;
            t->Object().SetActive(false);
            if (lockedGunStor) t->SetParent(&lockedGunStor->GetTransform(), false);
        }
    }

    if (medalImage) ShowPicture(*medalImage, "LevelMedals/" + std::to_string(data.Level()));
    if (currentLevelNo) currentLevelNo->text = std::to_string(data.Level());
    if (nextLevelNo) nextLevelNo->text = std::to_string(data.Level() + 1);
    if (expSlider) {
        auto& needed = owner->requiredXpForLevelUp;
        // The level indexes the table directly. With 10 entries, level 3 reads entry 3 and level
        // 12 reads entry 9; an empty table gives 1, so the slider never gets a maximum of zero
        // from a missing table.
        int level = data.Level();
        // A level past the table keeps the last requirement.
        float max = needed.empty()
                        ? 1.f
                        : static_cast<float>(needed[std::clamp(level, 0, static_cast<int>(needed.size()) - 1)]);
        expSlider->maxValue = max;
        expSlider->SetValueWithoutNotify(static_cast<float>(data.Experience()));
        // Both numbers are read back from the slider, so the text agrees with what the bar shows.
        if (expRation) expRation->text = Number(expSlider->Value()) + "/" + Number(expSlider->maxValue);
    }
    ActionOnUserLoggedIn();
    if (UnlockGunSlider) UnlockGunSlider->Object().SetActive(true);
}

void ProfileScript::OnDisable() {
    foundation::ReleaseMenuSprite(medalImage.Get());
    templockedguns.clear();
    if (lockedGunStor && UnlockGunSlider && UnlockGunSlider->content) {
        auto& store = lockedGunStor->GetTransform();
        // The children are collected first, since each SetParent takes one out of the store and
        // would make an index loop skip rows.
        std::vector<engine::Transform*> held;
        for (int i = 0; i < store.ChildCount(); ++i) held.push_back(&store.GetChild(i));
        for (auto* t : held) {
            t->Object().SetActive(false);
            t->SetParent(&UnlockGunSlider->content->GetTransform(), false);
        }
    }
    // Releasing has to come before the clear, as this list is the only record of which row images
    // were given a sprite.
    for (auto& image : gunImage) foundation::ReleaseMenuSprite(image.Get());
    gunImage.clear();
    if (UnlockGunSlider) UnlockGunSlider->Object().SetActive(false);
}

// Fills picture, ID and name, for a signed-in player or a guest. A guest gets the localized
// "Soldier" text as ID, and a signed-in player without a picture falls back to the guest one. Also
// run after a rename to refresh the label.
void ProfileScript::StartSetData() {
    std::string id;
    if (services::MyFB::IsLoggedIn()) {
        id = lobby::UserProfileInfo::Uid();
        auto& own = lobby::UserProfileInfo::ProfilePicture();
        if (picture) picture->texture = own ? own : lobby::UserProfileInfo::GuestPicture();
    } else {
        if (picture) picture->texture = lobby::UserProfileInfo::GuestPicture();
        id = engine::Device::Current().Texts().Get("Soldier");
    }
    if (picture) picture->SetEnabled(picture->texture != nullptr);
    if (!id.empty() && playerIdText) playerIdText->text = "ID: " + id;
    if (auto* owner = Owner(); owner && PlayerName)
        PlayerName->text = FirstWord(owner->Gamedata().playerProfile.playerName);
}

void ProfileScript::ActionOnUserLoggedIn() {
    bool loggedIn = services::MyFB::IsLoggedIn();
    if (logOutButton) logOutButton->Object().SetActive(loggedIn);
    // Signed in already, the connect button would only cover the menu with a loading screen.
    if (fbConnectButton) fbConnectButton->Object().SetActive(CanLogIn() && !loggedIn);
    if (!loggedIn) {
        auto* hub = MainMenuManager::Instance.Get().Get();
        // The text is cleared on the hub's own profile panel when there is one, which may be a
        // different instance from this one.
        ProfileScript* panel = hub && hub->profilePanel ? hub->profilePanel.Get() : this;
        if (panel->playerCognitoIdText) panel->playerCognitoIdText->text.clear();
    }
}

void ProfileScript::UserLoggedIn() {
    Object().SetActive(false);
    ActionOnUserLoggedIn();
}

void ProfileScript::OnEditButtonClicked() {
    if (editBox) {
        editBox->Object().SetActive(true);
        editBox->SetTextWithoutNotify(PlayerName ? PlayerName->text : std::string());
        editBox->ActivateInputField();
    }
    if (PlayerName) PlayerName->Object().SetActive(false);
    if (editButton) editButton->interactable = false;
}

void ProfileScript::OnUpdateUserDisaplyName() {
    // The text is read and the normal widgets restored before the empty check, so confirming an
    // empty box just ends the edit and keeps the old name.
    std::string typed = editBox ? editBox->GetText() : std::string();
    if (editBox) editBox->Object().SetActive(false);
    if (editButton) editButton->interactable = true;
    if (PlayerName) PlayerName->Object().SetActive(true);
    if (typed.empty()) return;
    auto* owner = Owner();
    if (!owner) return;
    owner->Gamedata().playerProfile.playerName = typed;
    if (PlayerName) PlayerName->text = typed;
    if (auto* hub = MainMenuManager::Instance.Get().Get(); hub && hub->mainMenuHeading)
        hub->mainMenuHeading->SetTextInUI(typed);
    owner->SaveDataProcess(true);
    // Runs last and shortens the label to the first word: after typing "Ann Lee" the profile and
    // menu heading hold "Ann Lee" while this panel shows "Ann".
    StartSetData();
}

void ProfileScript::FBConnectButtonPressed() {
    if (!CanLogIn()) return;
    if (!net::InternetConnectionChecker::IsDeviceConnectedToNetwork()) {
        NoInternet();
        return;
    }
    // Captures nothing and looks up the hub and login service when it runs, so it can be called
    // later by the loading screen without relying on this panel. With no screen manager it runs at
    // once.
    auto begin = [] {
        if (auto* hub = MainMenuManager::Instance.Get().Get()) {
            hub->DisableInUi();
            if (hub->mainMenuHeading) hub->mainMenuHeading->Object().SetActive(false);
        }
        if (auto* fb = services::MyFB::Instance.Get().Get()) fb->FbInit(true);
    };
    if (auto* screens = StartScreenUIManager::Instance.Get().Get())
        screens->EnableLoadingScreen(true, {}, 0.5f, 0.5f, begin, 9, "");
    else
        begin();
}

void ProfileScript::OnLogOutButtonPressed() {
    if (!net::InternetConnectionChecker::IsDeviceConnectedToNetwork()) {
        NoInternet();
        return;
    }
    // Only opens the confirmation popup; nothing is logged out here.
    if (auto* hub = MainMenuManager::Instance.Get().Get(); hub && hub->twoButtonPopup)
        hub->twoButtonPopup->OpenLogOutPopup();
}

void PlayerProfileStatistics::OnEnable() {
    auto* owner = Owner();
    if (!owner) return;
    auto& data = owner->Gamedata();
    if (gamePlayedText) gamePlayedText->text = std::to_string(data.GamesPlayed());
    if (killsText) killsText->text = std::to_string(data.Kills());
    if (deathKillsText) deathKillsText->text = std::to_string(data.Deaths());
    if (victoriesText) victoriesText->text = std::to_string(data.Victories());
    if (missionCompletedText) missionCompletedText->text = std::to_string(data.CompletedMissions().Count());
    GetBestWeapon();
}

void PlayerProfileStatistics::OnDisable() { foundation::ReleaseMenuSprite(bestWeaponImage.Get()); }

void PlayerProfileStatistics::GetBestWeapon() {
    auto* owner = Owner();
    std::string best = owner ? owner->Gamedata().killCount.FindKeyOfMaxValue() : std::string();
    // Empty when there is no data manager or no kill record to choose from; the placeholder then
    // replaces the picture. Both paths set picture and placeholder to opposite states, so the
    // result doesn't depend on what was shown before.
    if (best.empty()) {
        if (bestWeaponNameText) bestWeaponNameText->text.clear();
        if (bestWeaponImage) bestWeaponImage->Object().SetActive(false);
        if (nobestWeaponText) nobestWeaponText->Object().SetActive(true);
        return;
    }
    if (bestWeaponImage) {
        bestWeaponImage->Object().SetActive(true);
        ShowPicture(*bestWeaponImage, "GunImage/" + best);
    }
    if (nobestWeaponText) nobestWeaponText->Object().SetActive(false);
    std::string shown = best;  // a weapon with no display name shows its catalogue name
    // The display name changes only the label; the picture above is looked up by the catalogue
    // name.
    if (owner)
        for (auto& [name, display] : owner->spacevalaNam)
            if (name == best) shown = display;
    if (bestWeaponNameText) bestWeaponNameText->text = ": " + shown;
}

}  // namespace frontend
