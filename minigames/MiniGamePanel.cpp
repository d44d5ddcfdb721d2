// Panel roots: hiding the HUD while open, and the room under a panel that covers it; effects
// that remove themselves.
#include "minigames/MiniGamePanel.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(MiniGamePanel);
CASITA_REGISTER_COMPONENT(TimedDestroy);

void MiniGamePanel::OnEnable() {
  hidden_.clear();
  for (const Ref<GameObject>& go : hideWhileOpen) {
    if (!go || !go->activeSelf()) continue;
    go->SetActive(false);
    hidden_.push_back(go);
  }
  camera_ = nullptr;
  if (screenLayers == 0) return;
  if (Camera* cam = Camera::main()) {
    camera_ = cam;
    cameraLayers_ = cam->cullingMask;
    cam->cullingMask = screenLayers;
  }
}

void MiniGamePanel::OnDisable() {
  for (const Ref<GameObject>& go : hidden_)
    if (go) go->SetActive(true);
  hidden_.clear();
  // A mask someone else set while the panel was open is theirs to keep.
  if (Camera* cam = camera_.get(); cam && cam->cullingMask == screenLayers) cam->cullingMask = cameraLayers_;
  camera_ = nullptr;
}

void MiniGamePanel::Close() {
  if (Button* button = closeButton.get()) {
    if (button->interactable) button->Invoke();  // a button that cannot be tapped now: neither
    return;
  }
  gameObject().SetActive(false);
}

void MiniGamePanel::Reflect(Reflector& r) {
  r.Field("hideWhileOpen", hideWhileOpen);
  r.Field("closeButton", closeButton);
  r.Field("screenLayers", screenLayers);
  r.RunTimeState(hidden_, camera_, cameraLayers_);
  r.Method("Close", &MiniGamePanel::Close);
}

void TimedDestroy::Update() {
  age_ += Time::deltaTime;
  if (age_ >= lifetime && !gameObject().IsPendingDestroy()) Destroy(&gameObject());
}

void TimedDestroy::Reflect(Reflector& r) {
  r.Field("lifetime", lifetime);
  r.RunTimeState(age_);
}

}  // namespace casita
