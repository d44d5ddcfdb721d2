// The game's event type: a list of handlers called in the order they were added. The event hub
// (core/EventManager.h) holds the house's events; anything may hold one of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace casita {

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

}  // namespace casita
