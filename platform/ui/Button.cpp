// Buttons: bound calls through reflection, and the pressed/disabled tint.
#include "platform/ui/Button.h"

#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"

namespace casita {

CASITA_REGISTER_COMPONENT(Button);

namespace {

// The argument a bound call passes to a method that takes the given kind (MethodInfo::argIndex).
MethodArg ArgFor(const ButtonCall& call, int argIndex) {
  // Just one of the call's four stored arguments is used; an index outside 1 to 4, such as 0,
  // yields an empty argument.
  switch (argIndex) {
    case 1: return call.intArg;
    case 2: return call.boolArg;
    case 3: return call.floatArg;
    case 4: return call.stringArg;
    default: return {};
  }
}

// Gives the index of the first method listed under that name, or -1 for none, so 0 still counts as
// found.
int ArgIndexOf(Component& c, const std::string& method) {
  Reflector r(true);
  c.Reflect(r);
  for (const MethodInfo& m : r.methods)
    if (method == m.name) return m.argIndex;
  return -1;
}

}  // namespace

void ButtonCall::Reflect(Reflector& r) {
  r.Field("target", target);
  r.Field("method", method);
  r.Field("intArg", intArg);
  r.Field("boolArg", boolArg);
  r.Field("floatArg", floatArg);
  r.Field("stringArg", stringArg);
}

int Button::Invoke() {
  // Path and call list are local copies, so the loop reads no field of this button once bound
  // calls start running.
  const std::string self = world().PathOf(gameObject());
  const std::vector<ButtonCall> calls = onClick;  // a call may change this button
  int called = 0;
  for (const ButtonCall& call : calls) {
    GameObject* target = call.target.get();
    if (!target) {
      Log::Write("ui: button '" + self + "': call '" + call.method + "' has no target");
      continue;
    }
    // Calls may add or destroy components, so the loop walks a snapshot of references and skips
    // those that have gone null.
    std::vector<Ref<Component>> comps;
    for (const auto& c : target->components()) comps.emplace_back(c.get());
    int hits = 0;
    for (const Ref<Component>& c : comps) {
      if (!c) continue;
      const int argIndex = ArgIndexOf(*c, call.method);
      // The search goes on after a hit: if two components have the method, both run and the result
      // grows by 2.
      if (argIndex >= 0 && InvokeMethod(*c, call.method, ArgFor(call, argIndex))) ++hits;
    }
    if (hits == 0) Log::Write("ui: button '" + self + "': no method '" + call.method + "' on its target");
    called += hits;
  }
  return called;
}

void Button::OnEnable() {
  pressed_ = false;
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = Tinted()) g->tint = Color::White();
}

// Repainting each frame lets a plain write to interactable or a colour show up without a setter.
void Button::Update() { ApplyTint(); }

void Button::OnPress() {
  pressed_ = true;
  ApplyTint();
}

void Button::OnRelease() {
  pressed_ = false;
  ApplyTint();
}

void Button::OnClick() {
  // Only this path checks interactable; calling Invoke() directly runs the calls even on a
  // disabled button.
  if (interactable) Invoke();
}

// An assigned graphic wins over the one on the button's own object; the result can be null, so
// callers check it.
Graphic* Button::Tinted() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Button::ApplyTint() {
  Graphic* g = Tinted();
  if (!g) return;
  // Disabled outranks pressed: a held button that stops being interactable switches to
  // disabledColor.
  g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : Color::White();
}

void Button::Reflect(Reflector& r) {
  r.Field("interactable", interactable);
  r.Field("onClick", onClick);
  r.Field("targetGraphic", targetGraphic);
  r.Field("pressedColor", pressedColor);
  r.Field("disabledColor", disabledColor);
  r.RunTimeState(pressed_);
}

}  // namespace casita
