// The command-line tools of zorvi-engine. Each returns the process exit code.
#pragma once

int PerftCommand(int argc, char** argv);
int EvalCommand(int argc, char** argv);
int BenchCommand(int argc, char** argv);
int ReviewCommand(int argc, char** argv);
int JournalCommand(int argc, char** argv);
