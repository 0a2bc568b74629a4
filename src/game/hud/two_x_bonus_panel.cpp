/*
 * Fills a scrolling list with pooled rows for the pending claims of one kind and keeps their sums
 * on display. The three kind buttons take the same path: DispawnRows gives the old rows back,
 * ButtonManager locks the pressed button, and FillContainer zeroes the totals, spawns a row per
 * matching claim and adds it through SetTotalReward. OnEnable also raises the draw order of the
 * screen the panel sits on, which OnDisable puts back from the saved value.
 */
#include "game/hud/two_x_bonus_panel.h"

#include <algorithm>

#include "engine/scene/pool.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace hud {

namespace {

engine::Pool* InGamePool() { return engine::FindPool(foundation::Constants::InGamePoolName); }

/// The menu screens draw at 30, over the match HUD's screen that the panel shares.
constexpr int kOverTheMenus = 31;

/// The screen an object is drawn on: the canvas of its top-most ancestor that has one.
engine::Canvas* ScreenOf(engine::SceneObject& object) {
    // The walk goes on to the root and overwrites earlier finds, so the last canvas met, the
    // outermost, is the result; null if there is none.
    engine::Canvas* screen = nullptr;
    for (engine::SceneObject* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>()) screen = canvas;
    return screen;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
template <class T>
void ShowOf(const engine::Ref<T>& component, bool on) {
    if (component) component->Object().SetActive(on);
}

}  // namespace

void TwoXBonusPanel::OnEnable() {
    // Opened over a menu screen (from the outfits' shortage popup, say), the panel would lie
    // beneath it, its buttons covered and the way back with them: while it shows, its screen
    // draws over the menus.
    if (engine::Canvas* screen = ScreenOf(Object()); screen && !raisedScreen_) {
        // The order is saved before it is raised, and only while no screen is held, since a second
        // pass would save the raised value as the screen's own. An order of 10 becomes 31, while
        // one of 40 stays 40.
        screenOrder_ = screen->sortingOrder;
        screen->sortingOrder = std::max(screen->sortingOrder, kOverTheMenus);
        raisedScreen_ = screen;
    }
    // Each opening starts on the round claims, whichever kind was selected last.
    OnRoundCompeleteClicked();
}

void TwoXBonusPanel::OnDisable() {
    DispawnRows();
    // The Ref is empty if no screen was raised or the canvas is gone; then there is nothing to
    // restore. Clearing it afterwards lets the next OnEnable save the order anew.
    if (engine::Canvas* screen = raisedScreen_.Get()) screen->sortingOrder = screenOrder_;
    raisedScreen_ = {};
}

void TwoXBonusPanel::OnRoundCompeleteClicked() {
    // The old rows must go first: FillContainer only adds rows and restarts the sums, so rows left
    // behind would be listed but not counted.
    DispawnRows();
    ButtonManager(false, true, true);
    FillContainer(foundation::TwoXClaimType::roundComplete);
}

void TwoXBonusPanel::OnMissionCompeleteClicked() {
    DispawnRows();
    ButtonManager(true, false, true);
    FillContainer(foundation::TwoXClaimType::missionComplete);
}

void TwoXBonusPanel::OnLevelUpgradeClicked() {
    DispawnRows();
    ButtonManager(true, true, false);
    FillContainer(foundation::TwoXClaimType::levelUpgrade);
}

void TwoXBonusPanel::OnBackButtonClicked() {
    Object().SetActive(false);
    if (onBackButtonAction) {
        // Runs a copy, because the action may replace or clear onBackButtonAction, which would
        // destroy the function while it is still running.
        std::function<void()> back = onBackButtonAction;
        back();
    }
}

void TwoXBonusPanel::SetUiInAfterPopup(int cash, int gold, int diamond, int exp) {
    SetText(popupCash, std::to_string(cash) + " CASH");
    SetText(popupGold, std::to_string(gold) + " GOLD");
    SetText(popupDiamond, std::to_string(diamond) + " DIAMOND");
    SetText(popupExp, std::to_string(exp) + " EXP");
    // Cash and gold are always shown, even at 0, while the diamond and experience pictures appear
    // only for a positive amount.
    ShowOf(popupDiamondImage, diamond > 0);
    ShowOf(popupExpImage, exp > 0);
}

// Adds to the running sums and never resets them, so a call outside FillContainer counts on top of
// the rows listed.
void TwoXBonusPanel::SetTotalReward(const foundation::TwoXClaim& claim) {
    totalCash += claim.cash;
    totalGold += claim.gold;
    totalDiamond += claim.diamond;
    totalExp += claim.exp;
    TotalRewardSet();
}

void TwoXBonusPanel::ButtonManager(bool roundComplete, bool missionComplete, bool levelUpgrade) {
    if (roundCompleteButton) roundCompleteButton->interactable = roundComplete;
    if (missionCompleteButton) missionCompleteButton->interactable = missionComplete;
    if (levelUpgradeButton) levelUpgradeButton->interactable = levelUpgrade;
}

void TwoXBonusPanel::FillContainer(foundation::TwoXClaimType type) {
    // Zeroed and shown before the checks below, so that an early return leaves a panel with
    // nothing to claim rather than the sums of the kind shown before.
    totalCash = totalGold = totalExp = totalDiamond = 0;
    TotalRewardSet();
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    engine::Pool* pool = InGamePool();
    if (!progress || !pool || !twoXPrefab || !scrollRect || !scrollRect->content) return;
    // A copy: a row's claim removes its entry from the list while this runs on.
    const std::vector<foundation::TwoXClaim> claims = progress->Gamedata().Pending2XClaimData().pending2XClaims;
    for (const foundation::TwoXClaim& claim : claims) {
        if (claim.claimType != type) continue;
        engine::SceneObject& row = pool->Spawn(twoXPrefab->Object(), &scrollRect->content->GetTransform());
        // A pooled row may come back with the scale of its last use or one taken on when it was
        // put under the content.
        row.GetTransform().SetLocalScale(engine::Vector3::One());
        if (auto* prefab = row.GetComponent<frontend::TwoXPrefab>()) prefab->SetUi(claim, type);
        SetTotalReward(claim);
    }
}

void TwoXBonusPanel::TotalRewardSet() {
    SetText(cashText, std::to_string(totalCash));
    SetText(goldText, std::to_string(totalGold));
    SetText(diamondText, std::to_string(totalDiamond));
    SetText(expText, std::to_string(totalExp));
    // Cash alone decides whether there is anything to claim.
    if (totelRewardObject) totelRewardObject->SetActive(totalCash > 0);
    if (nothingToClaimText) nothingToClaimText->SetActive(totalCash < 1);
    ShowOf(diamondImage, totalDiamond > 0);
    ShowOf(expImage, totalExp > 0);
}

void TwoXBonusPanel::DispawnRows() {
    engine::Pool* pool = InGamePool();
    if (!pool || !scrollRect || !scrollRect->content) return;
    engine::Transform& content = scrollRect->content->GetTransform();
    // Runs from the last child down, so that a row leaving the content as it is despawned does not
    // shift the indices still to be visited. Children that the pool does not count as spawned stay
    // where they are.
    for (int i = content.ChildCount() - 1; i >= 0; --i) {
        engine::SceneObject& row = content.GetChild(i).Object();
        if (pool->IsSpawned(row)) pool->Despawn(row);
    }
}

}  // namespace hud
