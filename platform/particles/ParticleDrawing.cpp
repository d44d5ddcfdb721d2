// Particle drawing: the renderer's collector that turns live particles into quads, and the
// default soft dot.
#include "platform/particles/ParticleDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRenderer.h"

namespace casita {

namespace {
constexpr int kDotPixels = 64;     // side of the default dot's texture
constexpr float kDotCore = 0.35f;  // part of the radius that is fully opaque
}  // namespace

std::shared_ptr<Sprite> ParticleDrawing::SoftDot() {
  static const std::shared_ptr<Sprite> dot = [] {
    auto t = Texture::Create(kDotPixels, kDotPixels, Color{1, 1, 1, 0});
    t->name = "particle-dot";
    const float c = (kDotPixels - 1) / 2.0f;
    for (int y = 0; y < kDotPixels; ++y)
      for (int x = 0; x < kDotPixels; ++x) {
        const float d = std::hypot(x - c, y - c) / (kDotPixels / 2.0f);
        const float s = std::clamp((d - kDotCore) / (1 - kDotCore), 0.0f, 1.0f);
        const float a = 1 - s * s * (3 - 2 * s);  // smoothstep falloff to the rim
        t->rgba[(static_cast<std::size_t>(y) * kDotPixels + x) * 4 + 3] = static_cast<uint8_t>(a * 255 + 0.5f);
      }
    return Sprite::Create(t, {0.5f, 0.5f}, kDotPixels);
  }();
  return dot;
}

ParticleDrawing::ParticleDrawing(World& world, Renderer& renderer) : world_(world), renderer_(renderer) {
  collector_ = renderer_.AddCollector([this](Renderer& r) { Collect(r); });
}

ParticleDrawing::~ParticleDrawing() { renderer_.RemoveCollector(collector_); }

void ParticleDrawing::BuildQuads(const ParticleSystem& ps, std::vector<DrawVertex>& vertices, std::vector<int>& indices) {
  const std::shared_ptr<Sprite>& sprite = ps.sprite && ps.sprite->texture ? ps.sprite : SoftDot();
  const Sprite& s = *sprite;
  if (s.width <= 0 || s.height <= 0) return;
  const float tw = static_cast<float>(s.texture->width), th = static_cast<float>(s.texture->height);
  const float u0 = s.x / tw, u1 = (s.x + s.width) / tw;
  const float vTop = s.y / th, vBottom = (s.y + s.height) / th;
  const float aspect = static_cast<float>(s.height) / static_cast<float>(s.width);
  const bool local = ps.simulationSpace == ParticleSimulationSpace::Local;
  const Affine& m = ps.transform().LocalToWorld();
  const Camera* cam = ps.screenOverlay ? Camera::main() : nullptr;
  if (ps.screenOverlay && !cam) return;
  // Corners counter-clockwise from the bottom-left, with their texture coordinates.
  const float xs[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, ys[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
  for (const Particle& p : ps.particles()) {
    const Color color = ps.ColorOf(p);
    const float size = ps.SizeOf(p);
    if (color.a <= 0 || size <= 0) continue;
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
      const Vec3 corner{p.position.x + xs[i] * size, p.position.y + ys[i] * size * aspect, p.position.z};
      Vec3 at = local ? m.Point(corner) : corner;
      if (cam) at = cam->WorldToScreenPoint(at);
      vertices.push_back({{at.x, at.y}, {us[i], vs[i]}, color});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
}

void ParticleDrawing::Collect(Renderer& r) {
  // One item per system: submitting copies the vertices, so the buffers are reused.
  for (ParticleSystem* ps : std::vector<ParticleSystem*>(world_.All<ParticleSystem>())) {
    if (!ps || !ps->isActiveAndEnabled() || ps->particles().empty()) continue;
    vertices_.clear();
    indices_.clear();
    BuildQuads(*ps, vertices_, indices_);
    if (indices_.empty()) continue;
    const GameObject& go = ps->gameObject();
    const std::shared_ptr<Sprite>& sprite = ps->sprite && ps->sprite->texture ? ps->sprite : SoftDot();
    int layer = SortingLayers::IndexOf(ps->sortingLayerName), order = ps->sortingOrder;
    // An overlay effect inside a canvas draws as one of its elements: with the canvas's key, at
    // its own place in the hierarchy (the note sparks above the keys they were thrown from).
    if (const Canvas* canvas = ps->screenOverlay ? Canvas::RootOf(go) : nullptr) {
      layer = UIDrawCommand{}.sortingLayer;
      order = canvas->sortingOrder;
    }
    r.Submit({.space = ps->screenOverlay ? DrawSpace::Screen : DrawSpace::World,
              .sortingLayer = layer,
              .sortingOrder = order,
              .z = ps->transform().position().z,
              .hierarchy = r.HierarchyIndex(go),
              .objectLayer = go.layer,
              .texture = sprite->texture,
              .vertices = vertices_,
              .indices = indices_,
              .blend = ps->additive ? BlendMode::Additive : BlendMode::Alpha});
  }
}

}  // namespace casita
