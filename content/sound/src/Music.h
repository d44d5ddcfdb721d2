// The game's music: the title menu's loop, the house's loop and the boot splash jingle. The
// loops are rendered on a circle (notes and the room ringing past the end carry on at the start)
// so that they repeat without a seam.
#pragma once

#include "Dsp.h"

namespace casita::sound {

Buffer MenuMusic(Rng& rng);    // gentle celesta tune over marimba and pad, F major, 105 bpm
Buffer GameMusic(Rng& rng);    // bouncy marimba tune with piano and light percussion, C major, 126 bpm
Buffer SplashJingle(Rng& rng); // a bright "ta-da" for the splash screen

}  // namespace casita::sound
