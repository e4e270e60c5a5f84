#include "ui/show_help.h"

namespace {

constexpr const char* PathSeparators = "/\\";

}  // namespace

std::string HelpAddress(const std::string& programPath) {
  const size_t separator = programPath.find_last_of(PathSeparators);
  const std::string folder = separator == std::string::npos ? "" : programPath.substr(0, separator + 1);
  return "file:" + folder + HelpFileName;
}

void ShowHelp(WindowHandle) {
  const std::string address = HelpAddress(Ws().ProgramPath());
  // Neither viewer starting is not reported.
  if (!Ws().StartProcess(HelpViewer, address)) Ws().StartProcess(HelpBrowser, address);
}
