/*
 * Paints a frame's matrices as bands of board cells and keeps one hot spot for each band. SetFrame
 * picks the matrix list and the layout, then has BuildHotSpots place the spots; OnPaint later
 * walks the same list, so both must work out a band's top and bottom in the same way.
 * BuildBoardList turns a matrix's board counts into an ordered list of labelled positions, which
 * DrawMatrix stacks downwards and DrawTallMatrix lays along two rows. Coordinates are fractions of
 * the picture until RelativeToClientRect makes them pixels.
 */
#include "editor/ui/framepictures/NX_AltrivonFrameGUI.h"

#include <algorithm>
#include <cstdio>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/framepictures/AltrivonPictureDrawing.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace ap = altrivonpicture;

namespace {

// Matrix type codes with a layout of their own, compared with GetMatrixType(); a type not named
// here takes the general path of BuildBoardList and the plain cells of DrawMatrix.
constexpr int kHighDefinition = 3, kStereoAudio = 6, kDataRouter = 8, kMultiRate = 9, kMonoAudio = 1;

CString Range(const char* word, int first, int last) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %d-%d", word, first, last);
  return text;
}

// The three flags are easy to swap at a call: complete, empty, output, in that order.
CNX_AltrivonFrameGUI::Board MakeBoard(int slots, const CString& label, bool complete, bool empty, bool output) {
  CNX_AltrivonFrameGUI::Board b;
  b.nSlots = slots;
  b.label = label;
  b.bComplete = complete;
  b.bEmpty = empty;
  b.bOutput = output;
  return b;
}

}  // namespace

CNX_AltrivonFrameGUI::CNX_AltrivonFrameGUI() { SetPictureArea(CNX_RelativeRect(0.02, 0.02, 0.98, 0.98)); }

CNX_AltrivonFrameGUI::~CNX_AltrivonFrameGUI() = default;

void CNX_AltrivonFrameGUI::SetFrame(CNX_AltrivonFrame* pFrame, BOOL bConfigured) {
  m_pFrame = pFrame;
  m_bConfigured = bConfigured;
  // The manager stays null without a frame; BuildHotSpots then leaves the picture without spots
  // and OnPaint draws the chassis alone.
  m_pMatrices = !pFrame ? nullptr : bConfigured ? pFrame->GetConfiguredMatrixManager() : pFrame->GetDetectedMatrixManager();
  m_bTall = pFrame && (bConfigured ? pFrame->GetFrameSize() : pFrame->GetDetectedFrameSize()) == 5;
  BuildHotSpots();
}

// At least 1, because BuildHotSpots and OnPaint divide slot numbers by this height.
int CNX_AltrivonFrameGUI::Height() const {
  if (!m_pFrame) return 1;
  return std::max(1, m_bConfigured ? m_pFrame->GetFrameHeight() : m_pFrame->GetDetectedFrameHeight());
}

void CNX_AltrivonFrameGUI::BuildHotSpots() {
  // The name is copied before the spots are removed, since the selected spot does not survive the
  // rebuild; the selection is then found again by name at the end.
  const CString selected = GetSelectedHotSpot() ? GetSelectedHotSpot()->GetName() : CString();
  RemoveAllHotSpots();
  if (!m_pMatrices) return;
  const double h = Height();
  for (int i = 0; i < m_pMatrices->GetCount(); ++i) {
    const CNX_Matrix& m = *m_pMatrices->GetMatrix(i);
    // Slots become fractions of the height: in a frame of height 8, a matrix at slot 2 with 4
    // boards runs from 0.25 to 0.75.
    const double top = m.GetFirstSlot() / h;
    auto* spot = new CNX_HotSpot;
    char name[32];
    // The name carries the matrix's own index, not its place in the list, and
    // GetHotSpotReadingName parses it back, so the two formats must stay the same.
    std::snprintf(name, sizeof name, "Matrix%d", m.GetMatrixIndex());
    spot->SetName(name);
    spot->SetRect(CNX_RelativeRect(0, top, Right(), top + m.GetMatrixSize()->GetBoardCount() / h));
    spot->SetCursorId(ap::kCursorId);
    GetHotSpotList().AddHotSpot(spot);
  }
  if (!selected.IsEmpty()) SelectHotSpotByName(selected, TRUE, TRUE);
}

CString CNX_AltrivonFrameGUI::GetHotSpotReadingName(const CNX_HotSpot& hotSpot) {
  int index = -1;
  if (m_pMatrices && std::sscanf(hotSpot.GetName(), "Matrix%d", &index) == 1) {
    for (int i = 0; i < m_pMatrices->GetCount(); ++i) {
      const CNX_Matrix* m = m_pMatrices->GetMatrix(i);
      // A matrix without a size cannot be described, so it is passed over and the base class's
      // reading name is used.
      if (!m || m->GetMatrixIndex() != index || !m->GetMatrixSize()) continue;
      CString text;
      // Indices count from 0 but are read out from 1: "Matrix0" becomes "Matrix 1", followed by
      // the type name, if there is one, and the logical size.
      text.Format("Matrix %d", index + 1);
      const CString kind = CNX_Matrix::GetTypeName(m->GetMatrixType());
      if (!kind.IsEmpty()) text += " " + kind;
      CString size;
      size.Format(" %dx%d", m->GetMatrixSize()->GetLogicalInputs(), m->GetMatrixSize()->GetLogicalOutputs());
      return text + size;
    }
  }
  return CNX_HotSpotManager::GetHotSpotReadingName(hotSpot);
}

std::vector<CNX_AltrivonFrameGUI::Board> CNX_AltrivonFrameGUI::BuildBoardList(const CNX_Matrix& matrix) {
  std::vector<Board> list;
  const CNX_MatrixSize& s = *matrix.GetMatrixSize();
  const int type = matrix.GetMatrixType();
  if (type == kMultiRate) {
    char text[32];
    const int a = s.GetLogicalInputs(), b = s.GetLogicalOutputs();
    // Each half of the list adds up to 16 slots, one row of the tall picture, with eight ports to
    // a slot. For 32 inputs a blank of 12 slots comes first and the inputs take the last 4; at 128
    // inputs the row is full and there is no blank.
    if (a / 8 <= 15) list.push_back(MakeBoard(16 - a / 8, " ", true, true, true));
    std::snprintf(text, sizeof text, " In  1-%d", a);
    list.push_back(MakeBoard(a / 8, text, true, false, false));
    if (b / 8 <= 15) list.push_back(MakeBoard(16 - b / 8, " ", true, true, true));
    std::snprintf(text, sizeof text, " Out  1-%d", b);
    list.push_back(MakeBoard(b / 8, text, true, false, true));
    return list;
  }
  if (type == kDataRouter) {
    const int lo = s.GetLogicalOutputBoardCount(), li = s.GetLogicalInputBoardCount();
    const int po = s.GetOutputBoardCount(), pi = s.GetInputBoardCount();
    list.push_back(MakeBoard(2, Range("Ports", 1, 32), true, false, false));
    // Board k covers ports 32k+1 to 32(k+1). A logical board makes it "Ports", a board that is
    // merely physical makes it "Empty", and with neither the position is left out: 1 logical and 2
    // physical boards give "Ports 1-32" and "Empty 33-64".
    for (int k = 1; k <= 3; ++k) {
      const int first = 32 * k + 1, last = 32 * (k + 1);
      if (lo > k || li > k)
        list.push_back(MakeBoard(2, Range("Ports", first, last), true, false, false));
      else if (po > k || pi > k)
        list.push_back(MakeBoard(2, Range("Empty", first, last), true, true, false));
    }
    return list;
  }
  const int p = type == kMonoAudio ? 64 : 32;
  const bool stereo = s.IsStereo() != 0;
  int lo = s.GetLogicalOutputBoardCount(), po = s.GetOutputBoardCount();
  const int li = s.GetLogicalInputBoardCount(), pi = s.GetInputBoardCount();
  const int outs = s.GetLogicalOutputs(), ins = s.GetLogicalInputs();
  // Kept because po may be cut to 2 below, while the check for a fourth output board at the end
  // still needs the real count.
  const int physicalOuts = po;
  // The third output board sits above the first. With four output and four input boards the order
  // is Out 65-96, Out 1-32, the four inputs, Out 33-64, Out 97-128.
  if (!stereo && po >= 3) {
    if (lo >= 3) {
      list.push_back(MakeBoard(1, Range("Out", 65, 96), true, false, true));
      lo = 2;
      po = 2;
    } else {
      list.push_back(MakeBoard(1, "Empty Slot", true, true, true));
    }
  }
  const int slotsPerOut = stereo ? 2 : 1;
  int nextOut = 1;
  auto outputs = [&](int count) {
    for (int k = 0; k < count; ++k) {
      // The last port is cut to the real output count but never falls below the first. With 48
      // outputs at 32 a board, the second label is "Out 33-48" and the board counts as incomplete.
      const int last = std::min(nextOut + p - 1, std::max(outs, nextOut));
      list.push_back(MakeBoard(slotsPerOut, Range("Out", nextOut, last), last == nextOut + p - 1, false, true));
      nextOut += p;
    }
  };
  // Outputs are split around the inputs, the odd one going above: 3 boards put 2 above and 1
  // below. The lambda carries nextOut on, so the lower group continues the numbering.
  const int firstHalf = (lo + 1) / 2;
  outputs(firstHalf);
  for (int k = 0; k < li; ++k) {
    const int first = 32 * k + 1, last = std::min(first + 31, std::max(ins, first));
    list.push_back(MakeBoard(1, Range("In", first, last), last == first + 31, false, false));
  }
  for (int k = li; k < pi; ++k) list.push_back(MakeBoard(1, "Empty Slot", true, true, false));
  outputs(lo - firstHalf);
  for (int k = lo; k < po; ++k) list.push_back(MakeBoard(slotsPerOut, "Empty Slot", true, true, true));
  if (!stereo && physicalOuts > 3) {
    if (s.GetLogicalOutputBoardCount() >= 4)
      list.push_back(MakeBoard(1, Range("Out", 97, 128), true, false, true));
    else
      list.push_back(MakeBoard(1, "Empty Slot", true, true, true));
  }
  // Slots still missing from the matrix's board total are filled with single empty positions at
  // the bottom.
  int used = 0;
  for (const Board& b : list) used += b.nSlots;
  for (; used < s.GetBoardTotal(); ++used) list.push_back(MakeBoard(1, "Empty Slot", true, true, false));
  return list;
}

void CNX_AltrivonFrameGUI::DrawSizeLabel(CDC& dc, double top, double bottom, const CNX_Matrix& matrix) {
  const double middle = (top + bottom) / 2;
  CRect box;
  // The text is drawn from the top of this box, so the box starts a little above the band's middle
  // to bring the text level with it.
  RelativeToClientRect(CNX_RelativeRect(0.77, middle - 0.05, 1.0, middle + 0.15), box);
  char text[32];
  std::snprintf(text, sizeof text, "%dx%d", matrix.GetMatrixSize()->GetLogicalInputs(),
                matrix.GetMatrixSize()->GetLogicalOutputs());
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(CString(text), &box, DT_RIGHT | DT_SINGLELINE);
}

void CNX_AltrivonFrameGUI::DrawMatrix(CDC& dc, double top, double bottom, const CNX_Matrix& matrix) {
  const COLORREF colour = matrix.GetColor();
  const CNX_MatrixSize& s = *matrix.GetMatrixSize();
  const int total = std::max(1, s.GetBoardCount());
  const double slot = (bottom - top) / total;
  CRect cell;
  if (matrix.GetMatrixType() == kHighDefinition) {
    // This type skips the board list: inputs fill the left half and outputs the right, with a
    // second row for ports 17-32 when the size code is 25.
    const int slots = s.GetSizeCode() == 25 ? 2 : 1;
    for (int k = 0; k < slots; ++k) {
      const double y = top + k * slot;
      RelativeToClientRect(CNX_RelativeRect(0, y, 0.375, y + slot), cell);
      ap::DrawCell(dc, cell, colour, k ? "In 17-32" : "In 1-16", false);
      RelativeToClientRect(CNX_RelativeRect(0.375, y, 0.75, y + slot), cell);
      ap::DrawCell(dc, cell, colour, k ? "Out 17-32" : "Out 1-16", false);
    }
    return;
  }
  int offset = 0;
  for (const Board& b : BuildBoardList(matrix)) {
    const double y = top + offset * slot, y2 = y + b.nSlots * slot;
    const COLORREF fill = b.bEmpty ? ap::kEmpty : colour;
    if (matrix.GetMatrixType() == kStereoAudio) {
      RelativeToClientRect(CNX_RelativeRect(0, y, 0.375, y2), cell);
      ap::DrawCell(dc, cell, fill, "B " + b.label, false);
      RelativeToClientRect(CNX_RelativeRect(0.375, y, 0.75, y2), cell);
      ap::DrawCell(dc, cell, fill, "A " + b.label, false);
    } else {
      // An incomplete board is drawn at half width, so a partly used range shows at a glance.
      RelativeToClientRect(CNX_RelativeRect(0, y, b.bComplete ? 0.75 : 0.375, y2), cell);
      ap::DrawCell(dc, cell, fill, b.label, false);
    }
    const int at = matrix.GetFirstSlot() + offset;
    // The tag depends on the slot within the frame, not within the matrix. For a matrix at slot 2,
    // a one-slot output board at offset 0 is at slot 2 and gets the tag, while one at offset 3 is
    // at slot 5 and does not. A two-slot board at the top of the matrix is left out.
    if (matrix.IsOutputMonitoring() && b.bOutput && !b.bEmpty && !(b.nSlots == 2 && offset == 0) &&
        (at == 0 || at == 2 || at == 4 || at == 6)) {
      CRect box;
      RelativeToClientRect(CNX_RelativeRect(0.01, y, 0.11, y + 0.12), box);
      ap::DrawTag(dc, box, " OM ", colour, DT_CENTER | DT_VCENTER);
    }
    offset += b.nSlots;
  }
}

void CNX_AltrivonFrameGUI::DrawTallMatrix(CDC& dc, const CNX_Matrix& matrix) {
  const COLORREF colour = matrix.GetColor();
  int column = 0;
  CRect cell;
  for (const Board& b : BuildBoardList(matrix)) {
    if (column >= 32) break;
    // Column 20 is the fifth cell of the lower row: row 1, first 4. A board is clipped at the end
    // of its row, though column still moves on by its full slot count.
    const int row = column / 16, first = column % 16;
    const int span = std::min(b.nSlots, 16 - first);
    const double top = row ? 0.5 : 0.0;
    RelativeToClientRect(CNX_RelativeRect(first * 0.05, top, (first + span) * 0.05, top + 0.5), cell);
    dc.FillSolidRect(&cell, b.bEmpty ? ap::kEmpty : colour);
    // Narrower cells have no room for a label and stay blank.
    if (span > 2) {
      CRect text(cell);
      text.top += text.Height() / 3;
      dc.SetBkMode(TRANSPARENT);
      dc.DrawText(b.label, &text, DT_CENTER | DT_WORDBREAK);
    }
    if (!b.bEmpty) {
      CPen grey(PS_SOLID, 1, ap::kEmpty);
      CPen* old = dc.SelectObject(&grey);
      // This mode combines the inverted pen with the pixels already there by OR, so the slot
      // dividers can lighten the fill but not darken it. The old mode and pen go back before the
      // local pen is destroyed.
      const int saved = dc.SetROP2(R2_MERGENOTPEN);
      CRect line;
      for (int k = 1; k < span; ++k) {
        RelativeToClientRect(CNX_RelativeRect((first + k) * 0.05, row ? 0.53125 : 0.03125, (first + k) * 0.05,
                                              row ? 0.96875 : 0.46875),
                             line);
        dc.MoveTo(line.left, line.top);
        dc.LineTo(line.left, line.bottom);
      }
      dc.SetROP2(saved);
      dc.SelectObject(old);
    }
    ap::DrawEdges(dc, cell);
    column += b.nSlots;
  }
  if (matrix.IsOutputMonitoring()) {
    CRect box;
    RelativeToClientRect(CNX_RelativeRect(14 * 0.05, 0.5, 16 * 0.05, 0.62), box);
    ap::DrawTag(dc, box, "OM ", colour, DT_RIGHT);
  }
}

void CNX_AltrivonFrameGUI::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  DrawBackground(&dc);
  ap::DrawChassis(*this, dc, m_pFrame && m_pFrame->GetDetectedFrameSize() == 5 ? 0.8 : 0.75);
  if (m_pMatrices) {
    CFont font;
    ap::MakeFont(font, 12, 6, 0);
    CFont* oldFont = dc.SelectObject(&font);
    const double h = Height();
    for (int i = 0; i < m_pMatrices->GetCount(); ++i) {
      const CNX_Matrix& m = *m_pMatrices->GetMatrix(i);
      const double top = m.GetFirstSlot() / h, bottom = top + m.GetMatrixSize()->GetBoardCount() / h;
      DrawSizeLabel(dc, top, bottom, m);
      if (m_bTall)
        DrawTallMatrix(dc, m);
      else
        DrawMatrix(dc, top, bottom, m);
      // The heavy rules come after the cells, which would otherwise paint over them.
      CRect band;
      RelativeToClientRect(CNX_RelativeRect(0, top, 1.0, bottom), band);
      CPen thick(PS_SOLID, 2, RGB(0, 0, 0));
      CPen* old = dc.SelectObject(&thick);
      dc.MoveTo(band.left, band.top);
      dc.LineTo(band.right, band.top);
      dc.MoveTo(band.left, band.bottom);
      dc.LineTo(band.right, band.bottom);
      dc.SelectObject(old);
    }
    // The font is local to this block, so it must leave the device context before it is destroyed.
    dc.SelectObject(oldFont);
  }
  // Drawn last so that no band covers the selection mark.
  DrawSelection(&dc);
}
