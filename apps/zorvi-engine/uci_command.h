// The UCI engine as a command of zorvi-engine: start-up, then the protocol
// on standard input and output until "quit" or the end of input.
#pragma once

int UciCommand(int argc, char** argv);
