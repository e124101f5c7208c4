// Frame windows: a top-level window with a menu bar, tool bars, a status
// bar with panes, accelerators, and a client area where the program's child
// windows live (and which it paints). Menu and tool bar commands arrive as
// WM_COMMAND; their enabled and checked states come from the update
// handlers (MapUpdateUI) when a menu opens and when the program is idle.
#pragma once

#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Wnd.h"

class CControlBar;

constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
constexpr UINT ID_INDICATOR_CAPS = 0xE700;
constexpr UINT ID_INDICATOR_NUM = 0xE701;
constexpr UINT ID_INDICATOR_SCRL = 0xE702;
constexpr UINT FWS_ADDTOTITLE = 0x00008000;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  static const CRect rectDefault;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, void* pContext = nullptr);
  // Menu, accelerators, icon and title (string nIDResource) of one
  // resource id.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                         void* pContext = nullptr);
  BOOL LoadAccelTable(UINT nIDResource);
  void SetAccelerators(const std::vector<ACCEL>& accels) { m_accels = accels; }
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // The status bar's message pane.
  void SetMessageText(LPCSTR lpszText);
  void SetMessageText(UINT nID);
  CWnd* GetMessageBar();
  void SetTitle(LPCSTR lpszTitle);
  CString GetTitle() const;
  // The program's title as LoadFrame read it from the resources (the first
  // part of the document string: the personality's title), empty for a
  // frame made otherwise. Boxes that carry the application's name show it.
  CString GetProgramTitle() const { return m_strProgramTitle; }
  // Applies the update handlers to the tool and status bars now.
  void UpdateControlBars();
  // The frame's tool or status bar with the control id (AFX_IDW_TOOLBAR,
  // AFX_IDW_STATUS_BAR), or null.
  CControlBar* GetControlBar(UINT nID) const;
  // Shows or hides a bar of the frame; the client area takes the room.
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  // The View menu's toggles (ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR: the
  // bars' own ids): shows the bar with the command's id when it is hidden
  // and hides it when it shows; TRUE when the frame has such a bar. Their
  // menu items carry the check mark while the bar shows.
  virtual BOOL OnBarCheck(UINT nID);

  BOOL m_bAutoMenuEnable = TRUE;
  // Frames made with new delete themselves when destroyed.
  BOOL m_bAutoDelete = TRUE;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
  void PostNcDestroy() override;
  QWidget* CreatePlainWidget(QWidget* parent, const CREATESTRUCT& cs) override;

 private:
  friend class CWnd;  // DrawMenuBar rebuilds the bar
  friend class CControlBar;
  friend class CToolBar;
  friend class CStatusBar;
  void BuildMenuBar();
  // The Qt bar that shows a tool or status bar of the frame.
  static QWidget* BarWidgetOf(const CControlBar* pBar);
  std::vector<ACCEL> m_accels;
  CMenu m_menu;
  CString m_strTitle;
  CString m_strProgramTitle;
  std::vector<CControlBar*> m_bars;
};

// Base of tool bars and status bars.
class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  CFrameWnd* m_pFrame = nullptr;
  // Runs the frame's update handlers for the bar's items.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
  // Whether the bar shows in its frame (when the frame itself shows).
  BOOL IsVisible() const;
  ~CControlBar() override;
};

constexpr UINT TBSTYLE_BUTTON = 0x0000;
constexpr UINT TBSTYLE_SEP = 0x0001;
constexpr UINT TBSTYLE_CHECK = 0x0002;
constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;
constexpr UINT TBBS_CHECKBOX = TBSTYLE_CHECK;
constexpr UINT TBBS_CHECKED = 0x0100;
constexpr UINT TBBS_DISABLED = 0x0400;
constexpr DWORD CBRS_TOP = 0x00002000;
constexpr DWORD CBRS_BOTTOM = 0x00008000;
constexpr DWORD CBRS_TOOLTIPS = 0x00000010;
constexpr DWORD CBRS_FLYBY = 0x00000020;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD TBSTYLE_FLAT = 0x0800;

// Buttons with pictures from a bitmap strip (16 x 15 each by default).
class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
  // The button ids of tool bar nIDResource and the bitmap of the same id.
  BOOL LoadToolBar(UINT nIDResource);
  BOOL LoadBitmap(UINT nIDResource);
  void SetSizes(SIZE sizeButton, SIZE sizeImage);
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  int GetCount() const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  BOOL SetButtonText(int nIndex, LPCSTR lpszText);
  CString GetButtonText(int nIndex) const;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
};

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
  // Pane ids; ID_SEPARATOR is the stretching message pane, others show
  // string id of the table.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  int GetCount() const;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
};

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;
