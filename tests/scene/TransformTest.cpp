// World placement through the cached matrices: after any move, turn or scale anywhere in a
// chain, in any order, an object's world matrix and its inverse are exactly those built afresh
// from the local values, and placing by world position under a moved, turned or scaled parent
// lands where asked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace casita::test {
namespace {

// The world matrix of `t` from nothing but the local values up its chain (angles are kept in
// 0..360 by the cases, so the read-back angles are the ones set).
Affine Fresh(const Transform& t) {
  const Affine local = Affine::TRS(t.localPosition(), t.localEulerAngles(), t.localScale());
  return t.parent() ? Fresh(*t.parent()) * local : local;
}

void ExpectSame(const Affine& got, const Affine& want, const char* what) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(got.m[i][j], want.m[i][j]) << what << " [" << i << "][" << j << "]";
}

class TransformTest : public TestWorld {
 protected:
  TransformTest() {
    root = &Make("Root")->transform();
    middle = &Make("Middle", {}, root)->transform();
    leaf = &Make("Leaf", {}, middle)->transform();
    middle->SetLocalPosition({1, 0.5f, 0});
    leaf->SetLocalPosition({0.25f, -0.75f, 0.5f});
  }
  Transform* root = nullptr;
  Transform* middle = nullptr;
  Transform* leaf = nullptr;
};

struct PlacementCase {
  const char* name;
  std::function<void(Transform& root, Transform& middle, Transform& leaf)> act;
  bool placesLeafAt = false;  // the act put the leaf at `target` by world position
  Vec3 target{};
};

TEST_F(TransformTest, CachedWorldMatricesMatchFreshOnesAfterEveryChange) {
  const std::vector<PlacementCase> cases = {
      {"turn the leaf, read it, then move it",
       [](Transform&, Transform&, Transform& l) {
         l.SetLocalEulerAngles({0, 0, 30});
         (void)l.position();
         l.SetLocalPosition({1, 2, 0});
       }},
      {"scale the leaf, read it, then move it twice",
       [](Transform&, Transform&, Transform& l) {
         l.SetLocalScale({2, 0.5f, 1});
         (void)l.position();
         l.SetLocalPosition({-1, 0.25f, 0});
         (void)l.position();
         l.SetLocalPosition({-1.5f, 0.75f, 0.25f});
       }},
      {"move the root after reading the leaf",
       [](Transform& r, Transform&, Transform& l) {
         (void)l.position();
         r.SetLocalPosition({3, -2, 1});
       }},
      {"turn the middle after reading its inverse",
       [](Transform&, Transform& m, Transform&) {
         (void)m.WorldToLocal();
         m.SetLocalEulerAngles({0, 0, 90});
       }},
      {"place the leaf by world position under the turned middle",
       [](Transform&, Transform&, Transform& l) { l.SetPosition({3, -1, 0.5f}); }, true, {3, -1, 0.5f}},
      {"move the middle, then place the leaf by world position again",
       [](Transform&, Transform& m, Transform& l) {
         m.SetLocalPosition({-2, 1.5f, 0});
         l.SetPosition({3, -1, 0.5f});
       },
       true, {3, -1, 0.5f}},
      {"scale the root after reading the middle's inverse, then place the leaf",
       [](Transform& r, Transform& m, Transform& l) {
         (void)m.WorldToLocal();
         r.SetLocalScale({2, 2, 1});
         l.SetPosition({-4, 2, 0});
       },
       true, {-4, 2, 0}},
      {"fall steps: the leaf placed a little lower each time",
       [](Transform&, Transform&, Transform& l) {
         for (int k = 0; k < 5; ++k) {
           Vec3 p = l.position();
           p.y -= 1.0f / 3.0f;
           l.SetPosition(p);
         }
       }},
      // A move alone only gives the chain below a new translation; a turn or scale above
      // after it, before anything is read, must still rebuild the whole of each matrix below.
      {"move the leaf, then turn the middle before anything is read",
       [](Transform&, Transform& m, Transform& l) {
         l.SetLocalPosition({0.5f, -0.25f, 0});
         m.SetLocalEulerAngles({0, 0, 45});
       }},
      {"turn the root, read the leaf, then move the middle",
       [](Transform& r, Transform& m, Transform& l) {
         r.SetLocalEulerAngles({0, 0, 20});
         (void)l.position();
         m.SetLocalPosition({-1, 2, 0.5f});
       }},
      {"move the middle twice reading the leaf in between, then scale the leaf",
       [](Transform&, Transform& m, Transform& l) {
         m.SetLocalPosition({0.75f, -1.25f, 0});
         (void)l.LocalToWorld();
         m.SetLocalPosition({0.5f, -1.5f, 0.25f});
         (void)l.position();
         l.SetLocalScale({1.5f, 0.75f, 1});
       }},
      {"move the root and the leaf, then scale the middle, reading nothing",
       [](Transform& r, Transform& m, Transform& l) {
         r.SetLocalPosition({-0.5f, 0.25f, 2});
         l.SetLocalPosition({0.125f, 0.5f, 0});
         m.SetLocalScale({0.5f, 2, 1});
       }},
      {"a turned leaf moved by world position step by step while its parent moves too",
       [](Transform&, Transform& m, Transform& l) {
         l.SetLocalEulerAngles({0, 0, 30});
         for (int k = 0; k < 4; ++k) {
           m.SetLocalPosition({0.1f * static_cast<float>(k), -0.2f, 0});
           Vec3 p = l.position();
           p.y -= 0.3f;
           l.SetPosition(p);
         }
       }},
      {"the leaf moved to the root keeping its place",
       [](Transform& r, Transform&, Transform& l) { l.SetParent(&r, true); }},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 before = leaf->position();
    c.act(*root, *middle, *leaf);
    for (Transform* t : {root, middle, leaf}) {
      SCOPED_TRACE(t->gameObject().name);
      const Affine fresh = Fresh(*t);
      ExpectSame(t->LocalToWorld(), fresh, "world");
      ExpectSame(t->WorldToLocal(), fresh.Inverse(), "inverse");
    }
    if (c.placesLeafAt) {
      EXPECT_NEAR(leaf->position().x, c.target.x, 1e-4f);
      EXPECT_NEAR(leaf->position().y, c.target.y, 1e-4f);
      EXPECT_NEAR(leaf->position().z, c.target.z, 1e-4f);
    }
    if (std::string(c.name) == "the leaf moved to the root keeping its place") {
      EXPECT_NEAR(leaf->position().x, before.x, 1e-4f);
      EXPECT_NEAR(leaf->position().y, before.y, 1e-4f);
    }
    const Vec3 p{0.3f, -0.7f, 0.2f};
    const Vec3 back = leaf->InverseTransformPoint(leaf->TransformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
  }
}

}  // namespace
}  // namespace casita::test
