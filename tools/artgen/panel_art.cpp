// Draws the message panels: cream fields in the bevel frame, their texts in
// ink, small pictures of the rules, and the answer buttons at the places where
// the game listens for taps on them.
#include "tools/artgen/panel_art.h"

#include <string>
#include <vector>

#include "tools/artgen/control_art.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/shading.h"

namespace {

constexpr int kWidth = 230;
constexpr int kMargin = 14;  // text keeps this far from the panel's sides

// Answer buttons, in picture coordinates (right and bottom excluded).
constexpr Box kCloseButton{196, 215, 219, 230};
constexpr Box kGameOverOk{74, 136, 143, 160};
constexpr Box kNextLevelOk{77, 104, 146, 128};
constexpr Box kYes{29, 128, 98, 152};
constexpr Box kNo{137, 128, 206, 152};

const char* const kSansBold = "DejaVuSans-Bold.ttf";
const char* const kSans = "DejaVuSans.ttf";

// A heading centred on the panel with a thin engraved rule under it.
int draw_heading(Canvas& c, FontLibrary& fonts, const std::string& text, int baseline, int size = 15) {
  const Font font = fonts.get(kSansBold, size);
  font.draw(c, kWidth / 2.0, baseline, text, palette::kInk, Align::kCentre);
  const int rule = baseline + 7;
  c.fill({kMargin + 6, rule, kWidth - kMargin - 6, rule + 1}, palette::kBevel[1]);
  c.fill({kMargin + 6, rule + 1, kWidth - kMargin - 6, rule + 2}, palette::kBevel[0]);
  return rule + 2;
}

// Sets a paragraph, wrapped to the panel's text width; returns the baseline after its last line.
int draw_paragraph(Canvas& c, const Font& font, const std::string& text, int baseline, Align align,
                   int left = kMargin, int right = kWidth - kMargin) {
  const double x = align == Align::kCentre ? (left + right) / 2.0 : left;
  for (const std::string& line : font.wrap(text, right - left)) {
    font.draw(c, x, baseline, line, palette::kInk, align);
    baseline += font.line_height();
  }
  return baseline;
}

// A piece of board: cols × rows cells of `pitch` pixels, with balls on the listed cells.
struct MiniBoard {
  int cols, rows;
  std::vector<std::pair<int, int>> balls;
};

void draw_mini_board(Canvas& c, int left, int top, int pitch, const MiniBoard& board, bool blue = false) {
  const int w = board.cols * pitch, h = board.rows * pitch;
  c.fill({left, top, left + w + 1, top + h + 1}, palette::kBoardGreen);
  for (int i = 0; i <= board.cols; ++i) c.fill({left + i * pitch, top, left + i * pitch + 1, top + h + 1}, palette::kGridLine);
  for (int j = 0; j <= board.rows; ++j) c.fill({left, top + j * pitch, left + w + 1, top + j * pitch + 1}, palette::kGridLine);
  for (const auto& [cx, cy] : board.balls)
    draw_small_ball(c, left + cx * pitch + (pitch + 1) / 2.0, top + cy * pitch + (pitch + 1) / 2.0, pitch / 2.0 - 1.2,
                    blue);
}

// A tick (joined) or a cross (not allowed) under a mini board.
void draw_verdict(Canvas& c, double cx, double cy, bool good) {
  const Tone colour = good ? Tone(58, 122, 36) : Tone(178, 40, 28);
  paint(c, {static_cast<int>(cx) - 8, static_cast<int>(cy) - 8, static_cast<int>(cx) + 9, static_cast<int>(cy) + 9},
        [&](double x, double y) -> std::optional<Tone> {
          const double d = good ? std::min(sd_segment(x, y, cx - 5, cy, cx - 1.5, cy + 4),
                                           sd_segment(x, y, cx - 1.5, cy + 4, cx + 5.5, cy - 5))
                                : std::min(sd_segment(x, y, cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5),
                                           sd_segment(x, y, cx - 4.5, cy + 4.5, cx + 4.5, cy - 4.5));
          if (d > 1.3) return std::nullopt;
          return colour;
        });
}

// A round dark badge with a light sign on it, beside a heading.
void draw_badge(Canvas& c, FontLibrary& fonts, double cx, double cy, const std::string& sign) {
  draw_round_button(c, {static_cast<int>(cx) - 9, static_cast<int>(cy) - 9, static_cast<int>(cx) + 9,
                        static_cast<int>(cy) + 9},
                    Symbol::kMinus, false);
  // Cover the minus with the sign: repaint the face's middle, then set the sign.
  paint(c, {static_cast<int>(cx) - 7, static_cast<int>(cy) - 4, static_cast<int>(cx) + 7, static_cast<int>(cy) + 4},
        [&](double x, double y) -> std::optional<Tone> {
          if (sd_circle(x, y, cx, cy, 7) > 0) return std::nullopt;
          return mix(palette::kOliveTop, palette::kOliveBottom, (y - cy + 9) / 18);
        });
  fonts.get(kSansBold, 13).draw(c, cx, static_cast<int>(cy) + 5, sign, palette::kLightLetters, Align::kCentre);
}

Canvas finish(Canvas c) {
  c.avoid_white();
  return c;
}

Canvas confirm_panel(FontLibrary& fonts, const std::string& heading, const std::string& body) {
  Canvas c = make_framed(kWidth, 178, false);
  const int rule = draw_heading(c, fonts, heading, 34);
  draw_badge(c, fonts, kMargin + 10, 29, "?");
  const Font text = fonts.get(kSans, 12);
  const int after = draw_paragraph(c, text, body, rule + 26, Align::kCentre);
  draw_paragraph(c, fonts.get(kSansBold, 12), "Do you want to continue?", after + 8, Align::kCentre);
  const Font label = fonts.get(kSansBold, 13);
  draw_bar_button(c, kYes, "Yes", label, false);
  draw_bar_button(c, kNo, "No", label, false);
  return finish(c);
}

}  // namespace

Canvas make_framed(int width, int height, bool frame_bottom) {
  Canvas c(width, height, palette::kCream);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int ring = std::min({x, y, width - 1 - x});
      if (frame_bottom) ring = std::min(ring, height - 1 - y);
      if (ring < 4) c.set(x, y, palette::kBevel[ring]);
    }
  }
  return c;
}

void draw_small_ball(Canvas& c, double cx, double cy, double radius, bool blue) {
  const Tone base = blue ? palette::kBallBlue : palette::kBallOrange;
  const Tone dark = blue ? palette::kBlueShadow : palette::kBallShadow;
  paint(c,
        {static_cast<int>(cx - radius) - 1, static_cast<int>(cy - radius) - 1, static_cast<int>(cx + radius) + 2,
         static_cast<int>(cy + radius) + 2},
        [&](double x, double y) { return ball_shade(x, y, cx, cy, radius, base, dark); }, 6);
}

Canvas make_help_panel(FontLibrary& fonts) {
  Canvas c = make_framed(kWidth, 234, false);
  const int rule = draw_heading(c, fonts, "How to play", 25);
  const Font text = fonts.get(kSans, 11);
  int y = rule + 15;
  y = draw_paragraph(c, text,
                     "Join all the blocks on the field into one track by placing new blocks on empty cells.", y,
                     Align::kLeft);
  y = draw_paragraph(c, text,
                     "A block joins a neighbour above, below, left or right of it. Blocks that touch only at a "
                     "corner do not join.",
                     y + 5, Align::kLeft);
  draw_paragraph(c, text,
                 "Never make five blocks in a straight row, column or diagonal: they vanish, and the game is lost.",
                 y + 5, Align::kLeft);
  // Three small examples along the bottom: joined, not joined, five in a row.
  const int top = 176, pitch = 11;
  draw_mini_board(c, kMargin, top, pitch, {3, 3, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}});
  draw_verdict(c, kMargin + 16.5, top + 44, true);
  draw_mini_board(c, kMargin + 50, top, pitch, {3, 3, {{0, 0}, {1, 1}, {2, 2}}});
  draw_verdict(c, kMargin + 66.5, top + 44, false);
  draw_mini_board(c, kMargin + 100, top + 11, pitch, {5, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}});
  draw_verdict(c, kMargin + 127.5, top + 44, false);
  draw_round_button(c, kCloseButton, Symbol::kCross, false);
  return finish(c);
}

Canvas make_about_panel(FontLibrary& fonts) {
  Canvas c = make_framed(kWidth, 234, false);
  const int rule = draw_heading(c, fonts, "Quillmoss Games", 25);
  const Font text = fonts.get(kSans, 11);
  const Font address = fonts.get(kSansBold, 12);
  const Font title = fonts.get("DejaVuSerif-BoldItalic.ttf", 22);
  const double mid = kWidth / 2.0;
  // Three groups under the heading (the product, the rights, the web site),
  // spread evenly down to just above the close button. Each is set from its
  // top: its first baseline a cap height below, the others below that, and its
  // last descent under its last baseline.
  constexpr int kCap = 9, kDescent = 3;
  constexpr int kLastRow = 209;  // the site's address ends here, clear above the close button
  const int lines = text.line_height();
  const int title_drop = 26, version_drop = title_drop + 17;
  const int presents_height = kCap + version_drop + kDescent;
  const int rights_height = kCap + 2 * lines + kDescent;
  const int site_height = kCap + lines + 2 + kDescent;
  const int gap = (kLastRow - rule - presents_height - rights_height - site_height) / 3;

  int top = rule + gap;
  const int presents = top + kCap;
  text.draw(c, mid, presents, "presents", palette::kInk, Align::kCentre);
  title.draw(c, mid + 8, presents + title_drop, "Tolvane", palette::kInk, Align::kCentre);
  draw_small_ball(c, mid - title.width("Tolvane") / 2.0 - 4, presents + title_drop - 7, 7);
  text.draw(c, mid, presents + version_drop, "Version 1.0", palette::kInk, Align::kCentre);

  top += presents_height + gap;
  int y = top + kCap;
  for (const char* line : {"\xC2\xA9 2024 Quillmoss Games.", "All rights reserved.", "Patent No. QM-7731-TV"}) {
    text.draw(c, mid, y, line, palette::kInk, Align::kCentre);
    y += text.line_height();
  }

  top += rights_height + gap;
  y = draw_paragraph(c, text, "Get our other games from our site:", top + kCap, Align::kCentre);
  address.draw(c, mid, y + 2, "www.quillmoss.example", palette::kInk, Align::kCentre);
  draw_round_button(c, kCloseButton, Symbol::kCross, false);
  return finish(c);
}

Canvas make_game_over_panel(FontLibrary& fonts) {
  Canvas c = make_framed(kWidth, 178, false);
  const int rule = draw_heading(c, fonts, "You have lost!", 34, 16);
  draw_badge(c, fonts, kMargin + 8, 29, "!");
  const Font text = fonts.get(kSans, 12);
  text.draw(c, kWidth / 2.0, rule + 24, "The game is over.", palette::kInk, Align::kCentre);
  fonts.get(kSansBold, 12).draw(c, kWidth / 2.0, rule + 44, "Try once again!", palette::kInk, Align::kCentre);
  // What a line of five leaves behind: five blue balls.
  for (int i = 0; i < 5; ++i) draw_small_ball(c, kWidth / 2.0 + (i - 2) * 14, 113, 5.2, true);
  draw_bar_button(c, kGameOverOk, "OK", fonts.get(kSansBold, 13), false);
  return finish(c);
}

Canvas make_next_level_panel(FontLibrary& fonts) {
  Canvas c = make_framed(kWidth, 153, false);
  const int rule = draw_heading(c, fonts, "Well done!", 30, 16);
  const Font text = fonts.get(kSans, 12);
  text.draw(c, kWidth / 2.0, rule + 20, "The track is complete.", palette::kInk, Align::kCentre);
  fonts.get(kSansBold, 12).draw(c, kWidth / 2.0, rule + 38, "A new level starts now.", palette::kInk,
                                Align::kCentre);
  // A finished track on either side of the heading.
  for (int side = -1; side <= 1; side += 2) {
    const double x = kWidth / 2.0 + side * 84;
    draw_small_ball(c, x - 5, 16, 4.6);
    draw_small_ball(c, x + 4, 16, 4.6);
    draw_small_ball(c, x + 4, 25, 4.6);
  }
  draw_bar_button(c, kNextLevelOk, "OK", fonts.get(kSansBold, 13), false);
  return finish(c);
}

Canvas make_exit_confirm_panel(FontLibrary& fonts) {
  return confirm_panel(fonts, "End Tolvane", "Tolvane will close, and the game in play will be ended.");
}

Canvas make_stop_confirm_panel(FontLibrary& fonts) {
  return confirm_panel(fonts, "Stop the game", "The game in play will be stopped, and the board cleared.");
}
