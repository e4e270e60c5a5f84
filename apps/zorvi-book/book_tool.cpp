/*
 * Builds book files from two kinds of input and lists what a finished book holds for a position.
 * RunBookTool picks the command; both build commands fill a TCommand in ParseBuild, pass
 * OpenPaths, turn their input into a list of TBookPosition and meet in Finish, which selects and
 * writes the records. Show works the other way, from a loaded book to the records under one key.
 * Results go to out, messages to err, and the exit code travels back as the return value.
 */
#include "apps/zorvi-book/book_tool.h"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "apps/output_file.h"
#include "apps/zorvi-book/book_maker.h"
#include "apps/zorvi-book/polyglot_book.h"
#include "book/book.h"
#include "book/input_file.h"
#include "core/escaped_text.h"
#include "core/fen.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "zorvi_version.h"

namespace {

constexpr int ExitBadInput = 1;
constexpr int ExitUsage = 2;
constexpr int ExitPath = 2;  // a file named that cannot be read or written
constexpr int MaxPlies = 500;

// The commands, and the options with their ranges and defaults.
std::string Usage() {
  // Read from a fresh TBuildOptions, so the help text follows the defaults when they change.
  const TBuildOptions defaults;
  return "usage:\n"
         "  zorvi-book from-polyglot BOOK.bin -o Zorvi.bok [--plies N] [--max-records N] [--min-weight W]\n"
         "  zorvi-book from-moves FILE -o Zorvi.bok [--plies N] [--max-records N]\n"
         "  zorvi-book show Zorvi.bok [FEN]\n"
         "  zorvi-book --help | --version\n"
         "options:\n"
         "  --plies N        follow the lines to at most N plies, 1.." +
         std::to_string(MaxPlies) + " (default " + std::to_string(defaults.Plies) +
         ")\n"
         "  --max-records N  keep at most N records (default " +
         std::to_string(defaults.MaxRecords) + ", as many as a book holds)\n" +
         "  --min-weight W   leave out Polyglot moves lighter than W, 0..65535 (default " +
         std::to_string(defaults.MinWeight) + ")\n";
}

// What ParseBuild gathers for a build. An empty Input or Output means not given, so an empty
// argument counts as missing too.
struct TCommand {
  std::string Input;
  std::string Output;
  TBuildOptions Options;
};

// The whole text must be the number: "12x" stops at the x, so p is not end and it is refused, as
// are empty text, a leading plus or space, and a number too big for long long. value may be
// written even when the range check fails, so use it only after true.
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end && value >= low && value <= high;
}

// Reads INPUT -o OUTPUT and the options a build command allows.
bool ParseBuild(const std::vector<std::string>& args, bool polyglot, TCommand& c, std::string& error) {
  // args[0] is the command itself. An option takes the next argument whatever it looks like, and a
  // repeated option overrides the earlier one.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    long long v = 0;
    if (a == "-o" && hasValue) {
      c.Output = args[++i];
    } else if (a == "--plies" && hasValue) {
      if (!ParseNumber(args[++i], 1, MaxPlies, v)) return error = "--plies takes 1.." + std::to_string(MaxPlies), false;
      c.Options.Plies = int(v);
    } else if (a == "--max-records" && hasValue) {
      // Asking for more than a book can hold is refused here, not cut.
      if (!ParseNumber(args[++i], 1, 1LL << 40, v)) return error = "--max-records takes a positive number", false;
      // The range up to 2^40 lets an oversized number come this far and be told the book's limit.
      // The cast to int below relies on this check.
      if (v > BookMaxRecords)
        return error = "--max-records " + EscapedText(args[i]) + " exceeds the book's limit of " +
                       std::to_string(BookMaxRecords),
               false;
      c.Options.MaxRecords = int(v);
    } else if (a == "--min-weight" && polyglot && hasValue) {
      if (!ParseNumber(args[++i], 0, 65535, v)) return error = "--min-weight takes 0..65535", false;
      c.Options.MinWeight = uint32_t(v);
    } else if (!a.empty() && a[0] == '-') {
      // Also reached by an option that comes last and so has no value, and by --min-weight under
      // from-moves. An input whose name starts with a dash must be given as ./-name.
      return error = "unknown or incomplete option " + EscapedText(a), false;
    } else if (c.Input.empty()) {
      c.Input = a;
    } else {
      return error = "unexpected argument " + EscapedText(a), false;
    }
  }
  if (c.Input.empty()) return error = "no input file", false;
  if (c.Output.empty()) return error = "no output file (-o)", false;
  return true;
}

// Shared end of both build commands. The summary is printed only after the file is in place, and
// input is handed on so that the output is held against it at the time of writing too, not just in
// OpenPaths.
int Finish(const TCommand& c, const TFileId& input, const std::vector<TBookPosition>& positions, std::ostream& out,
           std::ostream& err) {
  const TSelection s = SelectRecords(positions, c.Options.MaxRecords);
  std::string error;
  if (!WriteBookFile(c.Output, s.Records, error, &input)) {
    err << "zorvi-book: " << error << "\n";
    return ExitPath;
  }
  out << EscapedText(c.Output) << ": " << s.Records.size() << " records, " << s.Positions << " positions, plies 0.."
      << s.DeepestPly << " (" << s.Skipped << " moves left out)\n";
  return 0;
}

// The input is opened and the output checked before any work, so that a
// path that cannot be used is refused at once.
bool OpenPaths(const TCommand& c, TInputFile& input, std::ostream& err) {
  std::string error;
  TOutputTarget output;
  // The order matters: input.Id() is needed for the comparison, so the output is looked at only
  // once the input is open. The resolved target is dropped, as this is a check and nothing is
  // created yet.
  if (input.Open(c.Input, error) && ResolveOutputTarget(c.Output, &input.Id(), "a book", output, error)) return true;
  err << "zorvi-book: " << error << "\n";
  return false;
}

int FromPolyglot(const TCommand& c, std::ostream& out, std::ostream& err) {
  TInputFile input;
  if (!OpenPaths(c, input, err)) return ExitPath;
  std::vector<TPolyglotEntry> entries;
  std::vector<TBookPosition> positions;
  std::string error;
  if (!ReadPolyglotBook(input, entries, error)) {
    err << "zorvi-book: " << error << "\n";
    return ExitBadInput;
  }
  if (!PositionsFromPolyglot(entries, c.Options, positions, error)) {
    err << "zorvi-book: " << EscapedText(c.Input) << ": " << error << "\n";
    return ExitBadInput;
  }
  return Finish(c, input.Id(), positions, out, err);
}

int FromMoves(const TCommand& c, std::ostream& out, std::ostream& err) {
  TInputFile input;
  if (!OpenPaths(c, input, err)) return ExitPath;
  TInputFileBuffer buffer(input);
  std::istream in(&buffer);
  std::vector<TBookPosition> positions;
  std::string error;
  const bool read = PositionsFromMoves(in, c.Options, positions, error);
  // Asked before read is: PositionsFromMoves can take a failed read for the end of the input and
  // return true with only part of the games, which would then become a book.
  if (!buffer.Error().empty()) {
    err << "zorvi-book: " << buffer.Error() << "\n";
    return ExitPath;
  }
  if (!read) {
    err << "zorvi-book: " << EscapedText(c.Input) << ": " << error << "\n";
    return ExitBadInput;
  }
  return Finish(c, input.Id(), positions, out, err);
}

// One decimal, so 3 of 7 gives 42.9%; a whole of zero gives 0.0% instead of a division by zero.
std::string Percent(double part, double whole) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << (whole > 0 ? 100.0 * part / whole : 0.0) << "%";
  return s.str();
}

// Lists the records of a position with the chance a probe gives each.
int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2 || args.size() > 3) {
    err << Usage();
    return ExitUsage;
  }
  auto book = std::make_unique<TChessBook>();
  const TBookLoadResult load = book->LoadBook(args[1]);
  if (load.Status != TBookLoad::Loaded) {
    err << "zorvi-book: " << load.Error << "\n";
    return ExitPath;
  }
  TChessBoard board;
  const TFenCheck fen = SetupFromOutsideFen(board, args.size() == 3 ? args[2] : StartFen);
  if (!fen.Ok) {
    err << "zorvi-book: bad FEN: " << fen.Reason << "\n";
    return ExitBadInput;
  }
  const bool black = !fen.WhiteToMove;
  // Plies played before this position: move 1 with White to move is 0, move 3 with Black to move
  // is 2 * 2 + 1 = 5. It decides below whether leaving the book is among the draws.
  const int plies = 2 * (fen.FullMoveNumber - 1) + (black ? 1 : 0);
  const TBookKey key = BookKeyOf(board, black);

  struct TLine {
    uint32_t Code, Weight;
  };
  std::vector<TLine> lines;
  // Book order is kept, since only the first BookMaxCandidates matches are probed. Words 0 and 1
  // are the key; word 2 holds the move in its low 12 bits and the weight above them, so 13084 = 3
  // * 4096 + 796 is code 796 with weight 3.
  for (int k = 0; k < book->RecordCount; ++k)
    if (book->Word(k, 0) == key.PawnHashA && book->Word(k, 1) == key.HashA)
      lines.push_back({book->Word(k, 2) & 4095, book->Word(k, 2) >> 12});

  out << EscapedText(args[1]) << ": " << book->RecordCount << " records\n";
  out << WriteFen(board, fen.WhiteToMove, fen.FullMoveNumber) << " (ply " << plies << ")\n";
  if (lines.empty()) {
    out << "no book moves\n";
    return 0;
  }
  // The probe draws one of total + 1 values, 0..total: each candidate takes
  // as many as its weight, and the top value falls to the last candidate,
  // the leave when there is one, else the last move probed.
  const size_t probed = std::min(lines.size(), size_t(BookMaxCandidates));
  double total = 0;
  for (size_t i = 0; i < probed; ++i) total += lines[i].Weight;
  const bool leave = plies > BookLeavePly;
  // The added 1 keeps this above zero even when all weights are 0. Weights 3 and 1 without a leave
  // give 5 draws: the first move gets 3 (60.0%), the last 1 + 1 = 2 (40.0%).
  const double draws = total + (leave ? BookLeaveWeight : 0) + 1;
  const auto share = [&](size_t i) { return lines[i].Weight + (!leave && i + 1 == probed ? 1.0 : 0.0); };
  for (size_t i = 0; i < lines.size(); ++i) {
    // Records are stored from White's view, so for Black the code is mirrored back to fit the
    // board as set up.
    const uint32_t code = black ? MirrorBookMove(lines[i].Code) : lines[i].Code;
    const TMove m = DecodeBookMove(code);
    // A matching key does not prove that the move can be played here. SanOfMove is called for
    // legal moves only; an illegal one is still listed, with its weight and chance, because it
    // counts in total.
    const bool legal = IsLegalMove(board, m, black);
    out << "  " << std::left << std::setw(8) << (legal ? SanOfMove(board, m, black) : "illegal") << std::setw(6)
        << CoordMoveText(m) << " weight " << std::right << std::setw(7) << lines[i].Weight << "  ";
    if (i >= size_t(BookMaxCandidates)) out << "never probed (beyond the first " << BookMaxCandidates << ")\n";
    else out << "chance " << Percent(share(i), draws) << "\n";
  }
  // With a leave the top value belongs to it and not to the last move, hence the + 1; the chances
  // then still add up to 100%, but for rounding.
  if (leave) out << "  leave the book: chance " << Percent(BookLeaveWeight + 1, draws) << "\n";
  return 0;
}

}  // namespace

// Help that was asked for goes to out with code 0, while the same text after a bad command line
// goes to err with ExitUsage. Build options are parsed in full before a file is opened.
int RunBookTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << Usage();
    return ExitUsage;
  }
  const std::string& command = args[0];
  if (command == "--help") return out << Usage(), 0;
  if (command == "--version") return out << "zorvi-book " << ZORVI_VERSION << "\n", 0;
  if (command == "show") return Show(args, out, err);
  if (command != "from-polyglot" && command != "from-moves") {
    err << "zorvi-book: unknown command " << EscapedText(command) << "\n" << Usage();
    return ExitUsage;
  }
  TCommand c;
  std::string error;
  if (!ParseBuild(args, command == "from-polyglot", c, error)) {
    err << "zorvi-book: " << error << "\n" << Usage();
    return ExitUsage;
  }
  return command == "from-polyglot" ? FromPolyglot(c, out, err) : FromMoves(c, out, err);
}
