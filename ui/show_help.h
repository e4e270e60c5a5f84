// Opening the help page beside the program.
#pragma once

#include <string>

#include "ui/window_system.h"

constexpr const char* HelpFileName = "Zorvi.htm";
constexpr const char* HelpViewer = "peghelp.exe";
constexpr const char* HelpBrowser = "iexplore.exe";

// "file:" followed by the folder of the program path, with its final
// separator, and the help file's name.
std::string HelpAddress(const std::string& programPath);
void ShowHelp(WindowHandle window);
