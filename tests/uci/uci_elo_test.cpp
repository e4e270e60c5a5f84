// UCI_Elo on the measured scale and the Level option: the level chosen for
// an Elo, the clamps, and the advertised range against the data file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "apps/zorvi-engine/uci_elo.h"
#include "apps/zorvi-engine/uci_options.h"
#include "tools/level_table/level_ratings.h"
#include "tools/level_table/match_file.h"

namespace {

// Not monotonic, as measured ratings may be: 1150 rates below 1100.
constexpr TMeasuredLevel Levels[] = {
    {1000, 1150, false}, {1050, 1200, true}, {1100, 1260, false}, {1150, 1240, false}, {1200, 1300, false}};

TEST(UciElo, LevelForEloTable) {
  struct Case {
    int32_t elo, level;
  } cases[] = {
      {1150, 1000},                              // the weakest exactly
      {900, 1000},                               // below every rating
      {1174, 1000}, {1176, 1050}, {1175, 1000},  // as near to 1150 as to 1200: the lower level
      {1230, 1150},                              // 1240 is nearer than 1200 and 1260
      {1250, 1100},                              // 1240 and 1260 as near: the lower level, though it rates higher
      {1280, 1100},                              // 1260 and 1300 as near
      {1300, 1200},                              // the strongest exactly
      {2500, 1200},                              // above every rating
  };
  for (const Case& c : cases) EXPECT_EQ(LevelForElo(c.elo, Levels).Level, c.level) << c.elo;
}

// Every rated level is what its own rating plays, unless a lower level has
// the same rating.
TEST(UciElo, EachLevelsRatingPlaysIt) {
  for (const TMeasuredLevel& m : MeasuredLevels) {
    const TMeasuredLevel chosen = LevelForElo(m.Rating);
    EXPECT_EQ(chosen.Rating, m.Rating);
    EXPECT_LE(chosen.Level, m.Level);
  }
}

TEST(UciElo, SetOptionClampsAndNamesTheLevel) {
  struct Case {
    const char* value;
    int32_t elo;  // as used
    bool clamped;
  } cases[] = {
      {"0", MeasuredEloMin, true},
      {"999999", MeasuredEloMax, true},
      {"1800", 1800, false},
  };
  for (const Case& c : cases) {
    TUciOptions o;
    const TOptionResult r = SetOption(o, "UCI_Elo", c.value);
    const TMeasuredLevel level = LevelForElo(c.elo);
    EXPECT_EQ(o.Elo, level.Level) << c.value;
    const std::string note = LevelNote(level);
    EXPECT_EQ(r.Message, c.clamped ? "UCI_Elo must be from " + std::to_string(MeasuredEloMin) + " to " +
                                         std::to_string(MeasuredEloMax) + ", got " + c.value + ": using " +
                                         std::to_string(c.elo) + "; " + note
                                   : "UCI_Elo 1800 " + note);
  }
  TUciOptions o;
  o.Elo = 1350;
  EXPECT_EQ(SetOption(o, "UCI_Elo", "strong").Message, "UCI_Elo needs a number from " + std::to_string(MeasuredEloMin) +
                                                           " to " + std::to_string(MeasuredEloMax) +
                                                           ", got 'strong': unchanged");
  EXPECT_EQ(o.Elo, 1350);
}

TEST(UciElo, LevelOptionRoundsToTheTrainersSteps) {
  struct Case {
    const char* value;
    int32_t level;
    const char* message;
  } cases[] = {
      {"1650", 1650, ""},
      {"1224", 1200, "Level goes in steps of 50, got 1224: using 1200"},
      {"1225", 1250, "Level goes in steps of 50, got 1225: using 1250"},
      {"999", 1000, "Level must be from 1000 to 2300, got 999: using 1000"},
      {"2400", 2300, "Level must be from 1000 to 2300, got 2400: using 2300"},
      {"high", 1800, "Level needs a number from 1000 to 2300, got 'high': unchanged"},
  };
  for (const Case& c : cases) {
    TUciOptions o;
    EXPECT_EQ(SetOption(o, "level", c.value).Message, c.message) << c.value;
    EXPECT_EQ(o.Elo, c.level) << c.value;
  }
}

TEST(UciElo, TheLastOfLevelAndUciEloWins) {
  TUciOptions o;
  SetOption(o, "UCI_Elo", std::to_string(MeasuredEloMax));
  SetOption(o, "Level", "1100");
  EXPECT_EQ(o.Elo, 1100);
  SetOption(o, "UCI_Elo", std::to_string(MeasuredEloMax));
  EXPECT_EQ(o.Elo, LevelForElo(MeasuredEloMax).Level);
}

// The engine's table and its advertised range come from data/level_strength.tsv.
TEST(UciElo, TableAndRangeFollowTheDataFile) {
  std::ifstream in(ZORVI_LEVEL_DATA);
  const TMatchFile file = ReadMatches(in);
  ASSERT_EQ(file.Error, "");
  const TRatings ratings = RateLevels(file.Matches);
  ASSERT_EQ(ratings.Error, "");
  size_t row = 0;
  long low = 1 << 30, high = 0;
  for (const TLevelRating& r : ratings.Paces.at(0).Levels) {
    if (!r.Level || !r.Known()) continue;
    ASSERT_LT(row, std::size(MeasuredLevels));
    const TMeasuredLevel& m = MeasuredLevels[row++];
    EXPECT_EQ(m.Level, r.Level);
    EXPECT_EQ(m.Rating, std::lround(r.Rating)) << r.Level;
    EXPECT_EQ(m.Interpolated, r.Interpolated) << r.Level;
    low = std::min(low, std::lround(r.Rating));
    high = std::max(high, std::lround(r.Rating));
  }
  EXPECT_EQ(row, std::size(MeasuredLevels));
  EXPECT_EQ(MeasuredEloMin, std::lround(low / 10.0) * 10);
  EXPECT_EQ(MeasuredEloMax, std::lround(high / 10.0) * 10);
  const std::string line = "option name UCI_Elo type spin default " + std::to_string(RatingOfLevel(DefaultElo)) +
                           " min " + std::to_string(MeasuredEloMin) + " max " + std::to_string(MeasuredEloMax) + "\n";
  EXPECT_NE(OptionLines().find(line), std::string::npos) << OptionLines();
}

}  // namespace
