// Wide strings of the game's interface turned into the UTF-8 that SDL and the
// host system take.
#pragma once

#include <string>
#include <string_view>

namespace sdl_backend {

// UTF-8 for a null-terminated wide string (UTF-32, or UTF-16 where wchar_t has
// 16 bits); null gives "". Unpaired surrogates and values beyond U+10FFFF
// become U+FFFD, so the result is always valid UTF-8.
std::string Utf8FromWide(const wchar_t* text);

}  // namespace sdl_backend

namespace sdl_backend {

// The wide string for UTF-8 text, such as a command-line argument; malformed
// bytes become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

}  // namespace sdl_backend
