#include "game/frontend/profile.h"

namespace frontend {

void ProfileScript::OnEnable() {
    // TODO: issue 9 fills the picture, id, name, weapons, medal, levels and bar.
}

void ProfileScript::OnDisable() {
    // TODO: issue 9 releases the sprites and puts the weapon children back.
}

void ProfileScript::StartSetData() {
    // TODO: issue 9 fills the picture, the id and the first word of the name.
}

void ProfileScript::ActionOnUserLoggedIn() {
    // TODO: issue 9 shows the logout button by the login state.
}

void ProfileScript::UserLoggedIn() {
    // TODO: issue 9 hides the panel and updates the logout button.
}

void ProfileScript::OnEditButtonClicked() {
    // TODO: issue 9 opens the name editor.
}

void ProfileScript::OnUpdateUserDisaplyName() {
    // TODO: issue 9 closes the editor and stores a non-empty name.
}

void ProfileScript::FBConnectButtonPressed() {
    // TODO: issue 9 covers the screen and starts the social-network login.
}

void ProfileScript::OnLogOutButtonPressed() {
    // TODO: issue 9 opens the log-out confirmation on a network.
}

void PlayerProfileStatistics::OnEnable() {
    // TODO: issue 9 writes the counts and the best weapon.
}

void PlayerProfileStatistics::OnDisable() {
    // TODO: issue 9 releases the best weapon's sprite.
}

void PlayerProfileStatistics::GetBestWeapon() {
    // TODO: issue 9 shows the weapon with the most kills.
}

}  // namespace frontend
