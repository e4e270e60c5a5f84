// zorvi-engine with no argument: the UCI engine on standard input and output.
#include <csignal>
#include <iostream>

#include "apps/zorvi-engine/uci_command.h"
#include "apps/zorvi-engine/uci_session.h"
#include "core/tick.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"

int UciCommand(int, char**) {
  // The think thread writes too: input must never flush output on its own.
  std::cin.tie(nullptr);
  // A GUI that goes away closes our output: writing must fail, not kill us,
  // so that the end of input can end the engine cleanly.
  std::signal(SIGPIPE, SIG_IGN);
  const bool bitbases = UnpackBitbases();
  if (!bitbases) {
    std::cerr << "warning: the endgame bitbases could not be unpacked\n";
    std::cout << "info string the endgame bitbases could not be unpacked" << std::endl;
  }
  return RunUci(std::cin, std::cout);
}
