// Slot table of the handles: a free list of slots and one global generation counter.
#include "platform/scene/Ref.h"

#include <atomic>
#include <cassert>

namespace casita {

ObjectTable* ObjectTable::current = nullptr;

namespace {
std::atomic<uint32_t> g_nextGeneration{1};
}

ObjectId ObjectTable::Add(Object* obj) {
  assert(obj);
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.object = obj;
  s.generation = g_nextGeneration.fetch_add(1, std::memory_order_relaxed);
  return {index + 1, s.generation};
}

void ObjectTable::Free(ObjectId id) {
  if (Resolve(id) == nullptr) return;
  // The generation stays: every old handle keeps mismatching once the slot is reused.
  slots_[id.index1 - 1].object = nullptr;
  free_.push_back(id.index1 - 1);
}

}  // namespace casita
