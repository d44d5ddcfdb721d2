// Where the mixer's sound goes: the sound card through SDL, or nowhere. The factory tries the
// device and falls back to the null output, saying why in one log line; with the null output
// the world advances the audio sources by game time, so "is playing" behaves the same.
//
//   auto audio = OpenAudioOutput({.headless = opts.headless});
//   audio->Attach(world);            // once per world
//   ... world.Step(dt); audio->Frame(world); ...
#pragma once

#include <memory>
#include <string>

#include "platform/audio/Mixer.h"

namespace casita {

class World;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // "sdl:<driver>" or "null".
  virtual std::string name() const = 0;
  // True when nothing plays the sources, so the world moves them by game time.
  virtual bool advancesByGameTime() const = 0;
  // Main thread, after each World::Step: hand the device's progress to the sources and back.
  virtual void Frame(World& world) = 0;

  // Tells the world who moves its sources' playheads.
  void Attach(World& world) const;
};

// Plays nothing; the world advances the sources by game time.
class NullAudioOutput final : public AudioOutput {
 public:
  std::string name() const override { return "null"; }
  bool advancesByGameTime() const override { return true; }
  void Frame(World&) override {}
};

struct AudioOutputOptions {
  bool headless = false;      // never open a device
  AudioFormat format{};       // asked of the device; it may give another rate or channel count
  // Take SDL's "dummy" driver as a device (tests: its thread pulls sound at the card's pace).
  bool acceptSilentDrivers = false;
};

// The device when one can be opened (SDL's own "dummy" and "disk" drivers do not count as
// one), else the null output with one log line "audio: ... running silent".
std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioOutputOptions& options);

}  // namespace casita
