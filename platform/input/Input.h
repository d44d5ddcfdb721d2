// The one pointer (mouse, or the first finger of a touch screen) and the few keys the game
// reads. Devices and scripts queue changes; the World takes them at the start of each frame,
// at most one press or release per frame, so a quick tap between two frames is never lost.
#pragma once

#include <deque>

#include "platform/scene/Math.h"

namespace casita {

enum class KeyCode { Escape, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, F11, Count };

class Input {
 public:
  // ---- device side ----
  static void QueuePointerDown(Vec2 screen);  // screen pixels, y = 0 at the bottom edge
  static void QueuePointerMove(Vec2 screen);
  static void QueuePointerUp(Vec2 screen);
  static void QueueKey(KeyCode key);
  static void Reset();

  // ---- game side: this frame ----
  static bool pointerDown() { return down_; }   // went down this frame
  static bool pointerHeld() { return held_; }   // is down now
  static bool pointerUp() { return up_; }       // went up this frame
  static Vec2 pointerPosition() { return position_; }
  static bool GetKeyDown(KeyCode key) { return keys_[static_cast<int>(key)]; }

  // Called by the World at the start of a frame.
  static void BeginFrame();

 private:
  struct Event {
    enum class Kind { Down, Move, Up, Key } kind;
    Vec2 position;
    KeyCode key = KeyCode::Escape;
  };
  static inline std::deque<Event> queue_;
  static inline bool down_ = false, held_ = false, up_ = false;
  static inline Vec2 position_{};
  static inline bool keys_[static_cast<int>(KeyCode::Count)] = {};
};

}  // namespace casita
