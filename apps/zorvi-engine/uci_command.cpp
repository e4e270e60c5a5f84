// zorvi-engine with no argument: the UCI engine on standard input and output.
#include <iostream>

#include "apps/zorvi-engine/uci_command.h"
#include "apps/zorvi-engine/uci_session.h"
#include "core/tick.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "search/hash_table.h"

int UciCommand(int, char**) {
  // The think thread writes too: input must never flush output on its own.
  std::cin.tie(nullptr);
  const bool bitbases = UnpackBitbases();
  EvalStartup(TickCount());
  HashTable.Resize(DefaultHashMB);
  if (!bitbases) std::cout << "info string the endgame bitbases could not be unpacked" << std::endl;
  return RunUci(std::cin, std::cout);
}
