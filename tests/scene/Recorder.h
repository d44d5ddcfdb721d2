// A behaviour that writes every hook it gets into one shared journal, for checking the real
// lifecycle order; optional actions run inside a hook to test re-entrancy.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Component.h"

namespace casita::test {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Behaviour {
  CASITA_COMPONENT(Recorder)
 public:
  std::string label = "r";
  Ref<GameObject> target;     // a reference field, for copy and load tests
  Ref<Transform> anchor;
  std::vector<Ref<GameObject>> list;
  int number = 0;
  std::function<void(Recorder&)> onUpdate;  // not reflected: test hooks only

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Bump() { ++number; }
  void SetNumber(int n) { number = n; }

  void Reflect(Reflector& r) override {
    r.Field("label", label);
    r.Field("target", target);
    r.Field("anchor", anchor);
    r.Field("list", list);
    r.Field("number", number);
    r.Method("Bump", &Recorder::Bump);
    r.Method("SetNumber", &Recorder::SetNumber);
  }

 private:
  void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};

}  // namespace casita::test
