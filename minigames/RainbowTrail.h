// The rainbow brush's trail: its dots come in bands of colour one after the other along the
// stroke (red, orange, yellow, ... and round again), so a stroke in any direction shows the whole
// rainbow. The colour of the dots laid in a frame follows the distance the trail has travelled
// since its stroke began: each colour of `colours` for `bandLength` world units. The trail's
// particle system is on the same object; the brush's colour never reaches it.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace casita {

class RainbowTrail : public Behaviour {
  CASITA_COMPONENT(RainbowTrail)

 public:
  std::vector<Color> colours;
  float bandLength = 0.5f;  // world units of stroke a colour

  // The colour of the band `distance` world units into the stroke.
  Color ColourAt(float distance) const;
  float travelled() const { return travelled_; }

  void Start() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  void Paint();
  Vec3 last_;
  float travelled_ = 0;
};

}  // namespace casita
