#include "ui/journal_keeper.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "game/journal.h"
#include "game/zorvi.h"
#include "review/annotated_pgn.h"
#include "ui/app_state.h"
#include "ui/coach_state.h"
#include "ui/dialogs.h"
#include "ui/review_screen.h"

namespace {

constexpr const char* JournalCaption = "Journal";
constexpr const char* StillInWindow = "\r\nThe game stays in the window and can still be saved.";

struct TJob {
  bool Read = false;  // else an append
  std::string Id, Text;
};

struct TDone {
  TJob Job;
  bool Kept = false;
  std::string Error;
  TJournalRead Journal;
};

// The keeper's thread: its jobs in the order given, each end posted to the
// window.
class TKeeper {
 public:
  TKeeper(WindowHandle window, std::string path) : Window(window), Path(std::move(path)) {
    Worker = std::thread([this] { Run(); });
  }
  ~TKeeper() {
    {
      std::lock_guard<std::mutex> hold(Lock);
      Ending = true;
    }
    Wake.notify_all();
    Worker.join();
  }
  TKeeper(const TKeeper&) = delete;
  TKeeper& operator=(const TKeeper&) = delete;

  void Give(TJob job) {
    {
      std::lock_guard<std::mutex> hold(Lock);
      Jobs.push_back(std::move(job));
    }
    Wake.notify_all();
  }
  std::vector<TDone> Take() {
    std::lock_guard<std::mutex> hold(Lock);
    return std::exchange(Done, {});
  }
  void Flush() {
    std::unique_lock<std::mutex> hold(Lock);
    Idle.wait(hold, [this] { return Jobs.empty() && !Busy; });
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
      Wake.wait(hold, [this] { return Ending || !Jobs.empty(); });
      if (Jobs.empty()) return;  // ending, with every job done
      TDone done;
      done.Job = std::move(Jobs.front());
      Jobs.pop_front();
      Busy = true;
      hold.unlock();
      if (done.Job.Read) done.Journal = ReadJournal(Path);
      else done.Kept = AppendToJournal(Path, done.Job.Text, done.Error);
      hold.lock();
      Done.push_back(std::move(done));
      Busy = false;
      Ws().PostMessage(Window, MsgJournalDone, 0, 0);
      Idle.notify_all();
    }
  }

  WindowHandle Window;
  std::string Path;
  std::mutex Lock;
  std::condition_variable Wake, Idle;
  std::deque<TJob> Jobs;
  std::vector<TDone> Done;
  bool Busy = false, Ending = false;
  std::thread Worker;
};

std::string PathSet;

struct TJournalState {
  std::unique_ptr<TKeeper> Keeper;
  bool Read = false;
  bool Told = false;  // the journal's damage, once a run
  // The rated games, by id (the last record of each); those without one.
  std::map<std::string, TRatedGame> Rated;
  std::vector<TRatedGame> Unnamed;
  // The game in the window: its id once kept, and its moves as kept (a
  // later end of the same moves, such as Resign after a mate, is not kept).
  std::string GameId, KeptMoves;
  uint32_t GamesMade = 0;
};
TJournalState* State = nullptr;

bool IsEngineName(const std::string& name) { return name.rfind(JournalEnginePrefix, 0) == 0; }

// Unique across trainers and runs: the time, the process and a count.
std::string NewGameId() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(stamp) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++State->GamesMade);
}

const std::string& GameId() {
  if (State->GameId.empty()) State->GameId = NewGameId();
  return State->GameId;
}

// The journal's tags of a game against the engine, the player on the side
// that is not the engine's, with the hints by White and by Black.
TPgnTags JournalTags(const std::string& id, const std::string& engine, bool playerWhite, const int32_t (&hints)[2]) {
  return {{JournalGameTag, id},
          {JournalLevelTag, engine.substr(std::string(JournalEnginePrefix).size())},
          {JournalColourTag, playerWhite ? "White" : "Black"},
          {JournalHintsTag, std::to_string(hints[playerWhite ? 0 : 1])}};
}

void Remember(const std::string& text) {
  TRatedGame game;
  if (!RatedGameOf(text, "", game)) return;
  const std::string id = TagValue(text, JournalGameTag);
  if (id.empty()) State->Unnamed.push_back(game);
  else State->Rated[id] = game;
}

void Give(TJob job) {
  if (State != nullptr && State->Keeper) State->Keeper->Give(std::move(job));
}

}  // namespace

void SetJournalPath(const std::string& path) { PathSet = path; }
const std::string& JournalPath() { return PathSet; }

void StartJournal(WindowHandle window) {
  EndJournal();
  State = new TJournalState;
  if (PathSet.empty()) return;
  State->Keeper = std::make_unique<TKeeper>(window, PathSet);
  TJob read;
  read.Read = true;
  Give(std::move(read));
}

void EndJournal() {
  if (State == nullptr) return;
  State->Keeper.reset();  // after its appends
  delete State;
  State = nullptr;
}

void ForgetJournalGame() {
  if (State == nullptr) return;
  State->GameId.clear();
  State->KeptMoves.clear();
}

void KeepFinishedGame(WindowHandle) {
  if (State == nullptr || !State->Keeper || !App->EngineInGame) return;
  const bool whiteEngine = IsEngineName(App->WhiteName), blackEngine = IsEngineName(App->BlackName);
  if (whiteEngine == blackEngine) return;  // not a game against the engine
  const TZorvi& game = *App->Controller;
  if (game.Ply() == 0) return;
  const std::string moves = game.GameMovesText(false);
  if (moves == State->KeptMoves) return;
  State->KeptMoves = moves;
  constexpr int32_t NoHints[2] = {};
  const TPgnTags tags = JournalTags(GameId(), blackEngine ? App->BlackName : App->WhiteName, blackEngine,
                                    App->Coach ? App->Coach->HintsUsed : NoHints);
  Give({false, GameId(), WithTags(game.GameRecordText(App->WhiteName, App->BlackName, App->Result), tags)});
}

void KeepReviewedGame(WindowHandle, const TReviewSheet& sheet) {
  if (State == nullptr || !State->Keeper || sheet.Review.Plies.empty()) return;
  const TZorvi& game = *App->Controller;
  // The game in the window keeps its id; one that went while the review ran
  // (a new game) is a game of its own.
  const bool inWindow = size_t(game.Ply()) == sheet.Game.Moves.size() &&
                        std::equal(sheet.Game.Moves.begin(), sheet.Game.Moves.end(), game.GameMoves);
  const std::string id = inWindow ? GameId() : NewGameId();
  TPgnTags tags = sheet.Tags;
  std::string white, black;
  for (const auto& [name, value] : tags) {
    if (name == "White") white = value;
    if (name == "Black") black = value;
  }
  if (IsEngineName(white) != IsEngineName(black)) {
    const TPgnTags more = JournalTags(id, IsEngineName(black) ? black : white, IsEngineName(black), sheet.Hints);
    tags.insert(tags.end(), more.begin(), more.end());
  } else {
    tags.push_back({JournalGameTag, id});
  }
  const std::string judge = sheet.Analyser.empty() ? "" : JudgeText(sheet.Analyser, sheet.Nodes);
  Give({false, id, AnnotatedPgn(sheet.Game, sheet.Review, tags, sheet.Result, {}, judge)});
}

intptr_t OnJournalDone(WindowHandle window, uintptr_t, intptr_t) {
  if (State == nullptr || !State->Keeper) return 0;
  for (TDone& done : State->Keeper->Take()) {
    if (done.Job.Read) {
      State->Read = true;
      for (const std::string& text : done.Journal.Games) Remember(text);
      if (!done.Journal.Whole && !State->Told) {
        State->Told = true;
        ShowNotice(window, JournalCaption, done.Journal.Problem);
      }
    } else if (done.Kept) {
      Remember(done.Job.Text);
    } else {
      // Kept again at the next end, should the disk have room by then.
      if (done.Job.Id == State->GameId) State->KeptMoves.clear();
      ShowNotice(window, JournalCaption, done.Error + StillInWindow);
    }
  }
  return 0;
}

bool JournalRating(TPlayerRating& rating) {
  if (State == nullptr || !State->Read) return false;
  std::vector<TRatedGame> games = State->Unnamed;
  for (const auto& [id, game] : State->Rated) games.push_back(game);
  rating = RatePlayer(games);
  return true;
}

void FlushJournal() {
  if (State != nullptr && State->Keeper) State->Keeper->Flush();
}
