#include "editor/widgets/NX_QuickenEdit.h"

#include <cctype>
#include <cstring>

#include "platform/ui/Icons.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_QuickenEdit, CEdit)

const char* const CNX_QuickenEdit::kMaskChars = "09#L?Aa&C";

namespace {

bool IsPrintable(UINT c) { return c >= 0x20 && c != 0x7F && c <= 0xFF; }
bool IsDigitChar(UINT c) { return c < 0x80 && std::isdigit(static_cast<int>(c)); }
bool IsLetterChar(UINT c) { return c < 0x80 && std::isalpha(static_cast<int>(c)); }

// Posted to the edit when the grid refused an entry, so the focus comes
// back once the focus change that ended the edit is over.
UINT RefocusMessage() {
  static const UINT msg = RegisterWindowMessage("NX_QuickenEdit_Refocus");
  return msg;
}

// The context menu when the program's resources have none.
MenuTemplate DefaultMenu() {
  using namespace mnu;
  return MenuTemplate{POPUP("Edit", {MENUITEM("Cut", ID_QUICKEN_CUT), MENUITEM("&Copy", ID_QUICKEN_COPY),
                                     MENUITEM("&Paste", ID_QUICKEN_PASTE), MENUITEM("&Delete", ID_QUICKEN_DELETE)})};
}

}  // namespace

CNX_QuickenEdit::CNX_QuickenEdit() { MapMessage(RefocusMessage(), &CNX_QuickenEdit::OnRefocus); }

CNX_QuickenEdit::~CNX_QuickenEdit() {
  // The window goes while the object is still whole, so its handlers run.
  if (m_hWnd) DestroyWindow();
}

BOOL CNX_QuickenEdit::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= ES_AUTOHSCROLL;
  return CEdit::PreCreateWindow(cs);
}

int CNX_QuickenEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  const int result = CEdit::OnCreate(lpCreateStruct);
  if (result != -1) m_pGrid = GetParent();
  return result;
}

CNX_QuickenGrid* CNX_QuickenEdit::GridLink() const { return dynamic_cast<CNX_QuickenGrid*>(m_pGrid); }

CWnd* CNX_QuickenEdit::NotifyWindow() const { return m_pNotifyWnd ? m_pNotifyWnd : GetParent(); }

// ---------------------------------------------------------------------------
// Masks

bool CNX_QuickenEdit::RuleAccepts(char rule, UINT nChar) {
  switch (rule) {
    case '0': return IsDigitChar(nChar);
    case '9': return IsDigitChar(nChar) || nChar == ' ';
    case '#': return IsDigitChar(nChar) || nChar == ' ' || nChar == 'k' || nChar == 'm';
    case 'L': return IsLetterChar(nChar);
    case '?': return IsLetterChar(nChar) || nChar == ' ';
    case 'A': return IsLetterChar(nChar) || IsDigitChar(nChar);
    case 'a': return IsLetterChar(nChar) || IsDigitChar(nChar) || nChar == ' ';
    case '&':
    case 'C': return IsPrintable(nChar);
    default: return true;  // a fixed position
  }
}

void CNX_QuickenEdit::SetMask(LPCSTR lpszMask) {
  if (!lpszMask || !*lpszMask) {
    // The next cell may hold a longer text than the last mask allowed.
    if (m_bMaskActive && m_hWnd) SetLimitText(0);
    m_bMaskActive = FALSE;
    m_strMask.Empty();
    m_rule.clear();
    m_display.clear();
    return;
  }
  m_strMask = lpszMask;
  m_bMaskActive = TRUE;
  m_rule.clear();
  m_display.clear();
  const size_t n = std::strlen(lpszMask);
  for (size_t i = 0; i < n; ++i) {
    const char c = lpszMask[i];
    if (c == '\\') {
      // The next character is fixed; a backslash at the end stands for
      // nothing.
      if (i + 1 >= n) break;
      m_rule.push_back(kTemplateGap);
      m_display.push_back(lpszMask[++i]);
    } else if (std::strchr(kMaskChars, c)) {
      m_rule.push_back(c);
      m_display.push_back(kTemplateGap);
    } else {
      m_rule.push_back(kTemplateGap);
      m_display.push_back(c);
    }
  }
  // The text is fitted before the limit applies, so no character the mask
  // would keep is cut off first.
  ApplyMask();
  if (m_hWnd) SetLimitText(static_cast<UINT>(m_rule.size()));
}

CString CNX_QuickenEdit::FitTextToMask(LPCSTR lpszText) const {
  const std::string text = lpszText ? lpszText : "";
  std::string out;
  size_t used = 0;  // length of out up to the last text character taken
  size_t t = 0;
  for (size_t pos = 0; pos < m_rule.size() && t < text.size(); ++pos) {
    if (m_rule[pos] == kTemplateGap) {
      out.push_back(m_display[pos]);
      continue;
    }
    while (t < text.size() && !RuleAccepts(m_rule[pos], static_cast<unsigned char>(text[t]))) ++t;
    if (t >= text.size()) break;
    out.push_back(text[t++]);
    used = out.size();
  }
  out.resize(used);
  return CString(out.c_str());
}

void CNX_QuickenEdit::ApplyMask() {
  if (!m_bMaskActive || m_bInternal || !m_hWnd) return;
  CString text;
  GetWindowText(text);
  if (text.IsEmpty()) return;
  int start = 0, end = 0;
  GetSel(start, end);
  SetTextInternally(FitTextToMask(text));
  SetSel(start, end);
}

void CNX_QuickenEdit::SetTextInternally(LPCSTR lpszText) {
  const BOOL was = m_bInternal;
  m_bInternal = TRUE;
  SetWindowText(lpszText);
  m_bInternal = was;
}

void CNX_QuickenEdit::ReplaceSelInternally(LPCSTR lpszText) {
  const BOOL was = m_bInternal;
  m_bInternal = TRUE;
  ReplaceSel(lpszText);
  m_bInternal = was;
}

BOOL CNX_QuickenEdit::IsCharAllowed(UINT nChar) {
  if (!m_bMaskActive || !IsPrintable(nChar)) return TRUE;
  ReplaceSelInternally("");
  int caret = 0, end = 0;
  GetSel(caret, end);
  const int positions = GetPositionCount();
  if (caret >= positions) return FALSE;
  // One fixed character is typed for the user, no more.
  if (m_display[static_cast<size_t>(caret)] != kTemplateGap) {
    const char fixed[2] = {m_display[static_cast<size_t>(caret)], '\0'};
    ReplaceSelInternally(fixed);
    GetSel(caret, end);
    if (caret >= positions) return FALSE;
  }
  return RuleAccepts(m_rule[static_cast<size_t>(caret)], nChar) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Typing and keys

void CNX_QuickenEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const bool ending = nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE;
  if (!m_bInternal && !ending) {
    if (!IsCharAllowed(nChar)) return;
    if (CNX_QuickenGrid* grid = GridLink()) {
      UINT key = nChar;
      if (!grid->VerifyEditKey(grid->GetCurrentCol(), grid->GetCurrentRow(), this, &key)) return;
    }
  }
  if (ending) return;
  HWND self = m_hWnd;
  CEdit::OnChar(nChar, nRepCnt, nFlags);
  if (CWnd::FromHandlePermanent(self) != this || m_bInternal) return;
  RequestCompletion();
}

void CNX_QuickenEdit::RequestCompletion() {
  CWnd* notify = NotifyWindow();
  if (!notify) return;
  CString text;
  GetWindowText(text);
  char buffer[QUICKEN_BUFFER_SIZE] = {};
  std::strncpy(buffer, text, QUICKEN_TEXT_CHARS);
  HWND self = m_hWnd;
  notify->SendMessage(WM_QUICKEN_COMPLETE, 0, reinterpret_cast<LPARAM>(buffer));
  if (CWnd::FromHandlePermanent(self) != this) return;
  buffer[QUICKEN_BUFFER_SIZE - 1] = '\0';
  const char* completion = buffer + QUICKEN_COMPLETION_OFFSET;
  if (!*completion) return;
  const CString full = text + completion;
  SetTextInternally(full);
  // Typing on replaces the completion.
  SetSel(text.GetLength(), full.GetLength());
}

void CNX_QuickenEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CNX_QuickenGrid* grid = GridLink();
  const int col = grid ? grid->GetCurrentCol() : 0;
  const long row = grid ? grid->GetCurrentRow() : 0;
  switch (nChar) {
    case VK_TAB:
      MoveTo(GetKeyState(VK_SHIFT) < 0 ? col - 1 : col + 1, row);
      return;
    case VK_RETURN:
    case VK_DOWN:
      MoveTo(col, row + 1);
      return;
    case VK_UP:
      MoveTo(col, row - 1);
      return;
    case VK_ESCAPE:
      m_bCancel = TRUE;
      m_bMove = FALSE;
      if (m_pGrid) m_pGrid->SetFocus();
      return;
    default:
      CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CNX_QuickenEdit::MoveTo(int nCol, long nRow) {
  m_nMoveCol = nCol;
  m_nMoveRow = nRow;
  m_bMove = TRUE;
  if (m_pGrid) m_pGrid->SetFocus();
}

UINT CNX_QuickenEdit::OnGetDlgCode() {
  if (GetKeyState(VK_TAB) < 0) return DLGC_WANTTAB;
  if (GetKeyState(VK_RETURN) < 0 || GetKeyState(VK_ESCAPE) < 0) return DLGC_WANTALLKEYS;
  return CEdit::OnGetDlgCode();
}

// ---------------------------------------------------------------------------
// Focus

void CNX_QuickenEdit::OnSetFocus(CWnd* pOldWnd) {
  CNX_QuickenGrid* grid = GridLink();
  SetMask(grid ? grid->GetCurrentCellMask() : nullptr);
  m_bCancel = FALSE;
  m_bMove = FALSE;
  SetSel(0, -1);
  SendMessage(EM_SCROLLCARET);
  CEdit::OnSetFocus(pOldWnd);
}

void CNX_QuickenEdit::OnKillFocus(CWnd* pNewWnd) {
  HWND self = m_hWnd;
  CEdit::OnKillFocus(pNewWnd);
  if (CWnd::FromHandlePermanent(self) != this) return;
  // Leaving the grid altogether abandons the entry.
  if (!pNewWnd || (pNewWnd != m_pGrid && !(m_pGrid && m_pGrid->IsChild(pNewWnd)))) m_bCancel = TRUE;
  CNX_QuickenGrid* grid = GridLink();
  if (!grid) return;
  CString text;
  GetWindowText(text);
  if (!grid->EditFinished(text, m_bCancel, m_bMove, m_nMoveCol, m_nMoveRow) &&
      CWnd::FromHandlePermanent(self) == this)
    PostMessage(RefocusMessage());
}

LRESULT CNX_QuickenEdit::OnRefocus(WPARAM, LPARAM) {
  SetFocus();
  return 0;
}

// ---------------------------------------------------------------------------
// Context menu

BOOL CNX_QuickenEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (m_bMenuOpen) return CEdit::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(LoadCursor(nullptr, IDC_IBEAM));
  return TRUE;
}

void CNX_QuickenEdit::OnRButtonUp(UINT /*nFlags*/, CPoint point) {
  if (m_bMenuOpen) return;
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  CMenu menu;
  if (!menu.LoadMenu(IDR_QUICKEN_MENU) && !menu.LoadMenuIndirect(DefaultMenu())) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  HWND self = m_hWnd;
  if (m_nExtraCommands > 0) {
    if (CWnd* notify = NotifyWindow()) notify->SendMessage(WM_QUICKEN_MENU, 0, reinterpret_cast<LPARAM>(popup));
    if (CWnd::FromHandlePermanent(self) != this) return;
  }
  CPoint screen = point;
  ClientToScreen(&screen);
  m_bMenuOpen = TRUE;
  const UINT command = static_cast<UINT>(
      popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this));
  if (CWnd::FromHandlePermanent(self) != this) return;
  m_bMenuOpen = FALSE;
  menu.DestroyMenu();
  if (command) SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
}

BOOL CNX_QuickenEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
    case ID_QUICKEN_CUT: Cut(); return TRUE;
    case ID_QUICKEN_COPY: Copy(); return TRUE;
    case ID_QUICKEN_PASTE: Paste(); return TRUE;
    case ID_QUICKEN_DELETE: Clear(); return TRUE;
    default: break;
  }
  if (m_nExtraCommands > 0 && id >= ID_QUICKEN_EXTRA_FIRST &&
      id < ID_QUICKEN_EXTRA_FIRST + static_cast<UINT>(m_nExtraCommands)) {
    if (CWnd* notify = NotifyWindow()) notify->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return CEdit::OnCommand(wParam, lParam);
}
