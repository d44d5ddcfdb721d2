// The falling-items draw workload shared by the drawing benchmarks: N sprites of 64 x 64 px on a
// 1920x1080 view fall at 20 px a second to a floor line and jump back to a seeded random height;
// each frame each sprite's sorting order is round-half-even(80 * (1 - y / h)), y from the top.
// The pictures are drawn like the house's item art: a soft-edged shape with a transparent
// margin, in 24 colours so that they share the atlas.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/window/Window.h"

namespace casita::bench {

constexpr int kSpritePixels = 64;
constexpr int kSpriteMarginPixels = 8;       // transparent border around the shape
constexpr float kFallPixelsPerSecond = 20;
constexpr float kPixelsPerUnit = 100;        // the main camera shows 19.2 x 10.8 units
constexpr float kFloorY = -4.5f;             // units; the view's bottom edge is at -5.4
constexpr float kTopY = 5.0f;
constexpr int kPictures = 24;

// A rounded shape with soft edges inside a transparent margin.
inline std::shared_ptr<Texture> ItemPicture(Color c) {
  auto t = Texture::Create(kSpritePixels, kSpritePixels, c);
  const float r = kSpritePixels / 2.f - kSpriteMarginPixels;
  const float centre = kSpritePixels / 2.f;
  for (int y = 0; y < kSpritePixels; ++y)
    for (int x = 0; x < kSpritePixels; ++x) {
      // A rounded square: the superellipse |dx|^4 + |dy|^4 = r^4.
      const float dx = std::abs(x + 0.5f - centre) / r, dy = std::abs(y + 0.5f - centre) / r;
      const float d = std::pow(dx * dx * dx * dx + dy * dy * dy * dy, 0.25f);
      const float a = d > 1 ? 0 : d > 0.9f ? (1 - d) * 10 : 1;
      t->rgba[(static_cast<std::size_t>(y) * kSpritePixels + x) * 4 + 3] = static_cast<uint8_t>(a * 255 + 0.5f);
    }
  return t;
}

inline std::vector<std::shared_ptr<Sprite>> ItemPictures() {
  std::vector<std::shared_ptr<Sprite>> out;
  for (int i = 0; i < kPictures; ++i)
    out.push_back(Sprite::Create(ItemPicture({Random::Range(0.f, 1.f), Random::Range(0.f, 1.f), 0.5f, 1}),
                                 {0.5f, 0.5f}, kPixelsPerUnit));
  return out;
}

// A world with a main camera, N falling sprites and a renderer drawing into `window`.
class FallingSprites {
 public:
  // `resting`: the sprites stand still at whole pixels (a room at rest) instead of falling.
  FallingSprites(Window& window, int count, bool resting = false) : resting_(resting) {
    Random::InitState(21);
    GameObject* cam = world_->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    const auto pictures = ItemPictures();
    for (int i = 0; i < count; ++i) {
      GameObject* go = world_->CreateObject("Item");
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = pictures[static_cast<std::size_t>(i) % pictures.size()];
      float x = Random::Range(-9.2f, 9.2f), y = Random::Range(kFloorY, kTopY);
      if (resting) x = std::round(x * kPixelsPerUnit) / kPixelsPerUnit, y = std::round(y * kPixelsPerUnit) / kPixelsPerUnit;
      go->transform().SetPosition({x, y, 0});
      items_.push_back(sr);
    }
    renderer_ = std::make_unique<Renderer>(*world_, window);
  }
  ~FallingSprites() {
    renderer_.reset();
    world_.reset();
  }

  // One frame: the fall, the orders, then the world's step, which draws; waits for the GPU.
  void Frame(float dt = 1.0f / 60) {
    if (!resting_) {
      for (SpriteRenderer* sr : items_) {
        Transform& t = sr->transform();
        Vec3 p = t.position();
        p.y -= kFallPixelsPerSecond / kPixelsPerUnit * dt;
        if (p.y < kFloorY) p.y = Random::Range(kFloorY, kTopY);
        t.SetPosition(p);
        const float yFromTop = (5.4f - p.y) * kPixelsPerUnit;
        sr->sortingOrder = static_cast<int>(std::nearbyint(80 * (1 - yFromTop / 1080)));
      }
    }
    world_->Step(dt);
    renderer_->Finish();
  }

  Renderer& renderer() { return *renderer_; }

 private:
  bool resting_;
  std::unique_ptr<World> world_ = std::make_unique<World>();
  std::unique_ptr<Renderer> renderer_;
  std::vector<SpriteRenderer*> items_;
};

}  // namespace casita::bench
