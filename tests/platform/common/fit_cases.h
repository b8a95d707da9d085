// The fit rule's cases, one table for every desktop backend: a monitor's work
// area and DPI, the window's frame at that DPI (in the monitor's pixels), and
// the whole factor the picture is shown at. The unit test checks the rule
// itself; the Windows backend's test places its real window on monitors like
// these and reads the factor back from the window's client area.
#pragma once

namespace fit_cases {

struct Case {
  int workWidth, workHeight;
  unsigned dpi;
  int frameWidth, frameHeight;  // what the frame adds to the client area
  int factor;
};

// A caption and a fixed border: 3 pixels a side and a 23-pixel caption at
// 96 DPI, scaled with the DPI. At 150 % and 200 % the work areas are the same
// physical pixels as at 100 %, so the factors are the same.
inline constexpr int FrameWidthAt(unsigned dpi) { return static_cast<int>(6 * dpi / 96); }
inline constexpr int FrameHeightAt(unsigned dpi) { return static_cast<int>(29 * dpi / 96); }

#define FIT_CASE(width, height, dpi, factor) {width, height, dpi, FrameWidthAt(dpi), FrameHeightAt(dpi), factor}
inline constexpr Case Cases[] = {
    FIT_CASE(1920, 1040, 96, 3),  // full HD above a taskbar: 4 x 320 = 1280 is too tall
    FIT_CASE(1366, 728, 96, 2),   // the common laptop
    FIT_CASE(1280, 1024, 96, 3),  // Xvfb's and Wine's default screen: 720x960 and its frame
    FIT_CASE(1920, 1040, 144, 3),
    FIT_CASE(1366, 728, 144, 2),
    FIT_CASE(1280, 1024, 144, 3),
    FIT_CASE(1920, 1040, 192, 3),
    FIT_CASE(1366, 728, 192, 2),
    FIT_CASE(1280, 1024, 192, 3),
    FIT_CASE(3840, 2100, 192, 6),  // 4K above a taskbar at 200 %
    FIT_CASE(726, 989, 96, 3),     // exactly 720x960 and its frame
    FIT_CASE(726, 988, 96, 2),     // one pixel too short
    FIT_CASE(725, 989, 96, 2),     // one pixel too narrow
    FIT_CASE(800, 600, 96, 1),
    FIT_CASE(200, 150, 96, 1),  // smaller than the picture: never below 1
};
#undef FIT_CASE

}  // namespace fit_cases
