// The colours that the art shares, and the few that the game relies on exactly.
#pragma once

#include "tools/artkit/canvas.h"

namespace palette {

// Exact values: the board, the control panel and the message panels meet at these.
inline constexpr Colour kWhite{255, 255, 255};  // transparent where a picture is drawn over the board
inline constexpr Colour kBoardGreen{218, 227, 185};
inline constexpr Colour kGridLine{74, 74, 0};
inline constexpr Colour kGold{186, 158, 73};
inline constexpr Colour kLightLetters{242, 241, 208};
inline constexpr Colour kCream{245, 241, 228};
inline constexpr Colour kInk{96, 81, 36};
// The four-pixel frame of the panels and pictures, outer ring first.
inline constexpr Colour kBevel[4] = {{235, 227, 203}, {220, 206, 163}, {154, 131, 58}, {113, 96, 43}};

// Free choices, kept here so that every picture uses the same ones.
inline constexpr Colour kOutline{70, 58, 22};       // dark edge of the control panel and the buttons
inline constexpr Colour kOliveTop{118, 110, 52};    // button face, lit end
inline constexpr Colour kOliveBottom{70, 64, 24};   // button face, shaded end
inline constexpr Colour kBallOrange{214, 116, 40};  // the block
inline constexpr Colour kBallShadow{112, 48, 14};
inline constexpr Colour kBallBlue{64, 118, 206};    // what a vanished block leaves behind
inline constexpr Colour kBlueShadow{22, 40, 104};

}  // namespace palette
