// A palette button: selecting its colour (which bakes the canvas) and deselecting the others.
#include "minigames/BotonColorScript.h"

#include "minigames/PaintMiniGameScript.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// Marks one colour as chosen and passes its index to the painting board, then goes through the
// sibling slots and deselects their buttons. Start repeats the click for a button whose status is
// already true, so the board gets its first colour, and a bake, without a tap.
CASITA_REGISTER_COMPONENT(BotonColorScript);

void BotonColorScript::Awake() { anim = GetComponent<Animator>(); }

void BotonColorScript::Start() {
  if (status) Click();
}

void BotonColorScript::Click() {
  status = true;
  if (anim) anim->SetBool("Selected", true);
  // The slot's sibling index is the index into the board's coloresSelector: under slot 2, the
  // button picks coloresSelector[2]. Reordering the slots therefore changes the colours picked.
  Transform* slot = transform().parent();
  if (!slot) return;
  if (PaintMiniGameScript* paint = PaintMiniGameScript::Instance.get()) paint->ChangeColor(slot->GetSiblingIndex());
  Transform* palette = slot->parent();
  if (!palette) return;
  for (Transform* other : palette->children()) {
    if (other->childCount() == 0) continue;
    GameObject& first = other->GetChild(0)->gameObject();
    if (&first == &gameObject()) continue;
    if (auto* button = first.GetComponent<BotonColorScript>()) button->Deselect();
  }
}

void BotonColorScript::Deselect() {
  status = false;
  if (anim) anim->SetBool("Selected", false);
}

void BotonColorScript::Reflect(Reflector& r) {
  r.Field("status", status);
  r.RunTimeState(anim);
  r.Method("Click", &BotonColorScript::Click);
  r.Method("Deselect", &BotonColorScript::Deselect);
}

}  // namespace casita
