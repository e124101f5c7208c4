#include "control/ui/SrcDestCtrlBox.h"

#include "control/ui/CatIndexStatusCtl.h"
#include "control/ui/StatusPushbutton.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSrcDestCtrlBox, CWnd)

CSrcDestCtrlBox::CSrcDestCtrlBox()
    : m_selector(std::make_unique<CCatIndexStatusCtl>()),
      m_first(std::make_unique<CStatusPushbutton>()),
      m_second(std::make_unique<CStatusPushbutton>()) {}

// The window goes while every part of the object still exists: the
// children are members and must not outlive their window's handlers.
CSrcDestCtrlBox::~CSrcDestCtrlBox() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CSrcDestCtrlBox::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  m_enabled = TRUE;
  const CRect tiny(0, 0, 1, 1);
  m_first->Create("Button 1", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, tiny, this, IDC_FIRST_BUTTON);
  m_second->Create("Button 2", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, tiny, this, IDC_SECOND_BUTTON);
  for (CStatusPushbutton* b : {m_first.get(), m_second.get()}) {
    b->SetHighlightAllowed(TRUE);
    b->SetHighlighted(FALSE);
  }
  m_selector->SetRowCount(1);
  m_selector->CreateRowControls("MS Sans Serif", 8);
  m_selector->SetSplitRatio(0.33);
  m_selector->Create(nullptr, "ci", WS_CHILD | WS_VISIBLE, tiny, this, IDC_SELECTOR);
  m_selector->ShowWindow(SW_SHOW);
  m_selector->EnableRow(0, TRUE);
  m_selector->SetMode(0);
  m_selector->SetRowLabel(0, " ");
  return 0;
}

void CSrcDestCtrlBox::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_selector->GetSafeHwnd()) return;
  const int half = cy / 2;
  m_selector->MoveWindow(0, 0, cx, half);
  m_first->MoveWindow(0, half + 2, cx / 2, cy - half - 2);
  m_second->MoveWindow(cx / 2, half + 2, cx - cx / 2, cy - half - 2);
}

void CSrcDestCtrlBox::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  if (m_selector->GetSafeHwnd()) m_selector->SetFocus();
}

BOOL CSrcDestCtrlBox::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_FIRST_BUTTON && code == BN_CLICKED) {
    NotifyFirstButton();
    return TRUE;
  }
  if (id == IDC_SECOND_BUTTON && code == BN_CLICKED) {
    NotifySecondButton();
    return TRUE;
  }
  if (id == IDC_SELECTOR && (code & 0xFF) != 0) {
    NotifySelection();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CSrcDestCtrlBox::Notify(UINT code) {
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), static_cast<LPARAM>(GetSafeHwnd()));
}

void CSrcDestCtrlBox::NotifySelection() { Notify(kNotifySelection); }
void CSrcDestCtrlBox::NotifySecondButton() { Notify(kNotifySecondButton); }
void CSrcDestCtrlBox::NotifyFirstButton() { Notify(kNotifyFirstButton); }

void CSrcDestCtrlBox::SetFirstButtonText(const char* text) { m_first->SetWindowText(text ? text : ""); }
void CSrcDestCtrlBox::SetSecondButtonText(const char* text) { m_second->SetWindowText(text ? text : ""); }

BOOL CSrcDestCtrlBox::SetFirstButtonActive(BOOL active) {
  const BOOL was = m_first->IsHighlighted();
  m_first->SetHighlighted(active ? TRUE : FALSE);
  return was;
}

BOOL CSrcDestCtrlBox::SetSecondButtonActive(BOOL active) {
  const BOOL was = m_second->IsHighlighted();
  m_second->SetHighlighted(active ? TRUE : FALSE);
  return was;
}

COLORREF CSrcDestCtrlBox::SetFirstButtonActiveColour(COLORREF colour) { return m_first->SetHighlightFaceColor(colour); }
COLORREF CSrcDestCtrlBox::SetSecondButtonActiveColour(COLORREF colour) {
  return m_second->SetHighlightFaceColor(colour);
}
COLORREF CSrcDestCtrlBox::SetFirstButtonActiveTextColour(COLORREF colour) {
  return m_first->SetHighlightTextColor(colour);
}
COLORREF CSrcDestCtrlBox::SetSecondButtonActiveTextColour(COLORREF colour) {
  return m_second->SetHighlightTextColor(colour);
}

void CSrcDestCtrlBox::SetSelectorMode(int mode) { m_selector->SetMode(mode, TRUE); }
void CSrcDestCtrlBox::SetSelectorLabel(const char* text) { m_selector->SetRowLabel(0, text); }
void CSrcDestCtrlBox::AddSelectorItem(const char* name, int value) { m_selector->AddItem(0, name, value); }
int CSrcDestCtrlBox::GetSelectorValue() const { return m_selector->GetValue(0); }
void CSrcDestCtrlBox::SetSelectorText(const char* text) { m_selector->SetText(0, text); }
CString CSrcDestCtrlBox::GetSelectorText() const { return m_selector->GetText(0); }
void CSrcDestCtrlBox::ClearSelector() { m_selector->Clear(0); }

void CSrcDestCtrlBox::EnableSelector(BOOL enable) {
  m_enabled = enable ? TRUE : FALSE;
  m_selector->EnableRow(0, m_enabled);
}

void CSrcDestCtrlBox::ShowSelector(BOOL show) { m_selector->ShowWindow(show ? SW_SHOW : SW_HIDE); }
