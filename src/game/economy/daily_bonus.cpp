// The daily-bonus panel: its controller, its day buttons and its day strip.

#include "game/economy/daily_bonus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/start_up_scene.h"
#include "game/services/local_notifications.h"

namespace economy {

namespace {

/// The first day's diamonds, given once to a record that is past them without the flag.
constexpr int kFirstDayDiamonds = 10;

// The manager may be absent, so this can return null and each caller tests the result before
// touching the record.
foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }

void Show(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get()) w->Object().SetActive(on);
}

void SetCaption(const engine::Ref<engine::Text>& text, const char* caption) {
    if (engine::Text* t = text.Get()) t->text = caption;
}

bool SameDayAndMonth(engine::DateTime a, engine::DateTime b) { return a.Day() == b.Day() && a.Month() == b.Month(); }

/// The device's local time now.
engine::DateTime LocalNow() {
    // The offset is read from the device on each call, so the calendar day turns at local
    // midnight. At 23:30 UTC with an offset of +2 hours the result is 01:30 on the next day.
    const engine::TimeSpan offset(engine::Device::Current().Time().UtcOffsetTicks());
    return frontend::InternetTime::CurrentUtcTime().ToLocalTime(offset);
}

}  // namespace

// --- a day button ------------------------------------------------------------------------------

void DailyGiftItem::SetInfo(DailyGiftController& owner, int status, bool lockedPanel) {
    controller = &owner;
    UseLockedPanel = lockedPanel;
    switch (status) {
        case NotYet:
            Show(GiftedPanel.Get(), false);
            Show(LockedPanel.Get(), UseLockedPanel);
            break;
        case Claimable:
            Show(GiftedPanel.Get(), false);
            Show(LockedPanel.Get(), false);
            break;
        case Collected:
            Show(GiftedPanel.Get(), true);
            Show(LockedPanel.Get(), false);
            break;
        default:
            break;
    }
}

void DailyGiftItem::OnClickGetGift() {
    // The press passes no day along. GetGift judges by the centred button and CanUserGetGift, so
    // this handler needs no check of its own.
    if (DailyGiftController* owner = controller.Get()) owner->GetGift();
}

// --- the controller ----------------------------------------------------------------------------

void DailyGiftController::OnEnable() {
    foundation::DataManager* owner = Owner();
    foundation::GameData* data = owner ? &owner->Gamedata() : nullptr;
    const bool xpForGood = data && data->XpBoosterOwned() == 1;
    SetCaption(day8, xpForGood ? "Med-Kit" : "EXP Booster Pack");
    Show(day8M, xpForGood);
    Show(day8EB, !xpForGood);
    const bool propackForGood = data && data->playerProfile.hasPropackOwned;
    SetCaption(day4, propackForGood ? "Med-Kit" : "Pro-Pack");
    SetCaption(day13, propackForGood ? "RemoterC4" : "Pro-Pack");
    SetCaption(day19, propackForGood ? "Special TsKIB S00 SVU" : "Pro-Pack");
    for (const engine::Ref<engine::Image>* image : {&day4M, &day13R, &day19G}) Show(*image, propackForGood);
    for (const engine::Ref<engine::Image>* image : {&day4P, &day13P, &day19P}) Show(*image, !propackForGood);
    Load();
    // DaysCount comes from the Load just above, so the order matters. A count of 2 with 50
    // diamonds and the flag unset gives 60 diamonds and sets the flag to 1. The next enable then
    // skips the block, and a count of 1 does not enter it.
    if (data && DaysCount > 1 && data->DefualtDiamond() != 1) {
        data->SetDiamond(data->Diamond() + kFirstDayDiamonds);
        data->SetDefualtDiamond(1);
        owner->OnSaveGameDataEvent();
    }
}

void DailyGiftController::Load() {
    engine::SceneObject* panel = Object().Parent();
    engine::SceneObject& below = panel ? *panel : Object();
    for (DailyGiftItem* item : below.GetComponentsInChildren<DailyGiftItem>(true)) {
        // Load runs on enabling and again from Start(cb), so buttons already known are skipped.
        // SetInfos takes the position in items as the day, and a button listed twice would break
        // that.
        const bool listed = std::any_of(items.begin(), items.end(), [item](const engine::Ref<DailyGiftItem>& known) {
            return known.Get() == item;
        });
        if (!listed) items.emplace_back(item);
    }
    if (foundation::DataManager* owner = Owner()) {
        DaysCount = owner->Gamedata().DayCount();
        LastGiftDateTime = owner->Gamedata().LastGiftDateTime();
    }
}

void DailyGiftController::Start(GiftCallback cb) {
    if (cb) OnUserWantGift = std::move(cb);
    // The record is read again: the strip may have set the count back as it was created, and a
    // panel never shown has read nothing yet.
    Load();
    // The centred button is filled in only when nothing has set it yet: GetGift refuses to claim
    // without one, and the automatic claim below calls it straight away. The range test keeps
    // DaysCount a valid index into Buttons.
    if (!MotuButtonObject && MagnificationScript && DaysCount >= 0 &&
        DaysCount < static_cast<int>(MagnificationScript->Buttons.size()))
        MotuButtonObject = MagnificationScript->Buttons[DaysCount];
    const engine::DateTime today = LocalNow();
    const engine::DateTime yesterday = today.AddDays(-1);
    // Without a usable time there is no claim. The zero goes only into the working copy: nothing
    // is saved on this path, so the recorded count stays and the next Load brings it back.
    if (today.IsEmpty()) {
        DaysCount = 0;
        CanUserGetGift = false;
        SetInfos();
        return;
    }
    // A record that never claimed holds the empty date-time, whose day and month are the 1st of
    // January: that is no claim, or no new player would get a gift on New Year's Day.
    const bool claimedBefore = !LastGiftDateTime.IsEmpty();
    // With a last claim on 4 March, 5 March takes this branch and 9 March the final one; both
    // allow the claim and leave DaysCount alone. A second visit on 4 March takes the middle branch
    // and is turned away.
    if (claimedBefore && SameDayAndMonth(yesterday, LastGiftDateTime)) {
        CanUserGetGift = true;
    } else if (claimedBefore && SameDayAndMonth(today, LastGiftDateTime)) {
        CanUserGetGift = false;
        HidePanel();
        SetInfos();
        return;
    } else {
        // A first claim, or days missed: the count goes on where it stopped.
        CanUserGetGift = true;
    }
    foundation::DataManager* owner = Owner();
    // GetGift stores minDayDailyBonus as the limit when the count wraps. While the limit differs
    // from maxDayDailyBonus, the gift is claimed here without a press and the panel closes.
    if (owner && owner->Gamedata().DbMaxDayCount() != owner->maxDayDailyBonus) {
        GetGift();
        HidePanel();
    }
    SetInfos();
}

bool DailyGiftController::TodayIsCentred() const {
    const engine::SceneObject* centred = MotuButtonObject.Get();
    return centred && centred->Name() == std::to_string(DaysCount);
}

void DailyGiftController::Update() {
    if (engine::Button* claim = ClaimButton.Get()) {
        const bool shown = TodayIsCentred() && CanUserGetGift;
        if (claim->Object().ActiveSelf() != shown) claim->Object().SetActive(shown);
    }
}

void DailyGiftController::GetGift() {
    // Passing this test also proves that MotuButtonObject is set, which the dereference below
    // relies on.
    if (!TodayIsCentred() || !CanUserGetGift) return;
    // Later presses of the claim button find today's gift gone.
    if (engine::Button* claim = ClaimButton.Get()) {
        DailyGiftItem* item = MotuButtonObject->GetComponent<DailyGiftItem>();
        if (DailyGiftController* target = item ? item->controller.Get() : nullptr) {
            engine::Ref<DailyGiftController> bound(target);
            claim->onClick.Add(target, [bound] {
                if (bound) bound->GetGift();
            });
        }
    }
    // Kept before the count moves, because the wrap below may reset it. With a limit of 20 and
    // DaysCount 19, the count reaches 20, the limit becomes minDayDailyBonus, DaysCount becomes 0,
    // and the callback still receives 19.
    const int claimed = DaysCount;
    // The day is counted and stamped before the reward popup opens, so a reentrant claim from
    // the callback finds it gone.
    CanUserGetGift = false;
    DaysCount += 1;
    foundation::DataManager* owner = Owner();
    if (owner && DaysCount == owner->Gamedata().DbMaxDayCount()) {
        owner->Gamedata().SetDbMaxDayCount(owner->minDayDailyBonus);
        DaysCount = 0;
    }
    LastGiftDateTime = LocalNow();
    Save();
    if (OnUserWantGift) {
        // The call goes through a copy, so a callback that replaces OnUserWantGift does not
        // destroy the function that is running.
        GiftCallback callback = OnUserWantGift;
        callback(claimed);
    }
    // The looks follow the new count. After a wrap it is 0 with no gift left today, so the whole
    // set of buttons returns to the not-yet look.
    SetInfos();
    services::LNBase::ScheduleDailyBonus();
}

void DailyGiftController::SetInfos() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        DailyGiftItem* item = items[i].Get();
        if (!item) continue;
        const int index = static_cast<int>(i);
        int status = DailyGiftItem::NotYet;
        // With DaysCount 3, days 0 to 2 are collected and days from 4 on are not yet. Day 3 is
        // claimable while CanUserGetGift holds, and not yet otherwise.
        if (index == DaysCount && CanUserGetGift)
            status = DailyGiftItem::Claimable;
        else if (index < DaysCount)
            status = DailyGiftItem::Collected;
        item->SetInfo(*this, status, LockInActiveGifts);
    }
}

void DailyGiftController::Save() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    owner->Gamedata().SetDayCount(DaysCount);
    owner->Gamedata().SetLastGiftDateTime(LastGiftDateTime);
    owner->SaveDataProcess(false);
}

void DailyGiftController::HidePanel() { Show(Object().Parent(), false); }

// Opening the next popup belongs to this handler alone; the hides in Start leave the queue
// untouched.
void DailyGiftController::OnCloseButtonClicked() {
    HidePanel();
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    if (frontend::PopupSequencer* queue = hub ? hub->popupSequencers.Get() : nullptr) queue->OpenPopupInSequence();
}

void DailyGiftController::TutorialSetStatus() {
    // Only the look changes. CanUserGetGift and DaysCount stay as they are, and the next SetInfos
    // overwrites it.
    if (!items.empty() && items.front()) items.front()->SetInfo(*this, DailyGiftItem::Claimable, LockInActiveGifts);
}

// --- the day strip -----------------------------------------------------------------------------

void Magnification::Awake() {
    raycastPosition = {std::floor(static_cast<float>(engine::Screen::Width()) / 2),
                       std::floor(static_cast<float>(engine::Screen::Height()) / 2)};
    if (!DailyGiftControllerScript) return;
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    // A count equal to the limit is already past the last day: with a limit of 10 the days are 0
    // to 9, and 10 becomes 0. This changes the record, not the controller's copy, which Load
    // refreshes later.
    if (data.DayCount() >= data.DbMaxDayCount()) data.SetDayCount(0);
    const int today = data.DayCount();
    if (today >= 0 && today < static_cast<int>(Buttons.size()))
        DailyGiftControllerScript->MotuButtonObject = Buttons[today];
}

void Magnification::OnEnable() {
    foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get();
    dailybonus = atlases ? atlases->LoadAtlasAtPath(kAtlasPath) : nullptr;
    // Sprites are appended in the order of kSpriteNames, which makes kInactive to kBox valid
    // indexes. Without the atlas the list stays empty and SetSprite changes nothing.
    if (foundation::Atlas* atlas = dailybonus.Get())
        for (const char* name : kSpriteNames) boxSprite.push_back(atlas->GetSprite(name));
    if (!DailyGiftControllerScript) return;
    foundation::DataManager* owner = Owner();
    const int today = owner ? owner->Gamedata().DayCount() : 0;
    if (engine::SnapPageList* snap = horizontalScrollSnap.Get()) {
        snap->startPage = today;
        snap->SetPageNow(today);
    }
    // Today's button wears the hover sprite until its first zoom ends, when AfterZoom gives it the
    // active or inactive one.
    if (engine::SceneObject* button = TodaysButton()) SetSprite(*button, kHover);
}

void Magnification::OnDisable() {
    // OnEnable appends to this list, so it must be emptied here or it would grow with each
    // showing.
    boxSprite.clear();
    if (dailybonus) {
        if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
            atlases->RemoveAtlas(kAtlasPath);
    }
    dailybonus = nullptr;
    // Forgetting the focus makes Update treat the button under the centre as new after the next
    // enable and zoom it again.
    focalElement = nullptr;
}

void Magnification::Update() {
    if (!isMagnification) return;
    std::vector<engine::RaycastResult> hits = engine::EventSystem::Current().RaycastAll(raycastPosition);
    engine::SceneObject* hit = hits.empty() ? nullptr : hits.front().object;
    if (!hit) return;
    // Zooming starts only when the object under the centre changes. While it stays the same, the
    // next test returns, so the tweens are not restarted on each frame.
    if (focalElement.Get() != hit) focalElement = nullptr;
    if (focalElement) return;
    focalElement = hit;
    const std::string hitName = hit->Name();
    engine::Tweens& tweens = engine::Device::Current().Tweening();
    for (engine::Ref<engine::SceneObject>& ref : Buttons) {
        engine::SceneObject* button = ref.Get();
        if (!button) continue;
        // The match is by name. If the object hit shares no button's name, the buttons all shrink
        // and MotuButtonObject keeps the last centred day.
        if (button->Name() == hitName) {
            ZoomIn(*button);
            if (DailyGiftControllerScript) DailyGiftControllerScript->MotuButtonObject = button;
        } else {
            // A zoom still running on this button is cancelled first, so that growing and
            // shrinking do not pull on the same scale together.
            tweens.CancelAll(button->GetTransform());
            ZoomOut(*button);
        }
    }
}

void Magnification::ZoomIn(engine::SceneObject& button) {
    engine::Ref<Magnification> self(this);
    engine::Ref<engine::SceneObject> target(button);
    engine::Device::Current()
        .Tweening()
        .Scale(button.GetTransform(), engine::Vector3{BoxSize, BoxSize, BoxSize}, kZoomTime)
        .OnComplete([self, target] {
            // The screen or the button may be gone by the time the tween ends, so both references
            // are tested first.
            if (self && target) self->AfterZoom(*target, kActive);
        });
}

void Magnification::ZoomOut(engine::SceneObject& button) {
    engine::Ref<Magnification> self(this);
    engine::Ref<engine::SceneObject> target(button);
    engine::Device::Current()
        .Tweening()
        .Scale(button.GetTransform(), engine::Vector3::One(), kZoomTime)
        .OnComplete([self, target] {
            if (self && target) self->AfterZoom(*target, kInactive);
        });
}

void Magnification::AfterZoom(engine::SceneObject& button, int todaySprite) {
    // OnDisable empties the sprites, and a zoom may still finish after that.
    if (boxSprite.empty()) return;
    if (!DailyGiftControllerScript) {
        SetSprite(button, kBox);
        return;
    }
    // Only today's button changes its look; the others keep theirs.
    if (&button == TodaysButton()) SetSprite(button, todaySprite);
}

engine::SceneObject* Magnification::TodaysButton() const {
    // The day is read from the record, not from the controller's DaysCount. Once a claim of day 3
    // is saved, the record holds 4 and the button named "4" counts as today's. Without a manager
    // the name sought is "0".
    foundation::DataManager* owner = Owner();
    const std::string name = std::to_string(owner ? owner->Gamedata().DayCount() : 0);
    for (const engine::Ref<engine::SceneObject>& button : Buttons)
        if (button && button->Name() == name) return button.Get();
    return nullptr;
}

void Magnification::SetSprite(engine::SceneObject& button, int sprite) {
    if (sprite < 0 || sprite >= static_cast<int>(boxSprite.size())) return;
    if (engine::Image* image = button.GetComponent<engine::Image>()) image->sprite = boxSprite[sprite];
}

}  // namespace economy
