// CStravelMatrixContiguousGUI: the slot-map picture of a Stravel matrix
// divided into partitions. Inputs run across, outputs down; each partition
// is a coloured block (a hot spot) whose width is its share of the inputs
// and whose height its share of the outputs. Dragging a side of the
// selected block moves one entry per step between neighbouring partitions
// or from the matrix's free entries; a partition keeps at least 2 inputs
// and 1 output. After every release the parent gets kPartitionNotify with
// a StravelPartitionPick.
//
// The two shared-input pictures derive from it: their blocks start at the
// partition's lowest input, and their input sides grow and shrink the
// partition over the matrix's input list instead of trading with
// neighbours.
#pragma once

#include <memory>

#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/core/String.h"

class CMatrixDisplayInfo;
class CMatrixListCtrl;
class CToolTipCtrl;

// What the picture tells its parent after a release (valid for the call).
struct StravelPartitionPick {
  char szName[101];
  int nId;
  int x;
  int y;
};

class CStravelMatrixContiguousGUI : public CNX_HotSpotManager {
 public:
  static constexpr UINT kPartitionNotify = 1525;
  static constexpr int kCursorId = 102;
  static constexpr int kHandle = 6;
  // Drag zones; kZoneNone is off every handle.
  enum Zone { kZoneBottom = 0, kZoneLeft, kZoneRight, kZoneTop, kZoneBottomRight, kZoneBottomLeft, kZoneTopLeft,
              kZoneTopRight, kZoneNone };

  CStravelMatrixContiguousGUI();
  ~CStravelMatrixContiguousGUI() override;

  // The dialog's partition list and the matrix; the hot spots are rebuilt
  // and the whole window redrawn.
  void SetPartitions(CMatrixListCtrl* pList, CMatrixDisplayInfo* pMatrix);
  void BuildHotSpots();
  // A new size tip, then shows or hides the window.
  void ResetToolTips(int nCmdShow);
  // The size tip's text while it shows, else empty.
  const CString& GetDragTip() const { return m_strTip; }
  // The block of the partition, in client pixels.
  CRect BlockPixels(int nPartition) const;
  // Which handle of the selected block the point is on.
  int HitTestHandles(CPoint point);

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  // Tells the parent which block was double-clicked: its number (from 1)
  // and name.
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  // The block's left fraction of a partition, given the running sum.
  virtual double BlockLeft(const CMatrixDisplayInfo& partition, double running) const;
  virtual bool HandleShown(int nZone) const;
  virtual bool DragInputs(int nZone, int nPartition, CPoint point, int nStep);
  virtual bool DragOutputs(int nZone, int nPartition, CPoint point, int nStep);
  virtual int NumberFontWidth(const CRect& block) const;
  virtual int NumberFontHeight(const CRect& block) const;
  virtual bool FillsPickId() const { return true; }

  int PartitionCount() const;
  CMatrixDisplayInfo* Partition(int nIndex) const;
  int SelectedPartition() const;
  bool DragRightSide(int nPartition, CPoint point, int nStep);
  bool DragLeftSide(int nPartition, CPoint point, int nStep);
  bool DragBottomSide(int nPartition, CPoint point, int nStep);
  bool DragTopSide(int nPartition, CPoint point, int nStep);
  // The first entry of the matrix that no partition holds: true with it.
  bool FindFreeInput(int& nPort, int& nBoard) const;
  bool FindFreeOutput(int& nPort, int& nBoard) const;
  int InputTotal() const;
  int OutputTotal() const;
  void ShowDragTip(LPCTSTR lpszText, CPoint point);

  CMatrixListCtrl* m_pList = nullptr;
  CMatrixDisplayInfo* m_pMatrix = nullptr;
  int m_nZone = kZoneNone;
  CPoint m_anchor;
  BOOL m_bDragged = FALSE;
  int m_nMinInputs = 2;
  int m_nMinOutputs = 1;
  std::unique_ptr<CToolTipCtrl> m_pTip;
  CPoint m_tipAt;
  BOOL m_bTipShown = FALSE;
  BOOL m_bTipCreated = FALSE;
  BOOL m_bEditing = TRUE;
  CString m_strTip;

 private:
  void DrawPartition(CDC& dc, const CRect& block, int nNumber, const CMatrixDisplayInfo& partition) const;
  void DrawHandles(CDC& dc, const CRect& block) const;
  static CRect HandleRect(const CRect& block, int nZone);
};
