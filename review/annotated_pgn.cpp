/*
 * Turns a finished review into the text of a PGN game. Each reviewed ply becomes a move and a
 * note, the note built from the ply's class, reason, mate note and best line. The tags, the start
 * position and both sides' summaries go into the same structure, which the PGN writer then lays
 * out. The helpers return null or an empty string where there is nothing to say, and their callers
 * leave that part out.
 */
#include "review/annotated_pgn.h"

#include <cstdio>

#include "game/pgn_writer.h"
#include "review/review_game.h"
#include "zorvi_version.h"

namespace {

constexpr const char* AnnotatorTag = "Annotator";

const char* Plural(int n, const char* one, const char* many) { return n == 1 ? one : many; }

}  // namespace

std::string SideSummaryText(const char* name, const TSideSummary& s) {
  if (s.Counted == 0) return std::string(name) + ": no move judged.";
  char text[200];
  const int inaccuracies = s.Count(TMoveClass::Inaccuracy);
  const int mistakes = s.Count(TMoveClass::Mistake);
  const int blunders = s.Count(TMoveClass::Blunder);
  // snprintf cuts the text at 199 characters, so a very long name loses the end of the sentence
  // but cannot overrun the buffer.
  std::snprintf(text, sizeof text, "%s: accuracy %.1f%%, average loss %.0f cp, %d %s, %d %s, %d %s.", name, s.Accuracy,
                s.AverageLoss, inaccuracies, Plural(inaccuracies, "inaccuracy", "inaccuracies"), mistakes,
                Plural(mistakes, "mistake", "mistakes"), blunders, Plural(blunders, "blunder", "blunders"));
  return text;
}

namespace {

const char* NagOf(TMoveClass c) {
  switch (c) {
    case TMoveClass::Inaccuracy: return "$6";
    case TMoveClass::Mistake: return "$2";
    case TMoveClass::Blunder: return "$4";
    default: return nullptr;
  }
}

const char* ClassWords(TMoveClass c) {
  switch (c) {
    case TMoveClass::Book: return "Book move.";
    case TMoveClass::Only: return "Only move.";
    case TMoveClass::Inaccuracy: return "Inaccuracy.";
    case TMoveClass::Mistake: return "Mistake.";
    case TMoveClass::Blunder: return "Blunder.";
    default: return nullptr;
  }
}

const char* MateWords(TMateNote n) {
  switch (n) {
    case TMateNote::MissedMate: return "Misses a forced mate.";
    case TMateNote::WalksIntoMate: return "Walks into a forced mate.";
    default: return nullptr;
  }
}

// Relies on the order of TMoveClass: Inaccuracy and whatever is declared after it count as judged.
// A mate note is enough on its own, but without a best line there is nothing to show.
bool WantsBetterMove(const TPlyReview& p) {
  return (p.Class >= TMoveClass::Inaccuracy || p.Mate != TMateNote::None) && !p.BestLine.empty();
}

std::string Capitalised(std::string text) {
  // Only ASCII letters change; a reason that starts with a digit or a capital stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
  return text;
}

// The words of a reviewed move's comment: its class, why it is bad (else a
// mate it misses or walks into), and the better move.
std::string PlyCommentWords(const TPlyReview& p) {
  // Each part brings its own leading space, so the result starts with a space or is empty. A
  // Blunder with the reason "loses a rook" and the best move Nf3 gives " Blunder. Loses a rook.
  // Nf3 was best."
  std::string words;
  if (const char* w = ClassWords(p.Class)) words += std::string(" ") + w;
  if (!p.Reason.empty()) words.append(" ").append(Capitalised(p.Reason)).append(".");
  else if (const char* w = MateWords(p.Mate)) words += std::string(" ") + w;
  if (WantsBetterMove(p)) {
    std::string best = p.BestSan;
    // Only a trailing "=" goes: "e8=Q" keeps its mark, as it ends in Q.
    if (!best.empty() && best.back() == '=') best.pop_back();  // "=" is PGN's promotion mark only
    words += " " + best + " was best.";
  }
  return words;
}

// What the review adds to a move: its NAG, its evaluation as one command
// (readers look for "[%eval" and its value together), the comment's words
// and, for a judged move, the engine's line from the position before it.
TPgnPlyNote PlyNote(const TPlyReview& p) {
  TPgnPlyNote note;
  if (const char* nag = NagOf(p.Class)) note.Nag = nag;
  // A mate in 0 gets no evaluation, since the mate is already on the board.
  if (!(p.After.IsMate && p.After.MateMoves == 0)) note.Command = "[%eval " + EvalText(p.After) + "]";
  note.Comment = PlyCommentWords(p);
  // The same test as for the words, so the variation and "was best" appear together.
  if (WantsBetterMove(p)) note.Variation = p.BestLine;
  return note;
}

}  // namespace

std::string JudgeText(const std::string& analyserName, int64_t nodes) {
  return analyserName + ", " + std::to_string(nodes) + " nodes a position";
}

std::string AnnotatedPgn(const TReviewGame& game, const TGameReview& review, const TPgnTags& tags,
                         const std::string& result, const std::string& note, const std::string& judge) {
  TPgnGameText text;
  std::string annotator = std::string("zorvi-engine ") + ZORVI_VERSION;
  if (!judge.empty()) annotator += ", " + judge;
  bool annotated = false;
  for (const auto& [name, value] : tags) {
    // A replaced Annotator tag keeps its place in the order; the new one is appended only if the
    // loop met none.
    const bool isAnnotator = name == AnnotatorTag;
    annotated = annotated || isAnnotator;
    text.Tags.emplace_back(name, isAnnotator ? annotator : value);
  }
  if (!annotated) text.Tags.emplace_back(AnnotatorTag, annotator);
  text.Start = game.Start;
  text.BlackStarts = game.BlackStarts;
  text.FirstMoveNumber = game.FirstMoveNumber;
  for (const TPlyReview& p : review.Plies) {
    // Moves and Notes grow together, so the same index means the same ply. The moves come from the
    // review, so a review that stopped early gives a game ending at its last reviewed ply.
    text.Moves.push_back(p.Move);
    text.Notes.push_back(PlyNote(p));
  }
  text.Result = result;
  text.OpeningComment = SideSummaryText("White", review.White) + " " + SideSummaryText("Black", review.Black);
  text.ClosingComment = note;
  // A blank line after the game parts it from the next.
  return WritePgn(text, ExportLayout) + "\n";
}
