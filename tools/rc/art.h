// Source art in PNG and the forms the program stores it in: plain images and
// icon files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels as read from a PNG: rows top first, 4 bytes a pixel (red, green, blue,
// alpha). A PNG without an alpha channel reads fully opaque.
struct ArtPixels {
  int width = 0;
  int height = 0;
  bool hadAlpha = false;
  std::vector<std::uint8_t> rgba;
};

// Reads any PNG that libpng reads. Throws std::runtime_error naming the file.
ArtPixels ReadPng(const std::string& path);

// The plain image format: width, height, then (0, blue, green, red) per pixel,
// bottom row first. Pixels less than half opaque become pure white, the colour
// that drawing leaves transparent.
std::vector<std::uint8_t> ToPlainImage(const ArtPixels& art);

// The art's pixels for an icon: a PNG without alpha keeps pure white as its
// transparent colour, as the program's images do.
ArtPixels ToIconPixels(ArtPixels art);

// Images this wide and wider are stored in an icon file as PNG, as Windows
// (Vista and later) expects its 256-pixel icons: a bitmap would be 256 KB.
inline constexpr int PngIconSize = 256;

// An icon file (.ico) holding the given images, smallest first, each as a
// 32-bit bitmap with its transparency mask, or as a PNG from PngIconSize.
std::vector<std::uint8_t> ToIconFile(const std::vector<ArtPixels>& images);
