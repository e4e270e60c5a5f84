/*
 * Turns the command line into TAppOptions and fetches the text the trainer starts from.
 * ParseOptions walks the arguments once, hands numbers to the small parsers, and stops at the
 * first argument it cannot accept. ReadStartGame runs afterwards on the filled options and returns
 * either the FEN or the contents of the game file. Both report failure by returning false with the
 * reason in error, which main prints before leaving with code 2.
 */
#include "apps/zorvi/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "book/input_file.h"
#include "core/escaped_text.h"
#include "game/pgn_input.h"

namespace {

constexpr size_t ReadChunkBytes = 64 * 1024;  // the growth of a file read past its size
// An option listed here may take its value from the next argument; a new one also needs its branch
// in ParseOptions.
constexpr std::string_view ValueOptions[] = {"--screen", "--zoom", "--fen", "--journal", "--analyser"};

bool TakesValue(std::string_view arg) {
  for (const std::string_view option : ValueOptions)
    if (arg == option) return true;
  return false;
}

// The whole text must be the number: "2x" stops before the end and fails, as do an empty text, a
// leading '+' and a value too large for int.
bool ParseNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && rest == end;
}

// "240x320" splits at index 3 into 240 and 320; "240x320x1" fails because "320x1" is no number.
// The options change only after both sides pass.
bool ParseScreen(std::string_view text, TAppOptions& options) {
  const size_t cross = text.find_first_of("xX");
  int width = 0, height = 0;
  if (cross == std::string_view::npos || !ParseNumber(text.substr(0, cross), width) ||
      !ParseNumber(text.substr(cross + 1), height))
    return false;
  if (width < MinScreenSide || height < MinScreenSide || width > MaxScreenSide || height > MaxScreenSide) return false;
  options.ScreenWidth = width;
  options.ScreenHeight = height;
  return true;
}

bool ParseZoom(std::string_view text, TAppOptions& options) {
  int zoom = 0;
  if (!ParseNumber(text, zoom) || zoom < 1 || zoom > MaxZoomOption) return false;
  options.Zoom = zoom;
  return true;
}

}  // namespace

// The ranges and defaults here are plain text, so they must be changed together with the constants
// the parsers test.
const char* const UsageText =
    "usage: zorvi [--screen WxH] [--zoom N] [--fen FEN | GAME.pgn] [--journal PATH] [--analyser PATH|builtin]\n"
    "             [--help] [--version]\n"
    "  --screen WxH  the handheld's screen in pixels (default 240x320; 176 to 2048 each)\n"
    "  --zoom N      open the window N times the screen's size (1 to 8; default: fit the desktop, at most 4)\n"
    "  --fen FEN     start from this position\n"
    "  GAME.pgn      go on with the first game of this file\n"
    "  --journal PATH  keep the finished and reviewed games in this PGN file (default\n"
    "                  $XDG_DATA_HOME/zorvi/journal.pgn, else ~/.local/share/zorvi/journal.pgn)\n"
    "  --analyser PATH|builtin\n"
    "                the coach's judge: a UCI engine, or the built-in engine (default: stockfish\n"
    "                when installed, else the built-in engine)\n"
    "  --help        print this text and stop\n"
    "  --version     print the program's name and version and stop\n";

// A repeated option overwrites the earlier value. On failure, options keeps whatever was set
// before the bad argument.
bool ParseOptions(int argc, const char* const* argv, TAppOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    // A file name may hold "=": only options are split at it.
    const size_t equals = arg.substr(0, 2) == "--" ? arg.find('=') : std::string_view::npos;
    if (equals != std::string_view::npos) {
      // Only the first '=' splits, so a value may contain more of them; "--fen=" gives an empty
      // value, which counts as no FEN.
      value = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    } else if (TakesValue(arg) && i + 1 < argc) {
      // The next argument is taken whatever it looks like: "--zoom --help" fails as a bad zoom.
      value = argv[++i];
    } else if (TakesValue(arg)) {
      error = std::string(arg) + " needs a value";
      return false;
    }
    if (arg == "--help" && equals == std::string_view::npos) {
      options.Help = true;
    } else if (arg == "--version" && equals == std::string_view::npos) {
      options.Version = true;
    } else if (arg == "--screen") {
      if (!ParseScreen(value, options)) {
        error = "bad screen size: " + std::string(value);
        return false;
      }
    } else if (arg == "--zoom") {
      if (!ParseZoom(value, options)) {
        error = "bad zoom: " + std::string(value);
        return false;
      }
    } else if (arg == "--fen") {
      options.Fen = std::string(value);
    } else if (arg == "--journal") {
      if (value.empty()) {
        error = "--journal needs a file";
        return false;
      }
      options.Journal = std::string(value);
    } else if (arg == "--analyser") {
      if (value.empty()) {
        error = "--analyser needs a program or builtin";
        return false;
      }
      options.Analyser = std::string(value);
    } else if (!arg.empty() && arg[0] != '-' && options.GameFile.empty()) {
      options.GameFile = std::string(arg);
    } else {
      // Quotes argv[i] because arg may have lost its "=value" part. A second game file also ends
      // up here.
      error = "unknown argument: " + std::string(argv[i]);
      return false;
    }
  }
  // Tested after the loop, so the order of the two does not matter.
  if (!options.Fen.empty() && !options.GameFile.empty()) {
    error = "--fen and a game file cannot be given together";
    return false;
  }
  return true;
}

bool ReadStartGame(const TAppOptions& options, std::string& text, std::string& error) {
  if (options.GameFile.empty()) {
    text = options.Fen;
    return true;
  }
  // Only a regular file is read, and only when its size fits, so that a
  // device or a huge file is refused before anything is read. The text is
  // read once, into its place.
  TInputFile file;
  if (!file.Open(options.GameFile, error)) {
    error = "cannot read " + error;
    return false;
  }
  const std::string name = EscapedText(options.GameFile);
  if (uintmax_t(file.Size()) > MaxPgnTextBytes) {
    error = "cannot read " + name + ": a game file may hold at most " + MaxPgnTextSize;
    return false;
  }
  // A byte beyond the size finds the end without growing the text, and one
  // beyond the limit tells a file that grew past it while it was read.
  text.assign(size_t(file.Size()) + 1, '\0');
  size_t filled = 0;
  // The buffer never exceeds the limit plus one byte, so while this condition holds a full buffer
  // can still grow. No read is therefore asked for zero bytes, whose result would look like the
  // end of the file.
  while (filled <= MaxPgnTextBytes) {
    if (filled == text.size()) text.resize(std::min(MaxPgnTextBytes + 1, text.size() + ReadChunkBytes));
    const ptrdiff_t got = file.Read(text.data() + filled, text.size() - filled, error);
    if (got < 0) {
      error = "cannot read " + error;
      return false;
    }
    if (got == 0) break;
    filled += size_t(got);
  }
  if (filled > MaxPgnTextBytes) {
    error = "cannot read " + name + ": a game file may hold at most " + MaxPgnTextSize;
    return false;
  }
  // Cuts off the unused zero bytes: a steady 1000-byte file was read into 1001.
  text.resize(filled);
  return true;
}
