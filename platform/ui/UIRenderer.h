// Draws the UI through the renderer: every root canvas's images and labels as screen-space
// items (canvas sortingOrder, then hierarchy), and world-space labels as world items among the
// sprites. Text is one item per label, each character a quad from the glyph atlas with its own
// corner colours; untextured images use the atlas's white block so that they batch with text.
//
//   Renderer renderer(world, *window);
//   UIRenderer ui(world, renderer);   // adds the renderer's collector; destroy before the renderer
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace casita {

class GameObject;
class World;

// One item of the UI's frame, before submission.
struct UIDrawCommand {
  DrawSpace space = DrawSpace::Screen;
  int sortingLayer = 0;
  int sortingOrder = 0;
  float z = 0;
  int objectLayer = 0;
  const GameObject* owner = nullptr;
  std::shared_ptr<Texture> texture;
  std::vector<DrawVertex> vertices;  // quads: lower-left, lower-right, upper-right, upper-left
  std::vector<int> indices;
  std::vector<int> charVertex;  // labels: first vertex of each character's quad, -1 for none
};

// The frame's UI items in drawing order of canvases (world labels last), UVs final.
std::vector<UIDrawCommand> BuildUIDrawList(const World& world);

class UIRenderer {
 public:
  UIRenderer(World& world, Renderer& renderer);
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

 private:
  Renderer& renderer_;
  int collector_ = 0;
};

}  // namespace casita
