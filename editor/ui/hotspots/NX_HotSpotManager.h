// CNX_HotSpotManager: a child window that shows a background picture with
// clickable hot spots on it. Outside edit mode it tells its parent what the
// mouse does over the hot spots, asks the parent for tool-tip texts, shows
// each hot spot's cursor and frames the selected one. In edit mode the user
// moves and resizes the hot spots and the picture area with a rectangle
// tracker and adds, edits and deletes hot spots from a context menu. The
// device pictures of the editor derive from it: they fill the list in code,
// react to the notifications and draw their marks on the paint notification.
//
// Geometry: a hot spot's area is fractions of the picture area, the picture
// area fractions of the client rectangle; a fraction f of an extent e is the
// pixel offset (int)(f * e + 0.5).
//
// Notifications go to the parent with wParam = this window's control ID and
// lParam = the address of a record that lives only for the call:
//   1524 mouse move, 1525 left button down, 1526 double click over a hot
//        spot whose notify switch is on (HotSpotMouseRecord);
//   1529 a selectable hot spot became the selection (HotSpotSelectRecord);
//   1530 the tool-tip text of a hot spot (HotSpotToolTipRecord): the parent
//        puts a text of at most nMaxLength bytes, allocated with malloc, in
//        pszText; the window shows it and frees it; none switches the tip off;
//   1531 a paint has finished (HotSpotPaintRecord), also in edit mode.
//
// Stored record: CNX_HotSpotWindowRecord; the picture is loaded from the
// path it holds.
#pragma once

#include <memory>

#include "editor/model/panels/NX_HotSpotList.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "platform/core/String.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/Wnd.h"

class CArchive;
class CDC;
class CNX_DIBitmap;
class CNX_HotSpot;
class CNX_RelativePoint;
class CToolTipCtrl;

struct HotSpotMouseRecord {
  char szName[51];
  WORD wUnused;
  int x;
  int y;
};

struct HotSpotSelectRecord {
  char szName[51];
  int nId;
  int x;
  int y;
};

struct HotSpotToolTipRecord {
  char szName[51];
  int nMaxLength;
  char* pszText;
};

// A parent's answer to the tool-tip request (1530): a copy of the text,
// allocated with malloc and cut to the record's length, in pszText.
void AnswerHotSpotToolTip(HotSpotToolTipRecord* pRecord, const char* lpszText);

struct HotSpotPaintRecord {
  int left;
  int top;
  int right;
  int bottom;
  CDC* pDC;
};

class CNX_HotSpotManager : public CWnd {
  DECLARE_SERIAL(CNX_HotSpotManager)
 public:
  enum : UINT {
    WM_HOTSPOT_MOUSEMOVE = 1524,
    WM_HOTSPOT_LBUTTONDOWN = 1525,
    WM_HOTSPOT_LBUTTONDBLCLK = 1526,
    WM_HOTSPOT_SELECTED = 1529,
    WM_HOTSPOT_TOOLTIP = 1530,
    WM_HOTSPOT_PAINTED = 1531,
  };
  enum : UINT { ID_ADD_HOTSPOT = 1532, ID_DELETE_HOTSPOT = 1533, ID_EDIT_HOTSPOT = 1534, ID_SET_BACKGROUND = 1535 };
  static constexpr int kToolTipLength = 100;
  // Pixels between a hot spot and the tracker that frames it, and the
  // margins of the redraws around tracked rectangles.
  static constexpr int kTrackerInset = 5;
  static constexpr int kTrackerRedraw = 7;

  CNX_HotSpotManager();
  ~CNX_HotSpotManager() override;
  CNX_HotSpotManager(const CNX_HotSpotManager&) = delete;

  void Serialize(CArchive& ar) override;
  // Holds copies of the other window's hot spots and its own copy of the
  // picture, and takes over its settings and state.
  virtual CNX_HotSpotManager& operator=(const CNX_HotSpotManager& other);
  virtual BOOL operator==(const CNX_HotSpotManager& other) const;
  virtual BOOL operator!=(const CNX_HotSpotManager& other) const { return !(*this == other); }

  // A new tool-tip control for the whole client area; then shows the window.
  void ResetToolTips(int nCmdShow);
  // Stores the path and loads the picture; FALSE when it did not load (the
  // area then stays button-face coloured).
  BOOL SetBackgroundImage(LPCTSTR lpszPath);
  const CString& GetBackgroundPath() const { return m_strPath; }
  BOOL HasBackgroundPicture() const;
  void SetEditMode(BOOL bOn) { m_bEditMode = bOn ? TRUE : FALSE; }
  BOOL IsEditMode() const { return m_bEditMode; }
  void SetSelectionColor(COLORREF color) { m_crSelection = color; }
  void SetSelectionPenWidth(int nWidth) { m_nPenWidth = nWidth; }
  void SetSelectionMargin(int nMargin) { m_nMargin = nMargin; }
  void SetPaintNotify(BOOL bOn) { m_bPaintNotify = bOn ? TRUE : FALSE; }
  void SetPictureArea(const CNX_RelativeRect& area) { m_area = area; }
  const CNX_RelativeRect& GetPictureArea() const { return m_area; }

  void SelectHotSpotByName(LPCTSTR lpszName, BOOL bSelect, BOOL bRedraw);
  void SelectHotSpotById(int nId, BOOL bSelect, BOOL bRedraw);
  CNX_HotSpot* GetSelectedHotSpot() const { return m_pSelected; }
  CNX_HotSpot* GetHoveredHotSpot() const { return m_pHovered; }
  CNX_HotSpotList& GetHotSpotList() { return m_list; }
  // Empties the list, first letting go of the selected and the hovered hot
  // spot (the selection's frame is wiped), so that no pointer outlives its
  // hot spot. Pictures that rebuild their hot spots call this.
  void RemoveAllHotSpots();
  const CNX_HotSpotList& GetHotSpotList() const { return m_list; }
  // What the edit-mode tracker frames, in client pixels.
  const CRect& GetTrackedRect() const { return m_rcTracked; }
  // The text the tool tip shows (empty while it is off).
  CString GetToolTipText() const;
  BOOL IsToolTipActive() const { return m_bTipActive; }

  // Conversions between fractions and client pixels.
  void RelativeToClientRect(const CNX_RelativeRect& rel, CRect& rc) const;
  void RelativeToClientPoint(const CNX_RelativePoint& rel, CPoint& pt) const;
  void ClientToRelativeRect(const CRect& rc, CNX_RelativeRect& rel) const;
  void ClientToRelativePoint(const CPoint& pt, CNX_RelativePoint& rel) const;
  void WindowFractionsToClient(const CNX_RelativeRect& rel, CRect& rc) const;
  void ClientToWindowFractions(const CRect& rc, CNX_RelativeRect& rel) const;
  void WindowFractionsToClientPoint(const CNX_RelativePoint& rel, CPoint& pt) const;
  void ClientPointToWindowFractions(const CPoint& pt, CNX_RelativePoint& rel) const;
  // The integer part of f * e + 0.5.
  static int Scale(double f, int e);

  void DrawBackground(CDC* pDC);
  void DrawHotSpotOutlines(CDC* pDC);
  void DrawSelection(CDC* pDC);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Read as a picture whose hot spots are its items, each named by its
  // name, with the tool tip the parent gives as its description.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;
  int GetAccessibleChildCount() override;
  // A reader's press on a hot spot is a click on it.
  BOOL DoAccessibleDefaultAction(int child) override;
  // The hot spot the keyboard is on (its list position), -1 for none.
  int GetFocusedHotSpot() const;

 protected:
  // What a reader hears for a hot spot: its name, unless the picture
  // knows what it shows better (a name made to find it by is not one).
  virtual CString GetHotSpotReadingName(const CNX_HotSpot& hotSpot);
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The picture is a tab stop: the keyboard walks its hot spots.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;

  // The hot spots; subclasses fill it with AddHotSpot and clear it with RemoveAll.
  CNX_HotSpotList m_list;

 private:
  void OnAddHotSpot();
  void OnEditHotSpot();
  void OnDeleteHotSpot();
  void OnSetBackgroundImage();
  // The hot spot's pixel rectangle.
  CRect PixelsOf(const CNX_HotSpot& hotSpot) const;
  CRect AreaPixels() const;
  void Redraw(CRect rc, int nGrow, BOOL bErase);
  // Whether a hot spot other than pExcept has the name.
  BOOL IsNameTaken(const CString& name, const CNX_HotSpot* pExcept) const;
  void Notify(UINT message, const CNX_HotSpot& hotSpot, CPoint point);
  // Asks the parent (1530); empty when it gave none.
  CString AskToolTip(const CNX_HotSpot& hotSpot);
  void ToolTipOn(CPoint point, const CString& text);
  void ToolTipOff();
  void Select(CNX_HotSpot* pHotSpot, BOOL bRedraw);
  int PositionOf(const CNX_HotSpot* pHotSpot) const;
  // What a click on a hot spot does outside edit mode, from the mouse,
  // the keyboard or a reader.
  void Click(CNX_HotSpot* pHotSpot, CPoint point);
  void PickHotSpot(CNX_HotSpot* pHotSpot, CPoint point);
  // Keys of the keyboard's walk: arrows, Home and End, Tab and Shift+Tab
  // move between the hot spots (Tab leaves the picture past either end),
  // Enter and Space click the one the keyboard is on. TRUE when taken.
  BOOL WalkKey(UINT nKey);
  void FocusHotSpot(int nPosition);
  void DrawKeyboardFocus(CDC* pDC);

  BOOL m_bEditMode = FALSE;
  // The keyboard's hot spot by list position (the list may be emptied
  // under it), -1 for none.
  int m_nFocus = -1;
  CRect m_rcClient;
  CNX_HotSpot* m_pSelected = nullptr;
  CNX_HotSpot* m_pHovered = nullptr;
  BOOL m_bPaintNotify = FALSE;
  CString m_strPath;
  std::unique_ptr<CNX_DIBitmap> m_pPicture;
  CNX_RelativeRect m_area;
  COLORREF m_crSelection = 0;
  int m_nPenWidth = 1;
  int m_nMargin = 0;
  CRectTracker m_tracker;
  CRect m_rcTracked;
  CPoint m_ptLastRight;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  BOOL m_bTipActive = FALSE;
  CPoint m_ptTip;
  BOOL m_bTipsEnabled = FALSE;
  CString m_strTip;
};
