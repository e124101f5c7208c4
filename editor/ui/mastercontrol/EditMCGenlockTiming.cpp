/*
 * Holds the reference sources in one flat table, lists those present and turns the selected ones
 * into a recommended H and V timing. The genlock page fills the table through the setters before
 * the dialog opens and again after a change. The row stored in a source ties list rows back to the
 * table, so it is valid only until the list is rebuilt. Frame access goes through the genlock
 * page, and the set-up dialog exchanges the recommended values with this one.
 */
#include "editor/ui/mastercontrol/EditMCGenlockTiming.h"

#include <algorithm>
#include <cstdio>

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/ui/mastercontrol/EditMCGenlock.h"
#include "editor/ui/mastercontrol/EditMCGenlockTimingCfg.h"
#include "platform/core/Clock.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"

IMPLEMENT_DYNAMIC(CEditMCGenlockTiming, CDialog)

namespace {

using TimingDlg = CEditMCGenlockTiming;

const DialogTemplate& TimingTemplate() {
  using namespace dlg;
  // LBS_MULTIPLESEL is required by SelItemRange and GetSelItems, and without a sorting style the
  // rows stay in table order.
  static const DialogTemplate t{
      TimingDlg::IDD,
      "Timing Adjustment",
      300,
      230,
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      {
          LTEXT("        Source         H Phase   V Phase", IDC_STATIC, 10, 8, 200, 9),
          LISTBOX(TimingDlg::IDC_SOURCES, 10, 20, 200, 120, LBS_MULTIPLESEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          PUSHBUTTON("Change", TimingDlg::IDC_CHANGE, 222, 20, 68, 14, WS_TABSTOP),
          PUSHBUTTON("Select All", TimingDlg::IDC_SELECT_ALL, 222, 40, 68, 14, WS_TABSTOP),
          PUSHBUTTON("Deselect All", TimingDlg::IDC_DESELECT_ALL, 222, 60, 68, 14, WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 222, 126, 68, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 222, 106, 68, 14, WS_TABSTOP),
          LTEXT("Timing setup steps:", IDC_STATIC, 10, 148, 280, 9),
          LTEXT("1) Select a set of reference sources by clicking Select All button to select all sources "
                "available or clicking sources in the source list box one by one.",
                IDC_STATIC, 10, 160, 280, 27),
          LTEXT("2) Push Change button to start timing setup. This program will prompt you a pair of "
                "recommended H/V phases based on your selected reference set.",
                IDC_STATIC, 10, 190, 280, 27),
      }};
  return t;
}

const char* const kLabels[] = {"Primary Input ", "Key Input      ", "Fill Input        "};

// Index of the first source of a kind and the kind's size.
constexpr int kKindStart[] = {0, 16, 20};
// Starts and sizes belong together and add up to kSources: 16 + 4 + 4 = 24. RowText repeats the
// limits 16 and 20.
constexpr int kKindSize[] = {16, 4, 4};

// The longest run of positions no more than nActive after its start; the
// first of equal length wins.
std::vector<unsigned> LongestRun(std::vector<unsigned> positions, unsigned nActive) {
  // Sorting makes a run a contiguous stretch. With 100, 200 and 1700 and an active length of 1440,
  // the run from 100 takes 200 but not 1700, which is 1600 away, so {100, 200} wins. Equal
  // positions count separately, so sources with the same phase add weight.
  std::sort(positions.begin(), positions.end());
  std::vector<unsigned> best;
  for (size_t i = 0; i < positions.size(); ++i) {
    std::vector<unsigned> run;
    for (size_t j = i; j < positions.size() && positions[j] - positions[i] <= nActive; ++j) run.push_back(positions[j]);
    if (run.size() > best.size()) best = run;
  }
  return best;
}

}  // namespace

CEditMCGenlockTiming::CEditMCGenlockTiming(CEditMCGenlock* pGenlock)
    : CDialog(TimingTemplate(), pGenlock), m_pGenlock(pGenlock) {
  MapControl(BN_CLICKED, IDC_CHANGE, &CEditMCGenlockTiming::OnChange);
  MapControl(BN_CLICKED, IDC_SELECT_ALL, &CEditMCGenlockTiming::OnSelectAll);
  MapControl(BN_CLICKED, IDC_DESELECT_ALL, &CEditMCGenlockTiming::OnDeselectAll);
}

CEditMCGenlockTiming::Source* CEditMCGenlockTiming::SourceAt(int nKind, int nIndex) {
  // Checks the kind before it indexes kKindSize. Kind 1, index 3 becomes entry 16 + 3 = 19; the
  // setters turn the null for anything outside into FALSE.
  if (nKind < 0 || nKind > 2 || nIndex < 0 || nIndex >= kKindSize[nKind]) return nullptr;
  return &m_sources[kKindStart[nKind] + nIndex];
}

BOOL CEditMCGenlockTiming::SetSourcePresent(int nKind, int nIndex, BYTE byPresent) {
  Source* pSource = SourceAt(nKind, nIndex);
  if (!pSource) return FALSE;
  pSource->present = byPresent;
  return TRUE;
}

BOOL CEditMCGenlockTiming::SetSourceHPhase(int nKind, int nIndex, int nValue) {
  Source* pSource = SourceAt(nKind, nIndex);
  if (!pSource) return FALSE;
  pSource->h = static_cast<std::uint16_t>(nValue);
  return TRUE;
}

BOOL CEditMCGenlockTiming::SetSourceVPhase(int nKind, int nIndex, int nValue) {
  Source* pSource = SourceAt(nKind, nIndex);
  if (!pSource) return FALSE;
  pSource->v = static_cast<std::uint16_t>(nValue);
  return TRUE;
}

BOOL CEditMCGenlockTiming::ApplyTiming(BOOL bHorizontal, int nValue) {
  return m_pGenlock ? m_pGenlock->ApplyTiming(bHorizontal, nValue) : FALSE;
}

void CEditMCGenlockTiming::GetStandardGeometry(int& nStandard, int& nSamples, int& nLines, int& nActive) const {
  if (m_pGenlock) m_pGenlock->GetStandardGeometry(nStandard, nSamples, nLines, nActive);
}

int CEditMCGenlockTiming::RefreshCurrentTiming() { return m_pGenlock ? m_pGenlock->RefreshCurrentTiming() : 0; }
int CEditMCGenlockTiming::GetCurrentH() const { return m_pGenlock ? m_pGenlock->GetCurrentH() : 0; }
int CEditMCGenlockTiming::GetCurrentV() const { return m_pGenlock ? m_pGenlock->GetCurrentV() : 0; }

CString CEditMCGenlockTiming::RowText(int nSource, int nH, int nV) {
  // Numbers restart at 1 within a kind: source 17 is a key input, 17 - 16 + 1 = 2, shown as "02".
  const int nKind = nSource < 16 ? 0 : (nSource < 20 ? 1 : 2);
  char text[80];
  std::snprintf(text, sizeof(text), "%s%02d %12d %12d", kLabels[nKind], nSource - kKindStart[nKind] + 1, nH, nV);
  return CString(text);
}

BOOL CEditMCGenlockTiming::OnInitDialog() {
  CDialog::OnInitDialog();
  // Only hidden: Escape and the title bar can still cancel the dialog.
  if (CWnd* pCancel = GetDlgItem(IDCANCEL)) pCancel->ShowWindow(SW_HIDE);
  ListSources();
  return TRUE;
}

void CEditMCGenlockTiming::ListSources() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_SOURCES));
  if (!pList) return;
  pList->ResetContent();
  m_nFirstRow = -1;
  m_nLastRow = -1;
  for (int s = 0; s < kSources; ++s) {
    Source& source = m_sources[s];
    // Reset before the presence test, so a source that has vanished can't match a row of the new
    // list.
    source.row = -1;
    if (!source.present) continue;
    source.row = pList->AddString(RowText(s, source.h, source.v));
    // Rows are appended in table order, so first to last covers the whole list; both stay -1 when
    // no source is present, and the select buttons then do nothing.
    if (m_nFirstRow < 0) m_nFirstRow = source.row;
    m_nLastRow = source.row;
  }
}

void CEditMCGenlockTiming::OnSelectAll() {
  if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_SOURCES)); pList && m_nFirstRow >= 0)
    pList->SelItemRange(TRUE, m_nFirstRow, m_nLastRow);
}

void CEditMCGenlockTiming::OnDeselectAll() {
  if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_SOURCES)); pList && m_nFirstRow >= 0)
    pList->SelItemRange(FALSE, m_nFirstRow, m_nLastRow);
}

void CEditMCGenlockTiming::Recommend(const std::vector<Phase>& phases, int nSamples, int nLines, int nActive,
                                     int nCurrentH, int nCurrentV, int& nH, int& nV) {
  // The current timing is the answer whenever there is nothing to compute with.
  nH = nCurrentH;
  nV = nCurrentV;
  // A standard without geometry gives nothing to compute with.
  if (phases.empty() || nSamples <= 0 || nLines <= 0 || nActive <= 0 || nActive > nSamples) return;
  const auto S = static_cast<unsigned>(nSamples);
  const auto A = static_cast<unsigned>(nActive);
  const auto L = static_cast<unsigned>(nLines);
  // Rotates the line so that it begins where the active part ends, which makes phases on both
  // sides of the line start neighbours. With S 1716 and A 1440, 1700 becomes 260 and 10 becomes
  // 286, only 26 apart.
  auto shift = [S, A](unsigned h) { return A <= h && h < S ? h - A : h + S - A; };
  std::vector<unsigned> plain;
  std::vector<unsigned> wrapped;
  for (const Phase& p : phases) {
    const auto h = static_cast<unsigned>(p.h);
    const auto v = static_cast<unsigned>(p.v);
    plain.push_back(v * S + shift(h));
    wrapped.push_back((v <= 1 ? v + L : v) * S + shift(h));
  }
  std::vector<unsigned> run = LongestRun(plain, A);
  std::vector<unsigned> wrappedRun = LongestRun(wrapped, A);
  // The wrapped view is taken only if it gathers more sources; a tie keeps the plain one.
  if (wrappedRun.size() > run.size()) run = wrappedRun;
  std::sort(run.begin(), run.end());
  run.erase(std::unique(run.begin(), run.end()), run.end());
  // The middle between the two ends, not the average of all. Phases (1700, 3) and (10, 3) with S
  // 1716 and A 1440 lie at 5408 and 5434, so M is 5421, giving Vm 3 and Hm 273.
  const unsigned M = (run.front() + run.back()) / 2;
  const unsigned Vm = M / S;
  const unsigned Hm = M % S;
  // Undoes the rotation: 273 is below S - A = 276, so F is 1713.
  const long long F = Hm < S - A ? static_cast<long long>(Hm) + A : static_cast<long long>(Hm) - (S - A);
  // Expresses a position in the blanking as a distance before the line start: 1713 becomes -3.
  const long long G = F < static_cast<long long>(A) ? F : F - S;
  // With a current timing of H 800 and V 5 this gives -3 + 800 - 720 = 77, and V becomes 5 + 3 =
  // 8.
  long long Hr = G + nCurrentH - static_cast<long long>(A / 2);
  // Brings a negative result back into the line. With a current H of 600 the sum is -123, and
  // adding S gives 1593; with 100 it is -623, and adding 2S - A gives 1369.
  if (Hr < 0) Hr = Hr + S - A >= 0 ? Hr + S : Hr + 2LL * S - A;
  long long Vr = static_cast<long long>(nCurrentV) + Vm;
  // Running past the line end carries into the next line: 1980 becomes 264 and V grows by 1.
  if (Hr >= static_cast<long long>(S)) {
    Hr %= S;
    Vr += 1;
  }
  // Done after the carry, and also needed because the wrapped view can give a Vm of L or more.
  Vr %= L;
  nH = static_cast<int>(Hr);
  nV = static_cast<int>(Vr);
}

void CEditMCGenlockTiming::OnChange() {
  // The recommendation builds on the frame's current timing, so that is read first. If the read
  // fails, the last known values are used.
  if (m_pGenlock) m_pGenlock->RefreshCurrentTiming();
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_SOURCES));
  int rows[kSources] = {0};
  const int nSelected = pList ? pList->GetSelItems(kSources, rows) : 0;
  // Also catches the negative result of a failed list call.
  if (nSelected <= 0) {
    ShowMessageBox(this,
                   "No sources are selected. \nPlease select a set of reference sources \nto enable timing setup",
                   "Timing Setup Error", MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::vector<Phase> phases;
  for (int i = 0; i < nSelected; ++i)
    for (const Source& source : m_sources)
      if (source.present && source.row == rows[i]) phases.push_back({source.h, source.v});
  int nStandard = 0;
  int nSamples = 0;
  int nLines = 0;
  int nActive = 0;
  GetStandardGeometry(nStandard, nSamples, nLines, nActive);
  int nH = 0;
  int nV = 0;
  Recommend(phases, nSamples, nLines, nActive, GetCurrentH(), GetCurrentV(), nH, nV);
  // Stored in members because the set-up dialog fetches them from here when it opens.
  m_wRecommendedH = static_cast<std::uint16_t>(nH);
  m_wRecommendedV = static_cast<std::uint16_t>(nV);
  INT_PTR nResult = IDCANCEL;
  {
    CEditMCGenlockTimingCfg setUp(this);
    nResult = setUp.DoModal();
  }
  // Without OK the phases are not read again. Values the set-up dialog has already sent are not
  // taken back here.
  if (nResult != IDOK) return;
  // The frame settles before its phases are read again; the window keeps
  // answering meanwhile.
  const DWORD dwStart = GetTickCount();
  while (GetTickCount() - dwStart < kRequeryDelayMs) PumpEditorMessages();
  // Refills this dialog's own table, then rebuilds the rows, which clears the selection. After a
  // failed query the old rows stay.
  if (m_pGenlock && m_pGenlock->QueryFrameInformation(*this)) ListSources();
}
