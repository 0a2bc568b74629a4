#pragma once
// The tutorial's own screen, built under the tutorial's object so that the end of the match takes
// it away with it: the look pad, the movement stick, the fire and grenade buttons, the pickup menu,
// the eleven instruction panels with their pointers, and the arrow over the current target with
// its two edge arrows. All are wired into `tutorial`; everything but the screen itself starts
// hidden, as the lessons show each piece in turn.

namespace engine {
class Transform;
}
namespace bots {
class TutorialGamePlay;
}

namespace content::tutorial {

/// Builds the screen under `parent` and wires it into `tutorial`.
void BuildTutorialHud(bots::TutorialGamePlay& tutorial, engine::Transform& parent);

/// The two overlays placed over the scoreboard at the end (the double-reward lesson and the next
/// button), made once per device; each has its button at its first child's first child.
void WireScoreboardOverlays(bots::TutorialGamePlay& tutorial);

}  // namespace content::tutorial
