// Text between the game's wide strings and the UTF-8 that the host systems
// take (SDL, the browser page).
#include <gtest/gtest.h>

#include <string>

#include "platform/common/wide_text.h"

namespace {

using wide_text::Utf8FromWide;
using wide_text::WideFromUtf8;

TEST(WideText, WideTextBecomesUtf8) {
  struct Case {
    std::wstring wide;
    std::string utf8;
  };
  const Case cases[] = {
      {L"Tolvane", "Tolvane"},
      {L"", ""},
      {std::wstring(1, wchar_t{0xE9}), "\xC3\xA9"},
      {std::wstring(1, wchar_t{0x20AC}), "\xE2\x82\xAC"},
      {std::wstring(L"\U0001F600"), "\xF0\x9F\x98\x80"},
      {std::wstring(1, wchar_t{0xD800}), "\xEF\xBF\xBD"},  // a lone surrogate is replaced
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8FromWide(c.wide.c_str()), c.utf8);
  EXPECT_EQ(Utf8FromWide(nullptr), "");
}

TEST(WideText, Utf8BecomesWideTextAndMalformedBytesAreReplaced) {
  const std::wstring replacement(1, wchar_t{0xFFFD});
  struct Case {
    std::string utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"--busy", L"--busy"},
      {"\xC3\xA9", std::wstring(1, wchar_t{0xE9})},
      {"\xF0\x9F\x98\x80", std::wstring(L"\U0001F600")},
      {"\xC3", replacement},                              // cut short at the end
      {"\xE2\x82z", replacement + L"z"},                  // cut short before a plain byte
      {"\xC0\xAF", replacement + replacement},            // an overlong form
      {"\xED\xA0\x80", replacement},                      // an encoded surrogate
      {"\xF4\x90\x80\x80", replacement},                  // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.utf8;
}

}  // namespace
