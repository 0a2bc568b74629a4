/*
 * Gives the clan screens null-tolerant helpers, so that a panel can pass on a widget reference, a
 * row prefab or a missing clan client without testing it first. Questions of identity go through
 * Uid and Manager, and IsOwner builds on both. The widget helpers do nothing on a null target.
 * MemberRowBase::SetMemberData uses SetText to copy a row's stored strings to its labels.
 */
#include "game/clans/screen_support.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/datetime.h"
#include "engine/core/json.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_panel.h"
#include "game/clans/member_list.h"
#include "game/foundation/debug_helper.h"
#include "game/lobby/user_profile_info.h"

namespace clans::screens {

std::string Uid() { return lobby::UserProfileInfo::Uid(); }

ClanManager* Manager() { return ClanManager::Instance.Get().Get(); }

std::string MyClanId() {
    ClanManager* manager = Manager();
    return manager && manager->MyClanId() ? *manager->MyClanId() : std::string();
}

bool IsInClan() {
    ClanManager* manager = Manager();
    return manager && manager->isInClan();
}

bool IsOwner() {
    const std::string clan = MyClanId();
    // With nobody signed in and no clan both ids are empty and would compare equal; the empty test
    // keeps that from counting as ownership.
    return !clan.empty() && clan == Uid();
}

std::string IdsText(const std::vector<std::string>& ids) {
    // No ids give "[]", which is not an empty string and so still passes the empty-text guard in
    // UserManager::GetUserData.
    engine::Json list = engine::Json::MakeArray();
    for (const std::string& id : ids) list.Push(id);
    return list.Dump();
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool SetLogo(engine::Image* image, const std::string& iconid) {
    int index = -1;
    const char* end = iconid.data() + iconid.size();
    const auto [at, error] = std::from_chars(iconid.data(), end, index);
    ClanSupport* logos = ClanSupport::Instance.Get().Get();
    // The whole text must be a number: "12" ends with at == end, while "12a" parses 12 but stops
    // at the "a" and is refused.
    std::shared_ptr<engine::Sprite> logo =
        (error == std::errc() && at == end && !iconid.empty() && logos) ? logos->Logo(index) : nullptr;
    if (!logo) {
        foundation::DebugHelper::LogError("No clan logo for icon id \"" + iconid + "\"");
        return false;
    }
    // A null image still returns true: the result tells whether the icon id is good, not whether
    // something was drawn.
    if (image) image->sprite = std::move(logo);
    return true;
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

engine::Text* Caption(engine::Button* button) {
    if (!button || button->GetTransform().ChildCount() == 0) return nullptr;
    return button->GetTransform().GetChild(0).Object().GetComponent<engine::Text>();
}

void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void Show(engine::Button* button, bool shown) {
    if (button) button->Object().SetActive(shown);
}
void Show(engine::Text* label, bool shown) {
    if (label) label->Object().SetActive(shown);
}

void ShowLoading(LoadingImage* loading, bool shown) { Show(loading ? &loading->Object() : nullptr, shown); }

engine::SceneObject* MakeRow(engine::SceneObject* prefab, engine::Transform* content) {
    if (!prefab || !content) return nullptr;
    engine::SceneObject& row = engine::Instantiate(*prefab, content, false);
    // Activated explicitly, so that a prefab kept inactive still gives a visible row.
    row.SetActive(true);
    return &row;
}

bool WarStartText(const std::string& duration, std::string& shown) {
    const std::optional<engine::TimeSpan> left = engine::TimeSpan::Parse(duration);
    if (!left) return false;
    char text[48];
    // Each part is padded to two digits: 1 hour, 2 minutes and 3 seconds end in "01:02:03".
    std::snprintf(text, sizeof text, "War Start In : %02d:%02d:%02d", left->Hours(), left->Minutes(), left->Seconds());
    shown = text;
    return true;
}

}  // namespace clans::screens

namespace clans {

void MemberRowBase::SetMemberData() {
    screens::SetText(memberNameText.Get(), memberName);
    screens::SetText(memberRankText.Get(), memberRank);
    screens::SetText(memberKillsText.Get(), memberKills);
    screens::SetText(memberDeathText.Get(), memberDeath);
    screens::SetText(memberRoundWinText.Get(), memberRoundWin);
}

}  // namespace clans
