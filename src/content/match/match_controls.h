#pragma once
// The match's on-screen controls: the movement stick, the look pad, jump, crouch and the camera
// view button. Keyboard and mouse stand in for them while they are shown.
// TODO: issue 8 moves these into the in-match HUD with its fire, aim, reload and weapon buttons.

namespace content::matchscene {

void BuildMatchControls();

}  // namespace content::matchscene
