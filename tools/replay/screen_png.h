// Saves a picture of the 240x320 screen as a PNG file.
#pragma once

#include <cstdint>
#include <string>

namespace replay {

// `frame` holds 240x320 pixels of 16 bits (5-6-5, or 5-5-5 when rgb565 is
// false), rows 480 bytes apart. Returns an error message, empty on success.
std::string WriteScreenPng(const std::string& path, const std::uint8_t* frame, bool rgb565);

}  // namespace replay
