#include "editor/ui/framepages/NX_MatrixPartitionRGBGui.h"

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativePoint.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/framepages/PartitionDrawing.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace pd = partitiondrawing;



CNX_MatrixPartitionRGBGui::GridLayout CNX_MatrixPartitionRGBGui::ComputeGridLayout(int n) {
  struct Row {
    int upTo;
    GridLayout grid;
  };
  // A hundred components (the most a matrix holds) take the last row's
  // cells with a smaller gap down, so that ten rows fit.
  static const Row rows[] = {
      {9, {3, 0.24, 0.2, 0.05, 0.1, 2}},     {16, {4, 0.18, 0.15, 0.05, 0.1, 2}},
      {25, {5, 0.12, 0.1, 0.05, 0.1, 2}},    {30, {6, 0.12, 0.1, 0.03, 0.1, 2}},
      {35, {7, 0.1, 0.083, 0.03, 0.1, 1}},   {48, {8, 0.08, 0.066, 0.03, 0.1, 1}},
      {63, {9, 0.06, 0.05, 0.03, 0.1, 1}},   {70, {10, 0.06, 0.05, 0.03, 0.1, 0}},
      {77, {11, 0.06, 0.05, 0.02, 0.1, 0}},  {88, {11, 0.06, 0.05, 0.02, 0.08, 0}},
      {99, {11, 0.06, 0.05, 0.02, 0.06, 0}}, {100, {11, 0.06, 0.05, 0.02, 0.045, 0}},
  };
  for (const Row& row : rows)
    if (n <= row.upTo) return row.grid;
  return rows[sizeof rows / sizeof rows[0] - 1].grid;
}

void CNX_MatrixPartitionRGBGui::CellRect(int n, int nPosition, double& left, double& top, double& right,
                                         double& bottom) {
  const GridLayout g = ComputeGridLayout(n);
  const int row = nPosition / g.nColumns, column = nPosition % g.nColumns;
  const double x0 = n >= 7 ? 0.12 : 0.0;
  const double shift = row > 0 && n >= 4 && n <= 6 ? g.cellWidth / 2 : 0.0;
  left = x0 + shift + column * (g.cellWidth + g.gapAcross);
  top = row * (g.cellHeight + g.gapDown);
  right = left + g.cellWidth;
  bottom = top + g.cellHeight;
}

CNX_MatrixPartitionRGBGui::CNX_MatrixPartitionRGBGui() { SetPictureArea(CNX_RelativeRect(0.02, 0.02, 0.98, 0.98)); }

CNX_MatrixPartitionRGBGui::~CNX_MatrixPartitionRGBGui() = default;

void CNX_MatrixPartitionRGBGui::SetMatrix(CNX_Matrix* pMatrix) {
  m_pMatrix = pMatrix;
  BuildHotSpots();
  if (GetSafeHwnd()) {
    Invalidate();
    UpdateWindow();
  }
}

void CNX_MatrixPartitionRGBGui::BuildHotSpots() {
  const int selected = GetSelectedHotSpot() ? GetSelectedHotSpot()->GetId() : -1;
  RemoveAllHotSpots();
  if (!m_pMatrix) return;
  const int n = m_pMatrix->GetComponentCount();
  for (int k = 0; k < n; ++k) {
    double l, t, r, b;
    CellRect(n, k, l, t, r, b);
    auto* spot = new CNX_HotSpot;
    spot->SetName(m_pMatrix->GetComponent(k)->GetName());
    spot->SetCursorId(pd::kCursorId);
    spot->SetRect(CNX_RelativeRect(l, t, r, b));
    GetHotSpotList().AddHotSpot(spot);
  }
  if (selected >= 0) SelectHotSpotById(selected, TRUE, TRUE);
}

void CNX_MatrixPartitionRGBGui::RenameSelected(LPCTSTR lpszName) {
  if (CNX_HotSpot* spot = GetSelectedHotSpot()) spot->SetName(lpszName);
}

void CNX_MatrixPartitionRGBGui::DrawWire(CDC& dc, const CPoint* points, int nCount, int nLineWidth) {
  CPen pen(PS_SOLID, nLineWidth, pd::kBlack);
  CPen* old = dc.SelectObject(&pen);
  dc.Polyline(points, nCount);
  const CPoint end = points[nCount - 1];
  const CPoint head[] = {{end.x, end.y + 2}, {end.x - 2, end.y + 2}, {end.x, end.y - 2},
                         {end.x + 2, end.y + 2}, {end.x, end.y + 2}};
  dc.Polyline(head, 5);
  dc.SelectObject(old);
}

void CNX_MatrixPartitionRGBGui::DrawSmallLayout(CDC& dc, const GridLayout& g) {
  CRect bus;
  RelativeToClientRect(CNX_RelativeRect(0, 0.6, 0.6, 1.0), bus);
  pd::DrawFramedFill(dc, bus, pd::kGrey);
  const int n = m_pMatrix->GetComponentCount();
  const double W = g.cellWidth;
  for (int k = 0; k < n; ++k) {
    double l, t, r, b;
    CellRect(n, k, l, t, r, b);
    const int j = k % g.nColumns;
    const double s = k >= g.nColumns ? W / 2 : 0.0;
    const double x = W / 10 + 0.025 * j + s;
    const double y = b + W / 10 + 0.025 * j;
    CPoint p[4];
    RelativeToClientPoint(CNX_RelativePoint(x, 0.6), p[0]);
    RelativeToClientPoint(CNX_RelativePoint(x, y), p[1]);
    RelativeToClientPoint(CNX_RelativePoint(l + W / 10, y), p[2]);
    RelativeToClientPoint(CNX_RelativePoint(l + W / 10, b), p[3]);
    DrawWire(dc, p, 4, g.nLineWidth);
  }
}

void CNX_MatrixPartitionRGBGui::DrawLargeLayout(CDC& dc, const GridLayout& g) {
  CRect bar;
  RelativeToClientRect(CNX_RelativeRect(0, 0, 0.05, 1.0), bar);
  pd::DrawFramedFill(dc, bar, pd::kGrey);
  const int n = m_pMatrix->GetComponentCount();
  for (int k = 0; k < n; ++k) {
    double l, t, r, b;
    CellRect(n, k, l, t, r, b);
    const int j = k % g.nColumns;
    const double y = b + 0.005 * (g.nLineWidth + 1) * j + 0.015;
    CPoint p[3];
    RelativeToClientPoint(CNX_RelativePoint(0.05, y), p[0]);
    RelativeToClientPoint(CNX_RelativePoint(l + g.cellWidth / 5, y), p[1]);
    RelativeToClientPoint(CNX_RelativePoint(l + g.cellWidth / 5, b), p[2]);
    DrawWire(dc, p, 3, g.nLineWidth);
  }
}

void CNX_MatrixPartitionRGBGui::OnPaint() {
  PaintBuffered([this](CDC& dc) { DrawGrid(dc); });
}

void CNX_MatrixPartitionRGBGui::DrawGrid(CDC& dc) {
  DrawBackground(&dc);
  if (m_pMatrix && m_pMatrix->GetComponentCount() > 0) {
    const int n = m_pMatrix->GetComponentCount();
    const GridLayout g = ComputeGridLayout(n);
    if (n <= 6) DrawSmallLayout(dc, g);
    else DrawLargeLayout(dc, g);
    for (int k = 0; k < n; ++k) {
      double l, t, r, b;
      CellRect(n, k, l, t, r, b);
      CRect cell;
      RelativeToClientRect(CNX_RelativeRect(l, t, r, b), cell);
      pd::DrawComponentBlock(dc, cell, *m_pMatrix->GetComponent(k), k);
    }
  }
  DrawSelection(&dc);
}
