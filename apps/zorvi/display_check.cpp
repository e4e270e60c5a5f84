#include "apps/zorvi/display_check.h"

#include <string_view>

namespace {

bool IsSet(const char* value) { return value && *value; }

// xcb and the Wayland platforms need a server; offscreen, vnc, linuxfb,
// eglfs and the like do not.
bool NeedsServer(std::string_view platform) {
  const std::string_view name = platform.substr(0, platform.find(':'));  // "xcb:option=..."
  return name.empty() || name == "xcb" || name.starts_with("wayland");
}

}  // namespace

std::string MissingDisplay(const char* display, const char* waylandDisplay, const char* qtPlatform) {
  if (IsSet(display) || IsSet(waylandDisplay)) return {};
  // Qt tries a list "a;b" in turn: one that needs no server is enough.
  std::string_view platforms = qtPlatform ? qtPlatform : "";
  for (;;) {
    const size_t end = platforms.find(';');
    if (!NeedsServer(platforms.substr(0, end))) return {};
    if (end == std::string_view::npos) break;
    platforms.remove_prefix(end + 1);
  }
  return "the trainer needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "the tests and the engine (zorvi-engine) need none";
}
