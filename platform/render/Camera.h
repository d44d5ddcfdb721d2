// Orthographic cameras and the screen. The main camera frames the 1920x1080 reference screen
// (orthographicSize 5.4 = half of 10.8 world units at 100 pixels per unit); other aspect ratios
// see more of the world rather than a stretched picture: wider screens more width, taller
// screens more height. Screen y is 0 at the bottom edge.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace casita {

struct Texture;

struct Screen {
  static constexpr int kReferenceWidth = 1920;
  static constexpr int kReferenceHeight = 1080;
  static inline int width = kReferenceWidth;   // pixels of the window's drawable area
  static inline int height = kReferenceHeight;
};

class Camera : public Component {
  CASITA_COMPONENT(Camera)

 public:
  float orthographicSize = 5.4f;  // half the reference view height, world units
  Color backgroundColor{0.53f, 0.78f, 0.93f, 1};
  int cullingMask = ~0;           // object layers it draws
  int depth = 0;                  // cameras draw in increasing depth
  // Draw into this texture instead of the screen (a render texture; in content, by name:
  // "targetTexture": "PaintingBoard", see Resources::LoadRenderTexture).
  std::shared_ptr<Texture> targetTexture;

  // The first enabled camera on an active object tagged "MainCamera", else the first camera.
  static Camera* main();

  // Size of the visible world area for a target of w x h pixels.
  Vec2 ViewSize(int w, int h) const;
  Vec2 ViewSize() const;  // for the screen, or the target texture
  Rect ViewRect() const;  // in world units

  Vec3 WorldToScreenPoint(Vec3 world) const;   // z: distance in front of the camera
  // The y of WorldToScreenPoint alone, the same number (the depth sort of every item asks it).
  float WorldToScreenY(float worldY) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // screen.z: distance in front of the camera

  void Reflect(Reflector& r) override;
  void EngineAttach(World& w) override;
  void EngineDetach(World& w) override;

 private:
  Vec2 TargetSize() const;
};

}  // namespace casita
