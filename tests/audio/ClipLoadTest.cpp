// Sound clips from files know their length from the header and get their samples when first
// played through the mixer; with no device nothing is decoded and sources still end on time.
// A file the header reader does not take for sure is decoded at once, as before; a file that
// no longer decodes stops its source with a log line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "support/TestWorld.h"

namespace casita {
namespace {

// Low byte first, the order WAV files use: 0x1234 goes out as 34 12. Bits above the lowest 16 are
// dropped, which Put32 relies on for its high half.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
// Copies exactly four characters, so the tag must have at least that many; the terminating zero
// stays out.
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A WAV file of `frames` frames: sample k of channel c is (k * 37 + c * 1000) % 20000 - 10000 at
// 16 bits, or the same scaled to 8 bits; an extra chunk before the data when asked.
std::vector<uint8_t> Wav(int rate, int channels, int bits, int frames, int format = 1, bool extraChunk = false) {
  std::vector<uint8_t> data;
  for (int k = 0; k < frames; ++k)
    for (int c = 0; c < channels; ++c) {
      const int v = (k * 37 + c * 1000) % 20000 - 10000;
      // v runs from -10000 to 9999. Going through int16_t keeps the two's complement bits: -10000
      // becomes 0xD8F0, stored as F0 D8. The 8-bit form is unsigned around 128, so the same v
      // gives 128 - 39 = 89.
      if (bits == 16) Put16(data, static_cast<uint16_t>(static_cast<int16_t>(v)));
      else data.push_back(static_cast<uint8_t>(128 + v / 256));
    }
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // filled below
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, format);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * channels * bits / 8);
  Put16(b, channels * bits / 8);
  Put16(b, bits);
  if (extraChunk) {
    PutTag(b, "LIST");
    // The size says 5 while six bytes follow, because RIFF pads chunks to an even length without
    // counting the pad. A reader that skips just 5 bytes lands on the pad and misses the data tag.
    Put32(b, 5);
    b.insert(b.end(), {'a', 'b', 'c', 'd', 'e', 0});  // odd size, padded
  }
  PutTag(b, "data");
  Put32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  // Must come after the last append. The RIFF size leaves out its own tag and size field: 500 mono
  // 16-bit frames make 1044 bytes, so 1036 is stored.
  const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return b;
}

// Repeats the formula in Wav, so the two must change together. The integer division matters at 8
// bits: frame 0 of channel 0 is -10000 / 256 = -39, then -39 / 128 = -0.3046875.
float Expected(int k, int c, int bits) {
  const int v = (k * 37 + c * 1000) % 20000 - 10000;
  return bits == 16 ? static_cast<float>(v) / 32768.0f : static_cast<float>(v / 256) / 128.0f;
}

// Points the resource roots at a temporary folder for one test, so a file written as "Beep" loads
// as "Audio/Beep".
class ClipLoadTest : public test::TestWorld {
 protected:
  ClipLoadTest() {
    // The process id keeps test processes running at the same time out of one another's folder.
    dir_ = std::filesystem::temp_directory_path() / ("casita-clipload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "audio/Audio");
    oldRoots_ = Resources::Roots();
    Resources::SetRoots({dir_.string()});
  }
  ~ClipLoadTest() override {
    // Two tests load "Audio/Beep" with different lengths, so a clip kept from one must not reach
    // the other.
    Resources::ClearCache();
    Resources::SetRoots(oldRoots_);
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto file = dir_ / "audio/Audio" / (name + ".wav");
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a test loads the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return file;
  }

  std::filesystem::path dir_;
  std::vector<std::string> oldRoots_;
};

struct ClipCase {
  const char* name;
  int rate, channels, bits, frames;
  bool extraChunk;
};

const ClipCase kClips[] = {
    {"Mono16", 44100, 1, 16, 4410, false},
    {"Stereo16", 22050, 2, 16, 3001, false},
    {"Mono8", 8000, 1, 8, 999, false},
    {"AfterAnOddChunk", 44100, 2, 16, 500, true},
};

TEST_F(ClipLoadTest, ALoadedClipKnowsItsLengthAndDecodesTheSameSamplesWhenAsked) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    Write(c.name, Wav(c.rate, c.channels, c.bits, c.frames, 1, c.extraChunk));
    auto clip = Resources::LoadAudioClip(std::string("Audio/") + c.name);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->samples.empty()) << "no samples before it is played";
    EXPECT_FALSE(clip->hasSamples());
    EXPECT_EQ(clip->sampleRate, c.rate);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / c.rate);
    ASSERT_TRUE(EnsureSamples(*clip));
    ASSERT_TRUE(clip->hasSamples());
    ASSERT_EQ(clip->samples.size(), static_cast<std::size_t>(c.frames) * c.channels);
    EXPECT_EQ(clip->frames(), c.frames);
    for (int k = 0; k < c.frames; k += 97)
      for (int ch = 0; ch < c.channels; ++ch)
        EXPECT_NEAR(clip->samples[static_cast<std::size_t>(k) * c.channels + ch], Expected(k, ch, c.bits), 1e-6f)
            << "frame " << k << " channel " << ch;
  }
}

TEST_F(ClipLoadTest, AFileTheHeaderReaderDoesNotTakeIsDecodedAtOnce) {
  // IEEE float samples: SDL decodes them, the header reader leaves them alone.
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  // 36 is "WAVE" (4), the fmt chunk (8 + 16) and the data chunk's header (8); 400 is 100 floats of
  // 4 bytes.
  Put32(b, 36 + 400);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 3);  // IEEE float
  Put16(b, 1);
  Put32(b, 16000);
  Put32(b, 64000);
  Put16(b, 4);
  Put16(b, 32);
  PutTag(b, "data");
  Put32(b, 400);
  for (int k = 0; k < 100; ++k) {
    const float v = k / 200.f;
    uint32_t u;
    // Copies the float's bits into an integer without breaking aliasing rules, so Put32 can write
    // them low byte first.
    std::memcpy(&u, &v, 4);
    Put32(b, u);
  }
  Write("Float32", b);
  auto clip = Resources::LoadAudioClip("Audio/Float32");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->hasSamples());
  EXPECT_EQ(clip->sampleRate, 16000);
  EXPECT_EQ(clip->frames(), 100);
  EXPECT_NEAR(clip->samples[50], 0.25f, 1e-6f);
}

TEST_F(ClipLoadTest, WithoutADeviceNothingIsDecodedAndSourcesEndOnTime) {
  Write("Beep", Wav(1000, 1, 16, 500));  // half a second
  NullAudioOutput().Attach(*world);
  dt = 1.0f / 50.0f;
  auto* src = Make("Speaker")->AddComponent<AudioSource>();
  src->clip = Resources::LoadAudioClip("Audio/Beep");
  ASSERT_TRUE(src->clip);
  src->Play();
  Step(20);  // 0.4 s
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.4f, 0.011f);
  // 26 steps of 0.02 s make 0.52 s, just past the clip's 0.5 s.
  Step(6);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->clip->samples.empty());
}

TEST_F(ClipLoadTest, TheMixerDecodesAClipBeforeItsFirstVoiceAndStopsOneThatNoLongerDecodes) {
  const auto brokenFile = Write("Broken", Wav(1000, 1, 16, 400));
  Write("Beep", Wav(1000, 1, 16, 400));
  world->audioAdvancesByGameTime = false;
  // Same rate and channel count as the clips, so output frame k is clip frame k with no
  // interpolation.
  Mixer mixer{AudioFormat{1000, 1}};
  auto* good = Make("Good")->AddComponent<AudioSource>();
  auto* broken = Make("Broken")->AddComponent<AudioSource>();
  good->clip = Resources::LoadAudioClip("Audio/Beep");
  broken->clip = Resources::LoadAudioClip("Audio/Broken");
  ASSERT_TRUE(good->clip && broken->clip);
  // Has to follow the load: the clip already has its length and Play succeeds, so the failure
  // first shows in Sync. The full header is 44 bytes, and 30 falls inside the fmt chunk.
  std::filesystem::resize_file(brokenFile, 30);  // cut inside its header after the load
  good->Play();
  broken->Play();
  ASSERT_TRUE(broken->isPlaying());
  mixer.Sync(*world);
  EXPECT_TRUE(good->clip->hasSamples());
  EXPECT_EQ(mixer.VoiceCount(), 1u);
  EXPECT_TRUE(good->isPlaying());
  EXPECT_FALSE(broken->isPlaying()) << "a clip without samples stops its source";
  EXPECT_TRUE(Log::Contains("resources: cannot decode sound " + brokenFile.string()));

  std::vector<float> out(10);
  mixer.Render(out.data(), 10);
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(out[k], Expected(k, 0, 16), 1e-6f) << "frame " << k;

  broken->Play();  // once more: no second try, no second line, no voice
  mixer.Sync(*world);
  EXPECT_FALSE(broken->isPlaying());
  EXPECT_EQ(mixer.VoiceCount(), 1u);
  int lines = 0;
  // Adds 1 for a matching line. The count covers both Sync calls, so a second decoding attempt
  // that logged again would make it 2.
  for (const std::string& line : LogLines()) lines += line.find("cannot decode sound") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace casita
