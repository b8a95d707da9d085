// Writing a canvas to a PNG file.
#pragma once

#include <string>

#include "tools/artkit/canvas.h"

// Writes the picture as an 8-bit RGB PNG; throws std::runtime_error on failure.
void write_png_rgb(const std::string& path, const Canvas& canvas);
// Writes an 8-bit RGBA PNG whose alpha is each pixel's cover.
void write_png_rgba(const std::string& path, const Canvas& canvas);
