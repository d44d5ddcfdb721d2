// A drawer, cupboard or shelf that stores items: a click opens or closes it (when it is made to
// open and close at all), an open holder takes items let go over one of its shelves, and the
// stored items show only while it is open. A press or drag on it pans the room instead.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace casita {

class ItemHolderController : public Behaviour {
  CASITA_COMPONENT(ItemHolderController)

 public:
  static constexpr std::size_t kClosed = 0;  // index into `sprites` and `col`
  static constexpr std::size_t kOpen = 1;

  // ---- fields, in the design's order ----
  int itemHolderId = -1;  // numbered by the authoring pass; stored in item records
  Ref<SpriteRenderer> sr;
  std::vector<std::shared_ptr<Sprite>> sprites;  // closed picture, open picture
  std::vector<Ref<Collider2D>> col;              // collider while closed, while open
  bool isOpen = false;
  Ref<Transform> zonaBaldas;  // children: the shelves, each with a 2D collider
  Ref<Transform> zonaItems;   // parent of the stored items
  bool isOpenClose = true;    // false: clicks are ignored and the holder stays as the scene set it

  // `zonaItems` when the holder is open and a shelf contains (x, y) of `position`, else
  // nullptr. The id is not used by the holder.
  Transform* TryAttachItem(Vec3 position, int itemID);

  // ---- pointer ----
  void OnPress() override;  // the room pan
  void OnDrag() override;   // the room pan
  void OnClick() override;  // open / close

  void Reflect(Reflector& r) override;

 private:
  void ShowState();
};

}  // namespace casita
