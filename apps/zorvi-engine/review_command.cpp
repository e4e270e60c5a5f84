// review GAMES.pgn [-o OUT.pgn] [--engine PATH [--engine-option N=V]...]
// [--nodes N] [--jobs N]: every game of a PGN file reviewed by the built-in
// engine or an outside UCI engine and written as annotated PGN, in the order
// of the input whatever the number of jobs.
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "apps/finish_output.h"
#include "apps/input_watch.h"
#include "apps/output_file.h"
#include "apps/removed_on_signal.h"
#include "apps/worker_count.h"
#include "apps/zorvi-engine/commands.h"
#include "book/book.h"
#include "book/input_file.h"
#include "core/escaped_text.h"
#include "game/pgn_games.h"
#include "review/annotated_pgn.h"
#include "review/pgn_review.h"
#include "review/uci_analyser.h"

namespace {

constexpr int ExitFailed = 1;  // the output is not written, or not whole
constexpr int ExitUsage = 2;
constexpr int ExitNotAllReviewed = 3;  // the output is written, but a game is cut short
constexpr int ExitNoGame = 4;
constexpr int MaxJobs = 64;
constexpr long long MaxNodes = 1000000000;
// With 4 jobs, reading pauses at 8 games until the oldest has been written, which also bounds the
// number of games in memory.
constexpr size_t GamesInFlightPerJob = 2;  // read ahead, so that no engine waits
constexpr auto ProgressInterval = std::chrono::milliseconds(500);
constexpr const char* Program = "zorvi-engine";
constexpr const char* OutputKind = "a review";

constexpr const char* UsageText =
    "usage: zorvi-engine review GAMES.pgn [-o OUT.pgn] [--engine PATH [--engine-option NAME=VALUE]...]\n"
    "                           [--nodes N] [--jobs N]\n"
    "  Reviews every game of GAMES.pgn and writes it as annotated PGN to\n"
    "  standard output or OUT.pgn.\n"
    "  --engine PATH    judge with this UCI engine (one thread each) instead of\n"
    "                   the built-in one\n"
    "  --engine-option NAME=VALUE\n"
    "                   an option for that engine, sent after Threads and Hash\n"
    "  --nodes N        the nodes searched per position (default %lld, with\n"
    "                   --engine %lld)\n"
    "  --jobs N         games reviewed at once, each on its own engine (default 1;\n"
    "                   never more than the games or the cores)\n"
    "  Exit status: 0 every game reviewed and written; 1 the output is not\n"
    "  written (or not whole); 2 a bad command line, input or output file;\n"
    "  3 written, but a game could not be reviewed to its end; 4 no game in\n"
    "  GAMES.pgn. A signal (SIGINT, SIGTERM, SIGHUP) ends it with 128 + its\n"
    "  number, and OUT.pgn is left as it was.\n";

struct TReviewArgs {
  std::string Input;
  std::string Output;
  bool ToFile = false;
  long long Nodes = 0;  // 0: the analyser's own default
  long long Jobs = 1;
  TUciEngine Engine;  // no path: the built-in engine
  bool Help = false;
};

// The whole text must be a number within low..high. On an overflow value keeps what it held, so
// the result must be checked before value is used.
bool ParseCount(std::string_view text, long long low, long long high, long long& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool ParseArgs(int argc, char** argv, TReviewArgs& a, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") {
      a.Help = true;
    } else if (arg == "-o" && hasValue) {
      a.Output = argv[++i];
      a.ToFile = true;
      if (a.Output.empty()) return error = "-o takes a file name", false;
    } else if (arg == "--nodes" && hasValue) {
      if (!ParseCount(argv[++i], 1, MaxNodes, a.Nodes))
        return error = "--nodes takes 1.." + std::to_string(MaxNodes), false;
    } else if (arg == "--engine" && hasValue) {
      a.Engine.Path = argv[++i];
      if (a.Engine.Path.empty()) return error = "--engine takes a program", false;
    } else if (arg == "--engine-option" && hasValue) {
      const std::string option = argv[++i];
      const size_t equals = option.find('=');
      if (equals == 0 || equals == std::string::npos || option.find_first_of("\n\r") != std::string::npos)
        return error = "--engine-option takes NAME=VALUE, not " + EscapedText(option), false;
      a.Engine.Options.emplace_back(option.substr(0, equals), option.substr(equals + 1));
    } else if (arg == "--jobs" && hasValue) {
      if (!ParseCount(argv[++i], 1, MaxJobs, a.Jobs))
        return error = "--jobs takes 1.." + std::to_string(MaxJobs), false;
    } else if (!arg.empty() && arg[0] == '-') {
      return error = "unknown or incomplete option " + EscapedText(std::string(arg)), false;
    } else if (a.Input.empty()) {
      a.Input = arg;
    } else {
      return error = "unexpected argument " + EscapedText(std::string(arg)), false;
    }
  }
  if (!a.Help && a.Input.empty()) return error = "no games file", false;
  if (a.Engine.Path.empty() && !a.Engine.Options.empty()) return error = "--engine-option needs --engine", false;
  return true;
}

// One game from the input, reviewed by one of the workers.
struct TGameJob {
  int Number = 0;
  std::string Text;
  bool TooLong = false;
  size_t EndByte = 0;  // where the game ends in the input
  // Result and Done are written by a worker under the queue's lock. The writer reads Result only
  // after WaitFor has returned true; the fields above are set before the job is added.
  TPgnReview Result;
  bool Done = false;
};

using TAnalyserMaker = std::function<std::unique_ptr<TPositionAnalyser>()>;

// The games between the reader and the writer: the workers take them in
// turn, the writer writes them in the input's order.
class TReviewQueue {
 public:
  // Each engine is large: one starts with each game added, up to the
  // limit, so that a short file never makes more than its games. first,
  // when given, is the first worker's analyser.
  TReviewQueue(const TReviewOptions& options, int workers, TAnalyserMaker make,
               std::unique_ptr<TPositionAnalyser> first)
      : Options(options), MaxWorkers(size_t(workers)), Make(std::move(make)), First(std::move(first)) {}
  ~TReviewQueue() {
    {
      std::lock_guard<std::mutex> guard(Lock);
      Closed = true;
      Waiting.clear();
    }
    Changed.notify_all();
    for (std::thread& t : Workers) t.join();
  }
  void Add(TGameJob* job) {
    {
      std::lock_guard<std::mutex> guard(Lock);
      Waiting.push_back(job);
    }
    Changed.notify_all();
    if (Workers.size() < MaxWorkers) {
      std::unique_ptr<TPositionAnalyser> analyser = Workers.empty() ? std::move(First) : nullptr;
      Workers.emplace_back(&TReviewQueue::Work, this, analyser.release());
    }
  }
  // Waits for the job, at most until the next progress report is due.
  bool WaitFor(const TGameJob& job, std::chrono::milliseconds most) {
    std::unique_lock<std::mutex> lock(Lock);
    return Changed.wait_for(lock, most, [&] { return job.Done; });
  }
  int64_t Positions() const { return PositionsDone.load(std::memory_order_relaxed); }

 private:
  void Work(TPositionAnalyser* given) {
    // Each worker's engine is made on its own thread.
    std::unique_ptr<TPositionAnalyser> analyser(given);
    if (!analyser) analyser = Make();
    const TReviewProgress counted = [this](int, int) { PositionsDone.fetch_add(1, std::memory_order_relaxed); };
    for (;;) {
      TGameJob* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(Lock);
        Changed.wait(lock, [this] { return Closed || !Waiting.empty(); });
        if (Waiting.empty()) return;
        job = Waiting.front();
        Waiting.pop_front();
      }
      TPgnReview result = ReviewPgnText(*analyser, job->Text, Options, counted);
      {
        std::lock_guard<std::mutex> guard(Lock);
        job->Result = std::move(result);
        job->Done = true;
      }
      Changed.notify_all();
    }
  }

  const TReviewOptions& Options;
  const size_t MaxWorkers;
  const TAnalyserMaker Make;
  std::unique_ptr<TPositionAnalyser> First;
  std::mutex Lock;
  std::condition_variable Changed;
  std::deque<TGameJob*> Waiting;
  bool Closed = false;
  std::atomic<int64_t> PositionsDone{0};
  // Declared last, because the threads start in the constructor and use the members above, which
  // must exist by then.
  std::vector<std::thread> Workers;
};

// Progress on a terminal: games done, positions per second, time left as
// the share of the input still to review tells it.
class TProgress {
 public:
  // Without a terminal on standard error nothing is shown, which keeps the escape sequences out of
  // logs.
  TProgress(off_t inputBytes) : Shown(::isatty(STDERR_FILENO) == 1), Bytes(inputBytes) {}
  void Show(int games, int64_t positions, size_t doneBytes) {
    if (!Shown) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    std::fprintf(stderr, "\r\033[K%d games reviewed, %.0f positions/s", games,
                 seconds > 0 ? double(positions) / seconds : 0.0);
    if (doneBytes > 0 && Bytes > 0) {
      // If 2 MB of 10 MB took 10 s, the estimate is 10 * 8 / 2 = 40 s. It turns negative when more
      // bytes were read than the size taken at the start, and is then left out.
      const double left = seconds * double(Bytes - off_t(doneBytes)) / double(doneBytes);
      if (left >= 0) std::fprintf(stderr, ", about %.0f s left", left);
    }
    std::fflush(stderr);
  }
  void Clear() {
    if (Shown) std::fputs("\r\033[K", stderr);
  }

 private:
  bool Shown;
  off_t Bytes;
  std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
};

// Writes to standard output, or to the file through a temporary one.
class TReviewOutput {
 public:
  bool Open(bool toFile, const std::string& path, const TFileId& input, std::string& error) {
    ToFile = toFile;
    return !ToFile || File.Open(path, &input, OutputKind, error);
  }
  // Standard output is flushed game by game, so that a failing one stops
  // the review at its first game.
  bool Write(const std::string& text, std::string& error) {
    if (ToFile) return File.Write(text, error);
    // The failure itself is told where the program ends (FinishOutput).
    std::cout << text;
    error.clear();
    return StandardOutputWritten();
  }
  bool Finish(std::string& error) { return !ToFile || File.Commit(error); }

 private:
  bool ToFile = false;
  TOutputFile File;
};

// Blank lines and NUL bytes (a file of zeros, the tail of a crashed
// write) hold no game.
bool OnlyFiller(std::string_view text) {
  return text.find_first_not_of(std::string_view(" \t\r\n\f\v\0", 7)) == std::string_view::npos;
}

std::string SummaryLine(const TGameJob& job) {
  const TPgnReview& r = job.Result;
  return "game " + std::to_string(job.Number) + ", " + r.White + " - " + r.Black + ": " +
         SideSummaryText("White", r.Review.White) + " " + SideSummaryText("Black", r.Review.Black) + "\n";
}

}  // namespace

int ReviewCommand(int argc, char** argv) {
  TReviewArgs args;
  std::string error;
  if (!ParseArgs(argc, argv, args, error)) {
    std::fprintf(stderr, "%s review: %s\n", Program, error.c_str());
    std::fprintf(stderr, UsageText, static_cast<long long>(DefaultReviewNodes),
                 static_cast<long long>(DefaultUciNodes));
    return ExitUsage;
  }
  if (args.Help) {
    std::printf(UsageText, static_cast<long long>(DefaultReviewNodes), static_cast<long long>(DefaultUciNodes));
    return 0;
  }
  ExitOnSignals();  // with or without a file to remove, the same exit
  TInputFile input;
  TReviewOutput output;
  TInputWatch watch;
  if (!input.Open(args.Input, error) || !watch.Start(input, error))
    return ReportFailure(Program, error.c_str(), ExitUsage);
  // An outside engine is tried before any game is read or any output made,
  // so that one that cannot run is told at once; it becomes the first
  // worker's.
  std::unique_ptr<TPositionAnalyser> first;
  TAnalyserMaker make = [] { return CreateEngineAnalyser(); };
  if (!args.Engine.Path.empty()) {
    auto uci = std::make_unique<TUciAnalyser>(args.Engine);
    if (!uci->Start(error)) return ReportFailure(Program, error.c_str(), ExitUsage);
    first = std::move(uci);
    make = [engine = args.Engine] { return std::make_unique<TUciAnalyser>(engine); };
  } else {
    first = CreateEngineAnalyser();
  }
  if (!output.Open(args.ToFile, args.Output, input.Id(), error))
    return ReportFailure(Program, error.c_str(), ExitUsage);

  auto book = std::make_unique<TChessBook>();
  const TBookLoadResult load = book->LoadBook();
  if (load.Status == TBookLoad::Unreadable)
    std::fprintf(stderr, "%s: %s; the review marks no book moves\n", Program, load.Error.c_str());
  TReviewOptions options;
  options.Nodes = args.Nodes > 0 ? args.Nodes : first->DefaultNodes();
  options.Book = book.get();

  TInputFileBuffer buffer(input);
  std::istream in(&buffer);
  TPgnGameReader reader(in);
  TProgress progress(input.Size());
  bool allReviewed = true;
  int number = 0;
  int written = 0;
  size_t doneBytes = 0;
  std::deque<std::unique_ptr<TGameJob>> window;
  TReviewQueue queue(options, WorkerCount(int(args.Jobs)), make, std::move(first));
  // The oldest game, once reviewed, goes out: its annotated text, its
  // summary and what stopped its review.
  const auto writeOldest = [&]() {
    TGameJob& job = *window.front();
    while (!queue.WaitFor(job, ProgressInterval)) progress.Show(written, queue.Positions(), doneBytes);
    if (job.Result.Found) {
      progress.Clear();
      if (!output.Write(job.Result.Pgn, error)) return false;
      std::fputs(SummaryLine(job).c_str(), stderr);
      if (job.TooLong || !job.Result.Complete) {
        allReviewed = false;
        const std::string why =
            job.TooLong ? "longer than a game can be; reviewed up to where it is cut" : job.Result.Problem;
        std::fprintf(stderr, "%s: game %d: %s\n", Program, job.Number, why.c_str());
      }
      ++written;
      doneBytes = job.EndByte;
      progress.Show(written, queue.Positions(), doneBytes);
    }
    window.pop_front();
    return true;
  };
  bool ok = true;
  for (;;) {
    auto job = std::make_unique<TGameJob>();
    if (!reader.Next(job->Text)) break;
    job->TooLong = reader.TooLong();
    job->EndByte = reader.BytesRead();
    // Text between games (blank lines, a comment) is no game and gets no number.
    if (OnlyFiller(job->Text) || !HoldsPgnGame(job->Text)) continue;
    job->Number = ++number;
    window.push_back(std::move(job));
    queue.Add(window.back().get());
    while (ok && window.size() >= GamesInFlightPerJob * size_t(args.Jobs)) ok = writeOldest();
    if (!ok) break;
  }
  while (ok && !window.empty()) ok = writeOldest();
  progress.Clear();
  if (ok && !buffer.Error().empty()) {
    error = buffer.Error();
    ok = false;
  }
  // A file changed under the reader gives a review of no file as it is.
  if (ok && !watch.Unchanged(error)) ok = false;
  if (ok && number == 0) {
    const std::string none = EscapedText(args.Input) + ": no game found" + (args.ToFile ? "; nothing is written" : "");
    return ReportFailure(Program, none.c_str(), ExitNoGame);
  }
  if (ok) ok = output.Finish(error);
  if (!ok) return error.empty() ? ExitFailed : ReportFailure(Program, error.c_str(), ExitFailed);
  return allReviewed ? 0 : ExitNotAllReviewed;
}
