/*
 * Runs the modal dialog in which the user names the real model and matrix type of an unknown
 * router frame. The constructor takes the recorded values, which OnInitDialog shows as plain text
 * while it fills both lists. From then on a selection change goes straight into m_nFrameType or
 * m_nMatrixType, so the getters need no controls and still answer once the window is gone. The
 * static entry functions turn list positions into codes, which ties the order of the lists to the
 * table and to the loop that fills them.
 */
#include "editor/ui/devices/NXEditUnknownRouterFrame3.h"

#include "editor/model/devices/NX_Matrix.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNXEditUnknownRouterFrame3, CDialog)

namespace {

using UnknownDlg = CNXEditUnknownRouterFrame3;

struct FrameEntry {
  const char* text;
  int code;
};
// A row's index is its position in the frame list, so kUnknownEntry and kLumoEntry must follow
// when rows are moved or inserted. The codes do not run in sequence: entry 5, "Omenral", gives
// 0x36.
constexpr FrameEntry kFrameTypes[] = {
    {"Marl16x", 0x27}, {"Sundral", 0x28}, {"Corda", 0x29},   {"Tornel", 0x2A},         {"Kelvasta", 0x2B},
    {"Omenral", 0x36}, {"Vestra", 0x40},  {"Generic", 0x42}, {"Unknown Router", 0x31}, {"Lumo", 0x45},
};
constexpr int kUnknownEntry = 8;
constexpr int kLumoEntry = 9;
constexpr int kMatrixEntries = 11;
constexpr int kUndeterminedEntry = 7;

const DialogTemplate& UnknownFrameTemplate() {
  using namespace dlg;
  // CBS_SORT is left out on purpose of the lookup: a sorted list would break the match between
  // position and code.
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  static const DialogTemplate t{
      UnknownDlg::IDD, "Edit Unknown Router Frame...", 290, 196, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("", UnknownDlg::IDC_EXPLANATION, 7, 7, 276, 50),
          GROUPBOX("Router Frame Type", IDC_STATIC, 7, 62, 136, 34),
          COMBOBOX(UnknownDlg::IDC_FRAME_TYPES, 15, 75, 120, 120, kList),
          GROUPBOX("Matrix Type", IDC_STATIC, 147, 62, 136, 34),
          COMBOBOX(UnknownDlg::IDC_MATRIX_TYPES, 155, 75, 120, 120, kList),
          GROUPBOX("Physical Properties", IDC_STATIC, 7, 100, 276, 66),
          LTEXT("", UnknownDlg::IDC_LEVEL, 15, 113, 120, 8),
          LTEXT("", UnknownDlg::IDC_FIRST_SOURCE, 15, 126, 120, 8),
          LTEXT("", UnknownDlg::IDC_FIRST_DESTINATION, 15, 139, 120, 8),
          LTEXT("", UnknownDlg::IDC_MATRIX_SIZE, 15, 152, 120, 8),
          DEFPUSHBUTTON("OK", IDOK, 65, 174, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 120, 174, 50, 14),
          PUSHBUTTON("Help", UnknownDlg::IDC_HELP_BUTTON, 175, 174, 50, 14),
      }};
  return t;
}

void OpenUnknownFrameHelp() {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(UnknownDlg::kHelpTopic, HH_HELP_CONTEXT);
}

}  // namespace

CNXEditUnknownRouterFrame3::CNXEditUnknownRouterFrame3(CWnd* pParent, int /*nFrameID*/, int nLevel, int nInputs,
                                                       int nOutputs, int nFirstInput, int nFirstOutput)
    : CDialog(UnknownFrameTemplate(), pParent),
      m_nLevel(nLevel),
      m_nInputs(nInputs),
      m_nOutputs(nOutputs),
      m_nFirstInput(nFirstInput),
      m_nFirstOutput(nFirstOutput) {
  MapControl(CBN_SELCHANGE, IDC_FRAME_TYPES, [this] { OnFrameTypeChanged(); });
  MapControl(CBN_SELCHANGE, IDC_MATRIX_TYPES, [this] { OnMatrixTypeChanged(); });
  MapCommand(IDC_HELP_BUTTON, std::function<void()>([] { OpenUnknownFrameHelp(); }));
}

CNXEditUnknownRouterFrame3::~CNXEditUnknownRouterFrame3() = default;

int CNXEditUnknownRouterFrame3::FrameTypeOfEntry(int nEntry) {
  constexpr int count = static_cast<int>(sizeof kFrameTypes / sizeof kFrameTypes[0]);
  return nEntry >= 0 && nEntry < count ? kFrameTypes[nEntry].code : kUnknownRouter;
}

// Entries 0 to 9 are their own type and entry 10 gives 11, so type 10 is not offered. A -1 passes
// through unchanged, so the caller tests for a missing selection first.
int CNXEditUnknownRouterFrame3::MatrixTypeOfEntry(int nEntry) { return nEntry >= 10 ? 11 : nEntry; }

BOOL CNXEditUnknownRouterFrame3::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(GetParent());
  CString text;
  text.Format("Level:  %d", m_nLevel);
  SetDlgItemText(IDC_LEVEL, text);
  // The first input and output count from zero but are shown from one: a stored 16 reads "First
  // Source:  17".
  text.Format("First Source:  %d", m_nFirstInput + 1);
  SetDlgItemText(IDC_FIRST_SOURCE, text);
  text.Format("First Destination:  %d", m_nFirstOutput + 1);
  SetDlgItemText(IDC_FIRST_DESTINATION, text);
  text.Format("Matrix Size:  %dx%d", m_nInputs, m_nOutputs);
  SetDlgItemText(IDC_MATRIX_SIZE, text);
  if (auto* frames = static_cast<CComboBox*>(GetDlgItem(IDC_FRAME_TYPES))) {
    for (const FrameEntry& e : kFrameTypes) frames->AddString(e.text);
    // SetCurSel sends no CBN_SELCHANGE, so both initial selections must agree with the member
    // defaults, 0x31 and 7. OK without a change returns those.
    frames->SetCurSel(kUnknownEntry);
  }
  if (auto* matrices = static_cast<CComboBox*>(GetDlgItem(IDC_MATRIX_TYPES))) {
    for (int entry = 0; entry < kMatrixEntries; ++entry) matrices->AddString(CNX_Matrix::GetTypeName(MatrixTypeOfEntry(entry)));
    matrices->SetCurSel(kUndeterminedEntry);
  }
  SetDlgItemText(IDC_EXPLANATION, kExplanation);
  return TRUE;
}

void CNXEditUnknownRouterFrame3::OnFrameTypeChanged() {
  auto* frames = static_cast<CComboBox*>(GetDlgItem(IDC_FRAME_TYPES));
  const int entry = frames ? frames->GetCurSel() : -1;
  m_nFrameType = FrameTypeOfEntry(entry);
  if (entry != kLumoEntry) return;
  // A Lumo card carries analog mono audio.
  if (auto* matrices = static_cast<CComboBox*>(GetDlgItem(IDC_MATRIX_TYPES))) {
    const int at = matrices->FindStringExact(-1, "Analog Mono Audio");
    if (at >= 0) matrices->SetCurSel(at);
  }
  // Set directly, because selecting in code does not run OnMatrixTypeChanged. This also holds when
  // the list has no such text.
  m_nMatrixType = 1;
}

void CNXEditUnknownRouterFrame3::OnMatrixTypeChanged() {
  auto* matrices = static_cast<CComboBox*>(GetDlgItem(IDC_MATRIX_TYPES));
  const int entry = matrices ? matrices->GetCurSel() : -1;
  // Without a selection the last matrix type stays, whereas a missing frame selection falls back
  // to 0x31.
  if (entry >= 0) m_nMatrixType = MatrixTypeOfEntry(entry);
}

BOOL CNXEditUnknownRouterFrame3::OnHelpInfo(HELPINFO*) {
  OpenUnknownFrameHelp();
  return TRUE;
}
