#pragma once
// What the clan screens share: the signed-in player, the backend client, the JSON array text of
// member ids that the member-record and war-time requests carry, logos by icon id, and rows.

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace clans {

class ClanManager;
class LoadingImage;

namespace screens {

/// The signed-in user id; empty when nobody is signed in.
std::string Uid();
/// The clan client, or none.
ClanManager* Manager();
/// The player's clan id, empty when in no clan.
std::string MyClanId();
bool IsInClan();
/// The player owns a clan: its id is the player's user id.
bool IsOwner();
/// ["a","b"]: the ids as a compact JSON array.
std::string IdsText(const std::vector<std::string>& ids);
bool Contains(const std::vector<std::string>& ids, const std::string& id);
/// Shows logo `iconid` (decimal text) on `image`; an id that is no logo index leaves the image as
/// it was and returns false (the failure is logged).
bool SetLogo(engine::Image* image, const std::string& iconid);
void SetText(engine::Text* label, const std::string& text);
/// The caption of a button: the text of its first child.
engine::Text* Caption(engine::Button* button);
void Show(engine::SceneObject* object, bool shown);
void Show(engine::Button* button, bool shown);
void Show(engine::Text* label, bool shown);
/// Shows or hides the loading indicator's object; nothing when there is none.
void ShowLoading(LoadingImage* loading, bool shown);
/// Makes a shown row from `prefab` under `content`; none when either is missing.
engine::SceneObject* MakeRow(engine::SceneObject* prefab, engine::Transform* content);
/// "War Start In : hh:mm:ss" from a duration text; none when the text is no duration.
bool WarStartText(const std::string& duration, std::string& shown);

}  // namespace screens
}  // namespace clans
