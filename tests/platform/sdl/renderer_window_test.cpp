// The desktop window shown through SDL's renderer (TOLVANE_SDL_PRESENT=renderer,
// the way taken where the window has no framebuffer), on SDL's dummy video
// driver and its software renderer: the frame at the window's whole factor
// with black margins, placed again when the window's size changes, rows
// changed later shown too, the picture kept over a device reset, and the pen
// set against the same placement. The reading of the variable itself too.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/game_display.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/present_way.h"

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

TEST(PresentSetting, ReadsTheWayToTryFirst) {
  struct Case {
    const char* value;
    sdl::PresentWay first;
    bool understood;
  };
  const Case cases[] = {{nullptr, sdl::PresentWay::Framebuffer, true},
                        {"", sdl::PresentWay::Framebuffer, true},
                        {"framebuffer", sdl::PresentWay::Framebuffer, true},
                        {"renderer", sdl::PresentWay::Renderer, true},
                        {"Renderer", sdl::PresentWay::Framebuffer, false},
                        {"renderer ", sdl::PresentWay::Framebuffer, false},
                        {"gpu", sdl::PresentWay::Framebuffer, false}};
  for (const Case& c : cases) {
    const sdl::PresentSetting setting = sdl::ReadPresentSetting(c.value);
    const std::string what = c.value == nullptr ? "unset" : "\"" + std::string(c.value) + "\"";
    EXPECT_EQ(setting.first, c.first) << what;
    EXPECT_EQ(setting.understood, c.understood) << what;
  }
}

LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// What a picture pixel of value v shows as: its channels widened, opaque.
std::uint32_t Shown(std::uint16_t v) {
  return 0xFF000000u | std::uint32_t{game_display::Widen(v >> 11, 5)} << 16 |
         std::uint32_t{game_display::Widen((v >> 5) & 0x3F, 6)} << 8 | game_display::Widen(v & 0x1F, 5);
}

std::uint16_t Pattern(int x, int y) { return static_cast<std::uint16_t>(x * 263 + y * 4099); }

class RendererWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("TOLVANE_SDL_PRESENT", "renderer", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    className = L"SDLRENDERERTEST" + std::to_wstring(getpid());
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.lpszClassName = className.c_str();
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    window = CreateWindowExW(0, className.c_str(), L"Tolvane", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, window_record::Module(), nullptr);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_TRUE(sdl::PresentingThroughRenderer());
    ASSERT_NE(GXOpenDisplay(window, GX_FULLSCREEN), 0);
  }

  void TearDown() override {
    GXCloseDisplay();
    sdl::Shutdown();
    SDL_Quit();
    unsetenv("TOLVANE_SDL_PRESENT");
    unsetenv("SDL_RENDER_DRIVER");
  }

  // Draws the frame value(x, y) and presents it.
  template <typename Value>
  void Present(Value value) {
    auto* frame = static_cast<std::uint16_t*>(GXBeginDraw());
    ASSERT_NE(frame, nullptr);
    for (int y = 0; y < ImageHeight; ++y) {
      for (int x = 0; x < ImageWidth; ++x) frame[y * ImageWidth + x] = value(x, y);
    }
    ASSERT_EQ(GXEndDraw(), 1);
  }

  // Counts the window's pixels that are not what a picture of value(x, y)
  // at the whole factor, centred with black margins, shows.
  template <typename Value>
  int WrongPixels(Value value, const char* when) {
    SDL_Renderer* renderer = SDL_GetRenderer(sdl::state.window);
    int width = 0, height = 0;
    EXPECT_EQ(SDL_GetRendererOutputSize(renderer, &width, &height), 0) << SDL_GetError();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0)
        << SDL_GetError();
    const image_placement::Placement place = image_placement::PlaceImage(width, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int px = x - place.x, py = y - place.y;
        const bool onPicture = px >= 0 && py >= 0 && px < ImageWidth * place.scale && py < ImageHeight * place.scale;
        const std::uint32_t expected = onPicture ? Shown(value(px / place.scale, py / place.scale)) : 0xFF000000u;
        if (pixels[static_cast<std::size_t>(y * width + x)] != expected && ++wrong <= 3) {
          ADD_FAILURE() << when << ": window pixel (" << x << ", " << y << ") of " << width << "x" << height;
        }
      }
    }
    return wrong;
  }

  static void Deliver(SDL_Event event) { sdl::Translate(event); }

  static SDL_Event WindowEvent(Uint8 id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    event.window.windowID = SDL_GetWindowID(sdl::state.window);
    return event;
  }

  // The next message that GetMessageW hands out, dispatched.
  static MSG Next() {
    MSG message{};
    GetMessageW(&message, nullptr, 0, 0);
    DispatchMessageW(&message);
    return message;
  }

  std::wstring className;
  HWND window = nullptr;
};

TEST_F(RendererWindow, ShowsTheFrameCrispAndPlacedAsTheWindowChanges) {
  Present(Pattern);
  EXPECT_EQ(WrongPixels(Pattern, "at the window's own size"), 0);

  // Made larger than the picture by the window manager: the picture centred,
  // black around it, drawn again on the size's news alone.
  int width = 0, height = 0;
  SDL_GetWindowSize(sdl::state.window, &width, &height);
  SDL_SetWindowSize(sdl::state.window, width + 150, height + 70);
  Deliver(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  int pixelsWide = 0, pixelsHigh = 0;
  ASSERT_TRUE(sdl::RendererOutputSize(&pixelsWide, &pixelsHigh));
  ASSERT_EQ(pixelsWide, width + 150) << "the renderer draws in the whole window";
  EXPECT_EQ(WrongPixels(Pattern, "in a larger window"), 0);

  // A later frame changing a band of rows in the middle: that band shows.
  const auto banded = [](int x, int y) { return y >= 150 && y < 170 ? std::uint16_t{0xF800} : Pattern(x, y); };
  Present(banded);
  EXPECT_EQ(WrongPixels(banded, "after a band of rows changed"), 0);

  // The renderer's device reset: its texture is made and filled again.
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  Deliver(reset);
  EXPECT_EQ(WrongPixels(banded, "after a device reset"), 0);
  const auto last = [](int x, int y) { return x == 239 && y == 319 ? std::uint16_t{0x07E0} : Pattern(x, y); };
  Present(last);
  EXPECT_EQ(WrongPixels(last, "after the reset, the last pixel changed"), 0);
}

// The pen meets the picture where the renderer drew it: in a window made
// larger than the picture, a press in the margin is nothing, and a press on
// the picture is the pixel under it.
TEST_F(RendererWindow, ThePenMeetsThePictureWhereItIsDrawn) {
  EXPECT_EQ(Next().message, static_cast<UINT>(WM_PAINT)) << "the window shown, fitted and painted";
  int width = 0, height = 0;
  SDL_GetWindowSize(sdl::state.window, &width, &height);
  SDL_SetWindowSize(sdl::state.window, width + 150, height + 70);
  int pixelsWide = 0, pixelsHigh = 0;
  ASSERT_TRUE(sdl::RendererOutputSize(&pixelsWide, &pixelsHigh));
  ASSERT_EQ(pixelsWide, width + 150);
  const image_placement::Placement place = image_placement::PlaceImage(pixelsWide, pixelsHigh);
  ASSERT_GT(place.x, 0);

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = place.x - 1;  // the left margin
  press.button.y = place.y + 5;
  Deliver(press);
  press.type = SDL_MOUSEBUTTONUP;
  Deliver(press);
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.x = place.x + 10 * place.scale + place.scale - 1;
  press.button.y = place.y + 20 * place.scale;
  Deliver(press);
  const MSG message = Next();
  EXPECT_EQ(message.message, static_cast<UINT>(WM_LBUTTONDOWN)) << "the margin's press reached nothing";
  EXPECT_EQ(message.lParam, MAKELPARAM(10, 20));
}

}  // namespace
