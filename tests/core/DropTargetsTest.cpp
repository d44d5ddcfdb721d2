// The drop-target seam: the children of a zone are offered a drop in child order; the first
// target of the asked kind that accepts wins; refusing targets and children of other kinds are
// passed over; nothing is offered beyond the winner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DropTargets.h"
#include "platform/scene/Collider2D.h"
#include "support/TestWorld.h"

namespace casita::test {
namespace {

// A target that accepts or refuses every drop and notes, in a shared list, that it was asked.
struct Catcher : Behaviour {
  CASITA_COMPONENT(Catcher)
  bool accepts = false;
  std::vector<std::string>* asked = nullptr;
  Transform* TryAttachItem(Vec3 /*position*/) {
    if (asked) asked->push_back(gameObject().name);
    return accepts ? &transform() : nullptr;
  }
};

// Another kind of target, never offered when catchers are asked for.
struct OtherTarget : Behaviour {
  CASITA_COMPONENT(OtherTarget)
  int asked = 0;
  Transform* TryAttachItem(Vec3) {
    ++asked;
    return &transform();
  }
};

class DropTargetsTest : public TestWorld {
 protected:
  DropTargetsTest() { zone = &Make("Zone")->transform(); }

  // Children of the zone from a pattern, one letter a child: A accepts, R refuses, O carries the
  // other kind of target, - carries nothing. Names are the letter and the position: "A0", "R1".
  void Build(const std::string& pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      GameObject* go = Make(std::string(1, pattern[i]) + std::to_string(i), {}, zone);
      if (pattern[i] == 'A' || pattern[i] == 'R') {
        auto* c = go->AddComponent<Catcher>();
        c->accepts = pattern[i] == 'A';
        c->asked = &asked;
      } else if (pattern[i] == 'O') {
        others.push_back(go->AddComponent<OtherTarget>());
      }
    }
  }
  DropAcceptance<Catcher> Offer() {
    return FirstAcceptingTarget<Catcher>(zone, [](Catcher& c) { return c.TryAttachItem({}); });
  }
  std::string Winner(const DropAcceptance<Catcher>& a) const {
    return a ? a.target->gameObject().name : "none";
  }

  Transform* zone = nullptr;
  std::vector<std::string> asked;
  std::vector<OtherTarget*> others;
};

struct SeamCase {
  const char* pattern;
  const char* winner;
  std::vector<std::string> asked;  // in the order they were asked
};

TEST_F(DropTargetsTest, FirstAcceptanceInChildOrderWins) {
  const std::vector<SeamCase> cases = {
      {"AA", "A0", {"A0"}},                         // two accept: the earlier child
      {"RA", "A1", {"R0", "A1"}},                   // an earlier refusal is passed over
      {"-OA", "A2", {"A2"}},                        // children of no or another kind: skipped
      {"R-RAA", "A3", {"R0", "R2", "A3"}},          // nothing offered beyond the winner
      {"RR", "none", {"R0", "R1"}},                 // every target refused
      {"-O", "none", {}},                           // no target of the kind at all
      {"", "none", {}},                             // an empty zone
  };
  for (const SeamCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    zone = &Make(std::string("Zone ") + c.pattern)->transform();
    asked.clear();
    others.clear();
    Build(c.pattern);
    const DropAcceptance<Catcher> a = Offer();
    EXPECT_EQ(Winner(a), c.winner);
    EXPECT_EQ(asked, c.asked);
    if (a) {
      EXPECT_EQ(a.attachTo, &a.target->transform()) << "the transform the target answered";
    } else {
      EXPECT_EQ(a.target, nullptr);
      EXPECT_EQ(a.attachTo, nullptr);
    }
    for (const OtherTarget* o : others) EXPECT_EQ(o->asked, 0);
  }
}

TEST_F(DropTargetsTest, ChildOrderIsTheSiblingOrderNowNotTheOrderOfMaking) {
  Build("AA");
  zone->children()[1]->SetAsFirstSibling();
  EXPECT_EQ(Winner(Offer()), "A1");
  EXPECT_EQ(asked, std::vector<std::string>{"A1"});
}

TEST_F(DropTargetsTest, OnlyDirectChildrenOfTheZoneAreOffered) {
  GameObject* shelf = Make("Shelf", {}, zone);
  GameObject* inner = Make("Inner", {}, &shelf->transform());
  inner->AddComponent<Catcher>()->accepts = true;
  EXPECT_FALSE(Offer());
}

TEST_F(DropTargetsTest, NoZoneAsksNobody) {
  int calls = 0;
  const auto a = FirstAcceptingTarget<Catcher>(nullptr, [&](Catcher&) {
    ++calls;
    return zone;
  });
  EXPECT_FALSE(a);
  EXPECT_EQ(calls, 0);
}

TEST_F(DropTargetsTest, ATestThatChangesTheZoneDoesNotDisturbTheWalk) {
  // The first target refuses and, as it does, moves itself to the end of the zone.
  Build("RA");
  const auto a = FirstAcceptingTarget<Catcher>(zone, [&](Catcher& c) {
    Transform* at = c.TryAttachItem({});
    if (!at) c.transform().SetAsLastSibling();
    return at;
  });
  EXPECT_EQ(Winner(a), "A1");
  EXPECT_EQ(asked, (std::vector<std::string>{"R0", "A1"}));
}

// ---- the snap test -----------------------------------------------------------------------------

TEST_F(DropTargetsTest, SnapTestTakesWhatIsNearTheSnapPointOrInsideTheFirstCollider) {
  // A target at (3, 3) with a one-unit box, its snap point at (1, 1).
  GameObject* target = Make("Dish", {3, 3});
  target->AddComponent<BoxCollider2D>();
  GameObject* snap = Make("Snap", {1, 1, 7}, &target->transform());
  // A second collider on the same object, reaching far wider: only the first one counts.
  target->AddComponent<CircleCollider2D>()->radius = 10.0f;
  GameObject* bare = Make("Bare", {20, 20});
  struct Case {
    const char* name;
    const Transform* snapPoint;
    const GameObject* on;
    Vec3 position;
    bool accepts;
  };
  const std::vector<Case> cases = {
      {"on the snap point, depth ignored", &snap->transform(), target, {1, 1, -40}, true},
      {"exactly at reach", &snap->transform(), target, {1.25f, 1, 0}, true},
      {"just out of reach", &snap->transform(), target, {1.2f, 1.2f, 0}, false},
      {"inside the first collider", &snap->transform(), target, {3.4f, 2.6f, 0}, true},
      {"inside the first collider, no snap point", nullptr, target, {3.4f, 2.6f, 0}, true},
      {"inside the second collider only", &snap->transform(), target, {6, 6, 0}, false},
      {"no snap point, no collider", nullptr, bare, {20, 20, 0}, false},
      {"near the snap point of a bare target", &snap->transform(), bare, {1.1f, 0.9f, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SnapTestAccepts(c.snapPoint, *c.on, c.position), c.accepts);
  }
}

}  // namespace
}  // namespace casita::test
