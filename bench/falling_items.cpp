// The falling-items workload, one frame of logic (no drawing): N items of 64x64 px on the
// 1920x1080 view fall at 20 units/s to a floor line, land with their record and jump back to a
// seeded random height; each frame each item's sorting order is
// round-half-even(80 * (1 - y / h)) for the screen height y of its floor anchor.
//
//   BM_FallingItemsReal   each item a real ItemController on its own object (sprite renderer,
//                         floor anchor), in a room of the HUD: the world's frame step sorts it,
//                         its fall moves it and lands it (drop resolution, record written and
//                         flushed), and the jump lets it go again at its new height.
//   BM_FallingItemsPlain  the same arithmetic as a plain loop over structs, and the same record
//                         text written to the same store at each landing.
//   BM_FallingItemsPlainMotionOnly  the plain loop without the records, for scale.
//
// Each repetition reports the mean time of a frame; the aggregates give the median and the 95th
// percentile across repetitions and their ratio. Run with
//   scripts/bench.sh falling_items
// No sound: the world has no audio manager, so landings are silent in both variants.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "BenchHouse.h"
#include "common/DepthSort.h"
#include "common/NumberText.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/RoomController.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

using namespace casita;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kFloorY = -4.0f;            // world y of the floor line
constexpr float kItemUnits = 0.64f;         // 64 px at 100 px a unit
constexpr float kHalfViewWidth = 9.6f;      // the 1920x1080 view, in world units
constexpr float kHalfViewHeight = 5.4f;
constexpr float kFallUnitsPerSecond = 20.0f;
constexpr unsigned kSeed = 20261225;
constexpr int kRepetitions = 12;

// Where an item's floor anchor jumps back to: anywhere above the line, the whole item on screen.
struct Jumps {
  std::mt19937 rng{kSeed};
  std::uniform_real_distribution<float> x{-kHalfViewWidth + kItemUnits / 2, kHalfViewWidth - kItemUnits / 2};
  std::uniform_real_distribution<float> height{kFloorY + 0.1f, kHalfViewHeight - kItemUnits};
  float X() { return x(rng); }
  float Height() { return height(rng); }
};

double Median(const std::vector<double>& values) {
  std::vector<double> v = values;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double P95(const std::vector<double>& values) {
  std::vector<double> v = values;
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0;
  // Nearest rank.
  const std::size_t rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(v.size())));
  return v[std::max<std::size_t>(rank, 1) - 1];
}

// Median, 95th percentile and their ratio across the repetitions.
void AcrossRepetitions(benchmark::internal::Benchmark* b) {
  b->Repetitions(kRepetitions)
      ->ComputeStatistics("p95", P95)
      ->ComputeStatistics(
          "p95_over_median", [](const std::vector<double>& v) { return Median(v) > 0 ? P95(v) / Median(v) : 0; },
          benchmark::StatisticUnit::kPercentage)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.2);
}

// ---- real items ----------------------------------------------------------------------------------

// A camera framing the reference view, the HUD, and one room with its zones, the floor line at
// kFloorY, holding N items each at a seeded place above the line.
struct FallingRoom {
  World world;
  std::vector<ItemController*> items;
  Jumps jumps;
  int landings = 0;

  explicit FallingRoom(int n) {
    Time::Reset();
    Screen::width = Screen::kReferenceWidth;
    Screen::height = Screen::kReferenceHeight;
    PlayerPrefs::OpenInMemory();
    bench::AddMainCamera(world);
    GameObject* hudObject = world.CreateObject("HUD");
    hudObject->SetActive(false);
    hudObject->AddComponent<GameHudController>()->chararacters.resize(GameHudController::kCharacterCount);
    hudObject->SetActive(true);

    GameObject* roomObject = world.CreateObject("Room");
    roomObject->SetActive(false);
    auto* room = roomObject->AddComponent<RoomController>();
    room->zonaSpawnInGameCharacters = &world.CreateObject("Characters", &roomObject->transform())->transform();
    room->zonaSpawnInGameItems = &world.CreateObject("Items", &roomObject->transform())->transform();
    room->zonaItemHolder = &world.CreateObject("Holders", &roomObject->transform())->transform();
    GameObject* floor = world.CreateObject("Floor", &roomObject->transform());
    floor->transform().SetPosition({0, kFloorY, 0});
    room->zonaFloorAnchor = &floor->transform();
    roomObject->SetActive(true);

    auto sprite = Sprite::Create(Texture::Create(64, 64, Color::White()), {0.5f, 0.5f}, 100);
    Transform* zone = room->zonaSpawnInGameItems.get();
    for (int i = 0; i < n; ++i) {
      GameObject* go = world.CreateObject("Item", zone);
      go->SetActive(false);
      const float anchorY = jumps.Height();
      go->transform().SetPosition({jumps.X(), anchorY + kItemUnits / 2, 0});
      go->AddComponent<SpriteRenderer>()->sprite = sprite;
      GameObject* foot = world.CreateObject("Floor", &go->transform());
      foot->transform().SetLocalPosition({0, -kItemUnits / 2, 0});
      auto* item = go->AddComponent<ItemController>();
      item->floorAnchor = &foot->transform();
      item->itemSavedData.itemId = i;
      go->SetActive(true);
      items.push_back(item);
    }
    // The first frame starts every item, which lets it go where it stands: each begins to fall.
    Frame();
  }

  // One frame: the world's step, then every item that has landed jumps back up and is let go.
  void Frame() {
    world.Step(kDt);
    for (ItemController* item : items) {
      if (item->isFalling()) continue;
      ++landings;
      Transform& t = item->transform();
      t.SetPosition({t.position().x, jumps.Height() + kItemUnits / 2, 0});
      item->BaseRelease();
    }
  }
};

void BM_FallingItemsReal(benchmark::State& state) {
  FallingRoom room(static_cast<int>(state.range(0)));
  room.landings = 0;
  for (auto _ : state) room.Frame();
  state.counters["landings_per_frame"] =
      benchmark::Counter(static_cast<double>(room.landings) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FallingItemsReal)->Arg(1000)->Arg(5000)->Apply(AcrossRepetitions);

// ---- the plain loop ------------------------------------------------------------------------------

struct PlainItem {
  float x = 0, y = 0, z = 0;  // the floor anchor, world units
  int order = 0;
  std::string key;            // its record's key
};

struct PlainRoom {
  std::vector<PlainItem> items;
  Jumps jumps;
  int landings = 0;
  bool records = true;

  PlainRoom(int n, bool withRecords) : records(withRecords) {
    PlayerPrefs::OpenInMemory();
    items.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      PlainItem& it = items[static_cast<std::size_t>(i)];
      it.y = jumps.Height();
      it.x = jumps.X();
      it.key = "AAA" + std::to_string(i);
    }
  }

  void Land(PlainItem& it) {
    ++landings;
    if (records) {
      const std::string text = FormatFloatG7(it.x) + "#" + FormatFloatG7(it.y + kItemUnits / 2) + "#" + FormatFloatG7(it.z) + "#0#-1#0";
      PlayerPrefs::SetString(it.key, text);
      PlayerPrefs::Save();
    }
    it.y = jumps.Height();
  }

  void Frame() {
    const float h = static_cast<float>(Screen::kReferenceHeight);
    const float step = kFallUnitsPerSecond * kDt;
    for (PlainItem& it : items) {
      // The order of the floor anchor's screen height (0 at the bottom edge).
      const float screenY = (it.y + kHalfViewHeight) / (2 * kHalfViewHeight) * h;
      it.order = RoundHalfToEven(static_cast<float>(depthSortTop) * (1.0f - screenY / h));
      if (it.y > kFloorY) {
        it.y -= step;
      } else {
        Land(it);
        if (it.y > kFloorY) it.y -= step;  // the new fall's first step runs at once
      }
    }
    benchmark::DoNotOptimize(items.data());
  }
};

void PlainBenchmark(benchmark::State& state, bool records) {
  PlainRoom room(static_cast<int>(state.range(0)), records);
  room.Frame();
  room.landings = 0;
  for (auto _ : state) room.Frame();
  state.counters["landings_per_frame"] =
      benchmark::Counter(static_cast<double>(room.landings) / static_cast<double>(state.iterations()));
}

void BM_FallingItemsPlain(benchmark::State& state) { PlainBenchmark(state, true); }
BENCHMARK(BM_FallingItemsPlain)->Arg(1000)->Arg(5000)->Apply(AcrossRepetitions);

void BM_FallingItemsPlainMotionOnly(benchmark::State& state) { PlainBenchmark(state, false); }
BENCHMARK(BM_FallingItemsPlainMotionOnly)->Arg(1000)->Arg(5000)->Apply(AcrossRepetitions);

}  // namespace

BENCHMARK_MAIN();
