// The game's sound manager: the silence windows, effect clean-up and fading, manual sources,
// music changes with their fade, the stored sound switch, and the press/release/click sound.
#include <gtest/gtest.h>

#include "audio/AudioSoundOn.h"
#include "items/HouseFixture.h"
#include "platform/log/Log.h"

namespace casita::test {
namespace {

// Drives the fixture's manager, `audio`, through simulated frames and checks the volumes, clips,
// source lists and stored switch that result. PlaySound puts its source into fxSources,
// PlayManualSound into fxSourcesManual, and music runs through the single musicSource; the sound
// switch acts on these groups in different ways. The tests share AudioManager::Instance and the
// PlayerPrefs switch, so a test that needs a new manager to register has to clear Instance first.
// Sources are held as Ref, which turns false once the source is destroyed, so clean-up is checked
// only after stepping frames.
class AudioTest : public HouseWorld {
 protected:
  // A second manager built the way the scene builds one (silencing at start unless told not to).
  AudioManager* NewManager(bool startSilencing) {
    // The flag is set in the callback passed to Add because it has to count by the time this
    // returns: with true the new manager is already silenced, with false it can play at once.
    return Add<AudioManager>(Make("OtherAudio"), [&](AudioManager& a) { a.startSilencing = startSilencing; });
  }
  float MusicVolume() const { return audio->GetMusicVolume(); }
  // Returns the raw pointer so that tests compare clip identity. It dereferences musicSource(), so
  // it needs a manager that owns one; a second, unregistered manager does not.
  const AudioClip* MusicClip() const { return audio->musicSource()->clip.get(); }
  // The fallback of -1 keeps "nothing stored" apart from the stored values 0 (off) and 1 (on).
  int Stored() const { return PlayerPrefs::GetInt(GameHudController::PP_audioOnOff__________, -1); }
};

// ---- silence ------------------------------------------------------------------------------------

TEST_F(AudioTest, EffectsWithinHalfASecondOfCreationAreRefused) {
  audio->gameObject().SetActive(false);  // the fixture's manager steps aside
  // A manager registers only while Instance is empty, so without this line the new one would stay
  // a second manager and the next check would fail.
  AudioManager::Instance = nullptr;
  AudioManager* fresh = NewManager(true);
  EXPECT_EQ(AudioManager::Instance.get(), fresh);
  EXPECT_TRUE(fresh->silenced);
  EXPECT_FALSE(fresh->PlaySound(pick, 1, true));
  EXPECT_FALSE(fresh->PlayManualSound(pick, nullptr, 1));
  // Still inside the half second; the 0.1 s step further down brings the total to 0.55 s, just
  // past it.
  StepSeconds(0.45f);
  EXPECT_FALSE(fresh->PlaySound(pick, 1, true));
  StepSeconds(0.1f);
  EXPECT_FALSE(fresh->silenced);
  EXPECT_TRUE(fresh->PlaySound(pick, 1, true));
  EXPECT_TRUE(fresh->PlayManualSound(pick, nullptr, 1));
}

TEST_F(AudioTest, SilenceRunsOnRealTimeAndLeavesPlayingSoundsAlone) {
  Ref<AudioSource> running = audio->PlaySound(gameMusic, 1, true);
  audio->PlayMusic(menuMusic, 1);
  Time::timeScale = 0;  // game time stopped: the silence still ends
  audio->SilenceForSeconds(0.5f);
  EXPECT_FALSE(audio->PlaySound(pick, 1, true));
  Step(33);  // 0.55 s of real time
  EXPECT_FALSE(audio->silenced);
  EXPECT_TRUE(running && running->isPlaying());
  EXPECT_TRUE(audio->IsMusicPlaying());
}

// Silence is one flag, not a count of open windows, so whichever routine ends first clears it and
// overlapping calls do not add up.
TEST_F(AudioTest, AnEarlierSilenceEndingClearsALaterOneEarly) {
  audio->SilenceForSeconds(0.5f);
  StepSeconds(0.3f);
  audio->SilenceForSeconds(0.5f);  // would last until 0.8 s
  StepSeconds(0.25f);              // 0.55 s: the first routine ends
  EXPECT_FALSE(audio->silenced);
}

// ---- effects ------------------------------------------------------------------------------------

TEST_F(AudioTest, EndedEffectsAreDestroyedAndDroppedFromTheLists) {
  Ref<AudioSource> shortOne = audio->PlaySound(pick, 1, true);         // 0.2 s
  Ref<AudioSource> longOne = audio->PlaySound(gameMusic, 0.5f, false);  // 5 s
  // Each of the two PlaySound calls logs one "AAA" line, which makes the log usable as a count of
  // effects started.
  EXPECT_EQ(LogCount("AAA"), 2);
  ASSERT_EQ(audio->fxSources().size(), 2u);
  EXPECT_FLOAT_EQ(longOne->volume, 0.5f);
  EXPECT_FALSE(longOne->loop);
  // Effects are components on the manager's own object, so clean-up must destroy the component and
  // leave the object alone.
  EXPECT_EQ(&shortOne->gameObject(), &audio->gameObject());
  StepSeconds(0.3f);
  EXPECT_FALSE(shortOne) << "destroyed once it ended";
  ASSERT_EQ(audio->fxSources().size(), 1u);
  EXPECT_EQ(audio->fxSources()[0], longOne);
  EXPECT_TRUE(audio->StopSound(longOne));
  Step(2);
  EXPECT_FALSE(longOne);
  EXPECT_TRUE(audio->fxSources().empty());
  // The reference is dead by now; stopping it again must simply report false.
  EXPECT_FALSE(audio->StopSound(longOne));
  EXPECT_FALSE(audio->StopSound(audio->musicSource())) << "not an effect";
}

TEST_F(AudioTest, ANullClipPlaysNothing) {
  EXPECT_FALSE(audio->PlaySound(nullptr, 1, true));
  EXPECT_TRUE(audio->fxSources().empty());
}

// The third argument of PlaySound decides: true marks an effect that the level load fades out,
// false one that plays on at its volume. The fade is about half done at 0.15 s and the source is
// gone by 0.4 s.
TEST_F(AudioTest, SceneEffectsFadeOutInAThirdOfASecondAfterALevelLoad) {
  Ref<AudioSource> scene = audio->PlaySound(gameMusic, 1, true);
  Ref<AudioSource> kept = audio->PlaySound(menuMusic, 1, false);
  audio->OnLevelFinishedLoading("Main", 0);
  Step(9);  // 0.15 s
  ASSERT_TRUE(scene);
  EXPECT_NEAR(scene->volume, 0.5f, 0.06f);
  StepSeconds(0.25f);
  EXPECT_FALSE(scene);
  ASSERT_TRUE(kept);
  EXPECT_FLOAT_EQ(kept->volume, 1.0f);
}

// ---- the switch ---------------------------------------------------------------------------------

TEST_F(AudioTest, SwitchedOffEffectsPlaySilentAndSwitchingOnRaisesThemAllToOne) {
  Ref<AudioSource> before = audio->PlaySound(gameMusic, 0.3f, true);
  audio->ToggleVolume();
  EXPECT_FALSE(audio->GetVolume());
  EXPECT_EQ(Stored(), 0);
  EXPECT_FLOAT_EQ(before->volume, 0);
  // While switched off, PlaySound still returns a listed source at volume 0; that is how switching
  // on can raise it later.
  Ref<AudioSource> during = audio->PlaySound(gameMusic, 0.6f, true);
  Ref<AudioSource> shortOne = audio->PlaySound(pick, 0.6f, true);
  EXPECT_FLOAT_EQ(during->volume, 0);
  StepSeconds(0.3f);
  EXPECT_FALSE(shortOne) << "silent effects are cleaned up like any other";
  audio->ToggleVolume();
  EXPECT_EQ(Stored(), 1);
  // Requested volumes of 0.3 and 0.6 both come back as 1: effects do not remember their own
  // volume, whereas music does.
  EXPECT_FLOAT_EQ(before->volume, 1);
  EXPECT_FLOAT_EQ(during->volume, 1);
}

TEST_F(AudioTest, TogglingTwiceRestoresSwitchStoreAndMusicButNeverTouchesManualSources) {
  // Starting from a stored 1 makes the final check a true round trip; with no entry Stored() would
  // read -1.
  PlayerPrefs::SetInt(GameHudController::PP_audioOnOff__________, 1);
  audio->PlayMusic(menuMusic, 0.8f);
  Ref<AudioSource> manual = audio->PlayManualSound(pick, nullptr, 0.4f);
  audio->ToggleVolume();
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  EXPECT_FLOAT_EQ(manual->volume, 0.4f);
  audio->ToggleVolume();
  EXPECT_TRUE(audio->GetVolume());
  EXPECT_EQ(Stored(), 1);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
  EXPECT_FLOAT_EQ(manual->volume, 0.4f);
}

// Unlike ToggleVolume, SetVolume reaches the manual list too, and switching on gives 1 rather than
// the 0.4 first asked for.
TEST_F(AudioTest, SetVolumeAlsoSetsTheManualSources) {
  Ref<AudioSource> manual = audio->PlayManualSound(pick, nullptr, 0.4f);
  audio->SetVolume(false);
  EXPECT_FLOAT_EQ(manual->volume, 0);
  EXPECT_EQ(Stored(), 0);
  audio->SetVolume(true);
  EXPECT_FLOAT_EQ(manual->volume, 1);
  EXPECT_EQ(Stored(), 1);
}

TEST_F(AudioTest, AStoredSwitchOtherThanOneStartsSilent) {
  for (const int stored : {0, 2, -1}) {
    AudioManager::Instance = nullptr;
    // Must be written before the manager is built, which takes its switch from the store. Only
    // exactly 1 means on, so 2 and -1 count as off.
    PlayerPrefs::SetInt(GameHudController::PP_audioOnOff__________, stored);
    AudioManager* m = NewManager(false);
    EXPECT_FALSE(m->GetVolume()) << stored;
    // Needs startSilencing false: a silenced manager would return an empty reference and the next
    // line would dereference it.
    Ref<AudioSource> s = m->PlaySound(pick, 1, true);
    EXPECT_FLOAT_EQ(s->volume, 0) << stored;
  }
}

TEST_F(AudioTest, ASecondManagerNeitherRegistersNorOwnsMusic) {
  AudioManager* second = NewManager(false);
  EXPECT_EQ(AudioManager::Instance.get(), audio);
  EXPECT_FALSE(second->musicSource());
  // Without a music source the call must do nothing rather than fail.
  second->PlayMusic(menuMusic, 1);
  EXPECT_FALSE(second->IsMusicPlaying());
}

// ---- manual sources -----------------------------------------------------------------------------

TEST_F(AudioTest, ManualSourcesAreKeptReplayedAndOnlyDeletedOnRequest) {
  Ref<AudioSource> m = audio->PlayManualSound(pick, nullptr, 0.7f);
  ASSERT_TRUE(m);
  EXPECT_TRUE(audio->IsManualSoundPlaying(m));
  StepSeconds(0.3f);
  ASSERT_TRUE(m) << "kept after it ended";
  EXPECT_FALSE(audio->IsManualSoundPlaying(m));
  // Passing a listed source reuses it with the new clip and returns the same reference; passing
  // nullptr, as above, creates one.
  EXPECT_EQ(audio->PlayManualSound(drop, m, 1), m);
  EXPECT_TRUE(audio->IsManualSoundPlaying(m));
  EXPECT_EQ(m->clip, drop);
  Ref<AudioSource> effect = audio->PlaySound(gameMusic, 1, true);
  EXPECT_FALSE(audio->PlayManualSound(pick, effect, 1)) << "not a manual source";
  EXPECT_FALSE(audio->IsManualSoundPlaying(effect));
  EXPECT_FALSE(audio->DeleteManualAudioSource(effect));
  EXPECT_TRUE(audio->DeleteManualAudioSource(m));
  Step();
  EXPECT_FALSE(m);
  EXPECT_TRUE(audio->fxSourcesManual().empty());
  EXPECT_FALSE(audio->DeleteManualAudioSource(m));
}

// ---- music --------------------------------------------------------------------------------------

TEST_F(AudioTest, MusicStartsAtOnceLoopsAndIgnoresTheSameClip) {
  audio->PlayMusic(menuMusic, 0.6f);
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_TRUE(audio->musicSource()->loop);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
  // The same clip is turned away before the volume is looked at, so 0.6 stays.
  audio->PlayMusic(menuMusic, 1.0f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.6f) << "not even the volume changes";
  EXPECT_FALSE(audio->changingMusic());
  StepSeconds(6.0f);
  EXPECT_TRUE(audio->IsMusicPlaying()) << "loops past its end";
}

TEST_F(AudioTest, ANewTrackFadesTheOldOneOutThenStartsAtFullVolume) {
  audio->PlayMusic(menuMusic, 0.8f);
  Step();
  audio->PlayMusic(gameMusic, 0.9f);
  EXPECT_TRUE(audio->changingMusic());
  // The checks fall at 0.15, 0.25 and 0.32 s after the change. Halfway through the fade 0.8 has
  // dropped to 0.4, and the swap comes between the last two.
  StepSeconds(0.15f);
  EXPECT_EQ(MusicClip(), menuMusic.get());
  EXPECT_NEAR(MusicVolume(), 0.4f, 0.03f);
  StepSeconds(0.1f);
  EXPECT_EQ(MusicClip(), menuMusic.get()) << "no overlap: the old track until its fade ends";
  StepSeconds(0.07f);
  EXPECT_EQ(MusicClip(), gameMusic.get());
  EXPECT_FLOAT_EQ(MusicVolume(), 0.9f);
  EXPECT_FALSE(audio->changingMusic());
}

TEST_F(AudioTest, ANewTrackWhileSwitchedOffStartsSilentAndGetsItsVolumeWhenSwitchedOn) {
  audio->PlayMusic(menuMusic, 1);
  audio->ToggleVolume();
  audio->PlayMusic(gameMusic, 0.7f);
  // The change takes its usual time even in silence: the old clip is still set at 0.2 s, the new
  // one at 0.35 s.
  StepSeconds(0.2f);
  EXPECT_EQ(MusicClip(), menuMusic.get());
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  StepSeconds(0.15f);
  EXPECT_EQ(MusicClip(), gameMusic.get());
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  // The 0.7 was kept with the track although the source stayed at 0, so switching on can apply it.
  audio->ToggleVolume();
  EXPECT_FLOAT_EQ(MusicVolume(), 0.7f);
}

TEST_F(AudioTest, StopMusicAtOnceOrWithAFade) {
  audio->PlayMusic(menuMusic, 1);
  audio->StopMusic(true);
  StepSeconds(0.15f);
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_NEAR(MusicVolume(), 0.5f, 0.06f);
  StepSeconds(0.2f);
  EXPECT_FALSE(audio->IsMusicPlaying());
  audio->PlayMusic(gameMusic, 1);
  EXPECT_TRUE(audio->IsMusicPlaying());
  audio->StopMusic(false);
  EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST_F(AudioTest, MusicVolumeCalls) {
  const float idle = MusicVolume();
  audio->ChangeMusicVolume(0.3f);  // nothing plays: ignored
  EXPECT_FLOAT_EQ(MusicVolume(), idle);
  audio->PlayMusic(menuMusic, 1);
  audio->ChangeMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.3f);
  // Out-of-range volumes are clamped, here 4 to 1.
  audio->SetMusicVolume(4);
  EXPECT_FLOAT_EQ(MusicVolume(), 1);
  audio->ToggleVolume();
  audio->SetMusicVolume(0.5f);
  audio->ChangeMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0) << "switched off";
  audio->ToggleVolume();
  // Switching on returns to the 1 given to PlayMusic; neither the earlier 0.3 nor the 0.5 set
  // while off replaced it.
  EXPECT_FLOAT_EQ(MusicVolume(), 1) << "the track's own volume was never changed";
}

// ---- press / release / click sound --------------------------------------------------------------

TEST_F(AudioTest, PressStartsAndTheClickOfTheSameTouchStops) {
  GameObject* bell = Make("Bell", {2, 2});
  bell->AddComponent<BoxCollider2D>();
  auto* on = Add<AudioSoundOn>(bell, [this](AudioSoundOn& s) {
    // The values are bit flags, so one sound can react to both events: the press starts it, and
    // the click finds it still playing and stops it. That needs a clip longer than the touch.
    s.typeOfClick = static_cast<int>(TypeOfClick::OnPress) | static_cast<int>(TypeOfClick::OnClick);
    s.sound = gameMusic;
  });
  Step();
  PointerDownWorld({2, 2});
  Step();
  ASSERT_TRUE(on->source());
  EXPECT_TRUE(on->source()->isPlaying());
  PointerUpWorld({2, 2});
  Step();
  EXPECT_FALSE(on->source()) << "stopped, then cleaned up";
  EXPECT_EQ(Playing(gameMusic), 0);
}

TEST_F(AudioTest, ReleaseOnlySoundStartsAgainAfterItEnded) {
  GameObject* duck = Make("Duck", {2, 2});
  duck->AddComponent<BoxCollider2D>();
  auto* on = Add<AudioSoundOn>(duck, [this](AudioSoundOn& s) {
    s.typeOfClick = static_cast<int>(TypeOfClick::OnRelease);
    s.sound = pick;
  });
  Step();
  PointerDownWorld({2, 2});
  Step();
  EXPECT_FALSE(on->source()) << "a press is not in its flags";
  PointerUpWorld({2, 2});
  Step();
  EXPECT_EQ(Playing(pick), 1);
  // Outlasts the 0.2 s clip, so the tap below finds nothing playing and its release starts the
  // sound anew.
  StepSeconds(0.3f);
  EXPECT_EQ(Playing(pick), 0);
  TapWorld({2, 2});
  EXPECT_EQ(Playing(pick), 1);
}

TEST_F(AudioTest, ClipListPublishesItself) { EXPECT_EQ(AudioList::Instance.get(), clips); }

}  // namespace
}  // namespace casita::test
