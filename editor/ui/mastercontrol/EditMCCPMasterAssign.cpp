/*
 * Shows the table of up to 16 frames assigned to a control panel and asks the panel to read,
 * extend or shorten it. The add and delete handlers first leave the frame concerned in the panel's
 * download manager as its current entry, then Start has the sheet begin the exchange. Replies
 * arrive as messages in OnPanelProgress, which moves the bar and judges the result code. A
 * confirmed add or delete starts a read, and once the page is built m_frames is replaced only when
 * such a read ends, so a button press alone leaves the list as it was.
 */
#include "editor/ui/mastercontrol/EditMCCPMasterAssign.h"

#include <cstdio>
#include <cstring>

#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/NX_MasterControlPanelDnldManager.h"
#include "editor/ui/mastercontrol/EditCpAddFrame.h"
#include "editor/ui/mastercontrol/NX_EditVestraMasterControlPanel.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMCCPMasterAssign, CPropertyPage)

namespace {

using AssignPage = CEditMCCPMasterAssign;
using Manager = CNX_MasterControlPanelDnldManager;

// Add operations answered 16 in a row, for the whole program.
int g_nCheckFrameReplies = 0;

// Indexed by McAssignedFrame::state, so the order is fixed. RowText refuses states above 3 before
// it looks here.
const char* const kStateTexts[] = {"Unassigned", "Primary", "Secondary", "Not Valid"};

// The list box has no LBS_SORT style, so rows stay in the order FillList adds them. OnDelete
// depends on this, because it uses the selected row as an index into m_frames.
const DialogTemplate& AssignTemplate() {
  using namespace dlg;
  static const DialogTemplate t{AssignPage::IDD,
                                "Master Assignment",
                                280,
                                190,
                                WS_CHILD | WS_CAPTION,
                                {
                                    LTEXT("No.     IP                        Host name       Status", IDC_STATIC, 7, 7,
                                          266, 9),
                                    LISTBOX(AssignPage::IDC_FRAMES, 7, 18, 266, 112,
                                            LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                                    PUSHBUTTON("Add", AssignPage::IDC_ADD, 7, 138, 60, 14),
                                    PUSHBUTTON("Delete", AssignPage::IDC_DELETE, 73, 138, 60, 14),
                                    PUSHBUTTON("Query Master Assignment", AssignPage::IDC_QUERY, 153, 138, 120, 14),
                                    CONTROL("", AssignPage::IDC_PROGRESS, PROGRESS_CLASS, WS_BORDER | WS_DISABLED, 7, 162,
                                            266, 12),
                                }};
  return t;
}

}  // namespace

// Starts from the table the panel object already holds, without asking the panel itself. With no
// sheet or no panel the count stays 0 and the page opens with an empty list.
CEditMCCPMasterAssign::CEditMCCPMasterAssign(CNX_EditVestraMasterControlPanel* pSheet)
    : CPropertyPage(AssignTemplate()), m_pSheet(pSheet) {
  if (CNX_MasterControlPanel* pPanel = pSheet ? pSheet->GetPanel() : nullptr)
    m_nCount = pPanel->GetAssignedFrames(m_frames);
  MapControl(BN_CLICKED, IDC_ADD, &CEditMCCPMasterAssign::OnAdd);
  MapControl(BN_CLICKED, IDC_DELETE, &CEditMCCPMasterAssign::OnDelete);
  MapControl(BN_CLICKED, IDC_QUERY, &CEditMCCPMasterAssign::OnQuery);
  MapMessage(Manager::WM_PANEL_PROGRESS, &CEditMCCPMasterAssign::OnPanelProgress);
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

// Builds the tab-separated text whose columns line up with the stops set in OnInitDialog. The row
// number shown is one above the index.
CString CEditMCCPMasterAssign::RowText(int nRow, const McAssignedFrame& frame) {
  if (frame.state > 3) return CString();
  // The stored name may fill its whole field with no terminator. The extra zeroed byte ends the
  // copy in that case, and strnlen keeps the read inside the field.
  char name[sizeof(frame.name) + 1] = {0};
  std::memcpy(name, frame.name, strnlen(frame.name, sizeof(frame.name)));
  CString text;
  // The first octet sits in the lowest byte: an address of 0x0100A8C0 gives C0, A8, 00, 01 and is
  // shown as 192.168.0.1.
  text.Format("%d\t%d.%d.%d.%d\t%s\t%s\t", nRow + 1, static_cast<int>(frame.address & 0xFF),
              static_cast<int>((frame.address >> 8) & 0xFF), static_cast<int>((frame.address >> 16) & 0xFF),
              static_cast<int>((frame.address >> 24) & 0xFF), name, kStateTexts[frame.state]);
  return text;
}

BOOL CEditMCCPMasterAssign::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_FRAMES));
  const int stops[] = {20, 75, 125, 168};
  pList->SetTabStops(4, stops);
  FillList();
  ResetProgress();
  return TRUE;
}

// Row n must stay entry n of m_frames. An entry with an unknown state therefore still adds a row,
// an empty one, instead of being skipped. The selection returns to the first row after each
// refill.
void CEditMCCPMasterAssign::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_FRAMES));
  if (!pList) return;
  pList->ResetContent();
  for (int n = 0; n < m_nCount; ++n) pList->AddString(RowText(n, m_frames[n]));
  pList->SetCurSel(0);
}

// Puts the bar into its idle look: no text, position 0, disabled. Start reverses this when an
// exchange begins.
void CEditMCCPMasterAssign::ResetProgress() {
  auto* pBar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
  if (!pBar) return;
  pBar->SetWindowText("");
  pBar->SetRange(0, 100);
  pBar->SetStep(10);
  pBar->SetPos(0);
  pBar->EnableWindow(FALSE);
}

// Runs one manager operation through the sheet, with this page passed along as the window for the
// exchange. The operation is captured by value, so the callback doesn't depend on this call's
// locals.
void CEditMCCPMasterAssign::Start(int nOperation) {
  const bool bStarted = m_pSheet && m_pSheet->StartExchange(this, [nOperation](Manager& manager) {
    if (nOperation == Manager::kReadFrames) manager.ReadAssignedFrames();
    if (nOperation == Manager::kAddFrame) manager.AddAssignedFrame();
    if (nOperation == Manager::kRemoveFrame) manager.RemoveAssignedFrame();
  });
  // When the sheet refuses the exchange, the bar keeps its idle look and nothing else on the page
  // changes.
  if (!bStarted) return;
  auto* pBar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
  pBar->EnableWindow(TRUE);
  pBar->SetWindowText("Query message from control panel ...");
  pBar->SetRange(0, 100);
  pBar->SetStep(10);
  pBar->SetPos(0);
}

void CEditMCCPMasterAssign::OnQuery() { Start(Manager::kReadFrames); }

void CEditMCCPMasterAssign::OnAdd() {
  CEditCpAddFrame dialog(this);
  if (dialog.DoModal() != IDOK) return;
  CNX_MasterControlPanel* pPanel = m_pSheet ? m_pSheet->GetPanel() : nullptr;
  Manager* pManager = pPanel ? pPanel->GetPanelManager() : nullptr;
  if (!pManager) return;
  // AddAssignedFrame takes no argument, so the frame has to be set as the current entry before the
  // exchange starts. Removal in OnDelete follows the same order.
  pManager->SetCurrentEntry(dialog.GetEntry());
  Start(Manager::kAddFrame);
}

void CEditMCCPMasterAssign::OnDelete() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_FRAMES));
  const int nRow = pList ? pList->GetCurSel() : -1;
  // Covers an empty list or no selection, where GetCurSel gives -1, as well as a row beyond the
  // current table.
  if (nRow < 0 || nRow >= m_nCount) return;
  const McAssignedFrame& frame = m_frames[nRow];
  char name[sizeof(frame.name) + 1] = {0};
  std::memcpy(name, frame.name, strnlen(frame.name, sizeof(frame.name)));
  char text[160];
  std::snprintf(text, sizeof(text), "Are you sure you want to delete frame:\n\nIP Address: %d.%d.%d.%d\nHost name:  %s\n\n",
                static_cast<int>(frame.address & 0xFF), static_cast<int>((frame.address >> 8) & 0xFF),
                static_cast<int>((frame.address >> 16) & 0xFF), static_cast<int>((frame.address >> 24) & 0xFF), name);
  if (ShowMessageBox(this, text, "Delete Frame:", MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  CNX_MasterControlPanel* pPanel = m_pSheet ? m_pSheet->GetPanel() : nullptr;
  Manager* pManager = pPanel ? pPanel->GetPanelManager() : nullptr;
  if (!pManager) return;
  pManager->SetCurrentEntry(frame);
  Start(Manager::kRemoveFrame);
}

// lParam points to three ints: the operation, a flag that is 1 for a reply, and the result code.
// Messages whose flag isn't 1 only advance the bar. A null pointer also advances it and then ends
// the handling.
LRESULT CEditMCCPMasterAssign::OnPanelProgress(WPARAM, LPARAM lParam) {
  const int* pProgress = reinterpret_cast<const int*>(lParam);
  auto* pBar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
  if (pBar) pBar->StepIt();
  if (!pProgress) return 0;
  const int nOperation = pProgress[0];
  const bool bReply = pProgress[1] == 1;
  const int nCode = pProgress[2];
  if (nOperation == Manager::kAddFrame && bReply) {
    if (nCode == Manager::kFrameAdded) {
      // The reset must come before Start, which enables the bar again and sets its text. In the
      // opposite order the new read would run with a disabled, blank bar.
      ResetProgress();
      Start(Manager::kReadFrames);
      g_nCheckFrameReplies = 0;
    } else if (nCode == Manager::kTableFull) {
      ResetProgress();
      ShowMessageBox(this,
                     "Failed to add the target frame\n"
                     "The control panel reported that the frame table is full\n",
                     "Add Frame Error", MB_OK | MB_ICONWARNING);
      g_nCheckFrameReplies = 0;
    }
    // The first such reply only raises the counter to 1 and shows nothing. The second makes it 2,
    // which brings up the message and sets the counter back to 0, so a third is silent again.
    if (nCode == Manager::kCheckFrame && ++g_nCheckFrameReplies > 1) {
      if (pBar) pBar->SetPos(0);
      AfxMessageBox("Check Frame IP or Name", MB_OK);
      g_nCheckFrameReplies = 0;
    }
  } else if (nOperation == Manager::kRemoveFrame && bReply) {
    // Stays null for a successful removal and for codes not handled here, so the error box appears
    // only for the two refusals named below.
    const char* pszReason = nullptr;
    if (nCode == Manager::kFrameRemoved) {
      ResetProgress();
      Start(Manager::kReadFrames);
    } else if (nCode == Manager::kFrameNotFound) {
      pszReason = "The control panel reported that it could not be found\n";
    } else if (nCode == Manager::kCurrentMaster) {
      pszReason = "The control panel reported that it is the current master frame\n";
    }
    if (pszReason) {
      ResetProgress();
      CString text = "Failed to delete the target frame\n";
      text += pszReason;
      ShowMessageBox(this, text, "Delete Frame Error", MB_OK | MB_ICONWARNING);
    }
  } else if (nOperation == Manager::kReadFrames && bReply && nCode == Manager::kTableDone) {
    ResetProgress();
    CNX_MasterControlPanel* pPanel = m_pSheet ? m_pSheet->GetPanel() : nullptr;
    Manager* pManager = pPanel ? pPanel->GetPanelManager() : nullptr;
    if (pManager) {
      // Entries are fetched into a local array and the count is capped at 16, the size of
      // m_frames, before the copy. Without a manager the old table stays and is simply listed
      // again.
      McAssignedFrame frames[16];
      const int nCount = pManager->GetEntries(frames);
      m_nCount = nCount < 16 ? nCount : 16;
      std::memcpy(m_frames, frames, sizeof(McAssignedFrame) * static_cast<size_t>(m_nCount));
    }
    FillList();
  }
  return 0;
}
