// sadira: the editor of the router database.
#include "editor/devicecomm/ui/FTPDialog.h"
#include "editor/panels/ui/NX_GPIPanelErrors.h"
#include "editor/panels/ui/PanelTransferDialogs.h"
#include "editor/shell/ui/SadiraApp.h"

namespace {
CSadiraApp theApp;
}

int main(int argc, char** argv) {
  // The model classes reach their windows through these: FTP transfers
  // with progress, the panel file error lists and the panels' file sends.
  InstallFtpTransferDialog();
  InstallPanelFileErrorDialogs();
  InstallPanelTransferDialogs();
  return AfxWinMain(argc, argv);
}
