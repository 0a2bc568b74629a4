// The match settings store and the lobby registry.

#include <charconv>
#include <stdexcept>

#include "engine/core/tween.h"
#include "engine/text/localization.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/net/network_manager.h"
#include "game/services/local_notifications.h"

namespace lobby {

namespace {

// Accepts the text only when the number fills it: "250" gives 250, while "", "12a", " 12", "+12"
// and a number too large for int throw std::invalid_argument.
int DecimalOf(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw std::invalid_argument("not a decimal amount: \"" + text + "\"");
    }
    return value;
}

foundation::GameData* Progress() {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    return owner ? &owner->Gamedata() : nullptr;
}

}  // namespace

// Plans nothing for an object that is not the registered Instance, and nothing on a second call,
// so one ScheduleReminders runs.
void GameManager::Start() {
    if (Instance.Get().Get() != this || scheduled_) return;
    scheduled_ = true;
    StartCoroutine(ScheduleReminders());
}

void GameManager::SetMazename(const std::string& name) {
    // Kept here even without match settings; with them, the start data and the advertisement
    // change together.
    mazeName_ = name;
    if (match::DataManager* settings = match::DataManager::Instance.Get().Get()) {
        settings->gameStartData.SetMazeName(name);
        settings->broadcastData.mazeName = name;
    }
}

void GameManager::SetGameGoldCurrency(const std::string& gold) {
    // Parsed before the balance is looked up, so a malformed amount throws without touching it.
    // "50" on a balance of 100 stores 150.
    const int amount = DecimalOf(gold);
    if (foundation::GameData* g = Progress()) g->SetGold(g->Gold() + amount);
}

void GameManager::SetGameCashCurrency(const std::string& cash) {
    const int amount = DecimalOf(cash);
    if (foundation::GameData* g = Progress()) g->SetCash(g->Cash() + amount);
}

void GameManager::SetGameCurrency(const std::string& gold, const std::string& cash) {
    SetGameGoldCurrency(gold);
    SetGameCashCurrency(cash);
}

engine::Sequence GameManager::ScheduleReminders() {
    // The reminders speak the player's language: they are planned again whenever it changes.
    engine::Device::Current().Texts().OnLanguageChanged([] { services::LNBase::ScheduleNonPlayingNotification(); });
    // The language handler is already in place during this wait, so a change within these two
    // seconds plans the reminders too.
    co_await engine::Seconds(2);
    services::LNBase::ScheduleNonPlayingNotification();
}

// The duration is both the first value and the running time: 3 counts from 3 down to 0 in three
// seconds. An empty progress or completion is allowed.
engine::TweenHandle UIManager::StartCountDown(float duration, std::function<void(float)> progress,
                                              std::function<void()> completion) {
    engine::TweenHandle handle = engine::Device::Current().Tweening().Value(
        Object(), duration, 0.0f, duration, [progress = std::move(progress)](float value) {
            if (progress) progress(value);
        });
    if (completion) handle.OnComplete(std::move(completion));
    return handle;
}

void UIManager::OnInviteFBButtonClicked() { FBRequest::RequestFriend(); }

void UIManager::OnDeleteButtonClicked() {
    if (FBAppRequestDelete* requests = FBAppRequestDelete::Instance.Get().Get()) requests->DeleteAllRequest();
}

void UIManager::OnCreateButtonClicked() {
    if (net::NetworkManager* network = net::NetworkManager::Instance.Get().Get()) network->CreatePrivateRoom();
}

void UIManager::OnLeaveRoomButtonClicked() {
    if (net::NetworkManager* network = net::NetworkManager::Instance.Get().Get()) network->LeaveRoom();
}

void UIManager::Enable_Particular_Object_At_A_Time(engine::SceneObject& panel) {
    for (engine::Ref<engine::SceneObject>& listed : allPanelsReferences) {
        // Shows the panel by hiding the others in the list; a panel that is not listed hides them
        // all and is not shown itself.
        if (listed) listed->SetActive(listed.Get() == &panel);
    }
}

}  // namespace lobby
