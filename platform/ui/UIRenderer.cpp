// Geometry of the UI's frame: image quads and glyph quads, then submission to the renderer.
#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WorldText.h"

namespace casita {

namespace {

constexpr float kSnapTolerance = 1e-3f;  // how close to 1:1 a label must be for pixel snapping
// A link's underline: its top below the baseline and its thickness, in font sizes.
constexpr float kUnderlineDepth = 0.08f;
constexpr float kUnderlineThickness = 0.06f;

// Quad corners in DrawVertex order, with colours given as lower-left, upper-left, upper-right,
// lower-right (the labels' corner order).
void PushQuad(UIDrawCommand& cmd, const Vec2 pos[4], const Vec2 uv[4], const TextLabel::CornerColors& c) {
  const int base = static_cast<int>(cmd.vertices.size());
  // Positions run lower-left, lower-right, upper-right, upper-left, while label colours run the
  // other way round, so entries 1 and 3 are swapped.
  const Color colors[4] = {c[0], c[3], c[2], c[1]};
  for (int i = 0; i < 4; ++i) cmd.vertices.push_back({pos[i], uv[i], colors[i]});
  for (int k : {0, 1, 2, 0, 2, 3}) cmd.indices.push_back(base + k);
}

Color Tinted(Color c, const Graphic& g) { return c * g.tint; }

void AddImage(const Image& img, const UIPlacement& p, std::vector<UIDrawCommand>& out) {
  const Color color = Tinted(img.color, img);
  if (color.a <= 0) return;
  const Rect r = img.DrawRect(p.rect);
  const Affine m = PlacementToScreen(p);
  UIDrawCommand cmd;
  cmd.sortingOrder = p.canvas->sortingOrder;
  cmd.owner = &img.gameObject();
  const Vec2 pos[4] = {m.Point({r.x, r.y, 0}).xy(), m.Point({r.x + r.width, r.y, 0}).xy(),
                       m.Point({r.x + r.width, r.y + r.height, 0}).xy(), m.Point({r.x, r.y + r.height, 0}).xy()};
  Vec2 uv[4];
  const Sprite* s = img.sprite.get();
  if (s && s->texture && s->texture->width > 0 && s->texture->height > 0) {
    const float tw = static_cast<float>(s->texture->width), th = static_cast<float>(s->texture->height);
    // v grows downwards in the texture, so the sprite's y gives the top edge. A sprite at x = 32,
    // 32 wide, in a texture 128 wide spans u 0.25 to 0.5.
    const float u0 = s->x / tw, u1 = (s->x + s->width) / tw, vTop = s->y / th, vBottom = (s->y + s->height) / th;
    uv[0] = {u0, vBottom}; uv[1] = {u1, vBottom}; uv[2] = {u1, vTop}; uv[3] = {u0, vTop};
    cmd.texture = s->texture;
  } else {
    // A plain rectangle samples the atlas's white block; UVs are made final with the text's.
    const Vec2 white = GlyphAtlas::Instance().WhitePixel();
    for (Vec2& v : uv) v = white;
    // Sharing the atlas texture also marks the command for the UV division at the end of
    // BuildUIDrawList; sprite UVs are already fractions and skip it.
    cmd.texture = GlyphAtlas::Instance().texture();
  }
  PushQuad(cmd, pos, uv, {color, color, color, color});
  out.push_back(std::move(cmd));
}

// A line under every character of every link (spaces inside a link too, so a link reads as one
// piece), in the colour of the character above it, after the glyphs.
void AddLinkUnderlines(const TextLabel& label, const Affine& m, UIDrawCommand& cmd) {
  const TextLayout& layout = label.layout();
  const ParsedText& parsed = label.parsed();
  const auto& colors = label.vertexColors();
  // At size 36 the line starts 2.88 units below the baseline and is 2.16 thick; at size 10 the
  // computed 0.6 is raised to 1 so the line does not get too thin.
  const float below = layout.fontSize * kUnderlineDepth, thick = std::max(1.0f, layout.fontSize * kUnderlineThickness);
  const Vec2 white = GlyphAtlas::Instance().WhitePixel();
  const Vec2 uv[4] = {white, white, white, white};
  for (std::size_t i = 0; i < layout.chars.size() && i < parsed.chars.size(); ++i) {
    if (parsed.chars[i].link < 0 || parsed.chars[i].cp == U'\n') continue;
    const CharPlace& place = layout.chars[i];
    const float x0 = place.x, x1 = place.x + place.advance;
    const float top = place.baseline - below, bottom = top - thick;
    const Vec2 pos[4] = {m.Point({x0, bottom, 0}).xy(), m.Point({x1, bottom, 0}).xy(), m.Point({x1, top, 0}).xy(),
                         m.Point({x0, top, 0}).xy()};
    TextLabel::CornerColors c = colors[i];
    for (Color& corner : c) corner = Tinted(corner, label);
    PushQuad(cmd, pos, uv, c);
  }
}

void AddText(const TextLabel& label, DrawSpace space, UIDrawCommand cmd, std::vector<UIDrawCommand>& out) {
  Affine m;
  float ppu = 1;
  if (!label.LayoutMatrix(m, ppu)) return;
  // Each of these calls brings the label's cache up to date, so the three arrays agree and share
  // one index per character.
  const TextLayout& layout = label.layout();
  const ParsedText& parsed = label.parsed();
  const auto& colors = label.vertexColors();
  if (layout.chars.empty() || layout.fontSize <= 0) return;

  // Glyphs are drawn at the size they take on the screen, so text stays sharp at any window size.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(layout.fontSize * ppu)), Fonts::kMinPixelSize,
                                   Fonts::kMaxPixelSize);
  // k is glyph pixels per layout unit after rounding and clamping, so it can differ from ppu. Size
  // 36 at 1.5 pixels per unit gives a pixelSize of 54 and k = 1.5.
  const float k = static_cast<float>(pixelSize) / static_cast<float>(layout.fontSize);
  // Snapping applies only to unrotated screen text whose scale matches the rasterised size;
  // otherwise whole-pixel quads would not have the glyph's true size or direction.
  const bool snap = space == DrawSpace::Screen && m.m[0][1] == 0 && m.m[1][0] == 0 &&
                    std::fabs(m.m[0][0] - k) < kSnapTolerance && std::fabs(m.m[1][1] - k) < kSnapTolerance;
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  cmd.space = space;
  cmd.texture = atlas.texture();
  // Characters that draw no glyph, such as spaces, keep -1; the others get the index of their
  // first vertex.
  cmd.charVertex.assign(layout.chars.size(), -1);
  for (std::size_t i = 0; i < layout.chars.size(); ++i) {
    const CharPlace& place = layout.chars[i];
    if (place.blank) continue;
    const AtlasGlyph* g = atlas.Glyph(parsed.chars[i].style, pixelSize, parsed.chars[i].cp);
    if (!g || !g->ink) continue;
    // Glyph offsets and sizes are in atlas pixels; dividing by k turns them into layout units, so
    // 3 pixels at k = 1.5 are 2 units.
    const float x0 = place.x + g->left / k, top = place.baseline + g->top / k;
    const float x1 = x0 + g->width / k, y0 = top - g->height / k;
    Vec2 pos[4];
    if (snap) {
      const Vec2 at = m.Point({x0, top, 0}).xy();
      // Rounding only the top-left corner and adding the glyph's whole size keeps one atlas pixel
      // on one screen pixel; rounding each corner could stretch the quad.
      const float sx = std::round(at.x), sy = std::round(at.y);
      const float w = static_cast<float>(g->width), h = static_cast<float>(g->height);
      pos[0] = {sx, sy - h}; pos[1] = {sx + w, sy - h}; pos[2] = {sx + w, sy}; pos[3] = {sx, sy};
    } else {
      pos[0] = m.Point({x0, y0, 0}).xy(); pos[1] = m.Point({x1, y0, 0}).xy();
      pos[2] = m.Point({x1, top, 0}).xy(); pos[3] = m.Point({x0, top, 0}).xy();
    }
    const float gx = static_cast<float>(g->x), gy = static_cast<float>(g->y);
    // These UVs stay in atlas pixels until the whole frame is built. The atlas y grows downwards,
    // so gy + height is the glyph's lower edge.
    const Vec2 uv[4] = {{gx, gy + g->height}, {gx + g->width, gy + g->height}, {gx + g->width, gy}, {gx, gy}};
    TextLabel::CornerColors c = colors[i];
    for (Color& corner : c) corner = Tinted(corner, label);
    cmd.charVertex[i] = static_cast<int>(cmd.vertices.size());
    PushQuad(cmd, pos, uv, c);
  }
  // Underlines use the atlas's white block, so they fit in the glyphs' command; coming last, they
  // leave the recorded charVertex values unchanged.
  if (label.UnderlinesLinks()) AddLinkUnderlines(label, m, cmd);
  if (!cmd.vertices.empty()) out.push_back(std::move(cmd));
}

// Depth-first over a canvas's tree, in drawing order, placing as it goes.
void WalkCanvas(const GameObject& go, const UIPlacement& p, bool isRoot, std::vector<UIDrawCommand>& out) {
  if (!go.activeInHierarchy()) return;
  // A disabled nested canvas hides its whole subtree. The root is exempt: BuildUIDrawList takes it
  // from UISystem::DrawOrder.
  if (!isRoot)
    if (const Canvas* nested = go.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  for (const auto& c : go.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    // World labels are left out here because BuildUIDrawList draws them in a loop of their own;
    // without the test a WorldText below a canvas would be drawn twice.
    if (!g || !g->enabled() || g->IsPendingDestroy() || dynamic_cast<const WorldText*>(g)) continue;
    if (const auto* img = dynamic_cast<const Image*>(g)) {
      AddImage(*img, p, out);
    } else if (const auto* label = dynamic_cast<const TextLabel*>(g)) {
      UIDrawCommand cmd;
      cmd.sortingOrder = p.canvas->sortingOrder;
      cmd.owner = &go;
      AddText(*label, DrawSpace::Screen, std::move(cmd), out);
    }
  }
  // Children come after their parent's own graphics, which sets the drawing order. PlaceChild
  // works from the parent's placement, so the walk need not climb back to the canvas.
  for (const Transform* child : go.transform().children()) {
    UIPlacement inner;
    PlaceChild(child->gameObject(), p, inner);
    WalkCanvas(child->gameObject(), inner, false, out);
  }
}

}  // namespace

std::vector<UIDrawCommand> BuildUIDrawList(const World& world) {
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  atlas.BeginFrame();
  Fonts::TrimCache();
  std::vector<UIDrawCommand> out;
  for (Canvas* canvas : UISystem::DrawOrder(world)) {
    UIPlacement root;
    if (PlaceRootCanvas(canvas->gameObject(), root)) WalkCanvas(canvas->gameObject(), root, true, out);
  }
  for (WorldText* label : world.All<WorldText>()) {
    if (!label || !label->isActiveAndEnabled()) continue;
    UIDrawCommand cmd;
    cmd.sortingLayer = label->sortingLayerIndex();
    cmd.sortingOrder = label->sortingOrder;
    cmd.z = label->transform().position().z;
    cmd.objectLayer = label->gameObject().layer;
    cmd.owner = &label->gameObject();
    AddText(*label, DrawSpace::World, std::move(cmd), out);
  }
  // The atlas may have grown while the frame was built: its UVs are scaled only now.
  const float w = static_cast<float>(atlas.texture()->width), h = static_cast<float>(atlas.texture()->height);
  for (UIDrawCommand& cmd : out)
    if (cmd.texture == atlas.texture())
      for (DrawVertex& v : cmd.vertices) v.uv = {v.uv.x / w, v.uv.y / h};
  return out;
}

UIRenderer::UIRenderer(World& world, Renderer& renderer) : renderer_(renderer) {
  // The collector keeps this pointer and rebuilds the draw list each time it runs, so the world
  // must outlive the UIRenderer.
  World* w = &world;
  collector_ = renderer.AddCollector([w](Renderer& r) {
    for (const UIDrawCommand& cmd : BuildUIDrawList(*w))
      r.Submit({.space = cmd.space,
                .sortingLayer = cmd.sortingLayer,
                .sortingOrder = cmd.sortingOrder,
                .z = cmd.z,
                .hierarchy = r.HierarchyIndex(*cmd.owner),
                .objectLayer = cmd.objectLayer,
                .texture = cmd.texture,
                .vertices = cmd.vertices,
                .indices = cmd.indices});
  });
}

// Without this the renderer would keep a callback holding the World pointer; the renderer itself
// must therefore still exist here.
UIRenderer::~UIRenderer() { renderer_.RemoveCollector(collector_); }

}  // namespace casita
