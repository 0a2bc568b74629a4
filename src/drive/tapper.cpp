#include "drive/tapper.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <thread>

#include "content/mazes/mazes.h"
#include "drive/driver.h"
#include "engine/core/census.h"
#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/start_screen_ui_manager.h"

namespace drive {

using nlohmann::json;

namespace {

/// Game seconds of loading screen after which the tapper steps no faster than the wall clock.
constexpr double kRealTimeLoadingAfter = 2;

/// The process's resident memory, from the kernel's page counts.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The first-run tour walks a tutorial match that only steering finishes, and it has scenarios of
/// its own: the long runs take the menus' ordinary roads, as after the tour.
void SkipTour(engine::Device& device) {
    engine::DeviceScope scope(device);
    device.Prefs().SetInt("Tutorial", 1);
}

bool InMaze(engine::Device& device) {
    const auto& mazes = content::mazes::MazeNames();
    return std::find(mazes.begin(), mazes.end(), device.Scenes().ActiveName()) != mazes.end();
}

/// Rounds played on this profile: one more at every round end, in any match.
int RoundsPlayed(engine::Device& device) {
    engine::DeviceScope scope(device);
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    return progress ? progress->Gamedata().GamesPlayed() : 0;
}

bool Loading(engine::Device& device) {
    engine::DeviceScope scope(device);
    const frontend::StartScreenUIManager* screen = frontend::StartScreenUIManager::Instance.Get().Get();
    return screen && screen->loadingPanel && screen->loadingPanel->Object().ActiveInHierarchy();
}

/// One pressable control of the screen: the drawn graphic a press aims at, and what takes it.
struct Control {
    engine::Ref<engine::SceneObject> target;
    std::string name, text;
    bool textField = false;
};

/// The screen's pressable controls, one a control however many graphics draw it.
std::vector<Control> Controls(engine::Device& device) {
    engine::DeviceScope scope(device);
    std::vector<Control> out;
    std::set<const engine::SceneObject*> owners;
    for (const auto& w : engine::EventSystem::Current().VisibleWidgets()) {
        if (!w.pressable) continue;
        engine::SceneObject* owner = nullptr;
        if (!engine::FindHandler<engine::PointerClickHandler>(w.object, &owner))
            engine::FindHandler<engine::PointerDownHandler>(w.object, &owner);
        if (!owner || !owners.insert(owner).second) continue;
        Control c{w.object, w.name, w.text, false};
        c.textField = engine::FindHandler<engine::InputField>(owner) != nullptr;
        out.push_back(std::move(c));
    }
    return out;
}

bool HasControl(const std::vector<Control>& controls, std::string_view name) {
    return std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.name == name; });
}

/// The controls' names, for a failure's message.
std::string Names(const std::vector<Control>& controls) {
    std::string out;
    for (const Control& c : controls) out += (out.empty() ? "" : " ") + c.name;
    return out;
}

/// Whether a control's name says that it closes or goes back, by the menus' naming.
bool WayBack(std::string_view name) {
    for (std::string_view word : {"Back", "Close", "Cancel", "Done", "Continue", "Skip", "Stay", "Save"})
        if (name.find(word) != std::string_view::npos) return true;
    return name == "ExitNo" || name == "OkButton" || name == "Blocker";
}

/// How much more often than others a control is picked: the roads into a match more, so that an
/// hour among the menus' many controls visits matches too, and quitting the game much less, so that one device lives
/// long enough for its growth to show.
double Weight(std::string_view name) {
    if (name == "BattleButton" || name == "OfflineButton") return 5;
    if (name == "ExitYes") return 0.1;
    return 1;
}

/// A real press on the control; false when it is gone or covered by now.
bool Press(engine::Device& device, const Control& control) {
    engine::DeviceScope scope(device);
    engine::SceneObject* target = control.target.Get();
    return target && engine::EventSystem::Current().Press(*target);
}

/// Random short text for a field: letters and digits, now and then a blank or a sign.
std::string RandomText(std::mt19937_64& rng) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.@!";
    std::uniform_int_distribution<int> length(1, 10);
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    std::string out;
    for (int i = length(rng); i > 0; --i) out += kLetters[letter(rng)];
    return out;
}

/// Steps game time through the driver, which fails at a fault; false with the failure then.
bool Step(Driver& driver, double seconds, RunReport& report) {
    Reply r = driver.Run("wait " + std::to_string(seconds));
    report.seconds += seconds;
    if (!r.ok) {
        report.ok = false;
        report.failure = json::parse(r.json).value("error", r.json);
    }
    return r.ok;
}

/// Runs a driver command; false with its failure.
bool Command(Driver& driver, const std::string& line, RunReport& report) {
    Reply r = driver.Run(line);
    if (!r.ok) {
        report.ok = false;
        report.failure = line + ": " + json::parse(r.json).value("error", r.json);
    }
    return r.ok;
}

bool Fail(RunReport& report, std::string why) {
    report.ok = false;
    report.failure = std::move(why);
    return false;
}

/// Draws one picture and throws it away: the drawing context that the first picture makes (the share
/// screen's, say) is then there before the warm-up ends, and is not counted as growth.
void DrawOnce(Driver& driver) {
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() / fmt::format("qm-tapper-{}.png", ::getpid());
    driver.Run("shot " + picture.string());
    std::error_code ignored;
    std::filesystem::remove(picture, ignored);
}

/// The lowest of each count among the samples taken in [from, to).
Census Lowest(const std::vector<Census>& samples, double from, double to) {
    Census low;
    bool any = false;
    for (const Census& s : samples) {
        if (s.clock < from || s.clock >= to) continue;
        if (!any) {
            low = s;
            any = true;
            continue;
        }
        low.objects = std::min(low.objects, s.objects);
        low.components = std::min(low.components, s.components);
        low.entities = std::min(low.entities, s.entities);
        low.rssMb = std::min(low.rssMb, s.rssMb);
    }
    // A window that begins before the run begins at its start: a negative clock means none found.
    low.clock = any ? std::max(from, 0.0) : -1;
    return low;
}

}  // namespace

Census Census::Of(engine::Device& device) {
    engine::DeviceScope scope(device);
    Census c;
    const auto objects = engine::AllObjects(true);
    c.objects = objects.size();
    for (const engine::SceneObject* o : objects) c.components += o->Components().size();
    c.entities = engine::LiveEntities();
    // Freed memory the allocator keeps for later is not growth: it goes back before the count,
    // so what stays resident is what the game still holds.
    ::malloc_trim(0);
    c.rssMb = ResidentMb();
    return c;
}

Kinds KindsOf(engine::Device& device) {
    engine::DeviceScope scope(device);
    Kinds out;
    std::vector<const engine::SceneObject*> chain;
    for (const engine::SceneObject* o : engine::AllObjects(true)) {
        chain.clear();
        for (const engine::SceneObject* at = o; at; at = at->Parent()) chain.push_back(at);
        std::string path;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (path.empty() ? "" : "/") + (*it)->Name();
        KindCount& kind = out[path];
        ++kind.objects;
        kind.components += static_cast<int>(o->Components().size());
    }
    return out;
}

void Rise::See(const Census& totals, Kinds kinds) {
    if (samples_++ == 0) {
        level_ = totals;
        outsideFirst_ = outsidePrevious_ = Outside(totals);
    } else {
        outsidePrevious_ = Outside(last_);
    }
    for (const auto& [kind, count] : kinds) first_.try_emplace(kind, count);
    previous_ = std::move(latest_);
    latest_ = std::move(kinds);
    last_ = totals;
}

std::int64_t Rise::Outside(const Census& c) {
    return c.entities - static_cast<std::int64_t>(c.objects) - static_cast<std::int64_t>(c.components);
}

KindCount Rise::Risen(const std::string& kind) const {
    auto held = [&](const Kinds& in) {
        const auto it = in.find(kind);
        return it == in.end() ? KindCount{} : it->second;
    };
    const KindCount now = held(latest_), before = held(previous_), first = held(first_);
    return {std::max(0, std::min(now.objects, before.objects) - first.objects),
            std::max(0, std::min(now.components, before.components) - first.components)};
}

std::int64_t Rise::OutsideRisen() const {
    return samples_ > 1 ? std::max<std::int64_t>(0, std::min(Outside(last_), outsidePrevious_) - outsideFirst_) : 0;
}

Census Rise::Now() const {
    Census now = level_;
    now.clock = last_.clock;
    for (const auto& [kind, unused] : latest_) {
        const KindCount r = Risen(kind);
        now.objects += static_cast<std::size_t>(r.objects);
        now.components += static_cast<std::size_t>(r.components);
        now.entities += r.objects + r.components;
    }
    now.entities += OutsideRisen();
    return now;
}

std::string Rise::Most(std::size_t count) const {
    std::vector<std::pair<std::int64_t, std::string>> risen;
    for (const auto& [kind, unused] : latest_) {
        const KindCount r = Risen(kind);
        if (r.objects + r.components > 0) risen.emplace_back(r.objects + r.components, kind);
    }
    if (const std::int64_t r = OutsideRisen(); r > 0) risen.emplace_back(r, "(outside the scenes)");
    std::sort(risen.begin(), risen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string out;
    for (std::size_t i = 0; i < risen.size() && i < count; ++i)
        out += fmt::format("{}{} +{}", out.empty() ? "" : ", ", risen[i].second, risen[i].first);
    return out;
}

std::string Census::Json() const {
    return json{{"clock", std::round(clock * 10) / 10},
                {"objects", objects},
                {"components", components},
                {"entities", entities},
                {"rss_mb", std::round(rssMb * 10) / 10}}
        .dump();
}

std::string RunReport::Json() const {
    json j{{"ok", ok},           {"taps", taps},         {"keys", keys},
           {"matches", matches}, {"restarts", restarts}, {"seconds", std::round(seconds)}};
    if (!ok) j["error"] = failure;
    if (!samples.empty()) {
        j["first"] = json::parse(samples.front().Json());
        j["last"] = json::parse(samples.back().Json());
    }
    return j.dump();
}

std::string GrowthMargin::Exceeded(const Census& earlier, const Census& later) const {
    auto over = [&](double before, double after, double r, double extra) { return after > before * (1 + r) + extra; };
    auto say = [](const char* what, double before, double after) {
        return fmt::format("{} grew from {:.0f} to {:.0f}", what, before, after);
    };
    if (over(static_cast<double>(earlier.objects), static_cast<double>(later.objects), ratio, objects))
        return say("scene objects", static_cast<double>(earlier.objects), static_cast<double>(later.objects));
    if (over(static_cast<double>(earlier.components), static_cast<double>(later.components), ratio, objects))
        return say("components", static_cast<double>(earlier.components), static_cast<double>(later.components));
    if (over(static_cast<double>(earlier.entities), static_cast<double>(later.entities), ratio, objects))
        return say("entities", static_cast<double>(earlier.entities), static_cast<double>(later.entities));
    if (over(earlier.rssMb, later.rssMb, rssRatio, rssMb)) return say("resident megabytes", earlier.rssMb, later.rssMb);
    return {};
}

RunReport Tap(Driver& driver, const TapOptions& options) {
    RunReport report;
    std::mt19937_64 rng(options.seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const double end = options.minutes * 60, warmUp = options.warmUpMinutes * 60;
    // Keys a player presses in a match, with how long each is held (seconds).
    static const std::vector<std::pair<const char*, double>> kMatchKeys = {
        {"W", 1.5}, {"A", 0.6}, {"S", 0.6}, {"D", 0.6}, {"MouseLeft", 0.8}, {"MouseRight", 0.5}, {"Space", 0.1},
        {"C", 0.1}, {"R", 0.1}, {"G", 0.1}, {"Q", 0.1}, {"V", 0.1},         {"E", 0.1},          {"H", 0.1},
    };
    SkipTour(driver.Current());
    DrawOnce(driver);
    double nothingToPress = 0, loadingFor = 0, inMatchFor = 0, awayFromHome = 0, lastSample = -1e9;
    // Seconds since the tapper began to leave the match, or since a round last ended in it.
    double leavingFor = 0;
    int rounds = 0;
    bool wasInMatch = false;
    // The dashboard's counts since the game last started: a restart builds everything anew.
    Rise life;
    double lifeStart = 0;

    while (report.seconds < end) {
        engine::Device& device = driver.Current();
        if (device.QuitRequested()) {
            // The player quit from a menu; they start the game again.
            if (!Command(driver, "restart", report)) break;
            SkipTour(driver.Current());
            ++report.restarts;
            life = Rise{};
            lifeStart = report.seconds;
            continue;
        }
        const bool inMatch = InMaze(device);
        if (inMatch && !wasInMatch) {
            ++report.matches;
            inMatchFor = 0;
            leavingFor = 0;
            rounds = RoundsPlayed(device);
            if (options.log)
                *options.log << json{{"match", device.Scenes().ActiveName()}, {"clock", report.seconds}}.dump() << "\n";
        }
        wasInMatch = inMatch;

        const bool loading = Loading(device);
        const std::vector<Control> controls = Controls(device);

        // Dead ends: a screen with nothing to press, or a loading screen that never gives way.
        if (loading) {
            if (loadingFor > options.loadingSeconds) {
                Fail(report, fmt::format("the loading screen stayed up for {:.0f} s in {}", loadingFor,
                                         device.Scenes().ActiveName()));
                return report;
            }
        } else {
            loadingFor = 0;
        }
        if (controls.empty() && !loading) {
            if (nothingToPress > options.deadEndSeconds) {
                Fail(report,
                     fmt::format("nothing to press for {:.0f} s in {}", nothingToPress, device.Scenes().ActiveName()));
                return report;
            }
        } else if (!controls.empty()) {
            nothingToPress = 0;
        }

        // A match that will not let the tapper go: a dead end, unless its rounds still turn over.
        if (inMatch) {
            if (const int played = RoundsPlayed(device); played != rounds) {
                rounds = played;
                leavingFor = 0;
            }
            if (leavingFor > options.stuckSeconds) {
                Fail(report, fmt::format("no way out of {} in {:.0f} s, and no round ended meanwhile, from [{}]",
                                         device.Scenes().ActiveName(), leavingFor, Names(controls)));
                if (!options.picture.empty()) driver.Run("shot " + options.picture.string());
                return report;
            }
        }

        // At rest on the dashboard: a sample, at most one a sampleSeconds.
        if (!inMatch && !loading && HasControl(controls, "BattleButton") &&
            report.seconds - lastSample >= options.sampleSeconds) {
            Census c = Census::Of(device);
            c.clock = report.seconds;
            lastSample = report.seconds;
            report.samples.push_back(c);
            if (options.log) *options.log << c.Json() << "\n";
            life.See(c, KindsOf(device));
            if (options.trace)
                *options.trace << fmt::format("{:.1f} dashboard {} entities, {} over the start's {}: {}\n",
                                              report.seconds, c.entities, life.Now().entities - life.Level().entities,
                                              life.Level().entities, life.Most());
            if (report.seconds >= warmUp) {
                if (std::string grew = options.margin.Exceeded(life.Level(), life.Now()); !grew.empty()) {
                    Fail(report, fmt::format("on the dashboard at {:.0f} s, {} since the game started at {:.0f} s; "
                                             "most grown: {}",
                                             report.seconds, grew, lifeStart, life.Most()));
                    return report;
                }
            }
        }

        // Away from the dashboard for long in the menus: only the ways back are tried, and a screen
        // that none of them leaves is a dead end.
        const bool home = HasControl(controls, "BattleButton");
        if (inMatch || home) awayFromHome = 0;
        const bool homing = awayFromHome > options.homeSeconds;
        if (awayFromHome > options.homeSeconds + options.deadEndSeconds) {
            Fail(report, fmt::format("no way back to the dashboard in {} s from [{}]", options.deadEndSeconds,
                                     Names(controls)));
            if (!options.picture.empty()) driver.Run("shot " + options.picture.string());
            return report;
        }

        double dt = std::uniform_real_distribution<double>(0.2, 1.2)(rng);
        const bool leave = inMatch && inMatchFor > options.matchSeconds;
        if (homing) {
            std::vector<const Control*> ways;
            for (const Control& c : controls)
                if (WayBack(c.name)) ways.push_back(&c);
            if (options.trace)
                *options.trace << fmt::format("{:.1f} homing among [{}]\n", report.seconds, Names(controls));
            if (ways.empty() || chance(0.3)) {
                if (!Command(driver, "key Escape", report)) break;
                ++report.keys;
            } else if (Press(device, *ways[pick(ways.size())])) {
                ++report.taps;
            }
        } else if (leave) {
            // Long enough in this match: the pause menu's road out, from the HUD, the death screen
            // or the scoreboard. What covers their pause buttons (the controls' layout, say) is
            // closed by its own way back or by Escape.
            const Control* out = nullptr;
            for (const char* name : {"ConfirmLeave", "LeaveMatch", "Pause", "DeathScreenPause", "ScoreboardPause"})
                for (const Control& c : controls)
                    if (!out && c.name == name) out = &c;
            if (!out && chance(0.5)) {
                std::vector<const Control*> ways;
                for (const Control& c : controls)
                    if (WayBack(c.name)) ways.push_back(&c);
                if (!ways.empty()) out = ways[pick(ways.size())];
            }
            if (options.trace)
                *options.trace << fmt::format("{:.1f} leaving {} by {} among [{}]\n", report.seconds,
                                              device.Scenes().ActiveName(), out ? out->name : "Escape",
                                              Names(controls));
            if (out && Press(device, *out))
                ++report.taps;
            else if (!Command(driver, "key Escape", report))
                break;
        } else if (controls.empty() || chance(0.07)) {
            if (options.trace)
                *options.trace << fmt::format("{:.1f} {} Escape among [{}]\n", report.seconds,
                                              device.Scenes().ActiveName(), Names(controls));
            if (!Command(driver, "key Escape", report)) break;
            ++report.keys;
        } else if (inMatch && chance(0.6)) {
            if (chance(0.25)) {
                std::uniform_int_distribution<int> move(-300, 300);
                if (!Command(driver, fmt::format("look {} {}", move(rng), move(rng) / 3), report)) break;
            } else {
                const auto& [key, held] = kMatchKeys[pick(kMatchKeys.size())];
                if (options.trace) *options.trace << fmt::format("{:.1f} key {}\n", report.seconds, key);
                if (!Command(driver, fmt::format("key {} {}", key, held), report)) break;
                dt = 0.1;
            }
            ++report.keys;
        } else {
            std::vector<double> weights;
            for (const Control& each : controls) weights.push_back(Weight(each.name));
            const Control& c = controls[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng)];
            if (options.trace)
                *options.trace << fmt::format("{:.1f} {:.0f}MB {}{} tap {} '{}'\n", report.seconds, ResidentMb(),
                                              device.Scenes().ActiveName(), loading ? " loading" : "", c.name, c.text);
            if (Press(device, c)) {
                ++report.taps;
                if (c.textField) {
                    if (!Step(driver, 0.1, report)) break;
                    if (!Command(driver, "type \"" + RandomText(rng) + "\"", report)) break;
                    if (chance(0.5) && !Command(driver, "key Enter", report)) break;
                }
            }
        }
        if (!Step(driver, dt, report)) break;
        // A loading screen that stays is mostly the network, whose time-outs run on the wall clock:
        // past its first seconds the tapper waits as long as the game time it steps.
        if (loading && loadingFor > kRealTimeLoadingAfter)
            std::this_thread::sleep_for(std::chrono::duration<double>(dt));
        if (loading) loadingFor += dt;
        if (controls.empty()) nothingToPress += dt;
        if (inMatch) inMatchFor += dt;
        if (leave) leavingFor += dt;
        if (!inMatch && !loading && !home) awayFromHome += dt;
    }
    if (!report.ok) return report;

    // Memory, the process's: the dashboard's lowest late in the run against that just after the
    // warm-up. The counts of objects were judged over each device's life, as the samples came.
    const double span = report.seconds - warmUp;
    if (span > 0) {
        const Census early = Lowest(report.samples, warmUp, warmUp + span / 4);
        Census late = Lowest(report.samples, report.seconds - span / 4, report.seconds + 1);
        // A short run may end in a match; a run that kept away from the dashboard longer than a
        // match and a way home allow has left its growth unchecked.
        const double away = options.matchSeconds + options.stuckSeconds + options.homeSeconds + options.deadEndSeconds;
        if (late.clock < 0) late = Lowest(report.samples, report.seconds - away, report.seconds + 1);
        if (early.clock >= 0 && late.clock < 0) {
            Fail(report,
                 fmt::format("the dashboard was not seen in the last {:.0f} s, so its growth went unchecked", away));
        } else if (early.clock >= 0) {
            late.objects = early.objects;
            late.components = early.components;
            late.entities = early.entities;
            if (std::string grew = options.margin.Exceeded(early, late); !grew.empty())
                Fail(report, "on the dashboard, " + grew + " after the warm-up");
        }
    }
    return report;
}

RunReport LoopMatches(Driver& driver, const LoopOptions& options) {
    RunReport report;
    engine::Device& device = driver.Current();
    SkipTour(device);
    // Runs until `done` holds, answering the first start's language box and closing the daily
    // bonus as they show; false after `limit` seconds.
    auto until = [&](auto done, double limit) {
        for (double waited = 0; waited < limit; waited += 0.1) {
            if (done()) return true;
            const std::vector<Control> controls = Controls(device);
            for (const Control& c : controls)
                if (c.name == "CloseDailyBonus" || c.name == "OkButton") Press(device, c);
            if (!Step(driver, 0.1, report)) return false;
        }
        return done();
    };
    auto pressable = [&](std::string_view name) { return HasControl(Controls(device), name); };
    auto tap = [&](const char* name, double limit) {
        if (!until([&] { return pressable(name); }, limit))
            return report.ok ? Fail(report, fmt::format("match {}: no {} to press in {} among [{}]", report.matches + 1,
                                                        name, device.Scenes().ActiveName(), Names(Controls(device))))
                             : false;
        for (const Control& c : Controls(device))
            if (c.name == name) {
                ++report.taps;
                return Press(device, c) || Fail(report, std::string(name) + " is covered");
            }
        return false;
    };
    auto atRest = [&] { return !Loading(device) && !InMaze(device) && pressable("BattleButton"); };

    std::optional<Census> first;
    for (int i = 0; i < options.matches; ++i) {
        if (!tap("BattleButton", 60) || !tap("OfflineButton", 10)) break;
        if (!until([&] { return InMaze(device) && !Loading(device) && pressable("Pause"); }, 60)) {
            if (report.ok) Fail(report, fmt::format("match {}: the match did not start", i + 1));
            break;
        }
        ++report.matches;
        if (!Command(driver, "key W 1", report) || !Command(driver, "key MouseLeft 1", report) ||
            !Step(driver, options.playSeconds, report))
            break;
        // A player killed meanwhile comes back first: the pause button is hidden while they wait.
        if (!until(
                [&] {
                    const std::vector<Control> controls = Controls(device);
                    for (const Control& c : controls)
                        if (c.name == "RespawnButton") Press(device, c);
                    return HasControl(controls, "Pause");
                },
                30))
            break;
        if (!tap("Pause", 10) || !tap("LeaveMatch", 10) || !tap("ConfirmLeave", 10)) break;
        if (!until(atRest, 60)) {
            if (report.ok) Fail(report, fmt::format("match {}: no way back to the dashboard", i + 1));
            break;
        }
        if (!Step(driver, 2, report)) break;
        Census c = Census::Of(device);
        c.clock = report.seconds;
        report.samples.push_back(c);
        if (options.log) *options.log << c.Json() << "\n";
        // The first return fills the caches that every later match shares; it is the level.
        if (!first) {
            first = c;
        } else if (std::string grew = options.margin.Exceeded(*first, c); !grew.empty()) {
            Fail(report, fmt::format("after match {}, {}", i + 1, grew));
            break;
        }
    }
    return report;
}

}  // namespace drive
