// The in-match HUD's read-outs: the vitals card (health, armour, kills) under the minimap, the
// round clock on its plate at the top centre with the team strip below it, the notice line, the
// freeze countdown, the waiting banner, and the chat line and button. The controls are laid over
// them by their own builder.

#include <string>

#include "content/hud/match_hud.h"
#include "content/terms.h"
#include "engine/ui/canvas.h"
#include "engine/ui/virtual_controls.h"
#include "game/economy/mission_screen.h"
#include "game/hud/chat_panel.h"
#include "game/hud/in_game_play_ui.h"

namespace content::matchhud {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
namespace kit = engine::kit;

namespace {

constexpr float kMargin = 16;
/// The bars are 100 layout units wide at full value; their card shows them at this scale.
constexpr float kBarScale = 1.6f;
constexpr float kBarHeight = 9;  ///< layout units, before the scale
constexpr float kVitalsWidth = 240, kVitalsRowHeight = 28;
constexpr float kClockWidth = 136, kClockHeight = 50;
constexpr int kTeamCards = 15;
/// The minimap's frame fills the top-left corner; the vitals card sits under it.
constexpr float kMinimapBottom = 16 + 172;
constexpr float kPointWidth = 7, kPointHeight = 22, kPointSpacing = 3;
constexpr int kChatLineLimit = 80;  ///< characters a typed line may hold
constexpr float kChatButtonWidth = 104, kChatButtonHeight = 44, kChatLineWidth = 460, kChatInputWidth = 520;

const Color kHealthColour = Color::Hex(0x3ecf7a);
const Color kArmourColour = Color::Hex(0x4aa3ff);
const Color kBlueTeam = Color::Hex(0x4aa3ff);
const Color kRedTeam = Color::Hex(0xe5484d);

RectTransform& Plate(RectTransform& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 at, Vector2 size,
                     float alpha = 0.72f) {
    RectTransform& rt = kit::Place(kit::Node(parent, name), anchor, anchor, pivot, at, size);
    engine::Image& body =
        kit::AddImage(rt.Object(), kit::UiSprites::Current().panel, kit::UiTheme::Current().surface.WithAlpha(alpha));
    body.raycastTarget = false;
    return rt;
}

/// A text in its own rectangle; shown and hidden with its object by the HUD.
engine::Text& TextAt(RectTransform& parent, const char* name, const std::string& text, int size, Color colour,
                     Vector2 anchor, Vector2 pivot, Vector2 at, Vector2 box,
                     TextAnchor align = TextAnchor::MiddleCenter) {
    RectTransform& rt = kit::Place(kit::Node(parent, name), anchor, anchor, pivot, at, box);
    engine::Text& label = kit::Label(rt, text, size, colour, align, engine::FontStyle::Bold);
    label.raycastTarget = false;
    return label;
}

/// The chat's button, line and input stand in a column right of the vitals card, clear of the
/// minimap above it and the med kit button below it.
float ChatLeft() { return kMargin + kVitalsWidth + kit::UiTheme::Current().spaceS; }
float ChatTop() { return kMinimapBottom + kit::UiTheme::Current().spaceS; }

/// One bar row of the vitals card: an icon and a bar of `colour`; returns the fill.
RectTransform& VitalsBar(RectTransform& card, const char* name, char32_t icon, Color colour, float y) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    TextAt(card, "Icon", kit::IconText(icon), 20, colour, {0, 1}, {0, 0.5f}, {12, y}, {24, kVitalsRowHeight});
    // The track and the fill are laid out 100 wide and drawn larger by their node's scale.
    RectTransform& bar = kit::Place(kit::Node(card, name), {0, 1}, {0, 1}, {0, 0.5f}, {44, y}, {100, kBarHeight});
    bar.GetTransform().SetLocalScale({kBarScale, kBarScale, 1});
    kit::AddImage(bar.Object(), kit::UiSprites::Current().pill, t.line.WithAlpha(0.9f)).raycastTarget = false;
    RectTransform& fill = kit::Place(kit::Node(bar, "Fill"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {100, kBarHeight});
    kit::AddImage(fill.Object(), kit::UiSprites::Current().barFill, colour).raycastTarget = false;
    return fill;
}

void Vitals(MatchHud& hud, RectTransform& root) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    ::hud::InGamePlayUi& play = *hud.play;
    const float height = 3 * kVitalsRowHeight + 2 * t.spaceS;
    RectTransform& card =
        Plate(root, "Vitals", {0, 1}, {0, 1}, {kMargin, -kMinimapBottom - t.spaceS}, {kVitalsWidth, height});
    const float first = -t.spaceS - kVitalsRowHeight / 2;
    play.healthFill = &VitalsBar(card, "HealthBar", kit::Icon::Heart, kHealthColour, first);
    play.armourFill = &VitalsBar(card, "ArmourBar", kit::Icon::Shield, kArmourColour, first - kVitalsRowHeight);
    const float kills = first - 2 * kVitalsRowHeight;
    TextAt(card, "KillIcon", kit::IconText(kit::Icon::Crosshairs), 20, t.accent, {0, 1}, {0, 0.5f}, {12, kills},
           {24, kVitalsRowHeight});
    content::Localize(TextAt(card, "KillCaption", "KILLS", t.captionSize, t.textMuted, {0, 1}, {0, 0.5f}, {44, kills},
                             {70, kVitalsRowHeight}, TextAnchor::MiddleLeft),
                      "HudKills");
    play.killCountText = &TextAt(card, "KillCount", "0", 22, t.text, {0, 1}, {0, 0.5f}, {114, kills},
                                 {110, kVitalsRowHeight}, TextAnchor::MiddleLeft);
}

/// The row of one side's cards: a number at its outer end and the points towards the clock.
void TeamRow(RectTransform& strip, bool left, Color colour, std::vector<engine::Ref<engine::Image>>& points,
             engine::Ref<engine::Text>& number) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    const float pointsWidth = kTeamCards * kPointWidth + (kTeamCards - 1) * kPointSpacing;
    const float numberWidth = 34;
    const float width = pointsWidth + numberWidth + 3 * t.spaceS;
    const float gap = t.spaceS / 2;
    RectTransform& row = Plate(strip, left ? "BlueTeam" : "RedTeam", {0.5f, 1}, {left ? 1.f : 0.f, 1},
                               {left ? -gap : gap, 0}, {width, kPointHeight + 2 * t.spaceS});
    const float numberX = left ? t.spaceS : width - t.spaceS - numberWidth;
    // The number's box is the row's height: a line of its size is taller than the points.
    number = &TextAt(row, "Cards", std::to_string(kTeamCards), 22, colour, {0, 0.5f}, {0, 0.5f}, {numberX, 0},
                     {numberWidth, kPointHeight + 2 * t.spaceS});
    const float firstX = left ? numberWidth + 2 * t.spaceS : t.spaceS;
    for (int i = 0; i < kTeamCards; ++i) {
        RectTransform& p = kit::Place(kit::Node(row, "Point"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                      {firstX + i * (kPointWidth + kPointSpacing), 0}, {kPointWidth, kPointHeight});
        engine::Image& image = kit::AddImage(p.Object(), kit::UiSprites::Current().pill, colour);
        image.raycastTarget = false;
        points.emplace_back(&image);
    }
}

void ClockAndTeams(MatchHud& hud, RectTransform& root) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    ::hud::InGamePlayUi& play = *hud.play;
    RectTransform& plate = Plate(root, "ClockPlate", {0.5f, 1}, {0.5f, 1}, {0, -12}, {kClockWidth, kClockHeight});
    // Both clocks sit on the plate; the mode shows one of them.
    play.dMRoundCountDowntext =
        &TextAt(plate, "RoundClock", "", 30, t.text, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kClockWidth, kClockHeight});
    play.tMRoundCountDowntext =
        &TextAt(plate, "TeamRoundClock", "", 30, t.text, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kClockWidth, kClockHeight});
    play.dMRoundCountDowntext->Object().SetActive(false);
    play.tMRoundCountDowntext->Object().SetActive(false);

    // The team strip under the clock: the local side on the left, the others on the right; each
    // row loses its cards from its outer end.
    RectTransform& strip = kit::Place(kit::Node(root, "TeamCards"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                      {0, -12 - kClockHeight - t.spaceXS}, {0, 0});
    play.teamCardStore = &strip.Object().AddComponent<engine::Canvas>();
    play.teamCardStore->SetEnabled(false);
    TeamRow(strip, true, kBlueTeam, play.blueTeamPoints, play.blueTeamPoint);
    TeamRow(strip, false, kRedTeam, play.redTeamPoints, play.redTeamPoint);
}

void Notices(MatchHud& hud, RectTransform& root) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    ::hud::InGamePlayUi& play = *hud.play;
    play.notificationText =
        &TextAt(root, "Notification", "", t.headingSize, t.accent, {0.5f, 1}, {0.5f, 0.5f}, {0, -130}, {720, 36});
    play.notificationText->Object().SetActive(false);

    // The freeze countdown above the crosshair, with its caption.
    play.freezeTimeCountDownText =
        &TextAt(root, "FreezeCountDown", "", 44, t.text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {240, 56});
    content::Localize(TextAt(play.freezeTimeCountDownText->Rect(), "Caption", "ROUND STARTS IN", t.captionSize,
                             t.textMuted, {0.5f, 1}, {0.5f, 0}, {0, 2}, {240, 22}),
                      "HudRoundStartsIn");
    play.freezeTimeCountDownText->Object().SetActive(false);

    // The waiting banner slides between y 75 (out) and 30 (in) under a node below the notices.
    RectTransform& holder =
        kit::Place(kit::Node(root, "WaitingHolder"), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -210}, {0, 0});
    RectTransform& banner = Plate(holder, "WaitingForOthers", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 75}, {440, 44}, 0.85f);
    content::Localize(TextAt(banner, "Text", "Waiting for other players...", t.bodySize, t.text, {0.5f, 0.5f},
                             {0.5f, 0.5f}, {}, {420, 40}),
                      "HudWaitingForPlayers");
    play.waitingForOther = &banner.Object();
    banner.Object().SetActive(false);
}

void Chat(MatchHud& hud, RectTransform& root) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    ::hud::InGamePlayUi& play = *hud.play;
    // The chat line shows players' words as they are: no markup.
    play.chatMessageLog =
        &TextAt(root, "ChatLine", "", t.bodySize, t.text, {0, 1}, {0, 1},
                {ChatLeft(), -ChatTop() - kChatButtonHeight - t.spaceS}, {kChatLineWidth, 30}, TextAnchor::MiddleLeft);
    play.chatMessageLog->supportRichText = false;
    play.chatMessageLog->Object().SetActive(false);

    kit::ButtonParts chat = kit::Button(root, "CHAT", kit::ButtonStyle::Secondary);
    chat.root->SetName("ChatButton");
    content::Localize(*chat.label, "HudChat");
    kit::Place(*chat.root->GetComponent<RectTransform>(), {0, 1}, {0, 1}, {0, 1}, {ChatLeft(), -ChatTop()},
               {kChatButtonWidth, kChatButtonHeight});
    chat.root->AddComponent<engine::KeyControl>().controlName = "Chat";
    if (::hud::ChatPanel* panel = hud.chat) chat.button->onClick.Add(panel, &::hud::ChatPanel::ChatButtonClicked);
    play.chatButton = chat.button;
    chat.root->SetActive(false);
}

constexpr float kMissionPanelWidth = 250, kMissionPanelHeight = 250, kTaskBoxHeight = 50;
constexpr float kMissionButtonWidth = 132, kMissionButtonHeight = 40;

/// One task box: the kind's icon, the task's text, its count and the done tick.
economy::MissionInGameplay& TaskBoxTemplate(RectTransform& root) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& box = kit::Place(kit::Node(root, "TaskBox"), {0, 1}, {0, 1}, {0, 1}, {},
                                    {kMissionPanelWidth - 2 * t.spaceS, kTaskBoxHeight});
    kit::Size(box, kMissionPanelWidth - 2 * t.spaceS, kTaskBoxHeight);
    kit::AddImage(box.Object(), kit::UiSprites::Current().row, t.surfaceRaised.WithAlpha(0.9f)).raycastTarget = false;
    auto& row = box.Object().AddComponent<economy::MissionInGameplay>();
    auto picture = [&](const char* name, Vector2 anchor, Vector2 at, float size) -> engine::Image& {
        RectTransform& rt = kit::Place(kit::Node(box, name), anchor, anchor, {0.5f, 0.5f}, at, {size, size});
        engine::Image& image = rt.Object().AddComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        return image;
    };
    row.taskIcon = &picture("Icon", {0, 0.5f}, {22, 0}, 32);
    row.isCompleted = &picture("Done", {1, 0.5f}, {-18, 0}, 24);
    row.taskDescriptionText =
        &TextAt(box, "Description", "", t.captionSize, t.text, {0, 0.5f}, {0, 0.5f}, {44, 0},
                {kMissionPanelWidth - 2 * t.spaceS - 44 - 60, kTaskBoxHeight - 4}, TextAnchor::MiddleLeft);
    row.taskDescriptionText->fontStyle = engine::FontStyle::Normal;
    row.taskProgressText = &TextAt(box, "Count", "0/0", t.captionSize, t.accent, {1, 0.5f}, {1, 0.5f}, {-8, 0},
                                   {54, kTaskBoxHeight - 4}, TextAnchor::MiddleRight);
    box.Object().SetActive(false);
    return row;
}

/// The mission button under the vitals card, the panel that slides in from the left edge, and
/// the banner that drops in under the notices when a task is done.
void Mission(MatchHud& hud, RectTransform& root) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    ::hud::InGamePlayUi& play = *hud.play;
    const float vitalsBottom = kMinimapBottom + t.spaceS + 3 * kVitalsRowHeight + 2 * t.spaceS;
    kit::ButtonParts button = kit::Button(root, "TASKS", kit::ButtonStyle::Secondary, kit::Icon::Star);
    button.root->SetName("MissionButton");
    content::Localize(*button.label, "MissionHudButton");
    kit::Place(*button.root->GetComponent<RectTransform>(), {0, 1}, {0, 1}, {0, 1}, {kMargin, -vitalsBottom - t.spaceS},
               {kMissionButtonWidth, kMissionButtonHeight});
    button.button->onClick.Add(hud.play, &::hud::InGamePlayUi::OnMissionButtonClicked);

    // The frame sits at the left edge; the HUD moves it in by the open place of its screen class.
    // The open panel lies over the minimap and the vitals, clear of the button and the controls.
    const float panelTop = kMargin;
    RectTransform& frame = kit::Place(kit::Node(root, "MissionFrame"), {0, 1}, {0, 1}, {0, 1}, {0, -panelTop}, {0, 0});
    RectTransform& panel =
        Plate(frame, "MissionPanel", {0, 1}, {0, 1}, {0, 0}, {kMissionPanelWidth, kMissionPanelHeight}, 0.9f);
    play.missionPanel = &panel;
    play.missionTitleText = &TextAt(panel, "Title", "MISSION", t.bodySize, t.accent, {0, 1}, {0, 1}, {t.spaceM, -6},
                                    {kMissionPanelWidth - 2 * t.spaceM, 30}, TextAnchor::MiddleLeft);
    RectTransform& list = kit::Column(panel, "Tasks", t.spaceXS);
    kit::Place(list, {0, 1}, {0, 1}, {0, 1}, {t.spaceS, -40}, {kMissionPanelWidth - 2 * t.spaceS, 0});
    play.missionScrollRect = &list;
    play.missionInGameplay = &TaskBoxTemplate(root);

    // Under the crosshair, clear of the kill-streak banner above it and the gun card below.
    RectTransform& holder =
        kit::Place(kit::Node(root, "TaskBannerHolder"), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 200}, {0, 0});
    RectTransform& banner = Plate(holder, "TaskCompleted", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 75}, {460, 56}, 0.92f);
    play.missionTaskComplition = &banner;
    auto picture = [&](const char* name, Vector2 at, float size) -> engine::Image& {
        RectTransform& rt = kit::Place(kit::Node(banner, name), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, at, {size, size});
        engine::Image& image = rt.Object().AddComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        return image;
    };
    play.completedTask = &picture("Icon", {32, 0}, 36);
    play.isCompleted = &picture("Done", {436, 0}, 26);
    content::Localize(TextAt(banner, "Caption", "TASK COMPLETE", t.captionSize, t.success, {0, 1}, {0, 1}, {60, -4},
                             {340, 18}, TextAnchor::MiddleLeft),
                      "MissionTaskDone");
    play.taskDescription = &TextAt(banner, "Description", "", t.bodySize, t.text, {0, 0}, {0, 0}, {60, 4}, {350, 32},
                                   TextAnchor::MiddleLeft);
    banner.Object().SetActive(false);
}

}  // namespace

void BuildInGamePlayUi(MatchHud& hud) {
    RectTransform& root = *hud.playRoot;
    hud.play->turnOnRoundTimeText = true;
    Vitals(hud, root);
    ClockAndTeams(hud, root);
    Notices(hud, root);
    Chat(hud, root);
    Mission(hud, root);
}

void BuildChatPanel(MatchHud& hud) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& root = *hud.chatRoot;
    // The input row waits hidden beside the HUD's chat button until the chat opens it; it stays
    // between the death screen's side cards should the player fall while typing.
    RectTransform& row =
        Plate(root, "ChatInput", {0, 1}, {0, 1}, {ChatLeft() + kChatButtonWidth + t.spaceS, -ChatTop()},
              {kChatInputWidth, t.fieldHeight + 2 * t.spaceS}, 0.92f);
    RectTransform& fieldHolder =
        kit::Place(kit::Node(row, "Field"), {0, 0}, {1, 1}, {0, 0.5f}, {t.spaceS, 0}, {-120, -2 * t.spaceS});
    kit::InputFieldParts field = kit::InputField(fieldHolder, "Say something");
    kit::Place(*field.root->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    field.field->characterLimit = kChatLineLimit;
    field.text->supportRichText = false;
    content::Localize(*field.placeholder, "HudSaySomething");
    hud.chat->messageInputField = field.field;
    kit::ButtonParts send = kit::Button(row, "SEND", kit::ButtonStyle::Primary);
    send.root->SetName("ChatSend");
    content::Localize(*send.label, "HudSend");
    kit::Place(*send.root->GetComponent<RectTransform>(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-t.spaceS, 0},
               {96, t.fieldHeight});
    send.button->onClick.Add(hud.chat, &::hud::ChatPanel::SendMessageButtonClicked);
    hud.chat->messageInputRow = &row.Object();
    row.Object().SetActive(false);
}

}  // namespace content::matchhud
