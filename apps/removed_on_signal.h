// A temporary file that SIGINT, SIGTERM or SIGHUP does not leave behind:
// the handler removes it and ends the program with 128 + the signal, using
// only async-signal-safe calls. A signal the program was started ignoring
// (nohup's SIGHUP) stays ignored. SIGKILL cannot be caught, so it leaves
// the file.
#pragma once

// Puts the handlers in place with nothing armed: the program ends with
// 128 + the signal all the same.
void ExitOnSignals();
// Arms the removal of path, which replaces any file armed before; false
// when the path is too long to be kept for the handler.
bool RemoveOnSignal(const char* path);
// Disarms it, once the file is renamed or removed.
void KeepOnSignal();
