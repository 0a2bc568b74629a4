// The reward popups: a reward with its picture, a reward from the server, the cash, gold or
// diamonds received, the no-video notice with its retry, and the free diamond offer with its
// second thought. Also the advert stand-in, kept with the menu.

#include "content/menu/item_pictures.h"
#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/kit/texture_kit.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/services/ads.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Two of these take 380, which with the row's spacing has to fit the 560 wide popups that have two
// buttons.
constexpr float kButtonWidth = 190;
// The default side of a reward picture. Text below a picture and the "+1" beside it are placed
// from this value, so they follow a change.
constexpr float kPicture = 110;
/// Where a reward's picture starts its intro: a little above its place. (Only the picture moves: the
/// panel holds labels that code rewrites after showing it.)
constexpr Vector2 kRewardDrop{0, 48};
const engine::Color kDiamondColour = engine::Color::Hex(0x5ad1f0);

// Falls back to the menu's screen when there is no popups root, so in that case `ui.screen.root`
// must be set.
RectTransform& PopupRoot(MenuUi& ui) { return ui.popupsRoot ? *ui.popupsRoot : *ui.screen.root; }

/// The reward pictures that the popups load by path: the items' own, as every screen shows them.
void RegisterRewardPictures() { RegisterItemPictures(); }

// A TermButton of the common width, so that the buttons of a row match. `owner` is the behaviour
// the click listener is registered under; callers pass the component that their handler calls.
kit::ButtonParts SizedButton(RectTransform& row, const std::string& term, kit::ButtonStyle style,
                             std::function<void()> onClick, engine::Behaviour* owner, char32_t icon = 0) {
    kit::ButtonParts b = TermButton(row, term, style, icon);
    kit::Size(*b.root->GetComponent<RectTransform>(), kButtonWidth, kit::UiTheme::Current().buttonHeight);
    b.button->onClick.Add(owner, std::move(onClick));
    return b;
}

/// The area above a popup's button row.
RectTransform& Body(RectTransform& content) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& body = kit::Node(content, "Body");
    // Raises just the bottom edge, by the row's height and a gap, so the body keeps clear of
    // ButtonRow, which uses the same button height.
    body.SetOffsetMin({0, theme.buttonHeight + theme.spaceM});
    return body;
}

// Hangs from the middle of the parent's top edge: `at.x` is the offset from the centre and a
// negative `at.y` goes down. The square is a limit, not a shape, since the sprite keeps its
// proportions. No sprite is set here.
engine::Image& Picture(RectTransform& parent, const char* name, Vector2 at, float size = kPicture) {
    RectTransform& rect = Placed(parent, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at, {size, size});
    auto& image = rect.Object().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// A line across the parent's full width, `y` below its top. With a term the text follows the
// language; without one it is an empty bold label with no LocalizedText, for text that code writes
// itself.
engine::Text& LineAt(RectTransform& parent, const char* name, float y, float height, int size, engine::Color colour,
                     const std::string& term = {}) {
    RectTransform& rect = Placed(parent, name, {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, height});
    if (!term.empty()) return TermLabel(rect, term, size, colour, engine::TextAnchor::MiddleCenter);
    return kit::Label(rect, "", size, colour, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
}

/// One currency's form of the received popup: its picture, both titles and both value texts.
struct Form {
    engine::SceneObject* group;
    engine::Text* receivedTitle;
    engine::Text* watchTitle;
    engine::Text* gotValue;
    engine::Text* received;
};
// Lays out one group downwards: titles from 0 to -40, the picture from -48 to -158, values from
// -170 to -210. The three currencies use the same places in one body.
Form CurrencyForm(RectTransform& body, const char* name, const char* picture) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& group = kit::Node(body, name);
    engine::Image& image = Picture(group, "Picture", {0, -48});
    image.sprite = engine::Device::Current().Assets().Load<engine::Sprite>(picture);
    Form f{};
    f.group = &group.Object();
    f.receivedTitle = &LineAt(group, "ReceivedTitle", 0, 40, theme.headingSize, theme.text, "PopupYouReceived");
    f.watchTitle = &LineAt(group, "WatchTitle", 0, 40, theme.headingSize, theme.text, "PopupVideoReward");
    RectTransform& gotHolder = Placed(group, "YouGot", {0, 1}, {1, 1}, {0.5f, 1}, {0, -170}, {0, 40});
    f.gotValue = &kit::Label(gotHolder, "", theme.headingSize, theme.accent, engine::TextAnchor::MiddleCenter,
                             engine::FontStyle::Bold);
    f.received = &LineAt(group, "Received", -170, 40, theme.headingSize, theme.accent);
    // Each group starts hidden, as the three would cover one another.
    group.Object().SetActive(false);
    return f;
}

}  // namespace

// Each popup is built in the same steps: the shell, its behaviour on the shell's root, the body
// whose parts fill that behaviour's fields, then the buttons that call it. The hub gets the
// finished popups at the end.
void BuildRewardPopups(MenuUi& ui) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    // Comes before the code below that loads pictures by path.
    RegisterRewardPictures();
    RectTransform& root = PopupRoot(ui);

    // A reward with its picture.
    PopupShell reward = MakePopup(root, "RewardPopup", "", {520, 340});
    auto& rewardPopup = reward.root->AddComponent<frontend::RewardPopup>();
    // The click handlers run long after this function has returned, so they copy a pointer to the
    // component and do not refer to locals. The other popups do the same.
    frontend::RewardPopup* rewardRef = &rewardPopup;
    RectTransform& rewardBody = Body(*reward.content);
    rewardPopup.rewardImage = &Picture(rewardBody, "Picture", {0, 0});
    // Starts a small gap below the picture, which fills the top 110 of the body.
    rewardPopup.rewardText = &LineAt(rewardBody, "Text", -kPicture - theme.spaceS, 60, theme.headingSize, theme.text);
    RectTransform& rewardButtons = ButtonRow(*reward.content);
    kit::ButtonParts collect = SizedButton(
        rewardButtons, "CLOSE", kit::ButtonStyle::Primary, [rewardRef] { rewardRef->OnCloseButtonClicked(); },
        rewardRef);
    rewardPopup.buttonText = collect.label;
    // Has to follow Picture, since SlideIn takes the picture's present position as the end of the
    // slide. The picture is inactive from here on until the intro shows it.
    SlideIn(*reward.root, rewardPopup.rewardImage->Object(), kRewardDrop);

    // A reward from the server: its own title and subtitle, and the icons of what it gave.
    PopupShell server = MakePopup(root, "RewardFromServerPopup", "", {560, 360});
    auto& serverPopup = server.root->AddComponent<frontend::RewardFromServerPopup>();
    frontend::RewardFromServerPopup* serverRef = &serverPopup;
    RectTransform& serverBody = Body(*server.content);
    serverPopup.titleText = &LineAt(serverBody, "Title", 0, 40, theme.headingSize, theme.text);
    serverPopup.subTitleText = &LineAt(serverBody, "SubTitle", -44, 30, theme.bodySize, theme.textMuted);
    // Three pictures of 96, 130 apart from centre to centre, leave gaps of 34 and span 356 in all.
    // The order in the list is cash, gold, diamond, so code that picks by index depends on it.
    // Their top at -84 is 10 below the subtitle, which ends at -74.
    serverPopup.images = {&Picture(serverBody, "Cash", {-130, -84}, 96), &Picture(serverBody, "Gold", {0, -84}, 96),
                          &Picture(serverBody, "Diamond", {130, -84}, 96)};
    // All start hidden, so the popup has to activate those that a reward calls for.
    for (auto& image : serverPopup.images) image->Object().SetActive(false);
    RectTransform& serverButtons = ButtonRow(*server.content);
    SizedButton(
        serverButtons, "PopupCollect", kit::ButtonStyle::Primary, [serverRef] { serverRef->OnCollectButtonClicked(); },
        serverRef);

    // Cash, gold or diamonds received.
    PopupShell video = MakePopup(root, "WatchVideoRewardsPopup", "", {520, 360});
    auto& videoPopup = video.root->AddComponent<frontend::WatchVideoRewardsPopup>();
    frontend::WatchVideoRewardsPopup* videoRef = &videoPopup;
    RectTransform& videoBody = Body(*video.content);
    Form cash = CurrencyForm(videoBody, "CashReward", "Popup/MaxCash");
    Form gold = CurrencyForm(videoBody, "GoldReward", "Popup/Gold");
    Form diamond = CurrencyForm(videoBody, "DiamondReward", "Popup/Diamond");
    // The popup has separate fields for each currency, so each Form is copied out by hand. A
    // mix-up here would still compile, as the fields hold the same kinds of object.
    videoPopup.watchedRewardCash = cash.group;
    videoPopup.cashReceivedTitle = cash.receivedTitle;
    videoPopup.cashWatchVideoTitle = cash.watchTitle;
    videoPopup.cashYouGotValue = cash.gotValue;
    videoPopup.cashYouReceived = cash.received;
    videoPopup.watchedRewardGold = gold.group;
    videoPopup.goldReceivedTitle = gold.receivedTitle;
    videoPopup.goldWatchVideoTitle = gold.watchTitle;
    videoPopup.goldYouGotValue = gold.gotValue;
    videoPopup.goldYouReceived = gold.received;
    videoPopup.watchedReward1Diamond = diamond.group;
    videoPopup.diamondReceivedTitle = diamond.receivedTitle;
    videoPopup.diamondWatchVideoTitle = diamond.watchTitle;
    videoPopup.diamondYouGotValue = diamond.gotValue;
    videoPopup.diamondYouReceived = diamond.received;
    // With the pivot at its top left, x = 110 / 2 = 55 puts it at the right edge of the picture's
    // square, and -48 level with its top. As a child of the diamond group it shows and hides with
    // it.
    RectTransform& plusSpot = Placed(*diamond.group->GetComponent<RectTransform>(), "Plus", {0.5f, 1}, {0.5f, 1},
                                     {0, 1}, {kPicture / 2, -48}, {60, 30});
    videoPopup.diamondValue = &kit::Label(plusSpot, "+1", theme.headingSize, kDiamondColour,
                                          engine::TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    RectTransform& videoButtons = ButtonRow(*video.content);
    SizedButton(
        videoButtons, "PopupOk", kit::ButtonStyle::Primary, [videoRef] { videoRef->OnCloseButtonClicked(); }, videoRef);

    // No video ready, with a retry.
    PopupShell missing = MakePopup(root, "VideoNotAvailablePopup", "PopupNoVideoTitle", {560, 300});
    // The one popup here whose button carries a timer: the retry label and the timer text are both
    // handed over, so the popup can switch between them.
    auto& noVideo = missing.root->AddComponent<frontend::VideoNotAvailablePopup>();
    frontend::VideoNotAvailablePopup* noVideoRef = &noVideo;
    RectTransform& missingBody = Body(*missing.content);
    TermLabel(missingBody, "PopupNoVideoText", theme.bodySize, theme.text);
    RectTransform& missingButtons = ButtonRow(*missing.content);
    SizedButton(
        missingButtons, "PopupLeave", kit::ButtonStyle::Secondary, [noVideoRef] { noVideoRef->OnLeaveButtonClicked(); },
        noVideoRef);
    kit::ButtonParts retry = SizedButton(
        missingButtons, "PopupRetry", kit::ButtonStyle::Primary, [noVideoRef] { noVideoRef->OnRetryButtonClicked(); },
        noVideoRef);
    noVideo.retryButtontext = retry.label;
    // A child of the retry button, so it moves and hides with the button and lies over its label.
    // It starts hidden, which leaves the label readable.
    RectTransform& timerSpot = kit::Node(*retry.root->GetComponent<RectTransform>(), "Timer");
    noVideo.timerText = &kit::Label(timerSpot, "05", theme.bodySize, theme.accentText, engine::TextAnchor::MiddleCenter,
                                    engine::FontStyle::Bold);
    noVideo.timerText->Object().SetActive(false);

    // The free diamond offer and its second thought.
    auto& offerObject = kit::Node(root, "ClaimDiamondOfferPopup").Object();
    auto& offer = offerObject.AddComponent<frontend::ClaimDiamondOfferPopup>();
    frontend::ClaimDiamondOfferPopup* offerRef = &offer;
    RectTransform& offerRoot = *offerObject.GetComponent<RectTransform>();
    // Both popups go under the offer's node and start inactive; the behaviour holds their roots so
    // that it can show either.
    PopupShell claim = MakePopup(offerRoot, "ClaimDiamondPopup", "PopupFreeDiamondTitle", {560, 320});
    offer.claimDiamondPopup = claim.root;
    RectTransform& claimBody = Body(*claim.content);
    engine::Image& claimPicture = Picture(claimBody, "Picture", {0, 0}, 90);
    claimPicture.sprite = engine::Device::Current().Assets().Load<engine::Sprite>("Popup/Diamond");
    // The picture is 90 high here, not the default 110, so the text at -96 starts 6 below it.
    LineAt(claimBody, "Text", -96, 50, theme.bodySize, theme.text, "PopupFreeDiamondText");
    RectTransform& claimButtons = ButtonRow(*claim.content);
    // Declining here calls OnCloseButtonClicked, while the second popup's leave button calls
    // OnLeaveButtonClicked. Keep the two apart: they are different steps of the offer. The watch
    // buttons of both popups call the same method.
    SizedButton(
        claimButtons, "PopupNotNow", kit::ButtonStyle::Secondary, [offerRef] { offerRef->OnCloseButtonClicked(); },
        offerRef);
    SizedButton(
        claimButtons, "PopupWatch", kit::ButtonStyle::Primary, [offerRef] { offerRef->WatchVideoGetFreeDiamond(); },
        offerRef, kit::Icon::Play);
    PopupShell chance = MakePopup(offerRoot, "OpportunityPopup", "PopupSureTitle", {560, 300});
    offer.opportunityPopup = chance.root;
    TermLabel(Body(*chance.content), "PopupFreeDiamondMiss", theme.bodySize, theme.text);
    RectTransform& chanceButtons = ButtonRow(*chance.content);
    SizedButton(
        chanceButtons, "PopupLeave", kit::ButtonStyle::Secondary, [offerRef] { offerRef->OnLeaveButtonClicked(); },
        offerRef);
    SizedButton(
        chanceButtons, "PopupWatch", kit::ButtonStyle::Primary, [offerRef] { offerRef->WatchVideoGetFreeDiamond(); },
        offerRef, kit::Icon::Play);

    // The advert stand-in lives as long as the game.
    if (!services::HeyzapAdManager::Instance.Get().Get())
        engine::SceneObject::Create("HeyzapAdManager").AddComponent<services::HeyzapAdManager>();

    // Done last, so the hub receives popups whose fields are already set. Without a hub they are
    // still built, but nothing here keeps a pointer to them.
    if (ui.hub) {
        ui.hub->rewardPopup = &rewardPopup;
        ui.hub->rewardFromServerPopup = &serverPopup;
        ui.hub->watchVideoRewardsPopup = &videoPopup;
        ui.hub->videoNotAvailablePopup = &noVideo;
        ui.hub->claimDiamondOfferPopup = &offer;
    }
}

}  // namespace content::menu
