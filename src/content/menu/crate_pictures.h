#pragma once
// The crate pictures shared by the crate panel and the crate popup: a wooden crate seen from above
// and to the side, in each crate's paint, in four frames of its lid lifting.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
}

namespace content::menu {

/// Frames of the opening, 1 (shut) to 4 (lid raised, light spilling out).
constexpr int kCrateFrames = 4;

/// Registers "CrateUi/" + colour + frame for every crate colour ("Gold", "Yellow", "Green", "Blue").
void RegisterCratePictures();
/// The asset path of a frame.
std::string CratePicture(const std::string& colour, int frame);

/// On the crate popup: while the popup plays, the crate panel's picture of the crate it opens is
/// hidden, so that the opening crate is the only one of its paint on the screen.
class CrateStandIn : public engine::Behaviour {
public:
    /// The panel's shut crates; the one whose frame is the popup's colour stands aside.
    std::vector<engine::Ref<engine::Image>> panelPictures;

    /// Reads the colour from the popup on its object, which sets it before showing.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::SceneObject> hidden_;
};

}  // namespace content::menu
