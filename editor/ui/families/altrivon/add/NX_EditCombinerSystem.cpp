/*
 * Lets the user edit one combiner system: the controls are filled from the stored system, handlers
 * keep dependent lists in step while the user picks, and the result is checked before it is
 * written back. The format decides the signal lists, the plug-ins and whether 576 sources are
 * offered; the source count in turn decides the thread offsets and destinations. Numeric choices
 * travel as combo item data, not as parsed text. OnWizardFinish and OnViewSystem share CheckSize
 * and WriteSettings, the first writing into the real system, the second into a copy that it shows.
 */
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystem.h"

#include <memory>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"
#include "editor/model/families/altrivon/devices/NX_FrameIDSource.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/ui/families/altrivon/add/CombinerMembers.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemView.h"
#include "editor/ui/frames/FrameHelp.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"

IMPLEMENT_DYNCREATE(CNX_EditCombinerSystem, CPropertyPage)

using CombPage = CNX_EditCombinerSystem;

namespace {

constexpr int kAltrivonType = 0x26;
// Frame IDs run from 0 to 127; the same number limits the ID list on the page and the total in
// CheckFrameIDs.
constexpr int kMaxFrameIDs = 128;
// Inclusive upper end of the thread offset lists. With steps of 32 from 256 the last entry is
// 8160, because 8192 would pass it.
constexpr int kLastThreadOffset = 8191;

// Value is the code stored as the system's frame type and compared throughout the page; text is
// only what the list shows.
struct FormatName {
  int value;
  const char* text;
};
// The order here is the order in the list, not that of the codes. The first entry is also the
// fallback when the stored type is not listed.
constexpr FormatName kFormats[] = {{0, "Analog Video"}, {1, "Analog Mono Audio"}, {6, "Analog Stereo Audio"},
                                   {2, "AES EBU"},      {4, "SDI"}};
// Kept apart from the table because OnInitDialog adds it only under a condition.
constexpr FormatName kWideband = {9, "Multi-Rate Digital/SDI"};

// The template is built on the first call and lives until the program ends, so the returned
// reference stays valid for each page made from it.
const DialogTemplate& CombinerTemplate() {
  using namespace dlg;
  // There is no CBS_SORT here, so entries stay in the order they are added. The handlers that
  // delete "576" or "120" and select the entry before it depend on that.
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  static const DialogTemplate t{
      CombPage::IDD, "Edit Combiner System", 330, 236, WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("System Identity", -1, 7, 4, 154, 48),
          LTEXT("Name:", -1, 14, 18, 40, 9),
          EDITTEXT(CombPage::IDC_NAME, 62, 16, 92, 13, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Level:", -1, 14, 36, 40, 9),
          COMBOBOX(CombPage::IDC_LEVEL, 62, 34, 92, 120, kList),
          GROUPBOX("System Format", -1, 168, 4, 155, 86),
          LTEXT("Matrix Format:", -1, 174, 18, 54, 9),
          COMBOBOX(CombPage::IDC_FORMAT, 230, 16, 86, 120, kList),
          LTEXT("Signal Type:", CombPage::IDC_SIGNAL_LABEL, 174, 36, 54, 9),
          COMBOBOX(CombPage::IDC_SIGNAL, 230, 34, 86, 120, kList),
          LTEXT("Input Signal:", CombPage::IDC_INPUT_SIGNAL_LABEL, 174, 54, 54, 9),
          COMBOBOX(CombPage::IDC_INPUT_SIGNAL, 230, 52, 86, 120, kList),
          GROUPBOX("Combiner Type", CombPage::IDC_COMBINER_TYPE, 174, 66, 142, 22),
          AUTORADIOBUTTON("SDI", CombPage::IDC_SDI, 182, 75, 50, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Multi-Rate Digital", CombPage::IDC_MULTI_RATE, 236, 75, 76, 10),
          GROUPBOX("System Size", -1, 7, 56, 154, 122),
          GROUPBOX("Sources", -1, 11, 64, 146, 54),
          LTEXT("Number of Sources:", -1, 16, 76, 88, 9),
          COMBOBOX(CombPage::IDC_SOURCES, 106, 74, 46, 120, kList),
          LTEXT("Which can be expanded to:", -1, 16, 90, 94, 9),
          EDITTEXT(CombPage::IDC_SOURCES_EXPANDED, 112, 88, 40, 12, ES_READONLY),
          LTEXT("Source Offset:", -1, 16, 104, 88, 9),
          COMBOBOX(CombPage::IDC_SOURCE_OFFSET, 106, 102, 46, 120, kList),
          GROUPBOX("Destinations", -1, 11, 120, 146, 54),
          LTEXT("Number of Destinations:", -1, 16, 132, 88, 9),
          COMBOBOX(CombPage::IDC_DESTS, 106, 130, 46, 120, kList),
          LTEXT("Which can be expanded to:", -1, 16, 146, 94, 9),
          EDITTEXT(CombPage::IDC_DESTS_EXPANDED, 112, 144, 40, 12, ES_READONLY),
          LTEXT("Destination Offset:", -1, 16, 160, 88, 9),
          COMBOBOX(CombPage::IDC_DEST_OFFSET, 106, 158, 46, 120, kList),
          GROUPBOX("Internal Settings", -1, 168, 94, 155, 62),
          LTEXT("System Input Thread Offset:", -1, 174, 106, 104, 9),
          COMBOBOX(CombPage::IDC_INPUT_THREAD, 278, 104, 40, 120, kList),
          LTEXT("System Output Thread Offset:", -1, 174, 122, 104, 9),
          COMBOBOX(CombPage::IDC_OUTPUT_THREAD, 278, 120, 40, 120, kList),
          LTEXT("Starting Frame ID:", -1, 174, 138, 104, 9),
          COMBOBOX(CombPage::IDC_STARTING_FRAME, 278, 136, 40, 120, kList),
          GROUPBOX("System Plug-ins", -1, 168, 160, 155, 36),
          AUTOCHECKBOX("Dual Outputs", CombPage::IDC_DUAL_OUTPUTS, 176, 172, 70, 10, WS_TABSTOP),
          AUTOCHECKBOX("Output Monitoring", CombPage::IDC_OUTPUT_MONITORING, 176, 184, 80, 10, WS_TABSTOP),
          PUSHBUTTON("View System", CombPage::IDC_VIEW_SYSTEM, 7, 184, 70, 14, WS_TABSTOP),
      }};
  return t;
}

CString Number(int n) {
  CString text;
  text.Format("%d", n);
  return text;
}

}  // namespace

CNX_EditCombinerSystem::CNX_EditCombinerSystem() : CPropertyPage(CombinerTemplate()) {
  MapControl(CBN_SELCHANGE, IDC_FORMAT, &CombPage::OnFormatChanged);
  MapControl(CBN_SELCHANGE, IDC_SOURCES, &CombPage::OnSourcesChanged);
  MapControl(CBN_SELCHANGE, IDC_DESTS, &CombPage::OnDestsChanged);
  // An overlap can arise from either value of a pair, so the offset box and its thread box share
  // one handler.
  MapControl(CBN_SELCHANGE, IDC_SOURCE_OFFSET, &CombPage::OnSourceOffsetsChanged);
  MapControl(CBN_SELCHANGE, IDC_INPUT_THREAD, &CombPage::OnSourceOffsetsChanged);
  MapControl(CBN_SELCHANGE, IDC_DEST_OFFSET, &CombPage::OnDestOffsetsChanged);
  MapControl(CBN_SELCHANGE, IDC_OUTPUT_THREAD, &CombPage::OnDestOffsetsChanged);
  MapControl(BN_CLICKED, IDC_MULTI_RATE, &CombPage::OnMultiRate);
  MapControl(BN_CLICKED, IDC_SDI, &CombPage::OnSDI);
  MapControl(EN_CHANGE, IDC_NAME, &CombPage::OnNameChanged);
  MapControl(BN_CLICKED, IDC_VIEW_SYSTEM, &CombPage::OnViewSystem);
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

// Delegates to the default constructor so that the handlers are mapped here too. Both pointers are
// kept as given and used for as long as the page works. With a null system the controls stay
// unfilled and OnWizardFinish refuses; with a null device list every frame ID counts as free.
CNX_EditCombinerSystem::CNX_EditCombinerSystem(CNX_AltrivonCombinerSystem* pSystem, CNX_DeviceList* pDevices)
    : CNX_EditCombinerSystem() {
  m_pSystem = pSystem;
  m_pDevices = pDevices;
}

// ---------------------------------------------------------------- helpers

CComboBox* CNX_EditCombinerSystem::Combo(int nId) const { return dynamic_cast<CComboBox*>(GetDlgItem(nId)); }

// Reads the number attached to the selected entry. A missing box or an empty selection gives
// nDefault, so callers need no check of their own.
int CNX_EditCombinerSystem::SelectedValue(int nId, int nDefault) const {
  CComboBox* pBox = Combo(nId);
  const int nSel = pBox ? pBox->GetCurSel() : CB_ERR;
  return nSel == CB_ERR ? nDefault : static_cast<int>(pBox->GetItemData(nSel));
}

// Searches by item data, not by text. If no entry carries the value, the selection stays as it
// was; FillThreadOffsets uses this to fall back on the first entry it has already selected.
void CNX_EditCombinerSystem::Select(CComboBox* pBox, int nValue) {
  if (!pBox) return;
  for (int i = 0; i < pBox->GetCount(); ++i)
    if (static_cast<int>(pBox->GetItemData(i)) == nValue) {
      pBox->SetCurSel(i);
      return;
    }
}

void CNX_EditCombinerSystem::Show(int nId, bool bShow) {
  if (CWnd* pWnd = GetDlgItem(nId)) pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}
void CNX_EditCombinerSystem::Enable(int nId, bool bEnable) {
  if (CWnd* pWnd = GetDlgItem(nId)) pWnd->EnableWindow(bEnable ? TRUE : FALSE);
}
void CNX_EditCombinerSystem::SetCheck(int nId, bool bChecked) {
  if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(nId))) pButton->SetCheck(bChecked ? BST_CHECKED : BST_UNCHECKED);
}
// A control that is missing or not a button counts as unchecked.
bool CNX_EditCombinerSystem::IsChecked(int nId) const {
  auto* pButton = dynamic_cast<CButton*>(GetDlgItem(nId));
  return pButton && pButton->GetCheck() == BST_CHECKED;
}

// Replaces the whole list with nFrom, nFrom + nStep and so on up to and including nTo when a step
// lands on it. The old selection is lost, so callers must select again. nStep must be positive or
// the loop does not end.
void CNX_EditCombinerSystem::FillNumbers(int nId, int nFrom, int nTo, int nStep) {
  CComboBox* pBox = Combo(nId);
  if (!pBox) return;
  pBox->ResetContent();
  for (int n = nFrom; n <= nTo; n += nStep) pBox->SetItemData(pBox->AddString(Number(n)), static_cast<DWORD_PTR>(n));
}

// Signal entries are both added and searched for by this text, so the two must go through this
// method to match. Codes not handled here take their name from the shared tables.
CString CNX_EditCombinerSystem::SignalTypeText(int nCode) {
  switch (nCode) {
    case 45: return "By-Pass HD Slew";
    case 46: return "Input EQ ON";
    case 47: return "Input EQ OFF";
    case 49: return "By-Pass SDI Slew";
    default: return CNX_AltrivonTables::SignalTypeName(nCode);
  }
}

// Rounds up to the next of the four limits: 160 sources give 256, 288 give 384. A count above 512,
// such as 576, comes back unchanged.
int CNX_EditCombinerSystem::ExpandedSources(int s) {
  for (int limit : {128, 256, 384, 512})
    if (s <= limit) return limit;
  return s;
}

// Only up to 256 sources is the count rounded up to a multiple of 64: 96 destinations give (1 + 1)
// * 64 = 128. With more sources, 96 stays 96.
int CNX_EditCombinerSystem::ExpandedDests(int s, int d) {
  if (s <= 256 && d % 64 != 0) return (d / 64 + 1) * 64;
  return d;
}

// ---------------------------------------------------------------- opening

BOOL CNX_EditCombinerSystem::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!m_pSystem) return TRUE;
  CNX_AltrivonCombinerSystem& s = *m_pSystem;
  FillNumbers(IDC_LEVEL, 0, 7, 1);
  Select(Combo(IDC_LEVEL), s.GetCombLevel());
  FillNumbers(IDC_SOURCES, 32, 512, 32);
  // 576 does not follow 512 in steps of 32, so it is added by hand. It has to be there before the
  // stored count is selected; OnFormatChanged below takes it out again unless the combiner type is
  // multi-rate.
  Combo(IDC_SOURCES)->SetItemData(Combo(IDC_SOURCES)->AddString("576"), 576);
  Select(Combo(IDC_SOURCES), s.GetCombNumSources());
  FillNumbers(IDC_SOURCE_OFFSET, 0, 512, 32);
  Select(Combo(IDC_SOURCE_OFFSET), s.GetCombFirstSource());
  FillNumbers(IDC_DESTS, 32, 512, 32);
  // 576 sources go with exactly 120 destinations, a value outside the steps of 32, so it is added,
  // selected and locked.
  if (s.GetCombNumSources() == 576) {
    CComboBox* pDests = Combo(IDC_DESTS);
    pDests->SetCurSel(pDests->AddString("120"));
    pDests->SetItemData(pDests->GetCurSel(), 120);
    Enable(IDC_DESTS, false);
  } else {
    Select(Combo(IDC_DESTS), s.GetCombNumDests());
  }
  FillNumbers(IDC_DEST_OFFSET, 0, 512, 32);
  Select(Combo(IDC_DEST_OFFSET), s.GetCombFirstDest());

  CComboBox* pFormats = Combo(IDC_FORMAT);
  for (const FormatName& f : kFormats) pFormats->SetItemData(pFormats->AddString(f.text), static_cast<DWORD_PTR>(f.value));
  // A system already stored with the wideband format must find it in the list even when the
  // preference is off; otherwise it would open on the first format.
  const bool bWideband = GetEditorContext().GetPreferenceInt(kWidebandPreference, 0) != 0 ||
                         s.GetCombFrameType() == kWidebandFormat;
  if (bWideband) pFormats->SetItemData(pFormats->AddString(kWideband.text), kWidebandFormat);
  SetCheck(IDC_DUAL_OUTPUTS, s.GetCombHasDualOutput() != 0);
  SetCheck(IDC_OUTPUT_MONITORING, s.GetCombHasOutputMon() != 0);
  if (s.GetCombFrameType() == kNoFormat) {
    pFormats->SetCurSel(0);
    m_nCombinerType = 0;
  } else {
    Select(pFormats, s.GetCombFrameType());
    if (s.GetCombFrameType() == kWidebandFormat) m_nCombinerType = s.GetCombHasGoldComb();
  }
  // A frame type the list does not hold starts on the first format.
  if (pFormats->GetCurSel() == CB_ERR) pFormats->SetCurSel(0);
  // OnFormatChanged checks the SDI button for 0 and the multi-rate button for 1. A negative type
  // would leave both unchecked, so it becomes SDI.
  if (m_nCombinerType < 0) m_nCombinerType = 0;
  OnFormatChanged();
  // For the wideband format OnFormatChanged has just selected the usual signal type, 45 or 49.
  // Filling the lists a second time brings the stored types back.
  FillSignalLists(Format());
  // The plug-ins as stored, unless the format rules them out.
  SetCheck(IDC_OUTPUT_MONITORING, s.GetCombHasOutputMon() != 0);
  if (GetDlgItem(IDC_DUAL_OUTPUTS)->IsWindowEnabled()) SetCheck(IDC_DUAL_OUTPUTS, s.GetCombHasDualOutput() != 0);
  s.SetMinCost(0);
  UpdateExpansion();
  // This comes after OnFormatChanged, which may have lowered the source count from 576 to 512; the
  // lists must start from the count now selected.
  if (Sources() <= 128) {
    FixThreadOffsets();
  } else {
    FillThreadOffsets(IDC_INPUT_THREAD, Sources(), s.GetCombStartingSourceOffset());
    FillThreadOffsets(IDC_OUTPUT_THREAD, Dests(), s.GetCombStartingDestOffset());
  }
  CComboBox* pStart = Combo(IDC_STARTING_FRAME);
  // A system without a starting ID may choose among the free ones: GetFreeFrameID(i) returning i
  // itself marks i as free. Once an ID is stored it is shown alone and locked, and WriteSettings
  // leaves it as it is.
  if (s.GetCombStartingFrameID() == -1) {
    for (int i = 0; i < kMaxFrameIDs; ++i)
      if (!m_pDevices || m_pDevices->GetFreeFrameID(i) == i) pStart->SetItemData(pStart->AddString(Number(i)), i);
    pStart->SetCurSel(0);
  } else {
    pStart->SetItemData(pStart->AddString(Number(s.GetCombStartingFrameID())), s.GetCombStartingFrameID());
    pStart->SetCurSel(0);
    Enable(IDC_STARTING_FRAME, false);
  }
  auto* pName = dynamic_cast<CEdit*>(GetDlgItem(IDC_NAME));
  pName->SetLimitText(CNX_AltrivonCombinerSystem::kMaxName);
  CString name;
  s.GetSystemName(name);
  m_strAcceptedName = name;
  m_bInNameChange = true;
  pName->SetWindowText(name);
  m_bInNameChange = false;
  return TRUE;
}

BOOL CNX_EditCombinerSystem::OnSetActive() {
  if (CPropertySheet* pSheet = GetParentSheet()) {
    // As the only page in the sheet it has nothing to go back to, so it gets a plain OK button;
    // after other pages it offers Back and Finish.
    if (pSheet->GetPageCount() < 2) {
      pSheet->SetWizardButtons(PSWIZB_FINISH);
      pSheet->SetFinishText("OK");
    } else {
      pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    }
  }
  return CPropertyPage::OnSetActive();
}

// ---------------------------------------------------------------- format and signals

void CNX_EditCombinerSystem::FillSignalLists(int nFormat) {
  CComboBox* pSignals = Combo(IDC_SIGNAL);
  CComboBox* pInputs = Combo(IDC_INPUT_SIGNAL);
  pSignals->ResetContent();
  pInputs->ResetContent();
  // The database is loaded anew on each call and freed at the end of the method. The type and list
  // pointers come out of it and must not be kept beyond that.
  std::unique_ptr<CNX_AltrivonRulesDatabaseRev1> rules(CNX_AltrivonRulesFactory().LoadLatestRulesDatabase());
  const CNX_AltrivonAllowedMatrixType* pType = rules ? rules->FindMatrixType(nFormat) : nullptr;
  const CNX_AltrivonAllowedMatrixSignalList* pList = pType ? pType->GetSignalList() : nullptr;
  // OnWizardFinish and OnViewSystem read this flag and refuse to go on while it is false.
  m_bRulesKnowFormat = pList != nullptr;
  if (!pList) return;  // shown empty; Finish says why
  for (int i = 0; i < pList->GetCount(); ++i) {
    const int nCode = pList->GetAt(i);
    // Codes 46 and 47 are input signal settings and go to the second box, matched against the
    // effective signal type. The other codes go to the first box, matched against the stored
    // signal type.
    const bool bInput = nCode == 46 || nCode == 47;
    CComboBox* pBox = bInput ? pInputs : pSignals;
    const int nItem = pBox->AddString(SignalTypeText(nCode));
    pBox->SetItemData(nItem, static_cast<DWORD_PTR>(nCode));
    if (bInput ? nCode == m_pSystem->GetEffectiveSignalType() : nCode == m_pSystem->GetCombSignalType())
      pBox->SetCurSel(nItem);
  }
  // No stored type was matched, for example after a change of format. The wideband format prefers
  // code 45; failing that, and for the other formats, the first entry is taken.
  if (pSignals->GetCurSel() == CB_ERR && pSignals->GetCount() > 0) {
    if (nFormat == kWidebandFormat) pSignals->SelectString(-1, SignalTypeText(45));
    if (pSignals->GetCurSel() == CB_ERR) pSignals->SetCurSel(0);
  }
  if (pInputs->GetCurSel() == CB_ERR && pInputs->GetCount() > 0) pInputs->SetCurSel(0);
}

// The signal lists are filled first, because the multi-rate and SDI actions then select an entry
// in them by text. The combiner type buttons and the input signal box show only for the wideband
// format.
void CNX_EditCombinerSystem::OnFormatChanged() {
  const int f = Format();
  FillSignalLists(f);
  for (int nId : {int(IDC_SDI), int(IDC_MULTI_RATE), int(IDC_COMBINER_TYPE)}) {
    Show(nId, f == kWidebandFormat);
    Enable(nId, f == kWidebandFormat);
  }
  if (f == kWidebandFormat) {
    if (m_nCombinerType == 1) {
      MultiRateAction();
      Combo(IDC_SIGNAL)->SelectString(-1, SignalTypeText(45));
    } else {
      Combo(IDC_SIGNAL)->SelectString(-1, SignalTypeText(49));
      SDIAction();
    }
  } else {
    SDIAction();
    // Leaving the wideband format drops the multi-rate choice, so coming back to it starts on SDI.
    m_nCombinerType = 0;
    // Dual outputs remain available for formats 0 and 4 only among the non-wideband ones. This has
    // to follow SDIAction, which enables the box.
    if (f != 0 && f != 4) {
      SetCheck(IDC_DUAL_OUTPUTS, false);
      Enable(IDC_DUAL_OUTPUTS, false);
    }
  }
  SetCheck(IDC_SDI, m_nCombinerType == 0);
  SetCheck(IDC_MULTI_RATE, m_nCombinerType == 1);
  if (CWnd* pLabel = GetDlgItem(IDC_SIGNAL_LABEL)) pLabel->SetWindowText(f == kWidebandFormat ? "Output Signal:" : "Signal Type:");
  Show(IDC_INPUT_SIGNAL_LABEL, f == kWidebandFormat);
  Show(IDC_INPUT_SIGNAL, f == kWidebandFormat);
}

void CNX_EditCombinerSystem::OnMultiRate() {
  m_nCombinerType = 1;
  MultiRateAction();
}

void CNX_EditCombinerSystem::OnSDI() {
  m_nCombinerType = 0;
  SDIAction();
}

// Multi-rate has no dual outputs and is the one type that offers 576 sources. The search before
// adding keeps 576 from being listed twice when the button is clicked again.
void CNX_EditCombinerSystem::MultiRateAction() {
  SetCheck(IDC_DUAL_OUTPUTS, false);
  Enable(IDC_DUAL_OUTPUTS, false);
  Combo(IDC_SIGNAL)->SelectString(-1, SignalTypeText(45));
  CComboBox* pSources = Combo(IDC_SOURCES);
  if (pSources->FindStringExact(-1, "576") == CB_ERR) pSources->SetItemData(pSources->AddString("576"), 576);
}

// Undoes what MultiRateAction set up. In a format whose list lacks code 49 the text search finds
// nothing and leaves the selected signal alone.
void CNX_EditCombinerSystem::SDIAction() {
  Enable(IDC_DUAL_OUTPUTS, true);
  Combo(IDC_SIGNAL)->SelectString(-1, SignalTypeText(49));
  CComboBox* pSources = Combo(IDC_SOURCES);
  const int n576 = pSources->FindStringExact(-1, "576");
  if (n576 == CB_ERR) return;
  // 576 is the last entry, so the one before it, 512, takes over. Setting a selection from code
  // sends no CBN_SELCHANGE, hence the direct call of OnSourcesChanged to update the expansion,
  // offsets and destinations.
  if (pSources->GetCurSel() == n576) {
    pSources->SetCurSel(n576 - 1);
    pSources->DeleteString(static_cast<UINT>(n576));
    OnSourcesChanged();
    return;
  }
  pSources->DeleteString(static_cast<UINT>(n576));
}

// ---------------------------------------------------------------- sizes and offsets

void CNX_EditCombinerSystem::UpdateExpansion() {
  if (CWnd* p = GetDlgItem(IDC_SOURCES_EXPANDED)) p->SetWindowText(Number(ExpandedSources(Sources())));
  if (CWnd* p = GetDlgItem(IDC_DESTS_EXPANDED)) p->SetWindowText(Number(ExpandedDests(Sources(), Dests())));
}

// Both thread offsets become 0 and are locked; used for up to 128 sources, where no combiner
// frames are counted.
void CNX_EditCombinerSystem::FixThreadOffsets() {
  for (int nId : {int(IDC_INPUT_THREAD), int(IDC_OUTPUT_THREAD)}) {
    CComboBox* pBox = Combo(nId);
    pBox->ResetContent();
    pBox->SetItemData(pBox->AddString("0"), 0);
    pBox->SetCurSel(0);
    Enable(nId, false);
  }
  // Tells OnSourcesChanged that the output list holds nothing but 0 and must be refilled once the
  // source count rises above 128.
  m_bThreadOffsetsFixed = true;
}

// The list starts at nFrom, the source or destination count, so no offset below that count can be
// picked. A stored offset is kept if it is still listed: 512 survives with 256 sources, but with
// 576 sources the first entry, 576, is selected instead.
void CNX_EditCombinerSystem::FillThreadOffsets(int nId, int nFrom, int nCurrent) {
  FillNumbers(nId, nFrom, kLastThreadOffset, 32);
  CComboBox* pBox = Combo(nId);
  pBox->SetCurSel(0);
  if (nCurrent != 0 && nCurrent >= nFrom) Select(pBox, nCurrent);
  Enable(nId, true);
}

void CNX_EditCombinerSystem::OnSourcesChanged() {
  UpdateExpansion();
  const int s = Sources();
  if (s <= 128) {
    FixThreadOffsets();
    return;
  }
  FillThreadOffsets(IDC_INPUT_THREAD, s, m_pSystem->GetCombStartingSourceOffset());
  // The output list depends on the destinations, not on the sources, so here it is refilled only
  // when it was locked at 0 before.
  if (m_bThreadOffsetsFixed) {
    FillThreadOffsets(IDC_OUTPUT_THREAD, Dests(), m_pSystem->GetCombStartingDestOffset());
    m_bThreadOffsetsFixed = false;
  }
  CComboBox* pDests = Combo(IDC_DESTS);
  const int n120 = pDests->FindStringExact(-1, "120");
  if (s == 576) {
    if (n120 == CB_ERR) pDests->SetItemData(pDests->AddString("120"), 120);
    pDests->SelectString(-1, "120");
    Enable(IDC_DESTS, false);
    OnDestsChanged();
    return;
  }
  if (n120 != CB_ERR) {
    const bool bSelected = pDests->GetCurSel() == n120;
    pDests->DeleteString(static_cast<UINT>(n120));
    if (bSelected) {
      // "120" was added after the regular steps, so the entry before it is 512. The code changes
      // the selection itself, so OnDestsChanged has to be called by hand.
      pDests->SetCurSel(n120 - 1);
      OnDestsChanged();
    }
  }
  Enable(IDC_DESTS, true);
}

void CNX_EditCombinerSystem::OnDestsChanged() {
  UpdateExpansion();
  if (Sources() > 128) FillThreadOffsets(IDC_OUTPUT_THREAD, Dests(), m_pSystem->GetCombStartingDestOffset());
}

// The thread range must not begin inside the system's own sources. With offset 256 and 256
// sources, threads 256 to 511 bring up the message and 512 does not. The message changes no
// selection.
void CNX_EditCombinerSystem::OnSourceOffsetsChanged() {
  const int first = SelectedValue(IDC_SOURCE_OFFSET), thread = SelectedValue(IDC_INPUT_THREAD);
  if (thread >= first && thread <= first + Sources() - 1) MessageBox(kSourceOverlapMessage, kCaption, MB_OK | MB_ICONERROR);
}

// The same test for the output side, with the destination offset and count.
void CNX_EditCombinerSystem::OnDestOffsetsChanged() {
  const int first = SelectedValue(IDC_DEST_OFFSET), thread = SelectedValue(IDC_OUTPUT_THREAD);
  if (thread >= first && thread <= first + Dests() - 1) MessageBox(kDestOverlapMessage, kCaption, MB_OK | MB_ICONERROR);
}

void CNX_EditCombinerSystem::OnNameChanged() {
  // SetWindowText on an edit control raises EN_CHANGE at once. The flag keeps OnInitDialog and the
  // restore below from entering this handler again.
  if (m_bInNameChange || !m_pSystem) return;
  CWnd* pName = GetDlgItem(IDC_NAME);
  CString text;
  pName->GetWindowText(text);
  bool bBad = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    // Where char is signed, a character above 127 would be negative and the comparison would miss
    // it; the cast prevents that.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '~' || c == '\\' || c > 127) bBad = true;
  }
  if (bBad) {
    MessageBox(kBadNameMessage, kCaption, MB_OK | MB_ICONWARNING);
    // The keystroke goes back: the name as last accepted.
    m_bInNameChange = true;
    pName->SetWindowText(m_strAcceptedName);
    m_bInNameChange = false;
    return;
  }
  // The edit limit holds for typing but not for text set by code, so the length is cut here as
  // well. The name goes into the system with each accepted change, which is why WriteSettings does
  // not carry it.
  m_strAcceptedName = text.Left(CNX_AltrivonCombinerSystem::kMaxName);
  m_pSystem->SetSystemName(m_strAcceptedName);
}

// ---------------------------------------------------------------- checks and finish

BOOL CNX_EditCombinerSystem::CheckSize() {
  const int f = Format(), s = Sources(), d = Dests();
  bool bRefused = false;
  if (f == 0 || f == 4 || f == 6) bRefused = s <= 128 && d <= 64;
  if (f == 1 || f == 2 || f == 9) bRefused = s <= 128 && d <= 128;
  if (!bRefused) return TRUE;
  CString text;
  text.Format(kTooSmallMessage, s, d);
  MessageBox(text, kCaption, MB_OK | MB_ICONWARNING);
  return FALSE;
}

// Primary frames form a grid with 128 sources per row and 128 or 64 destinations per column,
// depending on the format; combiner frames are added from 160 sources on. Format 0 with 256 x 96
// needs 2 * 2 + 2 = 6 frames; format 9 with 512 x 128 needs 4 * 1 + 4 = 8.
int CNX_EditCombinerSystem::GetRequiredFrameCount() const {
  const int f = Format(), s = Sources(), d = Dests();
  auto ceil = [](int a, int b) { return (a + b - 1) / b; };
  const int rows = ceil(s, 128);
  const int columns = (f == 1 || f == 2 || f == 9) ? ceil(d, 128) : ceil(d, 64);
  const int combiners = s < 160 ? 0 : s <= 256 ? ceil(d, 64) : d / 32;
  return rows * columns + combiners;
}

// Counts the frames that belong to other systems or to none. This system's own frames are left
// out, since the required count already stands for them; a system without an ID counts every
// frame. 8 needed with 120 in use just fits, with 121 it is refused.
BOOL CNX_EditCombinerSystem::CheckFrameIDs() {
  int nUsed = 0;
  const int nSystemID = m_pSystem ? m_pSystem->GetSystemID() : -1;
  if (m_pDevices)
    m_pDevices->WalkDevices([&](CNX_DownloadableDevice* pDevice) {
      const auto* pFrame = dynamic_cast<const CNX_AltrivonFrame*>(pDevice);
      if (pFrame && pFrame->GetDeviceType() == kAltrivonType &&
          (nSystemID == -1 || pFrame->GetCombinerSystemID() != nSystemID))
        ++nUsed;
      return true;
    });
  const int nNeeded = GetRequiredFrameCount();
  if (nNeeded + nUsed <= kMaxFrameIDs) return TRUE;
  CString text;
  text.Format(kTooManyFramesMessage, nNeeded, nUsed);
  MessageBox(text, kCaption, MB_OK | MB_ICONWARNING);
  return FALSE;
}

// Copies the page into s, which may be the real system or the working copy of OnViewSystem, so the
// stored values it falls back on must come from s and not from m_pSystem.
void CNX_EditCombinerSystem::WriteSettings(CNX_AltrivonCombinerSystem& s) {
  s.SetMinCost(0);
  s.SetCombLevel(SelectedValue(IDC_LEVEL));
  s.SetCombNumSources(Sources());
  s.SetCombFirstSource(SelectedValue(IDC_SOURCE_OFFSET));
  s.SetCombNumDests(Dests());
  s.SetCombFirstDest(SelectedValue(IDC_DEST_OFFSET));
  s.SetCombFrameType(Format());
  // With an empty signal list nothing is selected, and the stored type is kept.
  s.SetCombSignalType(SelectedValue(IDC_SIGNAL, s.GetCombSignalType()));
  if (Format() == kWidebandFormat) s.SetCombInputSignalType(SelectedValue(IDC_INPUT_SIGNAL));
  s.SetCombHasDualOutput(IsChecked(IDC_DUAL_OUTPUTS) ? 1 : 0);
  // The combiner type means something only for the wideband format; other
  // formats keep the stored flag, so that an unchanged OK changes nothing.
  if (Format() == kWidebandFormat) s.SetCombHasGoldComb(m_nCombinerType == 1 ? 1 : 0);
  s.SetCombHasOutputMon(IsChecked(IDC_OUTPUT_MONITORING) ? 1 : 0);
  s.SetCombStartingSourceOffset(SelectedValue(IDC_INPUT_THREAD));
  s.SetCombStartingDestOffset(SelectedValue(IDC_OUTPUT_THREAD));
  if (s.GetCombStartingFrameID() == -1) s.SetCombStartingFrameID(SelectedValue(IDC_STARTING_FRAME, -1));
}

BOOL CNX_EditCombinerSystem::OnWizardFinish() {
  // A page that has no window or is not on show has nothing valid to read, so it writes nothing
  // and does not finish.
  if (!m_pSystem || !GetSafeHwnd() || !IsWindowVisible()) return FALSE;
  CString name;
  GetDlgItem(IDC_NAME)->GetWindowText(name);
  if (name.IsEmpty()) {
    MessageBox(kEmptyNameMessage, kEmptyNameCaption, MB_OK | MB_ICONWARNING);
    GetDlgItem(IDC_NAME)->SetFocus();
    return FALSE;
  }
  // All checks come before WriteSettings, so a refused finish leaves the stored settings as they
  // were. Returning FALSE keeps the sheet open.
  if (!CheckSize() || !CheckFrameIDs()) return FALSE;
  // Frames cannot be built for a format the rules do not know.
  if (!m_bRulesKnowFormat) {
    MessageBox(kNoRulesMessage, kCaption, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  // WriteSettings reads the combiner type from this member, so it is set from the button first.
  m_nCombinerType = IsChecked(IDC_MULTI_RATE) && Format() == kWidebandFormat ? 1 : 0;
  WriteSettings(*m_pSystem);
  return CPropertyPage::OnWizardFinish();
}

// ---------------------------------------------------------------- View System

void CNX_EditCombinerSystem::OnViewSystem() {
  if (!m_pSystem || !CheckSize()) return;
  if (!m_bRulesKnowFormat) {
    MessageBox(kNoRulesMessage, kCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  CNX_DeviceList devices;
  if (m_pDevices) devices = *m_pDevices;
  // The settings go into a copy, so looking at the system does not apply them.
  CNX_AltrivonCombinerSystem working(*m_pSystem);
  WriteSettings(working);
  CNX_AltrivonManager primary, combiner;
  const bool bChanged = working != *m_pSystem;
  if (bChanged) {
    // The old members go out of the copied list before the ID source is made on it, so their frame
    // IDs do not stand in the way of the newly built frames.
    RemoveCombinerMembers(devices, working.GetSystemID());
    CDeviceListFrameIDs ids(devices);
    working.BuildSystemFrames(ids, primary, combiner);
  } else {
    // Nothing was changed, so the existing frames are shown. Tie line mode 2 marks a primary frame
    // and any other mode a combiner frame. The cast relies on IsCombinerMemberOf accepting frames
    // only.
    devices.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
      if (!IsCombinerMemberOf(pDevice, working.GetSystemID())) return true;
      auto* pFrame = static_cast<CNX_AltrivonFrame*>(pDevice);
      (pFrame->GetTieLineMode() == 2 ? primary : combiner).AddFrame(pFrame);
      return true;
    });
  }
  {
    // The view holds pointers to the working copy and both managers. The inner block ends it
    // before the managers are emptied.
    CNX_EditCombinerSystemView view(&working, &primary, &combiner, this);
    view.DoModal();
  }
  // The device list owns the existing members.
  if (!bChanged) {
    // Without detaching, the managers would still hold these frames when they are destroyed, which
    // happens before the list goes. Frames built in the changed case stay with the managers.
    primary.DetachAll();
    combiner.DetachAll();
  }
}
