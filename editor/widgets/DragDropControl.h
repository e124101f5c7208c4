// CDragDropControl: the base of the editor's controls that can be dragged
// onto other controls and can take such drops. The drag is a plain mouse
// capture inside one program; the control decides nothing about a drop
// itself but asks its parent through the registered drop messages, so one
// dialog decides for all of its buttons.
#pragma once

#include "platform/ui/Wnd.h"

// The object a drop question or a drop carries. The source clears it,
// fills the source fields and the key state; the target fills its column
// and item; the target's parent sets the accept flag and the cursor.
struct DropInfo {
  LONG nSourceID;
  LONG nSourceColumn;
  LONG nSourceItem;
  LONG nTargetColumn;
  LONG nTargetItem;
  LONG bAccept;
  HCURSOR hCursor;  // null: the default drop cursor
  LONG nListWord1;
  LONG nListWord2;
  LONG nKeyState;   // MK_* flags of the mouse message behind the question
};

// What a source's parent may change before the question or drop goes out.
struct DropRequest {
  DropInfo* pObject;  // sent as lParam
  DWORD nParam;       // sent as wParam
};

// The record a drag source builds on its stack for every question and
// every drop: the request and the object it points to at first.
struct DropRecord {
  DropRequest request;
  DropInfo info;

  // Cleared, the object pointing at the embedded info, the parameter the
  // source's identifier.
  void Reset(DWORD nSourceID);
  // Sends message to the target with the request's parameter and object.
  // Only records sent this way are read by a target: a pointer that did not
  // come from a live record is never dereferenced.
  LRESULT SendTo(CWnd* pTarget, UINT message);
};

// TRUE while pInfo is the object of a question or drop being sent.
BOOL IsLiveDropInfo(const DropInfo* pInfo);

// The registered messages of the drop protocol, registered on first use.
UINT DescribeDropObjectMessage();  // "RTTE_DescribeDropObject"
UINT IsDropRecipientMessage();     // "RTTE_IsDropRecipient"
UINT CheckDropObjectMessage();     // "RTTE_CheckDropObject"
UINT DropObjectMessage();          // "RTTE_DropObject"
UINT AcceptDropObjectMessage();    // "RTTE_AcceptDropObject"

// The answer of every window that takes drops to "RTTE_IsDropRecipient".
constexpr LRESULT DROP_RECIPIENT_ANSWER = 10;

// A control that is a drag source (when enabled) and always a drop target.
class CDragDropControl : public CWnd {
  DECLARE_DYNAMIC(CDragDropControl)
 public:
  // Bits of the drag state word; bit 0 is left to derived classes.
  static constexpr DWORD DDS_PRESSED = 0x2;
  static constexpr DWORD DDS_ARMED = 0x4;
  static constexpr DWORD DDS_FOCUS = 0x8;

  CDragDropControl();
  ~CDragDropControl() override;

  // A plain child window (lpszClassName null: the plain window class).
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext = nullptr) override;

  // Dragging is on for mode 1 and off for any other mode.
  void EnableDrag(int nMode);
  BOOL IsDragEnabled() const { return m_bDragEnabled; }
  DWORD GetDragState() const { return m_dwDragState; }

  // The cursors of every control of the class.
  static void SetDropCursor(HCURSOR hCursor);
  static void SetNoDropCursor(HCURSOR hCursor);
  static HCURSOR GetDropCursor();
  static HCURSOR GetNoDropCursor();
  static HCURSOR GetReleaseCursor();

  // Lets the parent change what is about to be sent.
  virtual void DescribeDrop(DWORD* pParam, DropRequest* pRequest);
  // A drop arrived: the parent performs it. Returns 1.
  virtual int AcceptDrop(DWORD nParam, DropInfo* pInfo);
  // A drop is being considered: the parent decides. Returns the accept flag.
  virtual int CheckDrop(DWORD nParam, DropInfo* pInfo);

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;

  LRESULT OnIsDropRecipient(WPARAM wParam, LPARAM lParam);
  LRESULT OnDropObject(WPARAM wParam, LPARAM lParam);

  DWORD m_dwDragState = 0;
  BOOL m_bDragEnabled = FALSE;

 private:
  // The window under a client point, null when it is this control.
  CWnd* TargetAt(CPoint point) const;
  // Builds the record for a question or drop at the mouse key state.
  void PrepareRecord(DropRecord& record, UINT nKeyState);
  void RedrawNow();
};
