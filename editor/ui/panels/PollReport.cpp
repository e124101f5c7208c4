/*
 * Runs a bus poll behind a progress dialog and turns the resulting table into counts and two
 * lists, updating the device list on the way. OnInitDialog() posts WM_RUN_POLL, which leads to
 * Poll() and then FillReport(); Re-Poll and Download come back to Poll() too. The channel, table,
 * address set, device list and document are borrowed, so they must outlive the dialog. The address
 * set has two uses: Poll() fills it with the panels of the database, OnDownload() with those to be
 * downloaded. m_bFirstPoll decides whether an empty report closes itself.
 */
#include "editor/ui/panels/PollReport.h"

#include <memory>

#include "common/NXTag.h"
#include "editor/link/PanelDownloadState.h"
#include "editor/link/PanelInterface.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/ui/devicecomm/ReportControls.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/model/panels/PanelReportLines.h"
#include "editor/ui/panels/LPollAndShowProgress.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "platform/core/String.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CPollReport, CDialog)

namespace {

const DialogTemplate& PollReportTemplate() {
  using namespace dlg;
  using D = CPollReport;
  // LBS_USETABSTOPS makes the list boxes expand tab characters, which the tab stops set in
  // OnInitDialog() depend on.
  const DWORD list = LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  static const DialogTemplate t{
      D::IDD, "XY-Bus Poll Report", 330, 262, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          RTEXT("", D::IDC_FOUND_COUNT, 7, 8, 20, 9, SS_NOPREFIX),
          LTEXT("", D::IDC_FOUND_CAPTION, 32, 8, 230, 9, SS_NOPREFIX),
          RTEXT("", D::IDC_NEW_COUNT, 7, 20, 20, 9, SS_NOPREFIX),
          LTEXT("", D::IDC_NEW_CAPTION, 32, 20, 230, 9, SS_NOPREFIX),
          GROUPBOX("Problems", -1, 7, 34, 316, 110),
          RTEXT("", D::IDC_PROBLEM_COUNT, 12, 46, 20, 9, SS_NOPREFIX),
          LTEXT("", D::IDC_PROBLEM_CAPTION, 37, 46, 220, 9, SS_NOPREFIX),
          LTEXT("Name", D::IDC_PROBLEM_HEADINGS[0], 23, 58, 20, 8),
          LTEXT("ID", D::IDC_PROBLEM_HEADINGS[1], 43, 58, 20, 8),
          LTEXT("Defn", D::IDC_PROBLEM_HEADINGS[2], 88, 58, 25, 8),
          LTEXT("H/W", D::IDC_PROBLEM_HEADINGS[3], 113, 58, 25, 8),
          LTEXT("Qty", D::IDC_PROBLEM_HEADINGS[4], 138, 58, 20, 8),
          LTEXT("Description", D::IDC_PROBLEM_HEADINGS[5], 163, 58, 60, 8),
          LISTBOX(D::IDC_PROBLEM_LIST, 12, 68, 306, 70, list),
          GROUPBOX("Download", -1, 7, 148, 316, 88),
          RTEXT("", D::IDC_DOWNLOAD_COUNT, 12, 160, 20, 9, SS_NOPREFIX),
          LTEXT("", D::IDC_DOWNLOAD_CAPTION, 37, 160, 220, 9, SS_NOPREFIX),
          PUSHBUTTON("Download", D::IDC_DOWNLOAD, 266, 157, 50, 14),
          LTEXT("Name", D::IDC_DOWNLOAD_HEADINGS[0], 23, 174, 20, 8),
          LTEXT("ID", D::IDC_DOWNLOAD_HEADINGS[1], 43, 174, 20, 8),
          LTEXT("Defn", D::IDC_DOWNLOAD_HEADINGS[2], 88, 174, 25, 8),
          LISTBOX(D::IDC_DOWNLOAD_LIST, 12, 184, 306, 46, list),
          DEFPUSHBUTTON("OK", IDOK, 105, 242, 50, 14),
          PUSHBUTTON("Help", D::IDC_HELP, 160, 242, 50, 14),
          PUSHBUTTON("Re-Poll", D::IDC_REPOLL, 215, 242, 50, 14),
      }};
  return t;
}

// A panel made for an address that has none in the database: of the model
// the reported hardware code stands for, named "Panel %3d" of the address.
CControlPanel* MakePanelFor(int nAddress, int nHardwareCode) {
  const int nModel = CPanelModelInfo().GetModelIndex(nHardwareCode);
  CNX_DownloadableDevice* pDevice =
      CNX_DownloadableDevice::CreateDevice(CNX_DownloadableDevice::PanelNumberToDeviceType(nModel));
  // The cast gives null both when no device was made and when the device is not a control panel.
  // Deleting a null pointer does nothing, so one branch covers both cases.
  auto* pPanel = dynamic_cast<CControlPanel*>(pDevice);
  if (pPanel == nullptr) {
    delete pDevice;
    return nullptr;
  }
  pPanel->SetPanelId(nAddress);
  CString name;
  // The number is padded to three places: address 5 gives "Panel", three spaces and "5", address
  // 120 gives "Panel 120". The caller owns the returned panel.
  name.Format("Panel %3d", nAddress);
  pPanel->SetPanelName(name);
  return pPanel;
}

// There is no null check here or in ListOf(), so the id must belong to a control of the template
// and the window must exist.
CStatic& StaticOf(CWnd& dlg, int nId) { return *static_cast<CStatic*>(dlg.GetDlgItem(nId)); }
CListBox& ListOf(CWnd& dlg, int nId) { return *static_cast<CListBox*>(dlg.GetDlgItem(nId)); }

}  // namespace

void CPollReport::AddStrings() {
  // The order within each group of three matters, because the IDS_ constants name only the first:
  // from IDS_NEW_PANELS, 62016 is none, 62017 one and 62018 several.
  CResourceTable::Get().AddStrings({
      {62010, "No panels were found."},
      {62011, "Panel was found."},
      {62012, "Panels were found."},
      {62016, "No new panels were found."},
      {62017, "New panel was found and has been added to the database."},
      {62018, "New panels were found and have been added to the database."},
      {62019, "No panels need to be downloaded."},
      {62020, "Panel needs to be downloaded."},
      {62021, "Panels need to be downloaded."},
      {62022, "No problems were found."},
      {62023, "Problem was found."},
      {62024, "Problems were found."},
  });
}

CPollReport::CPollReport(CPanelInterface* pChannel, CPanelPollTable* pTable, CNXTag* pAddresses,
                         CNX_DeviceList* pDevices, CDocument* pDocument, CWnd* pParent)
    : CDialog(PollReportTemplate(), pParent),
      m_pChannel(pChannel),
      m_pTable(pTable),
      m_pAddresses(pAddresses),
      m_pDevices(pDevices),
      m_pDocument(pDocument) {
  AddStrings();
  if (m_pTable != nullptr) {
    // The lookup captures the pDevices pointer by value and not the dialog, so it does not depend
    // on the dialog's lifetime, but the device list must live as long as the table may call it.
    m_pTable->Init(m_pAddresses, [pDevices](int nAddress) -> CControlPanel* {
      return pDevices != nullptr ? pDevices->FindPanelByAddress(nAddress) : nullptr;
    });
  }
}

CPollReport::~CPollReport() = default;

BOOL CPollReport::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(GetParent());
  SetReportTabStops(ListOf(*this, IDC_PROBLEM_LIST));
  SetReportTabStops(ListOf(*this, IDC_DOWNLOAD_LIST));
  PlaceReportHeadings(*this, ListOf(*this, IDC_PROBLEM_LIST), IDC_PROBLEM_HEADINGS, 6);
  PlaceReportHeadings(*this, ListOf(*this, IDC_DOWNLOAD_LIST), IDC_DOWNLOAD_HEADINGS, 3);
  m_bFirstPoll = TRUE;
  // Posted and not called directly, so that initialisation finishes before Poll() opens a modal
  // dialog of its own.
  PostMessage(WM_RUN_POLL);
  return TRUE;
}

BOOL CPollReport::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_RUN_POLL) {
    // The report shows only once a poll has something to say.
    if (m_bFirstPoll) ShowWindow(SW_HIDE);
    Poll();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CPollReport::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_REPOLL:
      Poll();
      return TRUE;
    case IDC_DOWNLOAD:
      OnDownload();
      return TRUE;
    case IDC_HELP:
      if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CPollReport::Poll() {
  if (m_pAddresses != nullptr) {
    // Rebuilt for each poll, since the last report may have added panels and OnDownload()
    // overwrites the set with its own selection.
    m_pAddresses->ClearAll();
    if (m_pDevices != nullptr) m_pDevices->GetDownloadablePanelAddresses(*m_pAddresses);
  }
  if (m_pTable != nullptr) m_pTable->Reset();
  {
    // The inner block destroys the progress dialog before the report is filled.
    CLPollAndShowProgress progress(m_pChannel, m_pTable, this);
    if (progress.DoModal() == -1) {
      ShowMemoryErrorMessage();
      return;
    }
  }
  FillReport();
}

void CPollReport::FillReport() {
  if (m_pTable == nullptr) return;
  CPanelPollTable& table = *m_pTable;
  SetCountAndCaption(table.CountReplies(), StaticOf(*this, IDC_FOUND_COUNT), StaticOf(*this, IDC_FOUND_CAPTION),
                     IDS_PANELS_FOUND);
  SetCountAndCaption(table.CountNewPanels(), StaticOf(*this, IDC_NEW_COUNT), StaticOf(*this, IDC_NEW_CAPTION),
                     IDS_NEW_PANELS);
  // An address may have a wrong state and several replies as well, so the caption adds the two
  // counts.
  const int nProblems = table.CountProblems() + table.CountDuplicates();
  SetCountAndCaption(nProblems, StaticOf(*this, IDC_PROBLEM_COUNT), StaticOf(*this, IDC_PROBLEM_CAPTION),
                     IDS_PROBLEMS);

  CListBox& problems = ListOf(*this, IDC_PROBLEM_LIST);
  CListBox& downloads = ListOf(*this, IDC_DOWNLOAD_LIST);
  problems.ResetContent();
  downloads.ResetContent();
  int nDownloads = 0;
  for (int a = 0; a < CPanelPollTable::kAddressCount; ++a) {
    const CPanelPollTable::Entry& e = table.GetEntry(a);
    if (e.nState == kPanelStateUnknown) continue;
    CControlPanel* pPanel = m_pDevices != nullptr ? m_pDevices->FindPanelByAddress(a) : nullptr;
    std::unique_ptr<CControlPanel> temporary;
    if (pPanel == nullptr) {
      temporary.reset(MakePanelFor(e.reply.panelId, e.reply.modelCode));
      pPanel = temporary.get();
    }
    const BOOL bWithName = temporary == nullptr;
    switch (e.nState) {
      case kPanelOK:
        if (pPanel != nullptr && !temporary) {
          pPanel->SetFirmwareVersion(e.reply.firmware);
          pPanel->SetVersionWordA(e.reply.version);
        }
        if (m_pDevices != nullptr) m_pDevices->SetPanelState(a, e.nState);
        break;
      case kPanelNew:
      case kPanelNeedsDownload: {
        ++nDownloads;
        if (e.nState == kPanelNew && m_pDevices != nullptr) {
          if (CControlPanel* pNew = MakePanelFor(a, e.reply.modelCode)) {
            // A negative result means the list did not take the panel, so it is still owned here
            // and has to be deleted. Otherwise it belongs to the list.
            if (m_pDevices->AddDevice(pNew) < 0) delete pNew;
            if (m_pDocument != nullptr) m_pDocument->SetModifiedFlag(TRUE);
          }
        }
        CControlPanel* pListed = m_pDevices != nullptr ? m_pDevices->FindPanelByAddress(a) : nullptr;
        if (pListed != nullptr) {
          pListed->SetFirmwareVersion(e.reply.firmware);
          pListed->SetVersionWordA(e.reply.version);
          temporary.reset();
          pPanel = pListed;
        }
        if (m_pDevices != nullptr) m_pDevices->SetPanelState(a, e.nState);
        if (pPanel != nullptr) {
          CString line;
          AppendPanelNameAndId(*pPanel, line);
          AppendModelName(temporary == nullptr, *pPanel, line);
          downloads.AddString(line);
        }
        break;
      }
      case kPanelStyleMismatch:
      case kPanelMultipleStyles:
      case kPanelNoResponse:
      case kPanelTypeMismatch:
        if (m_pDevices != nullptr) m_pDevices->SetPanelState(a, e.nState);
        if (pPanel != nullptr) {
          CString line;
          AppendPanelNameAndId(*pPanel, line);
          AppendModelName(bWithName, *pPanel, line);
          AppendReportedModel(*pPanel, e.nState, e.reply.panelNumber, line);
          AppendNumber(e.nReplies, line);
          line += GetPanelStateName(e.nState, 1);
          problems.AddString(line);
        }
        // Goes on to the next address, past the duplicate check. With three replies,
        // kPanelMultipleStyles gives a single line with quantity 3, while kPanelStyleMismatch with
        // two replies gets its own line and the duplicate line below.
        if (e.nState == kPanelMultipleStyles || e.nState == kPanelTypeMismatch) continue;
        break;
      default:
        break;
    }
    // Also reached by panels in good order or due for a download: a kPanelOK address with two
    // replies appears among the problems through this line alone.
    if (e.nReplies > 1 && pPanel != nullptr) {
      CString line;
      AppendPanelNameAndId(*pPanel, line);
      AppendModelName(temporary == nullptr, *pPanel, line);
      AppendReportedModel(*pPanel, e.nState, e.reply.panelNumber, line);
      AppendNumber(e.nReplies, line);
      line += "Multiple Panels Same ID";
      problems.AddString(line);
    }
  }
  SetCountAndCaption(nDownloads, StaticOf(*this, IDC_DOWNLOAD_COUNT), StaticOf(*this, IDC_DOWNLOAD_CAPTION),
                     IDS_PANELS_TO_DOWNLOAD);
  if (CWnd* pButton = GetDlgItem(IDC_DOWNLOAD)) pButton->EnableWindow(nDownloads > 0);

  // A later poll was asked for by the user, so its result is shown even when all is well.
  // m_bFirstPoll must keep its value until this test is done.
  if (nProblems > 0 || nDownloads > 0 || !m_bFirstPoll) {
    ShowWindow(SW_SHOW);
  } else {
    EndDialog(IDOK);
  }
  m_bFirstPoll = FALSE;
}

void CPollReport::OnDownload() {
  if (m_pAddresses == nullptr || m_pTable == nullptr) return;
  // Narrows the shared set to the panels to download. With address 3 new, 7 needing a download and
  // 9 not responding, bits 3 and 7 are set.
  m_pAddresses->ClearAll();
  for (int a = 0; a < CPanelPollTable::kAddressCount; ++a) {
    const int nState = m_pTable->GetEntry(a).nState;
    if (nState == kPanelNew || nState == kPanelNeedsDownload) m_pAddresses->SetBit(a);
  }
  // Must follow the loop, which still reads the states of the last poll.
  m_pTable->Reset();
  {
    CDoDownload download(m_pChannel, m_pAddresses, m_pTable, m_pDevices, nullptr, this);
    download.DoModal();
  }
  // Polls whatever the download returned, so the lists show what the panels now report. The report
  // stays open even if nothing is left to do, since the first poll is over.
  Poll();
}
