// The game HUD: the one place every interactive object asks for the zones of the room shown now,
// the character records and templates, and through which panels (title menu, rooms, mini-games)
// are switched behind the fade overlay. Published in `Instance` when created.
#pragma once

#include <string>
#include <vector>

#include "characters/CharController.h"
#include "common/DepthSort.h"
#include "common/PrefKeys.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace casita {

class Animator;
class ChairController;
class RoomController;
class SplashManager;

class GameHudController : public Behaviour {
  CASITA_COMPONENT(GameHudController)

 public:
  // ---- constants ----
  static constexpr int kCharacterCount = 24;     // ids 0..23
  static constexpr int kLastAdultId = 11;        // 0..11 adults, 12..23 young
  static constexpr float kFadeSilenceSeconds = 0.5f;  // effects stay silent after a switch

  // ---- fields, in the design's order ----
  Ref<GameObject> zonaScrollIconosPersonajes;
  Ref<GameObject> buttonHome;
  Ref<Animator> cameraAnim;
  bool cameraStatus = false;
  Ref<Transform> hudAnchor;
  Ref<Transform> boundLeft;
  Ref<Transform> boundRight;
  static inline int& MaxSortLayerNum = depthSortTop;  // the depth-sort rule's top order
  std::vector<Chararacter> chararacters;
  static inline Ref<GameHudController> Instance;
  Ref<RoomController> currentRoom;
  Ref<SplashManager> splashManager;
  Ref<GameObject> fade;
  Ref<GameObject> rate;
  Ref<Transform> zonaSpawnInGameCharacters;
  Ref<Transform> zonaSpawnInGameItems;
  Ref<Transform> zonaItemHolder;
  Ref<Transform> zonaChairs;
  Ref<Transform> zonaFloorAnchor;
  Ref<Transform> zonaPapelera;
  Ref<GameObject> itemPf;
  std::vector<Ref<GameObject>> characterPfs;
  Ref<GameObject> clothePf;
  Ref<Transform> zonaSpawnCharacters;
  Ref<Transform> zonaStaticItems;
  float rateStartTime = 0;
  float timeToRate = 360;
  // Preference key of the sound switch (1 on, 0 off; missing = on).
  static inline const std::string& PP_audioOnOff__________ = PrefKeys::kSoundSwitch;
  static inline const std::string& PP_HasRateAppeared = PrefKeys::kRateAppeared;
  bool rateShown = false;
  Ref<GameObject> from;
  Ref<GameObject> to;

  // ---- panel switching ----
  void OpenFromTo(GameObject* fromIn, GameObject* toIn);
  void OpenFadeForRoom(GameObject* toIn);
  void OpenFromMinigame(GameObject* toIn);
  void OpenMainMenu();
  // The fade's midpoint: silence effects, hide `from`, show `to`.
  void ChangeFade();

  // ---- selector panel ----
  void OpenCloseCharSelector();
  void CloseCamera();
  // Fills the selector's slots with the characters of `charIds` of type `charType` that the
  // room shown now does not hold, and brings the panel into view (characters/CharacterSelector.h).
  void SelectChar(CharType charType, const std::vector<int>& charIds);
  // Puts `character` into the first free slot; nothing when every slot is taken.
  void Respawn(Transform* character);

  // ---- seats ----
  // The first free seat of the current room within reach of `position` (x and y count).
  ChairController* CloseEnoughToAChair(Vec3 position);

  // ---- rating prompt ----
  // Shows the rating prompt when its time has come; true when it did (core/RateSystem.h).
  bool RateSystem();

  void Awake() override;
  void Reflect(Reflector& r) override;

 private:
  void NumberCharacterRecords();
  void ActivateFade();
};

}  // namespace casita
