// Touch targets: everything a child presses, in every scene and template, takes the finger over
// at least kMinTouchPixels x kMinTouchPixels of the 1920x1080 reference screen (a collider's
// shape together with the touch area the engine gives it, a button's rectangle), and in each
// room of the house as it stands at start every pressable thing can still be reached where the
// touch areas of its neighbours overlap it (the one drawn in front takes the touch there).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace casita::test {
namespace {

constexpr int kIgnoreRaycastLayer = 2;
constexpr float kMin = 86;  // px at 1920x1080: about 4.5 % of the width, the guidance for pre-readers
constexpr float kPixelsPerUnit = Screen::kReferenceHeight / (2 * 5.4f);  // the main camera's framing

std::string PathOf(const GameObject& go) {
  std::string path = go.name;
  for (Transform* p = go.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
  return path;
}

void Collect(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* t : go.transform().children()) Collect(t->gameObject(), out);
}

// A polygon fitted to its picture is fitted when its object first becomes active; objects that
// have not been shown yet are fitted here the same way.
void FitUnshown(GameObject& go) {
  for (auto* poly : go.GetComponents<PolygonCollider2D>())
    if (poly->fitToSprite && poly->points.empty())
      if (auto* sr = go.GetComponent<SpriteRenderer>(); sr && sr->sprite) poly->FitToSprite(*sr->sprite);
}

// The offence of one collider, or "" when its touch area holds the whole minimum square around
// the centre of its shape. Measured through Collider2D::TouchContains, the test the pointer uses.
std::string ColliderOffence(const Collider2D& c) {
  Rect b;
  if (!c.WorldBounds(b)) return "takes the pointer but has no shape (no picture to fit its outline to?)";
  const float side = kMin / kPixelsPerUnit;
  // The touch area the engine gives, for the main camera's framing of the reference screen.
  const float engineSide = Physics2D::kMinTouchPixels / kPixelsPerUnit;
  const float probe = side - 0.5f / kPixelsPerUnit;  // half a pixel in from the square's edges
  const Vec2 centre{b.x + b.width / 2, b.y + b.height / 2};
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      const Vec2 p{centre.x + probe * (i / float(kSteps) - 0.5f), centre.y + probe * (j / float(kSteps) - 0.5f)};
      if (!c.TouchContains(p, engineSide)) {
        char buf[200];
        const float w = std::max(b.width, engineSide) * kPixelsPerUnit, h = std::max(b.height, engineSide) * kPixelsPerUnit;
        std::snprintf(buf, sizeof buf,
                      "%s: hit area about %.0f x %.0f px (shape %.0f x %.0f px), %.0f x %.0f px short; it misses "
                      "(%+.0f, %+.0f) px from its centre",
                      c.TypeName(), w, h, b.width * kPixelsPerUnit, b.height * kPixelsPerUnit,
                      std::max(0.0f, kMin - w), std::max(0.0f, kMin - h), (p.x - centre.x) * kPixelsPerUnit,
                      (p.y - centre.y) * kPixelsPerUnit);
        return buf;
      }
    }
  return "";
}

// Every offender under `root`: colliders the pointer can reach, and buttons.
std::vector<std::string> Offenders(GameObject& root, const std::string& where) {
  std::vector<GameObject*> all;
  Collect(root, all);
  std::vector<std::string> out;
  for (GameObject* go : all) {
    FitUnshown(*go);
    if (go->layer != kIgnoreRaycastLayer)
      for (const Collider2D* c : go->GetComponents<Collider2D>())
        if (std::string why = ColliderOffence(*c); !why.empty()) out.push_back(where + ": " + PathOf(*go) + ": " + why);
    if (!go->GetComponent<Button>()) continue;
    UIPlacement place;
    if (!PlaceInCanvas(*go, place)) continue;  // a button outside any canvas takes no pointer
    const Affine toScreen = PlacementToScreen(place);
    const Vec3 a = toScreen.Point({place.rect.x, place.rect.y, 0});
    const Vec3 z = toScreen.Point({place.rect.x + place.rect.width, place.rect.y + place.rect.height, 0});
    const float w = std::abs(z.x - a.x), h = std::abs(z.y - a.y);
    if (w + 0.5f < kMin || h + 0.5f < kMin) {
      char buf[120];
      std::snprintf(buf, sizeof buf, "button %.0f x %.0f px, %.0f x %.0f px short", w, h, std::max(0.0f, kMin - w),
                    std::max(0.0f, kMin - h));
      out.push_back(where + ": " + PathOf(*go) + ": " + buf);
    }
  }
  return out;
}

class TouchTargetTest : public TestWorld {
 protected:
  TouchTargetTest() {
    Screen::width = Screen::kReferenceWidth;
    Screen::height = Screen::kReferenceHeight;
    PlayerPrefs::OpenInMemory();
  }
  ~TouchTargetTest() override { PlayerPrefs::OpenInMemory(); }
};

TEST_F(TouchTargetTest, TheMinimumIsWhatTheMainCameraShowsAs86PixelsAtTheReferenceSize) {
  EXPECT_FLOAT_EQ(Physics2D::MinTouchWorld(camera), kMin / kPixelsPerUnit);
  EXPECT_FLOAT_EQ(Physics2D::MinTouchWorld(nullptr), 0.0f);
}

TEST_F(TouchTargetTest, EveryPressableThingOfEveryTemplateAndSceneIsBigEnough) {
  std::vector<std::string> offenders;
  for (const std::string& name : SceneLoader::TemplateNames()) {
    GameObject* proto = SceneLoader::GetTemplate(*world, name);
    if (!proto) continue;  // the content check reports it
    for (auto& o : Offenders(*proto, "template " + name)) offenders.push_back(o);
  }
  for (const std::string& name : SceneLoader::SceneNames()) {
    World w;
    auto r = SceneLoader::LoadScene(w, name, LoadMode::Single);
    for (GameObject* root : w.roots())
      for (auto& o : Offenders(*root, "scene " + name)) offenders.push_back(o);
  }
  for (const auto& o : offenders) ADD_FAILURE() << o << " (needs " << kMin << " x " << kMin << " px at 1920x1080)";
}

// The fixture's own check of the rule, on shapes whose sizes are known.
TEST_F(TouchTargetTest, SmallShapesAreCaughtByTheRuleAndTakeTheFingerAroundThem) {
  GameObject* go = Make("Tiny", {1, 1});
  auto* box = go->AddComponent<BoxCollider2D>();
  box->size = {0.24f, 0.5f};
  EXPECT_EQ(ColliderOffence(*box), "") << "the touch area makes up for a small shape";
  // Through the pointer: a tap 40 px beside the picture takes it, one 50 px beside does not.
  EXPECT_EQ(world->HitTest(ToScreen({1 + 0.4f, 1})), go);
  EXPECT_EQ(world->HitTest(ToScreen({1 + 0.5f, 1})), nullptr);
  // A polygon with no outline takes nothing at all: reported.
  GameObject* empty = Make("NoPicture", {3, 1});
  auto* poly = empty->AddComponent<PolygonCollider2D>();
  EXPECT_NE(ColliderOffence(*poly), "");
  EXPECT_EQ(world->HitTest(ToScreen({3, 1})), nullptr);
}

// In a room as it stands at start, each thing the pointer can take is the topmost under the
// finger on a patch of at least a third of the minimum square: a neighbour drawn in front may
// cover part of it, never all of it.
TEST_F(TouchTargetTest, InEveryRoomEveryPressableThingCanBeReached) {
  auto r = SceneLoader::LoadScene(*world, "Main", LoadMode::Single);
  ASSERT_TRUE(r.errors.empty());
  auto* manager = world->FindObjectOfType<RoomManager>(true);
  ASSERT_NE(manager, nullptr);
  camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  for (GameObject* root : world->roots())
    if (root->name == "Title") root->SetActive(false);
  // Probes every 4 px; a big shape (a room's background, a wide shelf) is probed on a grid of at
  // most kProbesAcross a side, each probe standing for its square of the grid. The patch needed is
  // the same for all: a third of the minimum square.
  constexpr float kProbesAcross = 24;
  const float finest = 4 / kPixelsPerUnit;
  const float needed = static_cast<int>(kMin * kMin / 3 / 16) * 16.0f;  // px^2, in whole 4 px probes
  for (const auto& room : manager->roomControllers) {
    for (const auto& other : manager->roomControllers) other->gameObject().SetActive(false);
    room->gameObject().SetActive(true);
    Step(3);
    const float side = Physics2D::MinTouchWorld(camera);
    const Rect view = camera->ViewRect();
    for (Collider2D* c : room->gameObject().GetComponentsInChildren<Collider2D>()) {
      if (!c->isActiveAndEnabled() || c->gameObject().layer == kIgnoreRaycastLayer) continue;
      Rect b;
      if (!c->WorldBounds(b)) continue;  // reported by the size check
      const Vec2 centre{b.x + b.width / 2, b.y + b.height / 2};
      const float w = std::max(b.width, side), h = std::max(b.height, side);
      const float step = std::max(finest, std::max(w, h) / kProbesAcross);
      const float probeArea = (step * kPixelsPerUnit) * (step * kPixelsPerUnit);  // px^2 a probe stands for
      int reached = 0, inView = 0;
      std::set<std::string> inFront;
      for (float x = centre.x - w / 2; x <= centre.x + w / 2; x += step)
        for (float y = centre.y - h / 2; y <= centre.y + h / 2; y += step) {
          if (!view.Contains({x, y}) || !c->TouchContains({x, y}, side)) continue;
          ++inView;
          GameObject* hit = world->HitTest(ToScreen({x, y, 0}));
          if (hit == &c->gameObject()) ++reached;
          else if (hit) inFront.insert(PathOf(*hit));
        }
      if (inView == 0) continue;  // the room pans to it
      if (reached * probeArea < std::min(needed, inView * probeArea)) {
        std::string names;
        for (const auto& n : inFront) names += (names.empty() ? "" : ", ") + n;
        ADD_FAILURE() << PathOf(c->gameObject()) << ": reached at " << reached * probeArea
                      << " px^2 of its touch area, needs " << needed << "; in front of it: " << names;
      }
    }
  }
}

}  // namespace
}  // namespace casita::test
