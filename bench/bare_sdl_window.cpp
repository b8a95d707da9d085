// The start-up reference for the desktop game: the least an SDL2 program does
// to put a picture in a window (video up, a window, a renderer, a streaming
// 16-bit texture, one present), then it waits to be closed. It records the
// moment of its present like the game's backend does when TOLVANE_PRESENT_LOG
// names a file, so bench/desktop_measurements.py times both alike.
// Usage: bare_sdl_window [WIDTH HEIGHT]   (default 720x960, the game at scale 3)
#include <SDL.h>
#include <time.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int ImageWidth = 240;
constexpr int ImageHeight = 320;

void RecordPresent() {
  const char* path = std::getenv("TOLVANE_PRESENT_LOG");
  if (path == nullptr || *path == '\0') return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (std::FILE* record = std::fopen(path, "a")) {
    std::fprintf(record, "%" PRId64 "\n", std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000);
    std::fclose(record);
  }
}

int Fail(const char* what) {
  std::fprintf(stderr, "bare_sdl_window: %s: %s\n", what, SDL_GetError());
  SDL_Quit();
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc == 3 ? std::atoi(argv[1]) : ImageWidth * 3;
  const int height = argc == 3 ? std::atoi(argv[2]) : ImageHeight * 3;
  if (width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: bare_sdl_window [WIDTH HEIGHT]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("no video");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_Window* window = SDL_CreateWindow("Bare SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_SHOWN);
  if (window == nullptr) return Fail("no window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return Fail("no renderer");
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, ImageWidth, ImageHeight);
  if (texture == nullptr) return Fail("no texture");

  const std::vector<std::uint16_t> frame(ImageWidth * ImageHeight, 0x07E0);  // all green
  SDL_UpdateTexture(texture, nullptr, frame.data(), ImageWidth * 2);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  RecordPresent();

  // Shown until closed, so the measurement can read its memory and close it
  // the way it closes the game.
  for (SDL_Event event; SDL_WaitEvent(&event) == 1;) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
