/*
 * Checks the address typed into a cell when its edit ends and rewrites it in plain form. The
 * constructor stores the validation flags and then opens the window through StartEdit. FinalText
 * later runs the window's text through NormaliseAddress, and either hands back the result or shows
 * the message and refuses.
 */
#include "editor/widgets/InPlaceIPEdit.h"

#include <cstdio>

#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CInPlaceIPEdit, CInPlaceEdit)

const char* const kInvalidIPAddressText =
    "Invalid IP Address format.  Please make sure your address is in either a.b.c.d format, or a.b.c.d:p format, "
    "where a.b.c.d is the IP address with a, b, c, and d being integers between 0 and 255 and p being an integer "
    "port number between 1 and 65535";

namespace {

bool IsByte(int v) { return v >= 0 && v <= 255; }

}  // namespace

CInPlaceIPEdit::CInPlaceIPEdit(CWnd* pList, const RECT& rect, DWORD dwStyle, UINT nValidation, UINT nID, int nItem,
                               int nSubItem, LPCSTR lpszInitText)
    : CInPlaceEdit(nItem, nSubItem, lpszInitText), m_nValidation(nValidation) {
  StartEdit(pList, rect, dwStyle, nID);
}

CInPlaceIPEdit::~CInPlaceIPEdit() = default;

bool CInPlaceIPEdit::NormaliseAddress(UINT nValidation, const CString& text, CString& rResult) {
  if (!(nValidation & IPEDIT_CHECK_ADDRESS)) {
    rResult = text;
    return true;
  }
  int a = 0, b = 0, c = 0, d = 0, port = 0;
  if (nValidation & IPEDIT_WITH_PORT) {
    if (std::sscanf(text, "%d.%d.%d.%d:%d", &a, &b, &c, &d, &port) != 5) return false;
    if (!IsByte(a) || !IsByte(b) || !IsByte(c) || !IsByte(d) || port < 1 || port > 65535) return false;
    rResult.Format("%d.%d.%d.%d:%d", a, b, c, d, port);
    return true;
  }
  if (std::sscanf(text, "%d.%d.%d.%d", &a, &b, &c, &d) != 4) return false;
  if (!IsByte(a) || !IsByte(b) || !IsByte(c) || !IsByte(d)) return false;
  rResult.Format("%d.%d.%d.%d", a, b, c, d);
  return true;
}

bool CInPlaceIPEdit::FinalText(CString& rText) {
  CString text;
  GetWindowText(text);
  if (NormaliseAddress(m_nValidation, text, rText)) {
    if (rText != text) SetWindowText(rText);
    return true;
  }
  // The message box runs a message loop in which this editor can be destroyed, so the handle is
  // kept beforehand and looked up again before the object is used.
  HWND self = m_hWnd;
  AfxMessageBox(kInvalidIPAddressText, MB_OK);
  if (CWnd::FromHandlePermanent(self) == this) SetFocus();
  return false;
}
