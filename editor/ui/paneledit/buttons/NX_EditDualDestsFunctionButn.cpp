/*
 * Edits keys that act on two destinations, or, for locks and protects, on an XY form without
 * lists. The definition's function code decides which controls show, so handlers change the code
 * first and then call ShowByCode. The lists hold just the allowed destinations plus "No Dest", so
 * a choice is read from the item's value and not from its index. The two chosen numbers are kept
 * as members, because a change in one list writes both to the definition.
 */
#include "editor/ui/paneledit/buttons/NX_EditDualDestsFunctionButn.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/buttons/ButtonFunctionKinds.h"
#include "editor/widgets/IconCombo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditDualDestsFunctionButn, CNX_EditButtonFuncWnd)

namespace {

using Kinds = CButtonFunctionKinds;

// Selects the entry whose value is the destination, else "No Dest".
void SelectDestination(CIconCombo& list, int nDestination) {
  // Remembers where "No Dest" stands while searching, so a destination that is no longer allowed,
  // or -1, falls back to it. If that entry were absent too, the index -1 would clear the
  // selection.
  int nNoDest = -1;
  for (int i = 0; i < list.GetCount(); ++i) {
    const int nValue = static_cast<int>(list.GetItemData(i));
    if (nValue == nDestination) {
      list.SetCurSel(i);
      return;
    }
    if (nValue == CNX_EditDualDestsFunctionButn::kNoDestination) nNoDest = i;
  }
  list.SetCurSel(nNoDest);
}

}  // namespace

CNX_EditDualDestsFunctionButn::CNX_EditDualDestsFunctionButn(int nKind) {
  m_nKind = nKind;
  // Both lists share one handler; the captured ID tells it which of the two numbers to replace.
  MapControl(CBN_SELCHANGE, IDC_DEST_A, [this] { OnDestinationChanged(IDC_DEST_A); });
  MapControl(CBN_SELCHANGE, IDC_DEST_B, [this] { OnDestinationChanged(IDC_DEST_B); });
  MapCommand(IDC_XY, [this] { OnXY(); });
  MapCommand(IDC_DUAL, [this] { OnDual(); });
}

// Locks give 28, protects 29 and every other kind 27.
int CNX_EditDualDestsFunctionButn::DualCode() const {
  return m_nKind == Kinds::kLocks ? 28 : m_nKind == Kinds::kProtects ? 29 : 27;
}

// Locks give 9 and every other kind 10, so OnXY checks the kind before it asks for this code.
int CNX_EditDualDestsFunctionButn::XYCode() const { return m_nKind == Kinds::kLocks ? 9 : 10; }

void CNX_EditDualDestsFunctionButn::CreateControls() {
  m_modeControls = {
      AddButton("XY", IDC_XY, BS_AUTORADIOBUTTON | WS_GROUP, "XYDest"),
      AddButton("Single", IDC_SINGLE, BS_AUTORADIOBUTTON, "SingleDest"),
      AddButton("Dual", IDC_DUAL, BS_AUTORADIOBUTTON, "DualDest"),
      AddButton("Destination Function", 100, BS_GROUPBOX, "DestFuncGroupBox", true, false),
  };
  m_pDestA = AddIconCombo(IDC_DEST_A, "DestASelect");
  CStatic* pLegendA = AddStatic("Destination A", 65535, "DestALegend");
  m_pDestB = AddIconCombo(IDC_DEST_B, "DestBSelect");
  CStatic* pLegendB = AddStatic("Destination B", 65535, "DestBLegend");
  // The lists and their legends are kept together so that ShowByCode can show or hide them as one
  // set, apart from the mode buttons.
  m_listControls = {m_pDestA, pLegendA, m_pDestB, pLegendB};
}

// Adds the allowed destinations in ascending order, then "No Dest". Skipped numbers make index and
// destination differ: with 2 and 5 allowed, items 0 and 1 carry the values 2 and 5, and item 2
// carries 65535.
void CNX_EditDualDestsFunctionButn::FillList(CIconCombo& list) const {
  const CNX_EditorContext& ctx = GetEditorContext();
  list.SetRedraw(FALSE);
  for (int n = 0; n < m_nDestinationCount; ++n) {
    if (!m_destinations.TestBit(n)) continue;
    CString name;
    ctx.GetDestinationName(n, name);
    list.AddIcon(nullptr, name);
    list.SetItemData(list.GetCount() - 1, static_cast<DWORD_PTR>(n));
  }
  list.AddIcon(nullptr, "No Dest");
  list.SetItemData(list.GetCount() - 1, static_cast<DWORD_PTR>(kNoDestination));
  list.SetRedraw(TRUE);
}

void CNX_EditDualDestsFunctionButn::LoadValues() {
  // "Single" has no handler in the constructor and is disabled for every kind.
  m_pDialog->GetDlgItem(IDC_SINGLE)->EnableWindow(FALSE);
  if ((m_nKind == Kinds::kLocks && !m_allowed.TestBit(28)) || (m_nKind == Kinds::kProtects && !m_allowed.TestBit(29)))
    m_pDialog->GetDlgItem(IDC_DUAL)->EnableWindow(FALSE);
  const int nCode = m_pDefinition->GetFunctionCode();
  // Codes 9 and 10 are the XY forms, 28 and 29 the dual forms. Code 27 checks no mode, and
  // ShowByCode hides the mode buttons for it.
  if (nCode == 9 || nCode == 10) m_pDialog->CheckRadioButton(IDC_XY, IDC_DUAL, IDC_XY);
  if (nCode == 28 || nCode == 29) m_pDialog->CheckRadioButton(IDC_XY, IDC_DUAL, IDC_DUAL);
  FillList(*m_pDestA);
  FillList(*m_pDestB);
  LoadDestinations();
}

void CNX_EditDualDestsFunctionButn::PlaceMore(CIniControlLayout&) {
  ShowByCode();
  if (m_pDefinition->IsDualDestinationKind()) LoadDestinations();
}

// Takes both destinations from the definition when it is of a dual kind, else proposes a default.
// The default is shown in the lists but not written to the definition here.
void CNX_EditDualDestsFunctionButn::LoadDestinations() {
  if (m_pDefinition->IsDualDestinationKind()) {
    m_pDefinition->GetDualDestinations(m_nDestA, m_nDestB);
  } else {
    m_nDestA = m_nDestB = -1;
    // Counting down leaves the lowest allowed number in both members: with 2 and 5 allowed they
    // get 5 first and then 2. With none allowed they stay -1 and the lists show "No Dest".
    for (int n = m_nDestinationCount - 1; n >= 0; --n)
      if (m_destinations.TestBit(n)) m_nDestA = m_nDestB = n;
  }
  SelectDestination(*m_pDestA, m_nDestA);
  SelectDestination(*m_pDestB, m_nDestB);
}

void CNX_EditDualDestsFunctionButn::ShowByCode() {
  const int nCode = m_pDefinition->GetFunctionCode();
  // Code 27 shows the lists without the mode buttons, 28 and 29 show both, and 9 or 10 show the
  // mode buttons alone.
  const bool bModes = nCode != 27;
  const bool bLists = nCode >= 27 && nCode <= 29;
  for (CWnd* p : m_modeControls) ShowControl(p, bModes);
  for (CWnd* p : m_listControls) ShowControl(p, bLists);
}

// The changed list sets its own destination; the other keeps its number.
void CNX_EditDualDestsFunctionButn::OnDestinationChanged(UINT nID) {
  CIconCombo& list = nID == IDC_DEST_A ? *m_pDestA : *m_pDestB;
  const int nSel = list.GetCurSel();
  if (nSel < 0) return;
  (nID == IDC_DEST_A ? m_nDestA : m_nDestB) = static_cast<int>(list.GetItemData(nSel));
  // The setter follows the kind the editor was made for, not the current code. Each setter takes
  // both numbers, so the untouched list's number is passed along again.
  if (m_nKind == Kinds::kOnAirSwap) m_pDefinition->SetSwap(m_nDestA, m_nDestB);
  else if (m_nKind == Kinds::kLocks) m_pDefinition->SetDualLocks(m_nDestA, m_nDestB);
  else if (m_nKind == Kinds::kProtects) m_pDefinition->SetDualProtects(m_nDestA, m_nDestB);
}

void CNX_EditDualDestsFunctionButn::OnXY() {
  // Other kinds have no XY form; without this check an on-air swap key would be given code 10.
  if (m_nKind != Kinds::kLocks && m_nKind != Kinds::kProtects) return;
  m_pDefinition->SetFunctionCode(XYCode());
  ShowByCode();
}

void CNX_EditDualDestsFunctionButn::OnDual() {
  if (m_nKind != Kinds::kLocks && m_nKind != Kinds::kProtects) return;
  // The code must be set before ShowByCode, which reads it back from the definition to decide
  // whether the lists appear.
  m_pDefinition->SetFunctionCode(DualCode());
  m_nDestA = m_nDestB = -1;
  ShowByCode();
  // Selecting an entry in code sends no CBN_SELCHANGE, so OnDestinationChanged does not run and no
  // destinations are written until the user picks one.
  SelectDestination(*m_pDestA, kNoDestination);
  SelectDestination(*m_pDestB, kNoDestination);
}
