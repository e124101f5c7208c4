/*
 * Edits a local copy of the genlock settings while exchanging values with the target frame as the
 * user works. m_nShown names the entry whose settings the two small lists display; it has to be
 * saved before it moves to another standard, because those lists are the only place where unsaved
 * choices live. The first activation fills the lists and asks the frame for its standard, and
 * later choices are sent before the page adopts them. For a timing adjustment the page fills the
 * dialog's source table, runs the dialog and serves its calls for geometry, current timing and
 * sending.
 */
#include "editor/ui/mastercontrol/EditMCGenlock.h"

#include <cstdint>

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/EditMCGenlockTiming.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "platform/core/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/Static.h"

IMPLEMENT_DYNAMIC(CEditMCGenlock, CMcFramePage)

namespace {

using GenlockPage = CEditMCGenlock;

// The position is the standard's code, so this table, kGeometry and m_genlock.entries have to keep
// the same order.
const char* const kStandardTexts[GenlockPage::kStandards] = {
    "SD 525 270", "SD 525 360", "SD 525 540", "SD 625 270", "SD 625 360", "SD 625 540",
    "HD 1080i 59", "HD 1080i 60", "HD 1150i 50", "HD 720p 50", "HD 720p 59", "HD 720p 60"};
constexpr const char* kChooseText = "Choose a Standard";

// Samples count the whole line, blanking included, so active is below samples in each row. The
// recommendation in the timing dialog gives up when active exceeds samples.
struct Geometry {
  int samples, lines, active;
};
constexpr Geometry kGeometry[GenlockPage::kStandards] = {
    {1716, 525, 1440}, {1716, 525, 1440}, {1716, 525, 1440}, {1728, 625, 1440}, {1728, 625, 1440},
    {1728, 625, 1440}, {2200, 1125, 1920}, {2200, 1125, 1920}, {2300, 1100, 1800}, {1650, 750, 1280},
    {1650, 750, 1280}, {1650, 750, 1280}};

// The two small lists: text and code.
struct Choice {
  const char* pszText;
  // Codes start at 1, which lets SaveShownStandard treat anything not above 0 as "nothing
  // selected".
  int nCode;
};
constexpr Choice kDarsChoices[] = {{"Coax", 1}, {"Balanced", 2}};
constexpr Choice kSourceChoices[] = {{"Composite", 1}, {"Trilevel", 2}};

// Reference source groups: group, entries.
constexpr int kGroups[][2] = {{0, 16}, {1, 4}, {2, 4}};

const DialogTemplate& GenlockTemplate() {
  using namespace dlg;
  // Built at the first call and kept, so the reference handed to the base constructor stays valid
  // for later pages too.
  static const DialogTemplate t{
      GenlockPage::IDD,
      "Genlock",
      330,
      214,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Operation Standards", IDC_STATIC, 14, 12, 100, 9),
          COMBOBOX(GenlockPage::IDC_STANDARDS, 120, 10, 110, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Genlock", IDC_STATIC, 7, 32, 316, 64),
          LTEXT("AES DARS Reference", IDC_STATIC, 14, 48, 100, 9),
          COMBOBOX(GenlockPage::IDC_DARS, 120, 46, 110, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Genlock Source Type", IDC_STATIC, 14, 66, 100, 9),
          COMBOBOX(GenlockPage::IDC_SOURCE_TYPE, 120, 64, 110, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("( Both must be connected )", IDC_STATIC, 120, 81, 150, 9),
          LTEXT("Press Timing Set Up button to do timing adjustment.", IDC_STATIC, 14, 108, 240, 9),
          PUSHBUTTON("Timing Set Up", GenlockPage::IDC_TIMING_SET_UP, 14, 122, 80, 14, WS_TABSTOP),
          LTEXT("Make sure your PC has network access to the target machine control frame.", IDC_STATIC, 14, 146,
                300, 9),
      }};
  return t;
}

// The cast is unchecked, so nId must name a combo box. The list helpers below accept the null that
// results when the control does not exist.
CComboBox* Combo(CWnd* pPage, int nId) { return static_cast<CComboBox*>(pPage->GetDlgItem(nId)); }

void FillChoices(CComboBox* pList, const Choice* pChoices, int nCount) {
  if (!pList) return;
  pList->ResetContent();
  for (int i = 0; i < nCount; ++i) {
    const int n = pList->AddString(pChoices[i].pszText);
    // The code travels as item data, at the index AddString returned, so lookups depend neither on
    // the row's position nor on its text.
    pList->SetItemData(n, static_cast<DWORD_PTR>(pChoices[i].nCode));
  }
}

// Selects the item whose code is nCode; none leaves the selection.
void SelectCode(CComboBox* pList, int nCode) {
  if (!pList) return;
  for (int i = 0; i < pList->GetCount(); ++i)
    if (static_cast<int>(pList->GetItemData(i)) == nCode) {
      pList->SetCurSel(i);
      return;
    }
}

// The code of the selected item, -1 without a selection.
int SelectedCode(CComboBox* pList) {
  if (!pList) return -1;
  const int n = pList->GetCurSel();
  return n == CB_ERR ? -1 : static_cast<int>(pList->GetItemData(n));
}

void Warn(CWnd* pOwner, const char* pszText, const char* pszCaption) {
  ShowMessageBox(pOwner, pszText, pszCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace

// Null for a code outside 0 to 11, which includes kNoStandard.
const char* CEditMCGenlock::StandardText(int nCode) {
  return nCode >= 0 && nCode < kStandards ? kStandardTexts[nCode] : nullptr;
}

CEditMCGenlock::CEditMCGenlock(CEditVestraMasterControl* pSheet) : CMcFramePage(GenlockTemplate(), pSheet, kHelpTopic) {
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetGenlock(m_genlock);
    // A frame that was never saved starts without a known standard. This adds the "Choose a
    // Standard" row and blocks the timing set-up until a standard is chosen.
    m_bNoStandard = pFrame->IsUnsaved() ? TRUE : FALSE;
  }
  MapControl(CBN_SELCHANGE, IDC_STANDARDS, &CEditMCGenlock::OnStandardChange);
  MapControl(BN_CLICKED, IDC_TIMING_SET_UP, &CEditMCGenlock::OnTimingSetUp);
}

BOOL CEditMCGenlock::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  return TRUE;
}

BOOL CEditMCGenlock::OnSetActive() {
  const BOOL bResult = CPropertyPage::OnSetActive();
  // The lists are filled here and not in OnInitDialog, after the base class has activated the
  // page.
  if (m_bFirstActivation) FirstActivation();
  return bResult;
}

void CEditMCGenlock::FirstActivation() {
  // Cleared first, so that an activation arriving while this method runs, for instance through
  // SetActivePage at its end, does not start it a second time.
  m_bFirstActivation = FALSE;
  FillChoices(Combo(this, IDC_DARS), kDarsChoices, 2);
  FillChoices(Combo(this, IDC_SOURCE_TYPE), kSourceChoices, 2);
  if (CComboBox* pList = Combo(this, IDC_STANDARDS)) {
    pList->ResetContent();
    for (int s = 0; s < kStandards; ++s) pList->SetItemData(pList->AddString(kStandardTexts[s]), s);
    // The extra row carries 255, outside the twelve codes, so it can't be mistaken for a standard.
    // OnStandardChange removes it after the first accepted choice.
    if (m_bNoStandard) pList->SetItemData(pList->AddString(kChooseText), kNoStandard);
  }
  // The configured standard is shown first, so the page has usable content even when the frame
  // does not answer.
  m_nShown = m_genlock.operationStandard;
  ShowStandardSettings(m_nShown);
  SelectStandardText(m_bNoStandard ? kNoStandard : m_genlock.operationStandard);

  CPropertySheet* pSheet = GetSheet();
  CWnd* pOk = pSheet ? pSheet->GetDlgItem(IDOK) : nullptr;
  CWnd* pCancel = pSheet ? pSheet->GetDlgItem(IDCANCEL) : nullptr;
  // OK and Cancel stay disabled during the exchange with the frame, so neither button can close
  // the sheet in the middle of it. Both are enabled again whether or not the frame answered.
  if (pOk) pOk->EnableWindow(FALSE);
  if (pCancel) pCancel->EnableWindow(FALSE);
  int nStandard = 0;
  CNX_MasterControlFrame* pFrame = GetFrame();
  // A standard outside the twelve would index past the genlock entries.
  if (pFrame && pFrame->QueryOperationStandard(nStandard) && nStandard >= 0 && nStandard < kStandards) {
    // The frame's answer replaces the configured standard in the page's copy. The range test above
    // also makes the narrowing cast below lossless.
    m_nShown = nStandard;
    m_genlock.operationStandard = static_cast<std::uint8_t>(nStandard);
    ShowStandardSettings(nStandard);
    SelectStandardText(nStandard);
  }
  if (pOk) pOk->EnableWindow(TRUE);
  if (pCancel) pCancel->EnableWindow(TRUE);
  // Brings this page back to the front if another one became active in the meantime.
  if (pSheet && pSheet->GetActivePage() != this) pSheet->SetActivePage(this);
}

// Sets the two small lists only; the list of standards is moved separately by SelectStandardText.
// A code outside the twelve, such as 255, has no entry and changes nothing.
void CEditMCGenlock::ShowStandardSettings(int nStandard) {
  if (nStandard < 0 || nStandard >= kStandards) return;
  SelectCode(Combo(this, IDC_DARS), m_genlock.entries[nStandard].darsReference);
  SelectCode(Combo(this, IDC_SOURCE_TYPE), m_genlock.entries[nStandard].sourceType);
}

void CEditMCGenlock::SelectStandardText(int nCode) { SelectCode(Combo(this, IDC_STANDARDS), nCode); }

// Writes the small lists back into the entry of m_nShown, not of the row selected in the standards
// list. When a selection change arrives, that list already names the new standard while the small
// lists still hold the settings of the old one.
void CEditMCGenlock::SaveShownStandard() {
  if (m_nShown < 0 || m_nShown >= kStandards) return;
  McGenlockEntry& entry = m_genlock.entries[m_nShown];
  const int nDars = SelectedCode(Combo(this, IDC_DARS));
  const int nType = SelectedCode(Combo(this, IDC_SOURCE_TYPE));
  // SelectedCode gives -1 for a missing list or selection, and the entry then keeps its earlier
  // value.
  if (nDars > 0) entry.darsReference = static_cast<std::uint8_t>(nDars);
  if (nType > 0) entry.sourceType = static_cast<std::uint8_t>(nType);
  m_genlock.operationStandard = static_cast<std::uint8_t>(m_nShown);
}

// Order matters: save the old standard's settings, send the new code, and only then move m_nShown.
// A failed send returns early, so m_nShown and the stored standard still name the old entry.
void CEditMCGenlock::OnStandardChange() {
  // Skipped while no standard is known, because the small lists then show settings of a standard
  // nobody has chosen.
  if (!m_bNoStandard) SaveShownStandard();
  const int nCode = SelectedCode(Combo(this, IDC_STANDARDS));
  if (nCode < 0) return;
  if (m_bNoStandard && nCode == kNoStandard) return;
  if (nCode >= kStandards) return;
  CNX_MasterControlFrame* pFrame = GetFrame();
  if (!pFrame || !pFrame->SendItem204(nCode)) return;
  if (m_bNoStandard) {
    m_bNoStandard = FALSE;
    // Runs from the last row down, since deleting a row shifts the later ones. SelectStandardText
    // below sets the selection again afterwards.
    if (CComboBox* pList = Combo(this, IDC_STANDARDS))
      for (int i = pList->GetCount() - 1; i >= 0; --i)
        if (static_cast<int>(pList->GetItemData(i)) == kNoStandard) pList->DeleteString(i);
  }
  m_nShown = nCode;
  m_genlock.operationStandard = static_cast<std::uint8_t>(nCode);
  ShowStandardSettings(nCode);
  SelectStandardText(nCode);
}

int CEditMCGenlock::RefreshCurrentTiming() {
  CNX_MasterControlFrame* pFrame = GetFrame();
  if (!pFrame) return 0;
  const int nStandard = m_genlock.operationStandard;
  int nH = 0;
  if (!pFrame->QueryItem300(nStandard, nH)) return 0;
  m_wCurrentH = static_cast<std::uint16_t>(nH);
  int nV = 0;
  if (!pFrame->QueryItem301(nStandard, nV)) return 0;
  m_wCurrentV = static_cast<std::uint16_t>(nV);
  // The entry is written only after both reads succeeded, so it never pairs a new H with an old V.
  // If the V read fails, m_wCurrentH has already taken the new value.
  if (nStandard < kStandards) {
    m_genlock.entries[nStandard].hTiming = m_wCurrentH;
    m_genlock.entries[nStandard].vTiming = m_wCurrentV;
  }
  return 1;
}

// Only sends. m_wCurrentH and m_wCurrentV keep their old values until RefreshCurrentTiming reads
// the frame again.
BOOL CEditMCGenlock::ApplyTiming(BOOL bHorizontal, int nValue) {
  CNX_MasterControlFrame* pFrame = GetFrame();
  if (!pFrame) return FALSE;
  const int nStandard = m_genlock.operationStandard;
  return bHorizontal ? pFrame->SendItem200(nStandard, nValue) : pFrame->SendItem201(nStandard, nValue);
}

void CEditMCGenlock::GetStandardGeometry(int& nStandard, int& nSamples, int& nLines, int& nActive) const {
  nStandard = m_genlock.operationStandard;
  // Callers preset the other three to 0, which Recommend takes as "no geometry".
  if (nStandard < 0 || nStandard >= kStandards) return;
  nSamples = kGeometry[nStandard].samples;
  nLines = kGeometry[nStandard].lines;
  nActive = kGeometry[nStandard].active;
}

void CEditMCGenlock::OnTimingSetUp() {
  // Only the object exists at this point; its window opens in DoModal. That allows the query to
  // fill the source table first, and OnInitDialog then lists it.
  CEditMCGenlockTiming dialog(this);
  if (m_bNoStandard) {
    ShowMessageBox(this, "Choose the current operation standard", "Operation Standard Error",
                   MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!QueryFrameInformation(dialog)) return;
  if (!RefreshCurrentTiming()) return;
  // The dialog hides its Cancel button, but closing it by Escape or the title bar still ends here,
  // without the sends below.
  if (dialog.DoModal() != IDOK) return;
  // Reads back what the dialog left in the frame, so the standard's entry matches it. A failed
  // read does not hold back the two sends that follow.
  RefreshCurrentTiming();
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->SendItem205(1);
    pFrame->SendItem206();
  }
}

BOOL CEditMCGenlock::QueryFrameInformation(CEditMCGenlockTiming& dialog) {
  CNX_MasterControlFrame* pFrame = GetFrame();
  if (!pFrame || !pFrame->SendItem100()) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  // Middle third across, starting two thirds down. In a client area of 600 by 300 the caption
  // starts at 200, 200 and the bar covers 200 to 400 across and 218 to 236 down.
  const int nLeft = rc.Width() / 3;
  const int nTop = rc.Height() * 2 / 3;
  // The progress window: its caption above the bar, over the lower part
  // of the page; closed on every path.
  const int nWidth = rc.Width() / 3;
  CStatic caption;
  caption.Create("Query Frame Information In Progress ...", WS_CHILD | WS_VISIBLE | SS_LEFT,
                 CRect(nLeft, nTop, nLeft + nWidth, nTop + 16), this, IDC_QUERY_CAPTION);
  CProgressCtrl bar;
  bar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(nLeft, nTop + 18, nLeft + nWidth, nTop + 36), this,
             IDC_QUERY_PROGRESS);
  bar.SetWindowText("Query Frame Information In Progress ...");
  bar.SetRange32(0, 100);
  bar.SetPos(0);
  bar.SetStep(1);
  // Declared after both controls, so it is destroyed before them and its references are still
  // valid. The handle tests skip a control that was not created.
  struct Closer {
    CWnd& caption;
    CProgressCtrl& bar;
    ~Closer() {
      if (bar.GetSafeHwnd()) bar.DestroyWindow();
      if (caption.GetSafeHwnd()) caption.DestroyWindow();
    }
  } closer{caption, bar};

  // The frame's status once a second of program time until it is ready.
  const DWORD dwStart = GetTickCount();
  DWORD dwNextRead = dwStart + kStatusIntervalMs;
  // Starts as "not ready", so the loop is entered; 0 is the ready answer.
  int nStatus = 1;
  // The unsigned difference stays right when the tick count wraps around to 0.
  while (nStatus != 0 && GetTickCount() - dwStart < kQueryWaitMs) {
    PumpEditorMessages();
    // The signed difference tells whether the next read is due: with a read due at 5000 and the
    // clock at 4990 it is -10, and the loop goes on pumping messages.
    if (static_cast<int>(GetTickCount() - dwNextRead) < 0) continue;
    // Advances from the planned time and not from the present one, so delays in pumping do not add
    // up.
    dwNextRead += kStatusIntervalMs;
    bar.StepIt();
    // One failed read ends the wait at once; only a "not ready" answer is asked again.
    if (!pFrame->QueryItem101(nStatus)) {
      Warn(this, "Failed to query the target frame information 1", "Communication Error");
      return FALSE;
    }
  }
  // Still nonzero means that the time ran out.
  if (nStatus != 0) {
    Warn(this, "Failed to query the target frame information\n Can not set up timing", "Timing Setup Error");
    return FALSE;
  }
  // Adds up to 24 single steps to those of the wait, which stays far below 100, so the bar is set
  // to its end afterwards.
  if (!QuerySources(dialog, bar)) return FALSE;
  bar.SetPos(100);
  return TRUE;
}

BOOL CEditMCGenlock::QuerySources(CEditMCGenlockTiming& dialog, CProgressCtrl& bar) {
  // Not tested for null: QueryFrameInformation, the caller, has already done that.
  CNX_MasterControlFrame* pFrame = GetFrame();
  for (const auto& group : kGroups) {
    for (int e = 0; e < group[1]; ++e) {
      bar.StepIt();
      int nPresent = 0;
      if (!pFrame->QueryItem102(group[0], e, nPresent)) {
        // A failed read is fatal only for group 0. In the other two groups the source is skipped
        // and keeps what the dialog already holds for it.
        if (group[0] == 0) {
          Warn(this, "Failed to query the target frame information 2", "Communication Error");
          return FALSE;
        }
        continue;
      }
      // Also passed on when it is 0, so a repeated query takes a vanished source out of the list.
      dialog.SetSourcePresent(group[0], e, static_cast<BYTE>(nPresent));
      if (nPresent == 0) continue;
      int nPhase = 0;
      // A phase that can't be read leaves the dialog's previous value, 0 in a new dialog.
      if (pFrame->QueryItem103(group[0], e, nPhase)) dialog.SetSourceHPhase(group[0], e, nPhase);
      if (pFrame->QueryItem104(group[0], e, nPhase)) dialog.SetSourceVPhase(group[0], e, nPhase);
    }
  }
  return TRUE;
}

BOOL CEditMCGenlock::OnKillActive() {
  // Before the first activation m_nShown is still 0 and the lists are empty. Saving then would
  // replace the stored operation standard with 0.
  if (GetSafeHwnd() && !m_bFirstActivation) SaveShownStandard();
  return CPropertyPage::OnKillActive();
}

void CEditMCGenlock::OnOK() {
  // The same guard as in OnKillActive, for a sheet closed without this page having been shown.
  if (GetSafeHwnd() && !m_bFirstActivation) SaveShownStandard();
  CPropertyPage::OnOK();
}
