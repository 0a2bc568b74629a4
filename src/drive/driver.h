#pragma once
// Plays the real game from a script on a virtual clock: one command a line in, one line of JSON
// out. Scenario tests drive the same class. Devices are named; all of them advance together.
//
//   wait S              runs S seconds of game time
//   until TEXT [S]      runs until a visible widget has that text or name, or the scene has that
//                       name (fails after S, 60 by default)
//   state               the scene, the mode, the clock, the players and the progress, as JSON
//   match MAZE MODE     ends the first-run tour and starts an offline match (match CanyonMaze DeathMatch)
//   tutorial            from the menu, opens the first-run tutorial match as its first battle button does
//   ui                  the visible widgets: name, text, rect, pressable
//   tap TEXT            a real pointer press on that widget; fails if it is hidden or covered
//   type TEXT           text entry
//   key NAME [S]        a key, or MouseLeft / MouseRight, held S seconds (one frame by default)
//   look DX DY          a mouse move of DX, DY pixels
//   place X Y Z [YAW [PITCH]]  puts the local player's feet at X Y Z, facing YAW degrees about the
//                       vertical (0 looks along +Z, 90 along +X) and PITCH degrees up (negative
//                       looks down); for pictures taken from an exact spot
//   shot FILE           a PNG of the screen
//   device NAME         switches to that device, starting it on a new profile if need be
//   skip HOURS          moves the calendar on
//   restart             kills the device without saving and starts it again on its profile

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Device;
}

namespace drive {

struct Options {
    std::filesystem::path profile;  ///< profile folder of the first device; empty = a new one
    std::uint64_t seed = 1;
    int width = 1280, height = 720;
    /// The relay, HOST or HOST:PORT; empty = none: a loopback port that this process holds and
    /// never answers, so that no run meets whatever relay runs on the machine. The devices' LAN
    /// games stay on the loopback network too.
    std::string server;
    std::string services;    ///< the online services' address ("http://127.0.0.1:5080"); empty = none
    std::string backendKey;  ///< the web backend's signing key (a secret); empty by default
    float fps = 60;
    /// Mixes each device's sound into buffers that a test reads (engine::AudioSystem::Render)
    /// instead of sending it nowhere.
    bool loopbackSound = false;
};

/// One command's answer: a line of JSON, and whether the command worked.
struct Reply {
    bool ok = true;
    std::string json;
};

class Driver {
public:
    explicit Driver(Options options);
    ~Driver();

    /// Runs one command line. A logged fault fails it too.
    Reply Run(std::string_view line);
    /// Splits a line into words; text in double quotes is one word.
    static std::vector<std::string> Words(std::string_view line);

    engine::Device& Current();
    /// Advances every device by `seconds` of game time, frame by frame.
    void Advance(float seconds);

private:
    struct Slot;
    Slot& Start(const std::string& name, std::filesystem::path profile, double skipped = 0);
    void UseServer(engine::Device& device) const;
    Reply Fail(std::string message) const;
    Reply Ok(std::string json = "{\"ok\":true}") const;
    Reply State();
    /// The first fault logged since the last look on any device, the current one first.
    std::optional<std::string> NewFault();

    Options options_;
    std::map<std::string, std::unique_ptr<Slot>> devices_;
    std::string current_;
    std::filesystem::path scratch_;
};

}  // namespace drive
