#include "editor/ui/devicecomm/DoDownload.h"

#include <vector>

#include "common/NXTag.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/PanelDownloadState.h"
#include "editor/link/PanelInterface.h"
#include "editor/ui/devicecomm/LFailedDownload.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/widgets/ShowProgress.h"
#include "platform/core/String.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CDoDownload, CDialog)

namespace {

const DialogTemplate& DoDownloadTemplate() {
  using namespace dlg;
  using D = CDoDownload;
  static const DialogTemplate t{D::IDD, "Downloading Panels", 220, 124, DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                {
                                    LTEXT("", D::IDC_COUNT, 10, 6, 200, 9, SS_NOPREFIX),
                                    GROUPBOX("Total Progress", D::IDC_TOTAL_LABEL, 7, 18, 206, 30),
                                    LTEXT("", D::IDC_TOTAL_FRAME, 14, 30, 192, 12),
                                    GROUPBOX("Current Panel", D::IDC_CURRENT_LABEL, 7, 52, 206, 44),
                                    LTEXT("", D::IDC_CURRENT, 14, 63, 192, 9, SS_NOPREFIX),
                                    LTEXT("", D::IDC_CURRENT_FRAME, 14, 76, 192, 12),
                                    PUSHBUTTON("Abort", D::IDC_ABORT, 85, 103, 50, 14),
                                }};
  return t;
}

bool Answered(int nState) { return nState == kPanelOK || nState == kPanelNew || nState == kPanelNeedsDownload; }

bool IsABAPanelType(int nType) { return (nType >= 0x1F && nType <= 0x24) || (nType >= 0x2C && nType <= 0x2E); }
bool IsIDEPanelType(int nType) { return nType >= 0x4D && nType <= 0x51; }

// The window rectangle of a control in its dialog's client coordinates.
CRect ControlRect(CWnd& dlg, int nId) {
  CRect rc;
  if (CWnd* p = dlg.GetDlgItem(nId)) {
    p->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
  }
  return rc;
}

}  // namespace

CDoDownload::CDoDownload(CNX_DownloadableDeviceInterface* pChannel, CNXTag* pAddresses, CPanelPollTable* pTable,
                         CNX_DeviceList* pDevices, CHardControlPanel* pSingle, CWnd* pParent)
    : CDialog(DoDownloadTemplate(), pParent),
      m_pChannel(pChannel),
      m_pAddresses(pAddresses),
      m_pDevices(pDevices),
      m_pTable(pTable),
      m_pSingle(pSingle),
      m_bSingleMode(pSingle != nullptr) {}

CDoDownload::~CDoDownload() = default;

BOOL CDoDownload::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pTotalBar = std::make_unique<CShowProgress>();
  m_pTotalBar->Create(WS_CHILD, ControlRect(*this, IDC_TOTAL_FRAME), this, IDC_TOTAL_BAR);
  m_pCurrentBar = std::make_unique<CShowProgress>();
  m_pCurrentBar->Create(WS_CHILD | WS_VISIBLE, ControlRect(*this, IDC_CURRENT_FRAME), this, IDC_CURRENT_BAR);
  if (m_pChannel != nullptr) m_pChannel->SetCommandFlags(12);
  CenterWindow(GetParent());
  PostMessage(m_bSingleMode ? WM_DOWNLOAD_SINGLE : WM_DOWNLOAD_SET);
  return TRUE;
}

// Escape and the close box abort as the button does; the run ends the dialog.
void CDoDownload::OnCancel() {
  if (m_pChannel != nullptr) m_pChannel->SetAbort(TRUE);
}

BOOL CDoDownload::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ABORT) {
    OnCancel();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CDoDownload::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  bool bHandled = true;
  if (message == WM_DOWNLOAD_SET) {
    RunSet();
  } else if (message == WM_DOWNLOAD_SINGLE) {
    RunSingle();
  } else if (message == CNX_DownloadableDeviceInterface::WM_DEVICE_COMMAND_SENT) {
    if (m_bDownloading && m_pCurrentBar) m_pCurrentBar->Step(1);
  } else if (message == CPanelInterface::WM_PANEL_INFO) {
    if (m_pTable != nullptr && lParam != 0) m_pTable->ProcessReply(*reinterpret_cast<const PanelAnswer*>(lParam));
  } else {
    bHandled = false;
  }
  if (bHandled) {
    if (pResult) *pResult = result;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

// More than one panel shows the total bar and the count; one panel hides
// them, puts Abort below the current panel and shortens the dialog.
void CDoDownload::Layout(int nCount) {
  const int nShow = nCount > 1 ? SW_SHOW : SW_HIDE;
  for (int nId : {IDC_TOTAL_LABEL, IDC_COUNT}) GetDlgItem(nId)->ShowWindow(nShow);
  m_pTotalBar->ShowWindow(nShow);
  if (nCount > 1 || m_bLaidOut) return;
  m_bLaidOut = TRUE;
  const CRect group = ControlRect(*this, IDC_CURRENT_LABEL);
  const CRect button = ControlRect(*this, IDC_ABORT);
  CWnd* pAbort = GetDlgItem(IDC_ABORT);
  pAbort->MoveWindow(button.left, group.bottom + 15, button.Width(), button.Height());
  CRect wnd;
  GetWindowRect(&wnd);
  CRect client;
  GetClientRect(&client);
  const int nFrame = wnd.Height() - client.Height();
  MoveWindow(wnd.left, wnd.top, wnd.Width(), group.bottom + 15 + button.Height() + 15 + nFrame);
}

void CDoDownload::Begin(int nCount) {
  Layout(nCount);
  if (m_pChannel != nullptr) {
    m_pChannel->SetNotifyWindow(this);
    m_pChannel->SetAbort(FALSE);
  }
  m_pTotalBar->Reset();
  m_pTotalBar->SetRange(nCount);
  CString text;
  text.Format("Downloading %d Panel%s", nCount, nCount >= 2 ? "s" : "");
  SetDlgItemText(IDC_COUNT, text);
}

void CDoDownload::End() {
  ShowWindow(SW_HIDE);
  if (m_pChannel != nullptr) m_pChannel->SetNotifyWindow(nullptr);
}

void CDoDownload::SetStatus(const CControlPanel& panel, int nStatus) {
  if (m_pDevices != nullptr) m_pDevices->SetDeviceStatus(panel.GetDeviceID(), nStatus, 0);
}

bool CDoDownload::OfferRetry(const CNXTag& failed) {
  CLFailedDownload report(failed, *m_pTable, m_pDevices, this);
  return report.DoModal() == IDOK;
}

bool CDoDownload::DownloadPanel(CControlPanel& panel, int a, bool bSingle, bool& bAborted) {
  auto* pPanelChannel = dynamic_cast<CPanelInterface*>(m_pChannel);
  for (int nAttempt = 0; nAttempt < kAttempts; ++nAttempt) {
    CString text;
    text.Format(nAttempt == 0 ? "Sending: %s" : "Re-Sending: %s", panel.GetPanelName());
    SetDlgItemText(IDC_CURRENT, text);
    m_pCurrentBar->Reset();
    m_pCurrentBar->SetRange(panel.GetDownloadStepCount());
    m_pCurrentBar->Step(0);

    m_pTable->ResetEntry(a, true);
    if (pPanelChannel != nullptr) pPanelChannel->CollectPanelInfo(a);
    if (m_pChannel != nullptr && m_pChannel->IsAborted()) {
      m_pTable->SetState(a, kPanelNeedsDownload);
      bAborted = true;
      return false;
    }
    const CPanelPollTable::Entry answer = m_pTable->GetEntry(a);
    if (!Answered(answer.nState)) continue;
    if (bSingle) {
      // The panel's format has to fit the firmware and variant that answered.
      auto* pHard = dynamic_cast<CHardControlPanel*>(&panel);
      if (pHard != nullptr && pHard->IsTransferModeMismatch(answer.reply.typeHigh)) {
        m_pTable->SetState(a, kPanelBrandMismatch);
        return false;
      }
      if (pHard != nullptr && pHard->IsLevelCountUnsupported(answer.reply.firmware, answer.reply.typeHigh)) {
        m_pTable->SetState(a, kPanelNo16LevelSupport);
        return false;
      }
      if (pHard != nullptr) pHard->AdjustLevelCount(answer.reply.firmware, answer.reply.typeHigh);
    }
    // An IDE panel's progress follows what goes to it: its LCD pages, and
    // the keys unless the answer says only the legends go.
    if (auto* pXY = dynamic_cast<CXYControlPanel*>(&panel);
        pXY != nullptr && IsIDEPanelType(panel.GetDeviceType()) && m_pChannel != nullptr) {
      m_pCurrentBar->Reset();
      m_pCurrentBar->SetRange(pXY->GetProgressStepCount(*m_pChannel));
    }
    m_pTable->ResetEntry(a, true);
    m_bDownloading = TRUE;
    const int nResult = panel.Download(m_pChannel);
    m_bDownloading = FALSE;
    if (nResult == -2) {
      m_pTable->SetState(a, kPanelNeedsDownload);
      bAborted = true;
      return false;
    }
    if (nResult == 0) {
      if (bSingle && m_pChannel != nullptr) {
        // Panels that take their configuration on a restart are rebooted.
        const int nType = panel.GetDeviceType();
        int nId = -1;
        if (IsABAPanelType(nType) && panel.GetTransferMode() == 2) nId = panel.GetPanelId();
        if (IsIDEPanelType(nType)) nId = answer.reply.firmware > 779 ? panel.GetPanelId() : panel.GetPanelId() + 128;
        if (nId >= 0) m_pChannel->RebootPanels(-1, &nId, 1);
      }
      return true;
    }
  }
  return false;
}

void CDoDownload::RunSet() {
  CNXTag work;
  work.Create(CPanelPollTable::kAddressCount);
  if (m_pAddresses != nullptr) work.CopyBits(*m_pAddresses);
  for (;;) {
    const int nCount = work.CountSet();
    Begin(nCount);
    CNXTag failed;
    failed.Create(CPanelPollTable::kAddressCount);
    int nHandled = 0;
    for (int a = 0; a < CPanelPollTable::kAddressCount; ++a) {
      if (!work.TestBit(a)) continue;
      CControlPanel* pPanel = m_pDevices != nullptr ? m_pDevices->FindPanelByAddress(a) : nullptr;
      if (pPanel != nullptr && pPanel->IsDownloadable()) {
        bool bAborted = false;
        const bool bDone = DownloadPanel(*pPanel, a, false, bAborted);
        if (!bDone) failed.SetBit(a);
        SetStatus(*pPanel, bDone ? kStatusDownloaded : bAborted ? kStatusAborted : kStatusFailed);
        ++nHandled;
      }
      m_pTotalBar->Step(1);
    }
    End();
    if (failed.CountSet() > 0) {
      if (!OfferRetry(failed)) break;
      work.CopyBits(failed);
      ShowWindow(SW_SHOW);
      continue;
    }
    if (nHandled > 0)
      AfxMessageBox(nHandled == 1 ? "The panel was successfully downloaded."
                                  : "All of the panels were successfully downloaded.",
                    MB_OK | MB_ICONINFORMATION);
    break;
  }
  EndDialog(IDOK);
}

void CDoDownload::RunSingle() {
  for (;;) {
    Begin(1);
    bool bDone = false, bAborted = false;
    const int a = m_pSingle->GetPanelId();
    if (m_pSingle->IsDownloadable()) bDone = DownloadPanel(*m_pSingle, a, true, bAborted);
    m_pTotalBar->Step(1);
    End();
    if (!bDone) {
      SetStatus(*m_pSingle, bAborted ? kStatusAborted : kStatusFailed);
      CNXTag failed;
      failed.Create(CPanelPollTable::kAddressCount);
      failed.SetBit(a);
      if (!OfferRetry(failed)) break;
      ShowWindow(SW_SHOW);
      continue;
    }
    SetStatus(*m_pSingle, kStatusDownloaded);
    AfxMessageBox("The panel was successfully downloaded.", MB_OK | MB_ICONINFORMATION);
    break;
  }
  EndDialog(IDOK);
}
