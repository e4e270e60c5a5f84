/*
 * Follows match results from tab-separated text to the published tables. ReadMatches turns rows
 * into matches, RateLevels groups them by pace, fits a rating to each measured level and fills
 * gaps between levels, and the page functions write the result as Markdown, HTML and a C++ header.
 * The fit and the marked region of a page are also tested on their own. Reading and rating report
 * failure through an Error text that is empty on success, so it has to be looked at before the
 * results are relied on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tools/level_table/level_pages.h"
#include "tools/level_table/level_ratings.h"
#include "tools/level_table/marked_region.h"
#include "tools/level_table/match_file.h"
#include "tools/level_table/rating_fit.h"

namespace {

const std::string Header = std::string(MatchHeader) + "\n";

TMatchFile Read(const std::string& text) {
  std::istringstream in(text);
  return ReadMatches(in);
}

// The figures published with the first measurements at 60 s + 0.6 s: the
// score of each match and the rating fitted from it.
TEST(RatingFit, ReproducesThePublishedRatings) {
  // Each score is the opponent's rating, the games and the points. For one match the fit has a
  // closed form: 11.5 of 48 against 1350 is 1350 + 400 * log10(11.5 / 36.5), about 1149.4, which
  // rounds to 1149. Two opponents have no such shortcut and need the joint fit.
  struct Case {
    std::vector<TScore> scores;
    int rating;
  } cases[] = {
      {{{1350, 48, 11.5}}, 1149},
      {{{1400, 48, 27}}, 1444},
      {{{1600, 24, 16.5}}, 1737},
      {{{1800, 48, 29}}, 1873},
      {{{2100, 48, 31}, {2300, 47, 7}}, 2123},  // two matches, one rating
      {{{2300, 36, 10}}, 2134},
  };
  for (const Case& c : cases) {
    const TRatingFit fit = FitRating(c.scores);
    EXPECT_EQ(std::lround(fit.Rating), c.rating);
    EXPECT_LT(fit.Low, fit.Rating);
    EXPECT_GT(fit.High, fit.Rating);
    // The range is defined by the drop in log-likelihood, not by a distance in Elo, so both edges
    // must show the same drop even where they are unequally far from the rating.
    for (double edge : {fit.Low, fit.High})
      EXPECT_NEAR(LogLikelihood(fit.Rating, c.scores) - LogLikelihood(edge, c.scores), RangeDrop, 1e-6);
  }
}

// An even score is the opponent's rating, with a range the same on both
// sides; four times the games halve it (to within the model's curvature).
TEST(RatingFit, EvenScore) {
  // At 50% a game's score has a variance of at most 0.25, which gives a half-width of about 107.7
  // Elo for 40 games and 53.8 for 160. The tolerance of 2 covers the gap between this normal
  // approximation and the likelihood curve.
  const std::vector<TScore> few{{1500, 40, 20}}, many{{1500, 160, 80}};
  const TRatingFit a = FitRating(few), b = FitRating(many);
  EXPECT_NEAR(a.Rating, 1500, 1e-6);
  EXPECT_NEAR(a.High - 1500, 1500 - a.Low, 1e-6);
  EXPECT_NEAR((b.High - b.Low) * 2, a.High - a.Low, 2);
  // The binomial reckoning: 1.96 standard errors of a score of 50%.
  EXPECT_NEAR(a.High - 1500, 1.96 * 400 / std::log(10.0) / std::sqrt(40 * 0.25), 2);
}

TEST(MatchFile, ReadsRowsAndComments) {
  const TMatchFile f = Read("# a note\n" + Header + "\n1200\t60+0.6\t1350\t40\t20\t5\t15\t2026-12-19\tmeasured\r\n" +
                            "full\t10+0.1\t2000\t2\t1\t0\t1\t2026-12-18\treconstructed from a rating\n");
  ASSERT_EQ(f.Error, "");
  ASSERT_EQ(f.Matches.size(), 2u);
  EXPECT_EQ(f.Matches[0].Level, 1200);
  // 20 wins and 5 draws at half a point each.
  EXPECT_EQ(f.Matches[0].Points(), 22.5);
  // This row ends in CR LF; an exact match shows that the CR does not stay in the last column.
  EXPECT_EQ(f.Matches[0].Source, "measured");
  EXPECT_FALSE(f.Matches[0].Reconstructed());
  // "full" is stored as level 0, which the rating tables use for full strength too.
  EXPECT_EQ(f.Matches[1].Level, 0);
  EXPECT_TRUE(f.Matches[1].Reconstructed());
}

// Each bad row is followed by a good one, yet no match may be returned: one error refuses the
// whole text. Errors are compared by their beginning, so a case may give just the first words. In
// the sum case 20 + 5 + 14 makes 39, not the 40 games stated.
TEST(MatchFile, BadRowsAreRefusedWithTheirLine) {
  const std::string good = "1200\t60+0.6\t1350\t40\t20\t5\t15\t2026-12-19\tx";
  struct Case {
    std::string row;
    const char* error;
  } cases[] = {
      {"1225\t60+0.6\t1350\t40\t20\t5\t15\t2026-12-19\tx", "line 2: level must be 1000..2300 in steps of 50"},
      {"900\t60+0.6\t1350\t40\t20\t5\t15\t2026-12-19\tx", "line 2: level must be"},
      {"1200\t60\t1350\t40\t20\t5\t15\t2026-12-19\tx", "line 2: pace must be BASE+INCREMENT"},
      {"1200\t60+0.6\t0\t40\t20\t5\t15\t2026-12-19\tx", "line 2: opponent must be a positive Elo"},
      {"1200\t60+0.6\t1350\t40\t-2\t5\t15\t2026-12-19\tx", "line 2: wins must be a count"},
      {"1200\t60+0.6\t1350\t40\t20\t5\t14\t2026-12-19\tx", "line 2: wins, draws and losses must add up"},
      {"1200\t60+0.6\t1350\t40\t20\t5\t15\t19.12.2026\tx", "line 2: date must be YYYY-MM-DD"},
      {"1200\t60+0.6\t1350\t40\t20\t5\t15\t2026-12-19", "line 2: needs 9 tab-separated columns, has 8"},
  };
  for (const Case& c : cases) {
    const TMatchFile f = Read(Header + c.row + "\n" + good + "\n");
    EXPECT_TRUE(f.Error.starts_with(c.error)) << c.row << ": " << f.Error;
    EXPECT_TRUE(f.Matches.empty());
  }
  // The pace and the date, to the character.
  const struct {
    const char* Pace;
    const char* Date;
    bool Good;
  } forms[] = {
      {"60+0.6", "2026-12-19", true},   {"1.5+1", "2026-12-19", true},    {"10+0", "0000-00-00", true},
      {"60+", "2026-12-19", false},     {"+0.6", "2026-12-19", false},    {"60.+1", "2026-12-19", false},
      {"60+0.6x", "2026-12-19", false}, {"60+.6", "2026-12-19", false},   {"60 +1", "2026-12-19", false},
      {"60+0.6", "2026-1-19", false},   {"60+0.6", "2026-12-190", false}, {"60+0.6", "2026-12-19 ", false},
      {"60+0.6", "20261-12-19", false}, {"60+0.6", "2026/12/19", false},
  };
  // Only the form is checked, not the calendar: 0000-00-00 passes. Both parts of a pace need
  // digits, and a decimal point needs them on either side.
  for (const auto& c : forms) {
    const std::string row = std::string("1200\t") + c.Pace + "\t1350\t40\t20\t5\t15\t" + c.Date + "\tx";
    EXPECT_EQ(Read(Header + row + "\n").Error.empty(), c.Good) << c.Pace << " " << c.Date;
  }
  EXPECT_TRUE(Read(good + "\n").Error.starts_with("line 1: the first row must be the header"));
  EXPECT_EQ(Read("").Error, "no header row: the file is empty");
}

// Both matches of 1400 are even scores against 1600, so they pool to 1600 over 20 games. Level
// 1200 is rated 1200, and 1300, halfway between, gets 1400. The dates are the earliest and latest,
// though the file lists the later one first.
TEST(LevelRatings, InterpolatesBetweenMeasuredLevelsOnly) {
  const TMatchFile f =
      Read(Header + "1200\t60+0.6\t1200\t10\t5\t0\t5\t2026-12-19\tx\n" +
           "1400\t60+0.6\t1600\t10\t5\t0\t5\t2026-12-20\tx\n" + "1400\t60+0.6\t1600\t10\t4\t2\t4\t2026-12-18\tx\n" +
           "full\t60+0.6\t2000\t10\t5\t0\t5\t2026-12-19\tx\n" + "1000\t10+0.1\t1400\t10\t5\t0\t5\t2026-12-19\tx\n");
  ASSERT_EQ(f.Error, "");
  const TRatings r = RateLevels(f.Matches);
  ASSERT_EQ(r.Error, "");
  ASSERT_EQ(r.Paces.size(), 2u);
  const TPaceRatings& calibration = r.Paces[0];
  EXPECT_EQ(calibration.Pace, "60+0.6");
  ASSERT_EQ(calibration.Levels.size(), 28u);  // 1000..2300 and full strength
  const TLevelRating& l1000 = calibration.Levels[0];
  // Levels go up in steps of 50 from 1000, so 1300 is at (1300 - 1000) / 50 = 6.
  const TLevelRating& l1300 = calibration.Levels[6];
  const TLevelRating& l1400 = calibration.Levels[8];
  // Level 1000 was measured only at 10+0.1; a result at one pace does not fill a gap at another.
  EXPECT_FALSE(l1000.Known());  // nothing below it to lean on
  EXPECT_TRUE(l1300.Interpolated);
  EXPECT_EQ(l1300.Below, 1200);
  EXPECT_EQ(l1300.Above, 1400);
  EXPECT_NEAR(l1300.Rating, 1400, 1e-6);
  EXPECT_NEAR(l1400.Rating, 1600, 1e-6);
  EXPECT_EQ(l1400.Games, 20);
  EXPECT_EQ(l1400.FirstDate, "2026-12-18");
  EXPECT_EQ(l1400.LastDate, "2026-12-20");
  EXPECT_FALSE(calibration.Levels[9].Known());  // above the highest measured level
  EXPECT_EQ(calibration.Levels.back().Level, 0);
  EXPECT_EQ(r.Paces[1].Pace, "10+0.1");
  EXPECT_EQ(r.Paces[1].Levels.size(), 27u);  // no full-strength row at this pace
}

// With 4 wins out of 4 the likelihood keeps rising with the rating, so it has no top to find. The
// second case scores 1 of 4, which could be fitted; it is refused because nothing was measured at
// the calibration pace.
TEST(LevelRatings, ResultsWithoutAFiniteRatingAreRefused) {
  const std::string measured = "1200\t60+0.6\t1200\t10\t5\t0\t5\t2026-12-19\tx\n";
  EXPECT_EQ(RateLevels(Read(Header + measured + "1400\t60+0.6\t1600\t4\t4\t0\t0\t2026-12-19\tx\n").Matches).Error,
            "level 1400 at 60+0.6 won every game: the results give it no finite rating");
  EXPECT_EQ(RateLevels(Read(Header + "1400\t10+0.1\t1600\t4\t1\t0\t3\t2026-12-19\tx\n").Matches).Error,
            "no level was measured at 60+0.6, the pace UCI_Elo is rated at");
}

// Even scores make each rating equal to the opponent's, so 1050 comes out as 1050 between its
// neighbours. The star comes from the source text of the match.
TEST(LevelPages, MarkReconstructedAndInterpolatedRows) {
  const TMatchFile f = Read(Header + "1000\t60+0.6\t1000\t10\t5\t0\t5\t2026-12-19\treconstructed from x\n" +
                            "1100\t60+0.6\t1100\t10\t5\t0\t5\t2026-12-19\tmeasured\n");
  const TRatings r = RateLevels(f.Matches);
  const std::string md = MarkdownTables(r), html = HtmlTables(r);
  EXPECT_NE(md.find("| 1000 | 1000 | "), std::string::npos) << md;
  EXPECT_NE(md.find(" | 10 * | 1000 | 2026-12-19 |"), std::string::npos) << md;
  EXPECT_NE(md.find("| 1050 | 1050 | interpolated between 1000 and 1100 | | | |"), std::string::npos) << md;
  EXPECT_NE(md.find("| 1150 | not measured | | | | |"), std::string::npos) << md;
  EXPECT_NE(md.find("Games marked *"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>1000</td><td>1000<br>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr><td>1050</td><td>1050<br>interpolated</td><td></td><td></td></tr>"), std::string::npos)
      << html;
  EXPECT_NE(html.find("Measured on 2026-12-19."), std::string::npos) << html;
  EXPECT_NE(html.find("Games marked *"), std::string::npos) << html;
  const std::string header = EngineHeader(r);
  EXPECT_NE(header.find("{1050, 1050, true},"), std::string::npos) << header;
  // Level 1150 lies above the highest measured level: the Markdown table says so, while the engine
  // header has no entry for it.
  EXPECT_EQ(header.find("{1150,"), std::string::npos);
  EXPECT_NE(header.find("MeasuredEloMin = 1000;"), std::string::npos);
  EXPECT_NE(header.find("MeasuredEloMax = 1100;"), std::string::npos);
  // Without a full-strength match the constant is 0, so its users must take 0 as unknown, not as a
  // rating.
  EXPECT_NE(header.find("FullStrengthRating = 0;"), std::string::npos) << header;
  const std::string full = "full\t60+0.6\t1300\t10\t5\t0\t5\t2026-12-19\tmeasured\n";
  const std::string withFull =
      EngineHeader(RateLevels(Read(Header + "1100\t60+0.6\t1100\t10\t5\t0\t5\t2026-12-19\tx\n" + full).Matches));
  EXPECT_NE(withFull.find("FullStrengthRating = 1300;"), std::string::npos) << withFull;
  // Full strength has its own constant and must not also appear as a level 0 row.
  EXPECT_EQ(withFull.find("{0,"), std::string::npos) << withFull;
}

// The region excludes the marker lines but includes its own final line break, so replacement text
// must end with one. Missing, doubled or reversed markers give nullopt instead of a guess at the
// bounds.
TEST(MarkedRegion, ReplacesOnlyBetweenTheMarkers) {
  const std::string page = std::string("top\n") + RegionBegin + "\nold\n" + RegionEnd + "\nbottom\n";
  EXPECT_EQ(RegionOf(page), "old\n");
  EXPECT_EQ(WithRegion(page, "new\n"), std::string("top\n") + RegionBegin + "\nnew\n" + RegionEnd + "\nbottom\n");
  EXPECT_EQ(RegionOf("top\n"), std::nullopt);
  EXPECT_EQ(RegionOf(page + RegionEnd), std::nullopt);                                    // doubled
  EXPECT_EQ(RegionOf(std::string(RegionEnd) + "\n" + RegionBegin + "\n"), std::nullopt);  // out of order
}

}  // namespace
