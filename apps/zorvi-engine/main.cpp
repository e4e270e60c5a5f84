// zorvi-engine: the command-line tools, and (with no argument) the UCI engine.
#include <cstring>

#include "apps/finish_output.h"
#include "apps/zorvi-engine/commands.h"
#include "apps/zorvi-engine/options.h"
#include "apps/zorvi-engine/uci_command.h"

namespace {

struct TCommand {
  const char* Name;
  int (*Run)(int argc, char** argv);
};

// Help and Version take no arguments, so lambdas without captures wrap them; these convert to the
// plain function pointer that Run holds.
constexpr TCommand Commands[] = {
    {"perft", PerftCommand},
    {"eval", EvalCommand},
    {"bench", BenchCommand},
    {"review", ReviewCommand},
    {"journal", JournalCommand},
    {"--help", [](int, char**) { return Help(); }},
    {"--version", [](int, char**) { return Version(); }},
};

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 2) return FinishOutput("zorvi-engine", UciCommand(argc, argv));
  // Each tool gets its own name as argv[0]: "zorvi-engine eval FEN" reaches EvalCommand with argc
  // 2, so its arguments start at index 1.
  for (const TCommand& c : Commands)
    if (std::strcmp(argv[1], c.Name) == 0) return FinishOutput("zorvi-engine", c.Run(argc - 1, argv + 1));
  return UnknownArgument(argv[1]);
} catch (...) {
  return ReportCurrentException("zorvi-engine");
}
