// The references for the desktop game's measurements: the least an SDL2
// program does to put a 240x320 picture in a window and keep it there, in the
// game's way (--framebuffer: the window's own framebuffer, no GPU context) or
// in the way of SDL's renderer (--renderer: a renderer and a streaming 16-bit
// texture, the game's way before). It records the moment of its first present
// like the game's backend does when TOLVANE_PRESENT_LOG names a file, so
// bench/desktop_measurements.py times both alike, then waits to be closed.
// With --presents N it presents N times as fast as it can, prints the mean
// time of one in microseconds, and ends. --copy is the floor of a present: a
// picture already at the window's size copied into its framebuffer.
// Usage: bare_sdl_window [--framebuffer | --renderer | --copy] [--presents N] [WIDTH HEIGHT]
//        (default --framebuffer, 720x960: the game at scale 3)
#include <SDL.h>
#include <time.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int ImageWidth = 240;
constexpr int ImageHeight = 320;

std::int64_t Microseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

void RecordPresent() {
  const char* path = std::getenv("TOLVANE_PRESENT_LOG");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* record = std::fopen(path, "a")) {
    std::fprintf(record, "%" PRId64 "\n", Microseconds());
    std::fclose(record);
  }
}

int Fail(const char* what) {
  std::fprintf(stderr, "bare_sdl_window: %s: %s\n", what, SDL_GetError());
  SDL_Quit();
  return 1;
}

const std::vector<std::uint16_t> frame(ImageWidth * ImageHeight, 0x07E0);  // all green

// The renderer's way: upload the frame and let the renderer scale it.
struct RendererWindow {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  bool Open(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) return false;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, ImageWidth, ImageHeight);
    return texture != nullptr;
  }
  void Present() {
    SDL_UpdateTexture(texture, nullptr, frame.data(), ImageWidth * 2);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  void Close() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  }
};

// The framebuffer's way: SDL's own scaled blit from a 16-bit surface into the
// window's surface, then the update. (The game scales with a table of its own.)
struct FramebufferWindow {
  SDL_Window* window = nullptr;
  SDL_Surface* source = nullptr;

  bool Open(SDL_Window* shown) {
    window = shown;
    source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint16_t*>(frame.data()), ImageWidth, ImageHeight, 16,
                                                ImageWidth * 2, SDL_PIXELFORMAT_RGB565);
    return source != nullptr && SDL_GetWindowSurface(window) != nullptr;
  }
  void Present() {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    SDL_BlitScaled(source, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window);
  }
  void Close() {
    if (source != nullptr) SDL_FreeSurface(source);
  }
};

// The floor of any present: a picture already at the window's size and in
// its pixel format, copied row by row into the window's surface, then the
// update. Whatever the game does beyond this is its scaling.
struct CopyWindow {
  SDL_Window* window = nullptr;
  std::vector<std::uint8_t> picture;

  bool Open(SDL_Window* shown) {
    window = shown;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    picture.assign(static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h), 0x5A);
    return true;
  }
  void Present() {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    const auto rowBytes = static_cast<std::size_t>(surface->w) * surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                  picture.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch), rowBytes);
    }
    SDL_UpdateWindowSurface(window);
  }
  void Close() {}
};

template <typename Way>
int Run(Way& way, SDL_Window* window, long presents) {
  if (!way.Open(window)) {
    way.Close();
    return Fail("no picture");
  }
  if (presents > 0) {
    const std::int64_t start = Microseconds();
    for (long i = 0; i < presents; ++i) way.Present();
    std::printf("%.1f\n", static_cast<double>(Microseconds() - start) / static_cast<double>(presents));
    way.Close();
    return 0;
  }
  way.Present();
  RecordPresent();
  // Shown until closed, so the measurement can read its memory and close it
  // the way it closes the game.
  for (SDL_Event event; SDL_WaitEvent(&event) == 1;) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) way.Present();
  }
  way.Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool renderer = false;
  bool copy = false;
  long presents = 0;
  std::vector<int> size;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--renderer") == 0) {
      renderer = true;
    } else if (std::strcmp(argv[i], "--framebuffer") == 0) {
      renderer = false;
    } else if (std::strcmp(argv[i], "--copy") == 0) {
      copy = true;
    } else if (std::strcmp(argv[i], "--presents") == 0 && i + 1 < argc) {
      presents = std::atol(argv[++i]);
    } else {
      size.push_back(std::atoi(argv[i]));
    }
  }
  const int width = size.size() == 2 ? size[0] : ImageWidth * 3;
  const int height = size.size() == 2 ? size[1] : ImageHeight * 3;
  if ((size.size() != 0 && size.size() != 2) || width <= 0 || height <= 0 || presents < 0) {
    std::fprintf(stderr, "usage: bare_sdl_window [--framebuffer | --renderer | --copy] [--presents N] [WIDTH HEIGHT]\n");
    return 2;
  }
  // Without this, SDL may back a window's framebuffer with a renderer of its own.
  if (!renderer || copy) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("no video");
  SDL_Window* window = SDL_CreateWindow("Bare SDL window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (window == nullptr) return Fail("no window");
  int code = 0;
  if (copy) {
    CopyWindow way;
    code = Run(way, window, presents);
  } else if (renderer) {
    RendererWindow way;
    code = Run(way, window, presents);
  } else {
    FramebufferWindow way;
    code = Run(way, window, presents);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}
