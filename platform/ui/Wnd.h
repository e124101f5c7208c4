// CWnd: a window of the user interface. Every CWnd is also a window of the
// message layer (CWindowBase): it has a handle in the suite's HWND space,
// other processes can post and send to it, and every message, whether it
// comes from Qt input, from a control's notification or from the message
// layer, goes through one WindowProc. WindowProc looks the message up in the
// class's table (CCmdTarget) and otherwise calls the virtual handler of its
// kind (OnPaint, OnLButtonDown, OnTimer, ...); the base handlers do the
// default processing (Default), which for a Qt control is Qt's own
// handling of the input event that produced the message.
//
// Controls report to their parent with WM_COMMAND (notification code in
// the high word of wParam) and WM_NOTIFY (NMHDR records), sent synchronously.
// The parent's OnCommand, OnNotify, OnDrawItem, OnMeasureItem and
// OnCtlColor first offer the message back to the child that raised it
// (OnChildNotify: message reflection), then route it through the table.
#pragma once

#include <functional>

#include "platform/core/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/UiTypes.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/WindowBase.h"

class CDC;
class CFont;
class CMenu;
class CRgn;
class CScrollBar;
class CDataExchange;
class CFrameWnd;
class QWidget;
struct WndState;
struct ACCITEM;

// nCtlColor of OnCtlColor.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// Window classes of the built-in controls (CreateEx and dialog templates).
#define WC_BUTTON "Button"
#define WC_STATIC "Static"
#define WC_EDIT "Edit"
#define WC_COMBOBOX "ComboBox"
#define WC_LISTBOX "ListBox"
#define WC_SCROLLBAR "ScrollBar"
#define WC_LISTVIEW "SysListView32"
#define WC_TREEVIEW "SysTreeView32"
#define WC_TABCONTROL "SysTabControl32"
#define WC_HEADER "SysHeader32"
#define WC_IPADDRESS "SysIPAddress32"
#define UPDOWN_CLASS "msctls_updown32"
#define PROGRESS_CLASS "msctls_progress32"
#define TRACKBAR_CLASS "msctls_trackbar32"
#define TOOLTIPS_CLASS "tooltips_class32"

// A registered window class of plain windows: style (CS_*), cursor,
// background brush and icon.
struct WNDCLASS {
  UINT style;
  void* lpfnWndProc;  // unused: the C++ class is the window procedure
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Registers a class of plain windows; FALSE when the name is taken.
BOOL AfxRegisterClass(const WNDCLASS* lpWndClass);
// A class name for plain windows with these attributes (made on first use).
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);

class CWnd : public CCmdTarget, public CWindowBase {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  ~CWnd() override;

  // The object of a handle of this process (a temporary wrapper, good for
  // sending and posting, for handles of other processes); null for 0.
  static CWnd* FromHandle(HWND hWnd);
  // The object of a handle of this process, or null.
  static CWnd* FromHandlePermanent(HWND hWnd);

  // ---- creation and destruction
  // lpszClassName: a built-in control class (WC_BUTTON, ...), a class
  // registered with AfxRegisterClass / AfxRegisterWndClass, or null for a
  // plain window. rect is in the parent's client coordinates for a child,
  // screen coordinates otherwise.
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, void* lpParam = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL DestroyWindow();
  // Called after the last message (WM_NCDESTROY); frames delete themselves here.
  virtual void PostNcDestroy();
  // Called when an object takes over an existing window (subclassing).
  virtual void PreSubclassWindow();
  // This object takes over the window of a handle (a control made by a
  // dialog template). The window gets a new handle, this object's.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();
  BOOL Attach(HWND hWndNew) { return SubclassWindow(hWndNew); }
  HWND Detach() { return UnsubclassWindow(); }

  // ---- messages
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The window class's default processing of a message.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled now.
  LRESULT Default();
  // Dispatches one message to the table and the virtual handlers; FALSE
  // when no handler took it (WindowProc then calls DefWindowProc).
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // A notification this control raised, offered back by its parent; TRUE
  // when the control handled it completely (the parent then stops).
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Input messages before they are dispatched, from the target window up
  // to its top-level window; TRUE swallows the message.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Owner-draw of a control, reached through reflection of WM_DRAWITEM etc.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
  // Reflected WM_CTLCOLOR*: a control's own colours; null leaves them to
  // the parent.
  virtual HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // ---- state
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  // TRUE while the object has a window.
  BOOL IsWindowCreated() const;

  // ---- relations
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* pOwnerWnd);
  CWnd* GetTopLevelParent() const;
  CWnd* GetParentOwner() const;
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  CWnd* GetDlgItem(int nID) const;
  void GetDlgItem(int nID, HWND* phWnd) const;
  // GW_CHILD, GW_HWNDNEXT, GW_HWNDPREV, GW_HWNDFIRST, GW_HWNDLAST, GW_OWNER;
  // children are ordered as they were created (the tab order).
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return GetWindow(nFlag); }
  CWnd* GetTopWindow() const { return GetWindow(GW_CHILD); }
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  BOOL IsChild(const CWnd* pWnd) const;

  // ---- text
  void SetWindowText(LPCSTR lpszString);
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int nID, LPCSTR lpszString);
  int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);

  // ---- font and icon
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const;

  // ---- showing and placing
  BOOL ShowWindow(int nCmdShow);
  BOOL EnableWindow(BOOL bEnable = TRUE);
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
  void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
  void BringWindowToTop();
  BOOL SetForegroundWindow();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  static CWnd* GetForegroundWindow() { return GetActiveWindow(); }
  // The window under a screen point (the deepest child), or null.
  static CWnd* WindowFromPoint(POINT point);
  CWnd* ChildWindowFromPoint(POINT point) const;
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  // ---- painting
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  // Paints the invalid part now (synchronously).
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void SetRedraw(BOOL bRedraw = TRUE);
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);
  CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
  void EndPaint(const PAINTSTRUCT* lpPaint);
  void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);

  // ---- focus, capture, mouse
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();

  // ---- timers (WM_TIMER through WindowProc, on the message layer's clock)
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // ---- the window's own scroll bars (WS_HSCROLL / WS_VSCROLL); a scroll
  // bar control answers the same calls with SB_CTL
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos(int nBar) const;
  void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
  BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
  int GetScrollLimit(int nBar);
  void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
  CScrollBar* GetScrollBarCtrl(int nBar) const;

  // ---- menus
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);
  // The window's system menu (kept as data: WM_SYSCOMMAND reaches the window
  // when code or a test sends it).
  CMenu* GetSystemMenu(BOOL bRevert) const;
  void DrawMenuBar();

  // ---- dialog data and boxes
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);
  // Enables and checks the controls of this window through the target's
  // update handlers.
  void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  // Tracks the mouse leaving this window (WM_MOUSELEAVE).
  BOOL TrackMouseLeave();

  // ---- assistive technology (platform/ui/Accessibility.h)
  // A window that draws its face or its items itself describes them:
  // CHILDID_SELF is the window, 1..GetAccessibleChildCount() the items it
  // draws. FALSE (the base) leaves the window to the layer's reading of
  // its kind; a window with items describes itself too.
  virtual BOOL GetAccessibleItem(int child, ACCITEM* item);
  virtual int GetAccessibleChildCount();
  // Assistive technology presses the window or an item: the base clicks
  // the middle of its rectangle, as a user would.
  virtual BOOL DoAccessibleDefaultAction(int child);

  // ---- help (F1)
  // F1 asks the window in front for its help. WM_HELP goes to the focused
  // window and passes up through its parents (an OnHelpInfo on the way may
  // answer) to its top-level window, whose default walks from the focus up
  // through the parents (control, page, dialog or sheet) and then the
  // owners, sending each WM_COMMANDHELP, until one answers nonzero having
  // opened its page (a sheet on the way asks its active page, as its Help
  // button does). So a dialog falls back to its owner's topic only when it
  // has none of its own, and the main frame's topic comes last.
  // A window that needs no handler of its own names its topic here: it then
  // answers WM_COMMANDHELP by opening the program's help at that topic
  // (CWinApp::HtmlHelp, HH_HELP_CONTEXT); a handler of WM_COMMANDHELP
  // still comes first. 0 (the default): no topic.
  void SetHelpTopic(UINT nTopic);
  UINT GetHelpTopic() const;
  // F1 as the user presses it in pFrom (the focused window when null):
  // TRUE when a window answered.
  static BOOL ShowHelpFor(CWnd* pFrom = nullptr);

  // ---- the Qt side (for the layer and the test harness)
  QWidget* GetWidget() const;
  QWidget* GetClientWidget() const;
  WndState* GetState() const { return m_pState; }

 protected:
  // ---- handlers: the base versions do the default processing
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual void OnDestroy();
  virtual void OnNcDestroy();
  virtual void OnClose();
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(CDC* pDC);
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnRButtonUp(UINT nFlags, CPoint point);
  virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnMButtonDown(UINT nFlags, CPoint point);
  virtual void OnMButtonUp(UINT nFlags, CPoint point);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  virtual void OnMouseLeave();
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual void OnSetFocus(CWnd* pOldWnd);
  virtual void OnKillFocus(CWnd* pNewWnd);
  virtual void OnShowWindow(BOOL bShow, UINT nStatus);
  virtual void OnEnable(BOOL bEnable);
  virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  // pScrollBar: the scroll bar or slider that scrolled (null for the
  // window's own bars); a slider arrives as this pointer type too.
  virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
  virtual void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
  virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  virtual BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
  virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  virtual void OnCaptureChanged(CWnd* pWnd);
  virtual void OnCancelMode();
  virtual void OnSysCommand(UINT nID, LPARAM lParam);
  virtual void OnInitMenu(CMenu* pMenu);
  virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  virtual void OnSysColorChange();
  virtual UINT OnGetDlgCode();
  virtual BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  // Builds the widget of a plain window; frames and dialogs build their own.
  virtual QWidget* CreatePlainWidget(QWidget* parent, const CREATESTRUCT& cs);

 private:
  friend struct WndState;
  friend class WndHook;
  WndState* m_pState;
};

// Free functions of the window system over handles of this process.
HWND GetFocus();
HWND SetFocus(HWND hWnd);
HWND GetCapture();
BOOL ReleaseCapture();
HWND SetCapture(HWND hWnd);
HWND GetParent(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL DestroyWindow(HWND hWnd);
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
HWND WindowFromPoint(POINT point);
int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y);
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
inline BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) { return TrackMouseEvent(lpEventTrack); }
// State of a key or mouse button (high bit set while held), from the input
// Qt last reported.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
// Finds a top-level window of this process by class name or title.
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);
