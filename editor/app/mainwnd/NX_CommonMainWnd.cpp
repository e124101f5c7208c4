#include "editor/app/mainwnd/NX_CommonMainWnd.h"

#include <algorithm>

#include "common/NXTag.h"
#include "common/RouterImage.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/app/mainwnd/NX_PrintQuillonDatabase.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/ui/devicecomm/NX_DownloadDevice.h"
#include "editor/ui/panels/PollReport.h"
#include "platform/core/Paths.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ResourceTable.h"

IMPLEMENT_DYNAMIC(CNX_CommonMainWnd, CFormView)

namespace {

constexpr const char* kErrorsOnly =
    "The Router Database has %d Error(s). You must correct all Errors before you can download any Devices. ";
constexpr const char* kErrorsAndWarnings =
    "The Router Database has %d Error(s) and %d Warning(s). You must correct all Errors before you can download any "
    "Devices. ";

}  // namespace

CNX_CommonMainWnd::CNX_CommonMainWnd() : CNX_CommonMainWnd(kDefaultTemplate) {}

CNX_CommonMainWnd::CNX_CommonMainWnd(UINT nIDTemplate) : CFormView(nIDTemplate) {
  MapControl(EN_CHANGE, IDC_ROUTER_NAME, &CNX_CommonMainWnd::OnRouterNameChanged);
  MapCommand(ID_FILE_PRINT, &CNX_CommonMainWnd::OnFilePrint);
  MapUpdateUI(ID_FILE_PRINT, std::function<void(CCmdUI*)>([](CCmdUI* ui) { ui->Enable(!IsEditorOpen()); }));
}

CNX_CommonMainWnd::~CNX_CommonMainWnd() = default;

BOOL CNX_CommonMainWnd::CreateMainView(CWnd* pParent, CSadiraDoc* pDocument) {
  if (pDocument) pDocument->AddView(this);
  CRect rc(0, 0, 100, 100);
  if (pParent) pParent->GetClientRect(&rc);
  return CreateForm(pParent, rc, 0xE900);
}

CSadiraDoc* CNX_CommonMainWnd::GetSadiraDoc() const { return static_cast<CSadiraDoc*>(GetDocument()); }

CSadiraApp* CNX_CommonMainWnd::App() { return GetSadiraApp(); }

BOOL CNX_CommonMainWnd::IsEditorOpen() { return App() && App()->m_bBusy ? TRUE : FALSE; }

BOOL CNX_CommonMainWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == 0) {
    switch (LOWORD(wParam)) {
      case 169: case 139: case 284: case 339: case 32825:
        if (!IsEditorOpen()) EditLogicalDatabase(LOWORD(wParam));
        return TRUE;
      case 170:
        // The level dialog is each window's own.
        return TRUE;
      default: break;
    }
  }
  return CFormView::OnCommand(wParam, lParam);
}

CNX_CommonMainWnd::LogicalDatabaseCopies::LogicalDatabaseCopies() = default;
CNX_CommonMainWnd::LogicalDatabaseCopies::~LogicalDatabaseCopies() = default;

BOOL CNX_CommonMainWnd::IsLogicalDatabaseCommand(UINT nID) {
  return nID == 169 || nID == 139 || nID == 284 || nID == 339 || nID == 32825 ? TRUE : FALSE;
}

BOOL CNX_CommonMainWnd::IsLogicalDatabaseSheetAvailable() {
  return CNX_RouterWindowFlows::Get().editLogicalDatabase ? TRUE : FALSE;
}

void CNX_CommonMainWnd::KeepMasterControlMembers(const CNX_DeviceList& original, CNX_DeviceList& copy) {
  original.WalkDevices([&](CNX_DownloadableDevice* device) {
    const auto* system = dynamic_cast<const CNX_VestraMasterControlFrameSystem*>(device);
    if (!system) return true;
    if (auto* kept = dynamic_cast<CNX_VestraMasterControlFrameSystem*>(copy.FindDeviceByID(system->GetDeviceID()))) {
      kept->SetFrameDeviceId(system->GetFrameDeviceId());
      kept->SetPanelDeviceId(system->GetPanelDeviceId());
    }
    return true;
  });
}

int CNX_CommonMainWnd::RunLogicalDatabaseSheet(UINT nID, LogicalDatabaseCopies& copies, BOOL bStravelNumbering) {
  CSadiraDoc* doc = GetSadiraDoc();
  const auto& open = CNX_RouterWindowFlows::Get().editLogicalDatabase;
  if (!doc || !open || !doc->GetRouterImage() || !doc->GetDeviceList()) return -1;
  copies.pImage = std::make_unique<CRouterImage>(*doc->GetRouterImage());
  copies.pDevices = std::make_unique<CNX_DeviceList>(*doc->GetDeviceList());
  KeepMasterControlMembers(*doc->GetDeviceList(), *copies.pDevices);
  copies.pErrors = doc->GetErrors() ? std::make_unique<CNX_LogicalDatabaseErrors>(*doc->GetErrors())
                                    : std::make_unique<CNX_LogicalDatabaseErrors>();
  copies.pErrors->SetRouterImage(copies.pImage.get());
  copies.nSources = doc->GetRouterImage()->GetSourceCount();
  copies.nDestinations = doc->GetRouterImage()->GetDestinationCount();
  if (bStravelNumbering) copies.pDevices->ForEachStravelRouter(1);

  CNX_RouterWindowFlows::LogicalDatabaseEdit edit;
  edit.pParent = this;
  edit.pImage = copies.pImage.get();
  edit.pDevices = copies.pDevices.get();
  edit.pErrors = copies.pErrors.get();
  edit.strPreferencesPath = GetEditLogPath();
  switch (nID) {
    case 169: edit.nStartPage = 0; break;
    case 139: edit.nStartPage = 2; break;
    case 284: edit.nStartPage = 3; break;
    case 339: edit.nStartPage = 4; break;
    case 32825: edit.nStartPage = 5; break;
    default: edit.nStartPage = 7; break;
  }
  edit.nScreenSizeClass = doc->GetScreenSizeClass();
  edit.pIcons = doc->GetIconsManager();
  edit.iconsChanged = [doc] { doc->SetModifiedFlag(TRUE); };
  edit.resetIcons = [doc] {
    doc->ResetIcons();
    return doc->GetIconsManager();
  };
  CSadiraApp* app = App();
  if (app) app->m_bBusy = TRUE;
  const int result = open(edit);
  if (app) app->m_bBusy = FALSE;
  if (bStravelNumbering) copies.pDevices->ForEachStravelRouter(0);
  return result;
}

void CNX_CommonMainWnd::EditLogicalDatabase(UINT nID) {
  LogicalDatabaseCopies copies;
  // The Stravel frames number their ports absolutely here too, as in the
  // router window's sheet and the print: one database, one set of numbers.
  if (RunLogicalDatabaseSheet(nID, copies, TRUE) != IDOK) return;
  CSadiraDoc* doc = GetSadiraDoc();
  CRouterImage* image = doc->GetRouterImage();
  // Whether the sheet changed the devices is decided before the image is
  // taken over: what that marks on the document's devices (new names
  // checksums, "Needs Download") is not an edit to undo with the copy.
  const BOOL devicesChanged = *copies.pDevices != *doc->GetDeviceList();
  if (*copies.pImage != *image) {
    *image = *copies.pImage;
    doc->PushDefinitions();
    doc->SetModifiedFlag(TRUE);
    RefreshAfterEdit();
    RefreshDevices();
    if (image->GetSourceCount() < copies.nSources || image->GetDestinationCount() < copies.nDestinations)
      TrimPanelsToDatabase();
  }
  if (CNX_LogicalDatabaseErrors* errors = doc->GetErrors(); errors && *copies.pErrors != *errors) {
    *errors = *copies.pErrors;
    errors->SetRouterImage(image);
  }
  if (devicesChanged) {
    *doc->GetDeviceList() = *copies.pDevices;
    KeepMasterControlMembers(*copies.pDevices, *doc->GetDeviceList());
    RefreshAfterEdit();
    RefreshDevices();
    doc->SetModifiedFlag(TRUE);
  }
}

// The print works on a copy of the device list whose Stravel frames number
// their ports absolutely, as the whole-database operations do.
void CNX_CommonMainWnd::OnFilePrint() {
  if (IsEditorOpen()) return;
  CSadiraDoc* doc = GetSadiraDoc();
  if (!doc || !doc->GetRouterImage() || !doc->GetDeviceList()) return;
  CNX_DeviceList devices(*doc->GetDeviceList());
  devices.ForEachStravelRouter(1);
  CNX_PrintQuillonDatabase dlg(this, doc->GetRouterImage(), &devices);
  dlg.DoModal();
}

BOOL CNX_CommonMainWnd::CheckDatabaseBeforeDownload(BOOL bShowMessage) {
  const CSadiraDoc* doc = GetSadiraDoc();
  const CNX_LogicalDatabaseErrors* errors = doc ? doc->GetErrors() : nullptr;
  const int nErrors = errors ? errors->GetErrorCount() : 0;
  const int nWarnings = errors ? errors->GetWarningCount() : 0;
  if (bShowMessage && nErrors > 0) AfxMessageBox(DownloadRefusalText(nErrors, nWarnings), MB_OK);
  return nErrors == 0 ? TRUE : FALSE;
}

CString CNX_CommonMainWnd::DownloadRefusalText(int nErrors, int nWarnings) {
  CString text;
  if (nWarnings > 0) text.Format(kErrorsAndWarnings, nErrors, nWarnings);
  else text.Format(kErrorsOnly, nErrors);
  return text;
}

void CNX_CommonMainWnd::ShowPanelChannelError(int nResult) {
  // The download dialog's channel speaks the same strings; it leaves the
  // codes at and above 0 alone, which here are internal errors too.
  if (nResult < 0) {
    CNX_DownloadDevice::ShowConnectError(nResult);
    return;
  }
  CNX_DownloadDevice::AddStrings();
  AfxMessageBox(AfxLoadString(IDS_PANELS_INTERNAL), MB_OK | MB_ICONSTOP);
}

void CNX_CommonMainWnd::PollPanels() {
  CSadiraDoc* doc = GetSadiraDoc();
  if (!doc || !doc->GetDeviceList()) return;
  CPanelInterface channel(this);
  const int nResult = channel.Connect(nullptr);
  if (nResult < 0) {
    ShowPanelChannelError(nResult);
    return;
  }
  CNXTag addresses;
  if (addresses.Create(CPanelPollTable::kAddressCount) < 0) {
    ShowMemoryErrorMessage();
    channel.DetachFromEngine();
    return;
  }
  CPanelPollTable table;
  {
    CPollReport report(&channel, &table, &addresses, doc->GetDeviceList(), doc, this);
    report.DoModal();
  }
  channel.DetachFromEngine();
}

void CNX_CommonMainWnd::TrimPanelsToDatabase() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices) return;
  POSITION pos = devices->GetFirstPanelPosition();
  while (CControlPanel* panel = devices->GetNextPanel(pos)) panel->TrimToDatabase();
}

CString CNX_CommonMainWnd::GetEditLogPath() { return GetProgramDir() + "/editlog.prf"; }

void CNX_CommonMainWnd::OnRouterNameChanged() {
  CSadiraDoc* doc = GetSadiraDoc();
  if (!doc) return;
  CWnd* field = GetDlgItem(IDC_ROUTER_NAME);
  if (!field) return;
  char name[kRouterNameLength + 1] = "";
  field->GetWindowText(name, kRouterNameLength + 1);
  doc->SetSystemName(name);
}

void CNX_CommonMainWnd::FitFrameToForm() {
  CFrameWnd* frame = GetParentFrame();
  const DialogTemplate* tmpl = CResourceTable::Get().FindDialog(GetTemplateId());
  if (!frame || !tmpl) return;
  frame->RecalcLayout();
  // The frame grows or shrinks to hold the form at its own size, within the
  // screen, and is centred on it.
  const CRect form = MapDialogUnits(CRect(0, 0, tmpl->cx, tmpl->cy), TemplateBaseUnits(*tmpl));
  // The frame's client area is what its bars leave for the view.
  CRect frameRect, client;
  frame->GetWindowRect(&frameRect);
  frame->GetClientRect(&client);
  const int extraX = frameRect.Width() - client.Width();
  const int extraY = frameRect.Height() - client.Height();
  const int screenX = GetSystemMetrics(SM_CXSCREEN), screenY = GetSystemMetrics(SM_CYSCREEN);
  const int workY = GetSystemMetrics(SM_CYMAXIMIZED);
  const int width = std::min(form.Width() + extraX, screenX);
  const int height = std::min(form.Height() + extraY, screenY);
  const int x = std::max(0, (screenX - width) / 2);
  const int y = std::max(0, std::min((workY - height) / 2, screenY - height));
  frame->MoveWindow(x, y, width, height);
}
