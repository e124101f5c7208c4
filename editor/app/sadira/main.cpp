// sadira: the editor of the router database.
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/model/families/stravel/StravelHelperDefinitionsSource.h"
#include "editor/model/families/stravel/StravelSignalTypes.h"
#include "editor/model/panels/PindralPanelConfigFiles.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "editor/ui/panels/NX_GPIPanelErrors.h"
#include "editor/ui/panels/PanelTransferDialogs.h"
#include "editor/ui/paneledit/buttons/NX_EditCommandButton.h"
#include "editor/ui/paneledit/buttons/NX_EditSalvoButton.h"
#include "editor/ui/paneledit/buttons/NX_ParametricButnEdit.h"
#include "editor/app/mainwnd/MainWindows.h"
#include "editor/app/shell/ExportToCadrelDlg.h"
#include "editor/app/shell/NX_DatabaseTransferWnd.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"

namespace {
CSadiraApp theApp;

// The key editors of the button-function dialog reach the open document
// through these: its command list, its salvos and the control program's
// salvo editor, and
// the frames the parametric rules name.
void InstallKeyEditors() {
  CNX_EditButtonFuncWnd::RegisterParametricEditor(&CNX_ParametricButnEdit::Create);
  CNX_ParametricButnEdit::SetDeviceListSource([]() -> CNX_DeviceList* {
    CSadiraDoc* pDoc = theApp.GetActiveDocument();
    return pDoc ? pDoc->GetDeviceList() : nullptr;
  });
  CNX_EditCommandButton::SetCommandListAccess({
      []() -> CNX_CommandList* {
        CSadiraDoc* pDoc = theApp.GetActiveDocument();
        return pDoc ? pDoc->GetCommandList() : nullptr;
      },
      [] {
        if (CSadiraDoc* pDoc = theApp.GetActiveDocument()) pDoc->SetModifiedFlag(TRUE);
      },
  });
  CNX_EditSalvoButton::SetSalvoEditing({
      [] {
        if (CSadiraDoc* pDoc = theApp.GetActiveDocument()) pDoc->ReloadLocalSalvos();
      },
      [](CWnd* pParent, const CNXSalvoMap& map, int nSalvoID) -> BOOL {
        CSadiraDoc* pDoc = theApp.GetActiveDocument();
        return pDoc ? pDoc->EditSalvoInControlProgram(pParent, map, nSalvoID) : FALSE;
      },
  });
}
}  // namespace

int main(int argc, char** argv) {
  // The model classes reach their windows through these: FTP transfers
  // with progress, the panel file error lists and the panels' file sends.
  InstallFtpTransferDialog();
  InstallPanelFileErrorDialogs();
  InstallPanelTransferDialogs();
  // Old Stravel frame records take their card descriptions from the module
  // definitions beside the editor.
  InstallStravelModuleDefinitions();
  // The router personality's main window in place of the start view.
  InstallMainWindows();
  // Backup and Restore of the File menu.
  InstallDatabaseBackupCommands();
  InstallKeyEditors();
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
