#include "editor/ui/devicecomm/NX_DownloadDevice.h"

#include <algorithm>
#include <vector>

#include "editor/comm/poll/RouterLinkName.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/tielineconnections/NX_CombinerSystemFileLookup.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/widgets/ShowProgress.h"
#include "platform/core/Profile.h"
#include "platform/core/String.h"
#include "platform/core/Trace.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_DownloadDevice, CDialog)

namespace {

const DialogTemplate& DownloadDeviceTemplate() {
  using namespace dlg;
  using D = CNX_DownloadDevice;
  static const DialogTemplate t{D::IDD, "Downloading Devices", 220, 136, DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                {
                                    LTEXT("", D::IDC_COUNT, 10, 6, 200, 9, SS_NOPREFIX),
                                    GROUPBOX("Total Progress", D::IDC_TOTAL_LABEL, 7, 18, 206, 30),
                                    LTEXT("", D::IDC_TOTAL_FRAME, 14, 30, 192, 12),
                                    GROUPBOX("Current Device", D::IDC_CURRENT_LABEL, 7, 52, 206, 56),
                                    LTEXT("", D::IDC_DEVICE, 14, 63, 192, 9, SS_NOPREFIX),
                                    LTEXT("", D::IDC_TYPE, 14, 74, 192, 9, SS_NOPREFIX),
                                    LTEXT("", D::IDC_CURRENT_FRAME, 14, 88, 192, 12),
                                    PUSHBUTTON("Abort", D::IDC_ABORT, 85, 115, 50, 14),
                                }};
  return t;
}

bool IsABAType(int nType) { return (nType >= 0x1F && nType <= 0x24) || (nType >= 0x2C && nType <= 0x2E); }
bool IsIDEType(int nType) { return nType >= 0x4D && nType <= 0x51; }
bool IsMasterControlType(int nType) { return nType == 0x33 || nType == 0x34 || nType == 0x39; }

CRect ItemRect(CWnd& dlg, int nId) {
  CRect rc;
  if (CWnd* p = dlg.GetDlgItem(nId)) {
    p->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
  }
  return rc;
}

// The number a frame or a gateway has on the router link: its progress
// line shows it and the reboot goes to it.
int FrameIdOf(const CNX_DownloadableDevice& device) {
  if (const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(&device)) return pFrame->GetFrameID();
  if (const auto* pGateway = dynamic_cast<const CPindralGateway*>(&device)) return pGateway->GetFrameId();
  return device.GetDeviceID();
}

// What a family's result says beyond "failed": the channel's own codes.
const char* ResultMeaning(int nResult) {
  switch (nResult) {
    case -1:
      return ": not sent";
    case -6:
      return ": no answer in time";
    default:
      return "";
  }
}

}  // namespace

CString CNX_DownloadDevice::FailureLine(const CString& device, int nResult, const CString& step, const CString& peer,
                                        const CString& reason) {
  CString line;
  // What the peer did says more than the family's code, which then goes.
  if (reason.IsEmpty())
    line.Format("%s: the download failed (%d%s)%s%s", device.GetString(), nResult, ResultMeaning(nResult),
                step.IsEmpty() ? "" : " at ", step.GetString());
  else
    line.Format("%s: the download failed%s%s: %s", device.GetString(), step.IsEmpty() ? "" : " at ", step.GetString(),
                reason.GetString());
  if (!peer.IsEmpty()) line += ", over " + peer;
  return line;
}

CString CNX_DownloadDevice::SummaryText(int nFailed, int n, const std::vector<CString>& failures) {
  CString text;
  if (nFailed == 0)
    return n == 1 ? "The device was successfully downloaded." : "All of the devices were successfully downloaded.";
  if (n == 1) text = "The device failed the download!";
  else text.Format("%d of the %d devices failed to accept the download!", nFailed, n);
  // The reasons go below the fixed text: the box has no detail area. A
  // large selection's box must still fit the screen: past kShownFailures
  // lines the trace keeps the rest.
  if (!failures.empty()) text += "\n";
  const size_t nShown = std::min(failures.size(), static_cast<size_t>(kShownFailures));
  for (size_t i = 0; i < nShown; ++i) text += "\n" + failures[i];
  if (failures.size() > nShown) {
    CString more;
    more.Format("\n... and %d more (the \"devicecomm\" trace lists them all)",
                static_cast<int>(failures.size() - nShown));
    text += more;
  }
  return text;
}

void CNX_DownloadDevice::AddStrings() {
  CResourceTable::Get().AddStrings({
      {IDS_REMOTE,
       "Sorry, can't communicate with panels at a remote system. If you have a need to do so, please call the factory "
       "for assistance."},
      {IDS_DEMO,
       "Sorry, can't communicate with panels while other Vantrel applications are running in Demo-Mode. Please, close "
       "these other applications and try again."},
      {IDS_INTERNAL, "An internal error has occurred. Please, call the Norvex factory for assistance."},
  });
}

CNX_DownloadDevice::CNX_DownloadDevice(CWnd* pParent) : CDialog(DownloadDeviceTemplate(), pParent) {
  m_masterControl.Create(kIdCount);
  AddStrings();
}

CNX_DownloadDevice::~CNX_DownloadDevice() = default;

void CNX_DownloadDevice::ShowConnectError(int nResult) {
  if (nResult >= 0 || nResult == -2) return;
  const UINT nId = nResult == -1 ? IDS_REMOTE : nResult == -3 ? IDS_DEMO : IDS_INTERNAL;
  AddStrings();
  AfxMessageBox(AfxLoadString(nId), MB_OK | MB_ICONSTOP);
}

bool CNX_DownloadDevice::TakesDownload(const CNX_DownloadableDevice& device) {
  return CNX_DownloadableDeviceInterface::GetInterfaceKindForDeviceType(device.GetDeviceType()) >= 0 &&
         device.IsDownloadable();
}

BOOL CNX_DownloadDevice::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pTotalBar = std::make_unique<CShowProgress>();
  m_pTotalBar->Create(WS_CHILD, ItemRect(*this, IDC_TOTAL_FRAME), this, IDC_TOTAL_BAR);
  m_pCurrentBar = std::make_unique<CShowProgress>();
  m_pCurrentBar->Create(WS_CHILD | WS_VISIBLE, ItemRect(*this, IDC_CURRENT_FRAME), this, IDC_CURRENT_BAR);
  if (m_pSelection == nullptr || m_pDevices == nullptr) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  Layout(m_pSelection->CountSet());
  CenterWindow(GetParent());
  ExpandSelection();
  PostMessage(WM_RUN_DOWNLOAD);
  return TRUE;
}

void CNX_DownloadDevice::Layout(int nCount) {
  const int nShow = nCount > 1 ? SW_SHOW : SW_HIDE;
  GetDlgItem(IDC_TOTAL_LABEL)->ShowWindow(nShow);
  GetDlgItem(IDC_COUNT)->ShowWindow(nShow);
  m_pTotalBar->ShowWindow(nShow);
  if (nCount > 1) return;
  const CRect group = ItemRect(*this, IDC_CURRENT_LABEL);
  const CRect button = ItemRect(*this, IDC_ABORT);
  GetDlgItem(IDC_ABORT)->MoveWindow(button.left, group.bottom + 15, button.Width(), button.Height());
  CRect wnd, client;
  GetWindowRect(&wnd);
  GetClientRect(&client);
  const int nFrame = wnd.Height() - client.Height();
  MoveWindow(wnd.left, wnd.top, wnd.Width(), group.bottom + 15 + button.Height() + 15 + nFrame);
}

void CNX_DownloadDevice::ExpandSelection() {
  CNXTag added;
  added.Create(kIdCount);
  for (int id = 0; id < kIdCount; ++id) {
    if (!m_pSelection->TestBit(id)) continue;
    CNX_DownloadableDevice* pDevice = m_pDevices->FindDeviceByID(id);
    if (pDevice == nullptr) continue;
    const int nType = pDevice->GetDeviceType();
    if (IsMasterControlType(nType)) m_masterControl.SetBit(id);
    if (nType != 0x37) continue;
    const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(pDevice);
    if (pSystem == nullptr) continue;
    for (int other = 0; other < kIdCount; ++other) {
      const auto* pFrame = dynamic_cast<const CNX_TieLineCapableFrame*>(m_pDevices->FindDeviceByID(other));
      if (pFrame == nullptr || pFrame->GetDeviceType() != 0x26) continue;
      const int nRole = pFrame->GetTieLineMode();
      if ((nRole == 2 || nRole == 3) && pFrame->GetCombinerSystemID() == pSystem->GetSystemID()) added.SetBit(other);
    }
  }
  for (int id = 0; id < kIdCount; ++id)
    if (added.TestBit(id)) m_pSelection->SetBit(id);
}

void CNX_DownloadDevice::OnCancel() {
  m_bAbort = TRUE;
  if (m_pCurrent != nullptr) m_pCurrent->SetAbort(TRUE);
}

BOOL CNX_DownloadDevice::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ABORT) {
    OnCancel();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CNX_DownloadDevice::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_RUN_DOWNLOAD) {
    Run();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  if (message == CNX_DownloadableDeviceInterface::WM_DEVICE_COMMAND_SENT) {
    if (m_bDownloading && m_pCurrentBar) m_pCurrentBar->Step(1);
    if (pResult) *pResult = 0;
    return TRUE;
  }
  if (message == WM_COMMANDHELP) {
    if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

// The name the window shows a device under.
CString CNX_DownloadDevice::DeviceTitle(const CNX_DownloadableDevice& device) {
  DeviceInfo info;
  device.GetDeviceInfo(info);
  const int nType = device.GetDeviceType();
  CString name;
  if (nType == 0x26) name.Format("Altrivon ID %d", FrameIdOf(device));
  else if (nType == 0x41) name.Format("Morvessa ID %d", FrameIdOf(device));
  else if (nType == 0x4B) name.Format("Stravel ID %d", FrameIdOf(device));
  else if (nType == 0x4A) name.Format("Pindral ID %d", FrameIdOf(device));
  else if (dynamic_cast<const CNX_RouterFrame*>(&device) != nullptr) name.Format("Frame ID %d", FrameIdOf(device));
  else if (!info.strType.IsEmpty()) name = info.strType;
  else name.Format("Device %d", device.GetDeviceID());
  return name;
}

// The information record's first field names the device, its second the
// type (a panel: its name and its model).
void CNX_DownloadDevice::ShowDevice(const CNX_DownloadableDevice& device) {
  DeviceInfo info;
  device.GetDeviceInfo(info);
  const int nType = device.GetDeviceType();
  CString type;
  const CString name = DeviceTitle(device);
  const int nKind = device.GetDeviceKind();
  if (nType == 0x26) type = "Device Type: Altrivon";
  else if (nType == 0x41) type = "Device Type: Morvessa";
  else if (nType == 0x4B) type = "Device Type: Stravel";
  else if (nType == 0x4A) type = "Device Type: Pindral";
  else if (nKind == CNX_DownloadableDevice::kCategoryRouterFrame) type = "Device Type: Router";
  else if (nKind == CNX_DownloadableDevice::kCategoryControlPanel ||
           nKind == CNX_DownloadableDevice::kCategoryMasterControl)
    type.Format("Device Type: %s", info.strSummary.GetString());
  CString text;
  text.Format("Downloading: %s", name.GetString());
  SetDlgItemText(IDC_DEVICE, text);
  SetDlgItemText(IDC_TYPE, type);
}

void CNX_DownloadDevice::Run() {
  // The ids that take part: downloadable devices of a family with a channel.
  std::vector<CNX_DownloadableDevice*> mc, rest;
  for (int id = 0; id < kIdCount; ++id) {
    if (!m_pSelection->TestBit(id)) continue;
    CNX_DownloadableDevice* pDevice = m_pDevices->FindDeviceByID(id);
    if (pDevice == nullptr || !TakesDownload(*pDevice)) continue;
    (m_masterControl.TestBit(id) ? mc : rest).push_back(pDevice);
  }
  const int n = static_cast<int>(mc.size() + rest.size());
  m_nCount = n;
  if (n == 0) {
    EndDialog(IDOK);
    return;
  }
  int nFailed = n;
  CNX_DownloadableDeviceInterface channel(this);
  channel.SetNotifyWindow(this);
  channel.SetCommandFlags(12);
  const int nConnectionKind = GetEditorContext().GetDeviceInterfaceMode();
  channel.SetConnectionKind(nConnectionKind);
  const int nEditorAddress = GetEditorContext().GetPreferenceInt("EditorAddress", 0);
  channel.SetDeviceAddress(nEditorAddress);
  m_pTotalBar->Reset();
  m_pTotalBar->SetRange(n);
  CString text;
  text.Format("Downloading %d Device%s", n, n >= 2 ? "s" : "");
  SetDlgItemText(IDC_COUNT, text);

  // A combiner member's tie-line file carries its system from the list.
  const CNX_CombinerSystemFileLookup systems(m_pDevices);
  struct SystemsScope {
    explicit SystemsScope(const CNX_TieLineSystemLookup* p) : previous(CNX_AltrivonFrame::SetTieLineSystems(p)) {}
    ~SystemsScope() { CNX_AltrivonFrame::SetTieLineSystems(previous); }
    const CNX_TieLineSystemLookup* previous;
  } systemsScope(m_pDevices ? &systems : nullptr);

  // One device through its family channel, which is the current channel
  // (Abort reaches it) meanwhile; the device's result.
  auto send = [&](CNX_DownloadableDevice& device, CNX_DownloadableDeviceInterface* pFamily) -> int {
    m_pCurrent = pFamily;
    m_bDownloading = TRUE;
    pFamily->SetFailedStep(nullptr);
    const int nResult = device.Download(pFamily);
    m_bDownloading = FALSE;
    m_pCurrent = nullptr;
    if (nResult != 0 && nResult != -3) {
      // The message names neither device nor step: the failure lines below
      // it and the trace do, with the link the device is reached over (a
      // master-control frame's own connection is named by its step).
      const bool bOwnLink = IsMasterControlType(device.GetDeviceType());
      // A family that named no step still leaves what its last command met.
      CString reason = pFamily->GetFailureReason();
      if (reason.IsEmpty() && pFamily->GetFailedStep().IsEmpty()) reason = pFamily->GetPeerAccount();
      const CString line = FailureLine(DeviceTitle(device), nResult, pFamily->GetFailedStep(),
                                       bOwnLink ? CString() : RouterLinkName(), reason);
      TraceChannel("devicecomm", "%s\n", line.GetString());
      m_failures.push_back(line);
    }
    return nResult;
  };

  // Master control first, each on its own attachment.
  for (CNX_DownloadableDevice* pDevice : mc) {
    if (m_bAbort) break;
    m_pCurrentBar->Reset();
    m_pCurrentBar->SetRange(pDevice->GetDownloadStepCount());
    ShowDevice(*pDevice);
    std::unique_ptr<CNX_DownloadableDeviceInterface> family(
        CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(pDevice->GetDeviceType(), this));
    int nResult = 1;  // not sent
    if (family == nullptr) {
      TraceChannel("devicecomm", "no channel registered for device type 0x%X; device %d not sent\n",
                   pDevice->GetDeviceType(), pDevice->GetDeviceID());
    } else if (pDevice->GetProvisional() == 0) {
      family->CopySettings(&channel, TRUE);
      family->SetDeviceAddress(nEditorAddress);
      family->SetConnectionKind(nConnectionKind);
      family->SetCommandFlags(12);
      family->SetNotifyWindow(this);
      nResult = send(*pDevice, family.get());
    }
    if (nResult == 0) --nFailed;
    m_pDevices->SetDeviceStatus(pDevice->GetDeviceID(), nResult == 0 ? kOK : kNeedsDownload, 0);
    m_pTotalBar->Step(1);
  }

  if (!rest.empty() && !m_bAbort) {
    const int nConnect = channel.Connect(nullptr);
    if (nConnect < 0) {
      ShowConnectError(nConnect);
      m_nFailed = nFailed;
      EndDialog(IDCANCEL);
      return;
    }
    // The caret panel: the panel through which the editor reaches the link.
    int nCaret = -1;
    for (CNX_DownloadableDevice* pDevice : rest) {
      const int nType = pDevice->GetDeviceType();
      const auto* pPanel = dynamic_cast<const CControlPanel*>(pDevice);
      if ((IsABAType(nType) && pPanel != nullptr && pPanel->GetTransferMode() == 2) || nType == 0x41 ||
          nType == 0x4A || nType == 0x4B || IsIDEType(nType)) {
        int nFirst = -1, nSecond = -1;
        if (channel.QueryCaretStatus(nFirst, nSecond) >= 0 && ((nSecond >> 8) & 0xFF) != 0) nCaret = nFirst;
        break;
      }
    }
    std::vector<int> frames, panels, resets;
    int nShiftedCaret = -1;
    for (CNX_DownloadableDevice* pDevice : rest) {
      if (m_bAbort) break;
      const int nType = pDevice->GetDeviceType();
      const int nId = pDevice->GetDeviceID();
      std::unique_ptr<CNX_DownloadableDeviceInterface> family(
          CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(nType, this));
      // A Stravel frame counts its steps by the firmware it reports, asked
      // over a channel of its own.
      int nSteps = pDevice->GetDownloadStepCount();
      auto* pStravel = dynamic_cast<CStravelRouter*>(pDevice);
      if (pStravel != nullptr && family != nullptr) {
        std::unique_ptr<CNX_DownloadableDeviceInterface> counter(
            CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(nType, this));
        if (counter != nullptr) {
          counter->CopySettings(&channel, FALSE);
          nSteps = pStravel->GetDownloadStepCountForFirmware(counter.get());
        }
      }
      m_pCurrentBar->Reset();
      m_pCurrentBar->SetRange(nSteps);
      ShowDevice(*pDevice);
      if (family == nullptr) {
        TraceChannel("devicecomm", "no channel registered for device type 0x%X; device %d not sent\n", nType, nId);
        m_pDevices->SetDeviceStatus(nId, kNeedsDownload, 0);
        m_pTotalBar->Step(1);
        continue;
      }
      auto* pPanel = dynamic_cast<CControlPanel*>(pDevice);
      bool bSend = pDevice->GetProvisional() == 0;
      if (bSend && (pDevice->GetDeviceKind() == CNX_DownloadableDevice::kCategoryControlPanel || nType == 0x38)) {
        const int nPanelId = pPanel != nullptr ? pPanel->GetPanelId() : nId;
        bSend = channel.QueryPanelInfo(nPanelId, nullptr) == 1;
        CString reason;
        if (!bSend) {
          reason.Format("%s: not downloaded: the panel at address %X did not answer the panel query, over %s",
                        DeviceTitle(*pDevice).GetString(), nPanelId, RouterLinkName().GetString());
          TraceChannel("devicecomm", "%s\n", reason.GetString());
          m_failures.push_back(reason);
        }
        auto* pHard = dynamic_cast<CHardControlPanel*>(pDevice);
        if (bSend && pHard != nullptr) {
          const int nVariant = channel.GetPanelTypeHigh();
          const int nFirmware = channel.GetPanelFirmware();
          const bool bMode = pHard->IsTransferModeMismatch(nVariant) != FALSE;
          if (bMode || pHard->IsLevelCountUnsupported(nFirmware, nVariant)) {
            if (bMode)
              reason.Format("%s: not downloaded: the panel at address %X answered type %02X, which does not take its "
                            "transfer mode %d",
                            DeviceTitle(*pDevice).GetString(), nPanelId, nVariant, pHard->GetTransferMode());
            else
              reason.Format("%s: not downloaded: the panel at address %X answered firmware %d and type %02X, which do "
                            "not take its number of levels",
                            DeviceTitle(*pDevice).GetString(), nPanelId, nFirmware, nVariant);
            TraceChannel("devicecomm", "%s\n", reason.GetString());
            m_failures.push_back(reason);
            m_pDevices->SetDeviceStatus(nId, kConfigurationErrors, 0);
            continue;
          }
          pHard->AdjustLevelCount(nFirmware, nVariant);
        }
      }
      if (!bSend) {
        m_pDevices->SetDeviceStatus(nId, kNotFound, 0);
        m_pTotalBar->Step(1);
        continue;
      }
      family->CopySettings(&channel, FALSE);
      family->SetNotifyWindow(this);
      // An IDE panel's progress follows what goes to it: its LCD pages,
      // and the keys unless only the legends go.
      if (auto* pXY = dynamic_cast<CXYControlPanel*>(pDevice); pXY != nullptr && IsIDEType(nType)) {
        m_pCurrentBar->Reset();
        m_pCurrentBar->SetRange(pXY->GetProgressStepCount(channel));
      }
      const int nResult = send(*pDevice, family.get());
      family.reset();
      if (nResult == 0 || nResult == -3) {
        --nFailed;
        m_pDevices->SetDeviceStatus(nId, nResult == 0 ? kOK : kThreadDownloadFailed, 0);
        if (pPanel != nullptr && IsABAType(nType) && pPanel->GetTransferMode() == 2) panels.push_back(pPanel->GetPanelId());
        if (pPanel != nullptr && IsIDEType(nType)) {
          const int nPanelId = pPanel->GetPanelId();
          const int nLink = channel.GetPanelFirmware() < 780 ? nPanelId + 128 : nPanelId;
          if (nPanelId == nCaret && nLink != nPanelId) nShiftedCaret = nLink;
          panels.push_back(nLink);
        }
        if (nType == 0x26) resets.push_back(FrameIdOf(*pDevice));
        if (nType == 0x4A || nType == 0x41) frames.push_back(FrameIdOf(*pDevice));
        if (nType == 0x4B && GetProfileInt("Stravel", "Reboot", 0) != 0) frames.push_back(FrameIdOf(*pDevice));
      } else {
        m_pDevices->SetDeviceStatus(nId, kNeedsDownload, 0);
      }
      m_pTotalBar->Step(1);
    }

    // The reboot: the caret panel (or its shifted address) goes last.
    if (GetEditorContext().GetPreferenceInt("MorvessaRebootAfterDownload", 0) != 0) {
      std::vector<int> list;
      int nLast = -1;
      bool bCaretApart = false;
      for (const std::vector<int>* pIds : {&frames, &panels}) {
        for (int nId : *pIds) {
          if (nCaret >= 0 && nId == nCaret) {
            nLast = nId;
            bCaretApart = true;
          } else if (nShiftedCaret >= 0 && nId == nShiftedCaret) {
            continue;
          } else {
            list.push_back(nId);
          }
        }
      }
      if (nShiftedCaret >= 0) {
        if (bCaretApart) list.push_back(nShiftedCaret);
        else nLast = nShiftedCaret;
      }
      if (nLast >= 0 || !list.empty()) channel.RebootDevices(nLast, list.data(), static_cast<int>(list.size()));
    }
    // The downloaded Altrivon frames restart from the reset their family
    // channel sends to all of them.
    if (!resets.empty() && GetEditorContext().GetPreferenceInt("NoDownloadReboot", 0) == 0) {
      std::unique_ptr<CNX_DownloadableDeviceInterface> altrivon(
          CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(0x26, this));
      if (altrivon == nullptr) {
        TraceChannel("devicecomm", "no Altrivon channel to reset the downloaded frames; reset not sent\n");
      } else {
        altrivon->CopySettings(&channel, FALSE);
        if (!altrivon->ResetAllFrames()) TraceChannel("devicecomm", "the reset of the Altrivon frames did not go out\n");
      }
    }
    channel.DetachFromEngine();
  }
  channel.SetNotifyWindow(nullptr);

  m_nFailed = nFailed;
  if (nFailed == 0) {
    // A moment for the devices to settle before the summary.
    const long until = CNX_DownloadableDeviceInterface::Clock() + 2000;
    while (CNX_DownloadableDeviceInterface::Clock() < until) PumpEditorMessages();
    AfxMessageBox(SummaryText(0, n, m_failures), MB_OK | MB_ICONINFORMATION);
  } else {
    AfxMessageBox(SummaryText(nFailed, n, m_failures), MB_OK | MB_ICONEXCLAMATION);
  }
  EndDialog(IDOK);
}
