/*
 * Polls the capture key once per update and, on a press, saves the screen under a name built from
 * the current index, plays the sound through the cached source and advances the index.
 */
#include "game/foundation/ui/screen_cap.h"

#include <system_error>

#include "engine/core/device.h"
#include "engine/input/input.h"
#include "engine/render/screenshot.h"
#include "game/foundation/debug_helper.h"

namespace foundation {

void ScreenCap::Start() {
    if (_captureSound && !CachedAudioSource()) {
        auto& source = Object().AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        SetCachedAudioSource(&source);
    }
}

std::string ScreenCap::OutputCaptureFileTitle() const {
    std::string number = std::to_string(_index);
    // 7 becomes "07" and 123 stays as it is. The size test also keeps the unsigned subtraction
    // from wrapping at three digits.
    if (number.size() < 2) number.insert(0, 2 - number.size(), '0');
    return _fileTitle + number + ".png";
}

std::filesystem::path ScreenCap::Folder() { return engine::Device::Current().ProfileFolder() / kFolder; }

void ScreenCap::Update() {
    if (!engine::Input::GetKeyDown(_captureKey)) return;
    std::error_code error;
    // The error_code overload does not throw when the folder cannot be made, so the capture is
    // still attempted.
    std::filesystem::create_directories(Folder(), error);
    if (!engine::Screenshot::Capture(Folder() / OutputCaptureFileTitle()))
        DebugHelper::LogWarning("the screenshot could not be saved", "ScreenCap");
    if (engine::AudioSource* source = CachedAudioSource(); source && _captureSound) source->PlayOneShot(_captureSound);
    // Advances after a failed save too, so the numbers on disk can have gaps.
    ++_index;
}

}  // namespace foundation
