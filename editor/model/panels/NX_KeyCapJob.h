// CNX_KeyCapJob: what a panel's key-cap layout (CControlPanel::PrintKeyCaps)
// asks of the print job that runs it: the drawing services of a page, the
// abort test between keys, the job's key-cap texts, the hard-panel font
// and the key colours. The print job of the panel windows implements it.
//
// Page units: 0.001 inch with the origin at the bottom-left corner of the
// printable area; y grows upwards, so a cell's top is its larger y.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/Geometry.h"

class CDC;
class CNX_ButtonColor;
class CNX_KeyCapText;

class CNX_KeyCapJob {
 public:
  // A key cap is 390 units square; layouts fit their legends 10 units inside it.
  static constexpr int kCapSize = 390;
  static constexpr int kLegendInset = 10;
  static constexpr int kStartHeight = 400;

  virtual ~CNX_KeyCapJob() = default;

  // Handles the waiting window messages (so that Abort can be pressed) and
  // answers whether the job was aborted.
  virtual BOOL IsAborted() = 0;
  // The legends of the job's current panel.
  virtual CNX_KeyCapText* GetKeyCapText() = 0;
  // The editor's hard-panel font; FALSE leaves the description as it was.
  virtual BOOL GetHardPanelFont(LOGFONT& lf) const = 0;
  // The key and text colours of the key functions; nullptr for none.
  virtual const CNX_ButtonColor* GetButtonColors() const = 0;

  // The page's title band, 6 inches wide and 0.4 inch high, its top 7.25
  // inches up, in the largest hard-panel font that fits.
  void DrawPanelTitle(CDC* pDC, LPCTSTR lpszText);
  // A key cap: the square with its corners cut at 45 degrees by 15% of its
  // width (rounded up), drawn with the current pen and brush.
  static void DrawKeyOutline(CDC* pDC, const CRect& rc);
  // The text (lines split by CR LF) centred as a block in the rectangle.
  static void DrawCenteredText(CDC* pDC, const CRect& rc, LPCTSTR lpszText);
  // The corner cut of a key cap of the width.
  static int CornerCut(int nWidth);
  // The fit rectangle of one key cap's legend.
  static CRect LegendRect();
};

// Places key caps on a page: a cursor at a cell's top-left corner that
// moves by steps (x to the right, y upwards).
class CNX_KeyCapCursor {
 public:
  CNX_KeyCapCursor(int x, int y) : m_x(x), m_y(y) {}
  void Move(int dx, int dy) {
    m_x += dx;
    m_y += dy;
  }
  void MoveTo(int x, int y) {
    m_x = x;
    m_y = y;
  }
  int X() const { return m_x; }
  int Y() const { return m_y; }
  // The 390-unit cell at the cursor: top above bottom.
  CRect Cell() const { return CRect(m_x, m_y, m_x + CNX_KeyCapJob::kCapSize, m_y - CNX_KeyCapJob::kCapSize); }

 private:
  int m_x;
  int m_y;
};
