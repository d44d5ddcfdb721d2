// Fixture for furniture, stacking, toys and towels: the house world with a room whose
// background pans, cupboards with their two pictures and colliders, stackable blocks and the
// open / close clip. Used by the items and household suites.
#pragma once

#include <memory>
#include <string>

#include "household/BGController.h"
#include "items/HouseFixture.h"
#include "items/StackableItemController.h"

namespace casita::test {

class FurnitureWorld : public HouseWorld {
 protected:
  static constexpr float kRoomHalfWidth = 14.4f;  // a room one and a half screens wide

  FurnitureWorld() {
    openClose = MakeClip("openClose", 0.2f);
    clips->openCloseCLip = openClose;
    closedPicture = MakeSprite();
    openPicture = MakeSprite();
    // The HUD's pan limits: the room's right edge may not come left of the screen's right
    // edge, nor its left edge right of the screen's left edge.
    hud->boundLeft = &Make("PanLimitLeft", {9.6f, 0})->transform();
    hud->boundRight = &Make("PanLimitRight", {-9.6f, 0})->transform();
  }

  // A room with a pannable background (its own width 2 * kRoomHalfWidth) and a zone for fixed
  // objects; active when asked.
  Room MakeWideRoom(const std::string& name, bool active = true, bool draggable = true) {
    Room r = MakeRoom(name, false);
    GameObject* bg = Make("Background", {}, &r.object->transform());
    bg->transform().SetSiblingIndex(0);
    bg->SetActive(false);
    auto* sr = bg->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite();
    sr->sortingLayerName = "Background";
    bg->AddComponent<BoxCollider2D>()->size = {2 * kRoomHalfWidth, 10.8f};
    GameObject* left = Make("BoundLeft", {-kRoomHalfWidth, 0}, &bg->transform());
    GameObject* right = Make("BoundRight", {kRoomHalfWidth, 0}, &bg->transform());
    auto* pan = bg->AddComponent<BGController>();
    pan->draggable = draggable;
    pan->boundLeft = &left->transform();
    pan->boundRight = &right->transform();
    bg->SetActive(true);
    r.controller->zonaStaticItems = &Make("StaticItems", {}, &r.object->transform())->transform();
    if (active) r.object->SetActive(true);
    return r;
  }

  // A cupboard: `body` is the closed picture's collider (world rectangle); open, its collider
  // grows by one unit each side. One shelf covers `shelf`. Pictures, colliders, shelves and
  // stored items start as `open` says.
  ItemHolderController* MakeCupboard(const std::string& name, Rect body, Rect shelf, bool open, const Room& room,
                                     bool openClose = true) {
    ItemHolderController* h = MakeHolder(name, shelf, open, room);
    GameObject& go = h->gameObject();
    go.transform().SetPosition({body.x + body.width / 2, body.y + body.height / 2});
    h->zonaBaldas->SetPosition({shelf.x + shelf.width / 2, shelf.y + shelf.height / 2});
    h->zonaBaldas->gameObject().transform().children().front()->SetLocalPosition({});
    h->zonaItems->SetPosition({0, 0, 0.5f});
    auto* closedCol = go.AddComponent<BoxCollider2D>();
    closedCol->size = {body.width, body.height};
    auto* openCol = go.AddComponent<BoxCollider2D>();
    openCol->size = {body.width + 2, body.height + 2};
    h->sr = go.GetComponent<SpriteRenderer>();
    h->sr->sprite = open ? openPicture : closedPicture;
    h->sprites = {closedPicture, openPicture};
    h->col = {closedCol, openCol};
    h->isOpenClose = openClose;
    closedCol->SetEnabled(!open);
    openCol->SetEnabled(open);
    h->zonaBaldas->gameObject().SetActive(open);
    h->zonaItems->gameObject().SetActive(open);
    return h;
  }

  // A stackable block one unit square: origin in the middle, floor anchor at the bottom edge,
  // snap point at the top edge, collider over the whole square. Built inactive, as MakeItem.
  StackableItemController* MakeBlock(const std::string& name, Vec3 position, Transform* parent, bool dontFall = true) {
    GameObject* go = Make(name, {}, parent);
    go->SetActive(false);
    go->transform().SetPosition(position);
    go->AddComponent<SpriteRenderer>()->sprite = MakeSprite();
    go->AddComponent<BoxCollider2D>();
    GameObject* foot = Make("Floor", position - Vec3{0, 0.5f, 0}, &go->transform());
    GameObject* grab = Make("Grab", position + Vec3{0, 0.2f, 0}, &go->transform());
    GameObject* snap = Make("Snap", position + Vec3{0, 0.5f, 0}, &go->transform());
    auto* block = go->AddComponent<StackableItemController>();
    block->floorAnchor = &foot->transform();
    block->grabAnchor = &grab->transform();
    block->snapPoint = &snap->transform();
    block->dontFallOnStart = dontFall;
    block->itemSavedData.itemId = nextItemId++;
    go->SetActive(true);
    return block;
  }

  // Press on the item, one frame; place it so its floor anchor is exactly at `anchor` (no drag
  // rounding); let go, one frame.
  void DropWithAnchorAt(ItemController* item, Vec3 anchor) {
    PointerDownWorld(item->transform().position());
    Step();
    const Vec3 foot = item->transform().position() - item->floorAnchor->position();
    item->transform().SetPosition(anchor + foot);
    PointerUpWorld(item->transform().position());
    Step();
  }

  // Press on the item, drag its floor anchor to `anchor` through the pointer, let go.
  void DragAndRelease(ItemController* item, Vec3 anchor) {
    PointerDownWorld(item->transform().position());
    Step();
    PointerMoveWorld(anchor);
    Step();
    PointerUpWorld(anchor);
    Step();
  }

  std::shared_ptr<AudioClip> openClose;
  std::shared_ptr<Sprite> closedPicture, openPicture;
};

}  // namespace casita::test
