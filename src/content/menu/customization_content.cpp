// The customisation screen: the head, body and pant tabs with their item rows and actions on the
// left, the skins on the right, the preview character in the middle (the menu's soldier, turned by
// dragging), the effects of the item on show under him and the full-screen toggle.

#include <string>
#include <vector>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "content/player/outfit_pictures.h"
#include "content/player/soldier_looks.h"
#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/economy/player_customization.h"
#include "game/frontend/main_menu_manager.h"

namespace content::menu {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
namespace kit = engine::kit;
namespace Icon = engine::kit::Icon;

using parts::Plain;

namespace {

constexpr float kLeftWidth = 360;
constexpr float kRightWidth = 284;
constexpr float kRowHeight = 62;
constexpr float kSwatch = 44;
constexpr int kPicture = 54;  ///< canvas units of an item's picture
constexpr int kSwatchColumns = 5;
constexpr float kEffectsWidth = kLeftWidth;
constexpr int kEffectLines = 3;
/// Stick units a canvas unit of drag gives the preview's turntable in its frame.
constexpr float kAxisPerUnit = 2;
// Icons of the icon font that the theme does not name.
constexpr char32_t kMinus = 0xF374;
constexpr char32_t kFullScreen = 0xF293;
constexpr char32_t kSmallScreen = 0xF294;
constexpr char32_t kHead = 0xF004;  // a head and shoulders
constexpr char32_t kBody = 0xF53F;  // a shirt
constexpr char32_t kPant = 0xF583;  // a walking figure

RectTransform& RectOf(SceneObject* object) { return *object->GetComponent<RectTransform>(); }

/// A glyph of the icon font in its own placed rectangle, which it gives back.
SceneObject& Glyph(RectTransform& parent, const char* name, char32_t icon, Color colour, Vector2 anchor, Vector2 at,
                   float size) {
    RectTransform& rt = kit::Place(kit::Node(parent, name), anchor, anchor, {0.5f, 0.5f}, at, {size, size});
    engine::Text& text =
        kit::Label(rt, kit::IconText(icon), static_cast<int>(size * 0.8f), colour, TextAnchor::MiddleCenter);
    text.raycastTarget = false;
    return rt.Object();
}

/// Turns the preview character as the player drags across the pad: the drag is the stick of the
/// character's turntable for the frame.
class PreviewTurner : public engine::Behaviour, public engine::DragHandler {
public:
    void OnDrag(engine::PointerEventData& e) override {
        engine::VirtualInput::SetFrameAxis(kPreviewTurnAxis, e.delta.x * kAxisPerUnit);
    }
};

/// A clear area that turns the preview.
SceneObject& TouchPad(RectTransform& parent, const char* name) {
    RectTransform& pad = kit::Node(parent, name);
    kit::AddImage(pad.Object(), kit::UiSprites::Current().solid, Color::Clear());
    pad.Object().AddComponent<PreviewTurner>();
    pad.Object().SetActive(false);
    return pad.Object();
}

/// The camouflage half of a skin's body texture, as a swatch.
std::shared_ptr<engine::Sprite> SkinSwatch(int skin) {
    std::shared_ptr<engine::Texture> look = avatar::PaintLook(avatar::Look::Body, skin);
    const int w = look->Width(), h = look->Height() / 2;
    auto swatch = std::make_shared<engine::Texture>(w, h);
    // The camouflage is the upper half of the picture, which the texture keeps in its later rows.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) swatch->SetPixel(x, y, look->GetPixel(x, y + look->Height() - h));
    swatch->Apply();
    return kit::SpriteOf(swatch);
}

/// A small diamond badge with the price, for a row.
engine::Text& PriceBadge(RectTransform& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
                         SceneObject*& badgeOut) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& badge = kit::Place(kit::Node(parent, name), anchor, anchor, {1, 0.5f}, at, size);
    kit::AddImage(badge.Object(), kit::UiSprites::Current().pill, t.background.WithAlpha(0.8f)).raycastTarget = false;
    Glyph(badge, "Diamond", Icon::Diamond, Color::Hex(0x7fd6ff), {0, 0.5f}, {size.y / 2 + 2, 0}, size.y - 6);
    RectTransform& amount =
        kit::Place(kit::Node(badge, "Amount"), {0, 0}, {1, 1}, {0, 0.5f}, {size.y + 2, 0}, {-(size.y + 8), 0});
    badgeOut = &badge.Object();
    return Plain(amount, t.captionSize + 1, t.text, TextAnchor::MiddleRight, engine::FontStyle::Bold);
}

/// One item row: the category's icon, the item's name, its price badge and the worn mark.
void ItemRow(RectTransform& list, economy::PlayerCustomization& screen, const economy::PlayerCustomizableItem& item,
             char32_t icon) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Node(list, "Item" + std::to_string(item.itemId));
    kit::Size(row, kLeftWidth - 2 * t.spaceM, kRowHeight);
    engine::Image& back = kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised);
    auto& button = row.Object().AddComponent<engine::Button>();
    button.targetGraphic = &back;
    button.colors = t.States(t.surfaceRaised);
    // The highlight of the row on show: an accent frame behind the row's content.
    RectTransform& frame = kit::Place(kit::Node(row, "Selected"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    engine::Image& highlight = kit::AddImage(frame.Object(), kit::UiSprites::Current().row, t.accent.WithAlpha(0.28f));
    highlight.raycastTarget = false;
    frame.Object().SetActive(false);
    RectTransform& iconDisc =
        kit::Place(kit::Node(row, "Picture"), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {32, 0}, {kPicture, kPicture});
    kit::AddImage(iconDisc.Object(), kit::UiSprites::Current().badge, t.surface).raycastTarget = false;
    // The piece itself, drawn from its model; the category's icon when it is not modelled.
    std::shared_ptr<engine::Texture> drawn = avatar::OutfitPicture(item.itemId, 2 * kPicture, 2 * kPicture);
    if (drawn) {
        RectTransform& at = kit::Place(kit::Node(iconDisc, "Piece"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                       {kPicture - 4, kPicture - 4});
        engine::Image& piece = kit::AddImage(at.Object(), kit::SpriteOf(drawn), Color::White());
        piece.raycastTarget = false;
        piece.preserveAspect = true;
    } else {
        Glyph(iconDisc, "Icon", icon, t.accent, {0.5f, 0.5f}, {}, 30);
    }
    RectTransform& words = kit::Place(kit::Node(row, "Name"), {0, 0}, {1, 1}, {0, 0.5f}, {68, 0}, {-68 - 96, 0});
    parts::Translate(Plain(words, t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold),
                     "Outfit" + item.name);
    SceneObject* badge = nullptr;
    engine::Text& price = PriceBadge(row, "Price", {1, 0.5f}, {-t.spaceS, 0}, {86, 30}, badge);
    price.text = std::to_string(static_cast<int>(item.price));
    SceneObject& worn = Glyph(row, "Equipped", Icon::Check, t.success, {1, 0.5f}, {-30, 0}, 30);

    auto& manager = row.Object().AddComponent<economy::ItemManager>();
    manager.itemID = item.itemId;
    manager.screen = &screen;
    manager.selectedItem = &highlight;
    manager.priceBG = badge;
    manager.equipIcon = &worn;
    button.onClick.Add(&manager, &economy::ItemManager::OnClicked);
}

/// The actions of a section: an information button (items only), then buy with its price, equip,
/// or the worn mark, of which the screen shows one.
struct Actions {
    engine::Button* info = nullptr;
    SceneObject *plus = nullptr, *minus = nullptr;
    engine::Button *buy = nullptr, *equip = nullptr;
    SceneObject* equipped = nullptr;
    engine::Text* price = nullptr;
};

Actions ActionRow(RectTransform& parent, const std::string& prefix, float width, bool withInfo) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Actions a;
    RectTransform& row = kit::Node(parent, "Actions");
    kit::Size(row, width, t.buttonHeight);
    float left = 0;
    if (withInfo) {
        kit::ButtonParts info = kit::IconButton(row, Icon::Information, kit::ButtonStyle::Secondary);
        info.root->SetName(prefix + "InfoButton");
        kit::Place(RectOf(info.root), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {t.buttonHeight, t.buttonHeight});
        // The icon tells whether the effects open or close.
        if (info.icon) info.icon->Object().SetActive(false);
        a.plus = &Glyph(RectOf(info.root), "Plus", Icon::Plus, t.text, {0.5f, 0.5f}, {}, 30);
        a.minus = &Glyph(RectOf(info.root), "Minus", kMinus, t.accent, {0.5f, 0.5f}, {}, 30);
        a.minus->SetActive(false);
        a.info = info.button;
        left = t.buttonHeight + t.spaceS;
    }
    auto place = [&](kit::ButtonParts& b, const char* name) {
        b.root->SetName(prefix + name);
        kit::Place(RectOf(b.root), {0, 0}, {1, 1}, {0, 0.5f}, {left, 0}, {-left, 0});
    };
    kit::ButtonParts buy = parts::TermButton(row, "BuyButton", "ShopBuy", kit::ButtonStyle::Primary, Icon::Cart);
    place(buy, "BuyButton");
    constexpr float kPriceWidth = 84;
    RectTransform& priceBox =
        kit::Place(kit::Node(RectOf(buy.root), "Price"), {1, 0}, {1, 1}, {1, 0.5f}, {-t.spaceS, 0}, {kPriceWidth, 0});
    // The label is centred in what the price leaves, so a long word never runs under it.
    if (engine::Transform* content = buy.root->GetTransform().Find("Content"))
        kit::Place(*content->Object().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0.5f}, {},
                   {-(kPriceWidth + t.spaceS), 0});
    Glyph(priceBox, "Diamond", Icon::Diamond, Color::Hex(0x145a7a), {0, 0.5f}, {12, 0}, 24);
    RectTransform& amount = kit::Place(kit::Node(priceBox, "Amount"), {0, 0}, {1, 1}, {0, 0.5f}, {26, 0}, {-26, 0});
    a.price = &Plain(amount, t.bodySize, t.accentText, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    a.buy = buy.button;
    kit::ButtonParts equip = parts::TermButton(row, "EquipButton", "ShopEquip", kit::ButtonStyle::Primary, Icon::Check);
    place(equip, "EquipButton");
    a.equip = equip.button;
    RectTransform& worn =
        kit::Place(kit::Node(row, prefix + "Equipped"), {0, 0}, {1, 1}, {0, 0.5f}, {left, 0}, {-left, 0});
    kit::AddImage(worn.Object(), kit::UiSprites::Current().button, t.success.WithAlpha(0.22f)).raycastTarget = false;
    Glyph(worn, "Check", Icon::Check, t.success, {0, 0.5f}, {28, 0}, 30);
    RectTransform& wornWords = kit::Place(kit::Node(worn, "Label"), {0, 0}, {1, 1}, {0, 0.5f}, {50, 0}, {-60, 0});
    parts::Translate(Plain(wornWords, t.bodySize, t.success, TextAnchor::MiddleLeft, engine::FontStyle::Bold),
                     "ShopEquipped");
    a.equipped = &worn.Object();
    for (SceneObject* o : {buy.root, equip.root, a.equipped}) o->SetActive(false);
    return a;
}

/// Gives a section tab the kit's tab look. The screen paints the open tab its chosen colour and the
/// others white; white here means "not open", so it shows as the kit's idle tab, and the label
/// follows in the ink that reads on each.
class SectionTabLook : public engine::Behaviour {
public:
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> label;
    Color open;  ///< the colour the screen gives the open tab
    Color idle;  ///< what the other tabs show instead of white
    Color openInk, idleInk;

    void LateUpdate() override {
        engine::Image* image = face.Get();
        if (!image) return;
        const bool isOpen = image->color == open;
        if (!isOpen) image->color = idle;
        if (engine::Text* text = label.Get()) text->color = isOpen ? openInk : idleInk;
    }
};

/// A tab of the item sections.
engine::Button& SectionTab(RectTransform& tabs, const char* name, const std::string& term, float width) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& rt = kit::Node(tabs, name);
    kit::Size(rt, width, t.tabHeight);
    engine::Image& image = kit::AddImage(rt.Object(), kit::UiSprites::Current().pill, t.background);
    auto& button = rt.Object().AddComponent<engine::Button>();
    button.targetGraphic = &image;
    engine::ColorBlock states;
    states.normalColor = Color::White();
    states.highlightedColor = Color{0.9f, 0.9f, 0.9f, 1};
    states.pressedColor = Color{0.75f, 0.75f, 0.75f, 1};
    button.colors = states;
    RectTransform& words = kit::Node(rt, "Label");
    engine::Text& label = Plain(words, t.bodySize, t.textMuted, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    parts::Translate(label, term);
    auto& look = rt.Object().AddComponent<SectionTabLook>();
    look.face = &image;
    look.label = &label;
    look.open = t.accent;
    look.idle = t.background;
    look.openInk = t.accentText;
    look.idleInk = t.textMuted;
    return button;
}

/// The price of each skin, from the outfit file.
std::vector<int> SkinPrices() {
    engine::DataNode file = engine::DataNode::Load("player/outfit_items.json");
    std::vector<int> prices;
    for (const engine::DataNode& node : file["skinPrices"].Items()) {
        const int price = node.Int();
        if (price < 0) node.Fail("a price is not negative");
        prices.push_back(price);
    }
    if (static_cast<int>(prices.size()) != avatar::kSchemeCount)
        file["skinPrices"].Fail("one price a skin, " + std::to_string(avatar::kSchemeCount) + " in all");
    return prices;
}

}  // namespace

void BuildCustomizationScreen(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& screens = ui.screensRoot ? *ui.screensRoot : *ui.screen.root;
    RectTransform& root =
        kit::Place(kit::Node(screens, "CustomizationScreen"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, -t.topBarHeight});
    root.anchoredPosition = {0, -t.topBarHeight / 2};
    auto& screen = root.Object().AddComponent<economy::PlayerCustomization>();
    if (ui.hub) ui.hub->playerCustomization = &screen;
    screen.selectedItemColor = t.accent;
    screen.texturesValueStore = SkinPrices();

    // The pads come first, under everything: the half one between the panels, the full one over
    // the whole screen while the lists are hidden.
    screen.halfTouchPad = &TouchPad(root, "HalfTouchPad");
    kit::Place(RectOf(screen.halfTouchPad.Get()), {0, 0}, {1, 1}, {0.5f, 0.5f}, {(kLeftWidth - kRightWidth) / 2, 0},
               {-(kLeftWidth + kRightWidth + 4 * t.spaceM), 0});
    screen.fullTouchPad = &TouchPad(root, "FullTouchPad");

    // The items, on the left: the tabs, then each section's rows and actions.
    kit::PanelParts items = kit::Panel(root, "");
    items.root->SetName("ItemPanel");
    const float sectionHeight = t.tabHeight + t.spaceM + 3 * (kRowHeight + t.spaceS) + t.buttonHeight + t.spaceS;
    kit::Place(RectOf(items.root), {0, 1}, {0, 1}, {0, 1}, {t.spaceM, -t.spaceM},
               {kLeftWidth, sectionHeight + 2 * t.spaceM});
    RectTransform& inside = *items.content;
    const float inner = kLeftWidth - 2 * t.spaceM;
    RectTransform& tabs = kit::Row(inside, "Tabs", t.spaceS);
    kit::Place(tabs, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, t.tabHeight});
    const float tabWidth = (inner - 2 * t.spaceS) / 3;
    screen.headViewButton = &SectionTab(tabs, "HeadTab", "OutfitHead", tabWidth);
    screen.bodyViewButton = &SectionTab(tabs, "BodyTab", "OutfitBody", tabWidth);
    screen.pantViewButton = &SectionTab(tabs, "PantTab", "OutfitPant", tabWidth);
    screen.headViewButton->onClick.Add(&screen, &economy::PlayerCustomization::OnHeadButtonClick);
    screen.bodyViewButton->onClick.Add(&screen, &economy::PlayerCustomization::OnBodyButtonClick);
    screen.pantViewButton->onClick.Add(&screen, &economy::PlayerCustomization::OnPantButtonClick);

    struct SectionSpec {
        economy::ItemCategory category;
        const char* name;
        const char* prefix;
        char32_t icon;
        engine::Ref<SceneObject>* list;
        engine::Ref<engine::Button>*buy, *equip, *info;
        engine::Ref<SceneObject>*equipped, *plus, *minus;
        engine::Ref<engine::Text>* price;
        void (economy::PlayerCustomization::*onBuy)();
        void (economy::PlayerCustomization::*onEquip)();
        void (economy::PlayerCustomization::*onInfo)();
    };
    using PC = economy::PlayerCustomization;
    const SectionSpec specs[] = {
        {economy::ItemCategory::head, "HeadItems", "Head", kHead, &screen.headScrollView, &screen.headBuyButton,
         &screen.headEquipButton, &screen.headInfoBtn, &screen.headEquippedImage, &screen.headPlusIcon,
         &screen.headMinusIcon, &screen.headPriceText, &PC::OnHeadBuyButtonClicked, &PC::OnHeadEquipButtonClicked,
         &PC::OnHeadInformationButtonClick},
        {economy::ItemCategory::body, "BodyItems", "Body", kBody, &screen.bodyScrollView, &screen.bodyBuyButton,
         &screen.bodyEquipButton, &screen.bodyInfoBtn, &screen.bodyEquippedImage, &screen.bodyPlusIcon,
         &screen.bodyMinusIcon, &screen.bodyPriceText, &PC::OnBodyBuyButtonClicked, &PC::OnBodyEquipButtonClicked,
         &PC::OnBodyInformationButtonClick},
        {economy::ItemCategory::pant, "PantItems", "Pant", kPant, &screen.pantScrollView, &screen.pantBuyButton,
         &screen.pantEquipButton, &screen.pantInfoBtn, &screen.pantEquippedImage, &screen.pantPlusIcon,
         &screen.pantMinusIcon, &screen.pantPriceText, &PC::OnPantBuyButtonClicked, &PC::OnPantEquipButtonClicked,
         &PC::OnPantInformationButtonClick},
    };
    const auto& catalogue = economy::PlayerCustomizableItemsHolder::Instance().playerCustomizableItemList;
    for (const SectionSpec& spec : specs) {
        RectTransform& section = kit::Column(inside, spec.name, t.spaceS);
        kit::Place(section, {0, 0}, {1, 1}, {0.5f, 1}, {0, -(t.tabHeight + t.spaceM)}, {0, -(t.tabHeight + t.spaceM)});
        for (const economy::PlayerCustomizableItem& item : catalogue)
            if (item.category == spec.category) ItemRow(section, screen, item, spec.icon);
        Actions a = ActionRow(section, spec.prefix, inner, true);
        *spec.list = &section.Object();
        *spec.buy = a.buy;
        *spec.equip = a.equip;
        *spec.info = a.info;
        *spec.equipped = a.equipped;
        *spec.plus = a.plus;
        *spec.minus = a.minus;
        *spec.price = a.price;
        using Handler = void (PC::*)();
        a.buy->onClick.Add(&screen, Handler{spec.onBuy});
        a.equip->onClick.Add(&screen, Handler{spec.onEquip});
        a.info->onClick.Add(&screen, Handler{spec.onInfo});
        a.info->Object().SetActive(false);
    }

    // The skins, on the right: a grid of swatches, the skin on show and its actions.
    kit::PanelParts skins = kit::Panel(root, engine::Device::Current().Texts().Get("OutfitSkin"));
    skins.root->SetName("SkinPanel");
    if (skins.title) parts::Translate(*skins.title, "OutfitSkin");
    const int rows = (avatar::kSchemeCount + kSwatchColumns - 1) / kSwatchColumns;
    const float gridHeight = rows * (kSwatch + t.spaceS);
    kit::Place(RectOf(skins.root), {1, 1}, {1, 1}, {1, 1}, {-t.spaceM, -t.spaceM},
               {kRightWidth, 44 + gridHeight + t.spaceS + t.buttonHeight + 2 * t.spaceM + 8});
    const float skinInner = kRightWidth - 2 * t.spaceM;
    RectTransform& skinColumn = kit::Column(*skins.content, "SkinColumn", t.spaceS);
    RectTransform& grid = kit::Node(skinColumn, "Skins");
    kit::Size(grid, skinInner, gridHeight);
    auto& layout = grid.Object().AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = {kSwatch, kSwatch};
    layout.spacing = {(skinInner - kSwatchColumns * kSwatch) / (kSwatchColumns - 1), t.spaceS};
    for (int skin = 1; skin <= avatar::kSchemeCount; ++skin) {
        RectTransform& cell = kit::Node(grid, "Skin" + std::to_string(skin));
        // The accent ring of the skin on show lies behind the swatch and shows round it.
        RectTransform& frame = kit::Place(kit::Node(cell, "Selected"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {6, 6});
        engine::Image& highlight = kit::AddImage(frame.Object(), kit::UiSprites::Current().row, t.accent);
        highlight.raycastTarget = false;
        frame.Object().SetActive(false);
        RectTransform& swatch = kit::Place(kit::Node(cell, "Picture"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        engine::Image& picture = kit::AddImage(swatch.Object(), SkinSwatch(skin), Color::White());
        picture.raycastTarget = false;
        kit::AddImage(cell.Object(), kit::UiSprites::Current().solid, Color::Clear());
        auto& button = cell.Object().AddComponent<engine::Button>();
        button.targetGraphic = &picture;
        button.colors = t.States(Color::White());
        RectTransform& badge = kit::Place(kit::Node(cell, "Price"), {1, 0}, {1, 0}, {0.5f, 0.5f}, {-4, 4}, {20, 20});
        kit::AddImage(badge.Object(), kit::UiSprites::Current().badge, t.background).raycastTarget = false;
        Glyph(badge, "Diamond", Icon::Diamond, Color::Hex(0x7fd6ff), {0.5f, 0.5f}, {}, 16);
        SceneObject& worn = Glyph(cell, "Equipped", Icon::Check, t.success, {1, 0}, {-4, 4}, 22);
        auto& manager = cell.Object().AddComponent<economy::ItemManager>();
        manager.itemID = skin;
        manager.forTexture = true;
        manager.screen = &screen;
        manager.selectedItem = &highlight;
        manager.priceBG = &badge.Object();
        manager.equipIcon = &worn;
        button.onClick.Add(&manager, &economy::ItemManager::OnClicked);
    }
    screen.textureScrollView = &grid.Object();
    Actions skinActions = ActionRow(skinColumn, "Skin", skinInner, false);
    screen.textureBuyButton = skinActions.buy;
    screen.textureEquipButton = skinActions.equip;
    screen.textureEquippedImage = skinActions.equipped;
    screen.texturePriceText = skinActions.price;
    skinActions.buy->onClick.Add(&screen, &economy::PlayerCustomization::OnTextureBuyButtonClicked);
    skinActions.equip->onClick.Add(&screen, &economy::PlayerCustomization::OnTextureEquipButtonClicked);
    // The skin's information button shows the swatch on show, at the right end of the title.
    RectTransform& shown = kit::Place(kit::Node(RectOf(skins.root), "SkinInfoButton"), {1, 1}, {1, 1}, {1, 1},
                                      {-t.spaceM, -t.spaceM + 2}, {56, 36});
    auto& shownButton = shown.Object().AddComponent<engine::Button>();
    engine::Image& shownPicture = kit::AddImage(shown.Object(), kit::UiSprites::Current().row, Color::White());
    shownButton.targetGraphic = &shownPicture;
    shownButton.interactable = false;
    screen.textureInfoBtn = &shownButton;
    screen.textureInfoImage = &shownPicture;
    shown.Object().SetActive(false);

    // The effects of the item on show, under the preview.
    RectTransform& effects = kit::Place(kit::Node(root, "EffectsPanel"), {0, 1}, {0, 1}, {0, 1},
                                        {t.spaceM, -(2 * t.spaceM + sectionHeight + 2 * t.spaceM)},
                                        {kEffectsWidth, kEffectLines * 30 + 2 * t.spaceM});
    kit::AddImage(effects.Object(), kit::UiSprites::Current().panel, t.surface.WithAlpha(0.92f)).raycastTarget = false;
    screen.informationPanel = &effects.Object();
    RectTransform& lines = kit::Column(effects, "Effects", t.spaceXS);
    kit::Place(lines, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * t.spaceM, -2 * t.spaceM});
    screen.informationCanvasGroup = &lines.Object().AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < kEffectLines; ++i) {
        RectTransform& line = kit::Node(lines, "Effect" + std::to_string(i));
        kit::Size(line, kEffectsWidth - 2 * t.spaceM, 26);
        engine::Text& text = Plain(line, t.bodySize, t.text);
        // A long effect shrinks to stay on its line.
        text.resizeTextForBestFit = true;
        text.resizeTextMaxSize = t.bodySize;
        text.resizeTextMinSize = 12;
        text.horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
        text.verticalOverflow = engine::Text::VerticalWrap::Truncate;
        text.Object().SetActive(false);
    }
    effects.Object().SetActive(false);

    // The full-screen toggle, at the preview's foot.
    kit::ButtonParts full = kit::IconButton(root, kFullScreen, kit::ButtonStyle::Secondary);
    full.root->SetName("FullScreenButton");
    kit::Place(RectOf(full.root), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {(kLeftWidth - kRightWidth) / 2, t.spaceM},
               {t.buttonHeight, t.buttonHeight});
    if (full.icon) full.icon->Object().SetActive(false);
    screen.fullScreenIcon = &Glyph(RectOf(full.root), "FullScreen", kFullScreen, t.text, {0.5f, 0.5f}, {}, 34);
    screen.smallScreenIcon = &Glyph(RectOf(full.root), "SmallScreen", kSmallScreen, t.text, {0.5f, 0.5f}, {}, 34);
    full.button->onClick.Add(&screen, &economy::PlayerCustomization::FullScreenButtonClicked);
    screen.fullScreenButton = full.button;

    root.Object().SetActive(false);
}

}  // namespace content::menu
