// The cost of the rules that run after every placement and at every new level.
#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "rules/board.h"
#include "rules/level.h"
#include "rules/track.h"

namespace {


void PlaceAndClearWithoutLine(benchmark::State& state) {
  ClearBoard();
  for (auto _ : state) {
    SetCell(5, 5, CellEmpty);
    benchmark::DoNotOptimize(PlaceAndClear(CellBlock, 5, 5));
  }
}
BENCHMARK(PlaceAndClearWithoutLine);

// Setting (5, 5) beside four blocks removes the row. Laying the four blocks
// again is timed too: it is a few stores, far cheaper than pausing the timer.
void PlaceAndClearRemovingALine(benchmark::State& state) {
  EffectsOn = 1;
  ClearBoard();
  for (auto _ : state) {
    for (int cx = 1; cx < 5; ++cx) SetCell(cx, 5, CellBlock);
    benchmark::DoNotOptimize(PlaceAndClear(CellBlock, 5, 5));
  }
}
BENCHMARK(PlaceAndClearRemovingALine);

// The densest board that generation can leave: blocks everywhere except a
// lattice of gaps that breaks every straight run at four, which makes large,
// winding groups that take many sweeps to flood.
void FillDense() {
  ClearBoard();
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      if ((cx + 2 * cy) % 5 != 4) SetCell(cx, cy, CellBlock);
    }
  }
}

void LargestGroupOnADenseBoard(benchmark::State& state) {
  FillDense();
  for (auto _ : state) benchmark::DoNotOptimize(LargestGroup());
}
BENCHMARK(LargestGroupOnADenseBoard);

void TrackCompleteOnADenseBoard(benchmark::State& state) {
  FillDense();
  for (auto _ : state) benchmark::DoNotOptimize(TrackComplete());
}
BENCHMARK(TrackCompleteOnADenseBoard);

void GenerateLevelAt(benchmark::State& state) {
  crt::srand(2026);
  Level = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    GenerateLevel();
    benchmark::DoNotOptimize(Board.data());
  }
}
BENCHMARK(GenerateLevelAt)->Arg(1)->Arg(10)->Arg(50);

}  // namespace
