#pragma once
// The game's sounds that no single screen or gun owns, and the one call that puts every sound of
// the game in the device's audio library: the match's tune, the kill chime, the win fanfare, the
// menu's confirm and level-up, besides the guns', the loading screen's and the panels' own.

#include "engine/kit/synth.h"

namespace engine {
class Device;
}

namespace content {

/// The in-match tune: a driving loop of about half a minute in A minor, warm pads and a pulsing
/// bass under drums, that wraps round without a seam.
engine::synth::Signal MatchMusic();

/// Adds every sound of the game to the device's library (ids already there are kept). Clips are
/// rendered when they first play.
void RegisterSounds(engine::Device& device);

}  // namespace content
