// Appending the game as PGN text to a games file.
#pragma once

#include <string>

#include "ui/window_system.h"

extern const TSaveDialogSettings SaveDialogSettings;

// The chosen name with its extension made ".pgn" unless it is ".txt".
std::string PgnFileName(const std::string& chosen);
// Appends text to the file at path in one piece. On failure the file is as
// it was before (a file this call created is removed again) and reason says
// why.
bool AppendWhole(const std::string& path, const std::string& text, std::string& reason);
void SaveAsPgn(WindowHandle window);
// Asks for a games file as Save as PGN does and appends text to it.
void SaveRecord(WindowHandle window, const std::string& text);
