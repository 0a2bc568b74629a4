#pragma once
// lobby::GameManager: the menu-side store of the match settings the lobby screens choose (game
// mode, public or private room, maze); writing the maze name also sets the match settings and the
// LAN advertisement.

#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/match/game_mode_manager.h"

namespace lobby {

enum class RoomType : int { Public = 0, Private = 1 };

/// The mazes by number.
enum class MazeType : int {
    canyon = 1,
    desert = 2,
    oilrig = 3,
    industry = 4,
    snow = 5,
    military = 6,
    arabic = 7,
    warehouse = 8,
    hangar = 9,
    dockyard = 10,
    venice = 11,
    bunker = 12,
};
/// How many mazes there are: they are numbered from 1 without gaps.
inline constexpr int kMazeTypeCount = static_cast<int>(MazeType::bunker);

class GameManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<GameManager>> Instance;

    /// The mode of the room to create or join.
    match::GameMode gametype = match::GameMode::DeathMatch;
    /// Whether the relay room is open to anyone; in a public room a client adds a bot of its own.
    RoomType roomtype = RoomType::Public;
    MazeType mazeType = MazeType::warehouse;  ///< logged by the map screen's Create button
    bool isMazeFilterEnable = false;          ///< rooms then carry the property "maze"

    /// The first store becomes Instance.
    void Awake() override {
        if (!Instance.Get().Get()) Instance = this;
    }
    /// The instance plans the come-back reminders 2 s later and again at each language change.
    void Start() override;

    const std::string& Mazename() const { return mazeName_; }
    /// Stores the maze name and copies it into the match settings (GameStartData's MazeName) and
    /// into the LAN advertisement, unchecked.
    void SetMazename(const std::string& name);

    /// Add the decimal amount to the saved gold, cash, or both; text that is not a decimal integer
    /// throws std::invalid_argument before the amount concerned changes.
    void SetGameGoldCurrency(const std::string& gold);
    void SetGameCashCurrency(const std::string& cash);
    void SetGameCurrency(const std::string& gold, const std::string& cash);

private:
    static engine::Sequence ScheduleReminders();
    std::string mazeName_;
    bool scheduled_ = false;
};

}  // namespace lobby
