/*
 * Checks the trainer's start-up input in three steps: command-line words become a TAppOptions, a
 * missing display is reported as text, and the chosen start position or game file is turned into
 * text. The option tests go through the Parse helper, and some hand its result on to
 * ReadStartGame. Failures must come with a reason, which the tests look for in the error string.
 * The file tests write real files to the test temp directory and remove them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "apps/zorvi/display_check.h"
#include "apps/zorvi/options.h"
#include "game/pgn_input.h"

namespace {

// Puts a program name in front, since ParseOptions gets its words in the form main does. The
// vector is taken by value, so the insert leaves the caller's table unchanged. No null pointer
// follows the last word, so the count alone marks the end.
bool Parse(std::vector<const char*> args, TAppOptions& options, std::string& error) {
  args.insert(args.begin(), "zorvi");
  return ParseOptions(int(args.size()), args.data(), options, error);
}

}  // namespace

TEST(Options, ScreenAndZoom) {
  TAppOptions options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_EQ(options.ScreenWidth, 240);
  EXPECT_EQ(options.ScreenHeight, 320);
  EXPECT_EQ(options.Zoom, 0);
  ASSERT_TRUE(Parse({"--screen", "320x240", "--zoom", "3"}, options, error));
  EXPECT_EQ(options.ScreenWidth, 320);
  EXPECT_EQ(options.ScreenHeight, 240);
  EXPECT_EQ(options.Zoom, 3);
  // Both spellings must work: the value joined by an equals sign, and a capital X between width
  // and height.
  ASSERT_TRUE(Parse({"--screen=480X640", "--zoom=1"}, options, error));
  EXPECT_EQ(options.ScreenWidth, 480);
  EXPECT_EQ(options.ScreenHeight, 640);
  EXPECT_EQ(options.Zoom, 1);
  EXPECT_TRUE(options.Journal.empty());
  ASSERT_TRUE(Parse({"--journal", "/tmp/j.pgn"}, options, error));
  EXPECT_EQ(options.Journal, "/tmp/j.pgn");
  // Only the first equals sign splits name from value, so the rest stays in the path: "a=b.pgn".
  ASSERT_TRUE(Parse({"--journal=a=b.pgn"}, options, error));
  EXPECT_EQ(options.Journal, "a=b.pgn");
}

TEST(Options, BadInputIsRefusedWithAReason) {
  const std::vector<std::vector<const char*>> bad = {
      {"--screen"},
      {"--screen", "320"},
      {"--screen", "320x"},
      {"--screen", "ax240"},
      {"--screen", "100x100"},
      {"--screen", "99999x240"},
      {"--zoom", "0"},
      {"--zoom", "9"},
      {"--zoom", "2x"},
      {"--zoom"},
      {"--fast"},
      {"a.pgn", "b.pgn"},
      {"--screen", "-320x240"},
      {"--fen"},
      {"--fen", "8/8/8/8/8/8/8/K1k5 w - - 0 1", "a.pgn"},
      {"--journal"},
      {"--journal="},
      {"--analyser"},
      {"--analyser="},
  };
  // Fresh options for each case, so the width of 240 checked below is the default: even
  // "99999x240" must not leave its width behind.
  for (const auto& args : bad) {
    TAppOptions options;
    std::string error;
    EXPECT_FALSE(Parse(args, options, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(options.ScreenWidth, 240);
  }
}

// Without a display server the trainer says so before Qt starts; a Qt
// platform that needs none (as the tests use) is let through.
TEST(DisplayCheck, ANamedDisplayOrAServerlessPlatformIsEnough) {
  struct TCase {
    const char *Display, *Wayland, *Platform;
    bool Refused;
  };
  // Null and empty count alike as unset. Either display name is enough; otherwise the platform
  // decides, with anything after its colon ignored, as in "vnc:size=640x480". In a list, one
  // serverless entry suffices: "xcb;offscreen" passes, "wayland;xcb" does not.
  const TCase cases[] = {
      {nullptr, nullptr, nullptr, true},       {"", "", "", true},
      {":0", nullptr, nullptr, false},         {nullptr, "wayland-0", nullptr, false},
      {nullptr, nullptr, "offscreen", false},  {nullptr, nullptr, "vnc:size=640x480", false},
      {nullptr, nullptr, "xcb", true},         {nullptr, nullptr, "wayland;xcb", true},
      {nullptr, nullptr, "wayland-egl", true}, {nullptr, nullptr, "xcb;offscreen", false},
  };
  for (const TCase& c : cases) {
    const std::string why = MissingDisplay(c.Display, c.Wayland, c.Platform);
    EXPECT_EQ(!why.empty(), c.Refused) << (c.Platform ? c.Platform : "(unset)");
    if (c.Refused) {
      EXPECT_NE(why.find("needs a graphical session"), std::string::npos) << why;
      EXPECT_NE(why.find("the tests and the engine"), std::string::npos) << why;
      EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
  }
}

TEST(Options, TheAnalyserIsAProgramOrTheBuiltInEngine) {
  struct TCase {
    std::vector<const char*> Args;
    std::string Analyser;
  };
  // Without the option the field stays empty. In the last case the analyser takes just one word,
  // leaving a.pgn as the game file.
  const TCase cases[] = {
      {{}, ""},
      {{"--analyser", "builtin"}, "builtin"},
      {{"--analyser=/usr/games/stockfish"}, "/usr/games/stockfish"},
      {{"--analyser", "stockfish", "a.pgn"}, "stockfish"},
  };
  for (const TCase& c : cases) {
    TAppOptions options;
    std::string error;
    ASSERT_TRUE(Parse(c.Args, options, error)) << error;
    EXPECT_EQ(options.Analyser, c.Analyser);
  }
}

TEST(Options, APositionOrAGameToStartWith) {
  TAppOptions options;
  std::string error, text;
  ASSERT_TRUE(Parse({"--fen", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "--zoom=2"}, options, error));
  EXPECT_EQ(options.Fen, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  ASSERT_TRUE(ReadStartGame(options, text, error));
  EXPECT_EQ(text, options.Fen);

  // The equals sign in the name checks that a plain path is not split like an option.
  const std::string file = ::testing::TempDir() + "zorvi-start=game.pgn";
  { std::ofstream(file) << "1. e4 e5 *\n"; }
  TAppOptions game;
  ASSERT_TRUE(Parse({file.c_str()}, game, error));
  EXPECT_EQ(game.GameFile, file);
  ASSERT_TRUE(ReadStartGame(game, text, error));
  EXPECT_EQ(text, "1. e4 e5 *\n");
  std::remove(file.c_str());
  // With the file gone, the same options must now fail, and the error must name the path.
  EXPECT_FALSE(ReadStartGame(game, text, error));
  EXPECT_NE(error.find(file), std::string::npos);
}

// A game file that is no file, or larger than the trainer reads, is refused
// before it is read.
TEST(Options, AGameFileIsARegularFileOfAtMost64MB) {
  const std::string big = ::testing::TempDir() + "zorvi-big.pgn";
  { std::ofstream(big) << "1. e4 e5 *\n"; }
  // One byte over the limit is the smallest size that must be refused.
  std::filesystem::resize_file(big, MaxPgnTextBytes + 1);  // sparse: no disk used
  const struct {
    std::string File;
    std::string Error;
  } cases[] = {
      {::testing::TempDir(), "Is a directory"},
      {"/dev/zero", "/dev/zero: not a regular file"},
      {big, big + ": a game file may hold at most 64 MB"},
  };
  for (const auto& c : cases) {
    TAppOptions options;
    options.GameFile = c.File;
    // The marker text shows that a refused file leaves the caller's string untouched.
    std::string text = "before", error;
    EXPECT_FALSE(ReadStartGame(options, text, error)) << c.File;
    EXPECT_NE(error.find(c.Error), std::string::npos) << error;
    EXPECT_EQ(text, "before");
  }
  std::remove(big.c_str());
}
