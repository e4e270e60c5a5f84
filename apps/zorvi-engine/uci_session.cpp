// The protocol side of a UCI session: commands, options and the book file.
#include "apps/zorvi-engine/uci_session.h"

#include <exception>

#include "book/book.h"
#include "core/escaped_text.h"
#include "game/zorvi.h"
#include "search/board_list.h"

namespace {

enum class TCommandId {
  Uci,
  Debug,
  IsReady,
  SetOption,
  Register,
  UciNewGame,
  Position,
  Go,
  Stop,
  PonderHit,
  Quit,
  ShowBoard,
  Eval,
  Bench,
};

struct TCommandName {
  const char* Name;
  TCommandId Id;
};

// Matched exactly, so "UCI" is not a command although option names ignore case. Each id needs its
// case in Dispatch.
constexpr TCommandName CommandNames[] = {
    {"uci", TCommandId::Uci},           {"debug", TCommandId::Debug},
    {"isready", TCommandId::IsReady},   {"setoption", TCommandId::SetOption},
    {"register", TCommandId::Register}, {"ucinewgame", TCommandId::UciNewGame},
    {"position", TCommandId::Position}, {"go", TCommandId::Go},
    {"stop", TCommandId::Stop},         {"ponderhit", TCommandId::PonderHit},
    {"quit", TCommandId::Quit},         {"d", TCommandId::ShowBoard},
    {"eval", TCommandId::Eval},         {"bench", TCommandId::Bench},
};

const TCommandName* CommandNamed(std::string_view word) {
  for (const TCommandName& c : CommandNames)
    if (word == c.Name) return &c;
  return nullptr;
}

}  // namespace

// An unreadable book is reported and the session goes on without failing. BookPending starts
// false, so EnsureBook does nothing until BookFile has been set.
TUciSession::TUciSession(std::ostream& out, uint32_t (*clock)(), uint32_t seed)
    : Output(out), Clock(clock), Position(std::make_unique<TUciPosition>()), Game(TZorvi::Create()) {
  Game->Engine().ResizeTable(Options.HashMB);
  Game->Engine().Random().Seed(seed);
  if (Game->BookLoad.Status == TBookLoad::Unreadable) Output.Info("book: " + Game->BookLoad.Error);
}

// Destroying a std::thread that is still joinable terminates the program, and the think uses the
// session's members, so it must be over before they go.
TUciSession::~TUciSession() { StopSearch(); }

// The first word that names a command takes the words after it as arguments: "foo isready" is
// answered with readyok.
bool TUciSession::HandleLine(std::string_view line) {
  const std::vector<TToken> tokens = SplitTokens(line);
  if (tokens.empty()) {
    Output.Info("empty line ignored");
    return true;
  }
  // An unknown word is skipped and the rest of the line read on.
  for (size_t i = 0; i < tokens.size(); ++i)
    if (CommandNamed(tokens[i].Text)) return Dispatch(line, tokens, i);
  Output.Info("unknown command '" + Printable(tokens[0].Text) + "' ignored");
  return true;
}

// Token i must name a command, as the lookup result is used without a null test. A standard
// exception from a handler becomes an info string and the session carries on; only quit returns
// false.
bool TUciSession::Dispatch(std::string_view line, const std::vector<TToken>& tokens, size_t i) {
  try {
    switch (CommandNamed(tokens[i].Text)->Id) {
      case TCommandId::Uci: Handshake(); break;
      case TCommandId::Debug: break;
      case TCommandId::IsReady:
        // The book is not replaced while a search thread is joinable. The change then stays
        // pending, and readyok is sent without waiting for the think.
        if (!Searcher.joinable()) EnsureBook();
        Output.Line("readyok");
        break;
      case TCommandId::SetOption: SetOptionCommand(line, tokens, i + 1); break;
      case TCommandId::Register: break;
      case TCommandId::UciNewGame:
        StopSearch();
        Game->Engine().ClearTable();
        // After ucinewgame a new position command has to succeed before the position counts as
        // valid again.
        Position->Valid = false;
        break;
      case TCommandId::Position: {
        // The think works on its own copy, so this needs no stop.
        const std::string why = SetUpPosition(*Position, tokens, i + 1);
        if (!why.empty()) Output.Info(why);
        break;
      }
      case TCommandId::Go: GoCommand(tokens, i + 1); break;
      case TCommandId::Stop: StopSearch(); break;
      case TCommandId::PonderHit: PonderHit(); break;
      case TCommandId::Quit: StopSearch(); return false;
      case TCommandId::ShowBoard: ShowBoard(); break;
      case TCommandId::Eval: EvalExtra(); break;
      case TCommandId::Bench: BenchExtra(line, tokens, i + 1); break;
    }
  } catch (const std::exception& e) {
    Output.Info(std::string("command failed: ") + e.what());
  }
  return true;
}

void TUciSession::Handshake() {
  // Sent as one Text call, so no line from the think thread can come between the id lines and
  // uciok.
  Output.Text(std::string("id name ") + EngineName + "\nid author " + EngineAuthor + "\n" + OptionLines() + "uciok\n");
}

void TUciSession::SetOptionCommand(std::string_view line, const std::vector<TToken>& tokens, size_t i) {
  if (i >= tokens.size() || !EqualNoCase(tokens[i].Text, "name")) {
    Output.Info("setoption needs: setoption name <id> [value <x>]");
    return;
  }
  // Names may have several words. In "setoption name Move Overhead value 50" i is 1 and v stops at
  // 4, so the name is tokens 2 to 3 and the value starts at 5. Without "value", v ends at
  // tokens.size() and the name takes all the rest.
  size_t v = i + 1;
  while (v < tokens.size() && !EqualNoCase(tokens[v].Text, "value")) ++v;
  const std::string_view name = TokenSpan(line, tokens, i + 1, v);
  const std::string_view value = TokenSpan(line, tokens, v + 1, tokens.size());
  if (name.empty()) {
    Output.Info("setoption needs an option name");
    return;
  }
  StopSearch();  // the protocol sends options only to an idle engine
  const TOptionResult r = SetOption(Options, name, value);
  if (!r.Message.empty()) Output.Info(r.Message);
  switch (r.Change) {
    case TOptionChange::Hash:
      // When the full size cannot be had, the size in use is reported, with bytes shifted by 20 to
      // give MB.
      if (!Game->Engine().ResizeTable(Options.HashMB))
        Output.Info("Hash: only " + std::to_string(Game->Engine().TableBytes() >> 20) + " MB could be had");
      break;
    case TOptionChange::ClearHash: Game->Engine().ClearTable(); break;
    // Only marked here; EnsureBook loads it later, so several changes in a row cost one load.
    case TOptionChange::BookFile: BookPending = true; break;
    default: break;
  }
}

// Do not call this during a think, which may be using the book. The flag is cleared before the
// load, so a failure is reported once and not tried again until BookFile is set anew.
void TUciSession::EnsureBook() {
  if (!BookPending) return;
  BookPending = false;
  if (Options.BookFile.empty()) {
    // An empty name means no book, so the loaded records are dropped by setting their count to 0.
    Game->Book->RecordCount = 0;
    return;
  }
  std::filesystem::path path(Options.BookFile);
  // A GUI may start the engine in any working directory, so a relative name is taken from the
  // program's folder.
  if (path.is_relative()) path = ProgramFolder() / path;
  const TBookLoadResult r = Game->Book->LoadBook(path);
  if (r.Status == TBookLoad::Missing) Output.Info("no book file at " + EscapedText(path.string()));
  if (r.Status == TBookLoad::Unreadable) Output.Info("book: " + r.Error);
}

void TUciSession::Tell(std::string_view text) { Output.Info(text); }
