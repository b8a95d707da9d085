// A link's text: base64url without padding, and finding the payload in a
// whole address, a fragment or the payload alone.
#include <string>

#include "platform/common/run_link.h"

namespace run_link {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// A character's six bits, or -1 for one outside the alphabet.
int SixBits(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string ToBase64Url(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += Alphabet[(group >> shift) & 0x3F];
  }
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (left == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0u);
    text += Alphabet[(group >> 18) & 0x3F];
    text += Alphabet[(group >> 12) & 0x3F];
    if (left == 2) text += Alphabet[(group >> 6) & 0x3F];
  }
  return text;
}

namespace {

// The bytes of base64url text of characters all in the alphabet and of a
// length an encoder gives. `looseEnd` tells whether the bits left over in
// the last character (zero from any encoder) were not.
std::vector<std::uint8_t> Decode(std::string_view text, bool& looseEnd) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    bits = (bits << 6) | static_cast<std::uint32_t>(SixBits(c));
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> held));
      bits &= (1u << held) - 1;
    }
  }
  looseEnd = bits != 0;
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text) {
  // A final group of one character holds no whole byte: no encoder ends so.
  if (text.size() % 4 == 1) return std::nullopt;
  for (const char c : text) {
    if (SixBits(c) < 0) return std::nullopt;
  }
  // A last character changed in its left-over bits alone must not pass for
  // the same text.
  bool looseEnd = false;
  std::vector<std::uint8_t> bytes = Decode(text, looseEnd);
  if (looseEnd) return std::nullopt;
  return bytes;
}

bool LooksLikeLink(std::string_view text) { return text.find(FragmentKey) != std::string_view::npos; }

Payload ReadPayload(std::string_view link) {
  if (link.size() > MaxLinkChars) return {std::nullopt, "the link is longer than 64 KB"};
  // Spaces and line ends around it are not part of it (a link in a file, pasted text).
  std::size_t start = 0, end = link.size();
  while (start < end && IsSpace(link[start])) ++start;
  while (end > start && IsSpace(link[end - 1])) --end;
  const std::size_t key = link.find(FragmentKey, start);
  if (key != std::string_view::npos && key < end) start = key + FragmentKey.size();
  const std::string_view payload = link.substr(start, end - start);
  if (payload.empty()) return {std::nullopt, "the link holds no run after " + std::string(FragmentKey)};
  for (std::size_t i = 0; i < payload.size(); ++i) {
    if (SixBits(payload[i]) < 0) {
      return {std::nullopt,
              "the link holds a character that is not base64url at " + std::to_string(start + i + 1)};
    }
  }
  // A last group of one character is a link that lost its end.
  if (payload.size() % 4 == 1) return {std::nullopt, std::string(CutShort), false};
  Payload read;
  read.deflated = Decode(payload, read.looseEnd);
  return read;
}

}  // namespace run_link
