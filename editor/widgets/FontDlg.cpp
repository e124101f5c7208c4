/*
 * Lets the user pick a face and a style, with a live sample, and returns the choice as a LOGFONT.
 * OnInitDialog fills the lists from the initial font, and GetCurrentFont later builds the result
 * by laying the selected face and style over that same initial font. OnSelectionChange runs once
 * at the start and again for changes of face, style or colour, rebuilding the sample font and the
 * text colour. The caller's record is written only on OK, while the colour is read separately
 * through GetColor.
 */
#include "editor/widgets/FontDlg.h"

#include <cstdio>
#include <cstring>

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CFontDlg, CDialog)

const char* const CFontDlg::kStyleNames[4] = {"Regular", "Italic", "Bold", "Bold Italic"};
// The index ties each name to its entry in kColors: 9 is "Red" and RGB(255, 0, 0). Both arrays
// have to change together.
const char* const CFontDlg::kColorNames[16] = {"Black", "Maroon", "Green", "Olive",  "Navy", "Purple",
                                               "Teal",  "Gray",   "Silver", "Red",  "Lime", "Yellow",
                                               "Blue",  "Fuchsia", "Aqua",  "White"};
const COLORREF CFontDlg::kColors[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128),   RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

namespace {

constexpr LONG kRegularWeight = 400;
constexpr LONG kBoldWeight = 700;

// Faces offered: those the drawing layer carries fonts for.
const char* const kFaces[] = {"Arial", "Courier New", "MS Sans Serif", "Tahoma", "Times New Roman", "Verdana"};

const DialogTemplate& FontTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the life of the program, so the reference given to the
  // base constructor stays valid.
  static const DialogTemplate t{
      CFontDlg::IDD, "Font", 236, 135, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      {
          LTEXT("&Font:", 1088, 7, 7, 98, 9),
          COMBOBOX(CFontDlg::IDC_FACE, 7, 17, 98, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Font st&yle:", 1089, 110, 7, 74, 9),
          COMBOBOX(CFontDlg::IDC_STYLE, 110, 17, 74, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("&Size:", 1090, 190, 7, 39, 9),
          COMBOBOX(CFontDlg::IDC_SIZE, 190, 17, 39, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Effects", CFontDlg::IDC_EFFECTS, 7, 38, 98, 65),
          AUTOCHECKBOX("Stri&keout", CFontDlg::IDC_STRIKEOUT, 13, 50, 80, 10),
          AUTOCHECKBOX("&Underline", CFontDlg::IDC_UNDERLINE, 13, 63, 80, 10),
          LTEXT("&Color:", CFontDlg::IDC_COLOR_LABEL, 13, 76, 80, 9),
          COMBOBOX(CFontDlg::IDC_COLOR, 13, 86, 86, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Sample", 1073, 110, 38, 119, 65),
          CTEXT("AaBbYyZz", CFontDlg::IDC_SAMPLE, 116, 49, 107, 49, SS_CENTERIMAGE),
          DEFPUSHBUTTON("OK", IDOK, 125, 114, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 179, 114, 50, 14),
      }};
  return t;
}

}  // namespace

// The initial font is copied, which is why pResult may point to the same record. pResult itself is
// only kept as a pointer and must stay valid until the dialog has closed. The printer context is
// not used.
CFontDlg::CFontDlg(const LOGFONT* lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd, LOGFONT* pResult)
    : CDialog(FontTemplate(), pParentWnd), m_dwFlags(dwFlags), m_pResult(pResult) {
  if (lplfInitial) m_lfInitial = *lplfInitial;
  else GetDefaultGuiLogFont(&m_lfInitial);
  MapControl(CBN_SELCHANGE, IDC_FACE, &CFontDlg::OnSelectionChange);
  MapControl(CBN_SELCHANGE, IDC_STYLE, &CFontDlg::OnSelectionChange);
  MapControl(CBN_SELCHANGE, IDC_COLOR, &CFontDlg::OnSelectionChange);
}

CFontDlg::~CFontDlg() = default;

BOOL CFontDlg::OnInitDialog() {
  // The size and the effects are not the user's to choose.
  if (CWnd* w = GetDlgItem(IDC_STRIKEOUT)) w->EnableWindow(FALSE);
  if (CWnd* w = GetDlgItem(IDC_UNDERLINE)) w->EnableWindow(FALSE);
  if (CWnd* w = GetDlgItem(IDC_SIZE)) w->EnableWindow(FALSE);
  CDialog::OnInitDialog();

  auto* face = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FACE));
  auto* style = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STYLE));
  auto* size = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SIZE));
  if (face) {
    for (const char* f : kFaces) face->AddString(f);
    // A face outside the offered ones is added to the list, so that opening the dialog and
    // pressing OK does not change it. If no name matches, the first entry is selected.
    if (m_lfInitial.lfFaceName[0] && face->FindStringExact(-1, m_lfInitial.lfFaceName) < 0)
      face->AddString(m_lfInitial.lfFaceName);
    int at = face->FindStringExact(-1, m_lfInitial.lfFaceName);
    face->SetCurSel(at >= 0 ? at : 0);
  }
  if (style) {
    for (const char* s : kStyleNames) style->AddString(s);
    // The index follows kStyleNames: 2 for bold plus 1 for italic, so a bold italic font selects
    // 3. A weight of 500 counts as regular and comes back from GetCurrentFont as 400.
    const bool bold = m_lfInitial.lfWeight >= 600, italic = m_lfInitial.lfItalic != 0;
    style->SetCurSel((bold ? 2 : 0) + (italic ? 1 : 0));
  }
  if (size) {
    char text[16];
    // The height is shown without its sign, so -13 reads "13". It is the only entry, and
    // GetCurrentFont does not read it back.
    std::snprintf(text, sizeof text, "%ld",
                  static_cast<long>(m_lfInitial.lfHeight < 0 ? -m_lfInitial.lfHeight : m_lfInitial.lfHeight));
    size->AddString(text);
    size->SetCurSel(0);
  }
  // The check marks only display the initial font; GetCurrentFont carries both attributes over
  // from m_lfInitial.
  CheckDlgButton(IDC_STRIKEOUT, m_lfInitial.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_UNDERLINE, m_lfInitial.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  if (auto* color = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOR))) {
    for (const char* c : kColorNames) color->AddString(c);
    color->SetCurSel(0);
  }
  // Effects are shown only when asked for, as the common font dialog has it.
  if (!(m_dwFlags & kEffects)) {
    for (int id : {IDC_EFFECTS, IDC_STRIKEOUT, IDC_UNDERLINE, IDC_COLOR_LABEL, IDC_COLOR})
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  }
  // Selecting an entry from code sends no CBN_SELCHANGE, so the first sample has to be made by a
  // direct call.
  OnSelectionChange();
  return TRUE;
}

void CFontDlg::GetCurrentFont(LOGFONT* lplf) const {
  if (!lplf) return;
  // Starting from the initial font keeps height, underline, strike-out and character set. A list
  // without a selection leaves its part of the font as it was.
  LOGFONT lf = m_lfInitial;
  const auto* face = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_FACE));
  const auto* style = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_STYLE));
  if (face && face->GetCurSel() >= 0) {
    CString name;
    face->GetLBText(face->GetCurSel(), name);
    // Clearing the field and copying at most LF_FACESIZE - 1 characters keeps the name terminated
    // even when it is cut short.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
  }
  if (style && style->GetCurSel() >= 0) {
    const int s = style->GetCurSel();
    // Reverses the index of OnInitDialog: 1 gives weight 400 with italic, 2 gives 700 upright and
    // 3 gives 700 with italic.
    lf.lfWeight = s >= 2 ? kBoldWeight : kRegularWeight;
    lf.lfItalic = (s & 1) ? 1 : 0;
  }
  *lplf = lf;
}

void CFontDlg::OnSelectionChange() {
  const auto* color = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_COLOR));
  const int at = color && (m_dwFlags & kEffects) ? color->GetCurSel() : 0;
  // A list with no selection reports -1, which falls back to entry 0, black; so does a dialog
  // without effects.
  m_color = kColors[at >= 0 && at < 16 ? at : 0];
  LOGFONT lf;
  GetCurrentFont(&lf);
  // The sample shows face and style at a readable size.
  lf.lfHeight = -16;
  // Width 0 lets the font mapper choose the width that suits the new height; the initial width
  // belonged to another size.
  lf.lfWidth = 0;
  m_sampleFont.DeleteObject();
  m_sampleFont.CreateFontIndirect(&lf);
  if (CWnd* sample = GetDlgItem(IDC_SAMPLE)) {
    // The control refers to the font without owning it, so the font is a member that lives as long
    // as the dialog.
    sample->SetFont(&m_sampleFont);
    sample->Invalidate();
  }
}

HBRUSH CFontDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The base runs first, so the text colour set afterwards is the one that stays.
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // The sample shows the chosen colour.
  if (pWnd && pWnd->GetDlgCtrlID() == IDC_SAMPLE) pDC->SetTextColor(m_color);
  return brush;
}

void CFontDlg::OnOK() {
  // The lists are read before the base closes the dialog, while the controls still exist.
  if (m_pResult) GetCurrentFont(m_pResult);
  CDialog::OnOK();
}
