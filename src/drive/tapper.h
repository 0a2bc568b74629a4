#pragma once
// Two long runs of the real game on a driver, for what only time shows: faults, dead ends and leaks.
// Both start past the first-run tour.
//
// The tapper plays like a restless child: from a seed it keeps picking one visible, pressable
// control of the current screen (buttons, toggles, tabs, dropdown rows, text fields, which then get
// a few random letters), or the Escape key, and steps game time between taps. In a match it also
// moves, looks, fires and throws, and after a while takes the pause menu's leave road. It fails at
// a fault, at a screen that offers nothing to press for too long, at a loading screen that stays
// up (stepped in real time, as the network's waits run), at a menu from which no way back reaches
// the dashboard, at a match that it cannot leave while no round ends in it, when the dashboard's
// objects of one kind keep rising over a device's life (Rise), when the process's memory keeps
// rising after the warm-up, or when the dashboard is not seen late in the run to tell.
//
// The match loop enters an offline bot match from the dashboard and leaves it through the pause
// menu, again and again, and checks that each return to the dashboard is back at the first one's
// count of objects and memory.
//
// Both keep every socket on this machine: a LAN host's broadcasts and listeners are moved to the
// loopback network before they can send.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Device;
}

namespace drive {

class Driver;

/// What is alive at one moment: the device's scene objects (kept and loaded scenes, active or
/// not), their components, the process's engine entities, and its resident memory.
struct Census {
    double clock = 0;  ///< game seconds since the run started
    std::size_t objects = 0, components = 0;
    std::int64_t entities = 0;
    double rssMb = 0;

    static Census Of(engine::Device& device);
    std::string Json() const;
};

/// How a long run ended.
struct RunReport {
    bool ok = true;
    std::string failure;  ///< empty when ok
    int taps = 0, keys = 0, matches = 0, restarts = 0;
    double seconds = 0;  ///< game time played
    std::vector<Census> samples;
    std::string Json() const;
};

/// The scene objects of one kind, the path of names from their root ("Canvas/Feed/Row"), and
/// their components.
struct KindCount {
    int objects = 0, components = 0;
};
using Kinds = std::map<std::string, KindCount>;

/// The device's scene objects by kind.
Kinds KindsOf(engine::Device& device);

/// A device's counts on the dashboard over its life, each kind held against the count it was first
/// seen at: what is built once when first needed (a screen, a template, a pool) is no growth, and
/// what every match leaves behind is, whether or not the kind was there at the first sample.
class Rise {
public:
    /// Takes a sample; the first one is the level.
    void See(const Census& totals, Kinds kinds);
    /// The first sample.
    const Census& Level() const { return level_; }
    /// The level raised by each kind's rise over its first count, as far as the last two samples
    /// both hold it, so that a passing moment is not growth. The entities outside the scenes
    /// (templates, mostly) rise as one kind. Memory stays the level's: it is the process's.
    Census Now() const;
    /// The kinds that rose most in entities, for a failure's message: "Puff +80, Canvas/Feed/Row +24".
    std::string Most(std::size_t count = 5) const;

private:
    static std::int64_t Outside(const Census& c);
    /// A kind's objects and components over its first count, as the last two samples hold them.
    KindCount Risen(const std::string& kind) const;
    std::int64_t OutsideRisen() const;

    int samples_ = 0;
    Census level_, last_;
    Kinds first_, previous_, latest_;
    std::int64_t outsideFirst_ = 0, outsidePrevious_ = 0;
};

/// How far a count may rise over its earlier level before it counts as growth.
struct GrowthMargin {
    double ratio = 0.05;     ///< of the earlier level
    double objects = 150;    ///< objects, components and entities on top of the ratio
    double rssRatio = 0.15;  ///< of the earlier memory
    double rssMb = 48;       ///< megabytes on top of it
    /// Describes the first count of `later` beyond `earlier`'s margin; empty when none is.
    std::string Exceeded(const Census& earlier, const Census& later) const;
};

struct TapOptions {
    std::uint64_t seed = 1;
    double minutes = 60;         ///< game time
    double warmUpMinutes = 5;    ///< samples before this are not compared
    double sampleSeconds = 30;   ///< at most one sample on the dashboard this often
    double deadEndSeconds = 30;  ///< nothing to press for this long is a dead end
    /// A loading screen up this long is a dead end; past its first seconds the tapper steps in
    /// real time, since the network's time-outs run on the wall clock.
    double loadingSeconds = 30;
    double matchSeconds = 90;  ///< then the tapper leaves the match through the pause menu
    /// Still in a match this long after the tapper began to leave it, with no round ended
    /// meanwhile, is a dead end: longer than a round and its scoreboard.
    double stuckSeconds = 300;
    /// Away from the dashboard in the menus this long, only the ways back (back, close, cancel,
    /// Escape) are tried, and for deadEndSeconds more before it is a dead end.
    double homeSeconds = 120;
    std::filesystem::path picture;  ///< a picture of the screen at a dead end, if set
    GrowthMargin margin;
    std::ostream* log = nullptr;    ///< a line of JSON for every sample and every match, if set
    std::ostream* trace = nullptr;  ///< a line for every tap and key, if set
};

/// Taps through the game on the driver's current device, as TapOptions says.
RunReport Tap(Driver& driver, const TapOptions& options);

struct LoopOptions {
    int matches = 20;
    double playSeconds = 10;  ///< game time in each match before leaving
    GrowthMargin margin{.ratio = 0.03, .objects = 100, .rssRatio = 0.1, .rssMb = 32};
    std::ostream* log = nullptr;
};

/// Enters and leaves offline matches through the screens on the driver's current device.
RunReport LoopMatches(Driver& driver, const LoopOptions& options);

}  // namespace drive
