/*
 * Changes the colours of button function codes, with one sample button standing for a group of
 * codes. A click on a sample comes to OnCommand, which turns the control id into a row and hands
 * it to PickColour; the two radio buttons set m_nMode, which decides whether that call changes the
 * key or the text colour. Rows() ties a row number to its caption and codes, and the samples and
 * their control ids run on the same index. EditButtonColors wraps the dialog in a copy of the
 * table, so the caller's table changes after OK alone.
 */
#include "editor/ui/paneledit/xylcd/NX_EditButtonColors.h"

#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/widgets/CustomButton.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_EditButtonColors, CDialog)

namespace {

// One sample and the codes it governs. The list must not be empty, because ColourSample and
// PickColour take front() without a check.
struct Row {
  const char* caption;
  std::vector<int> codes;  // the first is the code the sample shows
};

// Built on first use and kept until the program ends, so CodesOfRow can return references into it.
// It must hold kRows entries, since the loop and the range checks count to kRows and not to the
// size of this vector.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"Source", {1, 17, 19}},
      {" Dest", {2}},
      {"Crosspoint", {3, 18, 20}},
      {"Category", {16}},
      {"Follow", {15}},
      {"Salvo", {4, 5}},
      {"Command", {6}},
      {"Functions", {7, 8, 9, 10, 11, 12, 13, 39, 21, 22, 23, 24, 25, 27, 28, 29}},
      {"Page", {26}},
      {"None", {0}},
      {"Alarm", {30}},
      {"Src/Dest Alarm", {31, 32}},
      {"Parametric", {33}},
  };
  return rows;
}

const DialogTemplate& ColorsTemplate() {
  static const DialogTemplate t = [] {
    using namespace dlg;
    using C = CNX_EditButtonColors;
    DialogTemplate d;
    d.id = C::IDD;
    d.caption = "Edit Button Colors";
    d.cx = 197;
    d.cy = 237;
    d.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // WS_GROUP starts the radio group here; the text button that follows carries none and so
    // belongs to the same group.
    d.items.push_back(AUTORADIOBUTTON("Edit Button Color", C::IDC_KEY_MODE, 16, 10, 74, 10).With(WS_GROUP | WS_TABSTOP));
    d.items.push_back(AUTORADIOBUTTON("Edit Text Color", C::IDC_TEXT_MODE, 96, 10, 74, 10));
    d.items.push_back(GROUPBOX("", IDC_STATIC, 8, 20, 177, 170));
    d.items.push_back(
        AUTOCHECKBOX("Use Colors when Printing Key Caps", C::IDC_PRINT_COLORS, 16, 198, 148, 10).With(WS_TABSTOP));
    d.items.push_back(DEFPUSHBUTTON("OK", IDOK, 35, 216, 50, 14).With(WS_GROUP | WS_TABSTOP));
    d.items.push_back(PUSHBUTTON("Cancel", IDCANCEL, 96, 216, 50, 14).With(WS_TABSTOP));
    return d;
  }();
  return t;
}

}  // namespace

CNX_EditButtonColors::CNX_EditButtonColors(CWnd* pParent) : CDialog(ColorsTemplate(), pParent) {}

CNX_EditButtonColors::~CNX_EditButtonColors() = default;

// A row outside 0 to kRows - 1 gives an empty list, so a caller that wants front() has to check
// the row first.
const std::vector<int>& CNX_EditButtonColors::CodesOfRow(int nRow) {
  static const std::vector<int> kNone;
  return nRow >= 0 && nRow < kRows ? Rows()[static_cast<size_t>(nRow)].codes : kNone;
}

// Null for a row out of range, and for a valid row until OnInitDialog has made its button.
CCustomButton* CNX_EditButtonColors::GetSample(int nRow) const {
  return nRow >= 0 && nRow < kRows ? m_samples[nRow].get() : nullptr;
}

BOOL CNX_EditButtonColors::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect first(22, 37, 82, 57);
  MapDialogRect(&first);
  CWnd* pFontSource = GetDlgItem(IDC_KEY_MODE);
  for (int nRow = 0; nRow < kRows; ++nRow) {
    CRect rc = first;
    // Rows 0 to 6 go down the left column and 7 to 12 down the right one: row 9 is moved by 130
    // across and (9 - 7) * 33 = 66 down.
    rc.OffsetRect(nRow < 7 ? 0 : 130, (nRow < 7 ? nRow : nRow - 7) * 33);
    auto pSample = std::make_unique<CCustomButton>();
    // The id carries the row, 202 for row 2, and OnCommand subtracts kFirstSample to get it back.
    // The style lacks WS_VISIBLE, so the button stays hidden until its font is set.
    pSample->Create(nullptr, Rows()[static_cast<size_t>(nRow)].caption, WS_CHILD, rc, this,
                    static_cast<UINT>(kFirstSample + nRow));
    if (pFontSource != nullptr) pSample->SetFont(pFontSource->GetFont(), FALSE);
    pSample->ShowWindow(SW_SHOW);
    m_samples[nRow] = std::move(pSample);
    // Must follow the move into m_samples, because ColourSample finds the button through
    // GetSample.
    ColourSample(nRow);
  }
  if (m_pTable != nullptr && m_pTable->UseColorsForKeyCaps()) CheckDlgButton(IDC_PRINT_COLORS, BST_CHECKED);
  // Mode 0 is the key colour and 1 the text colour; the member and the radio button are set
  // together so that they agree from the start.
  m_nMode = 0;
  CheckRadioButton(IDC_KEY_MODE, IDC_TEXT_MODE, IDC_KEY_MODE);
  CenterWindow();
  return TRUE;
}

// Shows the colours of the row's first code. The table may hold other colours for the remaining
// codes of the row, which the sample doesn't reveal.
void CNX_EditButtonColors::ColourSample(int nRow) {
  CCustomButton* pSample = GetSample(nRow);
  if (pSample == nullptr || m_pTable == nullptr) return;
  const int nCode = CodesOfRow(nRow).front();
  pSample->SetFaceColor(m_pTable->GetKeyColor(nCode));
  pSample->SetCheckedFaceColor(m_pTable->GetKeyColor(nCode));
  pSample->SetTextColor(m_pTable->GetTextColor(nCode));
}

// Writes the chosen colour into the table at once, for each code of the row: a pick for "Source"
// in key mode sets the key colour of codes 1, 17 and 19. Cancel, or choosing the colour the first
// code already has, leaves the whole row alone.
void CNX_EditButtonColors::PickColour(int nRow) {
  if (m_pTable == nullptr) return;
  const int nCode = CodesOfRow(nRow).front();
  const COLORREF current = m_nMode == 0 ? m_pTable->GetKeyColor(nCode) : m_pTable->GetTextColor(nCode);
  CColorDialog dlg(current, 0, this);
  if (dlg.DoModal() != IDOK || dlg.GetColor() == current) return;
  for (int n : CodesOfRow(nRow)) {
    if (m_nMode == 0) m_pTable->SetKeyColor(n, dlg.GetColor());
    else m_pTable->SetTextColor(n, dlg.GetColor());
  }
  ColourSample(nRow);
  if (CCustomButton* pSample = GetSample(nRow)) {
    pSample->Invalidate(TRUE);
    pSample->UpdateWindow();
  }
}

BOOL CNX_EditButtonColors::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (nId >= kFirstSample && nId < kFirstSample + kRows) {
      PickColour(nId - kFirstSample);
      return TRUE;
    }
    if (nId == IDC_KEY_MODE || nId == IDC_TEXT_MODE) {
      m_nMode = nId == IDC_KEY_MODE ? 0 : 1;
      return CDialog::OnCommand(wParam, lParam);
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CNX_EditButtonColors::OnOK() {
  // The check box is read here, before the base class closes the dialog, so unlike the colours it
  // reaches the table on OK alone.
  if (m_pTable != nullptr) m_pTable->SetUseColorsForKeyCaps(IsDlgButtonChecked(IDC_PRINT_COLORS) == BST_CHECKED);
  CDialog::OnOK();
}

BOOL CNX_EditButtonColors::OnHelpInfo(HELPINFO*) {
  if (CWinApp* pApp = AfxGetApp()) pApp->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}

bool EditButtonColors(CNX_ButtonColor& table, const std::function<void()>& fnSave, CWnd* pParent) {
  // The dialog changes its table while it is open, so a cancel is undone simply by dropping this
  // copy.
  CNX_ButtonColor copy(table);
  CNX_EditButtonColors dlg(pParent);
  dlg.SetColorTable(&copy);
  // OK without a difference counts as no change: nothing is saved and the result is false.
  if (dlg.DoModal() != IDOK || !(copy != table)) return false;
  // Assigned before fnSave runs, so the callback finds the new colours in the table. An empty
  // fnSave is skipped and the result is still true.
  table = copy;
  if (fnSave) fnSave();
  return true;
}
