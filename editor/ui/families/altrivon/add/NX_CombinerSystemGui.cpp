/*
 * Draws a combiner system as a wiring diagram: primary frames in rows at the top and bottom,
 * combiner frames stacked at the right, coloured lines between them. All positions are fractions
 * of the picture derived from GetFrameSize, and painting and hot spots share the same rectangle
 * methods, so clicks match what is drawn. PaintSystem first gathers the connection points of all
 * primary squares into m_ports; each combiner then takes its share, counted in m_taken. SetSystem
 * must be called again after the system or its frames change, because only it rebuilds the hot
 * spots.
 */
#include "editor/ui/families/altrivon/add/NX_CombinerSystemGui.h"

#include <algorithm>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativePoint.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/widgets/NX_DIBitmap.h"
#include "platform/core/Archive.h"
#include "platform/core/Paths.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace {

// COLORREF values read 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 blue. Some colours appear
// twice, for example at 5 and 9, so two combiners can have lines of the same colour.
constexpr COLORREF kColours[CNX_CombinerSystemGui::kColourCount] = {
    0x000000, 0x808080, 0x00FFFF, 0xF0CAA6, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x000080, 0x00FF00,
    0xF0FBFF, 0x808000, 0xFF0000, 0xFF00FF, 0xC0DCC0, 0xFFFF00, 0xF0CAA6, 0xF0FBFF, 0x808080,
};

// The first component of the frame's first configured matrix, or null.
const CNX_Component* FirstComponent(const CNX_AltrivonFrame* pFrame, const CNX_Matrix** ppMatrix = nullptr) {
  // Each step tolerates null, so callers can pass a missing frame and need to test only the
  // result.
  const CNX_MatrixManager* pMatrices = pFrame ? pFrame->GetConfiguredMatrixManager() : nullptr;
  const CNX_Matrix* pMatrix = pMatrices && pMatrices->GetCount() > 0 ? pMatrices->GetMatrix(0) : nullptr;
  if (ppMatrix) *ppMatrix = pMatrix;
  return pMatrix ? pMatrix->GetComponent(0) : nullptr;
}

bool IsStereo(const CNX_AltrivonFrame* pFrame) {
  const CNX_Matrix* pMatrix = nullptr;
  // A component is found only through a matrix, so pMatrix is set whenever the right-hand side is
  // reached.
  return FirstComponent(pFrame, &pMatrix) && pMatrix->GetMatrixType() == 6;
}

}  // namespace

CNX_CombinerSystemGui::CNX_CombinerSystemGui()
    : m_pFramePicture(std::make_unique<CNX_DIBitmap>(FindProgramFile(kFramePicture))),
      m_pDividerPicture(std::make_unique<CNX_DIBitmap>(FindProgramFile(kDividerPicture))) {
  SetPictureArea(CNX_RelativeRect(0.02, 0.02, 0.98, 0.98));
  // A picture that fails to load is no error: the drawing methods ask IsLoaded and fall back to
  // outlines or leave it out.
  m_pFramePicture->Load();
  m_pDividerPicture->Load();
}

CNX_CombinerSystemGui::~CNX_CombinerSystemGui() = default;

CNX_CombinerSystemGui& CNX_CombinerSystemGui::Copy(const CNX_CombinerSystemGui& other) {
  CNX_HotSpotManager::operator=(other);
  // The system's contents are copied, not the pointer, and only when both sides have one. The two
  // frame managers stay as they are.
  if (m_pSystem && other.m_pSystem) m_pSystem->Copy(*other.m_pSystem);
  return *this;
}

BOOL CNX_CombinerSystemGui::IsEqual(const CNX_CombinerSystemGui& other) const {
  if (!CNX_HotSpotManager::operator==(other)) return FALSE;
  // With a system missing on either side, the two are equal only if both lack one.
  if (!m_pSystem || !other.m_pSystem) return m_pSystem == other.m_pSystem;
  return *m_pSystem != *other.m_pSystem ? FALSE : TRUE;
}

void CNX_CombinerSystemGui::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema;
    // The record does not say whether a system was stored. Loading must therefore happen with a
    // system attached exactly when one was attached at storing, or the hot spots would be read
    // from the wrong position.
    if (m_pSystem) m_pSystem->SerializeDevice(ar);
    CNX_HotSpotManager::Serialize(ar);
    return;
  }
  WORD wSchema = 0;
  ar >> wSchema;
  // An unknown schema ends the reading here and leaves the system and the hot spots untouched.
  if (wSchema != kSchema) return;
  if (m_pSystem) m_pSystem->SerializeDevice(ar);
  CNX_HotSpotManager::Serialize(ar);
}

void CNX_CombinerSystemGui::SetSystem(CNX_AltrivonCombinerSystem* pSystem, CNX_AltrivonManager* pPrimary,
                                      CNX_AltrivonManager* pCombiner) {
  // The pointers are kept without ownership, so the objects must outlive this view or be replaced
  // by another call. Null is allowed for each of them.
  m_pSystem = pSystem;
  m_pPrimary = pPrimary;
  m_pCombiner = pCombiner;
  BuildHotSpots();
  if (GetSafeHwnd()) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

// ---------------------------------------------------------------- geometry

double CNX_CombinerSystemGui::GetFrameSize() const {
  if (!m_pSystem) return 0.19;
  struct Row {
    int minDests;
    double few, many;
  };
  // A destination count of 0 or less takes the smallest row.
  static constexpr Row kRows[] = {{449, 0.078, 0.045}, {385, 0.085, 0.0505}, {321, 0.093, 0.057},
                                  {257, 0.105, 0.064}, {193, 0.115, 0.0735}, {129, 0.13, 0.088},
                                  {65, 0.16, 0.105}};
  const int d = m_pSystem->GetCombNumDests();
  const bool many = m_pSystem->GetCombNumSources() > 256;
  for (const Row& row : kRows)
    if (d >= row.minDests) return many ? row.many : row.few;
  return many ? 0.14 : 0.19;
}

BOOL CNX_CombinerSystemGui::IsSmallSourceCount() const {
  // Only these exact counts qualify; 100 does not. For them the diagram has no combiner squares,
  // in painting as well as in the hot spots.
  const int n = m_pSystem ? m_pSystem->GetCombNumSources() : 0;
  return n == 32 || n == 64 || n == 96 || n == 128;
}

// Negative indices take the first colour, and indices past the end start again from it.
COLORREF CNX_CombinerSystemGui::GetConnectionColour(int k) { return kColours[(k < 0 ? 0 : k) % kColourCount]; }

bool CNX_CombinerSystemGui::IsWideType() const {
  // These frame types get more ports per square and output labels counted on from m_nRunning.
  // Without a system the type is 0, which is not wide.
  const int t = m_pSystem ? m_pSystem->GetCombFrameType() : 0;
  return t == 1 || t == 2 || t == 9;
}

BOOL CNX_CombinerSystemGui::GetPrimaryRect(int nRow, int nColumn, CNX_RelativeRect& rect) const {
  // Columns are 1.1 squares apart, leaving a gap of a tenth. With s = 0.19, column 1 of row 0
  // starts at x = 0.19 + 0.209 = 0.399. Rows 0 and 2 lie at the top, rows 1 and 3 at the bottom (y
  // = 1 - 0.38 = 0.62), with 2 and 3 to the right of all columns of 0 and 1. Row 4 has one place
  // whatever the column.
  const double s = GetFrameSize(), p = s * 1.1;
  const int nColumns = m_pSystem ? m_pSystem->GetCombNumPrimCols() : 0;
  double x = 0, y = 0;
  switch (nRow) {
    case 0: x = s + nColumn * p; y = s; break;
    case 1: x = s + nColumn * p; y = 1 - 2 * s; break;
    case 2: x = (nColumns + 3) * s + nColumn * p; y = s; break;
    case 3: x = (nColumns + 3) * s + nColumn * p; y = 1 - 2 * s; break;
    case 4: x = 6 * s; y = s; break;
    default: return FALSE;  // the layout has five row positions
  }
  rect.SetRect(x, y, x + s, y + s);
  return TRUE;
}

void CNX_CombinerSystemGui::GetCombinerRect(int k, CNX_RelativeRect& rect) const {
  const double s = GetFrameSize(), p = s * 1.1;
  const int nFrames = m_pSystem ? m_pSystem->GetCombNumCombFrames() : 0;
  // Centres the stack vertically. Two frames with s = 0.14 have a pitch of 0.154, so they start at
  // y = 0.346 and 0.5, and both span x = 0.72 to 0.86.
  const double y = 0.5 - nFrames * p / 2 + k * p;
  rect.SetRect(1 - 2 * s, y, 1 - s, y + s);
}

const CNX_AltrivonFrame* CNX_CombinerSystemGui::PrimaryFrame(int nIndex) const {
  return m_pPrimary && nIndex >= 0 && nIndex < m_pPrimary->GetFrameCount() ? m_pPrimary->GetFrame(nIndex) : nullptr;
}

const CNX_AltrivonFrame* CNX_CombinerSystemGui::CombinerFrame(int nIndex) const {
  return m_pCombiner && nIndex >= 0 && nIndex < m_pCombiner->GetFrameCount() ? m_pCombiner->GetFrame(nIndex)
                                                                           : nullptr;
}

CString CNX_CombinerSystemGui::GetFrameTitle(const CNX_AltrivonFrame* pFrame) {
  const CNX_Component* pComponent = FirstComponent(pFrame);
  CString title;
  // The empty title is a signal to BuildHotSpots that this frame gets no hot spot.
  if (!pComponent) return title;
  title.Format(IsStereo(pFrame) ? "Frame Name: %s & R  Frame ID: %d   Frame Size: %dx%d"
                                : "Frame Name: %s   Frame ID: %d   Frame Size: %dx%d",
               static_cast<LPCTSTR>(pComponent->GetName()), pFrame->GetFrameID(), pComponent->GetInputCount(),
               pComponent->GetOutputCount());
  return title;
}

// ---------------------------------------------------------------- hot spots

void CNX_CombinerSystemGui::BuildHotSpots() {
  // The ID is copied out first, because RemoveAllHotSpots makes pSelected invalid.
  const CNX_HotSpot* pSelected = GetSelectedHotSpot();
  const bool bWasSelected = pSelected != nullptr;
  const int nSelectedId = pSelected ? pSelected->GetId() : 0;
  RemoveAllHotSpots();
  if (!m_pSystem) return;
  auto add = [this](const CNX_RelativeRect& rect, const CNX_AltrivonFrame* pFrame) {
    const CString title = GetFrameTitle(pFrame);
    if (title.IsEmpty()) return;  // drawn empty, not clickable
    auto* pSpot = new CNX_HotSpot;
    pSpot->SetName(title);
    pSpot->SetRect(rect);
    pSpot->SetCursorId(kCursorId);
    // The list takes over the hot spot only on success; a refused one is deleted here.
    if (GetHotSpotList().AddHotSpot(pSpot) < 0) {
      delete pSpot;
      return;
    }
    // The frame ID identifies the hot spot, which lets the selection survive a rebuild below.
    pSpot->SetId(pFrame->GetFrameID());
  };
  const int nRows = m_pSystem->GetCombNumPrimRows(), nColumns = m_pSystem->GetCombNumPrimCols();
  for (int c = 0; c < nColumns; ++c)
    for (int r = 0; r < nRows; ++r) {
      CNX_RelativeRect rect;
      // Frames are numbered down each column before the next one: with 2 rows, column 1 row 0 is
      // frame 2. PaintSystem uses the same formula, and the two must stay alike or clicks would
      // select the wrong frame.
      if (GetPrimaryRect(r, c, rect)) add(rect, PrimaryFrame(c * nRows + r));
    }
  if (!IsSmallSourceCount())
    for (int k = 0; k < m_pSystem->GetCombNumCombFrames(); ++k) {
      CNX_RelativeRect rect;
      GetCombinerRect(k, rect);
      add(rect, CombinerFrame(k));
    }
  // A selection is restored only if there was one. If its frame has gone, the first hot spot is
  // selected instead.
  if (!bWasSelected) return;
  bool bFound = false;
  for (int i = 0; i < GetHotSpotList().GetCount(); ++i)
    if (GetHotSpotList().GetAt(i)->GetId() == nSelectedId) bFound = true;
  if (bFound)
    SelectHotSpotById(nSelectedId, TRUE, TRUE);
  else if (GetHotSpotList().GetCount() > 0)
    SelectHotSpotById(GetHotSpotList().GetAt(0)->GetId(), TRUE, TRUE);
}

// ---------------------------------------------------------------- painting

void CNX_CombinerSystemGui::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  DrawBackground(&dc);
  PaintSystem(&dc);
}

std::vector<double> CNX_CombinerSystemGui::FramePorts(int nRow) const {
  const int n = m_pSystem->GetCombNumSources();
  const bool wide = IsWideType();
  // The fifth row has ports only for frame type 9. AddPorts puts each fraction into the list of
  // the same index, so the order of the values matters, not just their number.
  if (nRow == 4) {
    if (m_pSystem->GetCombFrameType() == 9) return {0.1, 0.3, 0.5, 0.7, 0.9};
    return {};
  }
  if (n <= 256) return wide ? std::vector<double>{0.25, 0.75} : std::vector<double>{0.5};
  if (n == 576 && wide) return {0.1, 0.3, 0.5, 0.7, 0.9};
  return wide ? std::vector<double>{0.125, 0.375, 0.625, 0.875} : std::vector<double>{0.25, 0.75};
}

std::vector<double> CNX_CombinerSystemGui::StubPorts(int nKind) const {
  const bool wide = IsWideType();
  if (nKind <= 1) return wide ? std::vector<double>{0.25, 0.75} : std::vector<double>{0.5};
  return wide ? std::vector<double>{0.125, 0.375, 0.625, 0.875} : std::vector<double>{0.25, 0.75};
}

std::vector<double> CNX_CombinerSystemGui::EntryPoints() const {
  const int n = m_pSystem->GetCombNumSources();
  const bool wide = IsWideType();
  // One entry point per block of 128 sources, as a fraction of the combiner's height from the top.
  // The count decides how many ports each combiner takes: 300 sources give three. For the 576x120
  // layout the middle point 0.5 comes last, because the fifth row's port is also collected last in
  // its column.
  if (n <= 128) return {wide ? 0.125 : 0.25};
  if (n <= 256) return wide ? std::vector<double>{0.125, 0.5} : std::vector<double>{0.25, 0.75};
  if (n <= 384) return {0.125, 0.5, 0.875};
  if (n <= 512) return {0.125, 1.0 / 3, 2.0 / 3, 0.875};
  if (!wide) return {};
  if (m_pSystem->IsLayout576x120()) return {0.125, 1.0 / 3, 2.0 / 3, 0.875, 0.5};
  return {0.125, 1.0 / 3, 2.0 / 3, 0.875};
}

// Chooses the port list a combiner draws from, so that neighbouring combiners use different ports
// of each square. With a wide type and 512 sources, combiners 1 and 5 both use list 1. A result of
// -1 means that no connections are drawn.
int CNX_CombinerSystemGui::PortListOf(int k) const {
  const int n = m_pSystem->GetCombNumSources();
  if (IsWideType()) {
    if (n > 256) {
      if (n == 576 && k == 4) return 4;
      return k < 20 ? k % 4 : 0;
    }
    return k % 2;
  }
  if (n <= 256) return 0;
  if (n <= 512) return k % 2;
  return -1;
}

void CNX_CombinerSystemGui::AddPorts(const CNX_RelativeRect& square, bool bBottom, const std::vector<double>& fractions) {
  // The i-th port of every square goes into list i. Points beyond the number of lists or the
  // capacity of a list are dropped.
  for (size_t i = 0; i < fractions.size() && i < static_cast<size_t>(kPortLists); ++i) {
    CPoint pt;
    RelativeToClientPoint(CNX_RelativePoint(square.GetLeft() + fractions[i] * square.GetWidth(),
                                            bBottom ? square.GetBottom() : square.GetTop()),
                          pt);
    if (m_ports[i].size() < static_cast<size_t>(kMaxPorts)) m_ports[i].push_back(pt);
  }
}

void CNX_CombinerSystemGui::PaintSystem(CDC* pDC) {
  // Ports are client pixels that hold for one paint only. Without clearing, points from earlier
  // paints, perhaps at another window size, would be used again.
  for (auto& list : m_ports) list.clear();
  for (auto& taken : m_taken) taken = 0;
  if (!m_pSystem) return;
  CBrush white(RGB(255, 255, 255));
  CPen black(PS_SOLID, 2, RGB(0, 0, 0));
  CBrush* pOldBrush = pDC->SelectObject(&white);
  CPen* pOldPen = pDC->SelectObject(&black);

  const double s = GetFrameSize(), p = s * 1.1, g = s / 10;
  const int n = m_pSystem->GetCombNumSources(), nRows = m_pSystem->GetCombNumPrimRows();
  const int nColumns = m_pSystem->GetCombNumPrimCols(), nCombiners = m_pSystem->GetCombNumCombFrames();
  for (int c = 0; c < nColumns; ++c) {
    for (int r = 0; r < nRows; ++r) {
      CNX_RelativeRect square;
      if (!GetPrimaryRect(r, c, square)) continue;  // rows beyond the fifth are not drawn
      DrawPrimaryFrame(pDC, square, PrimaryFrame(c * nRows + r), r);
      // Ports lie on the edge facing the middle of the picture: the bottom edge for the upper
      // rows, the top edge for the lower ones.
      AddPorts(square, r == 0 || r == 2 || r == 4, FramePorts(r));
    }
    // When the rows cover fewer sources than the system has, each column gets a stub in place of
    // the next block's frame. With 1 row and 256 sources, 128 < 256 gives kind 1, the lower
    // position. No square is drawn there, so its ports lie on the outer edge where the feed line
    // ends.
    if (nRows * 128 < n) {
      const int kind = n <= 128 ? 0 : n <= 256 ? 1 : n <= 384 ? 2 : 3;
      CNX_RelativeRect square;
      GetPrimaryRect(kind, c, square);
      DrawFeedStub(pDC, square, kind);
      AddPorts(square, kind == 1 || kind == 3, StubPorts(kind));
    }
  }
  const int first = m_pSystem->GetCombFirstSource();
  // Each block of 128 sources gets a label: upper left, lower left, upper right, lower right, then
  // further right for the fifth. With a first source of 0 and 300 sources they read 1-128, 129-256
  // and 257-300.
  for (int j = 0; j < n; j += 128) {
    double x1 = 0, y1 = 0;
    if (j >= 512) {
      x1 = (nColumns + 4) * s;
    } else {
      if (j >= 256) x1 = (nColumns + 2) * s;
      if ((j / 128) % 2 == 1) y1 = 1 - s;
    }
    DrawSourceRangeLabel(pDC, CNX_RelativeRect(x1, y1, x1 + s, y1 + s), first + j + 1, first + std::min(j + 128, n));
  }
  // Running zero-based output number: each wide-type label starts one above it and then advances
  // it by the component's output count, so the labels have to be drawn in frame order.
  m_nRunning = m_pSystem->GetCombFirstDest();
  if (nCombiners == 0) {
    DrawOutputLabels(pDC);
  } else {
    for (int k = 0; k < nCombiners; ++k) {
      CPen pen(PS_SOLID, 2, GetConnectionColour(k));
      CPen* pPrevious = pDC->SelectObject(&pen);
      if (IsSmallSourceCount()) {
        const int list = PortListOf(k);
        if (list >= 0 && m_taken[list] < m_ports[list].size()) ++m_taken[list];
        // The box is exactly one square wide, since 1.1s - 0.1s = s. The label methods shift it
        // right by its own width, which brings it under the upper primary square of column k.
        const CNX_RelativeRect box(k * p + g, 2 * s, (k + 1) * p, 3 * s);
        if (IsWideType()) {
          if (const CNX_Component* pComponent = FirstComponent(PrimaryFrame(k))) {
            const int count = pComponent->GetOutputCount();
            DrawOutputRangeLabel(pDC, box, m_nRunning + 1, m_nRunning + count);
            m_nRunning += count;
          }
        } else {
          DrawFrameOutputLabel(pDC, box, CombinerFrame(k));
        }
      } else {
        DrawConnections(pDC, k);
        CNX_RelativeRect square;
        GetCombinerRect(k, square);
        DrawCombinerFrame(pDC, square, CombinerFrame(k));
      }
      // The pen goes out of scope with each pass, so it must be out of the device context first.
      // The pens and brush around the loop follow the same rule.
      pDC->SelectObject(pPrevious);
    }
  }
  // Drawn last so that the selection mark lies on top of the frames and lines.
  DrawSelection(pDC);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

void CNX_CombinerSystemGui::DrawOutputLabels(CDC* pDC) {
  const double s = GetFrameSize(), p = s * 1.1, g = s / 10;
  for (int i = 0; i < m_pSystem->GetCombNumPrimFrames(); ++i) {
    const CNX_RelativeRect box(i * p + g, 2 * s, (i + 1) * p, 3 * s);
    if (IsWideType()) {
      const CNX_Component* pComponent = FirstComponent(PrimaryFrame(i));
      // A frame without a component gets no label and does not advance the running number.
      if (!pComponent) continue;
      const int count = pComponent->GetOutputCount();
      DrawOutputRangeLabel(pDC, box, m_nRunning + 1, m_nRunning + count);
      m_nRunning += count;
    } else {
      DrawFrameOutputLabel(pDC, box, PrimaryFrame(i));
    }
  }
}

void CNX_CombinerSystemGui::DrawConnections(CDC* pDC, int k) {
  const int list = PortListOf(k);
  if (list < 0) return;
  CNX_RelativeRect square;
  GetCombinerRect(k, square);
  for (double f : EntryPoints()) {
    if (m_taken[list] >= m_ports[list].size()) break;
    // Each combiner goes on where the previous user of the same list stopped. With four rows, 512
    // sources and a wide type, combiner 1 takes the four ports of column 0 and combiner 5 those of
    // column 1. Once the list is used up, the remaining entry points stay unconnected.
    const CPoint port = m_ports[list][m_taken[list]++];
    CPoint entry;
    RelativeToClientPoint(CNX_RelativePoint(square.GetLeft(), square.GetTop() + f * (square.GetBottom() - square.GetTop())),
                          entry);
    // Vertical from the port to the entry height, then horizontal to the combiner's left edge, in
    // the pen that PaintSystem selected.
    pDC->MoveTo(port.x, port.y);
    pDC->LineTo(port.x, entry.y);
    pDC->LineTo(entry.x, entry.y);
  }
}

void CNX_CombinerSystemGui::DrawText(CDC* pDC, const CRect& rc, const CString& text, COLORREF colour,
                                     int nCharWidth) {
  CFont font;
  font.CreateFont(2 * nCharWidth, nCharWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, nullptr);
  CFont* pOldFont = pDC->SelectObject(&font);
  const COLORREF oldColour = pDC->SetTextColor(colour);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect box = rc;
  pDC->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColour);
  // The font must leave the device context before its destructor deletes it at the end of this
  // method.
  pDC->SelectObject(pOldFont);
}

void CNX_CombinerSystemGui::DrawFeedLine(CDC* pDC, const CNX_RelativeRect& square, int nKind) {
  const double s = GetFrameSize(), x = square.GetLeft(), y = square.GetTop();
  const bool top = nKind == 0 || nKind == 2 || nKind == 4;
  // The line runs half a square outside the frame, then turns at the square's middle. It spans
  // from x - 0.6s to x + 0.5s, which is 1.1s, the column pitch, so the lines of neighbouring
  // columns join into one.
  const double lineY = top ? y - 0.5 * s : y + 1.5 * s, endY = top ? y : y + s;
  CPoint a, b, c;
  RelativeToClientPoint(CNX_RelativePoint(x - 0.6 * s, lineY), a);
  RelativeToClientPoint(CNX_RelativePoint(x + 0.5 * s, lineY), b);
  RelativeToClientPoint(CNX_RelativePoint(x + 0.5 * s, endY), c);
  pDC->MoveTo(a.x, a.y);
  pDC->LineTo(b.x, b.y);
  pDC->LineTo(c.x, c.y);
}

void CNX_CombinerSystemGui::DrawPrimaryFrame(CDC* pDC, const CNX_RelativeRect& square, const CNX_AltrivonFrame* pFrame,
                                             int nKind) {
  CRect rc;
  RelativeToClientRect(square, rc);
  const CNX_Component* pComponent = FirstComponent(pFrame);
  // A frame that cannot be shown stays an empty square; without the frame
  // picture a frame is its outline with a black label.
  const bool bPicture = pComponent && m_pFramePicture->IsLoaded();
  if (bPicture)
    m_pFramePicture->Paint(pDC, rc, TRUE);
  else
    pDC->Rectangle(&rc);
  DrawFeedLine(pDC, square, nKind);
  if (!pComponent) return;
  CString label = pComponent->GetName();
  // DrawText treats a single ampersand as a prefix for underlining, so it is doubled to show one.
  if (IsStereo(pFrame)) label += " && R";
  DrawText(pDC, rc, label, bPicture ? RGB(255, 255, 255) : RGB(0, 0, 0), rc.Width() / 8);
}

void CNX_CombinerSystemGui::DrawFeedStub(CDC* pDC, const CNX_RelativeRect& square, int nKind) {
  DrawFeedLine(pDC, square, nKind);
  // Kinds 2 and 3 carry two ports for the narrower types. The bar reaches a quarter of the width
  // to each side of the centre and so joins the ports at 0.25 and 0.75.
  if (nKind < 2) return;
  CRect rc;
  RelativeToClientRect(square, rc);
  const int y = nKind == 2 ? rc.top : rc.bottom, x = rc.CenterPoint().x, half = rc.Width() / 4;
  pDC->MoveTo(x - half, y);
  pDC->LineTo(x + half, y);
}

void CNX_CombinerSystemGui::DrawCombinerFrame(CDC* pDC, const CNX_RelativeRect& square, const CNX_AltrivonFrame* pFrame) {
  CRect rc;
  RelativeToClientRect(square, rc);
  const CNX_Component* pComponent = FirstComponent(pFrame);
  const bool bPicture = pComponent && m_pFramePicture->IsLoaded();
  if (bPicture)
    m_pFramePicture->Paint(pDC, rc, TRUE);
  else
    pDC->Rectangle(&rc);
  // Without a component the square stays empty, with no output line and no range.
  if (!pComponent) return;
  const int midY = rc.CenterPoint().y;
  pDC->MoveTo(rc.right, midY);
  pDC->LineTo(rc.right + rc.Width(), midY);
  CString label = pComponent->GetName();
  if (IsStereo(pFrame)) label += " && R";
  DrawText(pDC, rc, label, bPicture ? RGB(255, 255, 255) : RGB(0, 0, 0), rc.Width() / 8);
  CString range;
  // The second call passes the output count, one past the last zero-based output, which gives the
  // one-based number of the last output. Where the mapping adds an offset of 128, a component with
  // 128 outputs shows 129-256.
  range.Format("%d-%d", pComponent->ToMatrixOutput(0) + 1, pComponent->ToMatrixOutput(pComponent->GetOutputCount()));
  const CRect upper(rc.right, rc.top, rc.right + rc.Width(), midY);
  DrawText(pDC, upper, range, RGB(0, 0, 0), rc.Width() / 8);
}

void CNX_CombinerSystemGui::DrawSourceRangeLabel(CDC* pDC, const CNX_RelativeRect& box, int nFirst, int nLast) {
  CRect rc;
  RelativeToClientRect(box, rc);
  // The feed line runs at half the height of the box, so the text keeps to the upper half above
  // it, while the divider picture fills the right-hand fifth and straddles the line. In a box of
  // 100 by 100 the text gets 80 by 50.
  const CRect text(rc.left, rc.top, rc.left + rc.Width() * 4 / 5, rc.top + rc.Height() / 2);
  const CRect divider(rc.left + rc.Width() * 4 / 5, rc.top + rc.Height() / 4, rc.right, rc.top + rc.Height() * 3 / 4);
  if (m_pDividerPicture->IsLoaded()) m_pDividerPicture->Paint(pDC, divider, TRUE);
  CString range;
  range.Format("%d-%d", nFirst, nLast);
  DrawText(pDC, text, range, RGB(0, 0, 0), rc.Width() / 10);
}

void CNX_CombinerSystemGui::DrawOutputRangeLabel(CDC* pDC, const CNX_RelativeRect& box, int nFirst, int nLast) {
  CRect rc;
  RelativeToClientRect(box, rc);
  // Moves the label one square to the right, because the callers' boxes are counted from the left
  // edge of the picture while the primary columns start one square in.
  rc.OffsetRect(rc.Width(), 0);
  // The caller passes one-based numbers already: they are shown as given.
  CString range;
  range.Format("%d-%d", nFirst, nLast);
  DrawText(pDC, rc, range, RGB(0, 0, 0), rc.Width() / 8);
}

void CNX_CombinerSystemGui::DrawFrameOutputLabel(CDC* pDC, const CNX_RelativeRect& box, const CNX_AltrivonFrame* pFrame) {
  const CNX_Component* pComponent = FirstComponent(pFrame);
  // A missing frame or component simply leaves its place without a label.
  if (!pComponent) return;
  CRect rc;
  RelativeToClientRect(box, rc);
  rc.OffsetRect(rc.Width(), 0);
  CString range;
  range.Format("%d-%d", pComponent->ToMatrixOutput(0) + 1, pComponent->ToMatrixOutput(pComponent->GetOutputCount()));
  DrawText(pDC, rc, range, RGB(0, 0, 0), rc.Width() / 8);
}
