// Starts a sound when its object is pressed, released or clicked (as its flags choose) and stops
// it at the next such event; once the sound has ended, the next event starts it again.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace casita {

// Bit flags of the pointer events that toggle the sound; `typeOfClick` holds a sum of them.
enum class TypeOfClick : int { None = 1, OnPress = 2, OnRelease = 4, OnClick = 8 };

class AudioSoundOn : public Behaviour {
  CASITA_COMPONENT(AudioSoundOn)

 public:
  int typeOfClick = 0;  // TypeOfClick flags
  std::shared_ptr<AudioClip> sound;

  void OnPress() override { Toggle(TypeOfClick::OnPress); }
  void OnRelease() override { Toggle(TypeOfClick::OnRelease); }
  void OnClick() override { Toggle(TypeOfClick::OnClick); }
  void Reflect(Reflector& r) override;

  const Ref<AudioSource>& source() const { return aS; }

 private:
  void Toggle(TypeOfClick flag);
  Ref<AudioSource> aS;
};

}  // namespace casita
