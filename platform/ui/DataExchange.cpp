/*
 * Moves values between a dialog's variables and its controls, in the direction m_bSaveAndValidate
 * gives: TRUE reads the controls, FALSE fills them. The DDX_ functions find their control through
 * PrepareCtrl or PrepareEditCtrl, which remember its id, and leave the value alone when there is
 * no such control. The DDV_ checks name no control; they rely on the remembered id, so a check
 * belongs directly after the exchange of the same control. Bad input shows a box and ends in
 * CDataExchange::Fail, whose exception abandons the rest of the exchange.
 */
#include "platform/ui/DataExchange.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/CNumbers.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// The id is remembered even when the control is not found, and the edit flag is cleared so that it
// cannot linger from an earlier text field.
CWnd* CDataExchange::PrepareCtrl(int nIDC) {
  m_idLastControl = static_cast<UINT>(nIDC);
  m_bEditLastControl = FALSE;
  return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
  CWnd* w = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return w;
}

// Throws in both directions, but moves the focus only while reading. Variables stored by earlier
// exchanges keep their new values, since nothing is rolled back.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_pDlgWnd) {
    if (CWnd* ctl = m_pDlgWnd->GetDlgItem(static_cast<int>(m_idLastControl))) {
      ctl->SetFocus();
      // Selects the whole text, so that typing replaces the bad entry.
      if (m_bEditLastControl) ctl->SendMessage(EM_SETSEL, 0, -1);
    }
  }
  throw CUserException();
}

namespace {

// Integers and numbers as the user typed them: blanks around are allowed.
bool ParseLong(const CString& text, long long* out) {
  CString s = text;
  s.Trim();
  if (s.IsEmpty()) return false;
  const char* p = s;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would reject
  // a good number.
  errno = 0;
  long long v = std::strtoll(p, &end, 10);
  // The whole text must be the number: "12x" stops at the x and is refused, and so is a number too
  // large for long long.
  if (end == p || *end != '\0' || errno) return false;
  *out = v;
  return true;
}

bool ParseDouble(const CString& text, double* out) {
  CString s = text;
  s.Trim();
  if (s.IsEmpty()) return false;
  const char* p = s;
  errno = 0;
  const char* end = nullptr;
  double v = 0;
  // Infinity and NaN count as a failed parse, whatever ParseCDouble makes of them.
  if (!ParseCDouble(p, &v, &end) || *end != '\0' || errno || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Shared by the integer overloads. The range is checked in long long before the cast, so 300 typed
// for a BYTE is refused instead of wrapping to 44. The format must take a long long, because the
// value is widened to one before it is printed.
template <class T>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, const char* fmt) {
  CWnd* ctl = pDX->PrepareEditCtrl(nIDC);
  if (!ctl) return;
  if (pDX->m_bSaveAndValidate) {
    CString text;
    ctl->GetWindowText(text);
    long long v;
    if (!ParseLong(text, &v) || v < lo || v > hi) {
      AfxMessageBox(lo < 0 ? "Please enter an integer." : "Please enter a positive integer.", MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    // Reached only with a parsed value within lo and hi, because Fail does not return.
    value = static_cast<T>(v);
  } else {
    CString s;
    s.Format(fmt, static_cast<long long>(value));
    ctl->SetWindowText(s);
  }
}

// While the controls are being filled an out-of-range value passes silently, so a dialog can still
// open with it.
void RangeFail(CDataExchange* pDX, const CString& msg) {
  if (!pDX->m_bSaveAndValidate) return;
  AfxMessageBox(msg, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The radio buttons of a group, starting at its first button.
std::vector<CWnd*> RadioGroupFrom(CWnd* first) {
  std::vector<CWnd*> out;
  for (CWnd* w = first; w; w = w->GetWindow(GW_HWNDNEXT)) {
    // The first button normally carries WS_GROUP itself, so only a later sibling with that style
    // ends the group.
    if (w != first && (w->GetStyle() & WS_GROUP)) break;
    DWORD t = w->GetStyle() & BS_TYPEMASK;
    // Other siblings are passed over without taking an index: radio, label, radio gives the
    // buttons 0 and 1.
    if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON) out.push_back(w);
  }
  return out;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  CWnd* ctl = pDX->PrepareEditCtrl(nIDC);
  if (!ctl) return;
  if (pDX->m_bSaveAndValidate) ctl->GetWindowText(value);
  else ctl->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX, "%lld"); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextInteger(pDX, nIDC, value, 0, UINT32_MAX, "%llu"); }
// Held to the 32-bit range even where long is wider.
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX, "%lld"); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextInteger(pDX, nIDC, value, INT16_MIN, INT16_MAX, "%lld"); }
// A BYTE is exchanged as a number from 0 to 255, not as a character.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { TextInteger(pDX, nIDC, value, 0, 255, "%llu"); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  CWnd* ctl = pDX->PrepareEditCtrl(nIDC);
  if (!ctl) return;
  if (pDX->m_bSaveAndValidate) {
    CString text;
    ctl->GetWindowText(text);
    double v;
    if (!ParseDouble(text, &v)) {
      AfxMessageBox("Please enter a number.", MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    value = v;
  } else {
    CString s;
    // Fifteen significant digits show 0.1 as "0.1", where seventeen would show
    // 0.10000000000000001.
    s.Format("%.15g", value);
    ctl->SetWindowText(s);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  double d = value;
  DDX_Text(pDX, nIDC, d);
  // Not reached when the text is bad, since the double overload throws; value then stays as it
  // was.
  if (pDX->m_bSaveAndValidate) value = static_cast<float>(d);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* ctl = pDX->PrepareCtrl(nIDC);
  if (!ctl) return;
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(ctl->SendMessage(BM_GETCHECK));
  else ctl->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* first = pDX->PrepareCtrl(nIDC);
  if (!first) return;
  auto group = RadioGroupFrom(first);
  // Remains -1 when the loop finds no checked button.
  if (pDX->m_bSaveAndValidate) value = -1;
  for (size_t i = 0; i < group.size(); ++i) {
    if (pDX->m_bSaveAndValidate) {
      if (group[i]->SendMessage(BM_GETCHECK)) value = static_cast<int>(i);
    } else {
      // Each button is set or cleared explicitly, so a value of -1 clears the whole group.
      group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  CWnd* ctl = pDX->PrepareCtrl(nIDC);
  if (!ctl) return;
  // With no selection the message answers CB_ERR, so index becomes -1. Filling widens through
  // INT_PTR to keep the sign, and -1 clears the selection again.
  if (pDX->m_bSaveAndValidate) index = static_cast<int>(ctl->SendMessage(CB_GETCURSEL));
  else ctl->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)));
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  CWnd* ctl = pDX->PrepareCtrl(nIDC);
  auto* cb = dynamic_cast<CComboBox*>(ctl);
  if (!ctl) return;
  if (pDX->m_bSaveAndValidate) {
    // The low two style bits hold the kind of combo box. A drop-down list has no edit field, so
    // its text is taken from the selected item.
    if (cb && (ctl->GetStyle() & 0x3) == CBS_DROPDOWNLIST) {
      int sel = cb->GetCurSel();
      if (sel >= 0) cb->GetLBText(sel, value);
      else value.Empty();
    } else {
      ctl->GetWindowText(value);
    }
  } else if (cb) {
    // SelectString matches by the beginning of an item. Without a match a drop-down list loses its
    // selection, while a box with an edit field shows the text itself.
    if (cb->SelectString(-1, value) == CB_ERR) {
      if ((ctl->GetStyle() & 0x3) == CBS_DROPDOWNLIST) cb->SetCurSel(-1);
      else ctl->SetWindowText(value);
    }
  }
}

// Differs from DDX_CBString only when filling, where the whole item must match; reading is handed
// over to it.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  CWnd* ctl = pDX->PrepareCtrl(nIDC);
  auto* cb = dynamic_cast<CComboBox*>(ctl);
  if (!ctl) return;
  if (pDX->m_bSaveAndValidate) {
    DDX_CBString(pDX, nIDC, value);
  } else if (cb) {
    int i = cb->FindStringExact(-1, value);
    if (i == CB_ERR) {
      if ((ctl->GetStyle() & 0x3) == CBS_DROPDOWNLIST) cb->SetCurSel(-1);
      else ctl->SetWindowText(value);
    } else {
      cb->SetCurSel(i);
    }
  }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  CWnd* ctl = pDX->PrepareCtrl(nIDC);
  if (!ctl) return;
  if (pDX->m_bSaveAndValidate) index = static_cast<int>(ctl->SendMessage(LB_GETCURSEL));
  else ctl->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)));
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  auto* lb = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
  if (!lb) return;
  if (pDX->m_bSaveAndValidate) {
    int sel = lb->GetCurSel();
    if (sel >= 0) lb->GetText(sel, value);
    else value.Empty();
  } else if (lb->SelectString(-1, value) == LB_ERR) {
    lb->SetCurSel(-1);
  }
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  auto* lb = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
  if (!lb) return;
  if (pDX->m_bSaveAndValidate) {
    DDX_LBString(pDX, nIDC, value);
  } else {
    int i = lb->FindStringExact(-1, value);
    // No match gives LB_ERR, which is -1, and so clears the selection without a separate case.
    lb->SetCurSel(i);
  }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  constexpr UINT TBM_GETPOS = WM_USER;
  constexpr UINT TBM_SETPOS = WM_USER + 5;
  CWnd* ctl = pDX->PrepareCtrl(nIDC);
  if (!ctl) return;
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(ctl->SendMessage(TBM_GETPOS));
  else ctl->SendMessage(TBM_SETPOS, TRUE, value);
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* ctl = pDX->PrepareCtrl(nIDC);
  if (!ctl) return;
  if (pDX->m_bSaveAndValidate) value = ctl->GetScrollPos(SB_CTL);
  else ctl->SetScrollPos(SB_CTL, value, TRUE);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // An exchange runs many times in a dialog's life; once the object has its window, later passes
  // must not subclass it again.
  if (rControl.m_hWnd && rControl.IsWindowCreated()) return;
  CWnd* ctl = pDX->PrepareCtrl(nIDC);
  if (ctl) rControl.SubclassWindow(ctl->m_hWnd);
}

// Both bounds are allowed values: with 1 and 10, both 1 and 10 pass. The comparison runs in either
// direction, but RangeFail acts only while reading.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (value < minVal || value > maxVal) {
    CString m;
    m.Format("Please enter an integer between %d and %d.", minVal, maxVal);
    RangeFail(pDX, m);
  }
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  if (value < minVal || value > maxVal) {
    CString m;
    m.Format("Please enter an integer between %u and %u.", minVal, maxVal);
    RangeFail(pDX, m);
  }
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  if (value < minVal || value > maxVal) {
    CString m;
    m.Format("Please enter an integer between %ld and %ld.", minVal, maxVal);
    RangeFail(pDX, m);
  }
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
  if (value < minVal || value > maxVal) {
    CString m;
    m.Format("Please enter a number between %g and %g.", minVal, maxVal);
    RangeFail(pDX, m);
  }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    // When filling, the limit goes to the control itself, found by the remembered id, so that
    // typing stops there.
    if (CWnd* ctl = pDX->m_pDlgWnd->GetDlgItem(static_cast<int>(pDX->m_idLastControl)))
      ctl->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
    return;
  }
  if (value.GetLength() > nChars) {
    CString m;
    m.Format("Please enter no more than %d characters.", nChars);
    RangeFail(pDX, m);
  }
}
