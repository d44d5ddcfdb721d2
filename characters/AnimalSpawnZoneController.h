// The pet carousel: one pet at a time stands in its centre; the arrows send it off to one side
// while the next pet walks in from the other. Pets already in the room are skipped; when every
// pet is out, nothing new comes and the log says "LOOPCOMPLETO". One carousel for the house,
// published in `Instance` when created; it starts closed.
#pragma once

#include "characters/AnimalController.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace casita {

class AnimalSpawnZoneController : public Behaviour {
  CASITA_COMPONENT(AnimalSpawnZoneController)

 public:
  static constexpr int kDefaultNumberOfAnimals = 9;                // pets 0..8
  static constexpr float kDefaultTimeBetweenTouchesSeconds = 0.25f;  // presses closer are ignored
  static constexpr const char* kPetSpritePrefix = "MASCOTAS/MASCOTA_";

  // ---- fields, in the design's order ----
  static inline Ref<AnimalSpawnZoneController> Instance;
  Ref<GameObject> animalBase;        // the pet template
  int numebrOfAnimals = kDefaultNumberOfAnimals;
  Ref<AnimalController> animalCentro;  // the pet made last for the centre
  Ref<Transform> zonaSpawnAnimals;   // parent of the carousel's pets
  Ref<Transform> movePointLeft;
  Ref<Transform> movePointRight;
  Ref<Transform> movePointCenter;
  float lastTouchTime = 0;           // game time of the last accepted arrow press or opening
  float timeBetweenTouches = kDefaultTimeBetweenTouchesSeconds;
  int pointer = 0;                   // the pet shown
  bool activeSpawnZone = false;      // read by no operation

  // ---- engine hooks ----
  void Awake() override;     // publishes itself and closes
  void OnEnable() override;  // shows the pet `pointer`, or the next one back not in the room
  // A press on the carousel's panel is its own: it reaches nothing of the room behind it.
  void OnPress() override {}
  void OnClick() override {}

  // ---- the arrows ----
  void MoveRight();  // the next pet back comes in from the right
  void MoveLeft();   // the next pet forwards comes in from the left

  // ---- numbers ----
  int Forwards(int n) const { return n + 1 >= numebrOfAnimals ? 0 : n + 1; }
  int Backwards(int n) const { return n - 1 < 0 ? numebrOfAnimals - 1 : n - 1; }
  // Some child of the room's items zone is the pet `animalId`.
  bool IsInRoom(int animalId) const;

  void Reflect(Reflector& r) override;

 private:
  void Step(bool forwards);
  void MakeAnimal(Transform* entry);
};

}  // namespace casita
