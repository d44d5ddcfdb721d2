// The event hub of the house: three synchronous broadcasts through which seats, beds, slides
// and wardrobes learn that a character sat down, was picked up, or took a garment out of a
// wardrobe. Listeners add a handler when enabled and remove it (by its token) when disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

// ---- types ----------------------------------------------------------------------------------

// A list of handlers called in the order they were added. Raising walks a copy of the list,
// so a handler may add or remove handlers (its own included) while the event is raised.
template <class... Args>
class GameEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Add(Handler handler) {
    const Token token = nextToken_++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
  }
  bool Remove(Token token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == token) {
        handlers_.erase(it);
        return true;
      }
    return false;
  }
  void Raise(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& [token, handler] : snapshot)
      if (handler) handler(args...);
  }
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token nextToken_ = 1;
};

// ---- the hub --------------------------------------------------------------------------------

class EventManager : public Behaviour {
  CASITA_COMPONENT(EventManager)

 public:
  static inline Ref<EventManager> Instance;

  bool debug = false;
  GameEvent<Transform*, Transform*> SitOnChair;   // (seat, sitter)
  GameEvent<Transform*> UnlinkFromChair;          // (character)
  GameEvent<> CreateClothInWardobe;

  void Awake() override;
  void Reflect(Reflector& r) override;

  // The hub's own empty handlers, so that the two seat events are never raised empty.
  static void BaseSitOnChair(Transform* chair, Transform* sitter);
  static void BaseUnlinkFromChair(Transform* character);
};

}  // namespace casita
