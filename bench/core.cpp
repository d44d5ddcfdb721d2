// Costs of the engine core: per-frame dispatch of empty behaviours, Ref dereference, world
// position of a deep object, and Instantiate of a 20-object template.
#include <benchmark/benchmark.h>

#include "platform/scene/World.h"
#include "platform/time/Time.h"

using namespace casita;

namespace {

struct Empty : Behaviour {
  CASITA_COMPONENT(Empty)
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Linked : Behaviour {
  CASITA_COMPONENT(Linked)
  Ref<Transform> anchor;
  Ref<GameObject> other;
  float speed = 1;
  void Reflect(Reflector& r) override;
};

}  // namespace

#include "platform/reflect/Reflect.h"

void Linked::Reflect(Reflector& r) {
  r.Field("anchor", anchor);
  r.Field("other", other);
  r.Field("speed", speed);
}

// Per-frame cost of 10,000 active behaviours with an empty Update (reported per behaviour).
static void BM_FrameWithEmptyBehaviours(benchmark::State& state) {
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateObject("b")->AddComponent<Empty>();
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  // items_per_second inverted is the cost of one behaviour.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithEmptyBehaviours)->Arg(10000);

static void BM_RefDeref(benchmark::State& state) {
  World world;
  std::vector<Ref<GameObject>> refs;
  for (int i = 0; i < 1024; ++i) refs.emplace_back(world.CreateObject("o"));
  std::size_t i = 0;
  for (auto _ : state) {
    GameObject* g = refs[i++ & 1023].get();
    benchmark::DoNotOptimize(g);
  }
}
BENCHMARK(BM_RefDeref);

// World position of an object 6 levels deep, the parent chain unchanged (cached) and moved.
static void BM_WorldPositionDeep(benchmark::State& state) {
  World world;
  Transform* t = nullptr;
  GameObject* root = world.CreateObject("0");
  t = &root->transform();
  for (int d = 1; d < 6; ++d) {
    GameObject* go = world.CreateObject(std::to_string(d), t);
    go->transform().SetLocalPosition({0.5f, 0.25f, 0});
    go->transform().SetLocalEulerAngles({0, 0, 10});
    t = &go->transform();
  }
  const bool moveRoot = state.range(0) != 0;
  float x = 0;
  for (auto _ : state) {
    if (moveRoot) root->transform().SetLocalPosition({x += 0.001f, 0, 0});
    benchmark::DoNotOptimize(t->position());
  }
  state.SetLabel(moveRoot ? "root moved every read" : "cached");
}
BENCHMARK(BM_WorldPositionDeep)->Arg(0)->Arg(1);

static void BM_Instantiate20(benchmark::State& state) {
  World world;
  GameObject* proto = world.CreateObject("proto");
  proto->SetActive(false);
  std::vector<GameObject*> all = {proto};
  for (int i = 1; i < 20; ++i) {
    GameObject* go = world.CreateObject("c" + std::to_string(i), &all[i / 3]->transform());
    auto* l = go->AddComponent<Linked>();
    l->anchor = &all[0]->transform();
    l->other = all[i / 2];
    all.push_back(go);
  }
  GameObject* parent = world.CreateObject("parent");
  for (auto _ : state) {
    GameObject* copy = world.Instantiate(*proto, &parent->transform());
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    world.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate20);

BENCHMARK_MAIN();
