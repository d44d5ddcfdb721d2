// The mirror game: opened over the bathroom by the mirror (OpenMinijuegoEspejo) for the character
// standing nearest to it, it shows that character's reflection in four layers (body, clothes,
// hair, face) and four arrows (PaintFaceMiniGameButton) that step through the hair styles of the
// character's age and the faces of its body. Every step changes the reflection and the character
// in the room at once, writes the number into the character's record and stores its looks, so
// the choice is there at the next start.
#pragma once

#include "characters/Chararacter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace casita {

class CharController;

class PaintFacesMiniGame : public Behaviour {
  CASITA_COMPONENT(PaintFacesMiniGame)

 public:
  static constexpr int kDefaultHairCount = 11;  // hair numbers 0..10 of each age

  // ---- fields, in the design's order ----
  static inline Ref<PaintFacesMiniGame> Instance;
  Ref<CharController> charToChange;
  Ref<SpriteRenderer> bodyMirror;
  Ref<SpriteRenderer> hairMirror;
  Ref<SpriteRenderer> faceMirror;
  Ref<SpriteRenderer> ropaMirror;
  // The mirror's own numbers: shared by every character, kept between openings.
  int hairPointer = 0;
  int facePointer = 0;
  int adultHairCount = kDefaultHairCount;
  int childHairCount = kDefaultHairCount;  // every type but adults
  int faceNumber = 0;                      // faces per body: numbers 0..faceNumber-1

  static constexpr int kMaxWarmedPerSet = 64;  // pictures read ahead for one set, at most

  // Starts reading the pictures the arrows can show for `record` (the hair set of its age and
  // the faces of its body) on a thread of their own, so that no arrow press waits for a file.
  // The mirror calls it on its press, a fade before the game shows. Does nothing while the last
  // set is still being read.
  void WarmPicturesFor(const Chararacter& record);
  // Waits until the pictures asked for last are read (benchmarks and tests).
  static void WaitForWarmPictures();

  // Copies the character's layers into the reflection; without a character it closes again.
  void OnEnable() override;

  void ButtonHairRight();
  void ButtonHairLeft();
  void ButtonFaceRight();
  void ButtonFaceLeft();
  // Closes the mirror at once (no fade); the room was never hidden.
  void CloseMiniGame();

  void Reflect(Reflector& r) override;

 private:
  void StepHair(int by);
  void StepFace(int by);
  void PlaceClothesOnTheNeck(const CharController& cc);
};

// One arrow of the mirror: a press steps the face (isFace) or the hair, backwards (isLeft) or
// forwards, on the mirror game's Instance.
class PaintFaceMiniGameButton : public Behaviour {
  CASITA_COMPONENT(PaintFaceMiniGameButton)

 public:
  bool isLeft = false;
  bool isFace = false;

  void OnPress() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
