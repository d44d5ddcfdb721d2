// Copies of object trees: fields copied, references into the copied tree remapped to the copy,
// references outside kept, local placement kept, lifecycle of the copy run before return.
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "tests/scene/Recorder.h"

namespace casita::test {

class InstantiateTest : public TestWorld {
 protected:
  // The journal outlives a single test, so entries from an earlier one would spoil the exact
  // comparisons below.
  InstantiateTest() { Journal().clear(); }
};

TEST_F(InstantiateTest, RefsInsideTheTreeFollowTheCopyAndOutsideRefsAreKept) {
  GameObject* outside = Make("outside");
  GameObject* proto = Make("proto", {1, 2, 0});
  // Switched off before the Recorder is added, so the original never wakes and writes nothing. The
  // copy inherits the inactive state, which is why the journal can be expected empty until the
  // copy is activated.
  proto->SetActive(false);
  GameObject* hand = Make("hand", {0.5f, 0, 0}, &proto->transform());
  GameObject* foot = Make("foot", {0, -1, 0}, &hand->transform());
  auto* rec = proto->AddComponent<Recorder>();
  rec->label = "copyme";
  rec->number = 7;
  rec->target = outside;
  rec->anchor = &foot->transform();
  // One entry of each kind: inside the tree, outside it and null. The copy must keep the length
  // and order, and change only the first.
  rec->list = {hand, outside, nullptr};

  GameObject* parent = Make("parent", {10, 0, 0});
  GameObject* copy = world->Instantiate(*proto, &parent->transform());
  ASSERT_NE(copy, nullptr);
  auto* c = copy->GetComponent<Recorder>();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, rec);
  EXPECT_EQ(c->label, "copyme");
  EXPECT_EQ(c->number, 7);
  EXPECT_EQ(c->target.get(), outside);  // outside the tree: kept
  Transform* copiedFoot = copy->transform().Find("hand/foot");
  ASSERT_NE(copiedFoot, nullptr);
  // Checked from both sides: the anchor is the foot found under the copy, and not the original's
  // foot, which a plain field copy would have left here.
  EXPECT_EQ(c->anchor.get(), copiedFoot);
  EXPECT_NE(c->anchor.get(), &foot->transform());
  ASSERT_EQ(c->list.size(), 3u);
  EXPECT_EQ(c->list[0].get(), &copy->transform().Find("hand")->gameObject());
  EXPECT_EQ(c->list[1].get(), outside);
  EXPECT_FALSE(c->list[2]);
  // The template's local placement under the new parent.
  EXPECT_EQ(copy->transform().localPosition(), (Vec3{1, 2, 0}));
  // The parent stands at x = 10 and the local x of 1 is kept, giving 11. Had the world position
  // been kept instead, x would still be 1.
  EXPECT_EQ(copy->transform().position(), (Vec3{11, 2, 0}));
  // The copy is the original moved by (10, 0): its foot too.
  EXPECT_EQ(copiedFoot->position(), (foot->transform().position() + Vec3{10, 0, 0}));
  // Copied inactive: nothing ran; activating runs Awake then OnEnable.
  EXPECT_TRUE(Journal().empty());
  copy->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"copyme:Awake", "copyme:OnEnable"}));
  // The original is untouched.
  EXPECT_EQ(rec->anchor.get(), &foot->transform());
}

TEST_F(InstantiateTest, ActiveCopyRunsAwakeBeforeReturning) {
  GameObject* proto = Make("proto");
  // The original is inactive while its label is set, so its Awake already runs with "x". The
  // journal is then cleared, leaving only what the copy writes. Since the holder is active, the
  // copy wakes inside Instantiate, with no frame stepped.
  proto->SetActive(false);
  GameObject* holder = Make("holder");
  proto->AddComponent<Recorder>()->label = "x";
  proto->SetActive(true);  // Awake of the original
  Journal().clear();
  world->Instantiate(*proto, &holder->transform());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
}

TEST_F(InstantiateTest, TemplateFromJsonKeepsItsInnerReferences) {
  std::vector<std::string> errors;
  // The anchor is given by name and resolved within the template. Each cup made from it must then
  // point to its own Floor, not to the template's or the other cup's.
  GameObject* proto = SceneLoader::DefineTemplate(*world, "Cup", R"({
    "name": "Cup",
    "components": [ {"type": "Recorder", "label": "cup", "anchor": "Floor", "target": ""} ],
    "children": [ {"name": "Floor", "position": [0, -0.5]} ] })", &errors);
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(proto->activeInHierarchy());  // templates never run
  auto res = LoadScene(R"({"objects": [
      {"name": "Room", "children": [ {"template": "Cup", "name": "Cup A", "position": [2, 1]},
                                     {"template": "Cup", "name": "Cup B", "position": [-2, 1],
                                      "components": [{"type": "Recorder", "number": 5}]} ]} ]})");
  ASSERT_TRUE(res.ok()) << res.errors.front();
  GameObject* a = world->Find("Room/Cup A");
  GameObject* b = world->Find("Room/Cup B");
  ASSERT_TRUE(a && b);
  auto* ra = a->GetComponent<Recorder>();
  auto* rb = b->GetComponent<Recorder>();
  EXPECT_EQ(ra->anchor.get(), a->transform().Find("Floor"));
  EXPECT_EQ(rb->anchor.get(), b->transform().Find("Floor"));
  EXPECT_EQ(ra->target.get(), a);
  // Cup B's Recorder entry changes the one copied from the template: number becomes 5 while the
  // anchor checked above survives. Cup A still has 0, so the override did not leak into the
  // template or its other copy.
  EXPECT_EQ(rb->number, 5);
  EXPECT_EQ(ra->number, 0);
  // Room has no position, so Floor lands at y = 1 - 0.5 = 0.5 below Cup B at x = -2.
  EXPECT_EQ(b->transform().Find("Floor")->position(), (Vec3{-2, 0.5f, 0}));
}

}  // namespace casita::test
