/*
 * Runs a text-command script against one or more headless devices kept by name in devices_. Run
 * splits a line into words, acts on the device named by current_, and lets time pass through
 * Advance, which steps every device in turn. Commands that touch engine state open a DeviceScope
 * first and close it before Advance. Replies are JSON, and a command that succeeds is still
 * answered as failed when NewFault finds an unreported fault on some device. Start builds a device
 * from its profile folder for the constructor and for the device and restart commands.
 */
#include "drive/driver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/install.h"
#include "content/match/match_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/device.h"
#include "engine/net/lan_manager.h"
#include "engine/net/relay_server_process.h"
#include "engine/online/backend_settings.h"
#include "engine/online/services_client.h"
#include "engine/storage/preferences.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/player/player_rotation.h"
#include "game/weapons/weapon_manager.h"

namespace drive {

using nlohmann::json;

// One named device with the bookkeeping that belongs to it. A restart makes a fresh Slot: profile
// and skipped are carried over, while faultsSeen starts at 0 again because the new device has its
// own fault list.
struct Driver::Slot {
    std::filesystem::path profile;
    std::unique_ptr<engine::Device> device;
    std::size_t faultsSeen = 0;  ///< faults already told
    double skipped = 0;          ///< seconds the calendar was moved on; a restart keeps them
};

namespace {

constexpr int kRelayRegions = 3;             ///< a relay serves regions 0 to 2 on consecutive ports
constexpr int kLoopbackKeyBase = 0x5200000;  ///< with the process id, the LAN key of a run's devices

/// Region 0's port of a relay that never answers: this process binds the regions' three
/// consecutive loopback ports and never reads them, so no other server can take them.
std::uint16_t SilentRelayPort() {
    // The search runs once per process, on the first call; later calls return the same port. If it
    // throws, the static stays uninitialised and the next call searches again.
    static const std::uint16_t port = [] {
        for (int attempt = 0; attempt < 64; ++attempt) {
            std::vector<int> held;
            std::uint16_t first = 0;
            for (int region = 0; region < kRelayRegions; ++region) {
                const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
                sockaddr_in at{};
                at.sin_family = AF_INET;
                at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                // Region 0 asks for port 0, so the system picks a free one and getsockname reads
                // it back. The other regions ask for its neighbours by number: if the system gives
                // 40000, they try 40001 and 40002.
                at.sin_port = htons(static_cast<std::uint16_t>(region == 0 ? 0 : first + region));
                socklen_t size = sizeof at;
                if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
                    // The failing socket is not in held yet, so it is closed here; those bound
                    // before it are closed after the loop, and the next attempt starts with a new
                    // first port.
                    if (fd >= 0) ::close(fd);
                    break;
                }
                held.push_back(fd);
                if (region == 0) first = ntohs(at.sin_port);
            }
            // A short list means some bind failed. The port bound also refuses the top of the
            // range, where first + region would no longer fit in 16 bits: from 65535, region 1
            // would wrap to 0 and get an arbitrary port instead of a neighbour.
            if (held.size() == static_cast<std::size_t>(kRelayRegions) && first < 65535 - kRelayRegions)
                return first;  // held for the life of the process
            for (int fd : held) ::close(fd);
        }
        throw std::runtime_error("no three loopback ports in a row are free for a silent relay");
    }();
    return port;
}

}  // namespace

// The first device is always "main". With no profile given it lives under the scratch folder and
// vanishes with it; a given profile is used in place.
Driver::Driver(Options options) : options_(std::move(options)) {
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    scratch_ = std::filesystem::temp_directory_path() / ("quella-morne-drive-" + std::to_string(stamp));
    std::filesystem::path first = options_.profile.empty() ? scratch_ / "main" : options_.profile;
    Start("main", first);
    current_ = "main";
}

// The devices go first, since their profiles may lie inside the scratch folder that is removed
// next. The error_code overload reports a failed removal in ec instead of throwing out of the
// destructor.
Driver::~Driver() {
    devices_.clear();
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

// Builds a device, sets it up and files it under `name`. An entry of the same name would be
// replaced, so callers either check that the name is free or erase the old entry first.
Driver::Slot& Driver::Start(const std::string& name, std::filesystem::path profile, double skipped) {
    auto slot = std::make_unique<Slot>();
    slot->profile = profile;
    slot->skipped = skipped;
    std::filesystem::create_directories(profile);
    engine::DeviceOptions o;
    o.name = name;
    // Devices of one run get different seeds by the count of devices already there: with seed 7,
    // the first gets 7 and a second opened beside it gets 8.
    o.seed = options_.seed + devices_.size();
    o.profile = profile;
    o.virtualClock = true;
    o.lockProfile = true;
    o.headless = true;
    slot->device = std::make_unique<engine::Device>(o);
    // The phone's calendar does not go back when the game is started again.
    if (skipped > 0) slot->device->Time().Skip(skipped);
    {
        // Screen::SetSize and UiSystem::Ensure take no device, so the scope tells them which one
        // is meant.
        engine::DeviceScope scope(*slot->device);
        engine::Screen::SetSize(options_.width, options_.height);
        engine::UiSystem::Ensure();
        if (options_.loopbackSound) slot->device->Add<engine::AudioSystem>(engine::AudioOutput::Loopback);
        content::Install(*slot->device);
        UseServer(*slot->device);
        engine::lan::LanReach& reach = engine::lan::LanReach::Of(*slot->device);
        reach.loopbackOnly = true;
        // Every device of this process gets the same key. The remainder stays within the low 20
        // bits, which are zero in the base, so process id 0x1234 gives 0x5201234.
        reach.broadcastKey = kLoopbackKeyBase + static_cast<int>(::getpid() % 0x100000);
        if (!options_.services.empty()) engine::ServicesClient::Of(*slot->device).SetAddress(options_.services);
        engine::BackendSettings::Of(*slot->device).cryptoKey = options_.backendKey;
        // Loaded last, so the start scene comes up with the content, the server and the service
        // settings already in place.
        slot->device->Scenes().LoadNow(content::kStartScene);
    }
    // Taken before the move, which leaves `slot` null. The Slot itself stays where it is on the
    // heap, so the reference remains valid until its entry is erased or replaced.
    Slot& ref = *slot;
    devices_[name] = std::move(slot);
    return ref;
}

// Points the device at the configured relay, or at the silent local ports when no server is named,
// so that such a run does not depend on an outside relay.
void Driver::UseServer(engine::Device& device) const {
    // HOST or HOST:PORT, the port being region 0's.
    if (options_.server.empty()) {
        engine::relay::UseRelayServer(device, "127.0.0.1", SilentRelayPort(), {});
        return;
    }
    std::string host = options_.server;
    std::uint16_t port = engine::relay::kDefaultRelayPort;
    if (const auto colon = host.rfind(':'); colon != std::string::npos) {
        // atoi gives 0 for text that is no number, which leaves the default port in force. The
        // upper limit leaves room for the two regions above: 65533 is the highest accepted, and
        // its region 2 lands on 65535. The host is cut at the colon in either case.
        const int named = std::atoi(host.c_str() + colon + 1);
        if (named > 0 && named < 65534) port = static_cast<std::uint16_t>(named);
        host.resize(colon);
    }
    engine::relay::UseRelayServer(device, host, port, {});
}

// Throws std::out_of_range if current_ names no device. A restart destroys the device, so the
// reference must not be kept across one.
engine::Device& Driver::Current() { return *devices_.at(current_)->device; }

// Moves all devices forward together in frames of 1 / fps, so that none runs ahead of another by
// more than a step. Zero seconds steps nothing.
void Driver::Advance(float seconds) {
    float step = 1.f / options_.fps;
    while (seconds > 1e-6f) {
        // A remainder under one and a half frames is taken whole, which avoids a tiny last step.
        // At 10 fps, 0.24 s becomes steps of 0.1 and 0.14. The loop's 1e-6 limit ignores what
        // float subtraction leaves over.
        float dt = seconds < step * 1.5f ? seconds : step;
        for (auto& [name, slot] : devices_) slot->device->Step(dt);
        seconds -= dt;
    }
}

// Splits at spaces and tabs outside double quotes. Quotes are dropped and may open inside a word,
// so a"b c"d gives the one word ab cd. There is no escape for a quote, and an unclosed one runs to
// the end of the line.
std::vector<std::string> Driver::Words(std::string_view line) {
    std::vector<std::string> out;
    std::string word;
    // `any` records that a word has begun even if it has no characters, so "" yields an empty word
    // while a run of spaces yields none.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) out.push_back(word);
    return out;
}

Reply Driver::Fail(std::string message) const { return {false, json{{"ok", false}, {"error", message}}.dump()}; }
Reply Driver::Ok(std::string j) const { return {true, std::move(j)}; }

// Reports scene, mode, clock, players and progress without advancing time. Parts whose manager
// does not exist keep their empty value, so the keys are present in the menu as well as in a
// match.
Reply Driver::State() {
    engine::Device& d = Current();
    engine::DeviceScope scope(d);
    json j;
    j["scene"] = d.Scenes().ActiveName();
    j["mode"] = "";
    if (match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get())
        j["mode"] = std::string(match::GameModeManager::NameOf(modes->gameMode));
    j["clock"] = d.Time().Time();
    j["players"] = json::array();
    if (match::GameManager* controller = match::GameManager::Instance.Get().Get()) {
        for (const auto& [uniqueId, ref] : controller->playerList) {
            player::PlayerManager* hub = ref.Get();
            // The list holds references whose player may be gone; such entries are left out.
            if (!hub) continue;
            json p;
            player::PlayerId* id = hub->playerId.Get();
            p["id"] = id ? id->Id() : 0;
            // A player without a PlayerId is listed under its key in playerList, with id and team
            // 0.
            p["name"] = id ? id->PlayerName() : uniqueId;
            p["team"] = id ? id->TeamId() : 0;
            p["bot"] = hub->IsAI();
            p["local"] = controller->LocalPlayer() == hub;
            p["health"] = hub->playerHealth ? hub->playerHealth->Health() : 0.f;
            p["alive"] = hub->IsAlive();
            p["kills"] = hub->playerMissionProgress.NoOfKills();
            p["deaths"] = hub->playerMissionProgress.NoOfDeaths();
            p["weapon"] = hub->weaponManager ? hub->weaponManager->currentWeaponName : std::string();
            engine::Vector3 at = hub->GetTransform().Position();
            p["position"] = {at.x, at.y, at.z};
            j["players"].push_back(p);
        }
    }
    j["progress"] = json::object();
    // The progress as the menu shows it, once a scene holds its owner; reading it never makes one.
    if (foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get()) {
        foundation::GameData& data = owner->Gamedata();
        j["progress"] = {{"cash", data.Cash()},
                         {"gold", data.Gold()},
                         {"diamonds", data.Diamond()},
                         {"level", data.Level()},
                         {"xp", data.Experience()}};
    }
    return Ok(j.dump());
}

// Carries out one command line. A blank line succeeds at once. The early Fail returns skip the
// fault check at the end, so a fault raised meanwhile stays unreported until a later command gets
// that far.
Reply Driver::Run(std::string_view line) {
    auto words = Words(line);
    if (words.empty()) return Ok();
    const std::string& cmd = words[0];
    // Reads word i as a number: `def` if the word is missing, nullopt if text trails the number,
    // as in 5s, or the value is not finite. Callers can thus tell an omitted argument from a bad
    // one.
    auto number = [&](std::size_t i, double def) -> std::optional<double> {
        if (words.size() <= i) return def;
        char* end = nullptr;
        double v = std::strtod(words[i].c_str(), &end);
        // An endless wait would hang the script instead of failing it.
        if (!end || *end || !std::isfinite(v)) return std::nullopt;
        return v;
    };
    Reply reply;
    if (cmd == "wait") {
        // The default of -1 makes a missing number fail the same test as a negative one, while an
        // explicit 0 is accepted.
        auto s = number(1, -1);
        if (!s || *s < 0) return Fail("wait needs a number of seconds");
        Advance(static_cast<float>(*s));
        reply = Ok();
    } else if (cmd == "until") {
        if (words.size() < 2) return Fail("until needs a text");
        // The limit counts stepped time, not real time, and is 60 s unless given.
        auto limit = number(2, 60);
        if (!limit) return Fail("until takes a number of seconds after the text");
        double waited = 0;
        for (;;) {
            {
                engine::DeviceScope scope(Current());
                // The text may name the active scene or match a widget, whichever turns up first.
                if (Current().Scenes().ActiveName() == words[1]) break;
                if (engine::EventSystem::Current().FindWidget(words[1])) break;
            }
            // Tested after the look, so even a limit of 0 looks once. With 0.25 the looks come at
            // 0, 0.1, 0.2 and 0.3 s, and the last one fails the command.
            if (waited >= *limit) return Fail("no '" + words[1] + "' after " + std::to_string(*limit) + " s");
            Advance(0.1f);
            waited += 0.1;
        }
        reply = Ok();
    } else if (cmd == "state") {
        reply = State();
    } else if (cmd == "match") {
        if (words.size() != 3) return Fail("match needs a maze and a mode: match CanyonMaze DeathMatch");
        {
            engine::DeviceScope scope(Current());
            const match::GameMode mode = match::GameModeManager::GetGameModeBy(words[2]);
            // The first-run tour is over, so the menu and the match play their ordinary road.
            Current().Prefs().SetInt("Tutorial", 1);
            for (auto* hub : engine::FindObjectsOfType<frontend::MainMenuManager>(true)) hub->EndTutorialTour();
            if (!content::matchscene::StartOfflineMatch(words[1], mode))
                return Fail("no offline match of '" + words[1] + "' in '" + words[2] + "'");
        }
        Advance(0.1f);
        reply = Ok();
    } else if (cmd == "ui") {
        engine::DeviceScope scope(Current());
        json widgets = json::array();
        for (auto& w : engine::EventSystem::Current().VisibleWidgets()) {
            widgets.push_back({{"name", w.name},
                               {"text", w.text},
                               {"rect", {w.rect.x, w.rect.y, w.rect.width, w.rect.height}},
                               {"pressable", w.pressable}});
        }
        reply = Ok(json{{"widgets", widgets}}.dump());
    } else if (cmd == "tap") {
        if (words.size() < 2) return Fail("tap needs a text or name");
        {
            engine::DeviceScope scope(Current());
            auto& events = engine::EventSystem::Current();
            engine::SceneObject* w = events.FindWidget(words[1]);
            if (!w) return Fail("no visible widget '" + words[1] + "'");
            if (!events.Press(*w)) return Fail("'" + words[1] + "' is covered or cannot be pressed");
        }
        // One frame runs so that what the press set off can take effect, and any fault it raises
        // there is caught by the check below.
        Advance(1.f / options_.fps);
        reply = Ok();
    } else if (cmd == "type") {
        if (words.size() < 2) return Fail("type needs a text");
        {
            engine::DeviceScope scope(Current());
            engine::InputEvent e;
            e.kind = engine::InputEvent::Text;
            // Only the second word is sent, so a text with spaces has to be quoted.
            e.text = words[1];
            engine::Input::Push(e);
        }
        Advance(1.f / options_.fps);
        reply = Ok();
    } else if (cmd == "key") {
        if (words.size() < 2) return Fail("key needs a key name");
        auto held = number(2, 1.0 / options_.fps);
        if (!held || *held < 0 || !std::isfinite(*held)) return Fail("key takes a number of seconds after the name");
        bool mouse = words[1] == "MouseLeft" || words[1] == "MouseRight" || words[1] == "MouseMiddle";
        // Pushes one half of a press. Mouse buttons go out as mouse events and all other names as
        // key events; the position is read anew for each half.
        auto push = [&](bool down) {
            engine::DeviceScope scope(Current());
            engine::InputEvent e;
            e.kind = mouse ? (down ? engine::InputEvent::MouseDown : engine::InputEvent::MouseUp)
                           : (down ? engine::InputEvent::KeyDown : engine::InputEvent::KeyUp);
            e.key = words[1];
            e.position = engine::Input::MousePosition();
            engine::Input::Push(e);
        };
        // The key stays down for at least one frame, so a hold of 0 is still seen by a step, and
        // one more frame follows the release. At 10 fps, holding for 0.5 s takes five steps down
        // and a sixth after letting go.
        push(true);
        Advance(std::max(static_cast<float>(*held), 1.f / options_.fps));
        push(false);
        Advance(1.f / options_.fps);
        reply = Ok();
    } else if (cmd == "look") {
        auto dx = number(1, 0), dy = number(2, 0);
        // number() fills a missing argument with 0, so the word count is what catches a look with
        // only one value.
        if (words.size() < 3 || !dx || !dy) return Fail("look needs DX DY in pixels");
        {
            engine::DeviceScope scope(Current());
            engine::InputEvent e;
            e.kind = engine::InputEvent::MouseMove;
            e.delta = {static_cast<float>(*dx), static_cast<float>(*dy)};
            e.position = engine::Input::MousePosition();
            engine::Input::Push(e);
        }
        Advance(1.f / options_.fps);
        reply = Ok();
    } else if (cmd == "place") {
        std::optional<double> at[5];
        // Words 1 to 3 are the position, 4 the yaw and 5 the pitch. Left-out angles read as 0 and
        // the word count insists on the position: place 1 2 3 90 gives yaw 90 and pitch 0.
        for (std::size_t i = 0; i < 5; ++i) at[i] = number(i + 1, 0);
        if (words.size() < 4 || words.size() > 6 || !at[0] || !at[1] || !at[2] || !at[3] || !at[4])
            return Fail("place needs X Y Z, then a yaw and a pitch in degrees if wanted");
        {
            engine::DeviceScope scope(Current());
            match::GameManager* controller = match::GameManager::Instance.Get().Get();
            player::PlayerManager* me = controller ? controller->LocalPlayer() : nullptr;
            if (!me) return Fail("place needs a match with a local player");
            me->GetTransform().SetPosition(
                {static_cast<float>(*at[0]), static_cast<float>(*at[1]), static_cast<float>(*at[2])});
            // The yaw is a heading, not a turn from the present one; without a yaw the player is
            // set to heading 0. The transform is turned directly only if the player has no
            // PlayerRotation.
            const engine::Quaternion heading = engine::Quaternion::Euler(0, static_cast<float>(*at[3]), 0);
            if (player::PlayerRotation* turn = me->playerRotation.Get())
                turn->Face(heading);
            else
                me->GetTransform().SetRotation(heading);
            if (player::PlayerVerticalRotation* pitch = me->playerVerticalRotation.Get())
                pitch->ApplyRotation(pitch->CummulativeAngle() + static_cast<float>(*at[4]), 1);
        }
        Advance(1.f / options_.fps);
        reply = Ok();
    } else if (cmd == "shot") {
        if (words.size() < 2) return Fail("shot needs a file name");
        // No frame is stepped here, so the picture follows directly on the state the last command
        // left.
        engine::DeviceScope scope(Current());
        if (!engine::Screenshot::Capture(words[1]))
            return Fail("no picture: no drawing context or the file cannot be written");
        reply = Ok();
    } else if (cmd == "device") {
        if (words.size() < 2) return Fail("device needs a name");
        // A known name only switches to that device; a new one is started with a profile in the
        // scratch folder. The device left behind keeps stepping with the others.
        if (!devices_.count(words[1])) Start(words[1], scratch_ / words[1]);
        current_ = words[1];
        reply = Ok();
    } else if (cmd == "skip") {
        auto h = number(1, -1);
        if (!h || *h < 0) return Fail("skip needs a number of hours");
        // All devices skip alike, so their calendars stay in step with each other. The seconds are
        // added up per slot for a later restart: skip 2 adds 7200.
        for (auto& [name, slot] : devices_) {
            slot->device->Time().Skip(*h * 3600);
            slot->skipped += *h * 3600;
        }
        Advance(0.1f);
        reply = Ok();
    } else if (cmd == "restart") {
        // Both values are copied out because the erase destroys the slot that holds them. The old
        // device has to be gone before the new one opens the same profile, which Start does with
        // lockProfile set.
        auto profile = devices_.at(current_)->profile;
        const double skipped = devices_.at(current_)->skipped;
        devices_.erase(current_);
        Start(current_, profile, skipped);
        reply = Ok();
    } else {
        return Fail("unknown command '" + cmd + "'");
    }
    // Runs after every command that got through, and a fault takes the place of its reply, even
    // that of a state or ui query.
    if (auto fault = NewFault()) return Fail("fault: " + *fault);
    return reply;
}

// Returns the first unreported fault, or nothing, and marks all faults on all devices as seen.
std::optional<std::string> Driver::NewFault() {
    // Every device steps on every command, so a fault in the background counts as much as one in front.
    std::vector<std::pair<const std::string*, Slot*>> order;
    // The current device is put first, so its fault is preferred over one from another device; the
    // rest follow in the order of devices_.
    order.emplace_back(&current_, devices_.at(current_).get());
    for (auto& [name, slot] : devices_) {
        if (name != current_) order.emplace_back(&name, slot.get());
    }
    std::optional<std::string> first;
    for (auto& [name, slot] : order) {
        auto& faults = slot->device->Faults();
        if (faults.size() > slot->faultsSeen && !first) {
            // faultsSeen is also the index of the oldest unreported fault. With 2 seen and 5 in
            // the list, faults[2] is told.
            first = faults[slot->faultsSeen];
            if (*name != current_) *first = "on device " + *name + ": " + *first;
        }
        // Moved to the end of the list even when several are new, so the others are not told
        // later.
        slot->faultsSeen = faults.size();
    }
    return first;
}

}  // namespace drive
