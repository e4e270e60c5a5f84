#include "review/annotated_pgn.h"

#include <cstdio>

#include "core/make_move.h"
#include "core/notation.h"
#include "review/review_game.h"
#include "zorvi_version.h"

namespace {

constexpr size_t LineWidth = 79;  // PGN export lines stay below 80 characters
constexpr const char* AnnotatorTag = "Annotator";

// Words that are never broken across lines, wrapped at LineWidth.
class TWrapped {
 public:
  void Word(const std::string& w) {
    if (!Line.empty() && Line.size() + 1 + w.size() > LineWidth) Flush();
    if (!Line.empty()) Line += ' ';
    Line += w;
  }
  // A text of space-separated words.
  void Words(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
      const size_t end = std::min(text.find(' ', i), text.size());
      if (end > i) Word(text.substr(i, end - i));
      i = end + 1;
    }
  }
  std::string Done() {
    Flush();
    return Text;
  }

 private:
  void Flush() {
    if (Line.empty()) return;
    Text += Line + "\n";
    Line.clear();
  }
  std::string Text;
  std::string Line;
};

// A tag value as PGN writes it: quotes and backslashes escaped, no control
// byte.
std::string Escaped(const std::string& value) {
  std::string out;
  for (const char c : value) {
    if (static_cast<unsigned char>(c) < ' ' || c == 127) continue;
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Comments hold no closing brace.
std::string CommentSafe(std::string text) {
  for (char& c : text)
    if (c == '}' || c == '{') c = ' ';
  return text;
}

const char* Plural(int n, const char* one, const char* many) { return n == 1 ? one : many; }

}  // namespace

std::string SideSummaryText(const char* name, const TSideSummary& s) {
  if (s.Counted == 0) return std::string(name) + ": no move judged.";
  char text[200];
  const int inaccuracies = s.Count(TMoveClass::Inaccuracy);
  const int mistakes = s.Count(TMoveClass::Mistake);
  const int blunders = s.Count(TMoveClass::Blunder);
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

std::string Number(int moveNumber, bool black) { return std::to_string(moveNumber) + (black ? "..." : "."); }

// The engine's line from the position before the move, numbered as PGN
// numbers a variation.
void WriteVariation(TWrapped& out, const TChessBoard& board, const TPlyReview& p) {
  TChessBoard b = board;
  int number = p.MoveNumber;
  bool black = p.BlackMoved;
  for (size_t k = 0; k < p.BestLine.size(); ++k) {
    bool moverBlack = false;
    const std::string san = WriteSan(b, p.BestLine[k], moverBlack);
    if (k == 0) out.Word(std::string(1, '(').append(Number(number, black)));
    else if (!black) out.Word(Number(number, false));
    out.Word(k + 1 == p.BestLine.size() ? san + ")" : san);
    if (black) ++number;
    black = !black;
  }
}

bool WantsBetterMove(const TPlyReview& p) {
  return (p.Class >= TMoveClass::Inaccuracy || p.Mate != TMateNote::None) && !p.BestLine.empty();
}

}  // namespace

std::string JudgeText(const std::string& analyserName, int64_t nodes) {
  return analyserName + ", " + std::to_string(nodes) + " nodes a position";
}

std::string AnnotatedPgn(const TReviewGame& game, const TGameReview& review, const TPgnTags& tags,
                         const std::string& result, const std::string& note, const std::string& judge) {
  std::string text;
  std::string annotator = std::string("zorvi-engine ") + ZORVI_VERSION;
  if (!judge.empty()) annotator += ", " + judge;
  bool annotated = false;
  for (const auto& [name, value] : tags) {
    const bool isAnnotator = name == AnnotatorTag;
    annotated = annotated || isAnnotator;
    text += "[" + name + " \"" + Escaped(isAnnotator ? annotator : value) + "\"]\n";
  }
  if (!annotated) text += std::string("[") + AnnotatorTag + " \"" + Escaped(annotator) + "\"]\n";
  text += "\n";

  TWrapped out;
  out.Word("{");
  out.Words(SideSummaryText("White", review.White) + " " + SideSummaryText("Black", review.Black));
  out.Word("}");
  TChessBoard board = game.Start;
  bool numberNext = true;  // a comment or a variation came since the last number
  for (size_t i = 0; i < review.Plies.size(); ++i) {
    const TPlyReview& p = review.Plies[i];
    if (!p.BlackMoved || numberNext) out.Word(Number(p.MoveNumber, p.BlackMoved));
    out.Word(p.San);
    if (const char* nag = NagOf(p.Class)) out.Word(nag);
    // The evaluation is one word: readers look for "[%eval" and its value together.
    std::string eval;
    if (!(p.After.IsMate && p.After.MateMoves == 0)) eval = "[%eval " + EvalText(p.After) + "]";
    std::string words;
    if (const char* w = ClassWords(p.Class)) words += std::string(" ") + w;
    if (const char* w = MateWords(p.Mate)) words += std::string(" ") + w;
    const bool better = WantsBetterMove(p);
    if (better) words += " " + p.BestSan + " was best.";
    numberNext = !eval.empty() || !words.empty();
    if (numberNext) {
      out.Word("{");
      if (!eval.empty()) out.Word(eval);
      out.Words(CommentSafe(words));
      out.Word("}");
    }
    if (better) WriteVariation(out, board, p);
    MakeMove(board, p.Move);
  }
  if (!note.empty()) {
    out.Word("{");
    out.Words(CommentSafe(note));
    out.Word("}");
  }
  out.Word(result);
  return text + out.Done() + "\n";
}
