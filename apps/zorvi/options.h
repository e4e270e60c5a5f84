// The program's command line: the emulated screen, the zoom, and a
// position or game to start with.
#pragma once

#include <string>

struct TAppOptions {
  int ScreenWidth = 240;
  int ScreenHeight = 320;
  int Zoom = 0;          // 0: fit the desktop
  bool Help = false;     // --help: print the usage and stop
  bool Version = false;  // --version: print the name and version and stop
  std::string Fen;       // --fen: the position to start from
  std::string GameFile;  // a PGN file whose first game to go on with
  std::string Journal;   // --journal: the journal's file; empty: the default
  std::string Analyser;  // --analyser: a UCI engine's path, "builtin", or empty: stockfish when found
};

constexpr int MinScreenSide = 176;
constexpr int MaxScreenSide = 2048;
constexpr int MaxZoomOption = 8;

// Reads --screen WxH, --zoom N, --fen FEN, --journal PATH, --analyser PATH|builtin (also as
// --screen=WxH), one game file, --help and --version. On bad input
// returns false with a message in error.
bool ParseOptions(int argc, const char* const* argv, TAppOptions& options, std::string& error);
extern const char* const UsageText;

// The text the game starts from: the FEN, else the game file's contents.
// False with a message in error when the file cannot be read.
bool ReadStartGame(const TAppOptions& options, std::string& text, std::string& error);
