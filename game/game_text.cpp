/*
 * Sorts a text into FEN or PGN and hands it to the controller's matching loader. The size limit is
 * checked first; then a leading byte-order mark and outer blanks are cut, so the guess and the
 * loader work on the same body.
 */
#include "game/game_text.h"

#include "game/pgn_input.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
  if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
  const size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A move number: digits at the start of a word, followed by a full stop.
bool HoldsMoveNumber(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsDigit(text[i]) || (i > 0 && Blanks.find(text[i - 1]) == std::string_view::npos)) continue;
    size_t end = i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end < text.size() && text[end] == '.') return true;
    // Resumes after the digit run, so "12" is not tried again from its "2".
    i = end;
  }
  return false;
}

}  // namespace

bool LooksLikeFen(std::string_view text) {
  text = Trimmed(text);
  const std::string_view first = text.substr(0, text.find_first_of(Blanks));
  // Empty text has no '/', which stops the test before front() needs a character. "1/2-1/2 1. e4"
  // passes the slash test, but its "1." makes it a game.
  return first.find('/') != std::string_view::npos && first.front() != '[' && !HoldsMoveNumber(text);
}

std::string TooLargeTextProblem() {
  return std::string("The text is larger than the ") + MaxPgnTextSize + " the trainer reads.";
}

TGameText ReadGameText(TZorvi& game, std::string_view text, bool asFen) {
  TGameText read;
  if (text.size() > MaxPgnTextBytes) {
    read.Problem = TooLargeTextProblem();
    return read;
  }
  const std::string_view body = Trimmed(text);
  read.Fen = asFen || LooksLikeFen(body);
  if (read.Fen) {
    const TFenCheck check = game.SetUpFromFen(body);
    read.Changed = check.Ok;
    read.Problem = check.Reason;
    return read;
  }
  TZorvi::TGameLoad load = game.LoadPgn(body);
  // Changed and Problem can both be set: LoadPgn stays Ok when a later move cannot be played.
  read.Changed = load.Ok;
  read.Problem = std::move(load.Problem);
  return read;
}
