// Vocal sounds by formant synthesis: a glottal source (harmonics with a falling tilt, vibrato
// and a little jitter) shaped by the resonances of a vocal tract that moves between vowels,
// plus breath noise through the same resonances. Characters, the cat and the dog use it.
#pragma once

#include <vector>

#include "Dsp.h"

namespace casita::sound {

std::vector<float> ManVoice(Rng& rng);    // a warm, low "oh-ho!"
std::vector<float> WomanVoice(Rng& rng);  // a bright "ah-ha!"
std::vector<float> BoyVoice(Rng& rng);    // a cheerful "yay!"
std::vector<float> GirlVoice(Rng& rng);   // a giggle, "hee-hee-hee-hee"
std::vector<float> CatMeow(Rng& rng);     // a kitten's "mee-ow"
std::vector<float> DogBark(Rng& rng);     // two friendly "wuf"s

}  // namespace casita::sound
