// The shared steps of pouring and sowing.
#include "household/PourMotion.h"

#include <string>

#include "core/GameHudController.h"
#include "items/RoomController.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace casita {

// Stateless steps that callers repeat frame by frame: MoveTowards computes a step and TiltStep
// applies it to angles. The marker and stream calls do nothing when given null. PlayStream undoes
// HideStream, while StopStream leaves the stream's object active.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float length = d.Length();
  // From 0 to 10 with maxDelta 4 the steps give 4, 8, then exactly 10. The zero-length test keeps
  // a negative maxDelta from dividing by zero.
  if (length <= maxDelta || length == 0.0f) return target;
  return current + d * (maxDelta / length);
}

Vec3 TiltStep(Transform& t, Vec3 target, float degreesPerSecond, float dt) {
  // Angles are moved as plain numbers, so 350 to 10 turns back through 180, not across 0.
  const Vec3 next = MoveTowards(t.eulerAngles(), target, degreesPerSecond * dt);
  t.SetEulerAngles(next);
  return next;
}

void ShowLevel(Transform* marker, float fill) {
  if (marker) marker->SetLocalScale({1, fill, 1});
}

void PlayStream(ParticleSystem* ps) {
  if (!ps) return;
  ps->gameObject().SetActive(true);
  ps->Play();
}

void StopStream(ParticleSystem* ps) {
  if (ps) ps->Stop();
}

void HideStream(ParticleSystem* ps) {
  if (ps) ps->gameObject().SetActive(false);
}

Transform* CurrentRoomZone(int index, bool& warned, const char* who) {
  const GameHudController* hud = GameHudController::Instance.get();
  const RoomController* room = hud ? hud->currentRoom.get() : nullptr;
  if (room && index >= 0 && index < static_cast<int>(room->specificZones.size())) {
    if (Transform* zone = room->specificZones[index].zone.get()) return zone;
  }
  // The caller owns the flag and nothing here resets it, so later misses, even at another index,
  // stay silent.
  if (!warned) {
    warned = true;
    Log::Write(std::string(who) + ": the current room has no zone " + std::to_string(index) + "; nothing to pour into there");
  }
  return nullptr;
}

}  // namespace casita
