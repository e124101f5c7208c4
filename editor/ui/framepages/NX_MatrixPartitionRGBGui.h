// CNX_MatrixPartitionRGBGui: the RGB/Stereo partition editor: the matrix's
// components as cells fed from a common bus, one hot spot per cell; a click
// chooses the component. Up to six cells hang under a bus block, more sit
// beside a bus bar.
#pragma once

#include "editor/ui/framepages/NX_MatrixPartitionGuiBase.h"

class CNX_Matrix;

class CNX_MatrixPartitionRGBGui : public CNX_MatrixPartitionGuiBase {
 public:
  // The cell grid of a component count (fractions of the picture area).
  struct GridLayout {
    int nColumns = 3;
    double cellWidth = 0.24;
    double cellHeight = 0.2;
    double gapAcross = 0.05;
    double gapDown = 0.1;
    int nLineWidth = 2;
  };
  static GridLayout ComputeGridLayout(int nComponents);
  // The cell of the component at a position (fractions of the picture area).
  static void CellRect(int nComponents, int nPosition, double& left, double& top, double& right, double& bottom);

  CNX_MatrixPartitionRGBGui();
  ~CNX_MatrixPartitionRGBGui() override;

  void SetMatrix(CNX_Matrix* pMatrix);
  void BuildHotSpots();
  void RenameSelected(LPCTSTR lpszName);

 protected:
  void OnPaint() override;

 private:
  void DrawGrid(CDC& dc);
  void DrawSmallLayout(CDC& dc, const GridLayout& grid);
  void DrawLargeLayout(CDC& dc, const GridLayout& grid);
  void DrawWire(CDC& dc, const CPoint* points, int nCount, int nLineWidth);

};
