/*
 * Keeps the menu heading's balances, level, medal and player name in step with the saved game
 * data, and handles the buttons around them. Refresh writes everything at once when the heading is
 * enabled, while ValueChanged takes single balance changes and lets the numbers count up or down.
 * AllMainmenuText is addressed by fixed slots: 0 cash, 1 gold, 2 level, 3 diamonds.
 * CheckLevelUpgrader compares two stored levels, fills in the popup's reward totals and queues
 * that popup by name. The data manager and the menu hub are looked up at each use and may be
 * absent, so handlers test them first. Small behaviours for button feedback, position reset and
 * gun display follow at the end.
 */
#include "game/frontend/menu_heading.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/storage/preferences.h"
#include "engine/system/system_links.h"
#include "engine/text/number_text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/button_animation.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_respawn.h"
#include "game/lobby/ui_manager.h"
#include "game/services/analytics.h"
#include "game/services/fb_leaderboard.h"

namespace frontend {

namespace {

// The level number is appended to this folder to form the medal's sprite name, so level 7 asks for
// "LevelMedals/7".
constexpr const char* kMedalFolder = "LevelMedals/";
constexpr const char* kCounterSound = "Gold & Cash";
constexpr const char* kDefaultClickSound = "Ok and Save";
constexpr float kCounterSeconds = 1;
constexpr float kButtonPressSeconds = 0.1f;

// May return null, so callers check the result before they touch game data.
foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
MainMenuManager* Hub() { return MainMenuManager::Instance.Get().Get(); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

// Gives null both for a slot past the end and for a slot that holds no text, so callers need only
// one test.
engine::Text* TextAt(const std::vector<engine::Ref<engine::Text>>& texts, std::size_t index) {
    return index < texts.size() ? texts[index].Get() : nullptr;
}

/// The leading integer of a text, or 0.
int WholeOf(const std::string& text) {
    // from_chars leaves this 0 untouched when there are no digits or the number overflows an int.
    // Since from_chars skips no blanks itself, the loop below does: "  45 gold" gives 45, and
    // "gold" gives 0.
    int value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

/// The number a text spells out, or nullopt.
bool ParseNumber(const std::string& text, float& out) {
    // stof throws when the text does not start with a number or the value is out of range; both
    // end as false. Trailing characters are accepted, so "12abc" yields 12.
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used > 0;
    } catch (...) {
        return false;
    }
}

// A level outside the table needs 0 experience, which gives the bar a maximum of 0 instead of
// reading past the end.
int RequiredXpAt(const foundation::DataManager& owner, int level) {
    if (level < 0 || level >= static_cast<int>(owner.requiredXpForLevelUp.size())) return 0;
    return owner.requiredXpForLevelUp[static_cast<std::size_t>(level)];
}

// Levels beyond the reward table count as 0, so a sum over several levels simply skips them.
int RewardAt(const std::vector<int>& rewards, int level) {
    if (level < 0 || level >= static_cast<int>(rewards.size())) return 0;
    return rewards[static_cast<std::size_t>(level)];
}

void PlayUiSound(std::string_view id, float spatialBlend) {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFX(id, nullptr, spatialBlend);
}

/// Opens a panel's first child with the hub's scale-in (a panel without children just shows).
void ScaleInFirstChild(engine::SceneObject* panel) {
    if (!panel) return;
    if (panel->GetTransform().ChildCount() == 0) {
        panel->SetActive(true);
        return;
    }
    // With a hub, only the child is activated here and then handed over for scaling. Without one,
    // the panel itself is activated as well.
    engine::SceneObject& child = panel->GetTransform().GetChild(0).Object();
    child.SetActive(true);
    if (MainMenuManager* hub = Hub()) {
        hub->PanelScaleOne(child);
    } else {
        panel->SetActive(true);
    }
}

}  // namespace

engine::Static<engine::Ref<GUIManager>> GUIManager::Instnace;

void GUIManager::Awake() { foundation::Utility::InitializeSingleton(Instnace, *this, true); }

void MainmenuHeading::Refresh() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    // The button is offered only while the like reward is unclaimed (0) and there is a page to
    // open.
    if (engine::Button* fb = FbBtn.Get()) fb->Object().SetActive(data.FbLikeReward() == 0 && !pageURL.empty());
    if (engine::Text* t = TextAt(AllMainmenuText, 0)) t->text = std::to_string(data.Cash());
    if (engine::Text* t = TextAt(AllMainmenuText, 1)) t->text = std::to_string(data.Gold());
    if (engine::Text* t = TextAt(AllMainmenuText, 3)) t->text = std::to_string(data.Diamond());
    SetExperienceBar(data.Level());
    if (engine::Image* medal = NewMedalImage.Get())
        foundation::ShowMenuSprite(*medal, kMedalFolder + std::to_string(data.Level()));
    if (engine::Text* t = TextAt(AllMainmenuText, 2)) t->text = std::to_string(data.Level());
    SetTextInUI(data.playerProfile.playerName);
}

// The level comes from the caller but the experience from the saved data, so CheckLevelUpgrader
// can draw the bar against the new level's requirement.
void MainmenuHeading::SetExperienceBar(int level) {
    foundation::DataManager* owner = Owner();
    engine::Slider* bar = LevelIndicaterSlider.Get();
    if (!owner || !bar) return;
    bar->maxValue = static_cast<float>(RequiredXpAt(*owner, level));
    bar->SetValueWithoutNotify(static_cast<float>(owner->Gamedata().Experience()));
}

void MainmenuHeading::OnEnable() { Refresh(); }

// Releases the medal sprite that Refresh requested; the next OnEnable runs Refresh and requests it
// again.
void MainmenuHeading::OnDisable() { foundation::ReleaseMenuSprite(NewMedalImage.Get()); }

void MainmenuHeading::SetTextInUI(const std::string& name) {
    // The first piece between blanks, empty pieces kept: a name that begins with a blank shows
    // nothing. Cyrillic and accented names are upper-cased too.
    const std::vector<std::string> pieces = engine::NumberText::SplitWhitespace(name);
    // "Max Power" is shown as "MAX". With no pieces at all the text is emptied, so no earlier name
    // stays behind.
    SetText(playerName, pieces.empty() ? std::string() : engine::NumberText::ToUpper(pieces.front()));
}

// Neither stored level is written here, so each call repeats the work until the two values are
// made equal elsewhere.
void MainmenuHeading::CheckLevelUpgrader() {
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    const int oldLevel = prefs.GetInt("OldLevel");
    const int newLevel = prefs.GetInt("NewLevel");
    if (oldLevel == newLevel) return;
    foundation::DataManager* owner = Owner();
    MainMenuManager* hub = Hub();
    LevelupgradePopup* popup = hub ? hub->levelUpgradePopup.Get() : nullptr;
    // Totals are filled only for a rise in level and when the popup exists. The text, bar, medal
    // and queue below are updated for every difference, including a drop.
    if (owner && popup && oldLevel < newLevel) {
        // The totals are the sum over the gained levels, set afresh on every check: a dashboard
        // shown again before the popup opens must not pay the same levels twice.
        int cash = 0;
        int gold = 0;
        // The new level itself is excluded: going from 3 to 5 adds the table entries 3 and 4.
        for (int level = oldLevel; level < newLevel; ++level) {
            cash += RewardAt(owner->levelUpCashReward, level);
            gold += RewardAt(owner->levelUpGoldReward, level);
        }
        popup->totalCash = cash;
        popup->totalGold = gold;
    }
    if (engine::Text* t = TextAt(AllMainmenuText, 2)) t->text = std::to_string(newLevel);
    SetExperienceBar(newLevel);
    if (engine::Image* medal = NewMedalImage.Get()) {
        // The image is about to get another medal, so the sprite it holds is released before the
        // new one is requested.
        foundation::ReleaseMenuSprite(medal);
        foundation::ShowMenuSprite(*medal, kMedalFolder + std::to_string(newLevel));
    }
    if (hub) {
        if (PopupSequencer* queue = hub->popupSequencers.Get()) {
            // The queue is searched first because this check can run several times before the
            // popup is shown; one entry is enough for all gained levels.
            if (std::find(queue->popups.begin(), queue->popups.end(), "LevelUpgradePopup") == queue->popups.end())
                queue->popups.emplace_back("LevelUpgradePopup");
        }
    }
}

// Property names other than these three are ignored. The value is turned into text first because
// the change methods also accept text that is not a number.
void MainmenuHeading::ValueChanged(const std::string& propertyname, const foundation::AnyValue& value) {
    if (propertyname == "cash") {
        ChangeCashText(foundation::ToText(value));
    } else if (propertyname == "gold") {
        ChangeGoldText(foundation::ToText(value));
    } else if (propertyname == "dia") {
        ChangeDiamondText(foundation::ToText(value));
    }
}

// The handle must be a member of this heading, because the tween callback keeps a pointer to it
// beyond this call. Each currency passes its own handle along with its slot.
void MainmenuHeading::CountTo(std::size_t index, engine::TweenHandle& handle, const std::string& value) {
    engine::Text* text = TextAt(AllMainmenuText, index);
    if (!text) return;
    if (handle.Running()) handle.Cancel();
    handle = {};
    float to = 0;
    if (!ParseNumber(value, to)) {
        // Text that is not a number is shown as it stands, without counting.
        text->text = value;
        return;
    }
    // Counting starts from the number on screen, not from the previous balance: if 140 is shown
    // when 300 arrives, it runs from 140 to 300.
    const float from = static_cast<float>(WholeOf(text->text));
    engine::Ref<engine::Text> target(text);
    engine::TweenHandle* held = &handle;
    engine::Ref<MainmenuHeading> self(this);
    handle = engine::Tweening().Value(text->Object(), from, to, kCounterSeconds, [target, self, held](float v) {
        // The cast drops the fraction, so 12.9 appears as 12 and the text stays a whole number
        // throughout the count.
        if (engine::Text* t = target.Get()) t->text = std::to_string(static_cast<int>(v));
        if (self) *held = {};
    });
}

void MainmenuHeading::ChangeCashText(const std::string& cash) {
    PlayUiSound(kCounterSound, 0);
    MainMenuManager* hub = Hub();
    hud::InGameRespawn* respawn = hub ? hub->inGameRespawn.Get() : nullptr;
    // While the respawn object is active in the hierarchy, the cash text jumps straight to its
    // value. The sound has already been started in either case.
    if (respawn && respawn->Object().ActiveInHierarchy()) {
        if (engine::Text* t = TextAt(AllMainmenuText, 0)) t->text = cash;
        return;
    }
    CountTo(0, _cashTween, cash);
}

void MainmenuHeading::ChangeGoldText(const std::string& gold) {
    PlayUiSound(kCounterSound, 0);
    CountTo(1, _goldTween, gold);
}

void MainmenuHeading::ChangeDiamondText(const std::string& diamond) {
    PlayUiSound(kCounterSound, 0);
    CountTo(3, _diamondTween, diamond);
}

// Counterpart of OnPlayerCustomizationTimeButtons: both switch the same two objects, so an object
// added to one belongs in the other too.
void MainmenuHeading::OnMainmenuTimeButtons() {
    if (engine::SceneObject* centre = centerHeadding.Get()) centre->SetActive(true);
    if (engine::Button* b = settingButton.Get()) b->Object().SetActive(true);
}

void MainmenuHeading::OnPlayerCustomizationTimeButtons() {
    if (engine::Button* b = settingButton.Get()) b->Object().SetActive(false);
    if (engine::SceneObject* centre = centerHeadding.Get()) centre->SetActive(false);
}

void MainmenuHeading::On2XClaimHeadding(bool isActive) {
    if (engine::Button* b = settingButton.Get()) b->Object().SetActive(isActive);
    if (engine::Button* b = Backbuttons.Get()) b->Object().SetActive(isActive);
    if (engine::Image* bg = headdingBg.Get()) bg->SetEnabled(isActive);
}

void MainmenuHeading::OnRankingButtonPressed() {
    services::Analytics::LogDashboardScreenItemClick("RankingButton");
    if (services::FBLeaderboard* board = fbLeaderboard.Get()) board->Object().SetActive(true);
}

void MainmenuHeading::OnProfileSelectButtonPressed() {
    services::Analytics::LogDashboardScreenItemClick("ProfileButton");
    MainMenuManager* hub = Hub();
    // The click is logged even if the hub or the profile panel is absent; then nothing opens.
    if (ProfileScript* profile = hub ? hub->profilePanel.Get() : nullptr) ScaleInFirstChild(&profile->Object());
}

void MainmenuHeading::OnSettingButtonPressed() {
    services::Analytics::LogDashboardScreenItemClick("SettingsButton");
    if (SettingScript* settings = settingsPanel.Get()) ScaleInFirstChild(&settings->Object());
}

void MainmenuHeading::OnClanButtonPressed() {
    services::Analytics::LogDashboardScreenItemClick("ClanButton");
    MainMenuManager* hub = Hub();
    if (clans::ClanPanel* window = hub ? hub->clanPanel.Get() : nullptr) ScaleInFirstChild(&window->Object());
}

void MainmenuHeading::OnInviteButtonPressed() {
    services::Analytics::LogDashboardScreenItemClick("InviteButton");
    lobby::UIManager* panels = lobby::UIManager::Instance.Get().Get();
    if (panels && panels->online_JoinPopupPanel) panels->online_JoinPopupPanel->Object().SetActive(true);
}

void MainmenuHeading::OnExitButtonPressed() {
    MainMenuManager* hub = Hub();
    ExitPanelPopup* exit = hub ? hub->exitPanelPopup.Get() : nullptr;
    if (!exit) return;
    exit->OpenPopup();
    // Opening the popup does not quit; that happens only when this callback is invoked.
    exit->methodAfterYes = [] { engine::Device::Current().Quit(); };
}

void MainmenuHeading::FacebookButtonClicked() {
    // Hidden before any other check, so the button is gone even if no reward follows. Refresh
    // shows it again while the reward is still unclaimed.
    if (engine::Button* fb = FbBtn.Get()) fb->Object().SetActive(false);
    foundation::DataManager* owner = Owner();
    if (!owner || owner->Gamedata().FbLikeReward() != 0) return;
    MainMenuManager* hub = Hub();
    WatchVideoRewardsPopup* popup = hub ? hub->watchVideoRewardsPopup.Get() : nullptr;
    // The address is copied so that the callback does not depend on this heading still existing
    // when the popup runs it. For the same reason it looks up the data manager afresh.
    const std::string page = pageURL;
    auto reward = [page] {
        foundation::DataManager* data = Owner();
        if (!data) return;
        data->Gamedata().SetDiamond(data->Gamedata().Diamond() + data->diamondRewardFirstLogin);
        // Balance and claimed flag are both changed before the save event, so one save covers them
        // together.
        data->Gamedata().SetFbLikeReward(1);
        data->OnSaveGameDataEvent();
        if (!page.empty())
            engine::SystemLinks::Of(engine::Device::Current()).Open(page, engine::SystemLinks::Kinds::Web);
        services::Analytics::LogFeedItemClick("FacebookPage");
    };
    if (popup) {
        popup->OpenDiamondRewardPopup(reward, owner->diamondRewardFirstLogin, true);
    } else {
        // Without a popup the reward is granted at once.
        reward();
    }
}

// The amount is added unchecked, so a negative one lowers the balance. The heading's text is not
// written here.
void MainmenuHeading::MoneyUpgrade(int cash) {
    if (foundation::DataManager* owner = Owner()) {
        owner->Gamedata().SetCash(owner->Gamedata().Cash() + cash);
        owner->SaveDataProcess(false);
    }
}

void MainmenuHeading::GoldUpgrade(int gold) {
    if (foundation::DataManager* owner = Owner()) {
        owner->Gamedata().SetGold(owner->Gamedata().Gold() + gold);
        owner->SaveDataProcess(false);
    }
}

// Raises the save event, as the page reward does, whereas cash and gold call SaveDataProcess
// directly.
void MainmenuHeading::DiamondsUpgrade(int diamonds) {
    if (foundation::DataManager* owner = Owner()) {
        owner->Gamedata().SetDiamond(owner->Gamedata().Diamond() + diamonds);
        owner->OnSaveGameDataEvent();
    }
}

void MainmenuHeading::IncreaseXP(engine::InputField* xp) {
    if (!xp) return;
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    // Experience is added only while the level has an entry in the requirement table; past its end
    // the typed amount is ignored.
    if (data.Level() < static_cast<int>(owner->requiredXpForLevelUp.size())) {
        const std::string& typed = xp->GetText();
        int amount = 0;
        auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), amount);
        // The whole text must be an integer: "250" adds 250 and "-50" takes 50 away, while "12a",
        // " 12", "+5" and an empty field change nothing.
        if (error == std::errc() && end == typed.data() + typed.size() && !typed.empty())
            data.SetExperience(data.Experience() + amount);
    }
    SetExperienceBar(data.Level());
}

void UIButton::OnPointerUp(engine::PointerEventData&) {
    // Created on first use, here or in OnPointerClick, and then kept for later presses.
    if (!buttonAnimationBehaviour) buttonAnimationBehaviour = std::make_shared<foundation::ButtonUpDownAnimation>();
    if (isScale) buttonAnimationBehaviour->ScaleDown(Object(), engine::Ease::InSine, kButtonPressSeconds);
}

void UIButton::OnPointerClick(engine::PointerEventData&) {
    if (!buttonAnimationBehaviour) buttonAnimationBehaviour = std::make_shared<foundation::ButtonUpDownAnimation>();
    if (isScale) {
        buttonAnimationBehaviour->ScaleUp(Object(), engine::Ease::OutSine, kButtonPressSeconds);
        // The click comes after the release, so the button would stay grown: it settles back
        // once the pop is done.
        engine::Ref<UIButton> self(this);
        foundation::BehaviourExtension::InvokeAction(
            *this,
            [self] {
                // The button may be gone when the delay ends, so the reference is tested before
                // the animation is used.
                if (self && self->buttonAnimationBehaviour)
                    self->buttonAnimationBehaviour->ScaleDown(self->Object(), engine::Ease::InSine,
                                                              kButtonPressSeconds);
            },
            kButtonPressSeconds);
    }
    // The sound plays whether or not the button scales; a button without its own sound name gets
    // the default one.
    PlayUiSound(clickSoundName.empty() ? kDefaultClickSound : clickSoundName, 0.7f);
}

// Runs on every enable, so any offset gained since the last one is discarded.
void PositionZero::OnEnable() {
    if (engine::Transform* t = transform.Get()) t->SetLocalPosition({0, 0, 0});
}

// Runs once at start, so a gun equipped later is not picked up here. The first child whose name
// equals the equipped gun's is activated; the others keep their state, and with no match nothing
// changes.
void PlayerSelectGunChecker::Start() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    const std::string& gun = owner->Gamedata().equipedPrimaryGunName;
    engine::Transform& mine = Object().GetTransform();
    for (int i = 0; i < mine.ChildCount(); ++i) {
        engine::SceneObject& child = mine.GetChild(i).Object();
        if (child.Name() == gun) {
            child.SetActive(true);
            return;
        }
    }
}

}  // namespace frontend
