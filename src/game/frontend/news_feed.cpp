#include "game/frontend/news_feed.h"

namespace frontend {

engine::Static<engine::Ref<MainMenuRecommendItem>> MainMenuRecommendItem::Instance;

void NewsFeedPanel::OnEnable() {
    // TODO: issue 9 loads the atlas, resets the limits, shows slide 0 and builds the offers.
}

void NewsFeedPanel::OnDisable() {
    // TODO: issue 9 releases the atlas and forgets the candidates.
}

void NewsFeedPanel::OnEnableUI() {
    // TODO: issue 9 shows the panel.
}

void NewsFeedPanel::OnDisableUI() {
    // TODO: issue 9 hides the panel and destroys the rows.
}

void NewsFeedPanel::onRefreshConditions() {
    // TODO: issue 9 rebuilds the ten offer kinds.
}

void NewsFeedPanel::CheckAllConditions() {
    // TODO: issue 9 adds the rows of the current offer kind.
}

void NewsFeedPanel::NotificationInstantiat(const std::string& heading, const std::string& description,
                                           std::function<void()> pressAction, const std::string& spriteName,
                                           bool watchIcon, bool goIcon, bool loginIcon) {
    // TODO: issue 9 adds one row under content.
}

void NewsFeedPanel::FindUnlockableItem() {
    // TODO: issue 9 gathers the affordable weapons to unlock.
}

void NewsFeedPanel::FindUpgradeItem(const std::string& weaponName) {
    // TODO: issue 9 takes the weapon when its next upgrade is affordable.
}

void NewsFeedPanel::FindRentItem() {
    // TODO: issue 9 gathers the affordable weapons to rent.
}

void NewsFeedPanel::goToDirectGunSelect(const std::string& weaponName) {
    // TODO: issue 9 covers the screen and hands over to the weapon screen.
}

void NewsFeedPanel::SlideMovement(int slideIndex) {
    // TODO: issue 9 shows that slide and moves the highlight.
}

void NewsFeedPanel::NextSlide() {
    // TODO: issue 9 shows the next slide, wrapping.
}

void NewsFeedPanel::PreviousSlide() {
    // TODO: issue 9 shows the previous slide, wrapping.
}

void NewsFeedPanel::BackButton() {
    // TODO: issue 9 returns to the dashboard behind a fade.
}

void NewsFeedPanel::FacebookButtonClicked() {
    // TODO: issue 9 opens its page and logs the feed click.
}

void NewsFeedPanel::InstagramButtonCalled() {
    // TODO: issue 9 opens its page and logs the feed click.
}

void NewsFeedPanel::ForumButtonClicked() {
    // TODO: issue 9 opens its page and logs the feed click.
}

void NewsFeedPanel::GameWebsiteButtonClicked() {
    // TODO: issue 9 opens its page and logs the feed click.
}

void NewsFeedPanel::YoutubeChannelButtonClicked() {
    // TODO: issue 9 opens its page and logs the feed click.
}

void NewsFeedPanel::SupportButtonClicked() {
    // TODO: issue 9 opens its page and logs the feed click.
}

void NewsScreens::Awake() {
    // TODO: issue 9 splits the remote page text and fills the slide.
}

void NewsScreens::newsScreenSet() {
    // TODO: issue 9 applies the texts, the link and the flags.
}

void NewsScreens::OnWatchButtonClick() {
    // TODO: issue 9 logs "WatchButton" and opens a web link.
}

void MainMenuRecommendItem::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

std::string MainMenuRecommendItem::SetRecommendedItem(int gunLevel, engine::SceneObject* disableObject, bool repeat) {
    // TODO: issue 9 picks the first primary or secondary weapon of the level not yet owned.
    return {};
}

void MainMenuRecommendItem::RecommendItems(const std::string& gunName) {
    // TODO: issue 9 selects the weapon on its tab.
}

void MainMenuRecommendItem::onNewsFeedItemClicked(const std::string& gunName) {
    // TODO: issue 9 closes the feed and opens the weapon screen on the weapon.
}

}  // namespace frontend
