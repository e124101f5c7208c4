/*
 * Turns a cell of a grid into real mouse and keyboard input. The click helpers ask the grid for
 * the window that shows the cell, aim at the middle of its visible part, and drain pending UI work
 * so that a test can check the result at once. Typed text goes to the grid's current editor, and
 * colours are read from a fresh grab of the window.
 */
#include "editor/ui/logicaldb/tests/LogicalGridTestSupport.h"

#include <QImage>

#include <algorithm>

#include "platform/ui/UGArea.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/testing/UiHarness.h"

namespace gridtest {

bool RecordingSheet::Saw(const std::string& call) const {
  // The whole entry has to match: "categories" alone does not find "categories 3".
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

CWnd* CellWindow(CUGCtrl& grid, int col, long row) { return grid.GetCellWindow(col, row); }

CPoint CellCentre(CUGCtrl& grid, int col, long row) {
  CRect rc;
  grid.GetCellRect(col, row, &rc);
  CRect area;
  CellWindow(grid, col, row)->GetClientRect(&area);
  // A block partly off screen: the centre of what shows.
  rc.IntersectRect(&rc, &area);
  return rc.CenterPoint();
}

void ClickCell(CUGCtrl& grid, int col, long row) {
  uitest::ClickAt(CellWindow(grid, col, row), CellCentre(grid, col, row));
  uitest::Drain();
}

void RightClickCell(CUGCtrl& grid, int col, long row) {
  uitest::ClickAt(CellWindow(grid, col, row), CellCentre(grid, col, row), uitest::Button::Right);
  uitest::Drain();
}

void DoubleClickCell(CUGCtrl& grid, int col, long row) {
  uitest::DoubleClickAt(CellWindow(grid, col, row), CellCentre(grid, col, row));
  uitest::Drain();
}

void TypeAndEnter(CUGCtrl& grid, const char* text) {
  CWnd* edit = grid.GetEditClass();
  uitest::Type(edit, text);
  uitest::Key(edit, VK_RETURN);
  uitest::Drain();
}

COLORREF PixelAt(CWnd& area, CPoint point) {
  const QImage img = uitest::Grab(area);
  const QRgb c = img.pixel(point.x, point.y);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

}  // namespace gridtest
