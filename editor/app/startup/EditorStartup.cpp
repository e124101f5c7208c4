#include "editor/app/startup/EditorStartup.h"

#include "editor/app/mainwnd/MainWindows.h"
#include "editor/app/shell/ExportToCadrelDlg.h"
#include "editor/app/shell/NX_DatabaseTransferWnd.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/comm/poll/NX_AltrivonPollOperations.h"
#include "editor/comm/poll/MorvessaPollOperations.h"
#include "editor/comm/poll/NX_MasterControlPollOperations.h"
#include "editor/comm/poll/PindralPollOperations.h"
#include "editor/comm/poll/StravelPollOperations.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/stravel/StravelHelperDefinitionsSource.h"
#include "editor/model/families/stravel/StravelNamesExport.h"
#include "editor/model/families/stravel/StravelSignalTypes.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/panels/PindralPanelConfigFiles.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "editor/ui/devicecomm/NameSyncCommands.h"
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"
#include "editor/ui/devices/FrameTypeHotSpotPicture.h"
#include "editor/ui/families/altrivon/AltrivonCopyWarning.h"
#include "editor/ui/families/altrivon/edit/FrameSheetEditing.h"
#include "editor/ui/families/altrivon/add/AltrivonAddEditing.h"
#include "editor/ui/families/altrivon/add/NX_AddAltrivonChooseSize.h"
#include "editor/ui/families/altrivon/edit/NX_EditAltrivonFrameMain.h"
#include "editor/ui/families/morvessa/MorvessaUserSyncWnd.h"
#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/ui/families/pindral/PindralGatewayEditing.h"
#include "editor/ui/families/pindral/WebPanelNameDlg.h"
#include "editor/ui/families/pindral/PindralTransferDialogs.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "editor/ui/frames/NonAltrivonFrameEditing.h"
#include "editor/ui/framepages/FramePageSupport.h"
#include "editor/ui/logicaldb/EditLevels.h"
#include "editor/ui/logicaldb/LogicalDatabaseSheetCommand.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/buttons/NX_EditCommandButton.h"
#include "editor/ui/paneledit/buttons/NX_EditSalvoButton.h"
#include "editor/ui/paneledit/buttons/NX_ParametricButnEdit.h"
#include "editor/ui/paneledit/aba/ABAPanelEditing.h"
#include "editor/ui/paneledit/aba/AddPanelSheet.h"
#include "editor/ui/paneledit/aba/SoftPanelDialogs.h"
#include "editor/ui/paneledit/aba/VestraABAPanelEditing.h"
#include "editor/ui/paneledit/keypanels/KeyPanelEditing.h"
#include "editor/ui/paneledit/xylcd/CopyPanels.h"
#include "editor/ui/paneledit/xylcd/XYPanelEditing.h"
#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"
#include "editor/ui/panels/NX_GPIPanelErrors.h"
#include "editor/ui/panels/PanelTransferDialogs.h"
#include "editor/ui/tielines/CombinerSystemReport.h"
#include "platform/ui/View.h"


namespace {
// The open document of the running editor; nullptr before its start and
// without a document.
CSadiraDoc* ActiveDocument() {
  CSadiraApp* pApp = GetSadiraApp();
  return pApp ? pApp->GetActiveDocument() : nullptr;
}

// The open document's device list; nullptr without a document.
CNX_DeviceList* ActiveDeviceList() {
  CSadiraDoc* pDoc = ActiveDocument();
  return pDoc ? pDoc->GetDeviceList() : nullptr;
}

// The open document's router image grows to its devices' matrices.
void FitRouterImageToActiveDevices() {
  CSadiraDoc* pDoc = ActiveDocument();
  if (CNX_DeviceList* pList = pDoc ? pDoc->GetDeviceList() : nullptr) pDoc->FitRouterImageToDevices(*pList);
}

// The key editors of the button-function dialog reach the open document
// through these: its command list, its salvos and the control program's
// salvo editor, and
// the frames the parametric rules name.
void InstallKeyEditors() {
  CNX_EditButtonFuncWnd::RegisterParametricEditor(&CNX_ParametricButnEdit::Create);
  CNX_ParametricButnEdit::SetDeviceListSource(&ActiveDeviceList);
  CNX_EditCommandButton::SetCommandListAccess({
      []() -> CNX_CommandList* {
        CSadiraDoc* pDoc = ActiveDocument();
        return pDoc ? pDoc->GetCommandList() : nullptr;
      },
      [] {
        if (CSadiraDoc* pDoc = ActiveDocument()) pDoc->SetModifiedFlag(TRUE);
      },
  });
  CNX_EditSalvoButton::SetSalvoEditing({
      [] {
        if (CSadiraDoc* pDoc = ActiveDocument()) pDoc->ReloadLocalSalvos();
      },
      [](CWnd* pParent, const CNXSalvoMap& map, int nSalvoID) -> BOOL {
        CSadiraDoc* pDoc = ActiveDocument();
        return pDoc ? pDoc->EditSalvoInControlProgram(pParent, map, nSalvoID) : FALSE;
      },
  });
}

// The device editors reach the open document through these two.
void MarkActiveDocumentModified() {
  if (CSadiraDoc* pDoc = ActiveDocument()) pDoc->SetModifiedFlag(TRUE);
}
void SetActiveDeviceStatus(int nDeviceID, int nStatus, int nFlag) {
  CSadiraDoc* pDoc = ActiveDocument();
  if (CNX_DeviceList* pList = pDoc ? pDoc->GetDeviceList() : nullptr) pList->SetDeviceStatus(nDeviceID, nStatus, nFlag);
}

// The master-control devices reach the open document through these: its
// device list (a frame's buddy panel), its first view (the parent of their
// connections), its modified flag and the devices' poll status; the poll
// reads master-control frames over their own channel.
void InstallMasterControlLink() {
  RegisterMasterControlPollOperations();
  CNX_MasterControlFrame::SetDeviceSequenceProvider([]() -> const CNX_DeviceSequence* {
    CSadiraDoc* pDoc = ActiveDocument();
    return pDoc ? pDoc->GetDeviceList() : nullptr;
  });
  CNX_MasterControlFrame::SetParentWindowProvider([]() -> CWnd* {
    CSadiraDoc* pDoc = ActiveDocument();
    return pDoc ? pDoc->GetFirstView() : nullptr;
  });
  InstallMasterControlPanelEditor({
      &MarkActiveDocumentModified,
      &SetActiveDeviceStatus,
  });
}

// The panel editor sheets reach the open document through these; the 12x2,
// SBA and single-unit ABA panels open in their sheets from the router window.
void InstallPanelEditors() {
  InstallPanelEditorAccess({
      []() -> bool {
        const CSadiraDoc* pDoc = ActiveDocument();
        return pDoc != nullptr && pDoc->IsDemoMode();
      },
      &MarkActiveDocumentModified,
      &ActiveDeviceList,
      []() -> CNX_ButtonColor* {
        CSadiraDoc* pDoc = ActiveDocument();
        return pDoc ? pDoc->GetButtonColors() : nullptr;
      },
      []() -> CPreferences* {
        CSadiraDoc* pDoc = ActiveDocument();
        return pDoc ? pDoc->GetPreferences() : nullptr;
      },
      [](LOGFONT& font) -> bool {
        const CSadiraDoc* pDoc = ActiveDocument();
        return pDoc != nullptr && pDoc->GetHardPanelFont(font);
      },
      []() -> int {
        const CSadiraDoc* pDoc = ActiveDocument();
        return pDoc ? pDoc->GetScreenSizeClass() : 3;
      },
  });
  InstallKeyPanelEditors();
  InstallXYPanelEditors();
  InstallCopyPanelsDialog();
  InstallABAPanelEditor();
  InstallVestraABAPanelEditor();
  InstallSoftPanelEditors();
  InstallAddPanelSheet();
}

// The frames of the smaller models are edited on the "Edit Frame" sheet;
// an adopted edit grows the open document's logical database.
void InstallFrameEditors() {
  InstallNonAltrivonFrameEditors({
      &MarkActiveDocumentModified,
      &SetActiveDeviceStatus,
      &FitRouterImageToActiveDevices,
  });
}

// Altrivon and Morvessa frames are edited on the "Edit Frame" sheet in the
// layout of the document's screen-size class.
void InstallAltrivonFrameSheet() {
  FrameSheetEditAccess access;
  access.getDeviceList = &ActiveDeviceList;
  access.setModified = &MarkActiveDocumentModified;
  access.fitRouterImageToDevices = &FitRouterImageToActiveDevices;
  access.refreshViews = [] {
    if (CSadiraDoc* pDoc = ActiveDocument()) pDoc->UpdateAllViews(nullptr);
  };
  access.getScreenSizeClass = []() -> int {
    const CSadiraDoc* pDoc = ActiveDocument();
    return pDoc ? pDoc->GetScreenSizeClass() : 3;
  };
  InstallFrameSheetEditors(access);
  // A new frame's sheet opens on the add wizard's "Frame Size" page.
  CNX_EditAltrivonFrameMain::SetFrameSizePageFactory(
      [](CNX_RouterFrame* pFrame) -> std::unique_ptr<CPropertyPage> {
        return std::make_unique<CNX_AddAltrivonChooseSize>(pFrame);
      });
}

// Stravel frames are edited on their sheet; an adopted edit marks the
// document modified and refreshes its views.
void InstallStravelEditor() {
  StravelFrameEditAccess access;
  access.getDeviceList = &ActiveDeviceList;
  access.setModified = &MarkActiveDocumentModified;
  access.refreshAfterEdit = [](CStravelRouter&) {
    CSadiraDoc* pDoc = ActiveDocument();
    if (!pDoc) return;
    // The router image grows to the frame's matrices.
    if (CNX_DeviceList* pList = pDoc->GetDeviceList()) pDoc->FitRouterImageToDevices(*pList);
    pDoc->UpdateAllViews(nullptr);
  };
  // The control page's "Protocols..." opens the gateway settings sheet.
  access.runProtocolSheet = &RunProtocolSettingsSheet;
  InstallStravelFrameEditor(access);
}

// Add router frame runs the add-frame wizard; a combiner system's Edit
// rebuilds its members in the open document.
void InstallAltrivonAdd() {
  AltrivonAddAccess access;
  access.getDeviceList = &ActiveDeviceList;
  access.setModified = &MarkActiveDocumentModified;
  access.setTieLinesChanged = [] {
    if (CSadiraDoc* pDoc = ActiveDocument()) pDoc->SetTieLinesChanged(TRUE);
  };
  access.fitRouterImageToDevices = &FitRouterImageToActiveDevices;
  access.refreshViews = [] {
    if (CSadiraDoc* pDoc = ActiveDocument()) pDoc->UpdateAllViews(nullptr);
  };
  InstallAltrivonAddEditing(access);
}

// The logical database's export as a names file, written without asking:
// one-based numbers, all sixteen levels. TRUE when it was written.
BOOL WriteNamesFile(LPCTSTR lpszDatabase, LPCTSTR lpszPath, int nLevels = 16) {
  CExportToCadrelDlg dlg(AfxGetMainWnd(), lpszDatabase, lpszPath, TRUE);
  dlg.SetZeroBased(0);
  dlg.SetLevelCount(nLevels);
  dlg.DoModal();
  return !dlg.HasFailed();
}
}  // namespace


void InstallEditorStartup() {
  // Once a process: the registries keep what the first call put in.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The model classes reach their windows through these: FTP transfers
  // with progress, the panel file error lists and the panels' file sends.
  InstallFtpTransferDialog();
  InstallPanelFileErrorDialogs();
  InstallPanelTransferDialogs();
  // Old Stravel frame records take their card descriptions from the module
  // definitions beside the editor.
  InstallStravelModuleDefinitions();
  // The device poll uploads Stravel frames, Pindral gateways and Morvessa
  // frames; a Morvessa upload merges the frame's web users in its window.
  RegisterStravelPollFamily();
  RegisterPindralPollFamily();
  RegisterMorvessaPollFamily();
  InstallMorvessaUserSyncWindow();
  // Our own web-user server keeps the web users and panels of gateways and
  // Morvessa frames; its prompts ask for new panel configurations.
  static CNX_LocalWebUserService webUsers;
  SetWebUserService(&webUsers);
  InstallWebPanelPrompts();
  // The router personality's main window in place of the start view.
  InstallMainWindows();
  // The router window's "Define Levels".
  logicalgrid::InstallLevelsCommand();
  // "Edit Logical Database" (Sources, Destinations, Categories, Indexes, Meshline).
  logicalgrid::InstallLogicalDatabaseSheet();
  // The combiner-system report at the end of a system poll.
  InstallCombinerSystemReport();
  // Backup and Restore of the File menu.
  InstallDatabaseBackupCommands();
  InstallKeyEditors();
  InstallMasterControlLink();
  // The poll reads Altrivon frames over their channel; their downloads send
  // the tie-line file through the file dialog.
  RegisterAltrivonPollOperations();
  InstallAltrivonCopyWarning([]() -> CPreferences* {
    CSadiraDoc* pDoc = ActiveDocument();
    return pDoc ? pDoc->GetPreferences() : nullptr;
  });
  InstallFrameEditors();
  InstallPanelEditors();
  InstallStravelEditor();
  InstallAltrivonFrameSheet();
  InstallAltrivonAdd();
  // The Altrivon and Morvessa frame pages check frame IDs against the
  // open document's devices.
  framepages::SetDeviceListSource(&ActiveDeviceList);
  // The picture of the frame models in "Add Router Frame".
  InstallFrameTypePicture();
  // The settings panes the ABA panels' window definitions make.
  CNX_EditWindowDefinitionWnd::InstallEditors();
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
  CPanelTransferDialogs::SetNamesFileWriter(
      [](LPCTSTR lpszDatabase, LPCTSTR lpszPath) { WriteNamesFile(lpszDatabase, lpszPath); });
  // The same export is the names file a Stravel download sends; where the
  // frame takes no salvos the preference "ExportSalvos" is off meanwhile.
  SetStravelNamesExporter([](LPCTSTR lpszPath, BOOL, BOOL bSalvos) -> BOOL {
    CSadiraDoc* pDoc = ActiveDocument();
    CPreferences* pPrefs = pDoc != nullptr ? pDoc->GetPreferences() : nullptr;
    const int nSaved = pPrefs != nullptr ? pPrefs->GetExportSalvos() : 0;
    if (pPrefs != nullptr && !bSalvos) pPrefs->SetExportSalvos(0);
    const BOOL bWritten = WriteNamesFile(GetEditorContext().GetDatabasePath(), lpszPath);
    if (pPrefs != nullptr) pPrefs->SetExportSalvos(nSaved);
    return bWritten;
  });
  // The name synchronisation of the router window (command 625) writes the
  // names files with 16 and with 8 levels.
  namesync::InstallNameSyncCommands();
  CNameSyncConfigDlg::SetNamesFileWriter([](LPCTSTR lpszPath, int nLevels) -> BOOL {
    return WriteNamesFile(GetEditorContext().GetDatabasePath(), lpszPath, nLevels);
  });
  // The gateways' and Morvessa frames' downloads: their link transfers, and
  // the same export with the level count of the device's firmware.
  InstallPindralTransferDialogs();
  CPindralTransferDialogs::SetNamesFileWriter([](LPCTSTR lpszPath, int nLevelCount) -> BOOL {
    return WriteNamesFile(GetEditorContext().GetDatabasePath(), lpszPath, nLevelCount);
  });
  // The owners of the name servers a names configuration lists are the
  // open database's devices.
  CPanelTransferDialogs::SetDeviceListSource(&ActiveDeviceList);
  CPindralTransferDialogs::SetDeviceListSource(&ActiveDeviceList);
  // "Add &Pindral" and the gateways' Edit on the configuration sheet.
  InstallPindralGatewayEditing({
      &ActiveDeviceList,
      &MarkActiveDocumentModified,
      &FitRouterImageToActiveDevices,
  });
}
