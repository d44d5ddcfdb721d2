// The game's short sound effects, each a mono signal under 1.5 s. Soft edges and rounded tones
// throughout: these are heard again and again by small children.
#pragma once

#include <vector>

#include "Dsp.h"

namespace casita::sound {

std::vector<float> PickUp(Rng& rng);          // a little rising "bloop"
std::vector<float> Drop(Rng& rng);            // a soft thud with two small bounces
std::vector<float> Leave(Rng& rng);           // a light tap and a happy two-note "plink"
std::vector<float> DoorOpen(Rng& rng);        // latch, a gentle squeak, air moving
std::vector<float> DoorClose(Rng& rng);       // air moving, a wooden bump, the latch
std::vector<float> HolderOpenClose(Rng& rng); // a drawer sliding and a wooden tock
std::vector<float> Seeds(Rng& rng);           // seeds pattering out of a paper bag
std::vector<float> Watering(Rng& rng);        // water splashing, with bubbles
std::vector<float> Sizzle(Rng& rng);          // food sizzling in a pan
std::vector<float> Swing(Rng& rng);           // two whooshes and the rope's creak
std::vector<float> Trampoline(Rng& rng);      // a springy "boing"
std::vector<float> SlideDown(Rng& rng);       // a whistle gliding down over the rush of the slide
std::vector<float> Bin(Rng& rng);             // something dropped into a bin, the lid flapping
std::vector<float> Squeak(Rng& rng);          // a squeezed rubber toy
std::vector<float> SwitchClick(Rng& rng);     // a lamp's switch
std::vector<float> ToyHorn(Rng& rng);         // a toy car's "beep beep"

}  // namespace casita::sound
