// lumbrix: creates or edits one panel file of the control program, makes
// its launchers and starts the control program with it.
#include "platform/core/CommandLine.h"
#include "platform/core/Process.h"
#include "platform/ui/WinApp.h"
#include "wizard/ui/LumbrixApp.h"

namespace {
CLumbrixApp theApp;

// The command line as the application object reads it.
constexpr char kUsage[] =
    "Usage: lumbrix [<panel>.pan | <database>.da4]\n"
    "\n"
    "  <panel>.pan     the panel file to edit: the wizard opens at its first step with it read\n"
    "  <database>.da4  the database of a new panel: the wizard opens at its second step\n"
    "  (nothing)       the wizard opens at its welcome page\n";
}  // namespace

int main(int argc, char** argv) {
  if (PrintUsageIfAsked(argc, argv, kUsage)) return 0;
  EndOnTerminationAsOnExit();
  return AfxWinMain(argc, argv);
}
