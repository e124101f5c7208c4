/*
 * Registers the router form's dialog template and hands the application its callbacks: a view
 * maker, the work-folder deleters, the backup, restore and printer setup commands, and the grids'
 * print handler. InstallMainWindows registers the forms before it installs the maker that opens
 * windows on them, then fills the deleter table. InstallDatabaseBackupCommands stands apart and
 * needs the application object to exist. No window opens during installation; the lambdas run
 * later, when a view, a deletion or a command calls for them.
 */
#include "editor/app/mainwnd/MainWindows.h"

#include "editor/app/mainwnd/MainWindow.h"
#include "editor/app/mainwnd/NX_BackupDatabase.h"
#include "editor/app/mainwnd/NX_CommonMainWnd.h"
#include "editor/app/mainwnd/NX_PrintQuillonDatabase.h"
#include "editor/app/mainwnd/NX_RestoreDatabase.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/PersonalityView.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/utilities/SadiraCommandLine.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/ui/logicaldb/LogicalGridHooks.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceTable.h"

namespace {

// The router window's form, in dialog units: "Router Definition" on the
// left, "Downloadable Devices" on the right. The layout manager places the
// controls it knows by their rules when the form is resized.
DialogTemplate RouterFormTemplate() {
  using namespace dlg;
  using W = CNX_TessalineMainWnd;
  const DWORD list = LVS_REPORT | LVS_NOSORTHEADER | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP;
  const DWORD tree = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER;
  return DialogTemplate{
      W::IDD,
      "",
      467,
      258,
      WS_CHILD,
      {
          GROUPBOX("Router Definition", W::IDC_ROUTER_DEFINITION, 5, 0, 118, 176),
          GROUPBOX("Levels", W::IDC_LEVELS_GROUP, 9, 9, 109, 102),
          CONTROL("", W::IDC_LEVEL_LIST, WC_LISTVIEW, list, 14, 20, 100, 67),
          PUSHBUTTON("Define Levels...", W::IDC_DEFINE_LEVELS, 14, 91, 100, 14),
          PUSHBUTTON("Sources...", W::IDC_SOURCES, 14, 118, 100, 14),
          PUSHBUTTON("Destinations...", W::IDC_DESTINATIONS, 14, 137, 100, 14),
          PUSHBUTTON("Meshline...", W::IDC_MESHLINE, 14, 156, 100, 14),
          PUSHBUTTON("User Administration...", W::IDC_USER_ADMINISTRATION, 14, 2, 100, 14).Hidden(),
          GROUPBOX("Router Name", W::IDC_ROUTER_NAME_GROUP, 5, 224, 118, 28),
          EDITTEXT(CNX_CommonMainWnd::IDC_ROUTER_NAME, 14, 234, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          GROUPBOX("Downloadable Devices", W::IDC_DEVICES_GROUP, 130, 0, 331, 231),
          CONTROL("", W::IDC_TREE_PLACEHOLDER, WC_TREEVIEW, tree, 137, 12, 318, 209),
          PUSHBUTTON("Discovery", W::IDC_DISCOVERY, 130, 238, 50, 14),
          PUSHBUTTON("Poll", W::IDC_POLL, 185, 238, 45, 14),
          PUSHBUTTON("Download", W::IDC_DOWNLOAD, 235, 238, 60, 14),
          PUSHBUTTON("Edit", W::IDC_EDIT, 300, 238, 45, 14),
          PUSHBUTTON("Add", W::IDC_ADD, 350, 238, 50, 14),
          PUSHBUTTON("Delete", W::IDC_DELETE, 405, 238, 56, 14),
      }};
}

}  // namespace

// InstallMainWindows calls this too, so a direct call before or after it is harmless: the static
// flag lets the first call through and turns later ones into no-ops, which keeps the forms from
// being added to the table twice.
void RegisterMainWindowResources() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  CResourceTable::Get().AddDialog(RouterFormTemplate());
  CMainWindow::RegisterForms();
}

void InstallMainWindows() {
  RegisterMainWindowResources();
  // The maker picks the window by personality and returns null for one it does not know, so the
  // caller must cope with getting no view.
  InstallPersonalityViewMaker(
      [](CMainFrame& frame, CSadiraDoc& document, int nPersonality) -> std::unique_ptr<CView> {
        if (nPersonality == kDatabaseEditor)
          return CMainWindow::Create(CMainWindow::IDD_DATABASE_EDITOR, &frame, &document);
        if (nPersonality == kQuillon) return CMainWindow::Create(CMainWindow::IDD_PANELS, &frame, &document);
        // Two personalities share the router window. The workstation one passes this test because
        // its second half is false, and goes on to Create; a personality that matches neither
        // constant leaves with null.
        if (nPersonality != kTessaline && nPersonality != kTessalineWorkstation) return nullptr;
        return CNX_TessalineMainWnd::Create(&frame, &document);
      });
  InstallWorkFolderDeleters();
}

void InstallWorkFolderDeleters() {
  // Taken by reference: the entries have to land in the shared table, not in a local copy. Each is
  // keyed by the device's type code.
  auto& deleters = CNX_RouterWindowFlows::Get().workFolderDeleters;
  deleters[CPindralGateway::kTypeCode] = [](CNX_DownloadableDevice& device) {
    // The slot receives the base device type, so the cast confirms the class; a device of another
    // class under this code is left alone.
    if (auto* gateway = dynamic_cast<CPindralGateway*>(&device)) gateway->DeleteWorkFolder();
  };
  deleters[CNX_MorvessaRouter::kTypeCode] = [](CNX_DownloadableDevice& device) {
    if (auto* frame = dynamic_cast<CNX_MorvessaRouter*>(&device)) frame->DeleteVistrelWorkFolder();
  };
}

void InstallDatabaseBackupCommands() {
  CSadiraApp* app = GetSadiraApp();
  // Without an application nothing is installed, the grids' print handler included, so this has to
  // run after the application object is created.
  if (!app) return;
  // The lambda keeps the application pointer and reads m_pMainWnd when the command runs, so the
  // main window need not exist yet at installation.
  app->InstallCommand(ID_BACKUP_DATABASE, [app] {
    CNX_BackupDatabase dlg(app->m_pMainWnd);
    dlg.DoModal();
  });
  app->InstallCommand(ID_RESTORE_DATABASE, [app] {
    CNX_RestoreDatabase dlg(app->m_pMainWnd);
    dlg.DoModal();
    CSadiraDoc* doc = app->GetActiveDocument();
    // Reopens when the restore reported 1 and wrote over the file that is open now, since the
    // document in memory no longer matches the disk. A restore to some other path leaves the open
    // document as it is.
    if (dlg.GetResult() == 1 && doc && dlg.GetTargetPath() == doc->GetPathName()) app->ReopenDatabase(dlg.GetTargetPath());
  });
  // The logical grids' Print Database: the dialog on the grid's image and
  // the database's devices.
  logicalgrid::SetPrintHandler([](CWnd* pParent, CRouterImage* pImage, const ILevelComponentSource* pDevices) {
    if (!pImage) return;
    // An empty list stands in when the source is null or is not a device list. It lives on this
    // stack frame, which outlasts the modal dialog that holds its address.
    const CNX_DeviceList none;
    const auto* devices = dynamic_cast<const CNX_DeviceList*>(pDevices);
    CNX_PrintQuillonDatabase dlg(pParent, pImage, devices ? devices : &none);
    dlg.DoModal();
  });
  // The framework's print setup: the printer dialog in its setup form.
  app->InstallCommand(ID_FILE_PRINT_SETUP, [app] {
    CPrintDialog dlg(TRUE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                     app->m_pMainWnd);
    dlg.DoModal();
  });
}
