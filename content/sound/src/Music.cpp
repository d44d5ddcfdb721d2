// The game's music loops and the splash jingle (see Music.h).
#include "Music.h"

#include <map>
#include <tuple>

#include "Instruments.h"
#include "Reverb.h"

namespace casita::sound {
namespace {

// ---- types ----------------------------------------------------------------------------------

struct MelodyNote {
  int midi;      // 0 = rest
  double beats;  // length until the next note
};

struct Chord {
  int bassRoot;  // MIDI note the bass plays as root
  bool minor;
  int Third() const { return minor ? 3 : 4; }
};

constexpr double kTimingJitterSeconds = 0.003;  // a player's hands, not a sequencer's
constexpr double kVelocityJitter = 0.06;

// Places notes on a beat grid of a looping stereo buffer, with a touch of human looseness.
class Timeline {
 public:
  Timeline(Buffer& out, int framesPerBeat, Rng& rng) : out_(out), framesPerBeat_(framesPerBeat), rng_(rng) {}

  int FramesPerBeat() const { return framesPerBeat_; }
  void Add(const std::vector<float>& note, double beat, double gain, double pan) {
    const int jitter = Frames(kTimingJitterSeconds * rng_.Bipolar());
    // The first downbeat stays exactly on the loop point, so the seam falls just before the
    // soft attacks that open the loop rather than in the middle of one.
    const int start = static_cast<int>(std::lround(beat * framesPerBeat_)) + (beat == 0.0 ? 0 : jitter);
    out_.AddMono(note, start, gain * (1.0 + kVelocityJitter * rng_.Bipolar()), pan);
  }

 private:
  Buffer& out_;
  int framesPerBeat_;
  Rng& rng_;
};

// Notes are rendered once per distinct pitch and length and reused: a loop repeats itself a lot.
class NoteCache {
 public:
  explicit NoteCache(Rng& rng) : rng_(rng) {}
  const std::vector<float>& Piano(int midi, double hold, double total) {
    return Get('p', midi, hold, [&] { return PianoNote(midi, 0.6, hold, total, rng_); });
  }
  const std::vector<float>& Marimba(int midi) { return Get('m', midi, 0, [&] { return MarimbaNote(midi, 1.0, rng_); }); }
  const std::vector<float>& Bell(int midi) { return Get('b', midi, 0, [&] { return BellNote(midi, 1.0); }); }
  const std::vector<float>& Bass(int midi, double hold) { return Get('B', midi, hold, [&] { return BassNote(midi, 1.0, hold); }); }
  const std::vector<float>& Pad(int midi, double hold) { return Get('P', midi, hold, [&] { return PadNote(midi, 1.0, hold); }); }

 private:
  template <typename Make>
  const std::vector<float>& Get(char kind, int midi, double hold, Make make) {
    const auto key = std::make_tuple(kind, midi, std::lround(hold * 1000));
    auto it = notes_.find(key);
    if (it == notes_.end()) it = notes_.emplace(key, make()).first;
    return it->second;
  }
  Rng& rng_;
  std::map<std::tuple<char, int, long>, std::vector<float>> notes_;
};

// ---- helpers --------------------------------------------------------------------------------

// The chord's pitch class placed in [low, low + 12).
int PlaceAbove(int pitch, int low) { return low + (((pitch - low) % 12) + 12) % 12; }

void AddMelody(Timeline& tl, const std::vector<MelodyNote>& melody, double gain, double pan,
               const std::vector<float>& (*voice)(NoteCache&, int), NoteCache& cache) {
  double beat = 0;
  for (const MelodyNote& n : melody) {
    if (n.midi > 0) tl.Add(voice(cache, n.midi), beat, gain, pan);
    beat += n.beats;
  }
}

const std::vector<float>& BellVoice(NoteCache& c, int midi) { return c.Bell(midi); }
const std::vector<float>& MarimbaVoice(NoteCache& c, int midi) { return c.Marimba(midi); }
const std::vector<float>& HighBellVoice(NoteCache& c, int midi) { return c.Bell(midi + 12); }

// What every loop is written with: the circular stereo buffer, its beat grid and its notes.
struct LoopSession {
  Buffer out;
  Timeline tl;
  NoteCache cache;
  double beatSeconds;
  LoopSession(std::size_t bars, int framesPerBeat, Rng& rng)
      : out(2, static_cast<int>(bars) * 4 * framesPerBeat, true), tl(out, framesPerBeat, rng), cache(rng),
        beatSeconds(static_cast<double>(framesPerBeat) / kSampleRate) {}
};

// ---- menu -----------------------------------------------------------------------------------

const std::vector<Chord> kMenuChords = {
    {41, false}, {38, true}, {46, false}, {36, false},  // F  Dm Bb C
    {41, false}, {45, true}, {46, false}, {48, false},  // F  Am Bb C  (the bass climbs)
    {38, true},  {34, false}, {41, false}, {36, false}, // Dm Bb F  C
};

const std::vector<MelodyNote> kMenuMelody = {
    {81, 1}, {84, 1}, {81, .5}, {79, .5}, {77, 1},
    {81, 1.5}, {79, .5}, {77, 1}, {74, 1},
    {74, .5}, {77, .5}, {82, 1}, {81, .5}, {79, .5}, {77, 1},
    {76, 1}, {79, 1}, {84, 2},
    {81, 1}, {84, 1}, {81, .5}, {79, .5}, {77, 1},
    {76, 1.5}, {74, .5}, {72, 1}, {76, 1},
    {86, 1}, {84, .5}, {82, .5}, {81, 1}, {79, 1},
    {79, 3}, {0, 1},
    {77, .5}, {81, .5}, {86, 1}, {84, 1}, {81, 1},
    {82, 1.5}, {81, .5}, {79, 1}, {77, 1},
    {81, 1}, {79, .5}, {77, .5}, {84, 2},
    {79, 1}, {76, .5}, {77, .5}, {79, 2},
};

}  // namespace

Buffer MenuMusic(Rng& rng) {
  constexpr int kFramesPerBeat = 25200;  // 105 bpm at 44.1 kHz, exactly
  LoopSession s(kMenuChords.size(), kFramesPerBeat, rng);
  auto& [out, tl, cache, beatSeconds] = s;

  for (std::size_t bar = 0; bar < kMenuChords.size(); ++bar) {
    const Chord& c = kMenuChords[bar];
    const double b0 = 4.0 * bar;
    // Bass, legato: root, then fifth and octave to walk into the next bar.
    tl.Add(cache.Bass(c.bassRoot, 2.0 * beatSeconds), b0, 0.45, 0.0);
    tl.Add(cache.Bass(c.bassRoot + 7, 1.0 * beatSeconds), b0 + 2, 0.36, 0.0);
    tl.Add(cache.Bass(c.bassRoot + 12, 1.0 * beatSeconds), b0 + 3, 0.32, 0.0);
    // Marimba: the chord broken in eighths, up and back down.
    const int r = PlaceAbove(c.bassRoot, 53);
    const int tones[5] = {r, r + c.Third(), r + 7, r + 12, r + 12 + c.Third()};
    constexpr int kPattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int e = 0; e < 8; ++e)
      tl.Add(cache.Marimba(tones[kPattern[e]]), b0 + 0.5 * e, e % 2 == 0 ? 0.30 : 0.22, -0.35);
    // Pad: the triad held through the bar, spread across the stereo field.
    const int p = PlaceAbove(c.bassRoot, 55);
    tl.Add(cache.Pad(p, 3.9 * beatSeconds), b0, 0.10, -0.6);
    tl.Add(cache.Pad(p + c.Third(), 3.9 * beatSeconds), b0, 0.085, 0.6);
    tl.Add(cache.Pad(p + 7, 3.9 * beatSeconds), b0, 0.085, 0.0);
    // A soft shaker on the off-beats.
    for (int k = 0; k < 4; ++k) tl.Add(ShakerHit(1.0, rng), b0 + k + 0.5, 0.10, 0.5);
  }
  AddMelody(tl, kMenuMelody, 0.42, 0.2, BellVoice, cache);
  AddRoom(out, {0.7, 0.4, 0.16});
  return std::move(out);
}

// ---- game -----------------------------------------------------------------------------------

namespace {

const std::vector<Chord> kGameChords = {
    {36, false}, {43, false}, {45, true},  {41, false},  // C  G  Am F
    {36, false}, {41, false}, {43, false}, {36, false},  // C  F  G  C
    {41, false}, {43, false}, {40, true},  {45, true},   // F  G  Em Am
    {38, true},  {43, false}, {36, false}, {43, false},  // Dm G  C  G
};

const std::vector<MelodyNote> kGameMelody = {
    {76, .5}, {79, .5}, {84, 1}, {79, .5}, {76, .5}, {79, 1},
    {74, .5}, {79, .5}, {83, 1}, {81, .5}, {79, .5}, {74, 1},
    {84, .5}, {83, .5}, {81, 1}, {76, 1}, {81, 1},
    {81, .5}, {79, .5}, {77, 2}, {0, 1},
    {76, .5}, {79, .5}, {84, 1}, {79, .5}, {76, .5}, {79, 1},
    {81, 1}, {84, 1}, {81, .5}, {79, .5}, {77, 1},
    {79, .5}, {81, .5}, {83, 1}, {86, 1}, {83, 1},
    {84, 2}, {79, .5}, {76, .5}, {72, 1},
    {77, .5}, {81, .5}, {84, 1}, {81, 1}, {77, 1},
    {79, .5}, {83, .5}, {86, 1}, {83, 1}, {79, 1},
    {76, .5}, {79, .5}, {83, 1}, {81, .5}, {79, .5}, {76, 1},
    {81, 1.5}, {79, .5}, {76, 1}, {72, 1},
    {74, .5}, {77, .5}, {81, 1}, {77, .5}, {81, .5}, {86, 1},
    {83, 1}, {81, .5}, {83, .5}, {79, 2},
    {88, 1}, {86, .5}, {84, .5}, {79, 1}, {76, 1},
    {86, 1}, {83, .5}, {81, .5}, {79, .5}, {77, .5}, {74, 1},
};

}  // namespace

Buffer GameMusic(Rng& rng) {
  constexpr int kFramesPerBeat = 21000;  // 126 bpm at 44.1 kHz, exactly
  LoopSession s(kGameChords.size(), kFramesPerBeat, rng);
  auto& [out, tl, cache, beatSeconds] = s;

  for (std::size_t bar = 0; bar < kGameChords.size(); ++bar) {
    const Chord& c = kGameChords[bar];
    const double b0 = 4.0 * bar;
    // Bass: bouncing between root, octave and fifth.
    constexpr int kBassSteps[4] = {0, 12, 7, 12};
    for (int k = 0; k < 4; ++k)
      tl.Add(cache.Bass(c.bassRoot + kBassSteps[k], 0.45 * beatSeconds), b0 + k, k == 0 ? 0.55 : 0.42, 0.0);
    // Piano: short chords on the off-beats.
    const int r = PlaceAbove(c.bassRoot, 59);
    for (int k = 0; k < 4; ++k)
      for (const int tone : {r, r + c.Third(), r + 7})
        tl.Add(cache.Piano(tone, 0.28 * beatSeconds, 0.6), b0 + k + 0.5, 0.45, -0.3);
    // Percussion: soft kick, woodblock answer, shaker eighths.
    tl.Add(SoftKick(1.0), b0, 0.40, 0.0);
    tl.Add(SoftKick(1.0), b0 + 2, 0.32, 0.0);
    tl.Add(Woodblock(880.0, 1.0, rng), b0 + 1, 0.16, -0.45);
    tl.Add(Woodblock(1040.0, 1.0, rng), b0 + 3, 0.14, -0.45);
    for (int e = 0; e < 8; ++e) tl.Add(ShakerHit(1.0, rng), b0 + 0.5 * e, e % 2 ? 0.12 : 0.07, 0.5);
  }
  AddMelody(tl, kGameMelody, 0.50, 0.15, MarimbaVoice, cache);
  AddMelody(tl, kGameMelody, 0.10, 0.45, HighBellVoice, cache);  // a glint an octave up
  AddRoom(out, {0.6, 0.45, 0.12});
  return std::move(out);
}

// ---- splash ---------------------------------------------------------------------------------

Buffer SplashJingle(Rng& rng) {
  Buffer out(2, Frames(2.0));
  NoteCache cache(rng);
  const int arpeggio[4] = {72, 76, 79, 84};  // C E G C, rising
  for (int k = 0; k < 4; ++k) {
    const int start = Frames(0.085 * k);
    out.AddMono(cache.Bell(arpeggio[k]), start, 0.5, -0.3 + 0.2 * k);
    out.AddMono(cache.Marimba(arpeggio[k] - 12), start, 0.35, 0.3 - 0.2 * k);
  }
  const int landing = Frames(0.34);
  for (const int tone : {72, 76, 79}) out.AddMono(cache.Piano(tone, 1.2, 1.6), landing, 0.45, 0.0);
  out.AddMono(cache.Bass(48, 0.9), landing, 0.5, 0.0);
  const int sparkle[3] = {88, 91, 96};  // E G C up high: the glitter on top
  for (int k = 0; k < 3; ++k) out.AddMono(cache.Bell(sparkle[k]), landing + Frames(0.12 + 0.06 * k), 0.18, 0.5 - 0.5 * k);
  AddRoom(out, {0.7, 0.4, 0.2});
  // Let the room ring down without a cut.
  for (int i = 0; i < out.frames; ++i) {
    const double fade = 1.0 - SmoothStep((static_cast<double>(i) / kSampleRate - 1.6) / 0.4);
    for (int c = 0; c < 2; ++c) out.At(i, c) *= static_cast<float>(fade);
  }
  return out;
}

}  // namespace casita::sound
