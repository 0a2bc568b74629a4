// The friends leaderboard window: the four best friends in large rows with their rank artwork,
// the others in a scrolling list, the player's own rank at the foot, and the join button; and the
// atlas "GUI/LeaderBoard" that holds the artwork of ranks 1 to 4.

#include <string>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/virtual_controls.h"
#include "game/foundation/ui/atlas.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/services/fb_leaderboard.h"

namespace content::menu {

using namespace parts;

namespace {

constexpr const char* kIconFamily = "Material Design Icons";
constexpr float kWindowWidth = 880;
constexpr float kWindowHeight = 560;
constexpr float kLargeRow = 92;
constexpr float kPlainRow = 56;
constexpr float kTopColumn = 420;  ///< the large rows' column
constexpr float kScrollRoom = 12;  ///< beside the plain rows, for the list's scroll bar

/// Gold, silver, bronze and steel: the colours of ranks 1 to 4.
engine::Color RankColour(int rank) {
    switch (rank) {
        case 1:
            return engine::Color::Hex(0xf7c948);
        case 2:
            return engine::Color::Hex(0xc9d3de);
        case 3:
            return engine::Color::Hex(0xd98c4a);
        default:
            return engine::Color::Hex(0x7f93a8);
    }
}

void RegisterLeaderboardAtlas() {
    engine::Resources& assets = engine::Device::Current().Assets();
    if (assets.Exists(services::FBLeaderboard::kAtlasPath)) return;
    assets.RegisterTemplate(services::FBLeaderboard::kAtlasPath, [] {
        auto root = engine::SceneObject::CreateTemplate(services::FBLeaderboard::kAtlasPath);
        auto& atlas = root->AddComponent<foundation::Atlas>();
        for (int rank = 1; rank <= 4; ++rank) {
            const engine::Color colour = RankColour(rank);
            // A raised row edged in the rank's colour, nine-sliced around its rounded corners.
            auto row = kit::RoundedRect(96, 48, 12, kit::Darken(colour, 0.72f), colour, 3);
            atlas.m_spritesList.push_back({"Rank" + std::to_string(rank), kit::SpriteOf(row, {16, 16, 16, 16})});
            auto medal =
                kit::TextIcon(64, kit::IconText(rank == 1 ? kit::Icon::Trophy : kit::Icon::Star), colour, kIconFamily);
            atlas.m_spritesList.push_back({"Medal" + std::to_string(rank), kit::SpriteOf(medal)});
        }
        return root;
    });
}

/// A row: the picture first, the medal second (the large rows' artwork goes on the second child),
/// then the name, the rank and the kills.
services::FBLeaderboardPlayer& Row(RectTransform& parent, const std::string& name, bool large, engine::Color tint,
                                   float width) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    const float height = large ? kLargeRow : kPlainRow;
    const float picture = height - 2 * t.spaceS;
    RectTransform& row = kit::Place(kit::Node(parent, name), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, height});
    kit::Size(row, width, height);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, tint).raycastTarget = false;
    auto& player = row.Object().AddComponent<services::FBLeaderboardPlayer>();

    RectTransform& pic =
        kit::Place(kit::Node(row, "Picture"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {t.spaceS, 0}, {picture, picture});
    kit::AddImage(pic.Object(), kit::UiSprites::Current().row, t.surface).raycastTarget = false;
    RectTransform& photo = kit::Place(kit::Node(pic, "Photo"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-4, -4});
    player.profilePic = &photo.Object().AddComponent<engine::RawImage>();
    player.profilePic->raycastTarget = false;
    const float medal = large ? 44 : 0;
    RectTransform& badge =
        kit::Place(kit::Node(row, "Medal"), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-t.spaceM, 0}, {medal, medal});
    auto& medalImage = kit::AddImage(badge.Object(), nullptr, engine::Color::White());
    medalImage.preserveAspect = true;
    medalImage.raycastTarget = false;

    const float left = picture + 2 * t.spaceS;
    const float right = medal + 2 * t.spaceM;
    RectTransform& nameBox =
        kit::Place(kit::Node(row, "Name"), {0, 0.5f}, {1, 1}, {0, 0}, {left, 0}, {-left - right, 0});
    player.playerNameText =
        &Plain(nameBox, large ? t.bodySize + 2 : t.bodySize, t.text, TextAnchor::LowerLeft, engine::FontStyle::Bold);
    RectTransform& rankBox = kit::Place(kit::Node(row, "Rank"), {0, 0}, {0, 0.5f}, {0, 0}, {left, 0}, {150, 0});
    player.rankText = &Plain(rankBox, t.captionSize, t.accent, TextAnchor::UpperLeft);
    RectTransform& killsBox =
        kit::Place(kit::Node(row, "Kills"), {0, 0}, {1, 0.5f}, {0, 0}, {left + 150, 0}, {-left - 150 - right, 0});
    player.killsText = &Plain(killsBox, t.captionSize, t.textMuted, TextAnchor::UpperLeft);
    return player;
}

/// A large row's place while no friend holds it: a dim row with the rank's medal faint at its end.
void EmptyPlace(RectTransform& column, int rank) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& place = kit::Node(column, "Place" + std::to_string(rank));
    kit::Size(place, kTopColumn, kLargeRow);
    kit::AddImage(place.Object(), kit::UiSprites::Current().row, t.surfaceRaised.WithAlpha(0.35f)).raycastTarget =
        false;
    const float medal = 44;
    RectTransform& badge =
        kit::Place(kit::Node(place, "Medal"), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-t.spaceM, 0}, {medal, medal});
    const char32_t glyph = rank == 1 ? kit::Icon::Trophy : kit::Icon::Star;
    kit::Label(badge, kit::IconText(glyph), static_cast<int>(medal * 0.8f), RankColour(rank).WithAlpha(0.25f),
               TextAnchor::MiddleCenter)
        .raycastTarget = false;
}

}  // namespace

void BuildFriendsLeaderboard(MenuUi& ui) {
    if (!ui.popupsRoot) return;
    RegisterLeaderboardAtlas();
    RegisterGuestPicture();
    const kit::UiTheme& t = kit::UiTheme::Current();
    Window window = DimmedWindow(*ui.popupsRoot, "FBLeaderboard", "FriendsRankTitle", {kWindowWidth, kWindowHeight});
    auto& board = window.root->Object().AddComponent<services::FBLeaderboard>();
    RectTransform& content = *window.panel.content;

    kit::ButtonParts close =
        kit::IconButton(engine::RectOf(*window.panel.root), kit::Icon::Close, kit::ButtonStyle::Ghost);
    close.root->SetName("FBLeaderboardClose");
    Placed(close, {1, 1}, {1, 1}, {-t.spaceS, -t.spaceS}, {44, 44});
    engine::SceneObject* windowRoot = &window.root->Object();
    close.button->onClick.Add(&board, [windowRoot] { windowRoot->SetActive(false); });
    close.root->AddComponent<engine::KeyControl>().controlName = "Back";

    // Left: the four large rows, over four faint places laid out as they are, so that a ranking
    // with nobody in it yet shows its empty podium rather than a blank panel.
    RectTransform& places = kit::Column(content, "EmptyPlaces", t.spaceS, TextAnchor::UpperCenter);
    kit::Place(places, {0, 0}, {0, 1}, {0, 0.5f}, {}, {kTopColumn, 0});
    for (int rank = 1; rank <= 4; ++rank) EmptyPlace(places, rank);
    RectTransform& top = kit::Column(content, "TopFour", t.spaceS, TextAnchor::UpperCenter);
    kit::Place(top, {0, 0}, {0, 1}, {0, 0.5f}, {}, {kTopColumn, 0});
    board.topFourContent = &top.GetTransform();

    // Right: the others, the player's own rank, and the join button.
    const float rightWidth = kWindowWidth - kTopColumn - 2 * t.spaceL - t.spaceM;
    RectTransform& side = kit::Place(kit::Node(content, "Others"), {1, 0}, {1, 1}, {1, 0.5f}, {}, {rightWidth, 0});
    RectTransform& listArea = kit::Place(kit::Node(side, "List"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    listArea.SetOffsetMin({0, kPlainRow + t.buttonHeight + 2 * t.spaceS + 24});
    kit::ListParts list = kit::List(listArea);
    board.commonContent = &list.content->GetTransform();

    // Over the empty list while nobody is signed in: why it is empty, above the button that signs in.
    RectTransform& notice = kit::Place(kit::Node(listArea, "SignInNotice"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    kit::AddImage(notice.Object(), kit::UiSprites::Current().row, t.accent.WithAlpha(0.12f)).raycastTarget = false;
    RectTransform& lock =
        kit::Place(kit::Node(notice, "Icon"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 8}, {56, 56});
    kit::Label(lock, kit::IconText(kit::Icon::Lock), 44, t.accent, TextAnchor::MiddleCenter).raycastTarget = false;
    engine::Text& why = PlacedTermLabel(notice, "SignInWhy", "FriendsRankSignIn", {0, 0.5f}, {1, 0.5f}, {0.5f, 1},
                                        {0, -4}, {-2 * t.spaceM, 64}, t.bodySize, t.text, TextAnchor::UpperCenter);
    why.horizontalOverflow = engine::Text::HorizontalWrap::Wrap;
    notice.Object().SetActive(false);
    board.signInNotice = &notice.Object();

    RectTransform& foot = kit::Place(kit::Node(side, "Foot"), {0, 0}, {1, 0}, {0.5f, 0}, {},
                                     {0, kPlainRow + t.buttonHeight + 2 * t.spaceS + 24});
    RectTransform& yours =
        kit::Place(kit::Node(foot, "YourRankSlot"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {0, kPlainRow});
    services::FBLeaderboardPlayer& own = Row(yours, "YourRank", false, t.accent.WithAlpha(0.25f), -1);
    // The title goes with the row: both wait for a list that holds the player.
    PlacedTermLabel(engine::RectOf(own.Object()), "YourRankTitle", "FriendsRankYou", {0, 1}, {1, 1}, {0, 0}, {},
                    {0, 24}, t.captionSize, t.textMuted);
    own.Object().SetActive(false);
    board.yourRank = &own;
    kit::ButtonParts join =
        TermButton(foot, "JoinLeaderboard", "FriendsRankJoin", kit::ButtonStyle::Primary, kit::Icon::Trophy);
    Placed(join, {0.5f, 0}, {0.5f, 0}, {}, {rightWidth, t.buttonHeight});
    join.button->onClick.Add(&board, &services::FBLeaderboard::OnJoinLeaderboardButtonPressed);
    board.permissionSeekerButton = join.button;

    // The row templates, kept inactive out of the lists.
    RectTransform& templates = kit::Node(engine::RectOf(*window.panel.root), "RowTemplates");
    templates.Object().SetActive(false);
    board.topFourPrefab = &Row(templates, "TopRow", true, engine::Color::White(), kTopColumn);
    board.commonPrefab = &Row(templates, "PlainRow", false, t.surfaceRaised, rightWidth - kScrollRoom);

    if (ui.hub && ui.hub->mainMenuHeading) ui.hub->mainMenuHeading->fbLeaderboard = &board;
}

}  // namespace content::menu
