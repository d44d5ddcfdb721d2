/*
 * Measures how far its object has moved and turns that length into a colour from a list, which it
 * writes into the particle system on the same object. Start has to run before the first Update,
 * because it sets the point from which the first step is measured.
 */
#include "minigames/RainbowTrail.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(RainbowTrail);

Color RainbowTrail::ColourAt(float distance) const {
  if (colours.empty()) return Color::White();
  // A band length of zero or less (or not a number) would divide by nothing: one colour, the first.
  if (!(bandLength > 0) || !(distance >= 0)) return colours.front();
  // With a band length of 0.5 and seven colours, a distance of 3.7 lies in band 7, and 7 modulo 7
  // gives the first colour again.
  const double band = std::floor(static_cast<double>(distance) / bandLength);
  return colours[static_cast<std::size_t>(std::fmod(band, static_cast<double>(colours.size())))];
}

void RainbowTrail::Start() {
  last_ = transform().position();
  travelled_ = 0;
  if (colours.empty()) Log::Write("paint: a rainbow trail without colours paints white");
  Paint();
}

void RainbowTrail::Update() {
  const Vec3 p = transform().position();
  travelled_ += std::hypot(p.x - last_.x, p.y - last_.y);
  last_ = p;
  Paint();
}

void RainbowTrail::Paint() {
  if (auto* ps = gameObject().GetComponent<ParticleSystem>()) ps->startColor = ColourAt(travelled_);
}

void RainbowTrail::Reflect(Reflector& r) {
  r.Field("colours", colours);
  r.Field("bandLength", bandLength);
  r.RunTimeState(last_, travelled_);
}

}  // namespace casita
