// A reviewed game as annotated PGN that other chess programs read: the
// game's tags with the annotator added, the two sides' summary before the
// first move, and after each move its NAG, its evaluation as "[%eval ...]"
// and, for a judged move, the better move in words and as a variation.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/game_tags.h"
#include "review/review.h"

// tags in their order (an Annotator tag is replaced); result is the game's
// termination ("1-0", "0-1", "1/2-1/2" or "*"); note, when not empty, is a
// closing comment (why the review stopped early). The text ends with a
// blank line. judge, when not empty, follows the program in the Annotator
// tag: the analyser and its budget.
std::string AnnotatedPgn(const TReviewGame& game, const TGameReview& review, const TPgnTags& tags,
                         const std::string& result, const std::string& note = {}, const std::string& judge = {});

// "Stockfish 15.1, 50000 nodes a position": who judged, and how hard.
std::string JudgeText(const std::string& analyserName, int64_t nodes);

// "White: accuracy 87.3%, average loss 34 cp, 1 inaccuracy, 0 mistakes, 2
// blunders." for side name; "White: no move judged." when none was.
std::string SideSummaryText(const char* name, const TSideSummary& side);
