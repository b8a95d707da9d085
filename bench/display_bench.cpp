// The cost of the drawing that every move and every panel pays, on the
// headless display (whose sleeps cost nothing, so only the work is timed).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "display/screen.h"
#include "platform/headless/headless.h"

namespace {

std::unique_ptr<Screen> OpenScreen() {
  headless::Reset();
  auto screen = std::make_unique<Screen>(nullptr);
  screen->CheckDisplay();
  screen->OpenDisplay(nullptr);
  return screen;
}

// An opaque picture with a sprinkle of white, in the stored image layout.
std::vector<BYTE> Picture(int width, int height) {
  std::vector<BYTE> pixels(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const bool white = (i / 4) % 17 == 0;
    pixels[i + 1] = white ? 255 : static_cast<BYTE>(i);
    pixels[i + 2] = white ? 255 : static_cast<BYTE>(i >> 8);
    pixels[i + 3] = white ? 255 : 90;
  }
  return pixels;
}

void Present(benchmark::State& state) {
  auto screen = OpenScreen();
  for (auto _ : state) screen->Present();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(ScreenBufferBytes));
}
BENCHMARK(Present);

// Reported per pixel drawn (items), for a board cell and a whole title picture.
void DrawImage(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::vector<BYTE> pixels = Picture(side, side);
  auto screen = OpenScreen();
  for (auto _ : state) {
    screen->DrawImage(10, 10, pixels.data(), side, side);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * side * side);
}
BENCHMARK(DrawImage)->Arg(20)->Arg(220);

// The largest panel (230x234) in and out: 236 presents each way.
void ShowAndHideLargestPanel(benchmark::State& state) {
  const std::vector<BYTE> panel = Picture(230, 234);
  auto screen = OpenScreen();
  for (auto _ : state) {
    screen->ShowPanel(5, 240, panel.data(), 230, 234);
    screen->HidePanel();
  }
}
BENCHMARK(ShowAndHideLargestPanel)->Unit(benchmark::kMillisecond);

}  // namespace
