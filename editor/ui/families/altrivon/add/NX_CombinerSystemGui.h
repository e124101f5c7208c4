// CNX_CombinerSystemGui: the picture of one Altrivon combiner system: its
// primary frames in rows and columns with the source-range labels and feed
// lines, the combiner frames stacked at the right and one coloured line
// from each primary-frame output port to the combiner frame that takes it.
// Every drawn frame is a hot spot titled with its name, frame ID and size
// and identified by its frame ID. The picture only reads the system.
//
// Positions are fractions of the picture area (0.02 .. 0.98 of the client
// rectangle), with s the frame size, p = 1.1 s the pitch. A frame-list
// entry that is missing, or a frame without a first matrix or component,
// is drawn as an empty square without label or hot spot.
//
// Stored record: w16 1 | the system's record | the hot-spot window record;
// another first word reads nothing further.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/hotspots/NX_HotSpotManager.h"

class CNX_AltrivonCombinerSystem;
class CNX_AltrivonFrame;
class CNX_AltrivonManager;

class CNX_CombinerSystemGui : public CNX_HotSpotManager {
 public:
  static constexpr WORD kSchema = 1;
  static constexpr int kCursorId = 102;
  static constexpr int kColourCount = 19;
  static constexpr int kPortLists = 5;
  static constexpr int kMaxPorts = 150;
  static constexpr const char* kFramePicture = "altrivon.bmp";
  static constexpr const char* kDividerPicture = "divider.bmp";

  CNX_CombinerSystemGui();
  ~CNX_CombinerSystemGui() override;

  // The base's hot spots and settings, then the other's system copied into
  // the one this picture shows (when both have one).
  virtual CNX_CombinerSystemGui& Copy(const CNX_CombinerSystemGui& other);
  virtual BOOL IsEqual(const CNX_CombinerSystemGui& other) const;
  virtual BOOL IsNotEqual(const CNX_CombinerSystemGui& other) const { return !IsEqual(other); }
  void Serialize(CArchive& ar) override;

  // Shows the system with its two frame lists (none owned), builds the hot
  // spots and repaints at once.
  void SetSystem(CNX_AltrivonCombinerSystem* pSystem, CNX_AltrivonManager* pPrimary, CNX_AltrivonManager* pCombiner);
  // One hot spot per drawn frame; the selection follows its frame ID.
  void BuildHotSpots();

  // The frame size s for the system's source and destination counts.
  double GetFrameSize() const;
  // 32, 64, 96 or 128 sources: no combiner frames are drawn.
  BOOL IsSmallSourceCount() const;
  // Colour of the lines into combiner frame k; from 19 on the table repeats.
  static COLORREF GetConnectionColour(int k);
  // The square of primary frame (row, column) and of combiner frame k, in
  // fractions; FALSE for rows beyond the fifth.
  BOOL GetPrimaryRect(int nRow, int nColumn, CNX_RelativeRect& rect) const;
  void GetCombinerRect(int k, CNX_RelativeRect& rect) const;
  // "Frame Name: %s   Frame ID: %d   Frame Size: %dx%d" (" & R" after the
  // name for analog stereo audio); empty for a frame that cannot be shown.
  static CString GetFrameTitle(const CNX_AltrivonFrame* pFrame);

  CNX_AltrivonCombinerSystem* GetSystem() const { return m_pSystem; }
  // Draws the system on the context: frames, labels, lines, the selection.
  void PaintSystem(CDC* pDC);

 protected:
  void OnPaint() override;

 private:
  void DrawPrimaryFrame(CDC* pDC, const CNX_RelativeRect& square, const CNX_AltrivonFrame* pFrame, int nKind);
  void DrawFeedLine(CDC* pDC, const CNX_RelativeRect& square, int nKind);
  void DrawFeedStub(CDC* pDC, const CNX_RelativeRect& square, int nKind);
  void DrawCombinerFrame(CDC* pDC, const CNX_RelativeRect& square, const CNX_AltrivonFrame* pFrame);
  void DrawSourceRangeLabel(CDC* pDC, const CNX_RelativeRect& box, int nFirst, int nLast);
  void DrawOutputRangeLabel(CDC* pDC, const CNX_RelativeRect& box, int nFirst, int nLast);
  void DrawFrameOutputLabel(CDC* pDC, const CNX_RelativeRect& box, const CNX_AltrivonFrame* pFrame);
  void DrawText(CDC* pDC, const CRect& rc, const CString& text, COLORREF colour, int nCharWidth);
  void AddPorts(const CNX_RelativeRect& square, bool bBottom, const std::vector<double>& fractions);
  void DrawConnections(CDC* pDC, int k);
  void DrawOutputLabels(CDC* pDC);
  std::vector<double> FramePorts(int nRow) const;
  std::vector<double> StubPorts(int nKind) const;
  std::vector<double> EntryPoints() const;
  int PortListOf(int k) const;
  const CNX_AltrivonFrame* PrimaryFrame(int nIndex) const;
  const CNX_AltrivonFrame* CombinerFrame(int nIndex) const;
  bool IsWideType() const;

  CNX_AltrivonCombinerSystem* m_pSystem = nullptr;
  CNX_AltrivonManager* m_pPrimary = nullptr;
  CNX_AltrivonManager* m_pCombiner = nullptr;
  std::unique_ptr<CNX_DIBitmap> m_pFramePicture;
  std::unique_ptr<CNX_DIBitmap> m_pDividerPicture;
  // The output ports of the frames drawn so far, one list per position.
  std::vector<CPoint> m_ports[kPortLists];
  size_t m_taken[kPortLists] = {};
  int m_nRunning = 0;
};
