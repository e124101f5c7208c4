/*
 * Shows the systems with errors in a tree and, for the chosen item, its details and the issues of
 * its system. FillTree packs system and frame IDs into the item data, and OnTreeSelection unpacks
 * them to decide between the prompt, ShowSystem and ShowMember. Details are looked up in the error
 * manager again at each selection, so the tree holds IDs and no pointers. The issue list keeps
 * issue codes as item data, which OnDetail passes to the detail dialog. The manager is borrowed
 * and must outlive the dialog; a null one gives a tree with just the root.
 */
#include "editor/ui/tielines/NX_TieLineSysErrorReport.h"

#include <functional>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/tielines/NX_TieLineSysErrorMember.h"
#include "editor/ui/tielines/NX_TieLineReportImages.h"
#include "editor/ui/tielines/NX_TieLineSysErrorDetail.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_TieLineSysErrorReport, CTieLineHelpDialog)

namespace {

using Report = CNX_TieLineSysErrorReport;

// Item data of the root. Its upper half is 0xFFFF like that of a system item, so OnTreeSelection
// has to test for this full value first.
constexpr DWORD kRootData = 0xFFFFFFFF;
constexpr int kOldFirmwareIssue = 24;

// The detail lines from top to bottom.
constexpr int kLineOrder[] = {Report::IDC_LINE_ID,          Report::IDC_LINE_NAME,
                              Report::IDC_LINE_LEVEL,       Report::IDC_LINE_MATRIX,
                              Report::IDC_LINE_SOURCE_OFFSET, Report::IDC_LINE_DEST_OFFSET,
                              Report::IDC_LINE_MATRIX_TYPE, Report::IDC_LINE_SIGNAL_TYPE,
                              Report::IDC_LINE_FRAMES,      Report::IDC_LINE_STATUS};

const DialogTemplate& ReportTemplate() {
  using namespace dlg;
  static const DialogTemplate t = [] {
    DialogTemplate made{Report::IDD, "Combiner System Error Report", 370, 220,
                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, {}};
    made.items.push_back(CONTROL(
        "", Report::IDC_TREE, WC_TREEVIEW,
        TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 7, 150, 206));
    made.items.push_back(GROUPBOX("Details", IDC_STATIC, 164, 7, 199, 128));
    int y = 19;
    // The ten lines start at y 19 to 19 + 9 * 11 = 118, and the last ends at 127, inside the group
    // box, which ends at 135. An eleventh would start at 129 and overrun it.
    for (int id : kLineOrder) {
      made.items.push_back(LTEXT("", id, 171, y, 186, 9, SS_NOPREFIX));
      y += 11;
    }
    made.items.push_back(LTEXT("Issues:", IDC_STATIC, 164, 140, 100, 9));
    made.items.push_back(
        LISTBOX(Report::IDC_ISSUES, 164, 151, 199, 42, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP));
    made.items.push_back(PUSHBUTTON("Detail...", Report::IDC_DETAIL, 164, 199, 50, 14));
    made.items.push_back(DEFPUSHBUTTON("OK", IDOK, 313, 199, 50, 14));
    return made;
  }();
  return t;
}

CString Numbered(const char* format, int n) {
  CString text;
  text.Format(format, n);
  return text;
}

// Here -1 selects the n/a text; other negative numbers are printed as they are.
CString NumberOrNa(const char* format, const char* na, int n) { return n == -1 ? CString(na) : Numbered(format, n); }

// Taking a plain pointer matters: a CString argument is converted before it reaches the variadic
// Format.
CString Named(const char* format, const char* name) {
  CString text;
  text.Format(format, name);
  return text;
}

// The range test comes before the lookup, so GetTypeName is asked for types 0 to 11 only.
CString MatrixTypeLine(int nType) {
  return nType < 0 || nType > 11 ? CString("Matrix Type:  n/a")
                                 : Named("Matrix Type:  %s", CNX_Matrix::GetTypeName(nType));
}

CString SignalTypeLine(int nType) {
  return nType < 0 || nType > 50 ? CString("Signal Type:  n/a")
                                 : Named("Signal Type:  %s", CNX_AltrivonTables::SignalTypeName(nType));
}

}  // namespace

CNX_TieLineSysErrorReport::CNX_TieLineSysErrorReport(const CNX_TieLineSysErrorManager* pManager, CWnd* pParent)
    : CTieLineHelpDialog(ReportTemplate(), pParent, kHelpContext), m_pManager(pManager) {
  MapNotify(TVN_SELCHANGED, IDC_TREE, &CNX_TieLineSysErrorReport::OnTreeSelection);
  MapControl(LBN_SELCHANGE, IDC_ISSUES, &CNX_TieLineSysErrorReport::OnIssueSelection);
  MapCommand(IDC_DETAIL, &CNX_TieLineSysErrorReport::OnDetail);
}

CNX_TieLineSysErrorReport::~CNX_TieLineSysErrorReport() = default;

CString CNX_TieLineSysErrorReport::RoleText(int nRole) {
  switch (nRole) {
    case 0: return "Regular";
    case 1: return "Regular Thread";
    case 2: return "Primary";
    case 3: return "Combiner";
    default: return "Unknown";
  }
}

// Statuses 2 and 3 get the normal picture pair, other statuses the error picture, which serves
// both states because it has no selected form. Role 2 with status 3 gives 4 and 5, with status 21
// it gives 18 and 18. Roles 0, 1 and unknown ones share the default case.
void CNX_TieLineSysErrorReport::GetMemberImages(int nRole, int nIssueStatus, int& nImage, int& nSelectedImage) {
  const bool bFits = nIssueStatus == 2 || nIssueStatus == 3;
  switch (nRole) {
    case 2:
      nImage = bFits ? 4 : 18;
      nSelectedImage = bFits ? 5 : 18;
      break;
    case 3:
      nImage = bFits ? 7 : 19;
      nSelectedImage = bFits ? 8 : 19;
      break;
    default:
      nImage = bFits ? 2 : 17;
      nSelectedImage = bFits ? 3 : 17;
      break;
  }
}

CTreeCtrl* CNX_TieLineSysErrorReport::Tree() { return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE)); }

BOOL CNX_TieLineSysErrorReport::OnInitDialog() {
  CTieLineHelpDialog::OnInitDialog();
  if (CTreeCtrl* tree = Tree()) {
    // The tree does not own the image list, hence the member m_images, which lives as long as the
    // dialog object. If loading fails, the tree is filled without pictures.
    if (CNX_TieLineReportImages::Load(m_images)) tree->SetImageList(&m_images, TVSIL_NORMAL);
    FillTree();
  }
  // Comes after FillTree, so the prompt replaces whatever a selection change during the filling
  // may have shown.
  ShowNothing("Select a device.");
  return TRUE;
}

// Expects the tree control to exist; OnInitDialog checks this before the call.
void CNX_TieLineSysErrorReport::FillTree() {
  CTreeCtrl* tree = Tree();
  HTREEITEM root = tree->InsertItem("System Error", 6, 6);
  tree->SetItemData(root, kRootData);
  for (int s = 0; m_pManager && s < m_pManager->GetCount(); ++s) {
    CNX_AltrivonCombinerSystem* pSystem = m_pManager->GetSystem(s);
    // A status of 0 keeps a system out of the tree, even if it has members listed.
    if (!pSystem || pSystem->GetSysErrorStatus() == 0) continue;
    CString name;
    pSystem->GetSystemName(name);
    const int nSystemID = pSystem->GetSystemID();
    HTREEITEM item = tree->InsertItem(name, 0, 1, root, TVI_SORT);
    // The upper half 0xFFFF marks a system and the lower half holds its ID: system 3 becomes
    // 0xFFFF0003, and frame 12 below it becomes 0x0003000C. IDs must fit in 16 bits, and 0xFFFF is
    // reserved, so it cannot serve as a system ID.
    tree->SetItemData(item, (0xFFFFu << 16) | (static_cast<DWORD>(nSystemID) & 0xFFFFu));
    for (int m = 0; m < pSystem->GetSysErrorCount(); ++m) {
      const CNX_TieLineSysErrorMember* pMember = pSystem->GetSysError(m);
      if (!pMember) continue;
      int nImage = 0;
      int nSelected = 0;
      GetMemberImages(pMember->GetRole(), pMember->GetIssueStatus(), nImage, nSelected);
      HTREEITEM child = tree->InsertItem(pMember->GetFrameName(), nImage, nSelected, item, TVI_SORT);
      tree->SetItemData(child, ((static_cast<DWORD>(nSystemID) & 0xFFFFu) << 16) |
                                   (static_cast<DWORD>(pMember->GetFrameID()) & 0xFFFFu));
    }
  }
  // Every item with children opens, depth first from the root.
  std::function<void(HTREEITEM)> expand = [&](HTREEITEM h) {
    for (HTREEITEM c = tree->GetChildItem(h); c; c = tree->GetNextSiblingItem(c)) expand(c);
    if (tree->ItemHasChildren(h)) tree->Expand(h, TVE_EXPAND);
  };
  expand(root);
  // Expanding can scroll the view, so the selected item is brought back into sight.
  if (HTREEITEM selected = tree->GetSelectedItem()) tree->EnsureVisible(selected);
}

// The hidden lines keep their old texts; ShowSystem and ShowMember make them visible again and
// then overwrite them.
void CNX_TieLineSysErrorReport::ShowOnlyFirstLine(LPCTSTR lpszFirstLine) {
  for (int id : kLineOrder) {
    if (CWnd* line = GetDlgItem(id)) line->ShowWindow(id == IDC_LINE_ID ? SW_SHOW : SW_HIDE);
  }
  SetDlgItemText(IDC_LINE_ID, lpszFirstLine);
}

void CNX_TieLineSysErrorReport::ShowNothing(LPCTSTR lpszFirstLine) {
  ShowOnlyFirstLine(lpszFirstLine);
  if (CWnd* detail = GetDlgItem(IDC_DETAIL)) detail->EnableWindow(FALSE);
  if (auto* issues = dynamic_cast<CListBox*>(GetDlgItem(IDC_ISSUES))) issues->ResetContent();
}

// Rebuilds the list from the system's members, one row for each distinct code that has a text.
// Members with codes 1, 1, 2 and 24 in a system whose firmware flag is 0 give two rows: code 1
// once, nothing for 2, and 24 from the flag. After sorting, the firmware text stands first and is
// chosen.
void CNX_TieLineSysErrorReport::FillIssues(int nSystemID) {
  // Disabled up front, so the early returns below leave no active button without a chosen issue.
  if (CWnd* detail = GetDlgItem(IDC_DETAIL)) detail->EnableWindow(FALSE);
  auto* issues = dynamic_cast<CListBox*>(GetDlgItem(IDC_ISSUES));
  if (!issues) return;
  issues->ResetContent();
  CNX_AltrivonCombinerSystem* pSystem = m_pManager ? m_pManager->FindSystem(nSystemID) : nullptr;
  if (!pSystem) return;
  auto held = [issues](int nCode) {
    for (int i = 0; i < issues->GetCount(); ++i)
      if (static_cast<int>(issues->GetItemData(i)) == nCode) return true;
    return false;
  };
  for (int m = 0; m < pSystem->GetSysErrorCount(); ++m) {
    const CNX_TieLineSysErrorMember* pMember = pSystem->GetSysError(m);
    if (!pMember || held(pMember->GetIssueStatus())) continue;
    const CString text = CNX_TieLineSysErrorDetail::GetIssueText(pMember->GetIssueStatus());
    // The old-firmware text comes from the system's flag only.
    if (text.IsEmpty() || pMember->GetIssueStatus() == kOldFirmwareIssue) continue;
    // AddString returns the row where the sorted list put the text, and the code must be attached
    // to that row.
    issues->SetItemData(issues->AddString(text), static_cast<DWORD_PTR>(pMember->GetIssueStatus()));
  }
  if (pSystem->GetFirmwareSupported() == 0)
    issues->SetItemData(issues->AddString(CNX_TieLineSysErrorDetail::GetIssueText(kOldFirmwareIssue)),
                        static_cast<DWORD_PTR>(kOldFirmwareIssue));
  if (issues->GetCount() > 0) {
    // Choosing a row in code sends no LBN_SELCHANGE, so OnIssueSelection does not run and the
    // button is enabled here.
    issues->SetCurSel(0);
    if (CWnd* detail = GetDlgItem(IDC_DETAIL)) detail->EnableWindow(TRUE);
  }
}

// The last two lines carry frame counts here, while ShowMember uses the same controls for frame
// type and poll status.
void CNX_TieLineSysErrorReport::ShowSystem(int nSystemID) {
  CNX_AltrivonCombinerSystem* pSystem = m_pManager ? m_pManager->FindSystem(nSystemID) : nullptr;
  if (!pSystem) {
    ShowOnlyFirstLine("System:  n/a");
    return;
  }
  for (int id : kLineOrder)
    if (CWnd* line = GetDlgItem(id)) line->ShowWindow(SW_SHOW);
  CString name;
  pSystem->GetSystemName(name);
  CString matrix;
  matrix.Format("Matrix:  %dx%d", pSystem->GetCombNumSources(), pSystem->GetCombNumDests());
  SetDlgItemText(IDC_LINE_ID, Numbered("System ID:  %d", pSystem->GetSystemID()));
  SetDlgItemText(IDC_LINE_NAME, Named("Name:  %s", name));
  SetDlgItemText(IDC_LINE_LEVEL, Numbered("Level:  %d", pSystem->GetCombLevel()));
  SetDlgItemText(IDC_LINE_MATRIX, matrix);
  SetDlgItemText(IDC_LINE_SOURCE_OFFSET, Numbered("Source Offset:  %d", pSystem->GetCombFirstSource()));
  SetDlgItemText(IDC_LINE_DEST_OFFSET, Numbered("Destination Offset:  %d", pSystem->GetCombFirstDest()));
  SetDlgItemText(IDC_LINE_MATRIX_TYPE, MatrixTypeLine(pSystem->GetCombFrameType()));
  SetDlgItemText(IDC_LINE_SIGNAL_TYPE, SignalTypeLine(pSystem->GetCombSignalType()));
  SetDlgItemText(IDC_LINE_FRAMES, Numbered("Primary Frames:  %d", pSystem->GetCombNumPrimFrames()));
  SetDlgItemText(IDC_LINE_STATUS, Numbered("Combiner Frames:  %d", pSystem->GetCombNumCombFrames()));
}

void CNX_TieLineSysErrorReport::ShowMember(int nSystemID, int nFrameID) {
  const CNX_TieLineSysErrorMember* pMember = m_pManager ? m_pManager->FindMember(nSystemID, nFrameID) : nullptr;
  if (!pMember) {
    ShowOnlyFirstLine("Frame:  n/a");
    return;
  }
  for (int id : kLineOrder)
    if (CWnd* line = GetDlgItem(id)) line->ShowWindow(SW_SHOW);
  CString matrix("Matrix:  n/a");
  // Size codes outside 0 to 434 keep the n/a text and do not reach the table.
  if (pMember->GetMatrixSize() >= 0 && pMember->GetMatrixSize() <= 434) {
    int nInputs = 0;
    int nOutputs = 0;
    CNX_AltrivonTables::GetMatrixSizeFromCode(pMember->GetMatrixSize(), nInputs, nOutputs);
    matrix.Format("Matrix:  %dx%d", nInputs, nOutputs);
  }
  SetDlgItemText(IDC_LINE_ID, Numbered("Frame ID:  %d", pMember->GetFrameID()));
  SetDlgItemText(IDC_LINE_NAME, Named("Name:  %s", pMember->GetFrameName()));
  SetDlgItemText(IDC_LINE_LEVEL, NumberOrNa("Level:  %d", "Level:  n/a", pMember->GetLevel()));
  SetDlgItemText(IDC_LINE_MATRIX, matrix);
  SetDlgItemText(IDC_LINE_SOURCE_OFFSET,
                 NumberOrNa("Source Offset:  %d", "Source Offset:  n/a", pMember->GetSourceOffset()));
  SetDlgItemText(IDC_LINE_DEST_OFFSET,
                 NumberOrNa("Destination Offset:  %d", "Destination Offset:  n/a", pMember->GetDestinationOffset()));
  SetDlgItemText(IDC_LINE_MATRIX_TYPE, MatrixTypeLine(pMember->GetMatrixType()));
  SetDlgItemText(IDC_LINE_SIGNAL_TYPE, SignalTypeLine(pMember->GetSignalType()));
  SetDlgItemText(IDC_LINE_FRAMES, Named("Frame Type:  %s", RoleText(pMember->GetRole())));
  SetDlgItemText(IDC_LINE_STATUS,
                 Named("Poll Status:  %s", CNX_DevicePollResult::StatusText(pMember->GetPollStatus())));
}

void CNX_TieLineSysErrorReport::OnTreeSelection(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  CTreeCtrl* tree = Tree();
  HTREEITEM item = tree ? tree->GetSelectedItem() : nullptr;
  if (!item) return;
  const DWORD data = static_cast<DWORD>(tree->GetItemData(item));
  if (data == kRootData) {
    ShowNothing("Select a device.");
    return;
  }
  const int nHigh = static_cast<int>(data >> 16);
  const int nLow = static_cast<int>(data & 0xFFFF);
  // Another upper half is itself a system ID, with the frame ID in the lower half: 0x0003000C
  // leads to FillIssues(3) and ShowMember(3, 12).
  if (nHigh == 0xFFFF) {
    FillIssues(nLow);
    ShowSystem(nLow);
  } else {
    FillIssues(nHigh);
    ShowMember(nHigh, nLow);
  }
}

void CNX_TieLineSysErrorReport::OnIssueSelection() {
  auto* issues = dynamic_cast<CListBox*>(GetDlgItem(IDC_ISSUES));
  if (CWnd* detail = GetDlgItem(IDC_DETAIL)) detail->EnableWindow(issues && issues->GetCurSel() >= 0);
}

void CNX_TieLineSysErrorReport::OnDetail() {
  auto* issues = dynamic_cast<CListBox*>(GetDlgItem(IDC_ISSUES));
  const int nSel = issues ? issues->GetCurSel() : -1;
  if (nSel < 0) return;
  // The code comes from the item data, as the row number depends on the sorting. Without a list
  // nSel is -1, so issues is not null here.
  CNX_TieLineSysErrorDetail detail(static_cast<int>(issues->GetItemData(nSel)), this);
  detail.DoModal();
}
