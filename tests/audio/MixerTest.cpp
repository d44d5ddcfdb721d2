// The mixer: a source's playing state over time with the null output (game time) and with the
// device side (frames pulled by Render, handed back by Sync), the sum and the rate conversion on
// small buffers, and the silent fallback of the output factory.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "support/TestWorld.h"

namespace casita {
namespace {

std::shared_ptr<AudioClip> MakeClip(int sampleRate, int channels, std::vector<float> samples) {
  auto c = std::make_shared<AudioClip>();
  c->name = "test";
  c->sampleRate = sampleRate;
  c->channels = channels;
  c->samples = std::move(samples);
  return c;
}

// A mono clip of `seconds` at `sampleRate`, all samples `value`.
std::shared_ptr<AudioClip> ConstantClip(float seconds, int sampleRate = 500, float value = 0.25f) {
  return MakeClip(sampleRate, 1, std::vector<float>(static_cast<std::size_t>(seconds * sampleRate), value));
}

// ==== playing state over time, for both outputs =================================================

enum class Output { Null, Device };

struct PlayCase {
  const char* name;
  float clipSeconds;
  bool loop;
  float volume;
  bool mute;
  float stepSeconds;  // how long the world runs after Play
  bool playingAfter;
  float timeAfter;    // expected playhead in seconds (0 once stopped)
};

const PlayCase kPlayCases[] = {
    {"EffectBeforeItsEnd", 0.5f, false, 1, false, 0.4f, true, 0.4f},
    {"EffectStopsAtItsEnd", 0.5f, false, 1, false, 0.6f, false, 0},
    {"LoopKeepsPlayingAndWraps", 0.5f, true, 1, false, 1.2f, true, 0.2f},
    {"VolumeZeroStillAdvances", 0.5f, false, 0, false, 0.4f, true, 0.4f},
    {"VolumeZeroStillEnds", 0.5f, false, 0, false, 0.6f, false, 0},
    {"MutedStillEnds", 0.5f, false, 1, true, 0.6f, false, 0},
};

class MixerPlayTest : public test::TestWorld,
                      public ::testing::WithParamInterface<std::tuple<Output, PlayCase>> {
 protected:
  static constexpr int kDeviceRate = 1000;  // 20 device frames per 1/50 s step

  // One frame of the app loop: the world's step, the device pulling the frame's worth of
  // sound on its thread (here: in line), and the main thread's sync.
  void Frame() {
    world->Step(dt);
    if (!mixer) return;
    const int frames = static_cast<int>(kDeviceRate * dt + 0.5f);
    std::vector<float> buf(static_cast<std::size_t>(frames) * 2);
    mixer->Render(buf.data(), frames);
    mixer->Sync(*world);
  }

  std::unique_ptr<Mixer> mixer;
};

TEST_P(MixerPlayTest, PlayingStateFollowsTheClip) {
  const auto& [output, c] = GetParam();
  dt = 1.0f / 50.0f;
  if (output == Output::Device) {
    mixer = std::make_unique<Mixer>(AudioFormat{kDeviceRate, 2});
    world->audioAdvancesByGameTime = false;
  } else {
    NullAudioOutput().Attach(*world);
  }
  auto* src = Make("Speaker")->AddComponent<AudioSource>();
  src->clip = ConstantClip(c.clipSeconds);
  src->loop = c.loop;
  src->volume = c.volume;
  src->mute = c.mute;
  src->Play();
  if (mixer) mixer->Sync(*world);

  const int steps = static_cast<int>(c.stepSeconds / dt + 0.5f);
  for (int i = 0; i < steps; ++i) Frame();

  EXPECT_EQ(src->isPlaying(), c.playingAfter);
  EXPECT_NEAR(src->time(), c.timeAfter, 0.011f);
  if (mixer) {
    EXPECT_EQ(mixer->VoiceCount(), c.playingAfter ? 1u : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, MixerPlayTest,
    ::testing::Combine(::testing::Values(Output::Null, Output::Device), ::testing::ValuesIn(kPlayCases)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == Output::Null ? "Null_" : "Device_") +
             std::get<1>(info.param).name;
    });

// ==== the device side: game changes between frames ==============================================

class MixerSyncTest : public test::TestWorld {
 protected:
  MixerSyncTest() { world->audioAdvancesByGameTime = false; }

  void Pull(int frames) {
    std::vector<float> buf(static_cast<std::size_t>(frames) * 2);
    mixer.Render(buf.data(), frames);
  }

  Mixer mixer{AudioFormat{1000, 2}};
};

TEST_F(MixerSyncTest, PlayAgainRestartsTheVoiceFromTheStart) {
  auto* src = Make("Speaker")->AddComponent<AudioSource>();
  src->clip = ConstantClip(1.0f, 1000);
  src->Play();
  mixer.Sync(*world);
  Pull(300);
  mixer.Sync(*world);
  EXPECT_NEAR(src->time(), 0.3f, 1e-4f);

  src->Play();  // the game restarts it while the device has moved on
  Pull(100);    // the device mixes the old voice once more before the frame's sync
  mixer.Sync(*world);
  EXPECT_NEAR(src->time(), 0.0f, 1e-4f);
  Pull(100);
  mixer.Sync(*world);
  EXPECT_NEAR(src->time(), 0.1f, 1e-4f);
}

TEST_F(MixerSyncTest, StoppedAndDestroyedSourcesLeaveTheDevice) {
  auto* a = Make("A")->AddComponent<AudioSource>();
  auto* b = Make("B")->AddComponent<AudioSource>();
  a->clip = b->clip = ConstantClip(1.0f, 1000);
  a->Play();
  b->Play();
  mixer.Sync(*world);
  ASSERT_EQ(mixer.VoiceCount(), 2u);

  a->Stop();
  mixer.Sync(*world);
  EXPECT_EQ(mixer.VoiceCount(), 1u);

  world->Destroy(&b->gameObject());
  world->Step(dt);
  mixer.Sync(*world);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  std::vector<float> buf(20, 1.0f);
  mixer.Render(buf.data(), 10);
  for (float s : buf) EXPECT_EQ(s, 0.0f);
}

TEST_F(MixerSyncTest, VolumeChangesReachTheDeviceNextFrame) {
  auto* src = Make("Speaker")->AddComponent<AudioSource>();
  src->clip = ConstantClip(1.0f, 1000, 0.5f);
  src->Play();
  mixer.Sync(*world);
  std::vector<float> buf(4);
  mixer.Render(buf.data(), 2);
  EXPECT_FLOAT_EQ(buf[0], 0.5f);

  src->volume = 0.5f;
  mixer.Sync(*world);
  mixer.Render(buf.data(), 2);
  EXPECT_FLOAT_EQ(buf[0], 0.25f);

  src->gameObject().SetActive(false);  // an inactive speaker is not heard but keeps time
  mixer.Sync(*world);
  mixer.Render(buf.data(), 2);
  EXPECT_FLOAT_EQ(buf[0], 0.0f);
  mixer.Sync(*world);
  EXPECT_NEAR(src->time(), 0.006f, 1e-4f);
}

// ==== mixing: the sum, resampling, channels ========================================================

Voice MakeVoice(std::shared_ptr<AudioClip> clip, float gain = 1, double playhead = 0, bool loop = false) {
  Voice v;
  v.clip = std::move(clip);
  v.gain = gain;
  v.playhead = playhead;
  v.loop = loop;
  return v;
}

TEST(MixVoicesTest, SumsVoicesAndConvertsRatesAndChannels) {
  const AudioFormat out{1000, 2};
  // A mono ramp at half the output rate: every output frame reads half a clip frame further.
  auto ramp = MakeClip(500, 1, {0.0f, 0.2f, 0.4f, 0.6f});
  // A stereo clip at the output rate, left and right apart.
  auto stereo = MakeClip(1000, 2, std::vector<float>(16, 0.0f));
  for (int i = 0; i < 8; ++i) {
    stereo->samples[2 * i] = 0.1f;
    stereo->samples[2 * i + 1] = -0.1f;
  }
  std::vector<Voice> voices = {
      MakeVoice(ramp, 0.5f),
      MakeVoice(stereo, 1.0f),
  };
  std::vector<float> buf(8 * 2, 0.0f);
  MixVoices(voices, buf.data(), 8, out);

  // Ramp positions 0, 0.5, 1, ... 3.5 (the last frame is held past the end), times 0.5.
  const float ramp05[8] = {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.3f};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(buf[2 * i], ramp05[i] + 0.1f, 1e-6f) << "left, frame " << i;
    EXPECT_NEAR(buf[2 * i + 1], ramp05[i] - 0.1f, 1e-6f) << "right, frame " << i;
  }
  EXPECT_TRUE(voices[0].ended);  // 8 output frames = 4 clip frames: the ramp is over
  EXPECT_TRUE(voices[1].ended);
}

TEST(MixVoicesTest, LoopingVoiceInterpolatesAcrossTheSeam) {
  auto clip = MakeClip(500, 1, {0.0f, 0.4f});
  std::vector<Voice> voices = {MakeVoice(clip, 1, 1.0, true)};
  std::vector<float> buf(3, 0.0f);
  MixVoices(voices, buf.data(), 3, AudioFormat{1000, 1});
  // Positions 1, 1.5 (halfway from the last frame back to the first), 2 -> 0.
  EXPECT_NEAR(buf[0], 0.4f, 1e-6f);
  EXPECT_NEAR(buf[1], 0.2f, 1e-6f);
  EXPECT_NEAR(buf[2], 0.0f, 1e-6f);
  EXPECT_FALSE(voices[0].ended);
  EXPECT_NEAR(voices[0].playhead, 0.5, 1e-9);
}

TEST(MixVoicesTest, MonoOutputAveragesStereoClips) {
  auto clip = MakeClip(1000, 2, {0.6f, 0.2f, 0.6f, 0.2f});
  std::vector<Voice> voices = {MakeVoice(clip)};
  std::vector<float> buf(2, 0.0f);
  MixVoices(voices, buf.data(), 2, AudioFormat{1000, 1});
  EXPECT_NEAR(buf[0], 0.4f, 1e-6f);
  EXPECT_NEAR(buf[1], 0.4f, 1e-6f);
}

TEST(MixerRenderTest, ClearsAndLimitsTheSumBelowFullScale) {
  World world;
  world.audioAdvancesByGameTime = false;
  GameObject* go = world.CreateObject("Speakers");
  for (int i = 0; i < 3; ++i) {
    auto* s = go->AddComponent<AudioSource>();
    s->clip = MakeClip(1000, 1, {0.5f, -0.5f, 0.5f, -0.5f});
    s->Play();
  }
  Mixer mixer(AudioFormat{1000, 1});
  mixer.Sync(world);
  std::vector<float> buf(4, 7.0f);  // stale data from the last callback must not leak through
  mixer.Render(buf.data(), 4);
  // A sum of 1.5 would clip; the limiter brings the whole wave under the ceiling at once,
  // keeping its shape (no square tops at +-1).
  const float c = Limiter::kCeiling;
  EXPECT_EQ(buf, (std::vector<float>{c, -c, c, -c}));
}

TEST(LimiterTest, PassesQuietSoundAndRecoversAfterALoudBurst) {
  constexpr int kRate = 1000;
  Limiter limiter(AudioFormat{kRate, 2});
  // Quiet: untouched, sample for sample.
  std::vector<float> quiet = {0.3f, -0.2f, 0.85f, -0.85f};
  const std::vector<float> quietIn = quiet;
  limiter.Process(quiet.data(), 2);
  EXPECT_EQ(quiet, quietIn);
  // A burst four times full scale on one channel: both channels come down together, under the
  // ceiling, and the quieter channel keeps its proportion to the loud one.
  std::vector<float> loud;
  for (int i = 0; i < kRate / 10; ++i) loud.insert(loud.end(), {4.0f * (i % 2 ? 1 : -1), 1.0f});
  limiter.Process(loud.data(), kRate / 10);
  for (std::size_t i = 0; i < loud.size(); i += 2) {
    ASSERT_LE(std::fabs(loud[i]), Limiter::kCeiling + 1e-6f) << i;
    ASSERT_NEAR(std::fabs(loud[i]) / 4.0f, loud[i + 1], 1e-6f) << i;
  }
  // Afterwards the gain comes back smoothly: partly after one release time, nearly all after five.
  const int releaseFrames = static_cast<int>(Limiter::kReleaseSeconds * kRate);
  std::vector<float> after(static_cast<std::size_t>(5 * releaseFrames) * 2, 0.1f);
  limiter.Process(after.data(), releaseFrames);
  EXPECT_GT(limiter.gain(), 0.6f);
  EXPECT_LT(limiter.gain(), 0.95f);
  limiter.Process(after.data() + 2 * releaseFrames, 4 * releaseFrames);
  EXPECT_GT(limiter.gain(), 0.99f);
  float last = 0;
  for (int i = 0; i < 5 * releaseFrames; ++i) {
    ASSERT_GE(after[i * 2] + 1e-7f, last) << "the recovery never steps back, frame " << i;
    last = after[i * 2];
  }
}

// ==== the output factory ===========================================================================

TEST(AudioOutputTest, WithoutASoundCardRunsSilentAndSaysSoOnce) {
  struct Case {
    const char* name;
    bool headless;
  };
  for (const Case c : {Case{"headless", true}, Case{"dummy driver", false}}) {
    SCOPED_TRACE(c.name);
    Log::Clear();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto out = OpenAudioOutput({.headless = c.headless});
    EXPECT_EQ(out->name(), "null");
    EXPECT_TRUE(out->advancesByGameTime());
    int lines = 0;
    for (const auto& l : Log::Lines())
      if (l.rfind("audio:", 0) == 0) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Log::Contains("running silent"));
    World world;
    world.audioAdvancesByGameTime = false;
    out->Attach(world);
    EXPECT_TRUE(world.audioAdvancesByGameTime);
  }
}

// The device side for real: SDL's audio thread pulls sound while the main loop syncs every
// frame (the dummy driver pulls at a card's pace).
TEST(AudioOutputTest, DeviceThreadEndsAnEffectAtItsClipEndAndKeepsALoopGoing) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto out = OpenAudioOutput({.acceptSilentDrivers = true});
  ASSERT_EQ(out->name(), "sdl:dummy");
  World world;
  out->Attach(world);
  EXPECT_FALSE(world.audioAdvancesByGameTime);
  GameObject* go = world.CreateObject("Speakers");
  auto* effect = go->AddComponent<AudioSource>();
  effect->clip = ConstantClip(0.25f, 22050);
  auto* music = go->AddComponent<AudioSource>();
  music->clip = ConstantClip(0.1f, 22050);
  music->loop = true;
  effect->Play();
  music->Play();

  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(3);
  while (effect->isPlaying() && std::chrono::steady_clock::now() < deadline) {
    world.Step(1.0f / 60.0f);  // game time alone does not move the sources here
    out->Frame(world);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(effect->isPlaying());
  // The device may pull a buffer or two ahead of the clock, never a whole clip.
  EXPECT_GE(elapsed.count(), 0.2);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace casita
