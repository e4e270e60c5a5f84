// The program's command line: the emulated screen and the zoom.
#pragma once

#include <string>

struct TAppOptions {
  int ScreenWidth = 240;
  int ScreenHeight = 320;
  int Zoom = 0;  // 0: fit the desktop
  bool Help = false;     // --help: print the usage and stop
  bool Version = false;  // --version: print the name and version and stop
};

constexpr int MinScreenSide = 176;
constexpr int MaxScreenSide = 2048;
constexpr int MaxZoomOption = 8;

// Reads --screen WxH and --zoom N (also as --screen=WxH), --help and --version. On bad input
// returns false with a message in error.
bool ParseOptions(int argc, const char* const* argv, TAppOptions& options, std::string& error);
extern const char* const UsageText;
