#include <gtest/gtest.h>

#include <vector>

#include "apps/zorvi/options.h"

namespace {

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
  ASSERT_TRUE(Parse({"--screen=480X640", "--zoom=1"}, options, error));
  EXPECT_EQ(options.ScreenWidth, 480);
  EXPECT_EQ(options.ScreenHeight, 640);
  EXPECT_EQ(options.Zoom, 1);
}

TEST(Options, BadInputIsRefusedWithAReason) {
  const std::vector<std::vector<const char*>> bad = {
      {"--screen"}, {"--screen", "320"}, {"--screen", "320x"}, {"--screen", "ax240"}, {"--screen", "100x100"},
      {"--screen", "99999x240"}, {"--zoom", "0"}, {"--zoom", "9"}, {"--zoom", "2x"}, {"--zoom"}, {"--fast"},
      {"extra"}, {"--screen", "-320x240"},
  };
  for (const auto& args : bad) {
    TAppOptions options;
    std::string error;
    EXPECT_FALSE(Parse(args, options, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(options.ScreenWidth, 240);
  }
}
