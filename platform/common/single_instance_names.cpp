// The single-instance names, which every system shares: the socket's name for
// a class and a user, and the key of an X display as X itself reads it.
#include <unistd.h>

#include <string>

#include "platform/common/single_instance.h"

namespace single_instance {

std::string SocketName(std::string_view className, unsigned uid) {
  std::string name = "tolvane-";
  name += className;
  name += '-';
  name += std::to_string(uid);
  return name;
}

std::string SocketNameForThisUser(std::string_view className) { return SocketName(className, getuid()); }

namespace {

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Whether a host part names this machine: X reaches a display there through
// TCP on port 6000 + N, which is served by the same X server as the local
// socket of display N.
bool IsThisHost(std::string_view host, std::string_view thisHost) {
  const std::string lower = Lowercase(host);
  return lower == "localhost" || lower == "127.0.0.1" || lower == "::1" || lower == "[::1]" ||
         (!thisHost.empty() && lower == Lowercase(thisHost));
}

}  // namespace

// Read as Xlib (through xcb) reads DISPLAY: an optional "protocol/", then a
// host up to the last colon, the display number, and an optional ".screen".
// An empty host, the host "unix" or the protocol "unix" is the local socket.
std::string DisplayKey(std::string_view display, std::string_view thisHost) {
  std::string_view rest = display;
  std::string_view protocol;
  if (const std::size_t slash = rest.rfind('/'); slash != std::string_view::npos) {
    protocol = rest.substr(0, slash);
    rest.remove_prefix(slash + 1);
  }
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos) return std::string(display);
  const std::string_view host = rest.substr(0, colon);
  std::string_view number = rest.substr(colon + 1);
  const std::size_t dot = number.find('.');
  const std::string_view screen = dot == std::string_view::npos ? std::string_view() : number.substr(dot + 1);
  if (dot != std::string_view::npos) number = number.substr(0, dot);
  const auto digitsOnly = [](std::string_view text) {
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // X refuses what it cannot read; so does the key, which is then the text itself.
  if (!digitsOnly(number) || (dot != std::string_view::npos && !digitsOnly(screen))) return std::string(display);
  const std::string displayNumber = std::to_string(std::stoul(std::string(number)));
  const bool local = protocol == "unix" || host.empty() || host == "unix" || IsThisHost(host, thisHost);
  return (local ? std::string() : Lowercase(host)) + ":" + displayNumber;
}

std::string DisplayKeyOnThisHost(std::string_view display) {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return DisplayKey(display, host);
}

}  // namespace single_instance
