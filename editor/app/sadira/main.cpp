// sadira: the editor of the router database.
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/model/families/stravel/StravelHelperDefinitionsSource.h"
#include "editor/model/families/stravel/StravelSignalTypes.h"
#include "editor/model/panels/PindralPanelConfigFiles.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "editor/ui/panels/NX_GPIPanelErrors.h"
#include "editor/ui/panels/PanelTransferDialogs.h"
#include "editor/app/shell/ExportToCadrelDlg.h"
#include "editor/app/shell/NX_DatabaseTransferWnd.h"
#include "editor/app/shell/SadiraApp.h"

namespace {
CSadiraApp theApp;
}

int main(int argc, char** argv) {
  // The model classes reach their windows through these: FTP transfers
  // with progress, the panel file error lists and the panels' file sends.
  InstallFtpTransferDialog();
  InstallPanelFileErrorDialogs();
  InstallPanelTransferDialogs();
  // Old Stravel frame records take their card descriptions from the module
  // definitions beside the editor.
  InstallStravelModuleDefinitions();
  // The hard panels' system configuration and DB-sync files, in the gateway
  // family's formats.
  InstallPindralPanelConfigFiles();
  // The gateways' matrix maps give their matrices the Stravel signal types.
  InstallStravelSignalTypes();
  // The animations of the progress windows: the database transfer and the
  // device search.
  CNX_DatabaseTransferWnd::RegisterResources();
  CNX_PollProgressWnd::RegisterResources();
  // The name mapping file a panel takes is the logical database's export,
  // written without asking: one-based numbers, all sixteen levels.
  CPanelTransferDialogs::SetNamesFileWriter([](LPCTSTR lpszDatabase, LPCTSTR lpszPath) {
    CExportToCadrelDlg dlg(AfxGetMainWnd(), lpszDatabase, lpszPath, TRUE);
    dlg.SetZeroBased(0);
    dlg.SetLevelCount(16);
    dlg.DoModal();
  });
  return AfxWinMain(argc, argv);
}
