/*
 * Writes friend lists to XML files, reads them back, and turns the graph's friend answers into
 * plain structs. SaveFile and LoadFile do the work for both files, while the FriendFile template
 * hands them the path and root name of its Data type. Both catch their own exceptions: a failed
 * save is only logged, a failed load is logged and gives nullopt, so the result has to be tested.
 * TakeOverPriorities carries the invitation counts from an older list into a new one.
 */
#include "game/lobby/fb_friends_data.h"

#include <charconv>

#include "engine/core/device.h"
#include "engine/storage/file_io.h"
#include "engine/storage/xml.h"
#include "game/foundation/debug_helper.h"

namespace lobby {

namespace {

std::filesystem::path InDataFolder(const char* name) { return engine::Device::Current().ProfileFolder() / name; }

// A failure reaches the log but not the caller. Unset fields leave no attribute or element behind,
// so a friend without an FId is read back with FId unset, not with an empty string. FPriority is
// written even when it is 0.
void SaveFile(const std::filesystem::path& file, const char* rootName, const std::vector<Friend>& friends) {
    try {
        engine::XmlElement root{rootName};
        engine::XmlElement& list = root.Add("Friends");
        for (const Friend& f : friends) {
            engine::XmlElement& element = list.Add("Friend");
            if (f.FName) element.SetAttribute("name", *f.FName);
            if (f.FId) element.Add("FId").text = *f.FId;
            if (f.FPicURL) element.Add("FPicURL").text = *f.FPicURL;
            element.Add("FPriority").text = std::to_string(f.FPriority);
        }
        engine::WriteFileAtomic(file, engine::WriteXml(root));
    } catch (const std::exception& e) {
        foundation::DebugHelper::Log(std::string("Save not Completed...") + e.what());
    }
}

std::optional<std::vector<Friend>> LoadFile(const std::filesystem::path& file, const char* rootName) {
    try {
        const auto text = engine::ReadFile(file);
        // A missing file takes the same road as a malformed one: the throw lands in the catch
        // below, which logs it and returns nullopt.
        if (!text) throw engine::StoreError("the file does not exist");
        const engine::XmlElement root = engine::ParseXml(*text);
        // Both friend files have the same inner layout and differ in the root name, so this check
        // is what stops one from being read as the other.
        if (root.name != rootName) throw engine::XmlError("the root is " + root.name + ", not " + rootName);
        std::vector<Friend> friends;
        // Without a "Friends" element the result is an empty vector, not nullopt: the file was
        // readable but lists nobody.
        if (const engine::XmlElement* list = root.Child("Friends")) {
            for (const engine::XmlElement& element : list->children) {
                if (element.name != "Friend") continue;
                Friend f;
                f.FName = element.Attribute("name");
                if (const auto* id = element.Child("FId")) f.FId = id->text;
                if (const auto* url = element.Child("FPicURL")) f.FPicURL = url->text;
                // A record without this element keeps the default priority of 0.
                if (const auto* priority = element.Child("FPriority")) {
                    const std::string& digits = priority->text;
                    const auto [end, error] =
                        std::from_chars(digits.data(), digits.data() + digits.size(), f.FPriority);
                    // from_chars stops at the first character that is not a digit and reports no
                    // error, so "12a" would pass as 12 if the end pointer were not checked too.
                    // One bad number rejects the whole file.
                    if (error != std::errc() || end != digits.data() + digits.size()) {
                        throw engine::XmlError("FPriority is not a number: " + digits);
                    }
                }
                friends.push_back(std::move(f));
            }
        }
        return friends;
    } catch (const std::exception& e) {
        foundation::DebugHelper::Log(std::string("File not Load...") + e.what());
        return std::nullopt;
    }
}

using graph_reply::Member;
using graph_reply::Text;

// The users of a list's "data", each with the picture fields that `fillData` reads.
template <class Datum, class Fill>
std::vector<Datum> DataOf(const engine::Json* list, Fill fillData) {
    std::vector<Datum> out;
    const engine::Json* data = Member(list, "data");
    // A "data" that is missing or not an array gives an empty vector, the same result as a list
    // without users.
    if (!data || !data->IsArray()) return out;
    for (const engine::Json& entry : data->Items()) {
        Datum d{Text(&entry, "id"), Text(&entry, "name"), std::nullopt};
        if (const engine::Json* picture = Member(&entry, "picture")) {
            // The picture is set even when it has no inner "data"; its own data then stays unset,
            // so a reader has to test both levels.
            d.picture.emplace();
            if (const engine::Json* inner = Member(picture, "data")) fillData(d.picture->data.emplace(), inner);
        }
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace

template <class Data>
std::filesystem::path FriendFile<Data>::FilePath() {
    return InDataFolder(Data::FileName);
}
template <class Data>
void FriendFile<Data>::Save() const {
    Save(FilePath());
}
template <class Data>
void FriendFile<Data>::Save(const std::filesystem::path& file) const {
    SaveFile(file, Data::RootName, Friends);
}
template <class Data>
std::optional<Data> FriendFile<Data>::Load() {
    return Load(FilePath());
}
template <class Data>
std::optional<Data> FriendFile<Data>::Load(const std::filesystem::path& file) {
    auto friends = LoadFile(file, Data::RootName);
    if (!friends) return std::nullopt;
    // The braces call the vector constructor that Data inherits through its using-declaration; a
    // new Data type needs that line too.
    return Data{std::move(*friends)};
}
template <class Data>
bool FriendFile<Data>::Exists() {
    std::error_code ec;
    // The error_code overload does not throw on a file system error; a file that cannot be
    // examined counts as absent.
    return std::filesystem::exists(FilePath(), ec);
}

// The template bodies live in this .cpp, so only the types instantiated here can be linked from
// elsewhere. A third friend file needs its own line.
template struct FriendFile<FBFriendsData>;
template struct FriendFile<FBInvitableFriendsData>;

// If the previous list holds id "7" with priority 3, a new friend "7" gets 3 and a new friend "8"
// gets 0. Whatever priority the new list came with is overwritten first.
void TakeOverPriorities(std::vector<Friend>& friends, const std::vector<Friend>* previous) {
    for (Friend& f : friends) {
        f.FPriority = 0;
        // Two unset ids would compare equal below, so a friend without an id is left at 0 here.
        if (!previous || !f.FId) continue;
        for (const Friend& old : *previous) {
            if (old.FId == f.FId) {
                f.FPriority = old.FPriority;
                break;
            }
        }
    }
}

namespace FBFriendRequestParser {
FriendRequestParser FriendRequestParser::Parse(const engine::Json& reply) {
    FriendRequestParser out;
    out.id = Text(&reply, "id");
    if (const engine::Json* friends = Member(&reply, "friends")) {
        Friends f;
        f.data = DataOf<Datum>(friends, [](Data& d, const engine::Json* j) { d.url = Text(j, "url"); });
        f.paging = graph_reply::PagingOf(friends);
        if (const engine::Json* summary = Member(friends, "summary")) {
            Summary s;
            if (const engine::Json* count = Member(summary, "total_count"); count && count->IsNumber()) {
                s.total_count = static_cast<int>(count->AsNumber());
            }
            // The summary is kept even when total_count is missing or not a number; only the count
            // is then unset.
            f.summary = s;
        }
        out.friends = std::move(f);
    }
    return out;
}
}  // namespace FBFriendRequestParser

namespace FBInvitableFriendParser {
InvitableFriendRequestParser InvitableFriendRequestParser::Parse(const engine::Json& reply) {
    InvitableFriendRequestParser out;
    out.id = Text(&reply, "id");
    if (const engine::Json* friends = Member(&reply, "invitable_friends")) {
        InvitableFriends f;
        f.data = DataOf<Datum>(friends, [](Data& d, const engine::Json* j) {
            d.url = Text(j, "url");
            // Stays unset when the field is missing or not a boolean, so "unknown" can be told
            // from false.
            if (const engine::Json* s = Member(j, "is_silhouette"); s && s->IsBool()) d.is_silhouette = s->AsBool();
        });
        f.paging = graph_reply::PagingOf(friends);
        out.invitable_friends = std::move(f);
    }
    return out;
}
}  // namespace FBInvitableFriendParser

}  // namespace lobby
