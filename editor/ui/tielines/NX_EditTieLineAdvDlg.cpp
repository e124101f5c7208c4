/*
 * Edits a working list held in the dialog and writes to the thread only in OnOK. The pair
 * m_nFrameID and m_nLevel selects the entry on view: FillFrameInputs offers that level's inputs on
 * the left, and FillAccessible shows the entry's own inputs on the right. The buttons change only
 * the right list box, so its content is pending until StoreAccessible puts it into the working
 * list. That has to happen before the pair moves to another entry and before OK hands the list to
 * the thread.
 */
#include "editor/ui/tielines/NX_EditTieLineAdvDlg.h"

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/tielineconnections/NX_TieLineThreadBuilder.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditTieLineAdvDlg, CTieLineHelpDialog)

namespace {

using AdvDlg = CNX_EditTieLineAdvDlg;

const DialogTemplate& RemoteAccessTemplate() {
  using namespace dlg;
  // LBS_SORT puts a new string at its sorted place, so item data must be set at the index
  // AddString returns, not at a loop counter. LBS_NOTIFY is what lets the lists report the
  // double-clicks mapped in the constructor.
  constexpr DWORD kInputList = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  static const DialogTemplate t{
      AdvDlg::IDD,
      "Edit Remote Access List",
      330,
      262,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Thread:", IDC_STATIC, 7, 7, 316, 66),
          GROUPBOX("Upstream Frame", IDC_STATIC, 44, 17, 136, 50),
          GROUPBOX("Downstream Frame", IDC_STATIC, 184, 17, 134, 50),
          LTEXT("Frame", IDC_STATIC, 12, 29, 30, 9),
          LTEXT("Level", IDC_STATIC, 12, 41, 30, 9),
          LTEXT("Out/In", IDC_STATIC, 12, 53, 30, 9),
          LTEXT("", AdvDlg::IDC_UP_FRAME, 50, 29, 126, 9, SS_NOPREFIX),
          LTEXT("", AdvDlg::IDC_UP_LEVEL, 50, 41, 126, 9, SS_NOPREFIX),
          LTEXT("", AdvDlg::IDC_UP_OUTPUT, 50, 53, 126, 9, SS_NOPREFIX),
          LTEXT("", AdvDlg::IDC_DOWN_FRAME, 190, 29, 124, 9, SS_NOPREFIX),
          LTEXT("", AdvDlg::IDC_DOWN_LEVEL, 190, 41, 124, 9, SS_NOPREFIX),
          LTEXT("", AdvDlg::IDC_DOWN_INPUT, 190, 53, 124, 9, SS_NOPREFIX),
          GROUPBOX("Select Accessible Inputs:", IDC_STATIC, 7, 78, 316, 136),
          LTEXT("Frame ID:", IDC_STATIC, 14, 92, 40, 9),
          COMBOBOX(AdvDlg::IDC_FRAME_ID, 56, 90, 150, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Inputs", IDC_STATIC, 14, 106, 302, 102),
          LTEXT("Frame", IDC_STATIC, 20, 117, 110, 9),
          LISTBOX(AdvDlg::IDC_FRAME_INPUTS, 20, 127, 110, 76, kInputList),
          PUSHBUTTON("Assign", AdvDlg::IDC_ASSIGN, 137, 128, 56, 14),
          PUSHBUTTON("Assign All", AdvDlg::IDC_ASSIGN_ALL, 137, 146, 56, 14),
          PUSHBUTTON("Delete", AdvDlg::IDC_DELETE, 137, 166, 56, 14),
          PUSHBUTTON("Delete All", AdvDlg::IDC_DELETE_ALL, 137, 184, 56, 14),
          LTEXT("Accessible", IDC_STATIC, 200, 117, 110, 9),
          LISTBOX(AdvDlg::IDC_ACCESSIBLE, 200, 127, 110, 76, kInputList),
          GROUPBOX("Thread Request Wait Time:", IDC_STATIC, 7, 218, 150, 36),
          LTEXT("Timeout (sec):", IDC_STATIC, 14, 235, 60, 9),
          EDITTEXT(AdvDlg::IDC_TIMEOUT, 76, 233, 50, 13, ES_RIGHT | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 163, 240, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 218, 240, 50, 14),
          PUSHBUTTON("Help", AdvDlg::IDC_HELP_BUTTON, 273, 240, 50, 14),
      }};
  return t;
}

// Packs a frame and level into one int that fits a combo box item: the frame ID fills the low 16
// bits and the level sits above them. Frame 5 on level 2 gives 5 + 131072 = 131077. The packing
// can be undone only for frame IDs from 0 to 65535.
int MakeKey(int nFrameID, int nLevel) { return nFrameID + nLevel * 65536; }

}  // namespace

CNX_EditTieLineAdvDlg::CNX_EditTieLineAdvDlg(CNX_DeviceList* pDeviceList, CNX_TieLineConnectionInfo* pThread,
                                             BOOL bSingleThread, CWnd* pParent)
    : CTieLineHelpDialog(RemoteAccessTemplate(), pParent, kHelpContext),
      m_pDeviceList(pDeviceList),
      m_pThread(pThread),
      m_bSingleThread(bSingleThread) {
  if (m_pThread) {
    m_remoteInputs = m_pThread->GetRemoteInputsList();
    m_nThreadTimeout = m_pThread->GetThreadTimeout();
    m_nFrameID = m_pThread->GetSourceFrameID();
    m_nLevel = m_pThread->GetSourceLevel();
    // The dialog opens on the thread's source frame and level if the list has an entry for them,
    // otherwise on the first entry. With an empty list the source pair stays, which still lets the
    // left list fill but gives StoreAccessible no entry to write to.
    if (m_remoteInputs.GetCount() > 0 && !m_remoteInputs.FindEntry(m_nFrameID, m_nLevel)) {
      m_nFrameID = m_remoteInputs.GetAt(0)->GetFrameID();
      m_nLevel = m_remoteInputs.GetAt(0)->GetLevel();
    }
  }
  MapCommand(IDC_ASSIGN, &CNX_EditTieLineAdvDlg::OnAssign);
  MapCommand(IDC_ASSIGN_ALL, &CNX_EditTieLineAdvDlg::OnAssignAll);
  MapCommand(IDC_DELETE, &CNX_EditTieLineAdvDlg::OnDelete);
  MapCommand(IDC_DELETE_ALL, &CNX_EditTieLineAdvDlg::OnDeleteAll);
  MapControl(CBN_SELCHANGE, IDC_FRAME_ID, &CNX_EditTieLineAdvDlg::OnFrameChosen);
  // A double-click also selects the row, so the button handlers, which work on the current
  // selection, serve here unchanged.
  MapControl(LBN_DBLCLK, IDC_FRAME_INPUTS, &CNX_EditTieLineAdvDlg::OnAssign);
  MapControl(LBN_DBLCLK, IDC_ACCESSIBLE, &CNX_EditTieLineAdvDlg::OnDelete);
}

CNX_EditTieLineAdvDlg::~CNX_EditTieLineAdvDlg() = default;

void CNX_EditTieLineAdvDlg::DoDataExchange(CDataExchange* pDX) {
  CTieLineHelpDialog::DoDataExchange(pDX);
  // Runs in both directions: it fills the field when the dialog opens and reads it back when OnOK
  // calls UpdateData(TRUE). The range check has to follow directly, since a failed check returns
  // the focus to the control exchanged last.
  DDX_Text(pDX, IDC_TIMEOUT, m_nThreadTimeout);
  DDV_MinMaxInt(pDX, m_nThreadTimeout, 1, 65535);
}

// Gives null when the control does not exist or is not a list box, so callers test the result
// before using it.
CListBox* CNX_EditTieLineAdvDlg::List(int nID) { return dynamic_cast<CListBox*>(GetDlgItem(nID)); }

CString CNX_EditTieLineAdvDlg::FrameText(int nFrameID) const {
  return CNX_TieLineThreadBuilder::FrameName(m_pDeviceList, nFrameID, "Altrivon %d");
}

BOOL CNX_EditTieLineAdvDlg::OnInitDialog() {
  CTieLineHelpDialog::OnInitDialog();
  // Without a thread the labels, the combo box and both lists stay empty, and OnOK has nothing to
  // write to.
  if (!m_pThread) return TRUE;
  const CNX_TieLineConnectionInfo& t = *m_pThread;
  SetDlgItemText(IDC_UP_FRAME, FrameText(t.GetSourceFrameID()));
  SetDlgItemText(IDC_UP_LEVEL, CNX_TieLineThreadBuilder::LevelName(t.GetSourceLevel()));
  SetDlgItemText(IDC_DOWN_FRAME, FrameText(t.GetDestinationFrameID()));
  SetDlgItemText(IDC_DOWN_LEVEL, CNX_TieLineThreadBuilder::LevelName(t.GetDestinationLevel()));
  CString output;
  CString input;
  // Several selected threads have no single port to name, so fixed words stand in for the numbers.
  if (!m_bSingleThread) {
    output = "Multiple Outputs";
    input = "Multiple Inputs";
  } else if (t.GetCombinerSystemID() == -1) {
    // Outside a combiner system (ID -1) a port is shown by its logical name, and an empty name
    // turns into ERROR.
    output = CNX_TieLineThreadBuilder::OutputName(t.GetSourceLevel(), t.GetOutputNumber());
    if (output.IsEmpty()) output = "ERROR";
    input = CNX_TieLineThreadBuilder::InputName(t.GetDestinationLevel(), t.GetInputNumber());
    if (input.IsEmpty()) input = "ERROR";
  } else {
    // Inside a system the plain port number is shown, and only for a source frame of role 2 or a
    // destination frame of role 3: output 17 then reads OUT 17. With another role the text stays
    // empty.
    if (CNX_TieLineThreadBuilder::FrameRole(m_pDeviceList, t.GetSourceFrameID()) == 2)
      output.Format("OUT %d", t.GetOutputNumber());
    if (CNX_TieLineThreadBuilder::FrameRole(m_pDeviceList, t.GetDestinationFrameID()) == 3)
      input.Format("IN %d", t.GetInputNumber());
  }
  SetDlgItemText(IDC_UP_OUTPUT, output);
  SetDlgItemText(IDC_DOWN_INPUT, input);
  // Five digits are enough for 65535; a larger five-digit entry such as 70000 is left to the range
  // check in DoDataExchange.
  if (auto* timeout = dynamic_cast<CEdit*>(GetDlgItem(IDC_TIMEOUT))) timeout->SetLimitText(5);

  FillFrameInputs();
  auto* frames = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FRAME_ID));
  for (int i = 0; frames && i < m_remoteInputs.GetCount(); ++i) {
    const CNX_TieLineRemoteInputs* pEntry = m_remoteInputs.GetAt(i);
    const int nAt = frames->AddString(FrameText(pEntry->GetFrameID()));
    frames->SetItemData(nAt, static_cast<DWORD_PTR>(MakeKey(pEntry->GetFrameID(), pEntry->GetLevel())));
    // Selecting from code sends no CBN_SELCHANGE, so OnFrameChosen does not run and the shown key
    // is recorded here. Without it, picking the entry already on view would be taken for a switch.
    if (pEntry->GetFrameID() == m_nFrameID && pEntry->GetLevel() == m_nLevel) {
      frames->SetCurSel(nAt);
      m_nShownKey = MakeKey(m_nFrameID, m_nLevel);
    }
  }
  FillAccessible();
  return TRUE;
}

void CNX_EditTieLineAdvDlg::FillFrameInputs() {
  CListBox* list = List(IDC_FRAME_INPUTS);
  if (!list) return;
  list->ResetContent();
  const CNX_RouterFrame* pFrame =
      m_pDeviceList ? dynamic_cast<CNX_RouterFrame*>(m_pDeviceList->FindDeviceByNumber(0, m_nFrameID)) : nullptr;
  // A null component ends the loop below before its first step, so the list, already emptied,
  // stays empty.
  const CNX_Component* pComponent = CNX_TieLineThreadBuilder::FindLevelComponent(pFrame, m_nLevel);
  for (int i = 0; pComponent && i < pComponent->GetInputCount(); ++i) {
    // The loop index counts the component's inputs from 0, while the port state, the name and the
    // item data all use the number ToMatrixInput returns.
    const int nInput = pComponent->ToMatrixInput(i);
    // Only inputs whose port state is 0 are offered. An input in another state can still appear
    // under Accessible, because FillAccessible does not look at the state.
    if (pComponent->GetInputPortState(nInput) != 0) continue;
    const int nAt = list->AddString(CNX_TieLineThreadBuilder::InputName(m_nLevel, nInput));
    list->SetItemData(nAt, static_cast<DWORD_PTR>(nInput));
  }
}

void CNX_EditTieLineAdvDlg::FillAccessible() {
  CListBox* list = List(IDC_ACCESSIBLE);
  if (!list) return;
  list->ResetContent();
  // Reads the working list, not the list box, so any change StoreAccessible has not yet written is
  // lost when this runs.
  const CNX_TieLineRemoteInputs* pEntry = m_remoteInputs.FindEntry(m_nFrameID, m_nLevel);
  for (int i = 0; pEntry && i < pEntry->GetInputCount(); ++i) {
    const int nInput = pEntry->GetInputAt(i);
    const int nAt = list->AddString(CNX_TieLineThreadBuilder::InputName(m_nLevel, nInput));
    list->SetItemData(nAt, static_cast<DWORD_PTR>(nInput));
  }
}

// The shown entry of the working list takes the "Accessible" inputs.
void CNX_EditTieLineAdvDlg::StoreAccessible() {
  // The target entry is found through m_nFrameID and m_nLevel, so this must run while they still
  // describe what the list box shows. If the pair has no entry, none is created.
  CNX_TieLineRemoteInputs* pEntry = m_remoteInputs.FindEntry(m_nFrameID, m_nLevel);
  CListBox* list = List(IDC_ACCESSIBLE);
  if (!pEntry || !list) return;
  // Emptying the entry first makes the list box content replace it as a whole, so inputs the user
  // deleted disappear from the entry too.
  pEntry->RemoveAllInputs();
  for (int i = 0; i < list->GetCount(); ++i) pEntry->InsertInput(static_cast<int>(list->GetItemData(i)));
}

void CNX_EditTieLineAdvDlg::OnAssign() {
  CListBox* from = List(IDC_FRAME_INPUTS);
  CListBox* to = List(IDC_ACCESSIBLE);
  const int nSel = from ? from->GetCurSel() : -1;
  if (nSel < 0 || !to) return;
  const DWORD_PTR value = from->GetItemData(nSel);
  // Duplicates are recognised by the input number in the item data, not by the text, so an input
  // cannot be assigned twice.
  for (int i = 0; i < to->GetCount(); ++i)
    if (to->GetItemData(i) == value) return;
  CString text;
  from->GetText(nSel, text);
  to->SetItemData(to->AddString(text), value);
}

void CNX_EditTieLineAdvDlg::OnAssignAll() {
  CListBox* from = List(IDC_FRAME_INPUTS);
  CListBox* to = List(IDC_ACCESSIBLE);
  if (!from || !to) return;
  // Replaces the accessible inputs instead of merging them. Starting empty avoids a duplicate
  // search, but it also drops inputs the left list does not offer, such as those with a non-zero
  // port state.
  to->ResetContent();
  for (int i = 0; i < from->GetCount(); ++i) {
    CString text;
    from->GetText(i, text);
    to->SetItemData(to->AddString(text), from->GetItemData(i));
  }
}

void CNX_EditTieLineAdvDlg::OnDelete() {
  CListBox* list = List(IDC_ACCESSIBLE);
  const int nSel = list ? list->GetCurSel() : -1;
  // Assigning copies an input and does not move it, so nothing has to go back to the left list and
  // a deleted input can be assigned again.
  if (nSel >= 0) list->DeleteString(static_cast<UINT>(nSel));
}

void CNX_EditTieLineAdvDlg::OnDeleteAll() {
  if (CListBox* list = List(IDC_ACCESSIBLE)) list->ResetContent();
}

void CNX_EditTieLineAdvDlg::OnFrameChosen() {
  auto* frames = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FRAME_ID));
  const int nSel = frames ? frames->GetCurSel() : -1;
  if (nSel < 0) return;
  const int nKey = static_cast<int>(frames->GetItemData(nSel));
  if (nKey == m_nShownKey) return;
  // The right list still belongs to the old frame and level here. Stored after the two members
  // change, its inputs would land in the newly chosen entry.
  StoreAccessible();
  m_nShownKey = nKey;
  // Undoes MakeKey: 131077 & 0xFFFF is 5, the frame, and 131077 >> 16 is 2, the level. Both lists
  // are refilled afterwards because they read these members.
  m_nFrameID = nKey & 0xFFFF;
  m_nLevel = nKey >> 16;
  FillFrameInputs();
  FillAccessible();
}

void CNX_EditTieLineAdvDlg::OnOK() {
  // A timeout outside the range fails here, which keeps the dialog open with the working list and
  // the thread untouched.
  if (!UpdateData(TRUE)) return;
  // Changes to the entry on view are still only in the list box, as a switch to another entry is
  // the only other place that stores them.
  StoreAccessible();
  if (m_pThread) {
    m_pThread->SetThreadTimeout(m_nThreadTimeout);
    m_pThread->SetRemoteInputsList(&m_remoteInputs);
  }
  EndDialog(IDOK);
}
