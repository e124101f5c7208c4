/*
 * Shows one destination as a selectable key with a line for each shown level, and keeps the window
 * exactly as high as those lines and the lock and protect buttons need. Setters store the new data
 * and invalidate; those that affect the source lines compare the drawn text before and after, so a
 * reader hears only real changes. Selection is held in the base class's check state, which both
 * the drawing and the accessible state read. The control can be dragged but refuses drops.
 */
#include "control/ui/DestinationControl.h"

#include "control/ui/NXLockProtectControl.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CDestinationControl, COldDragDropControl)

CDestinationControl::CDestinationControl() : m_lockProtect(std::make_unique<CNXLockProtectControl>()) {}

// The window goes while every part of the object still exists: the
// children are members and must not outlive their window's handlers.
CDestinationControl::~CDestinationControl() {
  if (GetSafeHwnd()) DestroyWindow();
  if (m_icon) DestroyIcon(m_icon);
}

// The control's own window comes first because the lock and protect buttons are its child. Their
// 10 by 10 rectangle is only a start; Arrange gives them their place.
BOOL CDestinationControl::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, UINT nID, void* pContext) {
  if (!COldDragDropControl::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
    return FALSE;
  // The lock and protect buttons tell the panel with this control's id.
  if (!m_lockProtect->Create(CRect(0, 0, 10, 10), this, IDC_LOCK_PROTECT, static_cast<int>(nID))) return FALSE;
  Arrange();
  return TRUE;
}

int CDestinationControl::ShownLevelCount() const {
  int n = 0;
  // Only bits 0 to 15 count, matching the 16 source texts. Each hit is turned into exactly 1,
  // whatever nonzero value TestBit gives.
  for (int k = 0; k < 16; ++k) n += m_shownLevels.TestBit(k) ? 1 : 0;
  return n;
}

int CDestinationControl::DesiredHeight() const {
  // With no level shown this is 3 + 18 + 0 + 3 + 20 + 3 = 47; each shown level adds 16, so three
  // levels need 95.
  return kPadding + kNameHeight + ShownLevelCount() * kLevelLineHeight + kPadding + kLockProtectHeight + kPadding;
}

void CDestinationControl::OnSize(UINT nType, int cx, int cy) {
  COldDragDropControl::OnSize(nType, cx, cy);
  Arrange();
}

void CDestinationControl::Arrange() {
  // MoveWindow below sends WM_SIZE at once, which comes back here through OnSize. The flag stops
  // that inner call.
  if (!GetSafeHwnd() || m_arranging) return;
  m_arranging = 1;
  CRect rc;
  GetWindowRect(&rc);
  // GetWindowRect gives screen coordinates, while MoveWindow expects a child's position in its
  // parent's client area.
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
  const int height = DesiredHeight();
  // The content decides the height; the panel only gives the place.
  if (rc.Height() != height) MoveWindow(rc.left, rc.top, rc.Width(), height);
  // A size message can arrive before Create has made the buttons, hence the check. Their place is
  // taken from height, as rc still holds the old height after a move: with one level the height is
  // 63 and the buttons start at 63 - 3 - 20 = 40.
  if (m_lockProtect->GetSafeHwnd())
    m_lockProtect->MoveWindow(kPadding, height - kPadding - kLockProtectHeight, rc.Width() - 2 * kPadding,
                              kLockProtectHeight);
  m_arranging = 0;
}

void CDestinationControl::SetShownLevels(const CNXBitFlag& levels) {
  if (levels.Value() == m_shownLevels.Value()) return;
  // The old text has to be taken before the levels change, or SourcesChanged would have nothing to
  // compare with.
  const CString before = DrawnSources();
  m_shownLevels = levels;
  Arrange();
  Invalidate();
  SourcesChanged(before);
}

// The height stays as it is, because a shown level that is not valid still takes a line, drawn as
// a dash.
void CDestinationControl::SetValidLevels(const CNXBitFlag& levels) {
  const CString before = DrawnSources();
  m_validLevels = levels;
  Invalidate();
  SourcesChanged(before);
}

void CDestinationControl::SetSourceText(int level, const char* text) {
  if (level < 0 || level > 15) return;
  const CString before = DrawnSources();
  // The text is kept even for a level that is hidden or not valid, and appears once the level is
  // shown and valid. Until then no reader is told, as the drawn text is unchanged.
  m_sourceTexts[level] = text ? text : "";
  Invalidate();
  SourcesChanged(before);
}

// With levels 0, 1 and 2 shown, level 1 not valid, and the texts "CAM 1" for level 0 and nothing
// for level 2, the result is "CAM 1, -".
CString CDestinationControl::DrawnSources() const {
  CString lines;
  for (int k = 0; k < 16; ++k) {
    if (!m_shownLevels.TestBit(k)) continue;
    const CString line = m_validLevels.TestBit(k) ? m_sourceTexts[k] : CString("-");
    // A line drawn empty (nothing routed yet) says nothing.
    if (line.IsEmpty()) continue;
    if (!lines.IsEmpty()) lines += ", ";
    lines += line;
  }
  return lines;
}

void CDestinationControl::SourcesChanged(const CString& before) {
  if (GetSafeHwnd() && DrawnSources() != before)
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

BOOL CDestinationControl::GetAccessibleItem(int child, ACCITEM* item) {
  // The control answers only for itself and offers no child items here.
  if (child != CHILDID_SELF || !item) return FALSE;
  item->role = ROLE_SYSTEM_PUSHBUTTON;
  item->name = m_name;
  item->value = DrawnSources();
  // The selected destination is the one drawn lit.
  item->state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKABLE;
  if (GetCheck()) item->state |= STATE_SYSTEM_CHECKED | STATE_SYSTEM_LIT;
  if (m_nState & ODS_PRESSED_BIT) item->state |= STATE_SYSTEM_PRESSED;
  if (m_nState & ODS_FOCUS_BIT) item->state |= STATE_SYSTEM_FOCUSED;
  if (GetSafeHwnd() && !IsWindowEnabled()) item->state |= STATE_SYSTEM_UNAVAILABLE;
  if (GetSafeHwnd()) GetClientRect(&item->rect);
  return TRUE;
}

CString CDestinationControl::GetSourceText(int level) const {
  return level >= 0 && level <= 15 ? m_sourceTexts[level] : CString();
}

void CDestinationControl::SetDestinationName(const char* name) {
  const CString before = m_name;
  m_name = name ? name : "";
  Invalidate();
  if (GetSafeHwnd() && m_name != before) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

void CDestinationControl::SetDestinationIcon(HICON icon) {
  // Setting the same handle again must not destroy it, since it stays in use. A null icon releases
  // the old one and leaves the name the full width.
  if (m_icon && m_icon != icon) DestroyIcon(m_icon);
  m_icon = icon;
  Invalidate();
}

void CDestinationControl::SetDisplayFont(CFont* font) {
  m_font = font;
  Invalidate();
}

void CDestinationControl::SetSelected(BOOL selected) {
  const BOOL before = GetCheck();
  SetCheck(selected);
  // Comparing the check state before and after keeps a repeated selection silent.
  if (GetSafeHwnd() && GetCheck() != before)
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

void CDestinationControl::Draw(CDC* pDC, const CRect& rcClient) {
  const bool selected = GetCheck() != 0;
  const COLORREF face = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE);
  const COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_BTNTEXT);
  pDC->FillSolidRect(&rcClient, face);
  CRect edge = rcClient;
  pDC->DrawEdge(&edge, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

  CFont* old = m_font ? pDC->SelectObject(m_font)
                      : pDC->SelectObject(static_cast<CFont*>(CGdiObject::FromHandle(GetStockObject(DEFAULT_GUI_FONT))));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(text);
  CRect line(rcClient.left + kPadding + 1, rcClient.top + kPadding, rcClient.right - kPadding - 1,
             rcClient.top + kPadding + kNameHeight);
  if (m_icon) {
    pDC->DrawIconEx(line.left, line.top + 1, m_icon, 16, 16, 0, nullptr, DI_NORMAL);
    // The name moves right by the 16 pixel icon and a 2 pixel gap. The left edge is put back
    // before the level lines, which are centred on the full width.
    line.left += 18;
  }
  pDC->DrawText(m_name, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

  line.left = rcClient.left + kPadding + 1;
  for (int k = 0; k < 16; ++k) {
    if (!m_shownLevels.TestBit(k)) continue;
    // Each shown level starts where the previous line ended: in a client area starting at 0 the
    // name takes 3 to 21, the first level 21 to 37 and the second 37 to 53. Hidden levels leave no
    // gap.
    line.top = line.bottom;
    line.bottom = line.top + kLevelLineHeight;
    // A level the destination does not have stays empty and dull.
    const bool valid = m_validLevels.TestBit(k) != 0;
    pDC->SetTextColor(valid ? text : GetSysColor(COLOR_GRAYTEXT));
    pDC->DrawText(valid ? m_sourceTexts[k] : CString("-"), &line,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // The earlier font goes back so that the device context does not hold on to one that belongs to
  // someone else.
  pDC->SelectObject(old);
}

void CDestinationControl::GetDragObject(WPARAM* pFirst, LPARAM* pSecond) {
  if (pFirst) *pFirst = kDragKind;
  // This is a bare pointer, so it is good only while the control exists, and only the kind in the
  // first value tells a receiver how to read it.
  if (pSecond) *pSecond = reinterpret_cast<LPARAM>(this);
}

int CDestinationControl::OnDropObject(WPARAM, LPARAM) { return 1; }

// Sets the cursor itself, and uses GetNoDropCursor when the program's resources give no NO_DRAG
// cursor.
int CDestinationControl::CanAcceptDrop(WPARAM, LPARAM) {
  // Nothing is dropped on a destination of this panel.
  HCURSOR noDrag = LoadCursor(AfxGetResourceHandle(), "NO_DRAG");
  ::SetCursor(noDrag ? noDrag : GetNoDropCursor());
  return 0;
}
