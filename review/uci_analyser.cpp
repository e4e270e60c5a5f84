/*
 * Drives an external engine over UCI text and turns its answers into a TAnalysis. Start does the
 * handshake and sets the options; Analyse calls Search, which sends a position and a node budget
 * and reads lines until the best move, a stop or a failure. Between calls, Cleared tells that no
 * search came since the table was cleared, Restarted that the game's one restart is used up, and
 * GameFault that the game has failed. NewGame resets the last two and must begin each game,
 * because Analyse returns a standing GameFault without asking the engine.
 */
#include "review/uci_analyser.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"

namespace {

using TClock = TEngineProcess::TClock;

// What the engine hears so that the same budget gives the same line on any
// machine and after any game.
constexpr int32_t AnalyserThreads = 1;

// The legal move that UCI's coordinate text names, else NoMove.
TMove MoveOfUci(const TChessBoard& board, bool blackToMove, std::string_view text) {
  // Comparing the engine's text with the legal moves' own texts checks form and legality at once:
  // a malformed move and an illegal one both end as NoMove.
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, SideOf(blackToMove), moves);
  for (int i = 0; i < n; ++i)
    if (CoordMoveText(moves[i]) == text) return moves[i];
  return NoMove;
}

// The whole text must be a number. For "12x" the result is false although value has become 12, so
// callers must go by the result.
bool ParseNumber(std::string_view text, int64_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The words are views into line, so they hold only while that string lives and is not changed; the
// next ReadLine into it ends their use.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A line with control characters is no text an engine speaks.
bool IsText(std::string_view line) {
  return std::none_of(line.begin(), line.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

// What one `info` line tells.
struct TInfo {
  bool HasNodes = false;
  int64_t Nodes = 0;
  bool HasScore = false;  // an exact score of the first line, with its pv
  bool Mate = false;
  int64_t Value = 0;
  int64_t Depth = 0;
  std::vector<std::string_view> Pv;
};

// Reads "info depth 12 score cp 35 nodes 5000 pv e2e4" word by word, taking the values along with
// their keys. Unknown words are passed over singly, so an unfamiliar field does not spoil the
// rest.
TInfo ReadInfo(const std::vector<std::string_view>& w) {
  TInfo info;
  bool scored = false, bound = false, other = false, badScore = false;
  for (size_t i = 1; i < w.size(); ++i) {
    const std::string_view k = w[i];
    const bool next = i + 1 < w.size();
    if (k == "string") break;  // free text to the end of the line
    if (k == "nodes" && next) info.HasNodes = ParseNumber(w[++i], info.Nodes) && info.Nodes >= 0;
    else if (k == "depth" && next) ParseNumber(w[++i], info.Depth);
    else if (k == "multipv" && next) {
      int64_t k2 = 1;
      // Lines for second and later choices must not replace the score of the best one; an
      // unreadable number counts as such a line too.
      other = !ParseNumber(w[++i], k2) || k2 != 1;
    } else if (k == "score" && i + 2 < w.size()) {
      info.Mate = w[i + 1] == "mate";
      scored = info.Mate || w[i + 1] == "cp";
      // "mate -0" is a mate on the board against the side to move.
      const std::string_view value = w[i + 2] == "-0" ? std::string_view("0") : w[i + 2];
      badScore = !ParseNumber(value, info.Value);
      i += 2;
      // A bound says only that the true score is at least or at most this value, so it is noted
      // and later refused as a score.
      if (i + 1 < w.size() && (w[i + 1] == "lowerbound" || w[i + 1] == "upperbound")) {
        bound = true;
        ++i;
      }
    } else if (k == "pv") {
      // The moves run to the end of the line, so fields after pv are not read.
      info.Pv.assign(w.begin() + long(i) + 1, w.end());
      break;
    }
  }
  info.HasScore = scored && !bound && !other && !badScore && !info.Pv.empty();
  // A failed parse may have left a part of a number or a negative one behind.
  if (!info.HasNodes) info.Nodes = 0;
  return info;
}

TReviewScore ScoreOfInfo(const TInfo& info, bool blackToMove) {
  const Colour side = SideOf(blackToMove);
  constexpr int64_t Cap = 100000;
  // The clamp comes before the sign change, so the narrowed value and its negative both fit an
  // int32_t.
  const int32_t v = int32_t(std::clamp<int64_t>(info.Value, -Cap, Cap));
  if (!info.Mate) return CentipawnScore(blackToMove ? -v : v);
  // mate n: the side to move mates in n; mate -n and mate 0: it is mated.
  if (v > 0) return MateScoreFor(side, v);
  // With White to move, "mate -2" is Black's mate in 2, and "mate 0" is Black's mate already on
  // the board.
  return MateScoreFor(Opponent(side), -v);
}

std::string PositionCommand(const TReviewGame& game, int plies) {
  // The start and the moves are sent rather than the reached position alone, so that the engine
  // knows the earlier positions, on which repetitions depend.
  std::string text = "position fen " + WriteFen(game.Start, !game.BlackStarts, game.FirstMoveNumber);
  if (plies > 0) text += " moves";
  for (int i = 0; i < plies; ++i) {
    text += ' ';
    text += CoordMoveText(game.Moves[size_t(i)]);
  }
  return text;
}

std::string ReadProblem(TLineRead r, const std::string& waitedFor, std::chrono::milliseconds wait) {
  switch (r) {
    case TLineRead::Timeout:
      // Four characters are kept of the seconds: 5000 ms reads "5.00" and 12000 ms "12.0".
      return "the engine sent no " + waitedFor + " within " + std::to_string(wait.count() / 1000.0).substr(0, 4) + " s";
    case TLineRead::Closed: return "the engine closed its output (it has left or crashed)";
    case TLineRead::Overlong: return "the engine sent an overlong line";
    case TLineRead::Failed: return "the engine's output cannot be read";
    case TLineRead::Line: break;
  }
  return {};
}

}  // namespace

TUciAnalyser::TUciAnalyser(TUciEngine engine, const TUciLimits& limits)
    : Engine(std::move(engine)), Limits(limits), Process(limits.Process) {}

TUciAnalyser::~TUciAnalyser() { Quit(); }

void TUciAnalyser::Quit() { Process.End("quit"); }

bool TUciAnalyser::Say(const std::string& line, std::string& error) {
  return Process.Send(line, TClock::now() + Limits.Handshake, error);
}

bool TUciAnalyser::WaitFor(const std::string& word, std::chrono::milliseconds wait, std::string& error) {
  // The deadline is set once for the whole wait, so an engine that keeps sending other lines
  // cannot put it off.
  const TClock::time_point deadline = TClock::now() + wait;
  std::string line;
  for (;;) {
    const TLineRead r = Process.ReadLine(line, deadline);
    if (r != TLineRead::Line) return error = ReadProblem(r, "\"" + word + "\"", wait), false;
    if (!IsText(line)) return error = "the engine sent a line that is not text", false;
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    if (w[0] == word) return true;
    if (w.size() >= 3 && w[0] == "id" && w[1] == "name") {
      // The name is cut from the line itself, not joined from words, so the spaces inside it stay
      // as sent. The first "name" is the keyword, as only "id" comes before it.
      const size_t at = line.find("name") + 4;
      const size_t start = line.find_first_not_of(" \t", at);
      EngineName = start == std::string::npos ? "" : line.substr(start);
    }
  }
}

bool TUciAnalyser::Start(std::string& error) {
  // An engine left from before is ended first, so its output cannot mix with the new one's
  // handshake.
  Quit();
  if (!Process.Start(Engine.Path, Engine.Args, error)) return false;
  // The order is UCI's: options may be set after uciok, and readyok shows that they have been
  // taken in. The lambda gathers the failures into one place, where the path is put before the
  // error and the engine is ended.
  const bool ok = [&] {
    if (!Say("uci", error) || !WaitFor("uciok", Limits.Handshake, error)) return false;
    if (!Say("setoption name Threads value " + std::to_string(AnalyserThreads), error)) return false;
    if (!Say("setoption name Hash value " + std::to_string(Engine.HashMB), error)) return false;
    for (const auto& [name, value] : Engine.Options)
      if (!Say("setoption name " + name + " value " + value, error)) return false;
    return Say("isready", error) && WaitFor("readyok", Limits.Handshake, error);
  }();
  if (!ok) {
    error = Engine.Path + ": " + error;
    Quit();
  }
  return ok;
}

bool TUciAnalyser::EnsureRunning(std::string& error) { return Process.Running() || Start(error); }

bool TUciAnalyser::ClearTable(std::string& error) {
  // ucinewgame has no answer of its own, so isready follows it: readyok means the engine is done
  // with it. Any failed step leaves Cleared false.
  Cleared = EnsureRunning(error) && Say("ucinewgame", error) && Say("isready", error) &&
            WaitFor("readyok", Limits.Handshake, error);
  return Cleared;
}

void TUciAnalyser::NewGame() {
  Restarted = false;
  GameFault.clear();
  std::string error;
  const bool ok = ClearTable(error);
  // A game the engine cannot begin begins on a fresh one.
  if (!ok && Process.Running()) {
    // This fresh engine uses up the game's restart, so Analyse will not start another if it is
    // lost during a search.
    Quit();
    Restarted = true;
    if (!ClearTable(error)) GameFault = error;
  } else if (!ok) {
    GameFault = error;
  }
}

// The engine's own table is cleared, unless no search came since it last
// was; the game's one restart and its fault stay as they are: an engine gone
// here takes its restart as in a search.
void TUciAnalyser::ForgetSearches() {
  // Right after NewGame the table is still clear, so the first position of a game costs no second
  // clearing. The engine must also be running for Cleared to count.
  if (!GameFault.empty() || (Cleared && Process.Running())) return;
  std::string error;
  if (ClearTable(error)) return;
  Quit();
  // If the restart was used before, the comma part is not evaluated and the first error becomes
  // the game's fault. Otherwise the restart is marked as used and clearing is tried once more.
  if (Restarted || (Restarted = true, !ClearTable(error))) GameFault = error;
}

TUciAnalyser::TOutcome TUciAnalyser::Search(const TReviewGame& game, int plies, int64_t nodes,
                                            const std::atomic<bool>* stop, const TNodeProgress& progress,
                                            TAnalysis& a) {
  bool black = false;
  const TChessBoard board = PositionAfter(game, plies, black);
  std::string error;
  // Marked before anything is sent, so that a search cut short also makes ForgetSearches clear the
  // table.
  Cleared = false;
  if (!Say(PositionCommand(game, plies), error) || !Say("go nodes " + std::to_string(nodes), error)) {
    a.Fault = error;
    return TOutcome::Gone;
  }
  // The time allowed grows with the budget in begun thousands: 200000 nodes give the base and 201
  // shares.
  const auto cap = Limits.PositionBase + Limits.Per1000Nodes * (nodes / 1000 + 1);
  const TClock::time_point deadline = TClock::now() + cap;
  TClock::time_point stopDeadline{};
  bool stopping = false;
  bool scored = false;
  std::string line;
  for (;;) {
    const bool flagged = stop && stop->load();
    if (flagged && !stopping) {
      stopping = true;
      stopDeadline = TClock::now() + Limits.StopWait;
      if (!Say("stop", error)) {
        a.Fault = error;
        return TOutcome::Gone;
      }
    }
    const TClock::time_point until = stopping ? stopDeadline : deadline;
    // With a stop flag the read is cut into short slices, so that the flag is seen even while the
    // engine is silent; without one it waits up to the limit.
    const TClock::time_point slice = std::min(until, stop ? TClock::now() + Limits.StopPoll : until);
    const TLineRead r = Process.ReadLine(line, slice);
    if (r == TLineRead::Timeout) {
      // A slice that ran out is not a limit that ran out, so the loop goes back to look at the
      // flag.
      if (TClock::now() < until) continue;
      if (stopping) {
        // Deaf to stop: the next analysis runs on a fresh engine.
        Quit();
        if (!a.Fault.empty()) return TOutcome::Fault;
        a.Stopped = true;
        return TOutcome::Stopped;
      }
      // Thinking far too long: told to stop, and killed if it does not.
      stopping = true;
      // The engine gets StopWait to answer; until changes to this deadline in the next round.
      stopDeadline = TClock::now() + Limits.StopWait;
      if (!Say("stop", error)) {
        a.Fault = error;
        return TOutcome::Gone;
      }
      // From here a non-empty Fault also marks the hang: it makes a later bestmove count as a
      // fault, not as the answer to a user's stop.
      a.Fault = "the engine did not finish a position within " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(cap).count()) + " s";
      continue;
    }
    if (r != TLineRead::Line) {
      const std::string fault = ReadProblem(r, "", {});
      // The hang came first and remains the reported fault; a read that fails afterwards does not
      // replace it.
      if (!a.Fault.empty()) return Quit(), TOutcome::Fault;
      a.Fault = fault;
      // Closed output is Gone, which Analyse may answer with a restart. Overlong or unreadable
      // output is a Fault and is not tried again.
      return r == TLineRead::Closed ? TOutcome::Gone : (Quit(), TOutcome::Fault);
    }
    if (!IsText(line)) {
      Quit();
      a.Fault = "the engine sent a line that is not text";
      return TOutcome::Fault;
    }
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    if (w[0] == "info") {
      const TInfo info = ReadInfo(w);
      if (info.HasNodes) {
        // UCI gives the nodes as a running total of the search, so the latest number replaces the
        // one before.
        a.Nodes = info.Nodes;
        if (progress) progress(info.Nodes);
      }
      if (info.HasScore) {
        scored = true;
        a.Score = ScoreOfInfo(info, black);
        a.Depth = int32_t(std::clamp<int64_t>(info.Depth, 0, 1 << 20));
        // Each new exact score brings its own line, so the old one is dropped and the last pair
        // stands at bestmove.
        a.Line.clear();
        TChessBoard b = board;
        bool side = black;
        // Each move is read on the board that the moves before it leave. The line is cut at the
        // first one that is not legal there, and the part before it is kept.
        for (const std::string_view text : info.Pv) {
          const TMove m = MoveOfUci(b, side, text);
          if (m == NoMove) break;
          a.Line.push_back(m);
          MakeMove(b, m);
          side = !side;
        }
      }
      continue;
    }
    if (w[0] != "bestmove") continue;  // unknown words are ignored, as UCI asks
    if (!a.Fault.empty()) {
      // It answered the stop of a hang: the answer is cut and not used.
      Quit();
      return TOutcome::Fault;
    }
    if (stopping) {
      a.Stopped = true;
      return TOutcome::Stopped;
    }
    const TMove bestMove = w.size() >= 2 ? MoveOfUci(board, black, w[1]) : NoMove;
    // A missing move, a null move and "(none)" all end here, since none of them names a legal
    // move.
    if (bestMove == NoMove) {
      Quit();
      a.Fault = "the engine's best move " + std::string(w.size() >= 2 ? w[1] : "") + " is not legal in " +
                WriteFen(board, !black);
      return TOutcome::Fault;
    }
    // A best move without an exact score cannot be judged, so it is not passed on with a default
    // score.
    if (!scored) {
      Quit();
      a.Fault = "the engine gave no score before its best move";
      return TOutcome::Fault;
    }
    // The line follows the best move; a line that starts elsewhere is dropped.
    if (a.Line.empty() || a.Line.front() != bestMove) a.Line.assign(1, bestMove);
    return TOutcome::Done;
  }
}

TAnalysis TUciAnalyser::Analyse(const TReviewGame& game, int plies, int64_t nodes, const std::atomic<bool>* stop,
                                const TNodeProgress& progress) {
  TAnalysis a;
  // This result is for the failures below, which return a with its fault; a finished or stopped
  // search returns its own attempt.
  a.Stopped = true;
  if (!GameFault.empty()) return a.Fault = GameFault, a;
  std::string error;
  for (;;) {
    if (!EnsureRunning(error)) {
      GameFault = error;
      a.Fault = error;
      return a;
    }
    // A fresh result per try keeps the nodes, line and fault of a lost engine out of the repeated
    // search.
    TAnalysis attempt;
    const TOutcome outcome = Search(game, plies, nodes, stop, progress, attempt);
    if (outcome == TOutcome::Done) return attempt;
    if (outcome == TOutcome::Stopped) {
      attempt.Stopped = true;
      return attempt;
    }
    // The engine is gone or unusable: once a game it gets a fresh start
    // and a fresh table, the position again.
    Quit();
    // Restarted is set before the start is tried, so a start that fails uses up the restart as
    // well.
    if (outcome == TOutcome::Gone && !Restarted) {
      Restarted = true;
      if (!Start(error) || !Say("ucinewgame", error)) {
        GameFault = error;
        a.Fault = error;
        return a;
      }
      continue;
    }
    // The fault stays for the rest of the game: later calls return it at once, until NewGame
    // clears it.
    GameFault = attempt.Fault;
    a.Fault = attempt.Fault;
    return a;
  }
}
