// Set-up the house benchmarks share: a main camera, and the HUD with the house's character
// records and templates.
#pragma once

#include "core/GameHudController.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace casita::bench {

// A main camera at the origin, framing the reference screen.
inline Camera* AddMainCamera(World& world) {
  GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  return cam->AddComponent<Camera>();
}

// The HUD, still inactive, with the house's 24 character records (each its own look), the
// character and garment templates. The caller adds what else it needs, then activates it.
inline GameHudController* AddHouseHud(World& world) {
  GameObject* hudObject = world.CreateObject("HUD");
  hudObject->SetActive(false);
  auto* hud = hudObject->AddComponent<GameHudController>();
  for (int i = 0; i < GameHudController::kCharacterCount; ++i)
    hud->chararacters.emplace_back(i, i, i % 11, i % 8, i % 5, i <= 11 ? CharType::Adult : CharType::Young);
  hud->characterPfs = {SceneLoader::GetTemplate(world, "AdultCharacter"), SceneLoader::GetTemplate(world, "YoungCharacter")};
  hud->clothePf = SceneLoader::GetTemplate(world, "Garment");
  return hud;
}

}  // namespace casita::bench
