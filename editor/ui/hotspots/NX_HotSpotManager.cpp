/*
 * Shows a picture in a child window and lets a user work with rectangular hot spots on it, by
 * mouse, keyboard or accessibility calls. Hot spots are kept as fractions of a picture area, which
 * is itself a fraction of the client rectangle, so both are turned into pixels only when drawing
 * or handling input. Mouse moves set the hovered hot spot, and the click, cursor and menu handlers
 * work from that pointer instead of searching again. In normal mode clicks select a hot spot and
 * are reported to the parent by synchronous messages; in edit mode a tracker frame moves and
 * resizes, and a context menu adds, edits and deletes. The hovered and selected pointers refer to
 * entries of the list, so code that empties or replaces the list has to reset them.
 */
#include "editor/ui/hotspots/NX_HotSpotManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_HotSpotWindowRecord.h"
#include "editor/model/panels/NX_RelativePoint.h"
#include "editor/ui/paneledit/buttons/HotSpotProp.h"
#include "editor/widgets/NX_DIBitmap.h"
#include "platform/core/Archive.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/core/LocalPath.h"

IMPLEMENT_SERIAL(CNX_HotSpotManager, CWnd, 1)

namespace {

// Names longer than 50 characters are cut. Clearing the whole field first guarantees the
// terminator, because strncpy writes none when the source fills the 50 bytes it may use.
void CopyName(char (&field)[51], const CString& name) {
  std::memset(field, 0, sizeof field);
  std::strncpy(field, name.GetString(), sizeof field - 1);
}

// The bounds of a rectangle hold another (all four sides inclusive).
bool Holds(const CRect& outer, const CRect& inner) {
  // Equal edges count as inside, so a frame may touch the border of its container, and a zero-size
  // rectangle can be used to test a single point.
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

// A fraction of a zero extent means nothing: it is taken as 0.
double Fraction(int offset, int extent) { return extent ? static_cast<double>(offset) / extent : 0.0; }

// The folder the picture chooser starts in.
CString HomeFolder() {
  // Without HOME in the environment the result is an empty string.
  const char* home = std::getenv("HOME");
  return home ? CString(home) : CString();
}

}  // namespace

// The default area leaves a margin of a tenth of the client size on each side. The tool tip object
// exists from here on, but its window is created only in ResetToolTips, which is why other methods
// test its m_hWnd before using it.
CNX_HotSpotManager::CNX_HotSpotManager() : m_area(0.1, 0.1, 0.9, 0.9) {
  m_tracker.m_nStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;
  m_pToolTip = std::make_unique<CToolTipCtrl>();
}

CNX_HotSpotManager::~CNX_HotSpotManager() {
  m_pToolTip.reset();
  m_pPicture.reset();
  m_list.RemoveAll();
}

// ---------------------------------------------------------------- geometry

int CNX_HotSpotManager::Scale(double f, int e) { return static_cast<int>(f * e + 0.5); }

// Converts fractions of the whole client rectangle; m_area is stored in this form. Scale rounds to
// the nearest pixel: 0.1 of a width of 207 gives 20.7 + 0.5, cut to 21.
void CNX_HotSpotManager::WindowFractionsToClient(const CNX_RelativeRect& rel, CRect& rc) const {
  const CRect& c = m_rcClient;
  rc.SetRect(c.left + Scale(rel.GetLeft(), c.Width()), c.top + Scale(rel.GetTop(), c.Height()),
             c.left + Scale(rel.GetRight(), c.Width()), c.top + Scale(rel.GetBottom(), c.Height()));
}

// Inverse of WindowFractionsToClient, except for the rounding to whole pixels. An empty client
// rectangle yields fractions of 0 instead of a division by zero.
void CNX_HotSpotManager::ClientToWindowFractions(const CRect& rc, CNX_RelativeRect& rel) const {
  const CRect& c = m_rcClient;
  rel.SetRect(Fraction(rc.left - c.left, c.Width()), Fraction(rc.top - c.top, c.Height()),
              Fraction(rc.right - c.left, c.Width()), Fraction(rc.bottom - c.top, c.Height()));
}

void CNX_HotSpotManager::WindowFractionsToClientPoint(const CNX_RelativePoint& rel, CPoint& pt) const {
  pt.x = m_rcClient.left + Scale(rel.GetX(), m_rcClient.Width());
  pt.y = m_rcClient.top + Scale(rel.GetY(), m_rcClient.Height());
}

void CNX_HotSpotManager::ClientPointToWindowFractions(const CPoint& pt, CNX_RelativePoint& rel) const {
  rel.SetPoint(Fraction(pt.x - m_rcClient.left, m_rcClient.Width()),
               Fraction(pt.y - m_rcClient.top, m_rcClient.Height()));
}

// The picture area in client pixels, worked out anew at each call so that it follows changes of
// m_rcClient and m_area. It is the base for all hot spot coordinates.
CRect CNX_HotSpotManager::AreaPixels() const {
  CRect a;
  WindowFractionsToClient(m_area, a);
  return a;
}

// Converts fractions of the picture area, not of the client. With a client 200 wide and the area
// from 0.1 to 0.9, the area spans 20 to 180; a hot spot from 0.5 to 0.6 then runs from 20 + 80 =
// 100 to 20 + 96 = 116.
void CNX_HotSpotManager::RelativeToClientRect(const CNX_RelativeRect& rel, CRect& rc) const {
  const CRect a = AreaPixels();
  rc.SetRect(a.left + Scale(rel.GetLeft(), a.Width()), a.top + Scale(rel.GetTop(), a.Height()),
             a.left + Scale(rel.GetRight(), a.Width()), a.top + Scale(rel.GetBottom(), a.Height()));
}

void CNX_HotSpotManager::RelativeToClientPoint(const CNX_RelativePoint& rel, CPoint& pt) const {
  const CRect a = AreaPixels();
  pt.x = a.left + Scale(rel.GetX(), a.Width());
  pt.y = a.top + Scale(rel.GetY(), a.Height());
}

// Pixels back to fractions of the picture area. A point left of or above the area gives negative
// fractions, and one beyond it gives values over 1; nothing is clamped here.
void CNX_HotSpotManager::ClientToRelativeRect(const CRect& rc, CNX_RelativeRect& rel) const {
  const CRect a = AreaPixels();
  rel.SetRect(Fraction(rc.left - a.left, a.Width()), Fraction(rc.top - a.top, a.Height()),
              Fraction(rc.right - a.left, a.Width()), Fraction(rc.bottom - a.top, a.Height()));
}

void CNX_HotSpotManager::ClientToRelativePoint(const CPoint& pt, CNX_RelativePoint& rel) const {
  const CRect a = AreaPixels();
  rel.SetPoint(Fraction(pt.x - a.left, a.Width()), Fraction(pt.y - a.top, a.Height()));
}

CRect CNX_HotSpotManager::PixelsOf(const CNX_HotSpot& hotSpot) const {
  CRect rc;
  RelativeToClientRect(hotSpot.GetRect(), rc);
  return rc;
}

// The rectangle is passed by value, so growing it leaves the caller's copy alone. Before the
// window exists this does nothing, which lets the selection methods run without one.
void CNX_HotSpotManager::Redraw(CRect rc, int nGrow, BOOL bErase) {
  if (!m_hWnd) return;
  rc.InflateRect(nGrow, nGrow);
  InvalidateRect(rc, bErase);
}

// ---------------------------------------------------------------- settings

void CNX_HotSpotManager::ResetToolTips(int nCmdShow) {
  // Replacing the object drops the old tip window together with its tool. The new tool covers the
  // client rectangle as it is now and has ID 1, the same ID ToolTipOn uses to change the text.
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  if (m_hWnd && m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
    CRect rc;
    GetClientRect(&rc);
    if (m_pToolTip->AddTool(this, "", rc, 1)) m_pToolTip->SetDelayTime(TTDT_INITIAL, 200);
  }
  m_bTipsEnabled = TRUE;
  m_bTipActive = FALSE;
  if (m_hWnd) ShowWindow(nCmdShow);
}

BOOL CNX_HotSpotManager::SetBackgroundImage(LPCTSTR lpszPath) {
  // The path is kept even if loading fails, so it can still be stored and compared. The previous
  // picture is gone in either case, and HasBackgroundPicture tells whether the new one loaded.
  m_strPath = lpszPath ? lpszPath : "";
  // A cut path would name another picture: one longer than the system opens names none.
  if (m_strPath.GetLength() > MaxLocalPathLength()) m_strPath.Empty();
  m_pPicture = std::make_unique<CNX_DIBitmap>(m_strPath);
  return m_pPicture->Load();
}

BOOL CNX_HotSpotManager::HasBackgroundPicture() const { return m_pPicture && m_pPicture->IsLoaded(); }

CString CNX_HotSpotManager::GetToolTipText() const { return m_bTipActive ? m_strTip : CString(); }

// ---------------------------------------------------------------- selection

int CNX_HotSpotManager::PositionOf(const CNX_HotSpot* pHotSpot) const {
  // Compares addresses only and never looks into the hot spot, so it can be asked about a pointer
  // whose hot spot may already have been removed. Null gives -1.
  for (int i = 0; pHotSpot && i < m_list.GetCount(); ++i)
    if (m_list.GetAt(i) == pHotSpot) return i;
  return -1;
}

void CNX_HotSpotManager::Select(CNX_HotSpot* pHotSpot, BOOL bRedraw) {
  // Changes the selection from code: accessibility clients get an event, but the parent gets no
  // message, unlike in PickHotSpot.
  CNX_HotSpot* previous = m_pSelected;
  m_pSelected = pHotSpot;
  if (previous != pHotSpot && pHotSpot) {
    // Accessible children count from 1, since 0 stands for the window itself. A hot spot that is
    // not in the list gives -1 + 1 = 0 and raises no event.
    const int child = PositionOf(pHotSpot) + 1;
    if (child > 0) NotifyWinEvent(EVENT_OBJECT_SELECTION, this, OBJID_CLIENT, child);
  }
  // The test is for exactly 1, so another nonzero value does not redraw.
  if (bRedraw != 1) return;
  if (!m_pSelected) {
    // The old hot spot is still read here for its rectangle, so it must be alive when the
    // selection changes.
    if (previous) Redraw(PixelsOf(*previous), kTrackerInset, TRUE);
    return;
  }
  if (previous) Redraw(PixelsOf(*previous), kTrackerInset, TRUE);
  Redraw(PixelsOf(*m_pSelected), kTrackerInset, FALSE);
}

void CNX_HotSpotManager::RemoveAllHotSpots() {
  // Deselecting comes before the list is emptied, because Select reads the old hot spot's
  // rectangle to redraw it.
  if (m_pSelected) Select(nullptr, GetSafeHwnd() ? TRUE : FALSE);
  m_pHovered = nullptr;
  m_nFocus = -1;
  m_list.RemoveAll();
  NotifyWinEvent(EVENT_OBJECT_REORDER, this, OBJID_CLIENT, CHILDID_SELF);
}

int CNX_HotSpotManager::GetAccessibleChildCount() { return m_list.GetCount(); }

// Child 0 describes the window and children 1 to count describe the hot spots in list order. Other
// numbers fail and leave the item untouched.
BOOL CNX_HotSpotManager::GetAccessibleItem(int child, ACCITEM* item) {
  if (!item) return FALSE;
  if (child == CHILDID_SELF) {
    item->role = ROLE_SYSTEM_GRAPHIC;
    if (m_hWnd) GetWindowText(item->name);
    if (m_hWnd) GetClientRect(&item->rect);
    return TRUE;
  }
  CNX_HotSpot* spot = child >= 1 && child <= m_list.GetCount() ? m_list.GetAt(child - 1) : nullptr;
  if (!spot) return FALSE;
  item->role = ROLE_SYSTEM_PUSHBUTTON;
  item->name = GetHotSpotReadingName(*spot);
  // The description is the tool tip text, so reading it sends a message to the parent. Edit mode
  // shows no tips and asks for none. Line breaks become spaces to give one line of text.
  item->description = m_hWnd && !m_bEditMode ? AskToolTip(*spot) : CString();
  item->description.Replace("\n", " ");
  item->description.Trim();
  item->rect = PixelsOf(*spot);
  item->state = STATE_SYSTEM_FOCUSABLE;
  if (spot->IsSelectable()) item->state |= STATE_SYSTEM_SELECTABLE;
  if (spot == m_pSelected) item->state |= STATE_SYSTEM_SELECTED;
  if (spot == m_pHovered) item->state |= STATE_SYSTEM_HOTTRACKED;
  // The remembered hot spot counts as focused only while this window really has the keyboard
  // focus.
  if (child - 1 == GetFocusedHotSpot() && m_hWnd && GetFocus() == this) item->state |= STATE_SYSTEM_FOCUSED;
  return TRUE;
}

CString CNX_HotSpotManager::GetHotSpotReadingName(const CNX_HotSpot& hotSpot) { return hotSpot.GetName(); }

BOOL CNX_HotSpotManager::DoAccessibleDefaultAction(int child) {
  // In edit mode a press frames the hot spot as the mouse does.
  if (m_bEditMode || child == CHILDID_SELF) return CWnd::DoAccessibleDefaultAction(child);
  // Refused without a window or with a number outside 1 to count. Selecting and notifying are left
  // to Click, as for the Enter and Space keys.
  CNX_HotSpot* spot = m_hWnd && child >= 1 && child <= m_list.GetCount() ? m_list.GetAt(child - 1) : nullptr;
  if (!spot) return FALSE;
  // Straight to the hot spot: the middle of one may lie in another.
  Click(spot, PixelsOf(*spot).CenterPoint());
  return TRUE;
}

// ---------------------------------------------------------------- keyboard

int CNX_HotSpotManager::GetFocusedHotSpot() const {
  // m_nFocus is a position, not a pointer, and may be left over from a longer list. Checking it
  // against the current count here lets callers use the result as an index whenever it is not -1.
  return m_nFocus >= 0 && m_nFocus < m_list.GetCount() ? m_nFocus : -1;
}

BOOL CNX_HotSpotManager::PreCreateWindow(CREATESTRUCT& cs) {
  // The tab stop lets dialog keyboard navigation reach this window; OnSetFocus then puts the focus
  // on a hot spot.
  cs.style |= WS_TABSTOP;
  return CWnd::PreCreateWindow(cs);
}

void CNX_HotSpotManager::FocusHotSpot(int nPosition) {
  // Moves the keyboard position without changing the selection. A position out of range, such as
  // the -1 that PositionOf gives for an unknown hot spot, is ignored.
  const int before = GetFocusedHotSpot();
  if (nPosition < 0 || nPosition >= m_list.GetCount()) return;
  m_nFocus = nPosition;
  if (before >= 0 && before != nPosition) Redraw(PixelsOf(*m_list.GetAt(before)), kTrackerRedraw, FALSE);
  Redraw(PixelsOf(*m_list.GetAt(nPosition)), kTrackerRedraw, FALSE);
  // The event is sent only while the window has the focus; otherwise OnSetFocus sends it through
  // this method when the focus arrives.
  if (m_hWnd && GetFocus() == this) NotifyWinEvent(EVENT_OBJECT_FOCUS, this, OBJID_CLIENT, nPosition + 1);
}

// Returns TRUE when the key was used up, which keeps it from the dialog. With Ctrl or Alt held, in
// edit mode or with no hot spots, the key is passed on.
BOOL CNX_HotSpotManager::WalkKey(UINT nKey) {
  const int count = m_list.GetCount();
  if (m_bEditMode || count == 0) return FALSE;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return FALSE;
  const int at = GetFocusedHotSpot();
  int to = at;
  switch (nKey) {
    case VK_RIGHT:
    // Arrows stop at the ends instead of wrapping. With three hot spots and position 2, Right
    // gives min(3, 2) = 2 and the key is still used up. With no position yet, either direction
    // starts at 0.
    case VK_DOWN: to = at < 0 ? 0 : std::min(at + 1, count - 1); break;
    case VK_LEFT:
    case VK_UP: to = at < 0 ? 0 : std::max(at - 1, 0); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    case VK_TAB:
      if (GetKeyState(VK_SHIFT) < 0) {
        // Tab must be able to leave the window, so unlike the arrows it is passed on at the ends.
        // With three hot spots, Tab at position 2 and Shift+Tab at position 0 go to the dialog.
        // Tab with no position, -1, goes to 0.
        if (at <= 0) return FALSE;
        to = at - 1;
      } else {
        if (at >= count - 1) return FALSE;
        to = at + 1;
      }
      break;
    case VK_RETURN:
    case VK_SPACE: {
      // Enter and Space are used up even with no focused hot spot, so they do not reach the
      // dialog's own handling.
      if (at < 0) return TRUE;
      CNX_HotSpot* spot = m_list.GetAt(at);
      Click(spot, PixelsOf(*spot).CenterPoint());
      return TRUE;
    }
    default: return FALSE;
  }
  FocusHotSpot(to);
  return TRUE;
}

void CNX_HotSpotManager::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  if (m_bEditMode || m_list.GetCount() == 0) return;
  // The keyboard comes back to its hot spot, else to the selected one.
  int at = GetFocusedHotSpot();
  // With nothing selected PositionOf gives -1, which max turns into the first hot spot. The list
  // is known not to be empty here.
  if (at < 0) at = std::max(PositionOf(m_pSelected), 0);
  FocusHotSpot(at);
}

void CNX_HotSpotManager::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  // The position is kept so that OnSetFocus can return to it; the redraw only removes the focus
  // rectangle.
  const int at = GetFocusedHotSpot();
  if (at >= 0) Redraw(PixelsOf(*m_list.GetAt(at)), kTrackerRedraw, FALSE);
}

void CNX_HotSpotManager::DrawKeyboardFocus(CDC* pDC) {
  const int at = GetFocusedHotSpot();
  if (m_bEditMode || at < 0 || GetFocus() != this) return;
  CRect rc = PixelsOf(*m_list.GetAt(at));
  // Pulled in by 2 on each side to stay inside the hot spot's edge. The size limit keeps a small
  // rectangle from collapsing: a width of 7 still leaves 3, while 6 or less is drawn unchanged.
  if (rc.Width() > 6 && rc.Height() > 6) rc.DeflateRect(2, 2);
  pDC->DrawFocusRect(&rc);
}

void CNX_HotSpotManager::SelectHotSpotByName(LPCTSTR lpszName, BOOL bSelect, BOOL bRedraw) {
  // If several hot spots match, the last one wins, since the loop does not stop. With no match the
  // first hot spot is selected, and an empty list leaves the selection alone. Deselecting works
  // only when the selected hot spot bears this name.
  const CString name(lpszName ? lpszName : "");
  if (bSelect) {
    if (m_list.GetCount() == 0) return;
    CNX_HotSpot* found = nullptr;
    for (int i = 0; i < m_list.GetCount(); ++i)
      if (m_list.GetAt(i)->GetName() == name) found = m_list.GetAt(i);
    Select(found ? found : m_list.GetAt(0), bRedraw);
  } else if (m_pSelected && m_pSelected->GetName() == name) {
    Select(nullptr, bRedraw);
  }
}

void CNX_HotSpotManager::SelectHotSpotById(int nId, BOOL bSelect, BOOL bRedraw) {
  // Follows the same rules as SelectHotSpotByName: without a match the first hot spot is selected,
  // and deselecting needs the ID of the current selection.
  if (bSelect) {
    if (m_list.GetCount() == 0) return;
    CNX_HotSpot* found = nullptr;
    for (int i = 0; i < m_list.GetCount(); ++i)
      if (m_list.GetAt(i)->GetId() == nId) found = m_list.GetAt(i);
    Select(found ? found : m_list.GetAt(0), bRedraw);
  } else if (m_pSelected && m_pSelected->GetId() == nId) {
    Select(nullptr, bRedraw);
  }
}

// ---------------------------------------------------------------- parent

void CNX_HotSpotManager::Notify(UINT message, const CNX_HotSpot& hotSpot, CPoint point) {
  // SendMessage returns only after the parent has handled the message, so the record can be freed
  // here. The parent must copy what it wants to keep. Its handler may also change the hot spot
  // list, so callers must not rely on their pointers afterwards without checking.
  CWnd* parent = GetParent();
  if (!parent) return;
  const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
  // The selection message carries a different record, with the hot spot's ID. The parent must pick
  // the record type by the message number.
  if (message == WM_HOTSPOT_SELECTED) {
    auto record = std::make_unique<HotSpotSelectRecord>();
    CopyName(record->szName, hotSpot.GetName());
    record->nId = hotSpot.GetId();
    record->x = point.x;
    record->y = point.y;
    parent->SendMessage(message, id, reinterpret_cast<LPARAM>(record.get()));
    return;
  }
  auto record = std::make_unique<HotSpotMouseRecord>();
  CopyName(record->szName, hotSpot.GetName());
  record->wUnused = 0;
  record->x = point.x;
  record->y = point.y;
  parent->SendMessage(message, id, reinterpret_cast<LPARAM>(record.get()));
}

// Asks the parent for text in the record. The text must come from malloc, as AnswerHotSpotToolTip
// provides it, because it becomes this method's property and is released with free. A parent that
// does not answer leaves the null pointer, which gives an empty string.
CString CNX_HotSpotManager::AskToolTip(const CNX_HotSpot& hotSpot) {
  CWnd* parent = GetParent();
  if (!parent) return CString();
  auto record = std::make_unique<HotSpotToolTipRecord>();
  CopyName(record->szName, hotSpot.GetName());
  record->nMaxLength = kToolTipLength;
  record->pszText = nullptr;
  parent->SendMessage(WM_HOTSPOT_TOOLTIP, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(record.get()));
  CString text;
  if (record->pszText) {
    // The length is bounded by kToolTipLength, so a buffer of that size is read correctly even if
    // it has no terminator.
    text = CString(record->pszText, static_cast<int>(strnlen(record->pszText, kToolTipLength)));
    std::free(record->pszText);
  }
  return text;
}

void CNX_HotSpotManager::ToolTipOn(CPoint point, const CString& text) {
  if (text.IsEmpty()) {
    ToolTipOff();
    return;
  }
  // A tip that is already showing keeps its text and position. To show another text ToolTipOff has
  // to come first, as OnMouseMove does when the hovered hot spot changes.
  if (m_bTipActive) return;
  m_bTipActive = TRUE;
  m_ptTip = point;
  m_strTip = text;
  if (m_pToolTip && m_pToolTip->m_hWnd) {
    m_pToolTip->Activate(TRUE);
    m_pToolTip->UpdateTipText(text, this, 1);
  }
}

void CNX_HotSpotManager::ToolTipOff() {
  // The stored state is cleared even without a tip window, because GetToolTipText and the
  // comparison operator read it.
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->Activate(FALSE);
  m_bTipActive = FALSE;
  m_ptTip = CPoint(0, 0);
  m_strTip.Empty();
}

BOOL CNX_HotSpotManager::PreTranslateMessage(MSG* pMsg) {
  // The tip control times its display from the mouse messages relayed to it. The message is not
  // used up and goes on to its normal handling.
  if (pMsg && pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd && m_pToolTip && m_pToolTip->m_hWnd)
    m_pToolTip->RelayEvent(pMsg);
  // Before the dialog's own keys: Tab, Enter and the arrows walk the hot
  // spots while the picture has the focus.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && WalkKey(static_cast<UINT>(pMsg->wParam)))
    return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- drawing

void CNX_HotSpotManager::DrawBackground(CDC* pDC) {
  // The picture is drawn only into the picture area; the margin around it keeps the fill colour
  // from OnPaint.
  if (HasBackgroundPicture()) m_pPicture->Draw(pDC, AreaPixels());
}

void CNX_HotSpotManager::DrawHotSpotOutlines(CDC* pDC) {
  CPen pen(PS_SOLID, 2, RGB(255, 255, 255));
  CPen* oldPen = pDC->SelectObject(&pen);
  // The null brush keeps Rectangle from filling the hot spots and covering the picture.
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  for (int i = 0; i < m_list.GetCount(); ++i) pDC->Rectangle(PixelsOf(*m_list.GetAt(i)));
  // The old pen goes back before the local pen is destroyed, since a GDI object must not be
  // deleted while it is selected.
  pDC->SelectObject(oldPen);
  if (oldBrush) pDC->SelectObject(oldBrush);
}

void CNX_HotSpotManager::DrawSelection(CDC* pDC) {
  if (m_bEditMode) {
    // m_rcTracked holds the frame's real position; the tracker's own rectangle is set from it
    // before each use.
    m_tracker.m_rect = m_rcTracked;
    m_tracker.Draw(pDC);
    return;
  }
  if (!m_pSelected) return;
  CRect rc = PixelsOf(*m_pSelected);
  // The margin moves the selection frame outwards from the hot spot's edge.
  rc.InflateRect(m_nMargin, m_nMargin);
  CPen pen(PS_SOLID, m_nPenWidth, m_crSelection);
  CPen* oldPen = pDC->SelectObject(&pen);
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  pDC->Rectangle(rc);
  pDC->SelectObject(oldPen);
  if (oldBrush) pDC->SelectObject(oldBrush);
}

// Reports the background as done, because OnPaint covers the whole client rectangle. Erasing it
// first would only cause flicker.
BOOL CNX_HotSpotManager::OnEraseBkgnd(CDC*) { return TRUE; }

void CNX_HotSpotManager::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The layers are built in memory and copied in one step, so no half-drawn state shows: fill
  // colour, picture, then outlines in edit mode, then the selection.
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
  DrawBackground(&memory);
  if (m_bEditMode) DrawHotSpotOutlines(&memory);
  DrawSelection(&memory);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &memory, 0, 0, SRCCOPY);
  // The bitmap must be deselected before the end of the method: it is declared after the memory DC
  // and so is destroyed first.
  memory.SelectObject(old);
  // The parent is told after the copy, so what it draws lands on top of the finished picture. The
  // DC pointer in the record is valid only during the message.
  if (m_bPaintNotify) {
    if (CWnd* parent = GetParent()) {
      auto record = std::make_unique<HotSpotPaintRecord>();
      record->left = rc.left;
      record->top = rc.top;
      record->right = rc.right;
      record->bottom = rc.bottom;
      record->pDC = &dc;
      parent->SendMessage(WM_HOTSPOT_PAINTED, static_cast<WPARAM>(GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(record.get()));
    }
  }
  // Drawn last and directly on the window, so neither the copied picture nor the parent's drawing
  // hides it.
  DrawKeyboardFocus(&dc);
}

void CNX_HotSpotManager::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // m_rcClient is the base of every conversion between pixels and fractions, so the area and its
  // hot spots scale with the window from here on.
  GetClientRect(&m_rcClient);
}

// ---------------------------------------------------------------- mouse

void CNX_HotSpotManager::OnMouseMove(UINT nFlags, CPoint point) {
  // Keeps m_pHovered up to date in both modes. Edit mode needs it for framing and the menu, but
  // stops before any message to the parent.
  CWnd::OnMouseMove(nFlags, point);
  CNX_RelativePoint rel;
  ClientToRelativePoint(point, rel);
  CNX_HotSpot* hotSpot = m_list.HotSpotAt(rel);
  if (!hotSpot) {
    ToolTipOff();
    m_pHovered = nullptr;
    return;
  }
  if (hotSpot != m_pHovered) {
    // The old tip must go before the next hot spot's text is shown, because ToolTipOn ignores new
    // text while a tip is active.
    ToolTipOff();
    m_pHovered = hotSpot;
  }
  if (m_bEditMode) return;
  if (hotSpot->IsNotifyEnabled()) Notify(WM_HOTSPOT_MOUSEMOVE, *hotSpot, point);
  // The parent's handler may have changed the list: look again.
  if (m_pHovered != hotSpot) return;
  if (hotSpot->IsToolTipsEnabled()) ToolTipOn(point, AskToolTip(*hotSpot));
  else ToolTipOff();
}

BOOL CNX_HotSpotManager::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (!m_bEditMode) {
    // A cursor ID of 0 means the hot spot has no cursor of its own, and the default handling picks
    // one.
    if (m_pHovered && m_pHovered->GetCursorId() != 0) {
      ::SetCursor(m_pHovered->GetCursorHandle());
      return TRUE;
    }
  } else {
    m_tracker.m_rect = m_rcTracked;
    if (m_tracker.SetCursor(this, nHitTest)) return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CNX_HotSpotManager::OnLButtonDown(UINT nFlags, CPoint point) {
  // In normal mode this only reports the press; the selection follows on button-up. In edit mode
  // it drags the tracker frame, which belongs to the hovered hot spot or, with none hovered, to
  // the whole picture area.
  CWnd::OnLButtonDown(nFlags, point);
  if (!m_bEditMode) {
    if (m_pHovered && m_pHovered->IsNotifyEnabled()) Notify(WM_HOTSPOT_LBUTTONDOWN, *m_pHovered, point);
    return;
  }
  CNX_RelativeRect tracked;
  ClientToWindowFractions(m_rcTracked, tracked);
  // The tracker still frames the whole area: the button-up frames the hot spot.
  if (tracked == m_area && m_pHovered) return;
  m_tracker.m_rect = m_rcTracked;
  if (m_tracker.HitTest(point) == CRectTracker::hitNothing) return;
  m_tracker.Track(this, point, FALSE);
  // The result is taken out and the tracker put back to the old frame, so the drag takes effect
  // only if the bounds check below accepts it.
  const CRect moved = m_tracker.m_rect;
  m_tracker.m_rect = m_rcTracked;
  if (moved == m_rcTracked) return;
  const CRect old = m_rcTracked;
  if (m_pHovered) {
    // A hot spot's frame must stay inside the picture area, and the area's frame inside the client
    // rectangle. A drag beyond that changes neither the frame nor the fractions.
    if (Holds(AreaPixels(), moved)) {
      m_rcTracked = moved;
      CRect grown(moved);
      // The frame lies kTrackerInset inside the hot spot, so it is grown by that amount before
      // being stored. This undoes the DeflateRect in OnLButtonUp; without it a hot spot would
      // shrink with each drag.
      grown.InflateRect(kTrackerInset, kTrackerInset);
      CNX_RelativeRect rel;
      ClientToRelativeRect(grown, rel);
      m_pHovered->SetRect(rel);
    }
  } else if (Holds(m_rcClient, moved)) {
    m_rcTracked = moved;
    // Changing m_area moves and scales the hot spots along with the picture, as they are stored
    // relative to it.
    ClientToWindowFractions(moved, m_area);
  }
  Redraw(old, kTrackerRedraw, TRUE);
  Redraw(moved, kTrackerRedraw, TRUE);
}

void CNX_HotSpotManager::OnLButtonUp(UINT nFlags, CPoint point) {
  CWnd::OnLButtonUp(nFlags, point);
  if (m_pHovered) {
    if (m_bEditMode) {
      const CRect old = m_rcTracked;
      m_rcTracked = PixelsOf(*m_pHovered);
      m_rcTracked.DeflateRect(kTrackerInset, kTrackerInset);
      Redraw(old, kTrackerRedraw, TRUE);
      Redraw(m_rcTracked, kTrackerRedraw, TRUE);
      return;
    }
    // The keyboard goes on from the hot spot the mouse picked.
    FocusHotSpot(PositionOf(m_pHovered));
    // Picking comes last because it may message the parent, whose handler can change the list; the
    // hovered pointer is not used after it.
    PickHotSpot(m_pHovered, point);
    return;
  }
  if (m_bEditMode) {
    const CRect old = m_rcTracked;
    // A click beside the hot spots puts the frame back around the whole picture area, ready to be
    // moved or resized.
    m_rcTracked = AreaPixels();
    Redraw(old, kTrackerRedraw, TRUE);
    Redraw(m_rcTracked, kTrackerRedraw, TRUE);
  }
}

void CNX_HotSpotManager::PickHotSpot(CNX_HotSpot* pHotSpot, CPoint point) {
  // Hot spots marked as not selectable leave the current selection as it is. Picking the selected
  // one again still raises the event and notifies the parent.
  if (!pHotSpot->IsSelectable()) return;
  if (m_pSelected) {
    // An empty path or one starting with a space counts as no picture; only then is the background
    // erase requested.
    const BOOL erase = m_strPath.IsEmpty() || m_strPath[0] == ' ';
    Redraw(PixelsOf(*m_pSelected), kTrackerRedraw, erase);
  }
  m_pSelected = pHotSpot;
  Redraw(PixelsOf(*m_pSelected), kTrackerRedraw, FALSE);
  NotifyWinEvent(EVENT_OBJECT_SELECTION, this, OBJID_CLIENT, PositionOf(m_pSelected) + 1);
  if (m_pSelected->IsNotifyEnabled()) Notify(WM_HOTSPOT_SELECTED, *m_pSelected, point);
}

void CNX_HotSpotManager::Click(CNX_HotSpot* pHotSpot, CPoint point) {
  // Does for the keyboard and accessibility clients what a mouse press and release do: report the
  // press first, then select.
  if (m_bEditMode || !pHotSpot) return;
  if (pHotSpot->IsNotifyEnabled()) Notify(WM_HOTSPOT_LBUTTONDOWN, *pHotSpot, point);
  // The parent's handler may have changed the list.
  if (!m_hWnd || PositionOf(pHotSpot) < 0) return;
  PickHotSpot(pHotSpot, point);
}

void CNX_HotSpotManager::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDblClk(nFlags, point);
  if (!m_bEditMode && m_pHovered && m_pHovered->IsNotifyEnabled())
    Notify(WM_HOTSPOT_LBUTTONDBLCLK, *m_pHovered, point);
}

void CNX_HotSpotManager::OnRButtonUp(UINT nFlags, CPoint point) {
  CWnd::OnRButtonUp(nFlags, point);
  // The point is passed as a zero-size rectangle, so the edges of the area count as inside.
  if (!m_bEditMode || !Holds(AreaPixels(), CRect(point, point))) return;
  CMenu menu;
  menu.CreatePopupMenu();
  if (m_pHovered) {
    menu.AppendMenu(MF_STRING, ID_EDIT_HOTSPOT, "&Edit HotSpot");
    menu.AppendMenu(MF_STRING, ID_DELETE_HOTSPOT, "&Delete HotSpot");
    menu.AppendMenu(MF_STRING, ID_SET_BACKGROUND, "Set &Background Image");
    const CRect old = m_rcTracked;
    m_rcTracked = PixelsOf(*m_pHovered);
    m_rcTracked.DeflateRect(kTrackerInset, kTrackerInset);
    Redraw(old, kTrackerRedraw, TRUE);
    Redraw(m_rcTracked, kTrackerRedraw, TRUE);
    // The edit command works on the selection, so the hot spot under the mouse must be selected
    // before the menu opens.
    m_pSelected = m_pHovered;
  } else {
    menu.AppendMenu(MF_STRING, ID_ADD_HOTSPOT, "&Add HotSpot");
    menu.AppendMenu(MF_STRING, ID_SET_BACKGROUND, "Set &Background Image");
  }
  // Saved before the menu opens, because OnAddHotSpot places the new hot spot at this point.
  m_ptLastRight = point;
  CPoint screen(point);
  ClientToScreen(&screen);
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// ---------------------------------------------------------------- context menu

BOOL CNX_HotSpotManager::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The menu commands arrive here because this window is given to TrackPopupMenu as the owner.
  // Unknown IDs go to the base class.
  switch (LOWORD(wParam)) {
    case ID_ADD_HOTSPOT: OnAddHotSpot(); return TRUE;
    case ID_DELETE_HOTSPOT: OnDeleteHotSpot(); return TRUE;
    case ID_EDIT_HOTSPOT: OnEditHotSpot(); return TRUE;
    case ID_SET_BACKGROUND: OnSetBackgroundImage(); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
  }
}

BOOL CNX_HotSpotManager::IsNameTaken(const CString& name, const CNX_HotSpot* pExcept) const {
  for (int i = 0; i < m_list.GetCount(); ++i) {
    // Names are compared exactly, including case. pExcept leaves one hot spot out of the search,
    // and null checks the whole list.
    const CNX_HotSpot* p = m_list.GetAt(i);
    if (p != pExcept && p->GetName() == name) return TRUE;
  }
  return FALSE;
}

namespace {

// Counterpart of TakeDialog: a property added to one needs its line in the other, or it is lost
// when a hot spot is edited.
void FillDialog(HotSpotProp& dlg, const CNX_HotSpot& hotSpot) {
  dlg.SetNotifyEach(hotSpot.IsNotifyEnabled() ? 1 : 0);
  dlg.SetSelectable(hotSpot.IsSelectable() ? 1 : 0);
  dlg.SetToolTips(hotSpot.IsToolTipsEnabled() ? 1 : 0);
  dlg.SetName(hotSpot.GetName());
  dlg.SetCursorID(hotSpot.GetCursorId());
}

void TakeDialog(const HotSpotProp& dlg, CNX_HotSpot& hotSpot) {
  hotSpot.SetNotifyEnabled(dlg.GetNotifyEach());
  hotSpot.SetSelectable(dlg.GetSelectable());
  hotSpot.SetToolTipsEnabled(dlg.GetToolTips());
  hotSpot.SetName(dlg.GetName());
  hotSpot.SetCursorId(dlg.GetCursorID());
}

// The name as a hot spot keeps it.
CString StoredName(const CString& name) {
  // Cutting a typed name first makes the comparison fair: two long names that differ only after
  // kMaxName characters would be stored as the same name.
  return name.GetLength() > CNX_HotSpot::kMaxName ? name.Left(CNX_HotSpot::kMaxName) : name;
}

}  // namespace

void CNX_HotSpotManager::OnAddHotSpot() {
  CNX_RelativePoint at;
  ClientToRelativePoint(m_ptLastRight, at);
  auto hotSpot = std::make_unique<CNX_HotSpot>();
  // The new hot spot starts at the clicked point and takes a tenth of the area's width and height.
  // A click in the middle gives 0.5, 0.5, 0.6, 0.6.
  hotSpot->SetRect(CNX_RelativeRect(at.GetX(), at.GetY(), at.GetX() + 0.1, at.GetY() + 0.1));
  {
    HotSpotProp dlg(this);
    if (dlg.DoModal() != IDOK) return;
    TakeDialog(dlg, *hotSpot);
  }
  // Asks again, with the entered values filled in, until the name is free or the user cancels. On
  // cancel the unique_ptr deletes the hot spot, which is not in the list yet.
  while (IsNameTaken(hotSpot->GetName(), nullptr)) {
    HotSpotProp dlg(this);
    FillDialog(dlg, *hotSpot);
    if (dlg.DoModal() != IDOK) return;
    TakeDialog(dlg, *hotSpot);
  }
  // With every ID taken nothing is added.
  if (m_list.AddHotSpot(hotSpot.get()) < 0) return;
  // Ownership passes to the list only once the hot spot was added. Until then the unique_ptr
  // deletes it on every early return.
  CNX_HotSpot* added = hotSpot.release();
  m_pSelected = m_pHovered = added;
  const CRect old = m_rcTracked;
  m_rcTracked = PixelsOf(*added);
  m_rcTracked.DeflateRect(kTrackerInset, kTrackerInset);
  Redraw(old, kTrackerInset, TRUE);
  Redraw(PixelsOf(*added), 0, TRUE);
}

void CNX_HotSpotManager::OnEditHotSpot() {
  CNX_HotSpot* hotSpot = m_pSelected;
  if (!hotSpot) return;
  for (;;) {
    HotSpotProp dlg(this);
    // Filled from the hot spot on each round, so after a rejected name the dialog shows the stored
    // values again, not those just entered.
    FillDialog(dlg, *hotSpot);
    if (dlg.DoModal() != IDOK) return;
    const CString name = StoredName(dlg.GetName());
    // Keeping its own name must be allowed, as the search over the whole list would find the hot
    // spot itself. The hot spot changes only after this check has passed.
    if (name == hotSpot->GetName() || !IsNameTaken(name, nullptr)) {
      TakeDialog(dlg, *hotSpot);
      return;
    }
  }
}

void CNX_HotSpotManager::OnDeleteHotSpot() {
  CNX_HotSpot* hotSpot = m_pHovered;
  if (!hotSpot) return;
  // The rectangle is taken before the removal, since the hot spot cannot be read afterwards. Both
  // pointers are cleared for the same reason.
  const CRect rc = PixelsOf(*hotSpot);
  m_rcTracked = CRect(0, 0, 0, 0);
  m_list.RemoveHotSpot(hotSpot->GetId());
  m_pSelected = m_pHovered = nullptr;
  Redraw(rc, kTrackerRedraw, TRUE);
}

void CNX_HotSpotManager::OnSetBackgroundImage() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Bitmaps (*.bmp) | *.bmp", this);
  const CString home = HomeFolder();
  // The dialog structure holds only a pointer to the text, so home must stay alive until DoModal
  // returns.
  dlg.m_ofn.lpstrInitialDir = home;
  if (dlg.DoModal() != IDOK) return;
  SetBackgroundImage(dlg.GetPathName());
  Redraw(AreaPixels(), kTrackerInset, TRUE);
}

// ---------------------------------------------------------------- copy, compare, store

CNX_HotSpotManager& CNX_HotSpotManager::operator=(const CNX_HotSpotManager& other) {
  if (this == &other) return *this;
  // The other manager's pointers refer to its own list, so they are carried over as positions and
  // looked up in the copied list. With nothing selected, -1 is passed to GetAt.
  const int selected = other.PositionOf(other.m_pSelected);
  const int hovered = other.PositionOf(other.m_pHovered);
  m_list = other.m_list;
  m_pSelected = m_list.GetAt(selected);
  m_pHovered = m_list.GetAt(hovered);
  m_bEditMode = other.m_bEditMode;
  m_rcClient = other.m_rcClient;
  m_bPaintNotify = other.m_bPaintNotify;
  // The picture is loaded again from its path, so each manager has its own picture object. The
  // keyboard position and the tool tip state are not copied.
  if (other.m_pPicture) SetBackgroundImage(other.m_strPath);
  else {
    m_strPath = other.m_strPath;
    m_pPicture.reset();
  }
  m_area = other.m_area;
  m_crSelection = other.m_crSelection;
  m_nPenWidth = other.m_nPenWidth;
  m_nMargin = other.m_nMargin;
  m_tracker.m_nStyle = other.m_tracker.m_nStyle;
  m_tracker.m_nHandleSize = other.m_tracker.m_nHandleSize;
  m_tracker.m_sizeMin = other.m_tracker.m_sizeMin;
  m_tracker.m_rect = other.m_tracker.m_rect;
  m_rcTracked = other.m_rcTracked;
  m_ptLastRight = other.m_ptLastRight;
  return *this;
}

BOOL CNX_HotSpotManager::operator==(const CNX_HotSpotManager& other) const {
  // Selected and hovered hot spots are compared by position, as equal managers hold different
  // pointers. Pictures are compared by path and by whether they loaded, not by their pixels.
  return m_list == other.m_list && m_bEditMode == other.m_bEditMode && m_rcClient == other.m_rcClient &&
         PositionOf(m_pSelected) == other.PositionOf(other.m_pSelected) &&
         PositionOf(m_pHovered) == other.PositionOf(other.m_pHovered) && m_bPaintNotify == other.m_bPaintNotify &&
         m_strPath == other.m_strPath && HasBackgroundPicture() == other.HasBackgroundPicture() &&
         m_area == other.m_area && m_crSelection == other.m_crSelection && m_nPenWidth == other.m_nPenWidth &&
         m_nMargin == other.m_nMargin && m_rcTracked == other.m_rcTracked && m_ptLastRight == other.m_ptLastRight &&
         m_bTipActive == other.m_bTipActive && m_ptTip == other.m_ptTip && m_bTipsEnabled == other.m_bTipsEnabled;
}

void CNX_HotSpotManager::Serialize(CArchive& ar) {
  // Storing and loading both go through this record, which keeps the stored format apart from the
  // window's live state such as selection, hover and pixel rectangles.
  CNX_HotSpotWindowRecord record;
  if (ar.IsStoring()) {
    record.m_strPath = m_strPath;
    record.m_area = m_area;
    record.m_hotSpots = m_list;
    record.m_bEditMode = m_bEditMode;
    record.m_bPaintNotify = m_bPaintNotify;
    record.m_dwSelectionColor = m_crSelection;
    record.m_nPenWidth = m_nPenWidth;
    record.m_nMargin = m_nMargin;
    record.Serialize(ar);
    return;
  }
  // The window takes the record only once all of it was read.
  if (!record.Serialize(ar)) return;
  // The load result is ignored on purpose of the flow: a picture file that cannot be opened does
  // not stop the hot spots and settings from being taken over.
  SetBackgroundImage(record.m_strPath);
  // Cleared before the list is replaced, because both pointers refer to entries of the old list.
  m_pSelected = m_pHovered = nullptr;
  m_area = record.m_area;
  m_list = record.m_hotSpots;
  m_bEditMode = record.m_bEditMode;
  m_bPaintNotify = record.m_bPaintNotify;
  m_crSelection = record.m_dwSelectionColor;
  m_nPenWidth = record.m_nPenWidth;
  m_nMargin = record.m_nMargin;
}

void AnswerHotSpotToolTip(HotSpotToolTipRecord* pRecord, const char* lpszText) {
  // Called by the parent while it handles WM_HOTSPOT_TOOLTIP. On bad arguments or failed
  // allocation the record's text pointer is not set to a buffer, and AskToolTip reads null as no
  // text.
  if (!pRecord || pRecord->nMaxLength <= 0 || !lpszText) return;
  const auto nSize = static_cast<std::size_t>(pRecord->nMaxLength);
  pRecord->pszText = static_cast<char*>(std::malloc(nSize));
  if (!pRecord->pszText) return;
  // Text that is too long is cut to leave room for the terminator: with nMaxLength 10, nine
  // characters are copied and the tenth byte is set to zero.
  std::strncpy(pRecord->pszText, lpszText, nSize - 1);
  pRecord->pszText[nSize - 1] = '\0';
}
