/*
 * Lets the user put together a tie line from a From side and a To side. On both sides the choices
 * run from frame to level to port: a handler stores the new choice in m_thread, and the lists
 * after it are refilled with entries that m_builder collects for the stored values. A value
 * therefore has to be stored before FillLevels or FillPorts runs. The combo boxes carry their
 * values as item data, so sorting does not matter when a choice is read back. CheckBlanks, AskRedo
 * and WarnCapacity hold the messages around accepting the result.
 */
#include "editor/ui/tielines/NX_TieLineThreadDlg.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_TieLineThreadDlg, CTieLineHelpDialog)

CNX_TieLineThreadDlg::CNX_TieLineThreadDlg(const DialogTemplate& tmpl, CNX_DeviceList* pDeviceList, CWnd* pParent,
                                           UINT nHelpContext, LPCTSTR lpszCaption)
    : CTieLineHelpDialog(tmpl, pParent, nHelpContext),
      m_pDeviceList(pDeviceList),
      m_builder(pDeviceList),
      m_strCaption(lpszCaption) {
  // The handlers take the side as a flag, TRUE for From and FALSE for To, and the lambdas supply
  // it, so one handler serves both combo boxes.
  MapControl(CBN_SELCHANGE, IDC_FROM_FRAME, std::function<void()>([this] { OnFrameChosen(TRUE); }));
  MapControl(CBN_SELCHANGE, IDC_TO_FRAME, std::function<void()>([this] { OnFrameChosen(FALSE); }));
  MapControl(CBN_SELCHANGE, IDC_FROM_LEVEL, std::function<void()>([this] { OnLevelChosen(TRUE); }));
  MapControl(CBN_SELCHANGE, IDC_TO_LEVEL, std::function<void()>([this] { OnLevelChosen(FALSE); }));
  MapControl(CBN_SELCHANGE, IDC_OUTPUT, std::function<void()>([this] { OnPortChosen(TRUE); }));
  MapControl(CBN_SELCHANGE, IDC_INPUT, std::function<void()>([this] { OnPortChosen(FALSE); }));
}

CNX_TieLineThreadDlg::~CNX_TieLineThreadDlg() = default;

DialogTemplate CNX_TieLineThreadDlg::MakeTemplate(UINT nID, LPCTSTR lpszTitle, int cy, LPCTSTR lpszOutputLabel,
                                                  LPCTSTR lpszInputLabel, BOOL bSorted, int nButtonsY) {
  using namespace dlg;
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  // Sorting concerns the frame lists; levels and ports keep the order in which the builder
  // delivers them.
  const DWORD frames = kList | (bSorted ? CBS_SORT : 0);
  DialogTemplate t{nID, lpszTitle, 330, cy, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, {}};
  // The two sides, 161 units apart.
  const struct {
    int x;
    const char* group;
    int frame, level, port;
    const char* portLabel;
  } sides[] = {{0, "From:", IDC_FROM_FRAME, IDC_FROM_LEVEL, IDC_OUTPUT, lpszOutputLabel},
               {161, "To:", IDC_TO_FRAME, IDC_TO_LEVEL, IDC_INPUT, lpszInputLabel}};
  // The To box starts at 7 + 161 = 168 and ends at 323, which leaves the same margin of 7 on the
  // 330 wide dialog as on the left.
  for (const auto& side : sides) {
    t.items.push_back(GROUPBOX(side.group, IDC_STATIC, 7 + side.x, 7, 155, 102));
    t.items.push_back(LTEXT("Frame ID:", IDC_STATIC, 14 + side.x, 20, 140, 9));
    t.items.push_back(COMBOBOX(side.frame, 14 + side.x, 30, 140, 120, frames));
    t.items.push_back(LTEXT("Level:", IDC_STATIC, 14 + side.x, 46, 140, 9));
    t.items.push_back(COMBOBOX(side.level, 14 + side.x, 56, 140, 120, kList));
    t.items.push_back(LTEXT(side.portLabel, IDC_STATIC, 14 + side.x, 72, 140, 9));
    t.items.push_back(COMBOBOX(side.port, 14 + side.x, 82, 140, 120, kList));
  }
  t.items.push_back(DEFPUSHBUTTON("OK", IDOK, 153, nButtonsY, 50, 14));
  t.items.push_back(PUSHBUTTON("Cancel", IDCANCEL, 213, nButtonsY, 50, 14));
  t.items.push_back(PUSHBUTTON("Help", IDC_HELP_BUTTON, 273, nButtonsY, 50, 14));
  return t;
}

CNX_TieLineConnectionInfo* CNX_TieLineThreadDlg::GetNewConnection(int nIndex) const {
  // The connection stays owned by m_newConnections; callers get a plain pointer, or null for an
  // index out of range.
  return nIndex >= 0 && nIndex < GetNewConnectionCount() ? m_newConnections[static_cast<std::size_t>(nIndex)].get()
                                                         : nullptr;
}

CComboBox* CNX_TieLineThreadDlg::Combo(int nListID) { return dynamic_cast<CComboBox*>(GetDlgItem(nListID)); }

namespace {

// Adds the entries; each carries its value where it landed.
void AddEntries(CComboBox& combo, const std::vector<CNX_TieLineThreadBuilder::Entry>& entries) {
  combo.ResetContent();
  for (const auto& entry : entries) {
    const int nAt = combo.AddString(entry.strText);
    // Going through unsigned keeps a negative value within 32 bits, and the cast back to int in
    // SelectedValue restores it, for example -1. A negative nAt means that the entry was not
    // added.
    if (nAt >= 0) combo.SetItemData(nAt, static_cast<DWORD_PTR>(static_cast<unsigned>(entry.nValue)));
  }
  // Nothing is chosen until the user or the dialog chooses.
  combo.SetCurSel(-1);
}

}  // namespace

void CNX_TieLineThreadDlg::FillFrameLists() {
  std::vector<CNX_TieLineThreadBuilder::Entry> frames;
  m_builder.CollectFrameEntries(frames);
  if (CComboBox* from = Combo(IDC_FROM_FRAME)) AddEntries(*from, frames);
  if (CComboBox* to = Combo(IDC_TO_FRAME)) AddEntries(*to, frames);
}

// Changes what the box shows and nothing else: choosing in code sends no CBN_SELCHANGE, so
// m_thread is not updated. Without a match the current choice stays.
BOOL CNX_TieLineThreadDlg::SelectValue(int nListID, int nValue) {
  CComboBox* combo = Combo(nListID);
  if (!combo) return FALSE;
  for (int i = 0; i < combo->GetCount(); ++i) {
    if (static_cast<int>(combo->GetItemData(i)) == nValue) {
      combo->SetCurSel(i);
      return TRUE;
    }
  }
  return FALSE;
}

int CNX_TieLineThreadDlg::SelectedValue(int nListID) {
  CComboBox* combo = Combo(nListID);
  const int nSel = combo ? combo->GetCurSel() : -1;
  return nSel >= 0 ? static_cast<int>(combo->GetItemData(nSel)) : -1;
}

void CNX_TieLineThreadDlg::FillLevels(BOOL bFrom) {
  const int nValue = bFrom ? m_thread.GetSourceFrameID() : m_thread.GetDestinationFrameID();
  std::vector<CNX_TieLineThreadBuilder::Entry> levels;
  m_builder.CollectLevelEntries(nValue, levels);
  CComboBox* combo = Combo(bFrom ? IDC_FROM_LEVEL : IDC_TO_LEVEL);
  if (!combo) return;
  AddEntries(*combo, levels);
  // A system starts with its first level chosen and stored; for a single frame OnFrameChosen
  // decides, depending on how many levels there are.
  if (m_builder.IsSystem(nValue) && !levels.empty()) {
    combo->SetCurSel(0);
    if (bFrom) m_thread.SetSourceLevel(levels[0].nValue);
    else m_thread.SetDestinationLevel(levels[0].nValue);
  }
}

void CNX_TieLineThreadDlg::FillPorts(BOOL bFrom) {
  const int nValue = bFrom ? m_thread.GetSourceFrameID() : m_thread.GetDestinationFrameID();
  const int nLevel = bFrom ? m_thread.GetSourceLevel() : m_thread.GetDestinationLevel();
  std::vector<CNX_TieLineThreadBuilder::Entry> ports;
  // The refilled list has no choice, while m_thread keeps its former port number until
  // OnPortChosen stores a new one; CheckBlanks looks at the lists and so notices the gap.
  const BOOL bLeftOut = m_builder.CollectPortEntries(nValue, nLevel, bFrom, ports);
  if (CComboBox* combo = Combo(bFrom ? IDC_OUTPUT : IDC_INPUT)) AddEntries(*combo, ports);
  if (bLeftOut)
    ShowMessageBox(this, "Please check the database's Logical Router Size before continue!", AfxGetAppName(),
                   MB_OK | MB_ICONERROR);
}

void CNX_TieLineThreadDlg::OnFrameChosen(BOOL bFrom) {
  const int nChosen = SelectedValue(bFrom ? IDC_FROM_FRAME : IDC_TO_FRAME);
  // The former frame is noted even when nothing changes, since OnLevelChosen compares against it.
  const int nCurrent = bFrom ? m_thread.GetSourceFrameID() : m_thread.GetDestinationFrameID();
  (bFrom ? m_nPreviousFrom : m_nPreviousTo) = nCurrent;
  if (nChosen == nCurrent || nChosen < 0) return;
  if (bFrom) m_thread.SetSourceFrameID(nChosen);
  else m_thread.SetDestinationFrameID(nChosen);
  FillLevels(bFrom);
  CComboBox* levels = Combo(bFrom ? IDC_FROM_LEVEL : IDC_TO_LEVEL);
  if (m_builder.IsSystem(nChosen)) {
    // FillLevels has already stored the first level, so the ports can follow at once; without
    // levels, old ports are removed.
    if (levels && levels->GetCount() > 0) FillPorts(bFrom);
    else if (CComboBox* ports = Combo(bFrom ? IDC_OUTPUT : IDC_INPUT)) ports->ResetContent();
    return;
  }
  // A sole level needs no decision by the user. With several or none, the ports of the former
  // frame are cleared until a level is chosen.
  if (levels && levels->GetCount() == 1) {
    levels->SetCurSel(0);
    const int nLevel = static_cast<int>(levels->GetItemData(0));
    if (bFrom) m_thread.SetSourceLevel(nLevel);
    else m_thread.SetDestinationLevel(nLevel);
    FillPorts(bFrom);
  } else if (CComboBox* ports = Combo(bFrom ? IDC_OUTPUT : IDC_INPUT)) {
    ports->ResetContent();
  }
}

void CNX_TieLineThreadDlg::OnLevelChosen(BOOL bFrom) {
  const int nLevel = SelectedValue(bFrom ? IDC_FROM_LEVEL : IDC_TO_LEVEL);
  const int nStored = bFrom ? m_thread.GetSourceLevel() : m_thread.GetDestinationLevel();
  const int nFrame = SelectedValue(bFrom ? IDC_FROM_FRAME : IDC_TO_FRAME);
  // Equal levels are not enough to stop here, as the stored level may stem from the former frame.
  // After a change from frame 5 to 7 the remembered frame is 5, so picking the stored level 2 for
  // frame 7 still fills the ports.
  if (nLevel == nStored && nFrame == (bFrom ? m_nPreviousFrom : m_nPreviousTo)) return;
  if (bFrom) m_thread.SetSourceLevel(nLevel);
  else m_thread.SetDestinationLevel(nLevel);
  FillPorts(bFrom);
}

void CNX_TieLineThreadDlg::OnPortChosen(BOOL bFrom) {
  const int nPort = SelectedValue(bFrom ? IDC_OUTPUT : IDC_INPUT);
  if (bFrom) m_thread.SetOutputNumber(nPort);
  else m_thread.SetInputNumber(nPort);
}

// bOthersSet brings in the caller's check of further fields, so one message covers everything. A
// combo box that does not exist counts as blank.
BOOL CNX_TieLineThreadDlg::CheckBlanks(BOOL bOthersSet) {
  BOOL bFilled = bOthersSet;
  for (int id : {IDC_FROM_FRAME, IDC_FROM_LEVEL, IDC_OUTPUT, IDC_TO_FRAME, IDC_TO_LEVEL, IDC_INPUT}) {
    CComboBox* combo = Combo(id);
    if (!combo || combo->GetCurSel() < 0) bFilled = FALSE;
  }
  if (!bFilled)
    ShowMessageBox(this, "One or more fields were left blank!  Please fill in the blank field(s) before click OK.",
                   m_strCaption, MB_OK | MB_ICONWARNING);
  return bFilled;
}

BOOL CNX_TieLineThreadDlg::AskRedo(CNX_TieLineThreadBuilder::Classification code) {
  const char* text = nullptr;
  switch (code) {
    case CNX_TieLineThreadBuilder::kFrameLoopBack:
    case CNX_TieLineThreadBuilder::kSystemLoopBack:
      text = "This Tessaline version does not support tie line loop back!\r\nDo you want to redo the changes?";
      break;
    case CNX_TieLineThreadBuilder::kLevelMismatch:
      text = "This Tessaline version does not support multiple levels tie line!\r\nDo you want to redo the changes?";
      break;
    // Whatever has no case above gets the text about two systems, so call this just for refused
    // connections.
    default:
      text = "This Tessaline version does not support tie line connection between\r\ntwo Combiner System!  Do you "
             "want to redo the changes?";
      break;
  }
  return ShowMessageBox(this, text, m_strCaption, MB_YESNO | MB_ICONQUESTION) == IDYES ? TRUE : FALSE;
}

// Just tells the user; enforcing the limit is left to the caller.
void CNX_TieLineThreadDlg::WarnCapacity(int nCapacity) {
  CString text;
  text.Format("Only %d threads can be added at a time.", nCapacity);
  ShowMessageBox(this, text, m_strCaption, MB_OK | MB_ICONWARNING);
}
