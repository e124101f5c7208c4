/*
 * Runs a drag by mouse capture on the source side and answers questions and drops on the target
 * side. A press arms the control and takes the capture; while dragging is enabled, a move asks the
 * window under the pointer whether it takes drops, and the release sends it the drop. Both travel
 * in a stack record that PrepareRecord fills and SendTo lists as live for the length of the send.
 * The receiving handlers look the pointer up in that list before reading it, then hand the matter
 * to their parent, whose answer comes back in the same record.
 */
#include "editor/widgets/DragDropControl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CDragDropControl, CWnd)

namespace {

// The objects of the questions and drops being sent right now (sends nest
// when a parent's handler starts another drag question).
std::vector<const DropInfo*>& LiveObjects() {
  // One list serves every control in the program, because source and target are different objects
  // and must see the same entries.
  static std::vector<const DropInfo*> live;
  return live;
}

// Previous-key-state flag in the high word of a key message's lParam.
constexpr UINT kDragKeyWasDown = 0x4000;

// Shared by all controls of the class. Setting one back to null makes its getter load the system
// cursor again on the next call.
HCURSOR g_dragDropCursor = nullptr;
HCURSOR g_dragNoDropCursor = nullptr;
HCURSOR g_releaseCursor = nullptr;

}  // namespace

void DropRecord::Reset(DWORD nSourceID) {
  std::memset(&info, 0, sizeof info);
  request.pObject = &info;
  request.nParam = nSourceID;
}

LRESULT DropRecord::SendTo(CWnd* pTarget, UINT message) {
  if (!pTarget) return 0;
  auto& live = LiveObjects();
  // The pointer listed is the one actually sent, which may be an object the parent put in place of
  // the embedded info.
  live.push_back(request.pObject);
  // The mark is taken after the push. An outer send has mark 1 and a nested one mark 2; the nested
  // send trims the list to 1 entry and the outer one to 0.
  const size_t mark = live.size();
  LRESULT r = pTarget->SendMessage(message, request.nParam, reinterpret_cast<LPARAM>(request.pObject));
  // Unwind exactly what this send added, whatever nested sends left.
  if (live.size() >= mark) live.resize(mark - 1);
  return r;
}

BOOL IsLiveDropInfo(const DropInfo* pInfo) {
  if (!pInfo) return FALSE;
  const auto& live = LiveObjects();
  return std::find(live.begin(), live.end(), pInfo) != live.end();
}

UINT DescribeDropObjectMessage() {
  static const UINT msg = RegisterWindowMessage("RTTE_DescribeDropObject");
  return msg;
}
UINT IsDropRecipientMessage() {
  static const UINT msg = RegisterWindowMessage("RTTE_IsDropRecipient");
  return msg;
}
UINT CheckDropObjectMessage() {
  static const UINT msg = RegisterWindowMessage("RTTE_CheckDropObject");
  return msg;
}
UINT DropObjectMessage() {
  static const UINT msg = RegisterWindowMessage("RTTE_DropObject");
  return msg;
}
UINT AcceptDropObjectMessage() {
  static const UINT msg = RegisterWindowMessage("RTTE_AcceptDropObject");
  return msg;
}

// ---------------------------------------------------------------------------

CDragDropControl::CDragDropControl() {
  // Registered messages get their numbers at run time, so they are mapped here for each object
  // instead of under fixed constants.
  MapMessage(IsDropRecipientMessage(), &CDragDropControl::OnIsDropRecipient);
  MapMessage(DropObjectMessage(), &CDragDropControl::OnDropObject);
}

CDragDropControl::~CDragDropControl() = default;

BOOL CDragDropControl::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, void* pContext) {
  return CWnd::Create(lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

void CDragDropControl::EnableDrag(int nMode) { m_bDragEnabled = nMode == 1; }

void CDragDropControl::SetDropCursor(HCURSOR hCursor) { g_dragDropCursor = hCursor; }
void CDragDropControl::SetNoDropCursor(HCURSOR hCursor) { g_dragNoDropCursor = hCursor; }

HCURSOR CDragDropControl::GetDropCursor() {
  if (!g_dragDropCursor) g_dragDropCursor = LoadCursor(nullptr, IDC_CROSS);
  return g_dragDropCursor;
}

HCURSOR CDragDropControl::GetNoDropCursor() {
  if (!g_dragNoDropCursor) g_dragNoDropCursor = LoadCursor(nullptr, IDC_ICON);
  return g_dragNoDropCursor;
}

HCURSOR CDragDropControl::GetReleaseCursor() {
  if (!g_releaseCursor) g_releaseCursor = LoadCursor(nullptr, IDC_ARROW);
  return g_releaseCursor;
}

// pParam needs no use of its own: PrepareRecord passes the address of nParam inside the same
// request, so the parent can change it through pRequest.
void CDragDropControl::DescribeDrop(DWORD* pParam, DropRequest* pRequest) {
  (void)pParam;
  if (CWnd* parent = GetParent())
    parent->SendMessage(DescribeDropObjectMessage(), static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(pRequest));
}

int CDragDropControl::AcceptDrop(DWORD, DropInfo* pInfo) {
  // A plain control is a single cell, so the target is cell 0, 0. It is written before the send so
  // that the parent finds it filled in.
  pInfo->nTargetColumn = 0;
  pInfo->nTargetItem = 0;
  if (CWnd* parent = GetParent())
    parent->SendMessage(AcceptDropObjectMessage(), static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(pInfo));
  return 1;
}

int CDragDropControl::CheckDrop(DWORD, DropInfo* pInfo) {
  pInfo->nTargetColumn = 0;
  pInfo->nTargetItem = 0;
  if (CWnd* parent = GetParent())
    parent->SendMessage(CheckDropObjectMessage(), static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(pInfo));
  return pInfo->bAccept;
}

// The result is also null where no window lies under the point. With the capture held, the point
// may be outside the client area or negative, hence the conversion to screen coordinates.
CWnd* CDragDropControl::TargetAt(CPoint point) const {
  CPoint screen = point;
  ClientToScreen(&screen);
  CWnd* target = CWnd::WindowFromPoint(screen);
  return target == this ? nullptr : target;
}

void CDragDropControl::PrepareRecord(DropRecord& record, UINT nKeyState) {
  const DWORD id = static_cast<DWORD>(GetDlgCtrlID());
  record.Reset(id);
  DescribeDrop(&record.request.nParam, &record.request);
  // These fields are filled after the parent has been asked, so they replace anything it wrote to
  // them in the embedded info. If the parent pointed the request at another object, that object
  // does not receive them.
  record.info.nSourceID = static_cast<LONG>(id);
  record.info.nSourceColumn = 0;
  record.info.nSourceItem = 0;
  record.info.nKeyState = static_cast<LONG>(nKeyState);
}

void CDragDropControl::RedrawNow() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

void CDragDropControl::OnLButtonDown(UINT, CPoint) {
  // Pressed is the look of the button and armed is the permission to drag. The space key sets only
  // the first, so the keyboard cannot start a drag.
  m_dwDragState |= DDS_PRESSED | DDS_ARMED;
  SetFocus();
  SetCapture();
  RedrawNow();
}

void CDragDropControl::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bDragEnabled || !(m_dwDragState & DDS_ARMED)) return;
  CWnd* target = TargetAt(point);
  if (!target) {
    ::SetCursor(GetNoDropCursor());
    return;
  }
  DropRecord record;
  PrepareRecord(record, nFlags);
  // The handle is kept in a local because a handler run by the send may destroy this control;
  // afterwards only locals may be used until IsWindow has confirmed it.
  HWND self = m_hWnd;
  LRESULT answer = record.SendTo(target, IsDropRecipientMessage());
  if (!IsWindow(self)) return;
  if (answer == DROP_RECIPIENT_ANSWER) {
    // The target's parent may have named its own cursor in the record during the question; null
    // falls back to the shared drop cursor.
    HCURSOR named = record.request.pObject ? record.request.pObject->hCursor : nullptr;
    ::SetCursor(named ? named : GetDropCursor());
  } else {
    ::SetCursor(GetNoDropCursor());
  }
}

void CDragDropControl::OnLButtonUp(UINT nFlags, CPoint point) {
  m_dwDragState &= ~DDS_PRESSED;
  ::SetCursor(GetReleaseCursor());
  HWND self = m_hWnd;
  // The armed bit stays set until the drop has been sent, since it is what tells a drag release
  // from a button-up with no press before it.
  if (m_bDragEnabled && (m_dwDragState & DDS_ARMED)) {
    if (CWnd* target = TargetAt(point)) {
      DropRecord record;
      PrepareRecord(record, nFlags);
      record.SendTo(target, DropObjectMessage());
      if (!IsWindow(self)) return;
    }
  }
  m_dwDragState &= ~DDS_ARMED;
  // The drop's handler may have given the capture to another window, and ReleaseCapture would take
  // it away from that one.
  if (GetCapture() == this) ReleaseCapture();
}

void CDragDropControl::OnLButtonDblClk(UINT, CPoint) {
  // Swallowed: a fast second click is no second press.
}

void CDragDropControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Auto-repeat sends further key-down messages while space is held; the flag lets only the first
  // one set the state and redraw.
  if (nChar == VK_SPACE && !(nFlags & kDragKeyWasDown)) {
    m_dwDragState |= DDS_PRESSED;
    RedrawNow();
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CDragDropControl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE) m_dwDragState &= ~DDS_PRESSED;
  CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CDragDropControl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  m_dwDragState |= DDS_FOCUS;
}

void CDragDropControl::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  m_dwDragState &= ~DDS_FOCUS;
}

LRESULT CDragDropControl::OnIsDropRecipient(WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<DropInfo*>(lParam);
  // An object that is no drop record (an older control's drag) cannot be
  // read, so this control cannot take it.
  if (!IsLiveDropInfo(info)) return 0;
  // The returned accept flag is not passed on: the answer only says that this window takes drops.
  // A parent that refuses shows it through hCursor.
  CheckDrop(static_cast<DWORD>(wParam), info);
  return DROP_RECIPIENT_ANSWER;
}

LRESULT CDragDropControl::OnDropObject(WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<DropInfo*>(lParam);
  // The list is checked here again because a drop can arrive without a question before it.
  if (IsLiveDropInfo(info)) AcceptDrop(static_cast<DWORD>(wParam), info);
  return 0;
}
