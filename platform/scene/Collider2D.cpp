// Collider shapes, the sprite-fitted polygon, and registration for point queries.
#include "platform/scene/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Reflect.h"
#include "platform/render/PixelSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace casita {

// Answers whether a world point hits a collider, and fits polygon outlines to sprites. A query
// moves the point into local space, takes off the offset and asks the shape's ContainsLocal;
// LocalBounds feeds the world box that the touch test is centred on. The shapes register with the
// world under their common base type. A fitted polygon gets its points in Awake, from an outline
// stored with the sprite or else from a hull computed over its pixels.
CASITA_REGISTER_COMPONENT(BoxCollider2D);
CASITA_REGISTER_COMPONENT(CircleCollider2D);
CASITA_REGISTER_COMPONENT(PolygonCollider2D);

bool Collider2D::OverlapPoint(Vec2 world) const {
  const Vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
  return ContainsLocal(local.xy() - offset);
}

bool Collider2D::WorldBounds(Rect& out) const {
  Rect local;
  if (!LocalBounds(local)) return false;
  const Vec2 corners[4] = {{local.x, local.y},
                           {local.x + local.width, local.y},
                           {local.x, local.y + local.height},
                           {local.x + local.width, local.y + local.height}};
  // All four corners are transformed because rotation can make any of them the extreme: a 2 by 2
  // box turned by 45 degrees has a world box about 2.83 wide. The first corner seeds both limits,
  // so the origin is not drawn in.
  Vec2 lo{}, hi{};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = transform().TransformPoint({corners[i].x + offset.x, corners[i].y + offset.y, 0}).xy();
    lo = i == 0 ? p : Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = i == 0 ? p : Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

bool Collider2D::TouchContains(Vec2 world, float minSide) const {
  // The exact shape is tried first, so a shape larger than the square is still hit over its full
  // area. With minSide 2 and a centre of (5, 5), the square adds points from 4 to 6 on both axes.
  if (OverlapPoint(world)) return true;
  Rect b;
  if (minSide <= 0 || !WorldBounds(b)) return false;
  const Vec2 c{b.x + b.width / 2, b.y + b.height / 2};
  return std::abs(world.x - c.x) <= minSide / 2 && std::abs(world.y - c.y) <= minSide / 2;
}

void Collider2D::Reflect(Reflector& r) {
  r.Field("offset", offset);
  r.Field("isTrigger", isTrigger);
}

void Collider2D::EngineAttach(World& w) { w.Register<Collider2D>(this); }
void Collider2D::EngineDetach(World& w) { w.Unregister<Collider2D>(this); }

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
  return p.x >= -size.x / 2 && p.x <= size.x / 2 && p.y >= -size.y / 2 && p.y <= size.y / 2;
}

bool BoxCollider2D::LocalBounds(Rect& out) const {
  out = {-std::abs(size.x) / 2, -std::abs(size.y) / 2, std::abs(size.x), std::abs(size.y)};
  return true;
}

void BoxCollider2D::Reflect(Reflector& r) {
  Collider2D::Reflect(r);
  r.Field("size", size);
}

bool CircleCollider2D::ContainsLocal(Vec2 p) const { return p.x * p.x + p.y * p.y <= radius * radius; }

bool CircleCollider2D::LocalBounds(Rect& out) const {
  const float r = std::abs(radius);
  out = {-r, -r, 2 * r, 2 * r};
  return true;
}

void CircleCollider2D::Reflect(Reflector& r) {
  Collider2D::Reflect(r);
  r.Field("radius", radius);
}

bool PolygonCollider2D::ContainsLocal(Vec2 p) const {
  // Even-odd rule: count edge crossings of a ray to the right.
  bool inside = false;
  const std::size_t n = points.size();
  // j trails i by one, so the first edge joins the last point to the first. With no points n - 1
  // wraps round, but the loop body does not run.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = points[i], b = points[j];
    // An edge counts only if its ends lie on different sides of p.y, which also skips level edges
    // and so avoids dividing by zero. In a square from (0, 0) to (2, 2), the point (1, 1) crosses
    // one edge and is inside; (-1, 1) crosses two and is outside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return n >= 3 && inside;
}

bool PolygonCollider2D::LocalBounds(Rect& out) const {
  if (points.size() < 3) return false;
  Vec2 lo = points[0], hi = points[0];
  for (const Vec2& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

namespace {
// Positive when o, a, b turn counter-clockwise, zero when they lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

std::vector<Vec2> PolygonCollider2D::OpaqueHull(const Texture& tex, int x, int y, int width, int height) {
  // Per row, the leftmost and rightmost opaque pixel: enough for the convex hull.
  std::vector<Vec2> candidates;
  for (int row = 0; row < height; ++row) {
    int first = -1, last = -1;
    for (int col = 0; col < width; ++col)
      if (tex.AlphaAt(x + col, y + row) > kAlphaThreshold) {
        if (first < 0) first = col;
        last = col;
      }
    if (first < 0) continue;
    // Pixel edges in sprite space, y up from the bottom row.
    const float yTop = static_cast<float>(height - row), yBottom = yTop - 1;
    // Whole pixel corners are kept, not centres: a single opaque pixel at column 2 of a one-row
    // region gives x from 2 to 3 and y from 0 to 1, a square rather than a point.
    candidates.push_back({static_cast<float>(first), yBottom});
    candidates.push_back({static_cast<float>(first), yTop});
    candidates.push_back({static_cast<float>(last + 1), yBottom});
    candidates.push_back({static_cast<float>(last + 1), yTop});
  }
  if (candidates.size() < 3) return {};
  // The chain below needs the points ordered by x, then by y.
  std::sort(candidates.begin(), candidates.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  // The lower and upper chains together need at most twice the candidates, so the writes below
  // stay in range.
  std::vector<Vec2> hull(candidates.size() * 2);
  std::size_t k = 0;
  for (const Vec2& p : candidates) {  // Andrew's monotone chain
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The upper chain walks back from the second-to-last point, as the last already ends the lower
  // chain. The lower limit keeps that chain from being popped.
  for (std::size_t i = candidates.size() - 1, lower = k + 1; i-- > 0;) {
    const Vec2& p = candidates[i];
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The walk back ends on the starting point again, so the repeated last entry is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

void PolygonCollider2D::FitToSprite(const Sprite& sprite) {
  // Cleared first, so each early return leaves an empty polygon that takes no point.
  points.clear();
  if (!sprite.texture || sprite.width <= 0 || sprite.height <= 0) return;
  const SpriteOutline* o = sprite.outline.get();
  std::vector<Vec2> hull;
  // A stored outline serves only if it was made for this same region and this version of the
  // texture.
  if (o && o->x == sprite.x && o->y == sprite.y && o->width == sprite.width && o->height == sprite.height &&
      o->version == sprite.texture->version) {
    hull = o->hull;
  } else {
    Texture& tex = *sprite.texture;
    // Noted before EnsurePixels, so pixels that were already loaded are not released below.
    const bool there = !tex.rgba.empty();
    if (!EnsurePixels(tex)) return;
    hull = OpaqueHull(tex, sprite.x, sprite.y, sprite.width, sprite.height);
    if (!there) ReleasePixels(tex);  // decoded for this alone: a picture from a file can be decoded again
  }
  const float ppu = sprite.pixelsPerUnit;
  const float px = sprite.pivot.x * sprite.width, py = sprite.pivot.y * sprite.height;
  // Pixel corners become local units measured from the pivot: with width 100, pivot 0.5 and 100
  // pixels per unit, x = 100 becomes 0.5.
  for (const Vec2& h : hull) points.push_back({(h.x - px) / ppu, (h.y - py) / ppu});
}

void PolygonCollider2D::Awake() {
  if (!fitToSprite) return;
  // Without a renderer or sprite, the points already set are kept.
  if (auto* sr = gameObject().GetComponent<SpriteRenderer>(); sr && sr->sprite) FitToSprite(*sr->sprite);
}

void PolygonCollider2D::Reflect(Reflector& r) {
  Collider2D::Reflect(r);
  r.Field("points", points);
  r.Field("fitToSprite", fitToSprite);
}

}  // namespace casita
