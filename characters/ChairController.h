// A seat: a point in a room where a character or a pet can sit (a chair, a bed place, a ride's
// seat), one per child of the room's seat zone. Its picture is drawn or not (`showSilla`: a sofa
// shows one picture for its three seats, a bed's places show none) and is depth-sorted by the
// seat's floor point; a sitter takes that order, so it is drawn at the seat's depth.
//
// SeatSitter is what a seat's furniture needs of whoever sits on it: a bed lays it at the height
// of its size and hides it under the blanket, a ride sets it down at the end. Characters and
// pets both are sitters.
#pragma once

#include "characters/Chararacter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace casita {

class ChairController;

// ---- the sitter -------------------------------------------------------------------------------

// Whoever sits on a seat, as a bed or a ride sees it: the behaviour of a character or a pet. A
// sitter type registers itself beside its component registration (SeatSitter::Register<T>, with
// T offering the four operations below); a handle is then found on any object that carries one.
// No base class: a second base would put a hidden member into the behaviour that copies and the
// reflection layout check cannot account for.
class SeatSitter {
 public:
  struct Ops {
    Component* (*find)(const GameObject&);
    bool (*sitsOn)(const Component&, const ChairController&);
    void (*unlinkFromChair)(Component&);
    void (*setVisibleOutsideOfMask)(Component&);
    CharType (*bedSize)(const Component&);
  };

  template <class T>
  static bool Register() {
    Add({[](const GameObject& go) -> Component* { return go.GetComponent<T>(); },
         [](const Component& c, const ChairController& seat) { return static_cast<const T&>(c).SitsOn(seat); },
         [](Component& c) { static_cast<T&>(c).UnlinkFromChair(); },
         [](Component& c) { static_cast<T&>(c).SetVisibleOutsideOfMask(); },
         [](const Component& c) { return static_cast<const T&>(c).BedSize(); }});
    return true;
  }

  // The sitter behaviour on `sitter`'s object; empty when it has none (or `sitter` is null).
  static SeatSitter On(const Transform* sitter);

  explicit operator bool() const { return behaviour_ != nullptr; }
  Component* behaviour() const { return behaviour_; }
  // Sits on `seat` now: holds it and is not being carried off by the finger.
  bool SitsOn(const ChairController& seat) const;
  // Gets up from its seat (the end of a ride).
  void UnlinkFromChair() const;
  // Shows only outside sprite masks (a bed's blanket covers it).
  void SetVisibleOutsideOfMask() const;
  // The height a bed lays it at: Adult at the bed's adult height, Young at the young one; any
  // other answer leaves the place where it is.
  CharType BedSize() const;

 private:
  static void Add(const Ops& ops);

  Component* behaviour_ = nullptr;
  const Ops* ops_ = nullptr;
};

// The first seat among the children of `zone`, in child order, that is free and whose sit anchor
// is nearer than chairDistanceToSit to `position` (x and y count); a nearer seat later in the
// zone loses to an earlier one. nullptr when none qualifies or there is no zone.
ChairController* FirstFreeSeatInReach(const Transform* zone, Vec3 position);

// ---- the seat ---------------------------------------------------------------------------------

class ChairController : public Behaviour {
  CASITA_COMPONENT(ChairController)

 public:
  // A sit anchor closer than this (2D, world units) may take the seat; a dragged sitter that
  // moves this far away leaves it.
  static inline float chairDistanceToSit = 0.25f;

  Ref<Transform> floorAnchor;  // the seat's floor point for the depth sort
  Ref<Transform> sitAnchor;    // the sitter's own sit anchor is put here
  Ref<SpriteRenderer> sr;      // the seat's picture; the sitter takes its sorting order
  bool attachable = true;      // free
  bool showSilla = true;       // draw `sr`
  bool changeSrRendOrd = true; // sort again every frame (seats that move)

  void Start() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  void Sort();
};

}  // namespace casita
