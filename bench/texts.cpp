// Reading the parents' texts table: the shipped table, and lines full of commas and quotes,
// whose field matching must stay linear in the line's length.
#include <benchmark/benchmark.h>

#include <string>

#include "parental/CSVReader.h"
#include "parental/TextsParental.h"
#include "platform/assets/Resources.h"

namespace {

using casita::TextsParental::CSVReader;

void BM_ShippedTable(benchmark::State& state) {
  const std::string csv = casita::Resources::LoadText("TextsParental").value_or("");
  for (auto _ : state) benchmark::DoNotOptimize(casita::TextsParental::TextsParental(csv));
}
BENCHMARK(BM_ShippedTable)->Unit(benchmark::kMillisecond);

// One line of state.range(0) commas under a quote that opens the line (the longest line the
// limit lets through holds 3,999).
void BM_LineOfCommas(benchmark::State& state) {
  const std::string line = "\"" + std::string(static_cast<std::size_t>(state.range(0)), ',');
  for (auto _ : state) benchmark::DoNotOptimize(CSVReader::SplitFields(line));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LineOfCommas)->Arg(250)->Arg(1000)->Arg(3999)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
