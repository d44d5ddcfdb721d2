// The list of clips the sound generator makes (see Catalogue.h).
#include "Catalogue.h"

#include "Effects.h"
#include "Instruments.h"
#include "Music.h"
#include "Voices.h"

namespace casita::sound {
namespace {

using MonoMaker = std::vector<float> (*)(Rng&);

// Adapts a maker of bare mono samples to the clip interface, which expects a Buffer. Nothing is
// synthesised here: the callback holds just the function pointer and runs it when the clip is
// made. The sample count has to be read for the one-channel buffer before the vector is moved into
// it.
ClipSpec Effect(std::string path, MonoMaker make) {
  return {std::move(path), ClipKind::Effect, [make](Rng& rng) {
            std::vector<float> mono = make(rng);
            Buffer b(1, static_cast<int>(mono.size()));
            b.samples = std::move(mono);
            return b;
          }};
}

constexpr double kNoteSeconds = 1.4;
constexpr double kNoteVelocity = 0.75;

}  // namespace

// Music and the splash jingle are listed directly because they need no mono wrapping; the other
// named clips go through Effect.
std::vector<ClipSpec> Catalogue() {
  std::vector<ClipSpec> clips = {
      {"Audio/mainMenuMusic", ClipKind::Music, MenuMusic},
      {"Audio/gameMusicClip", ClipKind::Music, GameMusic},
      {"Audio/splash", ClipKind::Effect, SplashJingle},
      Effect("Audio/pickItemClip", PickUp),
      Effect("Audio/dropItemClip", Drop),
      Effect("Audio/leaveItemClip", Leave),
      Effect("Audio/openDoorClip", DoorOpen),
      Effect("Audio/closeDoorClip", DoorClose),
      Effect("Audio/openCloseCLip", HolderOpenClose),
      Effect("Audio/manClip", ManVoice),
      Effect("Audio/womanClip", WomanVoice),
      Effect("Audio/boyClip", BoyVoice),
      Effect("Audio/girlClip", GirlVoice),
      Effect("Audio/semillasClip", Seeds),
      Effect("Audio/regaderaClip", Watering),
      Effect("Audio/parrillaClip", Sizzle),
      Effect("Audio/columpioClip", Swing),
      Effect("Audio/camaElasticaClip", Trampoline),
      Effect("Audio/catClip", CatMeow),
      Effect("Audio/dogClip", DogBark),
      Effect("Audio/papeleraClip", Bin),
      Effect("Audio/toboganClip", SlideDown),
      // Spare clips for objects that sound when tapped.
      Effect("Audio/Extras/squeak", Squeak),
      Effect("Audio/Extras/switchClick", SwitchClick),
      Effect("Audio/Extras/toyHorn", ToyHorn),
  };
  for (int i = 0; i < kNoteCount; ++i) {
    // File numbers count from zero while the pitch rises a semitone per step, so note_0 is
    // kFirstNoteMidi. The pitch is captured by value because the callback outlives the loop.
    // Effect cannot be used here, as its plain function pointer has no room for a pitch.
    const int midi = kFirstNoteMidi + i;
    clips.push_back({"Audio/Notes/note_" + std::to_string(i), ClipKind::Effect, [midi](Rng& rng) {
                       std::vector<float> mono = PianoNote(midi, kNoteVelocity, kNoteSeconds, kNoteSeconds, rng);
                       Buffer b(1, static_cast<int>(mono.size()));
                       b.samples = std::move(mono);
                       return b;
                     }});
  }
  return clips;
}

}  // namespace casita::sound
