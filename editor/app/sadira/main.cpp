// sadira: the editor of the router database.
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/startup/EditorStartup.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Process.h"

namespace {
// Starts the editor: a request for usage is answered at once, and otherwise the startup hooks are
// installed and AfxWinMain runs the application, its result becoming the exit code. The
// application object is global because it has to exist before AfxWinMain looks for it.
CSadiraApp theApp;

// The command line as the application object reads it.
constexpr char kUsage[] =
    "Usage: sadira [<database>.da4] [/ACTION action=arg ...] [/COMM action=arg ...]\n"
    "              [/WINDOW windowstate] [/CLOSE] [/TRV action=arg ...]\n"
    "\n"
    "  <database>.da4       the router database to open: every argument that is not a switch\n"
    "  /ACTION action=arg   poll, save, saveas, export=txt|xml (exportlevels=8 to 16)\n"
    "  /COMM action=arg     the router link: mode=serial|tcpip, port, baud, addr\n"
    "  /WINDOW windowstate  HIDE starts the editor hidden\n"
    "  /CLOSE               Close after execution\n"
    "  /TRV action=arg      the workstation's launch: operation, configname, viewname,\n"
    "                       configID, viewID, deviceID\n"
    "\n"
    "A switch begins with \"/\" or \"-\", in any case. \"$CADREL_HOME\" is replaced by that\n"
    "environment variable. The window that opens is the profile's choice (sadira.ini in\n"
    "~/.config/vantrel): [Preferences] Tessaline=1 the router window, Quillon=1 the panel\n"
    "list, neither the Database Editor.\n";
}  // namespace

int main(int argc, char** argv) {
  // Comes first, so asking for the usage text installs nothing and opens no window.
  if (PrintUsageIfAsked(argc, argv, kUsage)) return 0;
  EndOnTerminationAsOnExit();
  // Has to precede AfxWinMain, which returns only when the application has ended.
  InstallEditorStartup();
  return AfxWinMain(argc, argv);
}
