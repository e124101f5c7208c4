/*
 * Edits the chop rate of a key, either typed, stepped with a spin control or picked from rates
 * read from the layout file. LoadValues fills the controls from the definition, and PlaceMore
 * later writes the bounded values back. From then on the change handlers keep the edit box, the
 * spin position, the list entry and the definition in step. Programmatic writes to the edit boxes
 * raise the same notifications as typing, so they are wrapped in m_bLoading, which makes the edit
 * handlers return at once.
 */
#include "editor/ui/paneledit/buttons/NX_EditChopButton.h"

#include <cstdlib>

#include "editor/base/utilities/NX_IniFile.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "platform/core/Trace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditChopButton, CNX_EditButtonFuncWnd)

namespace {

constexpr const char* kHelpersSection = "EditChopHelpers";
// UDS_SETBUDDYINT makes the spin control write its position into the edit box, so a click on an
// arrow arrives as an edit change. UDS_WRAP carries a step above 65000 round to 1.
constexpr DWORD kSpinStyle = UDS_WRAP | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | WS_TABSTOP;

// Takes a long so that a parsed number is limited before it is narrowed to int: 0 becomes 1 and
// 70000 becomes 65000.
int Bounded(long nValue) {
  if (nValue < CNX_EditChopButton::kMinValue) return CNX_EditChopButton::kMinValue;
  if (nValue > CNX_EditChopButton::kMaxValue) return CNX_EditChopButton::kMaxValue;
  return static_cast<int>(nValue);
}

// Empty text gives 0, which lies below kMinValue, so the callers handle an emptied box as an
// out-of-range entry.
long ReadNumber(const CEdit& edit) {
  CString text;
  edit.GetWindowText(text);
  return std::strtol(text, nullptr, 10);
}

void SetNumber(CEdit& edit, int nValue) {
  CString text;
  text.Format("%d", nValue);
  edit.SetWindowText(text);
}

}  // namespace

CNX_EditChopButton::CNX_EditChopButton() {
  MapControl(EN_CHANGE, IDC_RATE, [this] { OnRateChanged(); });
  MapControl(EN_CHANGE, IDC_DURATION, [this] { OnDurationChanged(); });
  MapControl(CBN_SELCHANGE, IDC_HELPERS, [this] { OnHelperChanged(); });
}

std::vector<CNX_EditChopButton::Helper> CNX_EditChopButton::ReadHelpers(LPCTSTR lpszIniPath) {
  CNX_IniFile ini(lpszIniPath);
  int nCount = ini.GetInt(kHelpersSection, "NumChopHelpers");
  if (nCount < 0 || nCount > kMaxHelpers) {
    TRACE("editbutn.ini: NumChopHelpers %d read as %d\n", nCount, nCount < 0 ? 0 : kMaxHelpers);
    nCount = nCount < 0 ? 0 : kMaxHelpers;
  }
  std::vector<Helper> helpers;
  helpers.reserve(static_cast<size_t>(nCount));
  // The file's keys count from 1: a count of 2 reads ChopHelperName1 and ChopHelperName2 with
  // their speeds, which land at positions 0 and 1 of the vector.
  for (int i = 1; i <= nCount; ++i) {
    CString nameKey, speedKey;
    nameKey.Format("ChopHelperName%d", i);
    speedKey.Format("ChopHelperSpeed%d", i);
    char name[256] = {0};
    ini.GetString(kHelpersSection, nameKey, name, sizeof name);
    helpers.push_back({CString(name), ini.GetInt(kHelpersSection, speedKey)});
  }
  return helpers;
}

void CNX_EditChopButton::CreateControls() {
  m_pRate = AddEdit(IDC_RATE, "ChopRateEdit", 0, ES_NUMBER);
  m_pRateSpin = AddSpin(IDC_RATE_SPIN, "ChopRateSpin", kSpinStyle);
  CStatic* pRateText = AddStatic("Chop Rate:", 205, "ChopRateText", true, SS_RIGHT);
  CStatic* pFrames = AddStatic("Frames", 215, "ChopRateFramesText");
  m_pHelpers = AddCombo(IDC_HELPERS, "ChopRateHelper", 0);
  CStatic* pHelperText = AddStatic("Predefined Chop Rates:", 205, "ChopRateHelperText", true, SS_RIGHT);
  m_pDuration = AddEdit(IDC_DURATION, "ChopDurationEdit", 0, ES_NUMBER);
  m_pDurationSpin = AddSpin(IDC_DURATION_SPIN, "ChopDurationSpin", kSpinStyle);
  CStatic* pDurationText = AddStatic("Chop Duration:", 205, "ChopDurationText", true, SS_RIGHT);
  CStatic* pSeconds = AddStatic("Seconds", 215, "ChopDurationSecondsText");
  m_rateControls = {m_pRate, m_pRateSpin, pRateText, pFrames, m_pHelpers, pHelperText};
  m_durationControls = {m_pDuration, m_pDurationSpin, pDurationText, pSeconds};
}

void CNX_EditChopButton::LoadValues() {
  // Attaching the buddies and setting positions change the edit texts. Without the flag the
  // handlers would write to the definition before its own values have been read below.
  m_bLoading = true;
  m_helpers = ReadHelpers(m_strIniPath);
  for (const Helper& helper : m_helpers) m_pHelpers->AddString(helper.name);
  // Must follow the helpers: SelectRateEntry and OnHelperChanged take the index m_helpers.size()
  // to be this entry.
  m_pHelpers->AddString("Custom");
  m_pRateSpin->SetBuddy(m_pRate);
  m_pRateSpin->SetRange32(kMinValue, kMaxValue);
  m_pDurationSpin->SetBuddy(m_pDuration);
  m_pDurationSpin->SetRange32(kMinValue, kMaxValue);
  // Only a key with code 39 supplies its own rate and duration; for another code the controls
  // start at 1.
  const bool bChop = m_pDefinition->GetFunctionCode() == 39;
  const int nRate = bChop ? Bounded(m_pDefinition->GetChopRate()) : 1;
  const int nDuration = bChop ? Bounded(m_pDefinition->GetChopDuration()) : 1;
  m_pRateSpin->SetPos32(nRate);
  SetNumber(*m_pRate, nRate);
  m_pDurationSpin->SetPos32(nDuration);
  SetNumber(*m_pDuration, nDuration);
  SelectRateEntry(nRate);
  m_bLoading = false;
}

// After placing: the key takes the values the controls hold, so a rate or
// duration outside 1-65000 is stored at the nearer bound.
void CNX_EditChopButton::PlaceMore(CIniControlLayout&) {
  const int nCode = m_pDefinition->GetFunctionCode();
  m_pDefinition->SetFunctionCode(nCode);
  if (nCode == 39) {
    m_pDefinition->SetChopRate(m_pRateSpin->GetPos32());
    m_pDefinition->SetChopDuration(m_pDurationSpin->GetPos32());
    SelectRateEntry(m_pRateSpin->GetPos32());
  }
  // Done after placement, because these controls were added with the show flag and placing them
  // would make them visible again.
  for (CWnd* p : m_durationControls) p->ShowWindow(SW_HIDE);
}

// The first helper with exactly this speed wins, otherwise "Custom" is selected. With speeds 10
// and 15, a rate of 15 selects entry 1 and a rate of 20 selects entry 2, "Custom".
void CNX_EditChopButton::SelectRateEntry(int nRate) {
  int nEntry = static_cast<int>(m_helpers.size());
  for (size_t i = 0; i < m_helpers.size(); ++i) {
    if (m_helpers[i].nSpeed == nRate) {
      nEntry = static_cast<int>(i);
      break;
    }
  }
  m_pHelpers->SetCurSel(nEntry);
}

void CNX_EditChopButton::OnRateChanged() {
  if (m_bLoading) return;
  const long nValue = ReadNumber(*m_pRate);
  if (nValue >= kMinValue && nValue <= kMaxValue) {
    m_pDefinition->SetChopRate(static_cast<int>(nValue));
    // The control writes its buddy's text back: no second round.
    m_bLoading = true;
    m_pRateSpin->SetPos32(static_cast<int>(nValue));
    m_bLoading = false;
    SelectRateEntry(static_cast<int>(nValue));
  } else {
    // Back to the last valid rate.
    m_bLoading = true;
    // The spin position still holds the last accepted rate, as it is moved only for values in
    // range. The definition is not touched on this path.
    SetNumber(*m_pRate, m_pRateSpin->GetPos32());
    m_bLoading = false;
  }
}

void CNX_EditChopButton::OnDurationChanged() {
  if (m_bLoading) return;
  const long nValue = ReadNumber(*m_pDuration);
  if (nValue >= kMinValue && nValue <= kMaxValue) {
    m_pDefinition->SetChopDuration(static_cast<int>(nValue));
    m_bLoading = true;
    m_pDurationSpin->SetPos32(static_cast<int>(nValue));
    m_bLoading = false;
  } else {
    m_bLoading = true;
    m_pDurationSpin->SetPos32(Bounded(nValue));
    SetNumber(*m_pDuration, Bounded(nValue));
    m_bLoading = false;
  }
}

void CNX_EditChopButton::OnHelperChanged() {
  if (m_pDefinition->GetFunctionCode() != 39) return;
  const int nSel = m_pHelpers->GetCurSel();
  // Picking "Custom" ends here and leaves the current rate as it is.
  if (nSel < 0 || nSel >= static_cast<int>(m_helpers.size())) return;
  // A speed the control cannot hold (beyond 1-65000, or missing from the
  // file) is stored as the bound the box shows, as a typed one would be.
  const int nSpeed = Bounded(m_helpers[static_cast<size_t>(nSel)].nSpeed);
  // With the flag set OnRateChanged does nothing, so the rate is stored explicitly below. This
  // also keeps the picked entry selected when two helpers share a speed; SelectRateEntry would
  // jump to the first of them.
  m_bLoading = true;
  m_pRateSpin->SetPos32(nSpeed);
  SetNumber(*m_pRate, nSpeed);
  m_bLoading = false;
  m_pDefinition->SetChopRate(nSpeed);
}
