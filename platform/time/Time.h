// The clocks, as behaviours read them. The World advances them at the start of each frame:
// game time by dt * timeScale, real time by dt (or by an injected real-time source).
#pragma once

#include <functional>

namespace casita {

struct Time {
  static inline float time = 0;               // game seconds since start
  static inline float deltaTime = 0;          // game duration of the last frame
  static inline float unscaledDeltaTime = 0;  // real duration of the last frame
  static inline float timeScale = 1;          // 0 pauses game time
  static inline double realtimeSinceStartup = 0;
  static inline int frameCount = 0;
  // Where real time comes from; empty: the sum of the frames' dt (deterministic in tests).
  static inline std::function<double()> realtimeSource;

  static void Reset() {
    time = 0; deltaTime = 0; unscaledDeltaTime = 0; timeScale = 1;
    realtimeSinceStartup = 0; frameCount = 0; realtimeSource = nullptr;
  }
};

}  // namespace casita
