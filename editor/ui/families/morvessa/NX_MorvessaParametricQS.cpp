#include "editor/ui/families/morvessa/NX_MorvessaParametricQS.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Collections.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaParametricQS, CNX_MorvessaLivePage)

namespace {

using QsPage = CNX_MorvessaParametricQS;

const DialogTemplate& QuietSwitchTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      QsPage::IDD,
      "Quiet Switch",
      360,
      236,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Matrix ID:", IDC_STATIC, 7, 9, 40, 8),
          COMBOBOX(QsPage::IDC_MATRIX_LIST, 50, 7, 60, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Quiet Switch Destination", IDC_STATIC, 7, 24, 226, 170),
          LISTBOX(QsPage::IDC_DESTINATIONS, 14, 36, 212, 152,
                  LBS_SORT | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL |
                      WS_BORDER | WS_TABSTOP),
          GROUPBOX("Fade Time (ms)", IDC_STATIC, 240, 24, 113, 118),
          CONTROL("", QsPage::IDC_FADE, TRACKBAR_CLASS, TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP, 246, 36, 101, 20),
          LTEXT("0 unit ", QsPage::IDC_FADE_VALUE, 246, 60, 101, 10),
          LTEXT("Reference Status:", IDC_STATIC, 246, 78, 101, 8),
          LTEXT("Unknown ", QsPage::IDC_REFERENCE_STATUS, 250, 90, 100, 10),
          LTEXT("Reference Frequency:", IDC_STATIC, 246, 108, 101, 8),
          LTEXT("Unknown ", QsPage::IDC_REFERENCE_FREQUENCY, 250, 120, 100, 10),
          PUSHBUTTON("Set", QsPage::IDC_SET, 240, 160, 54, 14),
          PUSHBUTTON("Refresh", QsPage::IDC_REFRESH, 299, 160, 54, 14),
          GROUPBOX("Status", QsPage::IDC_STATUS_GROUP, 7, 200, 346, 30),
          LTEXT("", QsPage::IDC_STATUS, 14, 213, 332, 10),
      }};
  return t;
}

// The reference codes: status text, frequency text, milliseconds per unit.
struct Reference {
  const char* status;
  const char* frequency;
  double msPerUnit;
};
constexpr Reference kReferences[] = {
    {"OK ", "Out of range ", 0},
    {"Validity bit set to non-audio ", "Unknown ", 0},
    {"Unknown ", "Unknown ", 0},
    {"Slipped sample ", "Out of range ", 0},
    {"CRC error ", "Out of range ", 0},
    {"Parity error ", "48 kHz ", 5.3},
    {"Biphase encoding error ", "44.1 kHz ", 5.8},
    {"No lock ", "32 kHz ", 8.0},
};
constexpr Reference kUnknownReference = {"Unknown ", "Unknown ", 0};

const Reference& ReferenceOf(int nCode) {
  return nCode >= 0 && nCode < static_cast<int>(std::size(kReferences)) ? kReferences[nCode] : kUnknownReference;
}

}  // namespace

LPCTSTR CNX_MorvessaParametricQS::ReferenceStatusText(int nCode) { return ReferenceOf(nCode).status; }
LPCTSTR CNX_MorvessaParametricQS::ReferenceFrequencyText(int nCode) { return ReferenceOf(nCode).frequency; }
double CNX_MorvessaParametricQS::MillisecondsPerUnit(int nCode) { return ReferenceOf(nCode).msPerUnit; }

CString CNX_MorvessaParametricQS::FadeText(int nPosition, double dMillisecondsPerUnit) {
  CString s;
  if (dMillisecondsPerUnit != 0) s.Format("%.2f ms ", dMillisecondsPerUnit * nPosition);
  else s.Format(nPosition > 1 ? "%d units " : "%d unit ", nPosition);
  return s;
}

CNX_MorvessaParametricQS::CNX_MorvessaParametricQS(CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel)
    : CNX_MorvessaLivePage(QuietSwitchTemplate(), pFrame, pChannel) {
  MapCommand(IDC_REFRESH, &QsPage::Refresh);
  MapCommand(IDC_SET, &QsPage::OnSet);
  MapControl(CBN_SELCHANGE, IDC_MATRIX_LIST, &QsPage::OnMatrixChosen);
}

BOOL CNX_MorvessaParametricQS::OnInitDialog() {
  CNX_MorvessaLivePage::OnInitDialog();
  m_destinations.SubclassDlgItem(IDC_DESTINATIONS, this);
  if (m_pFrame == nullptr || m_pChannel == nullptr) {
    SetText(IDC_STATUS, "Initialization failed.");
    return TRUE;
  }
  FillMatrixList({4, 5, 6});
  auto* fade = static_cast<CSliderCtrl*>(GetDlgItem(IDC_FADE));
  fade->SetRange(0, 255);
  fade->SetTicFreq(20);
  return TRUE;
}

void CNX_MorvessaParametricQS::EnableControls(BOOL bEnable) {
  Enable(IDC_MATRIX_LIST, bEnable && Combo(IDC_MATRIX_LIST).GetCount() > 1);
  Enable(IDC_SET, bEnable);
  Enable(IDC_REFRESH, bEnable);
}

void CNX_MorvessaParametricQS::OnMatrixChosen() {
  const int number = SelectedData(Combo(IDC_MATRIX_LIST));
  if (number >= 0) m_nMatrix = number;
}

void CNX_MorvessaParametricQS::ShowFadeValue() {
  SetText(IDC_FADE_VALUE, FadeText(static_cast<CSliderCtrl*>(GetDlgItem(IDC_FADE))->GetPos(), m_dMsPerUnit));
}

void CNX_MorvessaParametricQS::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CWnd* bar = reinterpret_cast<CWnd*>(pScrollBar);
  if (bar && bar->GetDlgCtrlID() == IDC_FADE) ShowFadeValue();
  else CNX_MorvessaLivePage::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CNX_MorvessaParametricQS::Refresh() {
  const CNX_Matrix* matrix = Matrix();
  if (matrix == nullptr || m_pChannel == nullptr) return;
  m_bRefreshing = TRUE;
  LockSheet(FALSE);
  m_destinations.ResetContent();
  SetText(IDC_STATUS, "Getting quiet switch fade time...");
  // Unanswered: an unknown status and frequency, no fade units.
  int status = 8, frequency = 8, units = 0;
  m_pChannel->GetQuietSwitchStatus(m_nMatrix, status, frequency, units);
  SetText(IDC_REFERENCE_FREQUENCY, ReferenceFrequencyText(frequency));
  m_dMsPerUnit = MillisecondsPerUnit(frequency);
  SetText(IDC_REFERENCE_STATUS, ReferenceStatusText(status));
  static_cast<CSliderCtrl*>(GetDlgItem(IDC_FADE))->SetPos(units);
  ShowFadeValue();
  SetText(IDC_STATUS, "Getting support quiet switch destinations...");
  CUIntArray answers;
  answers.SetSize(matrix->GetMatrixSize() ? matrix->GetMatrixSize()->GetOutputs() : 0);
  m_pChannel->GetQuietSwitchDestinations(m_nMatrix, answers);
  for (INT_PTR i = 0; i < answers.GetSize(); ++i) {
    if (answers[i] == CNX_MorvessaInterface::kNoValue) continue;
    const int output = static_cast<int>(i);
    CString entry;
    entry.Format("Destination %d  ", output + 1);
    LevelPort found;
    if (FindOutputLevel(*matrix, output, found) && found.nLevel >= 0 && found.nPort >= 0) {
      CString level, suffix;
      GetEditorContext().GetLevelName(found.nLevel, level);
      suffix.Format(" [Level: %s, Level Output: %d]", level.GetString(), found.nPort);
      entry += suffix;
    }
    const int item = m_destinations.AddString(entry);
    m_destinations.SetItemData(item, static_cast<DWORD_PTR>(output));
    m_destinations.SetCheck(item, answers[i] == 1 ? 1 : 0);
  }
  SetText(IDC_STATUS, " ");
  LockSheet(TRUE);
  m_bRefreshing = FALSE;
  ++m_nRefreshes;
}

void CNX_MorvessaParametricQS::OnSet() {
  if (m_nMatrix < 0 || m_pChannel == nullptr) return;
  LockSheet(FALSE);
  SetText(IDC_STATUS, "Setting quiet switch fade time...");
  const int fade = static_cast<CSliderCtrl*>(GetDlgItem(IDC_FADE))->GetPos();
  SetText(IDC_STATUS, m_pChannel->SetQuietSwitchFadeTime(m_nMatrix, fade) != 0
                          ? "Setting quiet switch fade time... FAILED."
                          : "Setting quiet switch destinations...");
  CUIntArray destinations, flags;
  for (int i = 0; i < m_destinations.GetCount(); ++i) {
    destinations.Add(static_cast<UINT>(m_destinations.GetItemData(i)));
    flags.Add(m_destinations.GetCheck(i) == 1 ? 1u : 0u);
  }
  SetText(IDC_STATUS, m_pChannel->SetQuietSwitchDestinations(m_nMatrix, destinations, flags) != 0
                          ? "Setting quiet switch destinations... FAILED."
                          : " ");
  LockSheet(TRUE);
}
