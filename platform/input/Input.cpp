// Queue of device events, taken one press or release per frame.
#include "platform/input/Input.h"

namespace casita {

// Device events wait here in arrival order until BeginFrame replays them into the static state the
// game reads. Press, release and key flags last one frame, while the held flag and position carry
// over. Reset drops both the queue and that state.
void Input::QueuePointerDown(Vec2 s) { queue_.push_back({Event::Kind::Down, s}); }
void Input::QueuePointerMove(Vec2 s) { queue_.push_back({Event::Kind::Move, s}); }
void Input::QueuePointerUp(Vec2 s) { queue_.push_back({Event::Kind::Up, s}); }
void Input::QueueKey(KeyCode key) { queue_.push_back({Event::Kind::Key, {}, key}); }

void Input::Reset() {
  queue_.clear();
  down_ = held_ = up_ = false;
  position_ = {};
  for (bool& k : keys_) k = false;
}

void Input::BeginFrame() {
  down_ = up_ = false;
  for (bool& k : keys_) k = false;
  bool changed = false;
  while (!queue_.empty()) {
    const Event e = queue_.front();
    const bool transition = (e.kind == Event::Kind::Down && !held_) || (e.kind == Event::Kind::Up && held_);
    // The event is only peeked at, so it and everything behind it stay queued. With Down and Up
    // both waiting, this frame reports the press and the next one the release.
    if (transition && changed) break;  // the next press or release waits for the next frame
    queue_.pop_front();
    switch (e.kind) {
      case Event::Kind::Down:
        position_ = e.position;
        if (!held_) { held_ = true; down_ = true; changed = true; }
        break;
      case Event::Kind::Move: position_ = e.position; break;
      case Event::Kind::Up:
        position_ = e.position;
        if (held_) { held_ = false; up_ = true; changed = true; }
        break;
      case Event::Kind::Key: keys_[static_cast<int>(e.key)] = true; break;
    }
  }
}

}  // namespace casita
