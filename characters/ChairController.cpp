// The seat: free before its first frame, its picture shown or hidden, and depth-sorted by its
// floor point (again every frame for seats that move).
#include "characters/ChairController.h"

#include <set>
#include <vector>
#include <string>

#include "common/DepthSort.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// Keeps the table of sitter types and finds seats for them. Sitter types add their operations
// through SeatSitter::Register, and SeatSitter::On searches that table to wrap whichever behaviour
// an object carries. FirstFreeSeatInReach offers seats whose `attachable` is set; CharController
// clears that flag on release and sets it again on leaving.
CASITA_REGISTER_COMPONENT(ChairController);

// ==== sitters ===================================================================================

namespace {

std::vector<SeatSitter::Ops>& SitterTypes() {
  // Built on first call, because other files register during static initialisation, whose order
  // across files is not fixed.
  static std::vector<SeatSitter::Ops> types;
  return types;
}

}  // namespace

void SeatSitter::Add(const Ops& ops) { SitterTypes().push_back(ops); }

SeatSitter SeatSitter::On(const Transform* sitter) {
  SeatSitter found;
  if (!sitter) return found;
  for (const Ops& ops : SitterTypes())
    if (Component* c = ops.find(sitter->gameObject())) {
      found.behaviour_ = c;
      // Points into the table: an Add that reallocates it would leave this handle dangling, so
      // register before keeping handles.
      found.ops_ = &ops;
      break;
    }
  return found;
}

bool SeatSitter::SitsOn(const ChairController& seat) const { return behaviour_ && ops_->sitsOn(*behaviour_, seat); }
void SeatSitter::UnlinkFromChair() const {
  if (behaviour_) ops_->unlinkFromChair(*behaviour_);
}
void SeatSitter::SetVisibleOutsideOfMask() const {
  if (behaviour_) ops_->setVisibleOutsideOfMask(*behaviour_);
}
// Baby for an empty handle matches neither size BedController moves a place for.
CharType SeatSitter::BedSize() const { return behaviour_ ? ops_->bedSize(*behaviour_) : CharType::Baby; }

// ==== the seat ==================================================================================

ChairController* FirstFreeSeatInReach(const Transform* zone, Vec3 position) {
  if (!zone) return nullptr;
  for (Transform* child : zone->children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    ChairController* seat = child->gameObject().GetComponent<ChairController>();
    if (!seat) {
      // Asked every frame of a drag: say it once per object.
      static std::set<std::string> reported;
      // Keyed by name, so objects sharing a name share one message.
      if (reported.insert(child->gameObject().name).second)
        Log::Write("seats: " + child->gameObject().name + " in the seat zone has no ChairController; skipped");
      continue;
    }
    if (!seat->attachable || !seat->sitAnchor) continue;
    // Strictly nearer: at exactly 0.25 the seat is refused, matching CharController::TrackSeat,
    // which lets go from 0.25 on.
    if (Vec3::Distance2D(seat->sitAnchor->position(), position) < ChairController::chairDistanceToSit) return seat;
  }
  return nullptr;
}

void ChairController::Start() {
  // Overwrites a claim made by CharController::SettleAtRestore before this ran, so
  // CharController::Update claims the seat again.
  attachable = true;
  if (sr) sr->SetEnabled(showSilla);
  Sort();
}

void ChairController::Update() {
  if (changeSrRendOrd) Sort();
}

void ChairController::Sort() { DepthSort(sr.get(), floorAnchor.get()); }

void ChairController::Reflect(Reflector& r) {
  r.Field("floorAnchor", floorAnchor);
  r.Field("sitAnchor", sitAnchor);
  r.Field("sr", sr);
  r.Field("attachable", attachable);
  r.Field("showSilla", showSilla);
  r.Field("changeSrRendOrd", changeSrRendOrd);
}

}  // namespace casita
