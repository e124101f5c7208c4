// pellum: the operators' control program.
#include "control/ui/RouterControlApp.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Process.h"

namespace {
CRouterControlApp theApp;

// The command line as the application object reads it.
constexpr char kUsage[] =
    "Usage: pellum [<panel>.pan]\n"
    "       pellum /pt <panel>.pan ES <salvo id>|N <caller window>\n"
    "\n"
    "  <panel>.pan  the panel file to open; without one, singlbus.PAN beside the program\n"
    "  /pt          the salvo editor on the panel file: the salvo with that id, or N for a\n"
    "               new salvo, telling the caller window (a decimal handle) which one it edits\n";
}  // namespace

int main(int argc, char** argv) {
  if (PrintUsageIfAsked(argc, argv, kUsage)) return 0;
  EndOnTerminationAsOnExit();
  return AfxWinMain(argc, argv);
}
