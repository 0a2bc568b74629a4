#include "game/clans/clan_panel.h"

namespace clans {

engine::Static<engine::Event<void()>> StartPanel::OnConnect;
engine::Static<engine::Ref<UIManager>> UIManager::Instance;
engine::Static<engine::Ref<ClanSupport>> ClanSupport::Instance;

// TODO: issue 13 builds the clan window, its tabs and screens.

void LoadingImage::SetLoadingText(const std::string&) {}
void StartPanel::OnConnectButtonClicked() {}
void StartPanel::ConnectToFB() {}
void UIManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}
void ClanSupport::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}
std::shared_ptr<engine::Sprite> ClanSupport::Logo(int) const { return nullptr; }
void HeaderButtonPanel::CheckForClanJoin() {}
void HeaderButtonPanel::SetInteractivity(bool, bool, bool, bool, bool) {}
void HeaderButtonPanel::OnTopClanButtonClicked() {}
void HeaderButtonPanel::OnJoinClanButtonClicked() {}
void HeaderButtonPanel::OnMyClanButtonClicked() {}
void HeaderButtonPanel::OnCreateClanButtonClicked() {}
void HeaderButtonPanel::OnClanWarInviteButtonClicked() {}
void JoinClanPanel::SetQuickJoinButtonText(const std::string&) {}
void JoinClanPanel::OnQuickJoinButtonClicked() {}
void JoinClanRequestPrefab::SetData() {}
void JoinClanRequestPrefab::OnYesButtonClicked() {}
void JoinClanRequestPrefab::OnNoButtonClicked() {}
void CreateClanPanel::OnCreateButtonClicked() {}
void CreateLogoPrefab::OnLogoButtonClicked() {}
void ClanPanel::ChangeClanPanels(bool, bool, bool, bool) {}
void ClanPanel::OnPressedCloseClanPanelButton() {}

ClanPanel* Window() {
    UIManager* ui = UIManager::Instance.Get().Get();
    return ui ? ui->clanPanel.Get() : nullptr;
}
MyClanMemberPanel* MyClanScreen() {
    ClanPanel* window = Window();
    MyClanPanel* holder = window ? window->myClanPanel.Get() : nullptr;
    return holder ? holder->myClanMemberPanel.Get() : nullptr;
}
MyClanWarPanel* ClanWarScreen() {
    ClanPanel* window = Window();
    return window ? window->myClanWarPanel.Get() : nullptr;
}

}  // namespace clans
