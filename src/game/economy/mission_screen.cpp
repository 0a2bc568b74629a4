/*
 * Draws the mission screen and the small mission task rows used in a match and on the scoreboard.
 * MissionScrollView watches which button sits under the centre of its rectangle and passes that
 * mission's id to MissionPanelUI::LoadMissionTasks, which picks the title, rewards, buttons and
 * rows to show. Rows come from a shared pool and borrow sprites from an atlas that the panel loads
 * when enabled and gives up when disabled, so they must go back to the pool before the atlas is
 * released. Progress is read from MissionsManager each time rows are built, and its completion
 * event makes the panel build them again. Calls that leave for another menu screen go through
 * MainMenuManager and often leave a back action there.
 */
#include "game/economy/mission_screen.h"

#include <cstdio>

#include "engine/core/tween.h"
#include "engine/scene/pool.h"
#include "engine/text/localization.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/crates.h"
#include "game/economy/mission_tasks.h"
#include "game/economy/missions_manager.h"
#include "game/economy/player_customization.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_cameras.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/news_feed.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/instruction_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/hud/two_x_bonus_panel.h"
#include "game/match/data_manager.h"

namespace economy {

namespace {

// Loading, lookup and removal of the atlas all use this one path; ScreenAtlas finds nothing if it
// differs from the path loaded in MissionPanelUI::OnEnable.
constexpr const char* kAtlasPath = "GUI/MissionAtlas";
// Rows are spawned from and despawned to the pool of this name, so both sides have to use the same
// constant.
constexpr const char* kPoolName = "inGame";
constexpr const char* kDoneSprite = "done";
// Sprite names are lookup keys into the atlas, so the spelling here must match the atlas entry,
// not the dictionary.
constexpr const char* kOpenSprite = "warnning";
constexpr const char* kButtonSprite = "Unlock Now";

// May be null, for instance when no menu exists; callers in this file test the result before using
// it.
frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }
MissionsManager* Missions() { return MissionsManager::Instance.Get().Get(); }
engine::Localization& Texts() { return engine::Device::Current().Texts(); }

/// The name players read for a weapon id ("FragGrenade" reads "Frag Grenade"), else the id itself.
std::string GunDisplayName(const std::string& gun) {
    // The first entry whose key equals the id wins. With no store, or no matching entry, the id
    // itself is returned, so the text never ends up without a weapon name when an id was given.
    if (foundation::DataManager* store = foundation::DataManager::Instance.Get().Get())
        for (const auto& [key, shown] : store->spacevalaNam)
            if (key == gun) return shown;
    return gun;
}

// Points into the store's live game data, so it is fetched anew for each use and not kept. Null
// means there is no store.
foundation::CompletedMissionsList* Completed() {
    foundation::DataManager* store = foundation::DataManager::Instance.Get().Get();
    return store ? &store->Gamedata().CompletedMissions() : nullptr;
}

// A missing store counts as "not completed", which makes the title read TASKS and the rewards show
// the three-star amounts.
bool IsInCompleted(int missionId) {
    foundation::CompletedMissionsList* list = Completed();
    return list && list->Contains(missionId);
}

// An unset widget is skipped, so a prefab may leave out parts that it does not use.
template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (widget) widget->Object().SetActive(on);
}

template <class T>
void SetText(const engine::Ref<T>& widget, const std::string& text) {
    if (widget) widget->text = text;
}

/// The mission atlas the screen holds; rows and the HUD borrow it.
foundation::Atlas* ScreenAtlas() {
    // Looks the atlas up without loading it. MissionPanelUI owns the load and the removal, so the
    // pointer is good while the panel is enabled and should not be stored by a row.
    foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get();
    return atlases ? atlases->GetAtlasRefernce(kAtlasPath) : nullptr;
}

void AssignSprite(foundation::Atlas* atlas, const engine::Ref<engine::Image>& image, const std::string& name) {
    if (!image) return;
    if (atlas) {
        atlas->AssignSprite(*image, name);
    } else {
        // Without an atlas the image is cleared, because a pooled row could otherwise keep the
        // icon of the task it showed before.
        image->sprite = nullptr;
    }
}

/// A number in its shortest general form: 3, 2.5.
std::string Shortest(float value) {
    // "%g" drops trailing zeros and keeps six significant digits, so 3.0 gives "3" and 2.5 gives
    // "2.5", but 1000000 gives "1e+06". The longest such result fits well within 32 characters.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Turns the enum into a localization term by position, so the table must keep the enum's order and
// the bound of 15 must grow with it. A value outside 0 to 14 gives an empty term.
std::string DescriptionTerm(DescriptionEnum term) {
    static const char* const names[] = {"killWithGun",     "killInRowWithGun", "killInRow",     "killInRounds",
                                        "useXNonLauncher", "useNonLauncher",   "victory",       "headshots",
                                        "gainXp",          "totalKill",        "gunUpgrade",    "gunUnlock",
                                        "gunRent",         "rentCrate",        "claimFreeCrate"};
    const int i = static_cast<int>(term);
    return i >= 0 && i < 15 ? names[i] : std::string();
}

/// The weapon screen with a way back to the missions (the rows' gun buttons and the screen's
/// weapon button).
void OpenWeaponScreenFromMissions(const std::string& gunName) {
    frontend::MainMenuManager* menu = Menu();
    // Without a weapon screen the mission screen stays: hiding it would leave nothing to go back from.
    if (!menu || !menu->gunSelectScript) return;
    // The mission panel is switched off before the weapon screen opens; its OnDisable then hands
    // the rows back and releases the atlas.
    if (MissionPanelUI* panel = menu->missionPanelUi.Get()) panel->Object().SetActive(false);
    if (GunSelectScripts* guns = menu->gunSelectScript.Get()) guns->EnableInUi();
    // The screen's own weapon button passes an empty name, which opens the weapon screen without
    // recommending an item.
    if (!gunName.empty()) {
        if (frontend::MainMenuRecommendItem* recommend = frontend::MainMenuRecommendItem::Instance.Get().Get())
            recommend->RecommendItems(gunName);
    }
    if (frontend::UiCameraController* camera = menu->uiCameraController.Get()) camera->SwitchToEquipmentSelection();
    menu->useFaderForBackButton = false;
    // The back action runs later, when the menu may be gone, so it holds a Ref and tests it
    // instead of using the raw pointer.
    engine::Ref<frontend::MainMenuManager> self(menu);
    menu->SetBackButtonPressEvent(
        [self] {
            if (!self) return;
            if (frontend::UiCameraController* camera = self->uiCameraController.Get())
                camera->SwitchToGunselectToMission();
            // EnableInUi is used and not a bare SetActive, because the rows were despawned on
            // leaving and the back button has to lead to the dashboard again.
            if (MissionPanelUI* panel = self->missionPanelUi.Get()) panel->EnableInUi();
            if (GunSelectScripts* guns = self->gunSelectScript.Get()) guns->DisableInUi();
        },
        true);
}

/// Moves a button's first child (its number) to that height above the centre.
void LiftFirstChild(engine::Transform& button, float height) {
    // A button without children has no number to move and is left alone.
    if (button.ChildCount() == 0) return;
    engine::Transform& child = button.GetChild(0);
    // A child with a RectTransform is placed through it in two dimensions, others through the
    // plain transform. Both set x to 0, so the number is centred sideways.
    if (auto* rect = child.Object().GetComponent<engine::RectTransform>()) {
        rect->SetLocalPosition({0, height});
    } else {
        child.SetLocalPosition({0, height, 0});
    }
}

}  // namespace

// --- the list of mission buttons -------------------------------------------------------------

void MissionScrollView::OnEnable() {
    MissionsManager* missions = Missions();
    if (engine::SnapPageList* snap = horizontalScrollSnap.Get()) {
        // Pages count from 0 and missions from 1, so mission 3 starts on page 2. With no mission
        // in play the earlier startPage stands.
        if (missions && missions->CurrentMissionInPlay()) snap->startPage = missions->CurrentMissionId() - 1;
        snap->SetEnabled(true);
        snap->SetPageNow(snap->startPage);
    }
    // Gives Update a valid point from the start; it is measured again there on each magnifying
    // frame.
    if (rectTransform) raycastPosition = foundation::Utility::RectTransformToScreenSpace(*rectTransform).Center();
}

void MissionScrollView::OnDisable() {
    if (engine::SnapPageList* snap = horizontalScrollSnap.Get()) snap->SetEnabled(false);
    // Forgetting the focus makes the next Update after enabling treat the centred button as new,
    // so it grows and loads its tasks again.
    focalElement = nullptr;
}

void MissionScrollView::Update() {
    if (!isMagnification) return;
    // Measured each frame, since the list's rectangle can move on screen with layout or animation.
    if (rectTransform) raycastPosition = foundation::Utility::RectTransformToScreenSpace(*rectTransform).Center();
    std::vector<engine::RaycastResult> hits = engine::EventSystem::Current().RaycastAll(raycastPosition);
    // The first hit is taken as the centred object. With nothing under the point the last focus
    // and the shown mission stay as they are.
    if (hits.empty() || !hits.front().object) return;
    engine::SceneObject& hit = *hits.front().object;
    // Acts on a change of focus and not on each frame: the same hit as before returns on the next
    // line, while a different one clears the focus and continues. Without this the tasks would be
    // reloaded and the tweens restarted every frame.
    if (focalElement.Get() != &hit) focalElement = nullptr;
    if (focalElement) return;
    focalElement = &hit;
    engine::Tweens& tweens = engine::Device::Current().Tweening();
    for (engine::Ref<MissionButtonManager>& button : missionButtons) {
        if (!button) continue;
        engine::SceneObject& object = button->Object();
        engine::Transform& transform = object.GetTransform();
        // Buttons are matched to the hit by object name, so their names must differ from each
        // other; two buttons sharing a name would both load their missions. If the hit is no
        // mission button, all of them shrink.
        if (object.Name() == hit.Name()) {
            ZoomIn(hit);
            frontend::MainMenuManager* menu = Menu();
            if (menu && menu->missionPanelUi) menu->missionPanelUi->LoadMissionTasks(button->missionId);
            // The number rises with its enlarged button, to 33, and drops to 25 on the buttons out
            // of focus.
            LiftFirstChild(transform, 33);
        } else {
            // A growing tween may still be running on a button that just lost focus; it is
            // cancelled so that it cannot work against the shrinking one.
            tweens.CancelAll(transform);
            ZoomOut(object);
            LiftFirstChild(transform, 25);
        }
    }
}

// Grows the object to BoxSize on all three axes, 1.15 times its normal size by default, with a
// duration of 0.1.
void MissionScrollView::ZoomIn(engine::SceneObject& object) {
    engine::Device::Current().Tweening().Scale(object.GetTransform(), engine::Vector3{BoxSize, BoxSize, BoxSize}, 0.1f);
}

void MissionScrollView::ZoomOut(engine::SceneObject& object) {
    engine::Device::Current().Tweening().Scale(object.GetTransform(), engine::Vector3::One(), 0.1f);
}

// SetUI is put off by a delay of 0.1 instead of running at once. The callback tests its Ref
// because the button may no longer exist when it fires.
void MissionButtonManager::OnEnable() {
    engine::Ref<MissionButtonManager> self(this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            if (self) self->SetUI();
        },
        0.1f);
}

void MissionButtonManager::SetUI() {
    // Everything is hidden first and then shown by state, so calling this again after a change
    // leaves no old star or lock behind.
    for (auto& image : star) Show(image, false);
    for (auto& image : blankStar) Show(image, false);
    Show(lockImage, false);
    MissionsManager* missions = Missions();
    // A missing manager is treated like a locked mission: the lock shows and no stars do.
    if (!missions || !missions->IsUnlocked(missionId)) {
        Show(lockImage, true);
        return;
    }
    // An unlocked mission shows its full row of blank stars; earned stars are shown in addition to
    // them.
    for (auto& image : blankStar) Show(image, true);
    foundation::CompletedMissionsList* list = Completed();
    if (!list || !list->Contains(missionId)) return;
    const int stars = (*list)[missionId];
    // Bounded by both the stars earned and the images present. With 2 stars and 3 images, star[0]
    // and star[1] are shown; a stored count of 5 would stop at the third image.
    for (int i = 0; i < stars && i < static_cast<int>(star.size()); ++i) Show(star[static_cast<std::size_t>(i)], true);
}

// --- a task row -------------------------------------------------------------------------------

void MissionTaskPrefab::OnEnable() {
    // A pooled row is enabled many times in its life. A nonzero id means it already listens, so it
    // subscribes once and OnDestroy removes that one subscription.
    if (languageSubscription_ != 0) return;
    engine::Ref<MissionTaskPrefab> self(this);
    languageSubscription_ = Texts().OnLanguageChanged([self] {
        if (self) self->TaskTextSet();
    });
}

void MissionTaskPrefab::OnDestroy() {
    if (languageSubscription_ != 0) Texts().RemoveLanguageChanged(languageSubscription_);
    languageSubscription_ = 0;
}

// Fills a counting row. Each optional part is shown or hidden explicitly, because the row may have
// served another task before. A task at 2.5 of 5 reads "2.5/5", and the text gives way to the done
// mark once complete.
void MissionTaskPrefab::SetTaskUI(const std::string& desc, const std::string& taskicon, float sMax, float sValue,
                                  bool isComp) {
    foundation::Atlas* atlas = ScreenAtlas();
    if (taskSlider) {
        Show(taskSlider, true);
        taskSlider->minValue = 0;
        taskSlider->maxValue = sMax;
        taskSlider->SetValueWithoutNotify(sValue);
    }
    Show(taskGunButton, false);
    Show(taskClaimButton, false);
    SetText(taskProgressText, Shortest(sValue) + "/" + Shortest(sMax));
    Show(taskProgressText, !isComp);
    SetText(taskDescription, desc);
    AssignSprite(atlas, taskIcon, taskicon);
    AssignSprite(atlas, taskCompeleteIcon, kDoneSprite);
    Show(taskCompeleteIcon, isComp);
    Show(taskWarningIcon, false);
}

// Fills an action row. An open gun task shows the gun button and an open crate task the claim
// button, chosen by isClaimBtn; a finished task shows neither, with the done mark in place of the
// warning mark.
void MissionTaskPrefab::SetGunTaskUI(const std::string& desc, const std::string& taskicon, const std::string& gName,
                                     bool isComp, bool isClaimBtn, bool isFree, const std::string& btnText) {
    foundation::Atlas* atlas = ScreenAtlas();
    // The term is kept, not the translated text, so TaskTextSet can translate the label again
    // after a language change.
    btnName = btnText;
    Show(taskSlider, false);
    Show(taskProgressText, false);
    if (taskGunButton) {
        if (auto* image = taskGunButton->Object().GetComponent<engine::Image>(); image && atlas)
            atlas->AssignSprite(*image, kButtonSprite);
    }
    if (taskClaimButton) {
        if (auto* image = taskClaimButton->Object().GetComponent<engine::Image>(); image && atlas)
            atlas->AssignSprite(*image, kButtonSprite);
    }
    Show(taskGunButton, !isComp && !isClaimBtn);
    Show(taskClaimButton, isClaimBtn && !isComp);
    // Read later by OnClaimCrateButton to tell a free crate from a rented one.
    isFreeCrate = isFree;
    if (!isComp) {
        if (!isClaimBtn) SetText(BtnText, Texts().Get(btnText));
        AssignSprite(atlas, taskWarningIcon, kOpenSprite);
    }
    gunName = gName;
    SetText(taskDescription, desc);
    AssignSprite(atlas, taskIcon, taskicon);
    AssignSprite(atlas, taskCompeleteIcon, kDoneSprite);
    Show(taskCompeleteIcon, isComp);
    Show(taskWarningIcon, !isComp);
}

void MissionTaskPrefab::TaskTextSet() {
    // An empty term means the row was never given a button label, so there is nothing to
    // translate.
    if (!btnName.empty()) SetText(BtnText, Texts().Get(btnName));
}

void MissionTaskPrefab::OnGunButtonClicked() { OpenWeaponScreenFromMissions(gunName); }

void MissionTaskPrefab::ShowClaimDone() {
    Show(taskClaimButton, false);
    Show(taskWarningIcon, false);
    AssignSprite(ScreenAtlas(), taskCompeleteIcon, kDoneSprite);
    Show(taskCompeleteIcon, true);
}

void MissionTaskPrefab::OnClaimCrateButton() {
    MissionsManager* missions = Missions();
    // Reads the record afresh on every call. It is asked once before the claim, to refuse a
    // finished task, and once after, to see whether the claim finished it. A row not yet bound to
    // a task has index -1 and counts as open.
    auto done = [&] {
        if (!missions || taskIndex < 0) return false;
        return MissionsManager::GetCompleteStatusOfTaskAt(missions->GetMissionDataOf(missionId), taskIndex);
    };
    // A row whose task is done pays nothing more; the button goes.
    if (done()) {
        ShowClaimDone();
        return;
    }
    frontend::MainMenuManager* menu = Menu();
    // The crate panel is passed 1 for a free crate and 0 for a rented one.
    if (menu && menu->cratePanelScript) menu->cratePanelScript->OnPressedClaimButton(isFreeCrate ? 1 : 0);
    if (done()) ShowClaimDone();
}

// --- the screen -------------------------------------------------------------------------------

void MissionPanelUI::Awake() {
    // The language subscription lasts from Awake to OnDestroy, so the title and the offline
    // caption are renewed even while the panel is hidden.
    engine::Ref<MissionPanelUI> self(this);
    languageSubscription_ = Texts().OnLanguageChanged([self] {
        if (!self) return;
        self->MissionTextSet();
        self->OfflineMatchTextSet();
    });
}

void MissionPanelUI::OnDestroy() {
    if (languageSubscription_ != 0) Texts().RemoveLanguageChanged(languageSubscription_);
    languageSubscription_ = 0;
    // OnDisable keeps the mission event attached, so it has to be detached here or the manager
    // would go on calling a destroyed panel.
    if (listening_) {
        if (MissionsManager* missions = Missions())
            missions->missionTaskCompleted.Remove(this, &MissionPanelUI::TaskCompleted);
    }
    listening_ = false;
}

void MissionPanelUI::OnEnable() {
    if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
        missionTaskAtlas = atlases->LoadAtlasAtPath(kAtlasPath);
    // The panel is enabled repeatedly; the flag keeps it from being added twice, which would
    // rebuild the rows twice for one event.
    if (MissionsManager* missions = Missions(); missions && !listening_) {
        missions->missionTaskCompleted.Add(this, &MissionPanelUI::TaskCompleted);
        listening_ = true;
    }
    foundation::DataManager* store = foundation::DataManager::Instance.Get().Get();
    // The three counters are filled by fixed position, the order that the purchase handlers below
    // also rely on. With fewer than three texts none is written.
    if (explosiveValuesText.size() >= 3) {
        SetText(explosiveValuesText[0], "x " + std::to_string(frontend::MainMenuManager::OwnedAmmoOf("FragGrenade")));
        SetText(explosiveValuesText[1], "x " + std::to_string(frontend::MainMenuManager::OwnedAmmoOf("RemoteC4")));
        SetText(explosiveValuesText[2], "x " + std::to_string(store ? store->Gamedata().MedKit() : 0));
    }
    OfflineMatchTextSet();
}

void MissionPanelUI::OnDisable() {
    // Rows go back first, while the atlas that their sprites come from is still loaded.
    DispawnTaskBox();
    if (missionTaskAtlas) {
        if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
            atlases->RemoveAtlas(kAtlasPath);
    }
    missionTaskAtlas = nullptr;
}

// The event can arrive while the panel is hidden or showing another mission. If mission 4 is in
// play and the player looks at mission 2, nothing is rebuilt; mission 4 gets fresh rows when it is
// centred again.
void MissionPanelUI::TaskCompleted(const MissionTask&) {
    MissionsManager* missions = Missions();
    if (!Object().ActiveInHierarchy() || !missions || !missions->CurrentMissionInPlay()) return;
    if (storeMissionId == missions->CurrentMissionId()) LoadMissionTasks(storeMissionId);
}

void MissionPanelUI::EnableInUi() {
    // Activation comes before the tasks are loaded, because OnEnable loads the atlas from which
    // the rows take their sprites.
    Object().SetActive(true);
    frontend::MainMenuManager* menu = Menu();
    if (!menu) return;
    menu->useFaderForBackButton = false;
    engine::Ref<frontend::MainMenuManager> hub(menu);
    engine::Ref<MissionPanelUI> self(this);
    menu->SetBackButtonPressEvent(
        [hub, self] {
            if (!hub) return;
            if (frontend::UiCameraController* camera = hub->uiCameraController.Get()) camera->SwitchedToDashboard();
            hub->EnableInUi();
            if (self) self->Object().SetActive(false);
        },
        true);
    if (menu->popupSequencers) menu->popupSequencers->OpenPopupInSequence();
    MissionsManager* missions = Missions();
    // The first-run tour makes the first mission current on its way here; a player who has not
    // had the tour gets it when the screen opens, so there is always a mission to play.
    if (missions && !missions->CurrentMissionInPlay()) missions->LoadCurrentMission();
    // Asked again on purpose: LoadCurrentMission may have just put a mission in play, and its id
    // is needed below.
    if (missions && missions->CurrentMissionInPlay()) {
        const int id = missions->CurrentMissionId();
        SetMissionButtonCenter(id);
        LoadMissionTasks(id);
    }
}

void MissionPanelUI::DisableInUi() {
    Object().SetActive(false);
    // The mode selector is a separate object that is closed as well, so it is not found open on
    // the next visit.
    if (selectGamemodeScreen) selectGamemodeScreen->SetActive(false);
}

// Shows one mission from a clean state: old rows and all four state controls go first, then the
// branch for locked, completed or open turns on what applies. It may be called repeatedly for the
// same mission, as TaskCompleted does.
void MissionPanelUI::LoadMissionTasks(int missionId) {
    MissionsManager* missions = Missions();
    // Stored before MissionTextSet, which builds the title from it.
    storeMissionId = missionId;
    MissionTextSet();
    DispawnTaskBox();
    ButtonManager(false, false, false, false);
    // The play buttons belong to the mission in play; looking at any other mission hides them, so
    // a match cannot be started from here for a mission that is not current.
    const bool isCurrent = missions && missions->CurrentMissionInPlay() && missions->CurrentMissionId() == missionId;
    Show(quickPlayButton, isCurrent);
    Show(lanMultiplayerButton, isCurrent);
    const MissionTasksData* data = MissionsDataHolder::Instance().GetMissionDataOf(missionId);
    if (!missions || !data) return;
    // A locked mission shows its lock and best rewards but no tasks.
    if (!missions->IsUnlocked(missionId)) {
        Show(missionLock, true);
        SetMaxRewardsUi(*data);
        return;
    }
    foundation::DataManager* store = foundation::DataManager::Instance.Get().Get();
    // A stored stash under this mission's key means it was begun and set aside, so it is offered
    // for resuming and not shown as a list.
    const bool resume = store && store->ExistsData(MissionStashKey(missionId), true);
    engine::Transform* content = scrollRect && scrollRect->content ? &scrollRect->content->GetTransform() : nullptr;
    // A completed mission lists its tasks while it is current; otherwise it offers resume if a
    // stash exists and replay if not. Its rewards are the retry amounts in either case.
    if (IsInCompleted(missionId)) {
        if (isCurrent) {
            ButtonManager(true, false, false, false);
            if (content) FillScrollRectData(missionId, *data, *content);
        } else {
            ButtonManager(false, !resume, resume, false);
        }
        SetRetryRewardsUi(*data);
    } else {
        // A mission not yet completed offers resume when it has a stash and lists its tasks when
        // it has none, so the list and the resume button never show together here.
        ButtonManager(!resume, false, resume, false);
        if (!resume && content) FillScrollRectData(missionId, *data, *content);
        SetMaxRewardsUi(*data);
    }
}

void MissionPanelUI::FillScrollRectData(int missionId, const MissionTasksData& missionTasksData,
                                        engine::Transform& parent) {
    MissionsManager* missions = Missions();
    // Progress is matched to tasks by position, so index i in the record must mean the same task
    // as index i in missionTasks.
    const MissionInPlay* record = missions ? missions->GetMissionDataOf(missionId) : nullptr;
    engine::Pool* pool = engine::FindPool(kPoolName);
    for (std::size_t i = 0; i < missionTasksData.missionTasks.size(); ++i) {
        const MissionTask& task = missionTasksData.missionTasks[i];
        const int index = static_cast<int>(i);
        const std::string text = GetTranslatedDescriptionOfTask(task);
        const bool done = MissionsManager::GetCompleteStatusOfTaskAt(record, index);
        // A task done in the menu (crates and guns) gets the row whose button leads to it.
        const bool action = IsMenuSideTask(task.missionParam);
        MissionTaskPrefab* templ = action ? gunTaskPrefab.Get() : taskPrefab.Get();
        // A missing template or pool leaves out that row and the loop goes on, so the other tasks
        // can still appear.
        if (!templ || !pool) continue;
        engine::SceneObject& rowObject = pool->Spawn(templ->Object(), &parent);
        MissionTaskPrefab* row = rowObject.GetComponent<MissionTaskPrefab>();
        if (!row) continue;
        // The row needs both ids to look up its own progress when its claim button is pressed.
        row->missionId = missionId;
        row->taskIndex = index;
        // The task kind's name doubles as the sprite name of its icon in the atlas.
        const std::string icon = TaskKindName(task.missionParam);
        switch (task.missionParam) {
            // The three flags are done, claim button and free crate. Gun tasks pass their weapon
            // so the button can open it; crate tasks pass no weapon and use the claim button.
            case MissionParamEnum::gunRent:
                row->SetGunTaskUI(text, icon, task.requiredGun, done, false, false, "Rent Now!");
                break;
            case MissionParamEnum::gunUnlock:
                row->SetGunTaskUI(text, icon, task.requiredGun, done, false, false, "Unlock Now!");
                break;
            case MissionParamEnum::gunUpgrade:
                row->SetGunTaskUI(text, icon, task.requiredGun, done, false, false, "Upgrade Now!");
                break;
            case MissionParamEnum::rentCrate:
                row->SetGunTaskUI(text, icon, "", done, true, false, "Unlock Now!");
                break;
            case MissionParamEnum::claimFreeCrate:
                row->SetGunTaskUI(text, icon, "", done, true, true, "Unlock Now!");
                break;
            default:
                row->SetTaskUI(text, icon, task.value, MissionsManager::GetCurrentValueOfParameter(record, index),
                               done);
                break;
        }
        // Set after the row is under its new parent, so that it appears at normal size whatever
        // scale it had before.
        rowObject.GetTransform().SetLocalScale(engine::Vector3::One());
    }
}

std::string MissionPanelUI::GetTranslatedDescriptionOfTask(const MissionTask& task) {
    // The fraction is cut off, so a task value of 2.5 would read 2 in the text.
    const int value = static_cast<int>(task.value);
    const std::string extra = GetExtraStringForMissionTask(task);
    // The task names its weapon by id; the player reads the weapon's display name.
    const std::string gun = GunDisplayName(task.requiredGun);
    frontend::MainMenuManager* menu = Menu();
    // The same parameters go to the shared localization component and directly to the lookup
    // below; a change to one set has to be made in the other.
    if (menu && menu->globalLocalizationParam)
        menu->globalLocalizationParam->SetParameters(value, gun, task.totalRounds, extra);
    return Texts().Get(DescriptionTerm(task.description), {{"VALUE", std::to_string(value)},
                                                           {"GUNNAME", gun},
                                                           {"ROUND", std::to_string(task.totalRounds)},
                                                           {"STATIC", extra}});
}

// Upgrade tasks count levels from 0 while the text counts from 1: value 0 gives "1st" and value 2
// gives "3rd". Other task kinds and higher values give an empty string.
std::string MissionPanelUI::GetExtraStringForMissionTask(const MissionTask& task) {
    if (task.missionParam != MissionParamEnum::gunUpgrade) return {};
    switch (static_cast<int>(task.value)) {
        case 0:
            return "1st";
        case 1:
            return "2nd";
        case 2:
            return "3rd";
        default:
            return {};
    }
}

void MissionPanelUI::MissionTextSet() {
    if (!missionTitleText) return;
    const std::string state = IsInCompleted(storeMissionId) ? "COMPLETE" : "TASKS";
    // Each word is translated by itself and joined in a fixed order; for an unfinished mission 3
    // the English terms MISSION and TASKS surround the number.
    missionTitleText->text = Texts().Get("MISSION") + " " + std::to_string(storeMissionId) + " " + Texts().Get(state);
}

void MissionPanelUI::SetMissionButtonCenter(int missionId) {
    if (!missionScrollView || !missionScrollView->horizontalScrollSnap) return;
    engine::SnapPageList& snap = *missionScrollView->horizontalScrollSnap;
    // Mission 5 is page 4. startPage is set as well because MissionScrollView::OnEnable returns to
    // it when no mission is in play.
    snap.startPage = missionId - 1;
    snap.SetPageNow(snap.startPage);
}

// Sets all four controls on every call, so a caller states the whole result and nothing is left
// over from the mission shown before.
void MissionPanelUI::ButtonManager(bool scroll, bool replay, bool resume, bool locked) {
    Show(scrollRect, scroll);
    Show(replayButton, replay);
    Show(resumeButton, resume);
    Show(missionLock, locked);
}

// Shows what three stars would pay, for missions that are locked or not yet completed. It undoes
// each switch made by SetRetryRewardsUi, so the two can follow each other in any order.
void MissionPanelUI::SetMaxRewardsUi(const MissionTasksData& data) {
    Show(maxRewardText, true);
    Show(informationButton, true);
    Show(retryRewardText, false);
    SetText(rewardCashText, std::to_string(data.threeStar.cashReward));
    SetText(rewardGoldText, std::to_string(data.threeStar.goldReward));
    SetText(rewardDiamonText, std::to_string(data.threeStar.diamondReward));
}

void MissionPanelUI::SetRetryRewardsUi(const MissionTasksData& data) {
    Show(maxRewardText, false);
    Show(informationButton, false);
    Show(retryRewardText, true);
    SetText(rewardCashText, std::to_string(data.retryReward.cashReward));
    SetText(rewardGoldText, std::to_string(data.retryReward.goldReward));
    SetText(rewardDiamonText, std::to_string(data.retryReward.diamondReward));
}

void MissionPanelUI::DispawnTaskBox() {
    if (!scrollRect || !scrollRect->content) return;
    engine::Pool* pool = engine::FindPool(kPoolName);
    engine::Transform& content = scrollRect->content->GetTransform();
    // The children are collected before any is despawned, since a despawned row may leave the
    // content and shift the indices of those after it.
    std::vector<engine::SceneObject*> rows;
    for (int i = 0; i < content.ChildCount(); ++i) rows.push_back(&content.GetChild(i).Object());
    for (engine::SceneObject* row : rows) {
        if (pool) pool->Despawn(*row);
    }
}

void MissionPanelUI::OnReplayButtonClick() {
    MissionsManager* missions = Missions();
    if (!missions) return;
    missions->LoadMissionDataToCurrentMissionOfId(storeMissionId, false);
    // The manager's current id is used, not the requested one, so the screen shows the mission
    // that is really in play. This call also overwrites storeMissionId, which the loop below
    // compares with.
    LoadMissionTasks(missions->CurrentMissionId());
    if (missionScrollView) {
        for (engine::Ref<MissionButtonManager>& button : missionScrollView->missionButtons)
            if (button && button->missionId == storeMissionId) button->SetUI();
    }
}

// Resume and replay take the same path; LoadMissionTasks decides which of the two buttons the
// player sees.
void MissionPanelUI::OnResumeButtonClicked() { OnReplayButtonClick(); }

void MissionPanelUI::MotuButtonMission(MissionButtonManager& button) { LoadMissionTasks(button.missionId); }

void MissionPanelUI::OnMultiplayerButtonPressed() {
    frontend::MainMenuManager* menu = Menu();
    if (!menu) return;
    // Both flags are set before the menu action, so it already sees that the player came from the
    // missions. EnableInUi turns the fader flag off again on return.
    menu->isFromMission = true;
    menu->useFaderForBackButton = true;
    menu->OnMultiplayerButtonPressAction(frontend::MainMenuManager::kRegionNone);
}

void MissionPanelUI::OnLANMultiplayerButtonPressed() {
    frontend::MainMenuManager* menu = Menu();
    if (!menu) return;
    menu->isFromMission = true;
    menu->useFaderForBackButton = true;
    menu->OnLANMultiplayerButtonPressed();
}

void MissionPanelUI::OnQuickPlayButtonClicked() {
    // Opens the mode selector without starting anything.
    if (selectGamemodeScreen) selectGamemodeScreen->SetActive(true);
}

void MissionPanelUI::OnDeathMatchButtonClicked() {
    frontend::MainMenuManager* menu = Menu();
    if (!menu) return;
    menu->isFromMission = true;
    menu->OnQuickPlayButtonClicked();
}

void MissionPanelUI::OnOfflineButtonClicked() {
    frontend::MainMenuManager* menu = Menu();
    if (!menu) return;
    menu->isFromMission = true;
    // A mission's offline match is a team match against bots, as the caption says.
    menu->SetGameMode(kOfflineMode);
    menu->OfflineCampaignButtonClicked();
}

void MissionPanelUI::OfflineMatchTextSet() {
    if (!offlineMatchText) return;
    const match::DataManager* settings = match::DataManager::Instance.Get().Get();
    // Without match settings the default round time of a fresh GameStartData is shown, so the
    // caption still has a number.
    const int minutes = settings ? settings->gameStartData.RoundTime() : match::GameStartData{}.roundTime;
    offlineMatchText->text = Texts().Get("MissionOfflineMatch", {{"ROUND", std::to_string(minutes)}});
}

// No weapon is named, so the weapon screen opens without a recommendation.
void MissionPanelUI::OnWeaponButtonPressed() { OpenWeaponScreenFromMissions({}); }

void MissionPanelUI::On2XClaimButtonPressed() {
    frontend::MainMenuManager* menu = Menu();
    if (!menu) return;
    Object().SetActive(false);
    if (menu->mainMenuHeading) menu->mainMenuHeading->On2XClaimHeadding(false);
    hud::TwoXBonusPanel* panel = menu->twoXBonusPanel.Get();
    if (!panel) return;
    panel->Object().SetActive(true);
    engine::Ref<frontend::MainMenuManager> hub(menu);
    engine::Ref<MissionPanelUI> self(this);
    // Undoes both changes made above, the heading and this screen. The panel may run it much
    // later, so each Ref is tested separately.
    panel->onBackButtonAction = [hub, self] {
        if (hub && hub->mainMenuHeading) hub->mainMenuHeading->On2XClaimHeadding(true);
        if (self) self->Object().SetActive(true);
    };
}

void MissionPanelUI::FragGrenadeIncrease() {
    frontend::MainMenuManager* menu = Menu();
    // Index 0 is the grenade counter, as filled in OnEnable. Each handler tests its own slot, so a
    // missing text disables that purchase and not the others.
    if (menu && explosiveValuesText.size() > 0 && explosiveValuesText[0])
        menu->OnGrenadePurchase(*explosiveValuesText[0]);
}

void MissionPanelUI::RemoterIncrease() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && explosiveValuesText.size() > 1 && explosiveValuesText[1])
        menu->OnRemoteC4Purchase(*explosiveValuesText[1]);
}

void MissionPanelUI::MediKitIncrease() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && explosiveValuesText.size() > 2 && explosiveValuesText[2])
        menu->OnMedKitPurchase(*explosiveValuesText[2]);
}

// --- the in-match and scoreboard rows ---------------------------------------------------------

void MissionInGameplay::SetTaskUI(const std::string& desc, const std::string& taskicon, float sMax, float sValue,
                                  bool isComp, bool isRankShow) {
    SetText(taskDescriptionText, desc);
    frontend::MainMenuManager* menu = Menu();
    // The row takes its atlas from the in-match UI, since the mission screen releases its own when
    // it is hidden.
    foundation::Atlas* atlas = menu && menu->inGamePlayui ? menu->inGamePlayui->missionTaskAtlas.Get() : nullptr;
    AssignSprite(atlas, taskIcon, taskicon);
    AssignSprite(atlas, isCompleted, kDoneSprite);
    Show(isCompleted, isComp);
    SetText(taskProgressText, Shortest(sValue) + "/" + Shortest(sMax));
    // The numbers show when the caller asks for them and the task is still open; a finished task
    // shows its mark instead.
    Show(taskProgressText, isRankShow && !isComp);
}

void MissionInScoreboard::SetTaskUI(const std::string& desc, const std::string& taskicon, bool isComp) {
    SetText(taskDescriptionText, desc);
    frontend::MainMenuManager* menu = Menu();
    // The scoreboard holds its own atlas reference for these rows. Without a panel the atlas is
    // null and AssignSprite clears the images.
    foundation::Atlas* atlas = menu && menu->scoreboardPanel ? menu->scoreboardPanel->missionTaskAtlas.Get() : nullptr;
    AssignSprite(atlas, taskIcon, taskicon);
    AssignSprite(atlas, isCompleted, kDoneSprite);
    Show(isCompleted, isComp);
}

}  // namespace economy
