#pragma once
// lobby::GameManager: the menu-side store of the match settings the lobby screens choose.

#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace lobby {

enum class RoomType : int { Public = 0, Private = 1 };

class GameManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<GameManager>> Instance;

    /// Whether the relay room is open to anyone; in a public room a client adds a bot of its own.
    RoomType roomtype = RoomType::Public;

    void Awake() override {
        if (!Instance.Get().Get()) Instance = this;
    }

    const std::string& Mazename() const { return mazeName_; }
    // TODO: issue 10 also copies the name into the match-side settings (GameStartData's MazeName)
    // and into the LAN broadcast record.
    /// Stores the maze name.
    void SetMazename(const std::string& name) { mazeName_ = name; }

private:
    std::string mazeName_;
};

}  // namespace lobby
