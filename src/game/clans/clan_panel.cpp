/*
 * Runs the clan window: the header tabs switch between five screens, and the join, create and
 * invitation controls pass the player's choices to ClanManager. Opening the window shows the
 * header and the top clans and hides the other four screens; the header then picks its visible
 * tabs by membership. Everything finds the window through UIManager::Instance, and the lookups at
 * the end give null as soon as one link is missing, so callers test the result. Requests are only
 * sent from here; the replies move the screens from ClanManager.
 */
#include "game/clans/clan_panel.h"

#include "engine/core/clock.h"
#include "engine/scene/object.h"
#include "engine/storage/preferences.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_requests.h"
#include "game/clans/clan_war_panel.h"
#include "game/clans/my_clan_panel.h"
#include "game/clans/screen_support.h"
#include "game/clans/top_clan_panels.h"
#include "game/economy/store_popups.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/send_to_db.h"
#include "game/services/my_fb.h"

namespace clans {

engine::Static<engine::Event<void()>> StartPanel::OnConnect;
engine::Static<engine::Ref<UIManager>> UIManager::Instance;
engine::Static<engine::Ref<ClanSupport>> ClanSupport::Instance;

namespace {

// These two captions are also the state of the quick join button: a press compares the shown text
// with them. ClanManager writes "Quick Join" as its own literal, so the texts must be changed
// together.
constexpr const char* kQuickJoin = "Quick Join";
constexpr const char* kStopJoin = "Stop Join";

void Interactable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

/// Shows one of the window's five screens and hides the other four.
enum class Screen { Top, Join, MyClan, Create, ClanWar };
void ShowScreen(Screen screen) {
    ClanPanel* window = Window();
    if (!window) return;
    // The top clans screen is not among the four that ChangeClanPanels switches, so it is handled
    // here. Screen::Join, for example, hides it and then calls ChangeClanPanels(true, false,
    // false, false).
    if (TopClanPanel* top = window->topClanPanel.Get()) top->Object().SetActive(screen == Screen::Top);
    window->ChangeClanPanels(screen == Screen::Join, screen == Screen::MyClan, screen == Screen::Create,
                             screen == Screen::ClanWar);
}

void DeleteAppRequest(const std::string& id) {
    if (lobby::FBAppRequestDelete* requests = lobby::FBAppRequestDelete::Instance.Get().Get())
        requests->DeleteRequest(id);
}

void DropInvitation(const std::string& clanId) {
    if (FBClanRequestReader* reader = FBClanRequestReader::Instance.Get().Get()) reader->SetRequest(clanId);
}

}  // namespace

void LoadingImage::Update() {
    if (engine::Image* spinner = loadingImage.Get())
        spinner->GetTransform().Rotate({0, 0, 1}, -speed * engine::Time::Delta());
}

void LoadingImage::SetLoadingText(const std::string& message) { screens::SetText(loadingText.Get(), message); }

// Polled and rewritten every frame, so the label follows the state without being told of changes.
void Status::Update() { screens::SetText(text.Get(), "Status:" + lobby::Status::StateName()); }

// Adding and removing are paired with enable and disable, so a hidden or destroyed panel is not
// called when the event fires.
void StartPanel::OnEnable() { OnConnect.Get().Add(this, &StartPanel::ConnectToFB); }
void StartPanel::OnDisable() { OnConnect.Get().Remove(this, &StartPanel::ConnectToFB); }

// The press only raises the shared event; the work is done by ConnectToFB in each start panel that
// is enabled at the time.
void StartPanel::OnConnectButtonClicked() { OnConnect.Get().Invoke(); }

void StartPanel::ConnectToFB() {
    // The presence of the key is what counts, not its value: once anything is stored under it, no
    // connection is started from here.
    if (engine::Device::Current().Prefs().HasKey("isFBLogin")) return;
    if (services::MyFB* fb = services::MyFB::Instance.Get().Get()) fb->FbInit(true);
}

void UIManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

void ClanSupport::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

std::shared_ptr<engine::Sprite> ClanSupport::Logo(int iconid) const {
    // The negative test must come before the cast, which would turn -1 into a huge index. With
    // five logos, 0 to 4 give a sprite, and 5 or -1 give null.
    if (iconid < 0 || iconid >= static_cast<int>(ClanLogo.size())) return nullptr;
    return ClanLogo[static_cast<std::size_t>(iconid)];
}

void HeaderButtonPanel::OnEnable() {
    CheckForClanJoin();
    // Acts as a press of the top clans tab, so each opening starts on that screen with its own tab
    // disabled.
    OnTopClanButtonClicked();
}

// The four buttons form two pairs, and exactly one pair is shown: join and create outside a clan,
// my clan and clan war inside one. Nothing calls this by itself when membership changes, so code
// that changes the clan id has to.
void HeaderButtonPanel::CheckForClanJoin() {
    const bool inClan = screens::IsInClan();
    screens::Show(joinClanButton.Get(), !inClan);
    screens::Show(myClanButton.Get(), inClan);
    screens::Show(createClanButton.Get(), !inClan);
    screens::Show(clanwarInviteButton.Get(), inClan);
}

// In the tab handlers below, join and my clan always get the same value, and so do create and clan
// war. Only one button of each such pair is visible at a time, so one pattern serves players
// inside and outside a clan.
void HeaderButtonPanel::SetInteractivity(bool topclan, bool joinclan, bool myclan, bool createclan, bool clanswar) {
    Interactable(topClanButton.Get(), topclan);
    Interactable(joinClanButton.Get(), joinclan);
    Interactable(myClanButton.Get(), myclan);
    Interactable(createClanButton.Get(), createclan);
    Interactable(clanwarInviteButton.Get(), clanswar);
}

void HeaderButtonPanel::OnTopClanButtonClicked() {
    // The tab of the open screen is the one that cannot be pressed; the other four stay available.
    SetInteractivity(false, true, true, true, true);
    ShowScreen(Screen::Top);
}

void HeaderButtonPanel::OnJoinClanButtonClicked() {
    SetInteractivity(true, false, false, true, true);
    ShowScreen(Screen::Join);
}

void HeaderButtonPanel::OnMyClanButtonClicked() {
    SetInteractivity(true, false, false, true, true);
    ShowScreen(Screen::MyClan);
}

void HeaderButtonPanel::OnCreateClanButtonClicked() {
    SetInteractivity(true, true, true, false, false);
    ShowScreen(Screen::Create);
}

void HeaderButtonPanel::OnClanWarInviteButtonClicked() {
    SetInteractivity(true, true, true, false, false);
    ShowScreen(Screen::ClanWar);
}

void JoinClanPanel::OnEnable() {
    // Checked only when the screen opens: a login made while it is open does not take the prompt
    // down until the next time.
    UIManager* ui = UIManager::Instance.Get().Get();
    if (StartPanel* prompt = ui ? ui->startPanel.Get() : nullptr)
        prompt->Object().SetActive(!engine::Device::Current().Prefs().HasKey("isFBLogin"));
}

void JoinClanPanel::SetQuickJoinButtonText(const std::string& name) {
    screens::SetText(screens::Caption(quickJoinButton.Get()), name);
}

void JoinClanPanel::OnQuickJoinButtonClicked() {
    const std::string uid = screens::Uid();
    engine::Text* caption = screens::Caption(quickJoinButton.Get());
    if (uid.empty() || !caption) return;
    ClanManager* manager = screens::Manager();
    // The caption decides what the press means, and it is flipped at once without waiting for an
    // answer, so the following press does the opposite. Any other caption makes the press do
    // nothing.
    if (caption->text == kQuickJoin) {
        caption->text = kStopJoin;
        if (manager) manager->QuickJoin(uid);
    } else if (caption->text == kStopJoin) {
        caption->text = kQuickJoin;
        if (manager) manager->StopQuickJoin(uid);
    }
}

void JoinClanRequestPrefab::SetData() {
    screens::SetText(ClanNameText.Get(), clanName);
    screens::SetText(PlayerNameText.Get(), memberName);
}

void JoinClanRequestPrefab::OnYesButtonClicked() {
    // The row goes at the end, with this object: read what it holds first.
    const std::string clan = clanId, request = apprequestid;
    // This only sends the request; the reply comes in a later frame. The invitation is therefore
    // withdrawn below whether or not the server accepts the join.
    if (ClanManager* manager = screens::Manager()) manager->JoinClan(screens::Uid(), clan);
    DeleteAppRequest(request);
    DropInvitation(clan);
}

void JoinClanRequestPrefab::OnNoButtonClicked() {
    // Copied for the same reason as in the yes case: the row may be gone before the last call has
    // used its values.
    const std::string clan = clanId, request = apprequestid;
    DeleteAppRequest(request);
    DropInvitation(clan);
}

void CreateClanPanel::OnCreateButtonClicked() {
    const engine::InputField* input = clanName.Get();
    const std::string name = input ? input->GetText() : std::string();
    const std::string uid = screens::Uid();
    if (screens::IsInClan() || name.empty() || uid.empty()) return;
    // A clan is bought like anything else: short of its price, the player is told and nothing is asked.
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    // Cash equal to the price is enough: 500 against a price of 500 goes on, 499 opens the popup.
    // Without a data manager the balance is unknown and the purchase stops here as well.
    if (!owner || owner->Gamedata().Cash() < createClanPrice) {
        frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
        if (economy::NotEnoughCashPopup* popup = hub ? hub->notEnoughCashPopup.Get() : nullptr)
            popup->OpenNotEnoughCashPopup();
        return;
    }
    foundation::DebugHelper::Log("UID:" + uid + "  Name:" + name + "  Picture Number:" + std::to_string(pictureNumber));
    // No cash is taken here; CreateClan deducts the price once the server has confirmed the clan.
    if (ClanManager* manager = screens::Manager()) manager->CreateClan(uid, name, pictureNumber);
}

namespace {

/// Marks the logo buttons beside `logo` (itself included) that show the create screen's choice.
void MarkChosenLogo(const std::vector<engine::Ref<CreateLogoPrefab>>& logos, int chosen) {
    // Every row is set, not just the new choice, so the former mark goes away: with 2 chosen, row
    // 2 shows its mark and all others hide theirs.
    for (const engine::Ref<CreateLogoPrefab>& logo : logos)
        if (logo) screens::Show(logo->chosenMark.Get(), logo->pictureNumber == chosen);
}

CreateClanPanel* CreateScreen() {
    ClanPanel* window = Window();
    return window ? window->createClanPanel.Get() : nullptr;
}

}  // namespace

void CreateLogoPrefab::OnLogoButtonClicked() {
    CreateClanPanel* create = CreateScreen();
    if (!create) return;
    // The choice is kept on the create screen and not in the rows, so it outlives them when the
    // logo list is torn down and built again.
    create->pictureNumber = pictureNumber;
    // Only the direct parent of the button is searched for the view. If the view sits elsewhere,
    // the choice is still stored but the marks do not move.
    if (CreateClanLogoView* view = Object().Parent() ? Object().Parent()->GetComponent<CreateClanLogoView>() : nullptr)
        MarkChosenLogo(view->logoList, pictureNumber);
}

void CreateClanLogoView::OnEnable() {
    ClanSupport* logos = ClanSupport::Instance.Get().Get();
    if (!logos) return;
    for (std::size_t i = 0; i < logos->ClanLogo.size(); ++i) {
        engine::SceneObject* made = screens::MakeRow(CreatePanellogoPrefab.Get(), content.Get());
        if (!made) return;
        if (engine::Image* image = made->GetComponent<engine::Image>()) image->sprite = logos->ClanLogo[i];
        CreateLogoPrefab* logo = made->GetComponent<CreateLogoPrefab>();
        if (!logo) continue;
        // The position in ClanLogo is the number sent to the server as iconid, and
        // ClanSupport::Logo reads the same index back. Reordering that list would give existing
        // numbers other pictures.
        logo->pictureNumber = static_cast<int>(i);
        logoList.push_back(engine::Ref<CreateLogoPrefab>(logo));
    }
    CreateClanPanel* create = CreateScreen();
    // Restores the mark of the choice made before the list was last closed; without a create
    // screen the first logo is marked.
    MarkChosenLogo(logoList, create ? create->pictureNumber : 0);
}

void CreateClanLogoView::OnDisable() {
    for (engine::Ref<CreateLogoPrefab>& logo : logoList)
        if (logo) engine::Destroy(logo->Object());
    // OnEnable appends to the list, so stale entries must go: with five logos, a second opening
    // would otherwise leave ten entries, half of them for destroyed rows.
    logoList.clear();
}

void ClanPanel::OnEnable() {
    // Object() may only be called through a Ref that is set, so a panel that was not assigned is
    // passed on as null.
    screens::Show(headerButtonPanel ? &headerButtonPanel->Object() : nullptr, true);
    screens::Show(topClanPanel ? &topClanPanel->Object() : nullptr, true);
    ChangeClanPanels(false, false, false, false);
}

// The flags are independent and nothing here enforces a single screen; the callers above pass at
// most one true, and all false leaves just the top clans.
void ClanPanel::ChangeClanPanels(bool join, bool myclan, bool create, bool clanwar) {
    screens::Show(joinClanPanel ? &joinClanPanel->Object() : nullptr, join);
    screens::Show(myClanPanel ? &myClanPanel->Object() : nullptr, myclan);
    screens::Show(createClanPanel ? &createClanPanel->Object() : nullptr, create);
    screens::Show(myClanWarPanel ? &myClanWarPanel->Object() : nullptr, clanwar);
}

// The window is only deactivated, not destroyed, so activating it again runs OnEnable and brings
// back the top clans.
void ClanPanel::OnPressedCloseClanPanelButton() { Object().SetActive(false); }

ClanPanel* Window() {
    UIManager* ui = UIManager::Instance.Get().Get();
    return ui ? ui->clanPanel.Get() : nullptr;
}
// One step deeper than the other lookups: the member screen hangs on a holder panel, and either of
// them may be missing.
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
