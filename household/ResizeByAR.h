// Makes an object 1.2 times larger on screens as wide as 19:9 or wider, normal size on 4:3 or
// squarer, linearly between; measured once, before its first frame.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class ResizeByAR : public Behaviour {
  CASITA_COMPONENT(ResizeByAR)

 public:
  static constexpr float kWideRatio = 9.0f / 19.0f;   // height / width of the widest shape
  static constexpr float kRatioSpan = 0.27631578f;    // from 9/19 to 3/4
  static constexpr float kWideScale = 1.2f;

  // The scale for a screen of height / width `r`.
  static float ScaleFor(float r);

  void Start() override;
};

}  // namespace casita
