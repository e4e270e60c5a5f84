// Opening the help page beside the program.
#pragma once

#include <string>

#include "ui/window_system.h"

constexpr const char* HelpFileName = "Zorvi.htm";
constexpr const char* HelpViewer = "peghelp.exe";
constexpr const char* HelpBrowser = "iexplore.exe";

// The folder of the program path, with its final separator, and the help
// file's name.
std::string HelpPath(const std::string& programPath);
// "file:" followed by the help path.
std::string HelpAddress(const std::string& programPath);
// The program's help window shows the page; a viewer program is the
// fallback, and when neither can, a notice says where the page is.
void ShowHelp(WindowHandle window);
