// A games file changed while it is read is noticed; one only renamed away
// or left alone is not.
#include "apps/input_watch.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <functional>

#include <gtest/gtest.h>

#include "tests/commands/scratch_folder.h"

namespace {

constexpr const char* Games = "1. e4 e5 *\n\n1. d4 d5 *\n";

// A time of change a whole second from the start's, so that a rewrite of
// the same size shows on any file system's clock.
void TouchLater(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  const timeval times[2] = {{info.st_atim.tv_sec, 0}, {info.st_mtim.tv_sec + 1, 0}};
  ::utimes(path.c_str(), times);
}

TEST(InputWatch, TellsAChangedFileFromAnUntouchedOne) {
  struct TCase {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Change;
    bool Unchanged;
  };
  const TCase cases[] = {
      {"untouched", [](const std::filesystem::path&) {}, true},
      {"shortened", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 5); }, false},
      {"grown", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::app) << "1. c4 *\n"; }, false},
      {"rewritten in place",
       [](const std::filesystem::path& p) {
         WriteText(p, "1. e4 e6 *\n\n1. d4 d5 *\n");
         TouchLater(p);
       },
       false},
      // The file read is still there, whole, under no name.
      {"replaced by another",
       [](const std::filesystem::path& p) {
         WriteText(p.string() + ".other", "1. a3 *\n");
         std::filesystem::rename(p.string() + ".other", p);
       },
       true},
  };
  for (const TCase& c : cases) {
    TScratchFolder folder;
    WriteText(folder / "games.pgn", Games);
    TInputFile input;
    TInputWatch watch;
    std::string error;
    ASSERT_TRUE(input.Open(folder / "games.pgn", error)) << error;
    ASSERT_TRUE(watch.Start(input, error)) << error;
    c.Change(folder / "games.pgn");
    error.clear();
    EXPECT_EQ(watch.Unchanged(error), c.Unchanged) << c.Name << ": " << error;
    if (!c.Unchanged) {
      EXPECT_NE(error.find("games.pgn: changed while it was read"), std::string::npos) << error;
    }
  }
}

}  // namespace
