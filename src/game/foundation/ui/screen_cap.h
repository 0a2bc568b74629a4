#pragma once
// A capture tool: each press of its key saves a numbered picture of the screen ("SceenGrab00.png",
// "SceenGrab01.png", ...) in the profile's "Screenshots" folder, with a shutter sound when one is
// set. The numbers start at 0 for each new object.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"

namespace foundation {

class ScreenCap : public BehaviourBase {
public:
    static constexpr const char* kFolder = "Screenshots";

    int _index = 0;                   ///< number of the next file
    std::string _captureKey = "F12";  ///< key name that takes a picture
    std::string _fileTitle = "SceenGrab";
    std::shared_ptr<engine::AudioClip> _captureSound;  ///< played once per picture; optional

    void Start() override;
    void Update() override;

    /// `_fileTitle`, the number in at least two digits, ".png".
    std::string OutputCaptureFileTitle() const;
    /// Where the pictures go.
    static std::filesystem::path Folder();
};

}  // namespace foundation
