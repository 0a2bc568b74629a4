#pragma once
// ScreenMarkLayer: the HUD's screen pass for pictures and labels that a component places in screen
// pixels each frame instead of laying out widgets of its own (the lock-on launcher's cross-hair,
// candidate and locked markers and its distance label). It sits on a rectangle filling the HUD's
// screen and, after every component's late step, shows one picture or label per mark of every
// enabled launcher, hiding the rest; so a mark lives exactly one frame, as its owner lays it out.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace weapons {
struct ScreenMark;
}

namespace hud {

class ScreenMarkLayer : public engine::Behaviour {
public:
    /// The labels' look; canvas units.
    int labelFontSize = 16;
    engine::Color labelColour = engine::Color::White();

    /// Starts the pass, one run a frame after the late step.
    void OnEnable() override;
    /// Everything it showed goes.
    void OnDisable() override;

    /// Shows `marks` (drawing coordinates: screen pixels, origin top left) and hides what is left
    /// of the pictures and labels shown before.
    void Draw(const std::vector<weapons::ScreenMark>& marks);
    /// Gathers the marks of every enabled launcher and draws them.
    void DrawLaunchers();

    /// What is shown now, for the HUD's own checks: the pictures and the labels in use.
    std::vector<engine::RawImage*> ShownPictures() const;
    std::vector<engine::Text*> ShownLabels() const;

private:
    static engine::Sequence EveryFrame(engine::Ref<ScreenMarkLayer> self);
    engine::RawImage& Picture(std::size_t index);
    engine::Text& Label(std::size_t index);
    /// Places `rt` on the screen rectangle (left, top, width, height) in drawing coordinates.
    void Place(engine::RectTransform& rt, const engine::Rect& drawn) const;

    std::vector<engine::Ref<engine::RawImage>> pictures_;
    std::vector<engine::Ref<engine::Text>> labels_;
    std::size_t picturesShown_ = 0;
    std::size_t labelsShown_ = 0;
    engine::SequenceHandle pass_;
};

}  // namespace hud
