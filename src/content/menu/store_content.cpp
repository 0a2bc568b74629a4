// The store: a window over the dashboard with four tabs (offers, cash, gold, diamonds), the free
// videos and the cash-to-diamond packs; and the three popups that open when a currency runs short.

#include <functional>
#include <string>

#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/ui_theme.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/economy/store_popups.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace content::menu {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;
namespace kit = engine::kit;
namespace Icon = engine::kit::Icon;

namespace {

// Builds the store window and the three shortage popups, and connects their buttons to the economy
// classes. BuildStore is the entry: it puts an InAppPurchaseUI on the store's root, fills in its
// tabs, faces and pages, selects the offers tab and then hides the whole window. The cards call
// their actions through economy::CurrencyOffers, so PackCards serves both the store and the
// diamond popup. Prices and rewards written on the cards are only words; the methods behind the
// buttons carry out the exchange. The finished store and popups are handed to the menu's hub when
// there is one.
constexpr float kCardWidth = 140;
// Also the height of every card row and part of the offset of the second row on the diamond page,
// so a taller card moves those as well.
constexpr float kCardHeight = 150;
// Four tabs take 4 * 180 = 720 of the window's 880, leaving 160 for the gaps and the panel's own
// margins.
constexpr float kTabWidth = 180;
// Three buttons take 516 of the 600 wide cash and gold popups, leaving 84 for gaps and margins.
constexpr float kPopupButtonWidth = 172;
const Color kDiamondColour = Color::Hex(0x5ad1f0);

// The result is dereferenced unchecked, so the object must exist and carry a RectTransform.
RectTransform& RectOf(SceneObject* object) { return *object->GetComponent<RectTransform>(); }

// Places a bold line of text by its top centre: `at` is measured from the middle of the parent's
// top edge, so a negative y goes down. A term, when given, takes the place of `text`.
engine::Text& Words(RectTransform& parent, const char* name, Vector2 at, Vector2 size, const std::string& text,
                    int fontSize, Color colour, const std::string& term = {}) {
    RectTransform& rt = kit::Place(kit::Node(parent, name), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at, size);
    engine::Text& label = kit::Label(rt, term.empty() ? text : engine::Device::Current().Texts().Get(term), fontSize,
                                     colour, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    // The label already shows the translated text; the term is attached so that it is not tied to
    // the language in use when it was built.
    if (!term.empty()) label.Object().AddComponent<engine::LocalizedText>().SetTerm(term);
    // Words on a card lie over its button, and must not take the touch meant for it.
    label.raycastTarget = false;
    return label;
}

/// A card that can be pressed: a picture, a big amount and a line under it.
kit::ButtonParts Card(RectTransform& row, const std::string& name, const char* picture, const std::string& amount,
                      Color amountColour, const std::string& line, const std::string& lineTerm,
                      std::function<void()> onClick, engine::Behaviour* owner) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // The button's own label stays empty, because the amount and the strip below carry the words.
    kit::ButtonParts card = kit::Button(row, "", kit::ButtonStyle::Secondary);
    card.root->SetName(name);
    kit::Size(RectOf(card.root), kCardWidth, kCardHeight);
    RectTransform& rt = RectOf(card.root);
    // The card's 150 units are shared out from the top: picture 10 to 70, amount 72 to 102, strip
    // 108 to 142. Only a few units separate them, so a larger part overlaps the next.
    RectTransform& pictureRect =
        kit::Place(kit::Node(rt, "Picture"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {60, 60});
    engine::Image& image = pictureRect.Object().AddComponent<engine::Image>();
    image.sprite = engine::Device::Current().Assets().Load<engine::Sprite>(picture);
    image.preserveAspect = true;
    image.raycastTarget = false;
    Words(rt, "Amount", {0, -72}, {kCardWidth - 8, 30}, amount, t.headingSize, amountColour);
    // The price or the call to watch, on a strip along the bottom.
    RectTransform& strip = kit::Place(kit::Node(rt, "Strip"), {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-16, 34});
    kit::AddImage(strip.Object(), kit::UiSprites::Current().pill, t.background.WithAlpha(0.55f)).raycastTarget = false;
    RectTransform& stripWords = kit::Node(strip, "Words");
    // A term wins over `line`: the video cards pass a term, while the packs pass a ready-made
    // price that needs no translation.
    engine::Text& label =
        kit::Label(stripWords, lineTerm.empty() ? line : engine::Device::Current().Texts().Get(lineTerm),
                   t.captionSize + 1, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    if (!lineTerm.empty()) label.Object().AddComponent<engine::LocalizedText>().SetTerm(lineTerm);
    label.raycastTarget = false;
    card.button->onClick.Add(owner, std::move(onClick));
    return card;
}

/// The five packs of diamonds for cash, on `row`, bound to `offers`.
void PackCards(RectTransform& row, economy::CurrencyOffers& offers) {
    // The two smallest packs are priced by the data manager, the others by constants. Without a
    // data manager the cards fall back to 2000 and 3400. Prices are read once, while building, so
    // a later change does not reach the cards already made.
    const foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    const int one = owner ? owner->oneDiamondPrice : 2000;
    const int two = owner ? owner->twoDiamondPrice : 3400;
    struct Pack {
        const char* name;
        int diamonds, cash;
        // A method of the shared base, so the same table works for whichever kind of offers object
        // is passed in.
        void (economy::CurrencyOffers::*buy)();
    };
    // The diamond count and price here only feed the card's text. The purchase is done by the
    // method in the last column, so the two have to be kept in agreement.
    const Pack packs[] = {
        {"Get1Diamond", 1, one, &economy::CurrencyOffers::Get1Diamond},
        {"Get2Diamond", 2, two, &economy::CurrencyOffers::Get2Diamond},
        {"Get10Diamond", 10, economy::CurrencyOffers::kTenDiamondPrice, &economy::CurrencyOffers::Get10Diamond},
        {"Get25Diamond", 25, economy::CurrencyOffers::kTwentyFiveDiamondPrice, &economy::CurrencyOffers::Get25Diamond},
        {"Get50Diamond", 50, economy::CurrencyOffers::kFiftyDiamondPrice, &economy::CurrencyOffers::Get50Diamond}};
    engine::Ref<economy::CurrencyOffers> self(&offers);
    for (const Pack& p : packs) {
        // Copied out because the table is a local that is gone by the time the card is pressed.
        auto buy = p.buy;
        Card(
            row, p.name, "Popup/Diamond", std::to_string(p.diamonds), kDiamondColour,
            kit::IconText(Icon::Cash) + " " + std::to_string(p.cash), {},
            [self, buy] {
                // The inner parentheses are required: a call binds tighter than `.*`, so without
                // them the expression does not compile.
                if (self) ((*self).*buy)();
            },
            &offers);
    }
}

// Picks which free video a card offers; VideoCard turns it into a picture, an amount and a
// handler.
enum class Video { Gold, Diamond, Cash };

// The reward text, such as "+50", is a plain string separate from the method that runs the video,
// so a changed reward has to be changed here too.
kit::ButtonParts VideoCard(RectTransform& row, Video video, economy::CurrencyOffers& offers) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    engine::Ref<economy::CurrencyOffers> self(&offers);
    switch (video) {
        case Video::Gold:
            return Card(
                row, "FreeGold", "Popup/Gold", "+50", t.gold, {}, "StoreWatch",
                [self] {
                    if (self) self->WatchVideoToGetFreeGold();
                },
                &offers);
        case Video::Diamond:
            return Card(
                row, "FreeDiamond", "Popup/Diamond", "+1", kDiamondColour, {}, "StoreWatch",
                [self] {
                    if (self) self->WatchVideoGetFreeDiamond();
                },
                &offers);
        // Shares its branch with default, so every value yields a card and the function cannot run
        // off its end.
        case Video::Cash:
        default:
            return Card(
                row, "FreeCash", "Popup/MaxCash", "+250", t.success, {}, "StoreWatch",
                [self] {
                    if (self) self->WatchVideoToGetFreeCash();
                },
                &offers);
    }
}

/// A row of cards centred in a page, with a caption above it.
RectTransform& CardRow(RectTransform& page, const char* name, const std::string& captionTerm, float y) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // `y` is the caption's top edge, zero or negative, measured from the top of the page. The
    // caption's object takes the row's name with "Caption" added, as in "VideosCaption". An empty
    // term leaves the caption out but keeps its room.
    if (!captionTerm.empty())
        Words(page, (std::string(name) + "Caption").c_str(), {0, y}, {760, 30}, {}, t.bodySize, t.textMuted,
              captionTerm);
    RectTransform& row = kit::Row(page, name, t.spaceM, TextAnchor::MiddleCenter);
    // The row starts 36 below `y`: 30 for the caption and 6 of space. With `y` at 0 the cards span
    // 36 to 186 from the top.
    kit::Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, y - 36}, {0, kCardHeight});
    return row;
}

// The parts of one tab that the store needs to keep. The pointers refer to components owned by
// their scene objects, so this struct can be copied and dropped freely.
struct StoreTab {
    engine::Button* button = nullptr;
    engine::Image* highlighted = nullptr;
    engine::Image* normal = nullptr;
};

/// A tab: its normal and highlighted faces, each with its own label in the right ink.
StoreTab Tab(RectTransform& row, const char* name, const std::string& term) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& rt = kit::Node(row, name);
    kit::Size(rt, kTabWidth, t.tabHeight);
    // The button tints a clear graphic: its look is the two faces.
    engine::Image& hit = kit::AddImage(rt.Object(), kit::UiSprites::Current().solid, Color::Clear());
    StoreTab tab;
    tab.button = &rt.Object().AddComponent<engine::Button>();
    tab.button->targetGraphic = &hit;
    // Builds one face and returns its picture. It captures by reference, which holds only because
    // it is called before Tab returns.
    auto face = [&](const char* faceName, Color fill, Color ink) {
        RectTransform& f = kit::Node(rt, faceName);
        engine::Image& image = kit::AddImage(f.Object(), kit::UiSprites::Current().pill, fill);
        image.raycastTarget = false;
        RectTransform& words = kit::Node(f, "Label");
        engine::Text& label = kit::Label(words, engine::Device::Current().Texts().Get(term), t.bodySize, ink,
                                         TextAnchor::MiddleCenter, engine::FontStyle::Bold);
        label.Object().AddComponent<engine::LocalizedText>().SetTerm(term);
        return &image;
    };
    // The highlighted face is made second and so lies over the normal one while both are showing;
    // the store is given both pictures to choose between.
    tab.normal = face("Normal", t.surfaceRaised, t.text);
    tab.highlighted = face("Highlighted", t.accent, t.accentText);
    return tab;
}

/// A shortage popup's picture, message and buttons; `extra` fills the room above the buttons.
template <class Popup>
Popup& ShortagePopup(RectTransform& root, const char* name, const char* titleTerm, const char* textTerm,
                     const char* picture, Vector2 size, void (economy::CurrencyOffers::*video)(),
                     const std::function<void(RectTransform&, Popup&)>& extra = {}) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    PopupShell shell = MakePopup(root, name, titleTerm, size);
    // Popup has to derive from CurrencyOffers, since `video` is called through it, and must itself
    // offer Go2XClaimPopup and OnCloseButtonClicked.
    auto& popup = shell.root->AddComponent<Popup>();
    RectTransform& content = *shell.content;
    RectTransform& pictureRect =
        kit::Place(kit::Node(content, "Picture"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {84, 84});
    engine::Image& image = pictureRect.Object().AddComponent<engine::Image>();
    image.sprite = engine::Device::Current().Assets().Load<engine::Sprite>(picture);
    image.preserveAspect = true;
    image.raycastTarget = false;
    // The picture ends 84 below the top and the message runs from 92 to 148, so anything `extra`
    // adds has to start below 148.
    RectTransform& message =
        kit::Place(kit::Node(content, "Message"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -92}, {-2 * t.spaceM, 56});
    TermLabel(message, textTerm, t.bodySize, t.text);
    // Left empty by the cash and gold popups; calling an empty std::function would throw, hence
    // the test.
    if (extra) extra(content, popup);
    RectTransform& buttons = ButtonRow(content);
    engine::Ref<Popup> self(&popup);
    kit::ButtonParts watch = TermButton(buttons, "StoreWatch", kit::ButtonStyle::Primary, Icon::Play);
    // The popup's name is put in front because all three popups come from this builder:
    // "NotEnoughCashPopupWatch" and "NotEnoughGoldPopupWatch" stay distinct.
    watch.root->SetName(std::string(name) + "Watch");
    watch.button->onClick.Add(&popup, [self, video] {
        if (self) ((*self).*video)();
    });
    kit::ButtonParts twoX = TermButton(buttons, "Go2XClaim", kit::ButtonStyle::Secondary, Icon::Trophy);
    twoX.root->SetName(std::string(name) + "2X");
    twoX.button->onClick.Add(&popup, [self] {
        if (self) self->Go2XClaimPopup();
    });
    kit::ButtonParts close = TermButton(buttons, "CLOSE", kit::ButtonStyle::Ghost);
    close.root->SetName(std::string(name) + "Close");
    for (kit::ButtonParts* b : {&watch, &twoX, &close}) kit::Size(RectOf(b->root), kPopupButtonWidth, t.buttonHeight);
    close.button->onClick.Add(&popup, [self] {
        if (self) self->OnCloseButtonClicked();
    });
    // Ties the close button to the same "Back" control that the store's own close button and the
    // top bar use.
    close.root->AddComponent<engine::KeyControl>().controlName = "Back";
    return popup;
}

}  // namespace

void BuildStore(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // Without separate roots both the store and the popups go straight under the screen's root,
    // which must then exist.
    RectTransform& screens = ui.screensRoot ? *ui.screensRoot : *ui.screen.root;
    RectTransform& popups = ui.popupsRoot ? *ui.popupsRoot : *ui.screen.root;

    // The store: a dimmed window below the top bar, so that the counters show what it changes.
    RectTransform& root =
        kit::Place(kit::Node(screens, "Store"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, -t.topBarHeight});
    // The size above makes the window shorter by the bar's height, but evenly about its centre.
    // Moving it down by half puts the whole gap at the top: for a bar of 60, 30 free at each edge
    // becomes 60 above and none below.
    root.anchoredPosition = {0, -t.topBarHeight / 2};
    kit::AddImage(root.Object(), kit::UiSprites::Current().solid, t.dim);
    auto& store = root.Object().AddComponent<economy::InAppPurchaseUI>();
    // The hub is optional; without one the store is still built, but nothing here records it.
    if (ui.hub) ui.hub->inAppPurchaseUiPanel = &store;
    kit::PanelParts window = kit::Panel(root, engine::Device::Current().Texts().Get("StoreTitle"));
    window.root->SetName("StoreWindow");
    if (window.title) window.title->Object().AddComponent<engine::LocalizedText>().SetTerm("StoreTitle");
    kit::Place(RectOf(window.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {880, 560});
    kit::ButtonParts close = kit::IconButton(RectOf(window.root), Icon::Close, kit::ButtonStyle::Ghost);
    close.root->SetName("StoreClose");
    kit::Place(RectOf(close.root), {1, 1}, {1, 1}, {1, 1}, {-t.spaceS, -t.spaceS}, {44, 44});
    close.button->onClick.Add(&store, &economy::InAppPurchaseUI::DisableInUI);
    close.root->AddComponent<engine::KeyControl>().controlName = "Back";

    RectTransform& content = *window.content;
    RectTransform& tabs = kit::Row(content, "Tabs", t.spaceS, TextAnchor::MiddleCenter);
    kit::Place(tabs, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, t.tabHeight});
    const StoreTab offer = Tab(tabs, "OfferTab", "StoreOffers");
    const StoreTab cash = Tab(tabs, "CashTab", "StoreCash");
    const StoreTab gold = Tab(tabs, "GoldTab", "StoreGold");
    const StoreTab diamond = Tab(tabs, "DiamondTab", "StoreDiamonds");
    // From here the store learns its parts: the H fields take the highlighted faces and the N
    // fields the normal ones. All of them, and the page fields further down, are filled before the
    // first tab is selected at the end.
    store.offerButton = offer.button;
    store.cashButton = cash.button;
    store.goldButton = gold.button;
    store.diamondButton = diamond.button;
    store.offerButtonH = offer.highlighted;
    store.cashButtonH = cash.highlighted;
    store.goldButtonH = gold.highlighted;
    store.diamondButtonH = diamond.highlighted;
    store.offerButtonN = offer.normal;
    store.cashButtonN = cash.normal;
    store.goldButtonN = gold.normal;
    store.diamondButtonN = diamond.normal;
    offer.button->onClick.Add(&store, &economy::InAppPurchaseUI::OnOfferButtonClicked);
    cash.button->onClick.Add(&store, &economy::InAppPurchaseUI::OnCashButtonClicked);
    gold.button->onClick.Add(&store, &economy::InAppPurchaseUI::OnGoldButtonClicked);
    diamond.button->onClick.Add(&store, &economy::InAppPurchaseUI::OnDiamondButtonClicked);

    // The return type is spelled out because plain deduction would drop the reference and try to
    // return the RectTransform by value.
    auto page = [&content, &t](const char* name) -> RectTransform& {
        RectTransform& p = kit::Node(content, name);
        // Lowers only the page's top edge, clear of the tabs. All four pages occupy this same
        // area, so they are meant to be seen one at a time.
        p.SetOffsetMax({0, -(t.tabHeight + t.spaceL)});
        return p;
    };
    // Offers: every free video, and the best pack.
    RectTransform& offerPage = page("OfferRect");
    RectTransform& offerVideos = CardRow(offerPage, "Videos", "StoreVideoHint", 0);
    for (Video v : {Video::Gold, Video::Diamond, Video::Cash}) VideoCard(offerVideos, v, store);
    store.offerRect = &offerPage;
    // Cash and gold: their free video.
    RectTransform& cashPage = page("CashRect");
    // The row and card names repeat those on the offers page, so a search by name has to start
    // from the page wanted.
    VideoCard(CardRow(cashPage, "Videos", "StoreFreeCash", 0), Video::Cash, store);
    store.cashRect = &cashPage;
    RectTransform& goldPage = page("GoldRect");
    VideoCard(CardRow(goldPage, "Videos", "StoreFreeGold", 0), Video::Gold, store);
    store.goldRect = &goldPage;
    // Diamonds: the five packs and the free diamond.
    RectTransform& diamondPage = page("DiamondRect");
    PackCards(CardRow(diamondPage, "Packs", "StoreExchange", 0), store);
    // The second row starts at -(150 + 50) = -200. The packs end at 186 from the top, this caption
    // spans 200 to 230 and the cards 236 to 386.
    VideoCard(CardRow(diamondPage, "Videos", "StoreFreeDiamond", -(kCardHeight + 50)), Video::Diamond, store);
    store.diamondRect = &diamondPage;
    // Selects the first tab through the same method as a click. It comes after every button, face
    // and page field is set, and before the window is hidden.
    store.OnOfferButtonClicked();
    root.Object().SetActive(false);

    // The shortage popups, over everything.
    auto& noCash = ShortagePopup<economy::NotEnoughCashPopup>(popups, "NotEnoughCashPopup", "NoCashTitle", "NoCashText",
                                                              "Popup/MaxCash", {600, 330},
                                                              &economy::CurrencyOffers::WatchVideoToGetFreeCash);
    auto& noGold = ShortagePopup<economy::NotEnoughGoldPopup>(popups, "NotEnoughGoldPopup", "NoGoldTitle", "NoGoldText",
                                                              "Popup/Gold", {600, 330},
                                                              &economy::CurrencyOffers::WatchVideoToGetFreeGold);
    // Larger than the other two, since it also holds a row of five packs: 5 * 140 = 700 of its 860
    // width, before the gaps.
    auto& noDiamond = ShortagePopup<economy::NotEnoughDiamondPopup>(
        popups, "NotEnoughDiamondPopup", "NoDiamondTitle", "NoDiamondText", "Popup/Diamond", {860, 540},
        &economy::CurrencyOffers::WatchVideoGetFreeDiamond,
        [](RectTransform& content, economy::NotEnoughDiamondPopup& popup) {
            RectTransform& packs = kit::Row(content, "Packs", kit::UiTheme::Current().spaceM, TextAnchor::MiddleCenter);
            // Starts 8 below the message, which ends at 148, and reaches down to 306.
            kit::Place(packs, {0, 1}, {1, 1}, {0.5f, 1}, {0, -156}, {0, kCardHeight});
            PackCards(packs, popup);
        });
    // Beneath the reward and no-video popups, which open over them; the cash popup over the
    // diamond one, whose packs may open it.
    for (engine::Behaviour* popup : std::initializer_list<engine::Behaviour*>{&noCash, &noGold, &noDiamond})
        popup->Object().GetTransform().SetSiblingIndex(0);
    // The hub's pointers are how code elsewhere in the menu can reach these popups; they are set
    // last, once all three are built and stacked.
    if (ui.hub) {
        ui.hub->notEnoughCashPopup = &noCash;
        ui.hub->notEnoughGoldPopup = &noGold;
        ui.hub->notEnoughDiamondPopup = &noDiamond;
    }
}

}  // namespace content::menu
