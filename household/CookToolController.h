// A pan: an ordinary item that takes one food at a time on its snap point and can stand on a
// hob. A pan on a hob is the hob's child; a food put into it there starts the hob's cooking.
#pragma once

#include "items/ItemController.h"

namespace casita {

class FoodController;
class VitroController;

class CookToolController : public ItemController {
  CASITA_COMPONENT(CookToolController)

 public:
  Ref<Transform> snapPoint;            // where a food's floor anchor goes
  Ref<FoodController> foodAttached;    // the food in the pan
  Ref<VitroController> vitroController;  // the hob the pan stands on

  // `snapPoint` when the snap test accepts `position`; the food then becomes the pan's food
  // (replacing any other) and, on a hob, the hob starts cooking it.
  Transform* TryAttachItem(Vec3 position, FoodController* foodController);

  void Start() override;
  void OnPress() override;
  void OnRelease() override;
  void Reflect(Reflector& r) override;

 private:
  bool TryHobs();
};

}  // namespace casita
