// The class-wide tables of the LAN layer: message receivers by kind and id, and the channels the
// classes declare. They are filled once, as classes are first used, and only read afterwards.

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/net/lan.h"

namespace engine::lan {

namespace {

// One registered message; the class tells the caller which component of an object the receiver
// belongs to.
struct Row {
    std::type_index cls;
    LanBehaviour::Receiver receiver;
};

// The mutex guards both maps. Being ordered, they give the same sequence whatever order the
// classes registered in.
struct Tables {
    std::mutex mutex;
    std::map<std::pair<LanBehaviour::Kind, std::uint32_t>, Row> messages;
    std::map<std::string, std::uint8_t, std::less<>> channels;
};

Tables& TheTables() {
    // Built at the first call, so registrations made while globals are being initialised find it
    // ready.
    static Tables tables;
    return tables;
}

}  // namespace

// Repeating the same registration is accepted; the same kind and id with another class or receiver
// throws. Kinds have separate ids, so 7 may serve one message in each.
bool LanBehaviour::RegisterMessage(std::type_index cls, Kind kind, std::uint32_t id, Receiver receiver) {
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    auto [it, added] = t.messages.try_emplace({kind, id}, Row{cls, receiver});
    if (!added && (it->second.cls != cls || it->second.receiver != receiver))
        throw std::logic_error("two LAN messages share the id " + std::to_string(id));
    return true;
}

// Returns null for an unknown id and then leaves cls untouched; a caller may pass null for cls.
LanBehaviour::Receiver LanBehaviour::FindMessage(Kind kind, std::uint32_t id, std::type_index* cls) {
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    auto it = t.messages.find({kind, id});
    if (it == t.messages.end()) return nullptr;
    if (cls) *cls = it->second.cls;
    return it->second.receiver;
}

std::vector<std::uint32_t> LanBehaviour::MessageIds(Kind kind) {
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    std::vector<std::uint32_t> ids;
    for (const auto& [key, row] : t.messages)
        if (key.first == kind) ids.push_back(key.second);
    return ids;
}

bool LanBehaviour::RegisterClassChannel(std::string_view className, std::uint8_t channel) {
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    // A later registration of the class replaces its channel.
    t.channels[std::string(className)] = channel;
    return true;
}

std::vector<std::pair<std::string, std::uint8_t>> LanBehaviour::ClassChannels() {
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    return {t.channels.begin(), t.channels.end()};
}

// Length, type, then the bytes: a 3-byte body is written as 3, the type and those 3 bytes.
std::vector<std::uint8_t> Frame(std::uint16_t type, std::span<const std::uint8_t> body) {
    net::Writer w;
    w.U16(static_cast<std::uint16_t>(std::min<std::size_t>(body.size(), 0xffff)));
    w.U16(type);
    w.Raw(body);
    return w.Take();
}

const Handler* Connection::FindHandler(std::uint16_t type) const {
    auto it = handlers_.find(type);
    return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace engine::lan
