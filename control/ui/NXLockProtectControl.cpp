#include "control/ui/NXLockProtectControl.h"

#include <algorithm>
#include <array>
#include <memory>

#include "control/NXLockProtectPreferences.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNXLockProtectControl, CWnd)

namespace {

using Picture = CNXLockProtectControl::Picture;
constexpr int kW = CNXLockProtectControl::kPictureWidth;
constexpr int kH = CNXLockProtectControl::kPictureHeight;
// Fixed colours: the pictures look the same on every desk whatever the
// panel file's lock and protect colours say.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kInk = RGB(32, 32, 32);
constexpr COLORREF kIdle = RGB(150, 150, 150);
constexpr COLORREF kLockRed = RGB(204, 0, 0);
constexpr COLORREF kProtectYellow = RGB(255, 204, 0);

void Frame(CDC& dc, COLORREF edge) {
  CPen pen(PS_SOLID, 1, edge);
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(0, 0);
  dc.LineTo(kW - 1, 0);
  dc.LineTo(kW - 1, kH - 1);
  dc.LineTo(0, kH - 1);
  dc.LineTo(0, 0);
  dc.SelectObject(old);
}

// A padlock in the middle; its shackle sits in the body when locked and
// stands lifted and swung open when not.
void DrawPadlock(CDC& dc, bool locked) {
  const COLORREF body = locked ? kLockRed : kIdle;
  const int cx = kW / 2;
  {
    CPen pen(PS_SOLID, 3, locked ? kInk : RGB(96, 96, 96));
    CPen* old = dc.SelectObject(&pen);
    const int lift = locked ? 0 : 5;
    // The shackle's bow, then its legs.
    dc.Arc(cx - 8, 3 - lift, cx + 8, 19 - lift, cx + 8, 11 - lift, cx - 8, 11 - lift);
    dc.MoveTo(cx - 8, 11 - lift);
    dc.LineTo(cx - 8, locked ? 17 : 12 - lift);
    dc.MoveTo(cx + 8, 11 - lift);
    dc.LineTo(cx + 8, 17);
    dc.SelectObject(old);
  }
  CPen pen(PS_SOLID, 1, kInk);
  CBrush brush(body);
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.RoundRect(cx - 12, 16, cx + 13, 34, 4, 4);
  dc.SelectObject(oldBrush);
  // The keyhole.
  CBrush hole(kInk);
  dc.SelectObject(&hole);
  dc.Ellipse(cx - 2, 21, cx + 3, 26);
  dc.MoveTo(cx, 25);
  dc.LineTo(cx, 30);
  dc.SelectObject(oldPen);
}

// A shield in the middle, filled with a tick when protected, an empty
// outline when not.
void DrawShield(CDC& dc, bool protectedState) {
  const int cx = kW / 2;
  const POINT outline[] = {{cx - 12, 4}, {cx, 2}, {cx + 12, 4}, {cx + 12, 17}, {cx + 6, 28}, {cx, 34},
                           {cx - 6, 28}, {cx - 12, 17}};
  CPen pen(PS_SOLID, protectedState ? 2 : 1, protectedState ? kInk : RGB(96, 96, 96));
  CBrush brush(protectedState ? kProtectYellow : kFace);
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.Polygon(outline, static_cast<int>(sizeof outline / sizeof outline[0]));
  if (protectedState) {
    CPen tick(PS_SOLID, 3, kInk);
    dc.SelectObject(&tick);
    dc.MoveTo(cx - 6, 17);
    dc.LineTo(cx - 1, 23);
    dc.LineTo(cx + 7, 10);
    dc.SelectObject(&pen);
  }
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

void Draw(Picture which, CBitmap& into) {
  into.CreateBitmap(kW, kH, 1, 32, nullptr);
  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return;
  CBitmap* old = dc.SelectObject(&into);
  const bool on = which == CNXLockProtectControl::kPictureLocked || which == CNXLockProtectControl::kPictureProtected;
  dc.FillSolidRect(0, 0, kW, kH, kFace);
  if (which == CNXLockProtectControl::kPictureLocked || which == CNXLockProtectControl::kPictureUnlocked)
    DrawPadlock(dc, on);
  else
    DrawShield(dc, on);
  Frame(dc, on ? kInk : kIdle);
  dc.SelectObject(old);
}

// A lock or protect key that shows one picture while pressed and another
// while not; its caption stays its name for the keyboard and a reader.
class CPictureKey : public CButton {
 public:
  CPictureKey(CNXLockProtectControl* owner, Picture pressed, Picture released)
      : m_owner(owner), m_pressed(pressed), m_released(released) {}

  // Drawn by the control, the key is no check box to the platform: a reader
  // is told its caption and its state as the captioned key's would be.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override {
    if (child != CHILDID_SELF || !item) return FALSE;
    item->role = ROLE_SYSTEM_CHECKBUTTON;
    GetWindowText(item->name);
    item->state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKABLE;
    if (GetCheck() == BST_CHECKED) item->state |= STATE_SYSTEM_CHECKED;
    if (GetSafeHwnd() && !IsWindowEnabled()) item->state |= STATE_SYSTEM_UNAVAILABLE;
    if (GetSafeHwnd()) GetClientRect(&item->rect);
    return TRUE;
  }

  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
    if (!lpDIS || lpDIS->CtlType != ODT_BUTTON) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (!pDC) return;
    const CRect rc = lpDIS->rcItem;
    pDC->FillSolidRect(&rc, kFace);
    CBitmap& picture = m_owner->PictureOf((lpDIS->itemState & ODS_CHECKED) ? m_pressed : m_released);
    CDC source;
    if (!source.CreateCompatibleDC(pDC)) return;
    CBitmap* old = source.SelectObject(&picture);
    // Whole where the key has room; a smaller key (a multi-bus destination's)
    // shows it shrunk, its proportions kept.
    const int w = rc.Width(), h = rc.Height();
    if (w >= kW && h >= kH) {
      pDC->BitBlt(rc.left + (w - kW) / 2, rc.top + (h - kH) / 2, kW, kH, &source, 0, 0, SRCCOPY);
    } else {
      const int sw = std::max(1, std::min(w, h * kW / kH));
      const int sh = std::max(1, std::min(h, w * kH / kW));
      pDC->SetStretchBltMode(HALFTONE);
      pDC->StretchBlt(rc.left + (w - sw) / 2, rc.top + (h - sh) / 2, sw, sh, &source, 0, 0, kW, kH, SRCCOPY);
    }
    source.SelectObject(old);
    if (lpDIS->itemState & ODS_FOCUS) {
      CRect focus = rc;
      focus.DeflateRect(2, 2);
      pDC->DrawFocusRect(&focus);
    }
  }

 private:
  CNXLockProtectControl* m_owner;
  Picture m_pressed;
  Picture m_released;
};

}  // namespace

CNXLockProtectControl::CNXLockProtectControl() = default;

CNXLockProtectControl::~CNXLockProtectControl() = default;

CBitmap& CNXLockProtectControl::PictureOf(Picture which) {
  const int k = std::clamp(static_cast<int>(which), 0, kPictureCount - 1);
  if (!m_pictures[k]) {
    m_pictures[k] = std::make_unique<CBitmap>();
    Draw(static_cast<Picture>(k), *m_pictures[k]);
  }
  return *m_pictures[k];
}

BOOL CNXLockProtectControl::Create(const RECT& rect, CWnd* pParent, UINT nID, int destinationControlId) {
  m_destinationControlId = destinationControlId;
  if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, pParent, nID)) return FALSE;
  CreateKeys();
  return TRUE;
}

void CNXLockProtectControl::CreateKeys() {
  if (m_lock && m_lock->GetSafeHwnd()) m_lock->DestroyWindow();
  if (m_protect && m_protect->GetSafeHwnd()) m_protect->DestroyWindow();
  DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE;
  if (m_useBitmaps) {
    m_lock = std::make_unique<CPictureKey>(this, kPictureLocked, kPictureUnlocked);
    m_protect = std::make_unique<CPictureKey>(this, kPictureProtected, kPictureUnprotected);
    style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
  } else {
    m_lock = std::make_unique<CButton>();
    m_protect = std::make_unique<CButton>();
  }
  const CRect none(0, 0, 10, 10);
  m_lock->Create(m_lockCaption, style, none, this, IDC_LOCK_BUTTON);
  m_protect->Create(m_protectCaption, style, none, this, IDC_PROTECT_BUTTON);
  Arrange();
  SetState(m_state);
}

void CNXLockProtectControl::SetCaptions(const char* lockCaption, const char* protectCaption) {
  m_lockCaption = lockCaption ? lockCaption : "";
  m_protectCaption = protectCaption ? protectCaption : "";
  if (m_lock) m_lock->SetWindowText(m_lockCaption);
  if (m_protect) m_protect->SetWindowText(m_protectCaption);
}

void CNXLockProtectControl::SetPreferences(const CNXLockProtectPreferences& prefs) {
  const int was = m_useBitmaps;
  m_useBitmaps = prefs.UseBitmaps() ? 1 : 0;
  m_lockColor = prefs.GetLockColor();
  m_protectColor = prefs.GetProtectColor();
  // The keys were made before the panel file was read: with pictures they
  // are made again, drawn by the control.
  if (was != m_useBitmaps && GetSafeHwnd()) CreateKeys();
}

void CNXLockProtectControl::SetState(int state) {
  m_state = state;
  const auto show = [&](CButton* key, bool on) {
    if (!key || !key->GetSafeHwnd()) return;
    const int check = on ? BST_CHECKED : BST_UNCHECKED;
    if (key->GetCheck() == check) return;
    key->SetCheck(check);
    // A picture key's check is its own drawing: a reader hears of it here.
    if (m_useBitmaps) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, key, OBJID_CLIENT, CHILDID_SELF);
  };
  show(m_lock.get(), state == kLocked);
  show(m_protect.get(), state == kProtected);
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
