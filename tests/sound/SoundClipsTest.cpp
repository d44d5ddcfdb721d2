// The generated sounds as the game will load them: every clip path exists, decodes through the
// resource loader, stays under full scale and has the right length; the music loops join their
// start without a seam; effects are evenly loud; notes are in tune; voices sound their group's
// age; and two runs of the generator give identical files.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SignalChecks.h"
#include "WavFile.h"
#include "platform/assets/Resources.h"

extern char** environ;

namespace casita::soundtest {
namespace {

// ---- the clips ------------------------------------------------------------------------------

enum class Kind { Music, Effect, Splash };

struct Clip {
  const char* path;
  Kind kind;
};

constexpr int kNotes = 25;  // two octaves from middle C

// Every clip slot of the clip list, the splash sound and the spare tap sounds.
const std::vector<Clip> kNamedClips = {
    {"Audio/mainMenuMusic", Kind::Music},    {"Audio/gameMusicClip", Kind::Music},
    {"Audio/splash", Kind::Splash},          {"Audio/pickItemClip", Kind::Effect},
    {"Audio/dropItemClip", Kind::Effect},    {"Audio/leaveItemClip", Kind::Effect},
    {"Audio/openDoorClip", Kind::Effect},    {"Audio/closeDoorClip", Kind::Effect},
    {"Audio/openCloseCLip", Kind::Effect},   {"Audio/manClip", Kind::Effect},
    {"Audio/womanClip", Kind::Effect},       {"Audio/boyClip", Kind::Effect},
    {"Audio/girlClip", Kind::Effect},        {"Audio/semillasClip", Kind::Effect},
    {"Audio/regaderaClip", Kind::Effect},    {"Audio/parrillaClip", Kind::Effect},
    {"Audio/columpioClip", Kind::Effect},    {"Audio/camaElasticaClip", Kind::Effect},
    {"Audio/catClip", Kind::Effect},         {"Audio/dogClip", Kind::Effect},
    {"Audio/papeleraClip", Kind::Effect},    {"Audio/Extras/squeak", Kind::Effect},
    {"Audio/Extras/switchClick", Kind::Effect}, {"Audio/Extras/toyHorn", Kind::Effect},
    {"Audio/toboganClip", Kind::Effect},
};

std::string NotePath(int i) { return "Audio/Notes/note_" + std::to_string(i); }

struct ClipCase {
  std::string path;
  Kind kind;
};

std::vector<ClipCase> AllClips() {
  std::vector<ClipCase> all;
  for (const Clip& c : kNamedClips) all.push_back({c.path, c.kind});
  for (int i = 0; i < kNotes; ++i) all.push_back({NotePath(i), Kind::Effect});
  return all;
}

std::string FileOf(const std::string& root, const std::string& path) { return root + "/audio/" + path + ".wav"; }

WavFile Load(const std::string& path) {
  WavFile wav;
  std::string error;
  EXPECT_TRUE(ReadWav(FileOf(CASITA_ASSET_ROOT, path), wav, error)) << path << ": " << error;
  return wav;
}

std::string CaseName(const testing::TestParamInfo<ClipCase>& info) {
  std::string name = info.param.path.substr(info.param.path.find('/') + 1);
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

// ---- every clip -----------------------------------------------------------------------------

constexpr double kCeilingDbfs = -1.0;      // no sample reaches closer to full scale
constexpr double kAudibleDbfs = -30.0;     // a clip peaking lower than this is as good as silent
constexpr double kEdgeLevel = 0.001;       // an effect starts and ends at rest (no click)
constexpr double kLongestEffectSeconds = 1.5;
constexpr double kLongestSplashSeconds = 2.5;
constexpr double kShortestLoopSeconds = 20.0;

class EveryClip : public testing::TestWithParam<ClipCase> {};

TEST_P(EveryClip, IsAValidWavTheGameLoadsWithSoundBelowFullScale) {
  const ClipCase& c = GetParam();
  WavFile wav;
  std::string error;
  ASSERT_TRUE(ReadWav(FileOf(CASITA_ASSET_ROOT, c.path), wav, error)) << error;
  EXPECT_EQ(wav.sampleRate, 44100);
  EXPECT_EQ(wav.bitsPerSample, 16);
  EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << wav.channels;
  ASSERT_GT(wav.Frames(), 0);

  // The game's own loader finds it by resource path and decodes the same samples.
  Resources::SetRoots({CASITA_ASSET_ROOT});
  const auto clip = Resources::LoadAudioClip(c.path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels, wav.channels);
  ASSERT_EQ(clip->frames(), wav.Frames());
  // Its samples come when it is first played; then every frame is there.
  ASSERT_TRUE(EnsureSamples(*clip));
  ASSERT_EQ(clip->frames(), wav.Frames());
  for (std::size_t i = 0; i < wav.samples.size(); i += wav.samples.size() / 64 + 1)
    EXPECT_NEAR(clip->samples[i], wav.samples[i] / 32768.0, 1.0 / 32768.0) << "sample " << i;

  const double peak = PeakDbfs(wav);
  EXPECT_LE(peak, kCeilingDbfs);
  EXPECT_GE(peak, kAudibleDbfs);

  switch (c.kind) {
    case Kind::Music:
      EXPECT_GE(wav.Seconds(), kShortestLoopSeconds);
      break;
    case Kind::Splash:
      EXPECT_LE(wav.Seconds(), kLongestSplashSeconds);
      break;
    case Kind::Effect:
      EXPECT_LT(wav.Seconds(), kLongestEffectSeconds);
      break;
  }
  if (c.kind != Kind::Music) {
    for (int ch = 0; ch < wav.channels; ++ch) {
      const std::vector<double> x = wav.Channel(ch);
      EXPECT_LE(std::abs(x.front()), kEdgeLevel) << "starts with a click";
      EXPECT_LE(std::abs(x.back()), kEdgeLevel) << "is cut off while still sounding";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sound, EveryClip, testing::ValuesIn(AllClips()), CaseName);

// ---- loops ----------------------------------------------------------------------------------

class MusicLoop : public testing::TestWithParam<ClipCase> {};

TEST_P(MusicLoop, EndJoinsStartWithoutAClickOrALevelJump) {
  const WavFile wav = Load(GetParam().path);
  ASSERT_GT(wav.Frames(), 0);
  for (int ch = 0; ch < wav.channels; ++ch) {
    const SampleSeam s = MeasureSampleSeam(wav.Channel(ch));
    EXPECT_LE(s.jump, s.typicalJump) << "channel " << ch;
    EXPECT_LE(s.bend, s.typicalBend) << "channel " << ch;
  }
  // The level may dip before a downbeat, as it does before every bar, but no more than that,
  // and neither side of the loop point fades towards silence.
  const LevelSeam level = MeasureLevelSeam(wav.Mono());
  EXPECT_LE(level.step, level.largestElsewhere + 1.0);
  EXPECT_GE(level.before, level.quiet - 3.0);
  EXPECT_GE(level.after, level.quiet - 3.0);
}

INSTANTIATE_TEST_SUITE_P(Sound, MusicLoop,
                         testing::Values(ClipCase{"Audio/mainMenuMusic", Kind::Music},
                                         ClipCase{"Audio/gameMusicClip", Kind::Music}),
                         CaseName);

// ---- levels, tuning, voices -----------------------------------------------------------------

TEST(SoundLevels, EffectsAreEvenlyLoud) {
  constexpr double kToleranceDb = 4.0;  // around the median: weighting differences, not mistakes
  std::vector<std::pair<std::string, double>> levels;
  for (const ClipCase& c : AllClips())
    if (c.kind != Kind::Music) levels.emplace_back(c.path, GatedRmsDb(Load(c.path).Mono()));
  std::vector<double> sorted;
  for (const auto& [path, db] : levels) sorted.push_back(db);
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  for (const auto& [path, db] : levels) EXPECT_NEAR(db, median, kToleranceDb) << path;
}

TEST(SoundTuning, KeyboardNotesRiseBySemitonesFromMiddleC) {
  constexpr double kToleranceCents = 8.0;
  for (int i = 0; i < kNotes; ++i) {
    const double expected = 261.6256 * std::pow(2.0, i / 12.0);
    const double found = StrongestNear(Load(NotePath(i)).Mono(), expected, 60.0, 0.05, 0.45);
    EXPECT_NEAR(1200.0 * std::log2(found / expected), 0.0, kToleranceCents) << NotePath(i);
  }
}

TEST(SoundVoices, EachGroupSoundsItsAge) {
  struct Case {
    const char* path;
    double lowHz, highHz;  // where the median pitch of the voice must lie
  };
  const Case cases[] = {
      {"Audio/manClip", 90, 180},
      {"Audio/womanClip", 190, 340},
      {"Audio/boyClip", 280, 480},
      {"Audio/girlClip", 330, 560},
  };
  double previous = 0;
  for (const Case& c : cases) {
    const double pitch = MedianPitchHz(Load(c.path).Mono(), 70.0, 800.0);
    EXPECT_GE(pitch, c.lowHz) << c.path;
    EXPECT_LE(pitch, c.highHz) << c.path;
    EXPECT_GT(pitch, previous) << c.path << " should be higher than the group before";
    previous = pitch;
  }
}

// ---- determinism ----------------------------------------------------------------------------

int RunGenerator(const std::string& outDir, const std::string& threads) {
  std::vector<std::string> args = {CASITA_SOUNDGEN, "--out", outDir, "--threads", threads};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SoundGenerator, TwoRunsWriteIdenticalFilesWhateverTheThreads) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("casita-sound-" + std::to_string(::getpid()));
  fs::remove_all(root);
  ASSERT_EQ(RunGenerator((root / "one").string(), "1"), 0);
  ASSERT_EQ(RunGenerator((root / "many").string(), "8"), 0);
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "one")) {
    if (!entry.is_regular_file()) continue;
    const fs::path other = root / "many" / fs::relative(entry.path(), root / "one");
    ASSERT_TRUE(fs::exists(other)) << other;
    EXPECT_TRUE(Bytes(entry.path()) == Bytes(other)) << entry.path();
    ++compared;
  }
  EXPECT_EQ(compared, static_cast<int>(AllClips().size()));
  fs::remove_all(root);
}

}  // namespace
}  // namespace casita::soundtest
