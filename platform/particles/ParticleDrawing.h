// Draws the particles of a world through the renderer: one draw item per particle system (its
// sprite, sorting layer and order, the emitter's z and place in the hierarchy), one quad per
// live particle in the particle's colour and size over its life.
//
//   Renderer renderer(world, *window);
//   ParticleDrawing particles(world, renderer);   // declared after the renderer: goes first
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace casita {

class ParticleSystem;
class World;

class ParticleDrawing {
 public:
  ParticleDrawing(World& world, Renderer& renderer);
  ~ParticleDrawing();
  ParticleDrawing(const ParticleDrawing&) = delete;
  ParticleDrawing& operator=(const ParticleDrawing&) = delete;

  // The picture of a particle without a sprite of its own: a white dot, 1 unit across, that
  // fades out towards its rim.
  static std::shared_ptr<Sprite> SoftDot();

  // The quads of one system in world units (screenOverlay: drawable pixels through the main
  // camera), four vertices and six indices a particle, appended to the vectors.
  static void BuildQuads(const ParticleSystem& ps, std::vector<DrawVertex>& vertices, std::vector<int>& indices);

 private:
  void Collect(Renderer& r);

  World& world_;
  Renderer& renderer_;
  int collector_ = 0;
  std::vector<DrawVertex> vertices_;  // reused from frame to frame
  std::vector<int> indices_;
};

}  // namespace casita
