// CNX_AltrivonFrameGUI: the picture of an Altrivon frame's matrices, each
// a band of boards over the frame's height ("Matrix%d" hot spots of the
// hot-spot window), the configured or the detected ones. A tall frame
// (size code 5) shows each matrix as two rows of 16 columns.
#pragma once

#include <vector>

#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/core/String.h"

class CNX_AltrivonFrame;
class CNX_Matrix;
class CNX_MatrixManager;

class CNX_AltrivonFrameGUI : public CNX_HotSpotManager {
 public:
  // One board position of a matrix's band.
  struct Board {
    int nSlots = 1;
    CString label;
    bool bComplete = true;  // the label's port range is whole
    bool bEmpty = false;
    bool bOutput = false;
  };

  CNX_AltrivonFrameGUI();
  ~CNX_AltrivonFrameGUI() override;

  // Shows the configured matrices (bConfigured) or the detected ones and
  // rebuilds the hot spots.
  void SetFrame(CNX_AltrivonFrame* pFrame, BOOL bConfigured);
  CNX_AltrivonFrame* GetFrame() const { return m_pFrame; }
  void BuildHotSpots();
  // The board positions of a matrix, from the top.
  static std::vector<Board> BuildBoardList(const CNX_Matrix& matrix);

 protected:
  void OnPaint() override;
  // A matrix's hot spot reads as the picture shows it: the matrix, its
  // kind and its size.
  CString GetHotSpotReadingName(const CNX_HotSpot& hotSpot) override;

 private:
  int Height() const;
  double Right() const { return m_bTall ? 0.8 : 0.75; }
  void DrawSizeLabel(CDC& dc, double top, double bottom, const CNX_Matrix& matrix);
  void DrawMatrix(CDC& dc, double top, double bottom, const CNX_Matrix& matrix);
  void DrawTallMatrix(CDC& dc, const CNX_Matrix& matrix);

  CNX_AltrivonFrame* m_pFrame = nullptr;
  CNX_MatrixManager* m_pMatrices = nullptr;
  BOOL m_bConfigured = TRUE;
  bool m_bTall = false;
};
