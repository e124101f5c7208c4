#include "editor/ui/devicecomm/DiscoverDeviceDlg.h"

#include <cstring>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/base/support/NX_EditorContext.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(DiscoverDeviceDlg, CDialog)

namespace {

using D = DiscoverDeviceDlg;

constexpr LPCTSTR kFound = "Found Device";
constexpr LPCTSTR kNewlyDiscovered = "Newly Discovered Device";
constexpr LPCTSTR kMultiple = "Multiple Devices Same ID";
constexpr LPCTSTR kTypeMismatch = "Device Type Mismatch";
constexpr LPCTSTR kProblem = "Device Problem";
constexpr LPCTSTR kNotFound = "Not Found";
constexpr LPCTSTR kNoVersion = "---";
// Poll statuses of the discovered list.
constexpr int kStatusNew = 3;
constexpr int kStatusSeveral = 5;
// Devices that stand for a whole system or a master-control frame get no
// row of their own.
constexpr int kCombinerSystemType = 0x37;
constexpr int kVestraMasterControlSystemType = 0x39;
constexpr int kMasterControlFrameType = 0x33;

const DialogTemplate& DiscoveryTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      D::IDD, "Device Discovery", 386, 263, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          CONTROL("", D::IDC_DEVICES, WC_LISTVIEW,
                  LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 13, 17, 359, 209),
          DEFPUSHBUTTON("Add Newly Discovered", IDOK, 238, 231, 84, 16),
          PUSHBUTTON("Close", IDCANCEL, 324, 231, 50, 16),
      }};
  return t;
}

void OpenDiscoverHelp(UINT nTopic) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(nTopic, HH_HELP_CONTEXT);
}

// A 16-bit version word as its high and low byte.
CString VersionText(int nValue) {
  CString text;
  text.Format("%d.%2.2d", (nValue >> 8) & 0xFF, nValue & 0xFF);
  return text;
}

BOOL IsCombinerMember(const CNX_DownloadableDevice& device) {
  const auto* pFrame = dynamic_cast<const CNX_AltrivonFrame*>(&device);
  return pFrame != nullptr && pFrame->GetCombinerSystemID() >= 0;
}

// The discovered flag an added device starts with: devices whose discovery
// told everything there is to know start read.
int DiscoveredFlagFor(const CNX_DownloadableDevice& device) {
  const int nType = device.GetDeviceType();
  if (device.GetDeviceKind() == CNX_DownloadableDevice::kCategoryTranslator) return 0;
  if ((nType >= 0x00 && nType <= 0x11) || nType == 0x4C) return 0;  // XY panels
  if (nType >= 0x12 && nType <= 0x19) return 0;                      // GPI panels
  if (device.IsABAPanel()) {
    const auto* pPanel = dynamic_cast<const CControlPanel*>(&device);
    return pPanel != nullptr && pPanel->GetTransferMode() == 2 ? 1 : 0;
  }
  return 1;
}

// A discovered device of another type than the database's: for a panel, a
// type the poll accepts for the configured one is the same panel (a dual
// panel answers with the code of its single-bus sibling, and no answer names
// the dual model itself).
bool IsOtherType(const CNX_DownloadableDevice& configured, const CNX_DownloadableDevice& found) {
  const int nConfigured = configured.GetDeviceType();
  const int nFound = found.GetDeviceType();
  if (nFound == nConfigured) return false;
  return !(configured.IsControlPanel() && CNX_DevicePoll::IsCompatiblePanelType(nConfigured, nFound));
}

// The default key names an ABA panel made during the discovery could not
// enter into the database (the discovery adds nothing to it): an added
// panel takes them now, as a panel made anew does.
void TakeDefaultKeyNames(CNX_DownloadableDevice& device) {
  auto* pAba = dynamic_cast<CNX_ABAPanel*>(&device);
  if (pAba == nullptr) return;
  for (int n = 0; n < CNX_ABAPanel::kMaxCategoryKeys; ++n)
    if (pAba->GetKeyIndex(n) < 0 && pAba->GetDefaultIndexName(n) != nullptr) pAba->ClearKey(n);
}

}  // namespace

DiscoverDeviceDlg::DiscoverDeviceDlg(CWnd* pParent) : CDialog(DiscoveryTemplate(), pParent) {
  m_nIDHelp = kHelpTopic;
  MapMessage(WM_COMMANDHELP, &DiscoverDeviceDlg::OnCommandHelp);
}

DiscoverDeviceDlg::~DiscoverDeviceDlg() = default;

CListCtrl& DiscoverDeviceDlg::GetList() { return *static_cast<CListCtrl*>(GetDlgItem(IDC_DEVICES)); }

COLORREF DiscoverDeviceDlg::GetRowColor(LPCTSTR lpszStatus) {
  if (lpszStatus != nullptr && std::strcmp(lpszStatus, kFound) == 0) return kFoundColor;
  if (lpszStatus != nullptr && std::strcmp(lpszStatus, kNewlyDiscovered) == 0) return kNewColor;
  return kProblemColor;
}

int DiscoverDeviceDlg::RunDiscovery() {
  m_pDiscovered = std::make_unique<CNX_DeviceList>();
  CNX_DevicePoll poll(m_pDiscovered.get());
  auto pChannel = std::make_unique<CNX_DownloadableDeviceInterface>(this);
  pChannel->SetConnectionKind(m_nConnectionKind);
  pChannel->SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
  auto pProgress = std::make_unique<CNX_PollProgressWnd>(this);
  pProgress->Start(this, &poll);
  poll.SetChannel(pChannel.get());
  poll.SetDeviceList(m_pDiscovered.get());
  poll.SetProgressWindow(pProgress->GetSafeHwnd());

  // The discovered devices are scratch until the user adds one: the names
  // their defaults give stay out of the database.
  const CNX_IndexNameAdditionsHeld held;
  int nResult = 0;
  if (poll.InitResults(nullptr) > 0) nResult = poll.PollMasterControl(nullptr);
  if (pChannel->Connect(nullptr) == 0) {
    const WORD wFlags = pChannel->SetCommandFlags(0);
    const bool bSent = pChannel->SendCarriageReturn(TRUE);
    pChannel->SetCommandFlags(wFlags);
    if (bSent) nResult = poll.Discover();
  } else {
    nResult = 0;
  }
  pChannel->DetachFromEngine();
  pProgress->Close();
  pProgress.reset();
  pChannel.reset();
  return nResult;
}

BOOL DiscoverDeviceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  int nResult = 0;
  {
    CWaitCursor wait;
    nResult = RunDiscovery();
  }
  if (nResult == 0 || m_pDevices == nullptr) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  FillList();
  SetFocus();
  return TRUE;
}

int DiscoverDeviceDlg::AddRow(const CNX_DownloadableDevice& device, BOOL bCombiner, LPCTSTR lpszStatus,
                              int nSoftware, int nHardware) {
  CListCtrl& list = GetList();
  DeviceInfo info;
  device.GetDeviceInfo(info);
  CString devices;
  devices.Format(bCombiner ? "%s (Combiner)" : "%s", static_cast<LPCTSTR>(info.strType));
  CString type;
  if (device.IsControlPanel()) {
    type = info.strSummary;
  } else if (LPCTSTR pszName = CNX_DownloadableDevice::GetDeviceTypeName(device.GetDeviceType())) {
    type = pszName;
  }
  const int nRow = list.InsertItem(list.GetItemCount(), devices);
  list.SetItemData(nRow, static_cast<DWORD_PTR>(device.GetDeviceID()));
  list.SetItemText(nRow, kColType, type);
  list.SetItemText(nRow, kColID, info.strNumber);
  list.SetItemText(nRow, kColHWVer, nHardware < 0 ? CString(kNoVersion) : VersionText(nHardware));
  list.SetItemText(nRow, kColSWVer, nSoftware < 0 ? CString(kNoVersion) : VersionText(nSoftware));
  list.SetItemText(nRow, kColStatus, lpszStatus);
  list.SetCheck(nRow, FALSE);
  return nRow;
}

void DiscoverDeviceDlg::FillList() {
  const CNX_DeviceList copy(*m_pDevices);
  CWnd* pAdd = GetDlgItem(IDOK);
  pAdd->EnableWindow(FALSE);
  CListCtrl& list = GetList();
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
  list.DeleteAllItems();
  while (list.GetColumnCount() > 0) list.DeleteColumn(0);
  static constexpr struct {
    LPCTSTR heading;
    int width;
  } kColumns[] = {{"Devices", 160}, {"Type", 90}, {"ID", 40}, {"HW Ver", 50}, {"SW Ver", 50}, {"Status", 140}};
  for (int c = 0; c < 6; ++c) list.InsertColumn(c, kColumns[c].heading, LVCFMT_LEFT, kColumns[c].width);

  // The database's devices, each against its twin in the discovered list.
  copy.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    const int nType = pDevice->GetDeviceType();
    if (nType == kCombinerSystemType || nType == kVestraMasterControlSystemType || nType == kMasterControlFrameType)
      return true;
    const int nKind = pDevice->GetDeviceKind();
    const int nNumber = CNX_DeviceList::GetKindNumber(pDevice, nKind);
    CNX_DownloadableDevice* pTwin = nullptr;
    m_pDiscovered->WalkDevices([&](CNX_DownloadableDevice* pFound) {
      if (pFound->GetDeviceKind() == nKind && CNX_DeviceList::GetKindNumber(pFound, nKind) == nNumber) pTwin = pFound;
      return pTwin == nullptr;
    });
    if (pTwin == nullptr) {
      AddRow(*pDevice, FALSE, kNotFound, -1, -1);
      return true;
    }
    const int nStatus = m_pDiscovered->GetDeviceStatus(pTwin->GetDeviceID());
    LPCTSTR pszStatus = kProblem;
    if (nStatus == kStatusSeveral)
      pszStatus = kMultiple;
    else if (IsOtherType(*pDevice, *pTwin))
      pszStatus = kTypeMismatch;
    else if (nStatus == kStatusNew)
      pszStatus = kFound;
    const bool bFound = pszStatus == kFound;
    AddRow(*pDevice, IsCombinerMember(*pTwin), pszStatus, bFound ? pTwin->GetFirmwareVersion() & 0xFFFF : -1,
           bFound ? pTwin->GetVersionWordA() & 0xFFFF : -1);
    m_pDiscovered->RemoveDevice(pTwin->GetDeviceID());
    return true;
  });

  // What the database lacks.
  m_pDiscovered->WalkDevices([&](CNX_DownloadableDevice* pFound) {
    const BOOL bNew = m_pDiscovered->GetDeviceStatus(pFound->GetDeviceID()) == kStatusNew;
    const int nRow = AddRow(*pFound, IsCombinerMember(*pFound), bNew ? kNewlyDiscovered : kMultiple,
                            pFound->GetFirmwareVersion() & 0xFFFF, pFound->GetVersionWordA() & 0xFFFF);
    if (bNew) {
      list.SetCheck(nRow, TRUE);
      pAdd->EnableWindow(TRUE);
    }
    return true;
  });
}

void DiscoverDeviceDlg::OnOK() {
  CListCtrl& list = GetList();
  for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
    if (list.GetItemText(nRow, kColStatus) != kNewlyDiscovered || !list.GetCheck(nRow)) continue;
    const auto nID = static_cast<int>(list.GetItemData(nRow));
    const CNX_DownloadableDevice* pFound = m_pDiscovered->FindDeviceByID(nID);
    if (pFound == nullptr || m_pDevices == nullptr) continue;
    CNX_DownloadableDevice* pNew = CNX_DownloadableDevice::CreateCopy(*pFound);
    if (pNew == nullptr) continue;
    TakeDefaultKeyNames(*pNew);
    pNew->SetProvisional(DiscoveredFlagFor(*pNew));
    // Made anew: what an earlier device of its ID left in the work folder goes.
    const int nNewID = m_pDevices->AddNewDevice(pNew);
    if (nNewID < 0) {  // every ID in use: the device was not taken
      delete pNew;
      continue;
    }
    m_pDevices->SetDeviceStatus(nNewID, kStatusNew, 0);
    if (m_pDocument != nullptr) m_pDocument->SetModifiedFlag();
  }
  EndDialog(IDOK);
}

BOOL DiscoverDeviceDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
  if (pHeader->idFrom == static_cast<UINT_PTR>(IDC_DEVICES) && pHeader->code == NM_CUSTOMDRAW) {
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT) {
      *pResult = CDRF_NOTIFYITEMDRAW;
    } else {
      if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const CString status = GetList().GetItemText(static_cast<int>(pDraw->nmcd.dwItemSpec), kColStatus);
        pDraw->clrTextBk = GetRowColor(status);
      }
      *pResult = CDRF_DODEFAULT;
    }
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL DiscoverDeviceDlg::OnHelpInfo(HELPINFO*) {
  OpenDiscoverHelp(kHelpTopic);
  return TRUE;
}

LRESULT DiscoverDeviceDlg::OnCommandHelp(WPARAM, LPARAM) {
  OpenDiscoverHelp(kHelpTopic);
  return TRUE;
}
