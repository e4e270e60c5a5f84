// The trainer's window needs a graphical session. Qt would find out only
// inside QApplication and abort with a hint that misleads; this asks first.
#pragma once

#include <string>

// The one-line reason the program cannot show its window, or empty when
// it can. The arguments are the values of DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM (nullptr when unset).
std::string MissingDisplay(const char* display, const char* waylandDisplay, const char* qtPlatform);
