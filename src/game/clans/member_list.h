#pragma once
// What the clan screens that list members share: a member row's five texts and values, and a
// screen's rows made from a row template under `content`, with the loading indicator shown while
// the list waits for records.

#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/clans/screen_support.h"

namespace clans {

/// A member row of the my-clan screen or of a clan's detail.
class MemberRowBase : public engine::Behaviour {
public:
    engine::Ref<engine::Text> memberRankText, memberNameText, memberKillsText, memberDeathText, memberRoundWinText;
    std::string memberClanID, memberUID, memberName, memberRank, memberKills, memberDeath, memberRoundWin;

    /// Shows name, rank, kills, deaths and round wins from the values.
    void SetMemberData();
};

/// A screen's member rows under `content`, made from a row template.
template <class Row>
class MemberRows : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<LoadingImage> loadingPanel;
    std::vector<engine::Ref<Row>> currentMemberList;

protected:
    /// A row made from `prefab` and listed; none when it cannot be made.
    Row* AddRow(engine::SceneObject* prefab) {
        engine::SceneObject* made = screens::MakeRow(prefab, content.Get());
        Row* row = made ? made->GetComponent<Row>() : nullptr;
        if (row) currentMemberList.push_back(engine::Ref<Row>(row));
        return row;
    }
    /// Destroys the rows, empties the list and shows the loading indicator.
    void DestroyRows() {
        for (engine::Ref<Row>& row : currentMemberList)
            if (row) engine::Destroy(row->Object());
        currentMemberList.clear();
        screens::ShowLoading(loadingPanel.Get(), true);
    }
};

/// The member list of the my-clan and clan-war screens: the member ids, the rows also by user id,
/// and the handshake that the screen's online-status and member-record requests carry.
template <class Row>
class MemberListScreen : public MemberRows<Row> {
public:
    std::vector<std::string> clanMemberIds;
    std::map<std::string, engine::Ref<Row>> memberDictionary;

    int Handshakenumber() const { return handshakenumber; }
    void SetHandshakenumber(int value) { handshakenumber = value; }

protected:
    /// A row for member `uid` made from `prefab`, named after the member and listed by id too;
    /// none when it cannot be made.
    Row* AddMemberRow(engine::SceneObject* prefab, const std::string& uid) {
        Row* row = this->AddRow(prefab);
        if (!row) return nullptr;
        row->Object().SetName(uid);
        memberDictionary[uid] = engine::Ref<Row>(row);
        return row;
    }
    /// Destroys the rows, empties both row lists and shows the loading indicator.
    void ResetRows() {
        this->DestroyRows();
        memberDictionary.clear();
    }

    int handshakenumber = 0;
};

}  // namespace clans
