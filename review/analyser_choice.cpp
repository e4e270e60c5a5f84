/*
 * Finds the outside engine's path and wraps that engine in an analyser that falls back to the
 * built-in one. The path choice only tests files for execute permission and starts nothing. The
 * wrapper starts the engine at the first call that needs it. A failed start or a faulty analysis
 * then swaps in the built-in analyser for the rest of the wrapper's life.
 */
#include "review/analyser_choice.h"

#include <unistd.h>

#include <string_view>

namespace {

constexpr const char* DebianStockfish = "/usr/games/stockfish";
constexpr const char* StockfishName = "stockfish";

bool Runnable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// Outside or BuiltIn is set, never both: the constructor fills Outside, and GiveUp empties it as
// it fills BuiltIn. Calls must go through Current() after StartOutside, which may itself have
// switched.
class TFallbackAnalyser final : public TPositionAnalyser {
 public:
  TFallbackAnalyser(const TUciEngine& engine, const TUciLimits& limits)
      : Outside(std::make_unique<TUciAnalyser>(engine, limits)), Path(engine.Path) {}

  void NewGame() override {
    if (Outside && !Started) StartOutside();
    Current().NewGame();
  }

  void ForgetSearches() override {
    if (Outside && !Started) StartOutside();
    Current().ForgetSearches();
  }

  TAnalysis Analyse(const TReviewGame& game, int plies, int64_t nodes, const std::atomic<bool>* stop,
                    const TNodeProgress& progress) override {
    if (Outside && !Started) StartOutside();
    TAnalysis a = Current().Analyse(game, plies, nodes, stop, progress);
    // With Outside gone, the result is already the built-in analyser's and is returned as it is,
    // fault or not.
    if (!Outside || a.Fault.empty()) return a;
    // The engine failed for good: the built-in one takes over, the same
    // position again, on its own budget.
    GiveUp("failed: " + a.Fault);
    // The caller's NewGame reached only the engine just dropped.
    BuiltIn->NewGame();
    return BuiltIn->Analyse(game, plies, BuiltIn->DefaultNodes(), stop, progress);
  }

  std::string Name() const override { return Outside ? Outside->Name() : BuiltIn->Name(); }
  int64_t DefaultNodes() const override { return Outside ? Outside->DefaultNodes() : BuiltIn->DefaultNodes(); }
  std::string Notice() const override { return Told; }

 private:
  TPositionAnalyser& Current() { return Outside ? static_cast<TPositionAnalyser&>(*Outside) : *BuiltIn; }

  void StartOutside() {
    // Set before the attempt, so a start is tried only once.
    Started = true;
    std::string error;
    if (!Outside->Start(error)) GiveUp("cannot be used: " + error);
  }

  void GiveUp(const std::string& why) {
    Outside.reset();
    BuiltIn = CreateEngineAnalyser();
    Told = "The analyser " + Path + " " + why + ". The coach uses its own engine instead.";
  }

  std::unique_ptr<TUciAnalyser> Outside;
  std::unique_ptr<TPositionAnalyser> BuiltIn;
  std::string Path;
  bool Started = false;
  std::string Told;
};

}  // namespace

std::string FindStockfish(const char* pathVariable) {
  if (Runnable(DebianStockfish)) return DebianStockfish;
  const std::string_view path = pathVariable ? pathVariable : "";
  size_t start = 0;
  // For "/a:/b" (size 5) start goes 0, 3, 6, and 6 ends the loop. A start equal to the size is
  // still valid for substr and gives an empty folder.
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string folder(path.substr(start, end - start));
    // An empty entry would be the working folder: not a place to run a program from unasked.
    if (!folder.empty() && Runnable(folder + "/" + StockfishName)) return folder + "/" + StockfishName;
    start = end + 1;
  }
  return {};
}

std::string ChosenAnalyserPath(const std::string& choice, const char* pathVariable) {
  if (choice == BuiltInAnalyserChoice) return {};
  // An explicit path is not checked here; a bad one shows when the engine is started.
  if (!choice.empty()) return choice;
  return FindStockfish(pathVariable);
}

std::unique_ptr<TPositionAnalyser> CreateAnalyserWithFallback(const TUciEngine& engine, const TUciLimits& limits) {
  return std::make_unique<TFallbackAnalyser>(engine, limits);
}
