// A UI button: a tap (press and release over it) calls the methods bound in `onClick`, in order,
// on every component of each call's target object that has the method (through reflection), with
// the call's argument of the type the method takes (int, bool, float or string; none for a method
// without one). A button that is not interactable takes the pointer but calls nothing. While
// pressed, and while not interactable, its target graphic is tinted.
//
//   {"type": "Button", "onClick": [{"target": "Parental", "method": "PutChar", "intArg": 7}]}
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Math.h"

namespace casita {

class Graphic;

struct ButtonCall {
  Ref<GameObject> target;
  std::string method;
  int intArg = 0;
  bool boolArg = false;
  float floatArg = 0;
  std::string stringArg;

  void Reflect(Reflector& r);
};

class Button : public Behaviour {
  CASITA_COMPONENT(Button)

 public:
  bool interactable = true;
  std::vector<ButtonCall> onClick;
  Ref<Graphic> targetGraphic;  // tinted; the Graphic on the same object when not set
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Runs the bound calls now (what a tap does); how many methods were called.
  int Invoke();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPress() override;
  void OnRelease() override;
  void OnClick() override;

  void Reflect(Reflector& r) override;

 private:
  Graphic* Tinted() const;  // targetGraphic, else the Graphic on this object
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace casita
