/*
 * Passes the game's messages to the engine log behind one switch. Each logging call first asks
 * On(), which reads the flag on the single DebugHelper component, finding or creating that
 * component when none is held. DebugHelperData is a separate shared object, loaded from an asset
 * on first use.
 */
#include "game/foundation/debug_helper.h"

#include "engine/core/log.h"

namespace foundation {

engine::Static<std::shared_ptr<DebugHelperData>> DebugHelperData::instance;
engine::Static<engine::Ref<DebugHelper>> DebugHelper::_instance;

// Falls back to a default-built object when the asset does not load, so the reference is always
// valid. The fallback is kept as well, and later calls do not try the asset again.
DebugHelperData& DebugHelperData::Instance() {
    std::shared_ptr<DebugHelperData>& held = instance;
    if (!held) held = engine::Device::Current().Assets().Load<DebugHelperData>("DebugHelperAsset");
    if (!held) held = std::make_shared<DebugHelperData>();
    return *held;
}

void DebugHelper::Awake() {
    scriptList = DebugHelperData::ScriptNames();
    allowanceList = DebugHelperData::AllowanceList();
}

// Prefers a component already in the scene, whose switch may have been set there, and creates one
// only if none is found. A plain log call can therefore add an object to the scene.
DebugHelper& DebugHelper::Instance() {
    engine::Ref<DebugHelper>& held = _instance;
    if (!held) {
        if (DebugHelper* found = engine::FindObjectOfType<DebugHelper>()) {
            held = found;
        } else {
            held = &engine::SceneObject::Create("DebugHelper").AddComponent<DebugHelper>();
        }
    }
    return *held;
}

namespace {
// Off the main thread there is no device, and so no scene switch to read: the message goes out.
bool On() { return !engine::Device::CurrentOrNull() || DebugHelper::Instance().isDebugLogEnabled; }
std::string WithScript(std::string_view message, std::string_view script) {
    return std::string(message) + " : " + std::string(script);
}
// A null context is allowed and leaves the message without a name.
std::string WithContext(std::string_view message, const engine::SceneObject* context) {
    return context ? std::string(message) + " (" + context->Name() + ")" : std::string(message);
}
}  // namespace

void DebugHelper::Log(std::string_view message) {
    // The message is an argument and not the format string, so braces inside it are printed as
    // they stand.
    if (On()) engine::Log::Info("{}", message);
}
void DebugHelper::LogWarning(std::string_view message) {
    if (On()) engine::Log::Warning("{}", message);
}
void DebugHelper::LogError(std::string_view message) {
    if (On()) engine::Log::Error("{}", message);
}
void DebugHelper::LogException(const std::exception& e) {
    if (On()) engine::Log::Error("{}", e.what());
}
void DebugHelper::LogWarning(std::string_view message, const engine::SceneObject* context) {
    if (On()) engine::Log::Warning("{}", WithContext(message, context));
}
void DebugHelper::LogError(std::string_view message, const engine::SceneObject* context) {
    // The text is put together only after On() agrees, so a switched-off log builds no strings
    // here.
    if (On()) engine::Log::Error("{}", WithContext(message, context));
}
void DebugHelper::LogWarning(std::string_view message, std::string_view scriptName) {
    if (On()) engine::Log::Warning("{}", WithScript(message, scriptName));
}
void DebugHelper::LogError(std::string_view message, std::string_view scriptName) {
    if (On()) engine::Log::Error("{}", WithScript(message, scriptName));
}

}  // namespace foundation
