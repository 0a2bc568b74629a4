#pragma once
// The game's one way to the log: every message passes through here and reaches the engine's log
// only while the switch is on. Errors that the game catches are reported this way and the
// operation is skipped. A message from a thread that runs no device has no switch to read and is
// written as it is.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/scene/object.h"

namespace foundation {

/// The logging data asset ("DebugHelperAsset"): script names and one flag each, copied into every
/// DebugHelper that is created and read by nothing else.
class DebugHelperData : public engine::Asset {
public:
    std::vector<std::string> scriptNames;
    std::vector<bool> allowanceList;

    /// The asset, loaded on first use; an empty one in memory when the resource is missing.
    static DebugHelperData& Instance();
    static std::vector<std::string>& ScriptNames() { return Instance().scriptNames; }
    static std::vector<bool>& AllowanceList() { return Instance().allowanceList; }
    void Save() {}

private:
    static engine::Static<std::shared_ptr<DebugHelperData>> instance;
};

class DebugHelper : public engine::Behaviour {
public:
    bool isDebugLogEnabled = true;  ///< a scene copy may carry it switched off; no code changes it
    std::vector<std::string> scriptList;
    std::vector<bool> allowanceList;

    void Awake() override;

    /// The live instance; else the first active one in the loaded scenes; else a new scene object
    /// "DebugHelper" with the switch on.
    static DebugHelper& Instance();

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
    static void LogWarning(std::string_view message, const engine::SceneObject* context);
    static void LogError(std::string_view message, const engine::SceneObject* context);
    /// Writes message + " : " + scriptName.
    static void LogWarning(std::string_view message, std::string_view scriptName);
    static void LogError(std::string_view message, std::string_view scriptName);

private:
    static engine::Static<engine::Ref<DebugHelper>> _instance;
};

}  // namespace foundation
