#include "editor/widgets/FontDlg.h"

#include <cstdio>
#include <cstring>

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CFontDlg, CDialog)

const char* const CFontDlg::kStyleNames[4] = {"Regular", "Italic", "Bold", "Bold Italic"};

namespace {

constexpr LONG kRegularWeight = 400;
constexpr LONG kBoldWeight = 700;

// Faces offered: those the drawing layer carries fonts for.
const char* const kFaces[] = {"Arial", "Courier New", "MS Sans Serif", "Tahoma", "Times New Roman", "Verdana"};

const DialogTemplate& FontTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CFontDlg::IDD, "Font", 236, 112, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      {
          LTEXT("&Font:", 1088, 7, 7, 98, 9),
          COMBOBOX(CFontDlg::IDC_FACE, 7, 17, 98, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Font st&yle:", 1089, 110, 7, 74, 9),
          COMBOBOX(CFontDlg::IDC_STYLE, 110, 17, 74, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("&Size:", 1090, 190, 7, 39, 9),
          COMBOBOX(CFontDlg::IDC_SIZE, 190, 17, 39, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Effects", 1072, 7, 38, 98, 42),
          AUTOCHECKBOX("Stri&keout", CFontDlg::IDC_STRIKEOUT, 13, 50, 80, 10),
          AUTOCHECKBOX("&Underline", CFontDlg::IDC_UNDERLINE, 13, 63, 80, 10),
          GROUPBOX("Sample", 1073, 110, 38, 119, 42),
          CTEXT("AaBbYyZz", CFontDlg::IDC_SAMPLE, 116, 49, 107, 26, SS_CENTERIMAGE),
          DEFPUSHBUTTON("OK", IDOK, 125, 91, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 179, 91, 50, 14),
      }};
  return t;
}

}  // namespace

CFontDlg::CFontDlg(const LOGFONT* lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd, LOGFONT* pResult)
    : CDialog(FontTemplate(), pParentWnd), m_dwFlags(dwFlags), m_pResult(pResult) {
  if (lplfInitial) m_lfInitial = *lplfInitial;
  else GetDefaultGuiLogFont(&m_lfInitial);
  MapControl(CBN_SELCHANGE, IDC_FACE, &CFontDlg::OnSelectionChange);
  MapControl(CBN_SELCHANGE, IDC_STYLE, &CFontDlg::OnSelectionChange);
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
    if (m_lfInitial.lfFaceName[0] && face->FindStringExact(-1, m_lfInitial.lfFaceName) < 0)
      face->AddString(m_lfInitial.lfFaceName);
    int at = face->FindStringExact(-1, m_lfInitial.lfFaceName);
    face->SetCurSel(at >= 0 ? at : 0);
  }
  if (style) {
    for (const char* s : kStyleNames) style->AddString(s);
    const bool bold = m_lfInitial.lfWeight >= 600, italic = m_lfInitial.lfItalic != 0;
    style->SetCurSel((bold ? 2 : 0) + (italic ? 1 : 0));
  }
  if (size) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld",
                  static_cast<long>(m_lfInitial.lfHeight < 0 ? -m_lfInitial.lfHeight : m_lfInitial.lfHeight));
    size->AddString(text);
    size->SetCurSel(0);
  }
  CheckDlgButton(IDC_STRIKEOUT, m_lfInitial.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_UNDERLINE, m_lfInitial.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  OnSelectionChange();
  return TRUE;
}

void CFontDlg::GetCurrentFont(LOGFONT* lplf) const {
  if (!lplf) return;
  LOGFONT lf = m_lfInitial;
  const auto* face = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_FACE));
  const auto* style = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_STYLE));
  if (face && face->GetCurSel() >= 0) {
    CString name;
    face->GetLBText(face->GetCurSel(), name);
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
  }
  if (style && style->GetCurSel() >= 0) {
    const int s = style->GetCurSel();
    lf.lfWeight = s >= 2 ? kBoldWeight : kRegularWeight;
    lf.lfItalic = (s & 1) ? 1 : 0;
  }
  *lplf = lf;
}

void CFontDlg::OnSelectionChange() {
  LOGFONT lf;
  GetCurrentFont(&lf);
  // The sample shows face and style at a readable size.
  lf.lfHeight = -16;
  lf.lfWidth = 0;
  m_sampleFont.DeleteObject();
  m_sampleFont.CreateFontIndirect(&lf);
  if (CWnd* sample = GetDlgItem(IDC_SAMPLE)) sample->SetFont(&m_sampleFont);
}

void CFontDlg::OnOK() {
  if (m_pResult) GetCurrentFont(m_pResult);
  CDialog::OnOK();
}
