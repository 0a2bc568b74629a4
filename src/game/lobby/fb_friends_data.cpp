#include "game/lobby/fb_friends_data.h"

#include <charconv>

#include "engine/core/device.h"
#include "engine/storage/file_io.h"
#include "engine/storage/xml.h"
#include "game/foundation/debug_helper.h"

namespace lobby {

namespace {

std::filesystem::path InDataFolder(const char* name) { return engine::Device::Current().ProfileFolder() / name; }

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
        if (!text) throw engine::StoreError("the file does not exist");
        const engine::XmlElement root = engine::ParseXml(*text);
        if (root.name != rootName) throw engine::XmlError("the root is " + root.name + ", not " + rootName);
        std::vector<Friend> friends;
        if (const engine::XmlElement* list = root.Child("Friends")) {
            for (const engine::XmlElement& element : list->children) {
                if (element.name != "Friend") continue;
                Friend f;
                f.FName = element.Attribute("name");
                if (const auto* id = element.Child("FId")) f.FId = id->text;
                if (const auto* url = element.Child("FPicURL")) f.FPicURL = url->text;
                if (const auto* priority = element.Child("FPriority")) {
                    const std::string& digits = priority->text;
                    const auto [end, error] =
                        std::from_chars(digits.data(), digits.data() + digits.size(), f.FPriority);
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

const engine::Json* Member(const engine::Json* object, std::string_view key) {
    return object && object->IsObject() ? object->Find(key) : nullptr;
}

std::optional<std::string> Text(const engine::Json* object, std::string_view key) {
    const engine::Json* v = Member(object, key);
    if (!v || !v->IsString()) return std::nullopt;
    return v->AsString();
}

template <class Cursors, class Paging>
std::optional<Paging> PagingOf(const engine::Json* object) {
    const engine::Json* paging = Member(object, "paging");
    if (!paging) return std::nullopt;
    Paging out;
    if (const engine::Json* cursors = Member(paging, "cursors"))
        out.cursors = Cursors{Text(cursors, "before"), Text(cursors, "after")};
    return out;
}

template <class Datum, class Picture, class Data, class Fill>
std::vector<Datum> DataOf(const engine::Json* object, Fill fillData) {
    std::vector<Datum> out;
    const engine::Json* data = Member(object, "data");
    if (!data || !data->IsArray()) return out;
    for (const engine::Json& entry : data->Items()) {
        Datum d{Text(&entry, "id"), Text(&entry, "name"), std::nullopt};
        if (const engine::Json* picture = Member(&entry, "picture")) {
            Picture p;
            if (const engine::Json* inner = Member(picture, "data")) {
                Data pd;
                fillData(pd, inner);
                p.data = pd;
            }
            d.picture = p;
        }
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace

std::filesystem::path FBFriendsData::FilePath() { return InDataFolder(FileName); }
void FBFriendsData::Save() const { Save(FilePath()); }
void FBFriendsData::Save(const std::filesystem::path& file) const { SaveFile(file, RootName, Friends); }
std::optional<FBFriendsData> FBFriendsData::Load() { return Load(FilePath()); }
std::optional<FBFriendsData> FBFriendsData::Load(const std::filesystem::path& file) {
    auto friends = LoadFile(file, RootName);
    if (!friends) return std::nullopt;
    return FBFriendsData{std::move(*friends)};
}
bool FBFriendsData::IsFileExists() {
    std::error_code ec;
    return std::filesystem::exists(FilePath(), ec);
}

std::filesystem::path FBInvitableFriendsData::FilePath() { return InDataFolder(FileName); }
void FBInvitableFriendsData::Save() const { Save(FilePath()); }
void FBInvitableFriendsData::Save(const std::filesystem::path& file) const { SaveFile(file, RootName, Friends); }
std::optional<FBInvitableFriendsData> FBInvitableFriendsData::Load() { return Load(FilePath()); }
std::optional<FBInvitableFriendsData> FBInvitableFriendsData::Load(const std::filesystem::path& file) {
    auto friends = LoadFile(file, RootName);
    if (!friends) return std::nullopt;
    return FBInvitableFriendsData{std::move(*friends)};
}
bool FBInvitableFriendsData::isFileExists() {
    std::error_code ec;
    return std::filesystem::exists(FilePath(), ec);
}

void TakeOverPriorities(std::vector<Friend>& friends, const std::vector<Friend>* previous) {
    for (Friend& f : friends) {
        f.FPriority = 0;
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
        f.data = DataOf<Datum, Picture, Data>(friends, [](Data& d, const engine::Json* j) { d.url = Text(j, "url"); });
        f.paging = PagingOf<Cursors, Paging>(friends);
        if (const engine::Json* summary = Member(friends, "summary")) {
            Summary s;
            if (const engine::Json* count = Member(summary, "total_count"); count && count->IsNumber()) {
                s.total_count = static_cast<int>(count->AsNumber());
            }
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
        f.data = DataOf<Datum, Picture, Data>(friends, [](Data& d, const engine::Json* j) {
            d.url = Text(j, "url");
            if (const engine::Json* s = Member(j, "is_silhouette"); s && s->IsBool()) d.is_silhouette = s->AsBool();
        });
        f.paging = PagingOf<Cursors, Paging>(friends);
        out.invitable_friends = std::move(f);
    }
    return out;
}
}  // namespace FBInvitableFriendParser

}  // namespace lobby
