#pragma once
// ICommand: one operation without arguments or result. Camera-mode and spectator commands, the
// round-end and respawn actions and several HUD text writers implement it.

namespace foundation {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

}  // namespace foundation
