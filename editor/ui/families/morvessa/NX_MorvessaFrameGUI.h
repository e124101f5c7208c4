// CNX_MorvessaFrameGUI: the picture of a Morvessa frame's matrices, each a
// block of input and output halves stacked by frame slot, with its size and
// module option beside it ("Matrix%d" hot spots of the hot-spot window and,
// on the detected-matrix page, a "Frame Settings" area). Stereo-audio
// matrices that share their first slot split the slot's width between
// their hot spots unless the full-width flag is set.
#pragma once

#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/core/String.h"

class CNX_Matrix;
class CNX_MatrixManager;
class CNX_RelativeRect;
class CNX_RouterFrame;

class CNX_MorvessaFrameGUI : public CNX_HotSpotManager {
 public:
  // What one matrix block is drawn from; refilled before each block.
  struct BlockRecord {
    int nBoards = 0;
    char szInput[21] = {};
    char szOutput[21] = {};
    int nSinglePart = 0;
    int nValue1 = 0;
    int nValue2 = 0;
  };
  static constexpr int kBlockRecords = 9;
  static constexpr int kStereoAudio = 10;

  CNX_MorvessaFrameGUI();
  ~CNX_MorvessaFrameGUI() override;

  // Shows the configured matrices (bConfigured) or the detected ones and
  // rebuilds the hot spots without the frame-settings area. The frame stays
  // the caller's and must outlive the picture.
  void SetFrame(CNX_RouterFrame* pFrame, BOOL bConfigured);
  CNX_RouterFrame* GetFrame() const { return m_pFrame; }
  // Rebuilds the hot spots (with "Frame Settings" when asked) and selects
  // the one selected before by its name.
  void BuildHotSpots(BOOL bFrameSettings);
  void ClearBlockRecords();
  void SetFullWidthStereo(BOOL bOn) { m_bFullWidth = bOn ? TRUE : FALSE; }
  BOOL IsFullWidthStereo() const { return m_bFullWidth; }
  // The label of a module option drawn on a block; empty for none.
  static CString GetModuleOptionLabel(int nModuleOption);

 protected:
  void OnPaint() override;

 private:
  int Height() const;
  // The matrix's band over the frame's height: its first slot down by its
  // boards.
  void MatrixBand(const CNX_Matrix& matrix, double& top, double& bottom) const;
  void DrawBlock(CDC& dc, const CNX_Matrix& matrix, double top, double bottom);

  CNX_RouterFrame* m_pFrame = nullptr;
  CNX_MatrixManager* m_pMatrices = nullptr;
  BOOL m_bConfigured = TRUE;
  BOOL m_bFullWidth = FALSE;
  BlockRecord m_blocks[kBlockRecords];
};
