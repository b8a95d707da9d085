// Wide strings of the game's interface turned into the UTF-8 that every
// backend's host system takes (SDL, the browser page).
#pragma once

#include <string>
#include <string_view>

namespace wide_text {

// UTF-8 for a null-terminated wide string (UTF-32, or UTF-16 where wchar_t has
// 16 bits); null gives "". Unpaired surrogates and values beyond U+10FFFF
// become U+FFFD, so the result is always valid UTF-8.
std::string Utf8FromWide(const wchar_t* text);

}  // namespace wide_text

namespace wide_text {

// The wide string for UTF-8 text, such as a command-line argument; malformed
// bytes become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

}  // namespace wide_text
