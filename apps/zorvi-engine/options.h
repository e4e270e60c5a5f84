// What the command-line tools share: the usage text and reading a position.
#pragma once

#include "core/types.h"

// The usage on standard error, for a bad command line; returns exit code 2.
int Usage();
// The argument named on standard error, then the usage; returns exit code 2.
int UnknownArgument(const char* argument);
// --help and --version on standard output; return exit code 0.
int Help();
int Version();

// The position named by the remaining arguments (FEN words, joined with
// spaces), or the start position when there are none. Prints
// "invalid FEN: <reason>" on stderr and returns false for a bad FEN.
bool PositionFromArgs(int argc, char** argv, TChessBoard& board, bool& blackToMove);
