// The news feed: four remotely filled news slides with their dots and arrows over the list of
// offers, the back button and the game's link buttons; and the recommended-weapon item.

#include <string>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/ui/virtual_controls.h"
#include "game/frontend/game_links.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/news_feed.h"

namespace content::menu {

using namespace parts;

namespace {

// Used both for the header itself and for the offsets of the carousel and offers below it, so they
// follow when it changes.
constexpr float kHeader = 64;
constexpr char32_t kChevronLeft = 0xF141;  ///< the icon font's left chevron, beside ChevronRight
constexpr float kCarouselHeight = 250;

/// A clear image carrying one glyph, for the row's kind marks.
engine::Image& GlyphImage(RectTransform& parent, const std::string& name, char32_t icon, engine::Color colour) {
    // The glyph is a child of the clear image, so switching off the returned image's object hides
    // both.
    RectTransform& box = kit::Place(kit::Node(parent, name), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto& image = kit::AddImage(box.Object(), kit::UiSprites::Current().solid, engine::Color::Clear());
    image.raycastTarget = false;
    kit::Label(box, kit::IconText(icon), 26, colour, TextAnchor::MiddleCenter).raycastTarget = false;
    return image;
}

// Builds the one offer row that the feed keeps as its template. It goes under the panel's root and
// not into the list's content, so the list does not lay it out as an offer.
void BuildRowTemplate(RectTransform& panelRoot, frontend::NewsFeedPanel& feed) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Node(panelRoot, "OfferRow");
    // Switched off before its components are added, so the template is never on view among the
    // real rows.
    row.Object().SetActive(false);
    kit::Size(row, -1, 76);
    // White, because the button tints this image with its state colours, and a tint over white
    // comes out unchanged.
    auto& background = kit::AddImage(row.Object(), kit::UiSprites::Current().row, engine::Color::White());
    auto& button = row.Object().AddComponent<engine::Button>();
    button.targetGraphic = &background;
    button.colors = t.States(t.surfaceRaised);
    auto& prefab = row.Object().AddComponent<frontend::NotificationPrefab>();
    prefab.clickBtn = &button;

    RectTransform& icon = kit::Place(kit::Node(row, "Icon"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {t.spaceM, 0}, {52, 52});
    prefab.notificationIcon = &kit::AddImage(icon.Object(), kit::UiSprites::Current().badge, t.accent.WithAlpha(0.2f));
    prefab.notificationIcon->raycastTarget = false;
    prefab.iconGlyph = &kit::Label(icon, "", 28, t.accent, TextAnchor::MiddleCenter);
    prefab.iconGlyph->raycastTarget = false;

    // Text starts at 84, clear of the 52-wide icon, and stops 72 short of the right edge, where
    // the 48-wide mark stands. With spaceS at 8 the heights add up to the row's 76: 8 + 30 for the
    // heading, 2 between, 28 + 8 for the description.
    RectTransform& heading =
        kit::Place(kit::Node(row, "Heading"), {0, 1}, {1, 1}, {0, 1}, {84, -t.spaceS}, {-84 - 72, 30});
    prefab.headingText = &Plain(heading, t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    RectTransform& text =
        kit::Place(kit::Node(row, "Description"), {0, 0}, {1, 0}, {0, 0}, {84, t.spaceS}, {-84 - 72, 28});
    prefab.descriptionText = &Plain(text, t.captionSize, t.textMuted);

    RectTransform& mark = kit::Place(kit::Node(row, "Mark"), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-t.spaceM, 0}, {48, 48});
    kit::AddImage(mark.Object(), kit::UiSprites::Current().badge, t.surface).raycastTarget = false;
    // Watch, go and login fill the same box, one for each thing a press on the offer can lead to,
    // so a row should show a single one.
    prefab.watchIcon = &GlyphImage(mark, "Watch", kit::Icon::Play, t.accent);
    prefab.goIcon = &GlyphImage(mark, "Go", kit::Icon::ChevronRight, t.accent);
    prefab.loginIcon = &GlyphImage(mark, "Login", kit::Icon::Account, t.accent);
    feed.notificationPrefab = &prefab;
}

// Builds one slide and appends it to the feed. The slides lie on top of each other in the
// carousel, and page counts from 1 while the feed's list counts from 0, so page 3 is
// slidePanel[2]. The calls must therefore come in page order.
void BuildSlide(RectTransform& carousel, frontend::NewsFeedPanel& feed, int page) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& slide = kit::Node(carousel, "Slide" + std::to_string(page));
    auto& news = slide.Object().AddComponent<frontend::NewsScreens>();
    news.newsScreen = page;
    constexpr float kSide = 76;  // room for the arrows
    // Besides the room for the arrows, the title gives up 90 units at the right for the video
    // logo, which is 80 wide, leaving 10 between them.
    RectTransform& title =
        kit::Place(kit::Node(slide, "Title"), {0, 1}, {1, 1}, {0, 1}, {kSide, -t.spaceL}, {-2 * kSide - 90, 44});
    news.titleText = &Plain(title, 30, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    RectTransform& text =
        kit::Place(kit::Node(slide, "Description"), {0, 1}, {1, 1}, {0, 1}, {kSide, -76}, {-2 * kSide, 60});
    news.descriptionText = &Plain(text, t.bodySize, t.textMuted);
    RectTransform& logo =
        kit::Place(kit::Node(slide, "VideoLogo"), {1, 1}, {1, 1}, {1, 1}, {-kSide, -t.spaceL}, {80, 44});
    news.youtubLogo = &kit::AddImage(logo.Object(), kit::UiSprites::Current().button, t.danger);
    news.youtubLogo->raycastTarget = false;
    kit::Label(logo, kit::IconText(kit::Icon::Play), 26, t.text, TextAnchor::MiddleCenter).raycastTarget = false;

    // Built without words because the button carries two label layouts of its own, added below.
    kit::ButtonParts watch = kit::Button(slide, "", kit::ButtonStyle::Primary);
    watch.root->SetName("WatchButton");
    // Raised 44 units from the foot to stay above the row of dots.
    kit::Place(engine::RectOf(*watch.root), {0, 0}, {0, 0}, {0, 0}, {kSide, 44}, {220, t.buttonHeight});
    watch.button->onClick.Add(&news, &frontend::NewsScreens::OnWatchButtonClick);
    news.watchButton = watch.root;
    RectTransform& face = kit::Node(engine::RectOf(*watch.root), "Faces");
    RectTransform& iconBox =
        kit::Place(kit::Node(face, "VideoIcon"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {t.spaceM, 0}, {30, 30});
    news.youtubeIcon = &kit::AddImage(iconBox.Object(), kit::UiSprites::Current().solid, engine::Color::Clear());
    news.youtubeIcon->raycastTarget = false;
    kit::Label(iconBox, kit::IconText(kit::Icon::Play), 24, t.accentText, TextAnchor::MiddleCenter).raycastTarget =
        false;
    // One text leaves 52 units at the left for the video icon, the other is centred on the whole
    // button. They overlap, so a slide is expected to fill or show the one that suits it.
    RectTransform& withIcon = kit::Place(kit::Node(face, "WithIcon"), {0, 0}, {1, 1}, {0, 0.5f}, {52, 0}, {-60, 0});
    news.watchButtonText = &Plain(withIcon, t.bodySize, t.accentText, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    RectTransform& iconLess = kit::Node(face, "IconLess");
    news.iconLessWatchButtonText =
        &Plain(iconLess, t.bodySize, t.accentText, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    feed.slidePanel.emplace_back(&slide.Object());
}

}  // namespace

// Builds the feed switched off and gives it to the hub at the end. Without a root for screens
// nothing is built and the hub's pointer is left as it was.
void BuildNewsFeed(MenuUi& ui) {
    if (!ui.screensRoot) return;
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& root = kit::Node(*ui.screensRoot, "NewsFeedPanel");
    // Off before the panel component is added, so the feed is not active while its fields are
    // still being filled.
    root.Object().SetActive(false);
    kit::AddImage(root.Object(), kit::UiSprites::Current().solid, t.background);
    auto& feed = root.Object().AddComponent<frontend::NewsFeedPanel>();
    // The recommendation lives on while the feed is closed: the mission screen and the daily bonus use it.
    kit::Node(*ui.screensRoot, "MainMenuRecommendItem").Object().AddComponent<frontend::MainMenuRecommendItem>();

    // The header: back, title, links.
    RectTransform& header = kit::Place(kit::Node(root, "Header"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kHeader});
    // The bar takes raycasts itself, so a press between its buttons does not fall through to what
    // is behind.
    kit::AddImage(header.Object(), kit::UiSprites::Current().solid, t.surface).raycastTarget = true;
    kit::ButtonParts back = TermButton(header, "NewsBack", "NewsBack", kit::ButtonStyle::Ghost, kChevronLeft);
    Placed(back, {0, 0.5f}, {0, 0.5f}, {t.spaceM, 0}, {150, 48});
    back.button->onClick.Add(&feed, &frontend::NewsFeedPanel::BackButton);
    // Ties the button to the control named "Back", in addition to being pressed.
    back.root->AddComponent<engine::KeyControl>().controlName = "Back";
    PlacedTermLabel(header, "Title", "NewsTitle", {0, 0}, {0, 1}, {0, 0.5f}, {180, 0}, {240, 0}, t.headingSize, t.text,
                    TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    RectTransform& links = kit::Row(header, "Links", t.spaceS, TextAnchor::MiddleRight);
    // Room for six links: 44 for the button and 8 for spacing, 52 each and 312 in all. A seventh
    // link needs a wider box.
    kit::Place(links, {1, 0}, {1, 1}, {1, 0.5f}, {-t.spaceM, 0}, {6 * 52, 0});
    struct Link {
        const char* name;
        char32_t icon;
        const char* address;
        // The feed's method for this link. The address next to it is used here just to decide
        // whether the button is shown.
        void (frontend::NewsFeedPanel::*press)();
    };
    for (const Link& l :
         {Link{"Facebook", kit::Icon::Friends, frontend::GameLinks::Facebook,
               &frontend::NewsFeedPanel::FacebookButtonClicked},
          Link{"Instagram", kit::Icon::Heart, frontend::GameLinks::Instagram,
               &frontend::NewsFeedPanel::InstagramButtonCalled},
          Link{"Forum", kit::Icon::Friends, frontend::GameLinks::Forum, &frontend::NewsFeedPanel::ForumButtonClicked},
          Link{"Website", kit::Icon::Information, frontend::GameLinks::Website,
               &frontend::NewsFeedPanel::GameWebsiteButtonClicked},
          Link{"Videos", kit::Icon::Play, frontend::GameLinks::VideoChannel,
               &frontend::NewsFeedPanel::YoutubeChannelButtonClicked},
          Link{"Support", kit::Icon::Alert, frontend::GameLinks::Support,
               &frontend::NewsFeedPanel::SupportButtonClicked}}) {
        kit::ButtonParts b = kit::IconButton(links, l.icon, kit::ButtonStyle::Ghost);
        b.root->SetName(std::string(l.name) + "Link");
        Sized(b, 44, 44);
        // Copied, because the list of links ends with the loop while the handler lives on. The
        // feed can be held by reference, as it names the component and not a local object.
        auto press = l.press;
        b.button->onClick.Add(&feed, [&feed, press] { (feed.*press)(); });
        // A link with no address is hidden, so the player is not offered a button that leads
        // nowhere.
        b.root->SetActive(frontend::GameLinks::Has(l.address));
    }

    // The carousel.
    RectTransform& carousel = kit::Place(kit::Node(root, "Carousel"), {0, 1}, {1, 1}, {0.5f, 1},
                                         {0, -kHeader - t.spaceM}, {-2 * t.spaceL, kCarouselHeight});
    kit::AddImage(carousel.Object(), kit::UiSprites::Current().panel, t.surface);
    // Four slides to match the four dots below: slidePanel and panelSlider are filled in the same
    // order, so change both counts together. The arrows and dots are created after the slides and
    // so lie above them.
    for (int page = 1; page <= 4; ++page) BuildSlide(carousel, feed, page);
    kit::ButtonParts prev = kit::IconButton(carousel, kChevronLeft, kit::ButtonStyle::Secondary);
    prev.root->SetName("PreviousSlide");
    Placed(prev, {0, 0.5f}, {0, 0.5f}, {t.spaceM, 0}, {48, 48});
    prev.button->onClick.Add(&feed, &frontend::NewsFeedPanel::PreviousSlide);
    kit::ButtonParts next = kit::IconButton(carousel, kit::Icon::ChevronRight, kit::ButtonStyle::Secondary);
    next.root->SetName("NextSlide");
    Placed(next, {1, 0.5f}, {1, 0.5f}, {-t.spaceM, 0}, {48, 48});
    next.button->onClick.Add(&feed, &frontend::NewsFeedPanel::NextSlide);
    RectTransform& dots = kit::Row(carousel, "Dots", t.spaceS, TextAnchor::MiddleCenter);
    kit::Place(dots, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, t.spaceS}, {120, 24});
    for (int i = 0; i < 4; ++i) {
        RectTransform& dot = kit::Node(dots, "Dot" + std::to_string(i + 1));
        kit::Size(dot, 14, 14);
        auto& image = kit::AddImage(dot.Object(), kit::UiSprites::Current().badge, t.line);
        image.raycastTarget = false;
        feed.panelSlider.emplace_back(&image);
    }
    RectTransform& mark = kit::Node(dots, "Selected");
    // The marker sits in the row of dots but is left out of its layout. Otherwise it would take a
    // fifth place and push the dots aside, and it could not be put over the chosen one.
    mark.Object().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    feed.selecterSliderImage = &kit::AddImage(mark.Object(), kit::UiSprites::Current().badge, t.accent);
    feed.selecterSliderImage->raycastTarget = false;

    // The offers.
    RectTransform& offers = kit::Place(kit::Node(root, "Offers"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * t.spaceL, 0});
    offers.SetOffsetMin({t.spaceL, t.spaceM});
    // The offsets replace the size given above: the list fills what is left under the header and
    // carousel. With spaceM at 16 its top lies 64 + 16 + 250 + 16 = 346 below the panel's.
    offers.SetOffsetMax({-t.spaceL, -kHeader - t.spaceM - kCarouselHeight - t.spaceM});
    kit::ListParts list = kit::List(offers);
    // The parent for the offer rows the feed creates.
    feed.content = &list.content->GetTransform();
    BuildRowTemplate(root, feed);

    // Done last, so the hub never gets a feed that is half built.
    if (ui.hub) ui.hub->newsFeedUiPanel = &feed;
}

}  // namespace content::menu
