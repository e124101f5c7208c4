#include "control/ui/NXLockProtectControl.h"

#include "control/NXLockProtectPreferences.h"
#include "platform/ui/Button.h"

IMPLEMENT_DYNAMIC(CNXLockProtectControl, CWnd)

CNXLockProtectControl::CNXLockProtectControl() = default;

CNXLockProtectControl::~CNXLockProtectControl() = default;

BOOL CNXLockProtectControl::Create(const RECT& rect, CWnd* pParent, UINT nID, int destinationControlId) {
  m_destinationControlId = destinationControlId;
  if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, pParent, nID)) return FALSE;
  m_lock = std::make_unique<CButton>();
  m_protect = std::make_unique<CButton>();
  const CRect none(0, 0, 10, 10);
  m_lock->Create(m_lockCaption, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE, none, this, IDC_LOCK_BUTTON);
  m_protect->Create(m_protectCaption, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE, none, this,
                    IDC_PROTECT_BUTTON);
  Arrange();
  SetState(m_state);
  return TRUE;
}

void CNXLockProtectControl::SetCaptions(const char* lockCaption, const char* protectCaption) {
  m_lockCaption = lockCaption ? lockCaption : "";
  m_protectCaption = protectCaption ? protectCaption : "";
  if (m_lock) m_lock->SetWindowText(m_lockCaption);
  if (m_protect) m_protect->SetWindowText(m_protectCaption);
}

void CNXLockProtectControl::SetPreferences(const CNXLockProtectPreferences& prefs) {
  m_useBitmaps = prefs.UseBitmaps();
  m_lockColor = prefs.GetLockColor();
  m_protectColor = prefs.GetProtectColor();
}

void CNXLockProtectControl::SetState(int state) {
  m_state = state;
  if (m_lock) m_lock->SetCheck(state == kLocked ? BST_CHECKED : BST_UNCHECKED);
  if (m_protect) m_protect->SetCheck(state == kProtected ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CNXLockProtectControl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == IDC_LOCK_BUTTON || id == IDC_PROTECT_BUTTON)) {
    // The panel decides; the buttons show the state it reports back.
    SetState(m_state);
    CWnd* target = GetParent();
    if (m_destinationControlId && target) {
      target = target->GetParent();
      if (target)
        target->SendMessage(id == IDC_LOCK_BUTTON ? kMsgDestLock : kMsgDestProtect,
                            static_cast<WPARAM>(m_destinationControlId), 0);
    } else if (target) {
      target->SendMessage(id == IDC_LOCK_BUTTON ? kMsgLock : kMsgProtect, 0, 0);
    }
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CNXLockProtectControl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Arrange();
}

void CNXLockProtectControl::Arrange() {
  if (!m_lock || !m_protect) return;
  CRect r;
  GetClientRect(&r);
  const int half = r.Width() / 2;
  m_lock->MoveWindow(0, 0, half, r.Height());
  m_protect->MoveWindow(half, 0, r.Width() - half, r.Height());
}
