/*
 * Finds the help page from the program's own path and tries the ways of showing it in turn,
 * stopping at the first that reports success.
 */
#include "ui/show_help.h"

#include "ui/dialogs.h"
#include "ui/journal_keeper.h"

namespace {

constexpr const char* PathSeparators = "/\\";

}  // namespace

// Cuts after the last separator of either kind: "/opt/zorvi/prog" gives "/opt/zorvi/Zorvi.htm". A
// path without one gives the bare file name.
std::string HelpPath(const std::string& programPath) {
  const size_t separator = programPath.find_last_of(PathSeparators);
  const std::string folder = separator == std::string::npos ? "" : programPath.substr(0, separator + 1);
  return folder + HelpFileName;
}

std::string HelpAddress(const std::string& programPath) { return "file:" + HelpPath(programPath); }

void ShowHelp(WindowHandle window) {
  const std::string path = HelpPath(Ws().ProgramPath());
  TPlayerRating rating;
  // Without a rating from the journal the note stays empty.
  const std::string note = JournalRating(rating) ? YourRatingLine(rating) : "";
  if (Ws().ShowHelpWindow(window, path, note)) return;
  const std::string address = "file:" + path;
  if (Ws().StartProcess(HelpViewer, address) || Ws().StartProcess(HelpBrowser, address)) return;
  // Help that does nothing would leave the user guessing.
  ShowNotice(window, "Help", "The help page cannot be shown. It is the file\r\n" + path);
}
