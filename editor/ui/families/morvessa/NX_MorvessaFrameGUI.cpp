#include "editor/ui/families/morvessa/NX_MorvessaFrameGUI.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/framepictures/AltrivonPictureDrawing.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace ap = altrivonpicture;

namespace {

// The blocks take the left three quarters; sizes and "Frame Settings" the rest.
constexpr double kBlockRight = 0.75;
constexpr double kHalf = 0.375;

void Line(CDC& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

}  // namespace

CNX_MorvessaFrameGUI::CNX_MorvessaFrameGUI() {
  SetPictureArea(CNX_RelativeRect(0.02, 0.02, 0.98, 0.98));
  ClearBlockRecords();
}

CNX_MorvessaFrameGUI::~CNX_MorvessaFrameGUI() = default;

void CNX_MorvessaFrameGUI::ClearBlockRecords() {
  for (BlockRecord& b : m_blocks) b.nBoards = 0;
}

void CNX_MorvessaFrameGUI::SetFrame(CNX_RouterFrame* pFrame, BOOL bConfigured) {
  m_pFrame = pFrame;
  m_bConfigured = bConfigured;
  m_pMatrices = !pFrame ? nullptr : bConfigured ? pFrame->GetMatrixManager() : pFrame->GetDetectedMatrixManager();
  BuildHotSpots(FALSE);
}

int CNX_MorvessaFrameGUI::Height() const {
  if (!m_pFrame) return 1;
  return std::max(1, m_bConfigured ? m_pFrame->GetFrameHeight() : m_pFrame->GetDetectedFrameHeight());
}

void CNX_MorvessaFrameGUI::MatrixBand(const CNX_Matrix& matrix, double& top, double& bottom) const {
  const double h = Height();
  top = matrix.GetFirstSlot() / h;
  bottom = top + matrix.GetMatrixSize()->GetBoardCount() / h;
}

CString CNX_MorvessaFrameGUI::GetModuleOptionLabel(int nModuleOption) {
  switch (nModuleOption) {
    case 0:
      return CString();
    case 1:
    case 8:
      return " CS ";
    case 2:
    case 7:
    case 12:
      return " RC ";
    case 10:
    case 11:
      return " CQ ";
    case 13:
    case 14:
      return " CQB ";
    case 4:
    case 5:
    case 6:
      return " QS ";
    default:
      return "  ";
  }
}

void CNX_MorvessaFrameGUI::BuildHotSpots(BOOL bFrameSettings) {
  const CString selected = GetSelectedHotSpot() ? GetSelectedHotSpot()->GetName() : CString();
  CNX_HotSpotList& list = GetHotSpotList();
  RemoveAllHotSpots();
  auto add = [&](LPCTSTR name, int nId, const CNX_RelativeRect& rect) {
    auto* spot = new CNX_HotSpot;
    spot->SetName(name);
    spot->SetId(nId);
    spot->SetRect(rect);
    spot->SetCursorId(ap::kCursorId);
    list.AddHotSpot(spot);
  };
  if (bFrameSettings) add("Frame Settings", 0, CNX_RelativeRect(0.76, 0, 1.0, 1.0));
  if (m_pMatrices && m_pFrame) {
    const int count = m_pMatrices->GetCount();
    const double h = Height();
    // Matrices that begin on one slot share its width.
    std::vector<CNX_RelativeRect> shared(count);
    for (int s = 0; s < m_pFrame->GetDetectedFrameHeight(); ++s) {
      std::vector<int> here;
      for (int i = 0; i < count; ++i)
        if (m_pMatrices->GetMatrix(i)->GetFirstSlot() == s) here.push_back(i);
      const int n = static_cast<int>(here.size());
      for (int j = 0; j < n; ++j) {
        const CNX_Matrix& m = *m_pMatrices->GetMatrix(here[j]);
        shared[here[j]] = CNX_RelativeRect(j * kBlockRight / n, s / h, (j + 1) * kBlockRight / n,
                                           (s + m.GetMatrixSize()->GetBoardCount()) / h);
      }
    }
    for (int i = 0; i < count; ++i) {
      const CNX_Matrix& m = *m_pMatrices->GetMatrix(i);
      double top = 0, bottom = 0;
      MatrixBand(m, top, bottom);
      CNX_RelativeRect rect(0, top, kBlockRight, bottom);
      if (m.GetMatrixType() == kStereoAudio && !m_bFullWidth) rect = shared[i];
      char name[32];
      std::snprintf(name, sizeof name, "Matrix%d", i);
      add(name, i, rect);
    }
  }
  if (!selected.IsEmpty()) SelectHotSpotByName(selected, TRUE, TRUE);
}

void CNX_MorvessaFrameGUI::DrawBlock(CDC& dc, const CNX_Matrix& matrix, double top, double bottom) {
  const CNX_MatrixSize& size = *matrix.GetMatrixSize();
  BlockRecord& b = m_blocks[0];
  b = BlockRecord();
  b.nBoards = size.GetBoardCount();
  std::snprintf(b.szInput, sizeof b.szInput, "In 1-%d", size.GetLogicalInputs());
  std::snprintf(b.szOutput, sizeof b.szOutput, "Out 1-%d", size.GetLogicalOutputs());

  char text[32];
  const double middle = top + (bottom - top) / 2 - 0.1;
  CRect box;
  RelativeToClientRect(CNX_RelativeRect(0.76, middle, 0.99, middle + 0.25), box);
  std::snprintf(text, sizeof text, "%dx%d", size.GetLogicalInputs(), size.GetLogicalOutputs());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(CString(text), &box, DT_CENTER | DT_SINGLELINE);

  const COLORREF colour = matrix.GetColor();
  CRect in, out;
  RelativeToClientRect(CNX_RelativeRect(0, top, kHalf, bottom), in);
  RelativeToClientRect(CNX_RelativeRect(kHalf, top, kBlockRight, bottom), out);
  dc.FillSolidRect(&in, colour);
  dc.FillSolidRect(&out, colour);
  dc.DrawText(CString(b.szInput), &in, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.DrawText(CString(b.szOutput), &out, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  CPen thin(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* old = dc.SelectObject(&thin);
  Line(dc, out.left, out.top, out.left, out.bottom);
  dc.SelectObject(old);

  const CString label = GetModuleOptionLabel(matrix.GetModuleOption());
  if (!label.IsEmpty()) {
    CFont small;
    ap::MakeFont(small, 10, 4, 0);
    CFont* oldFont = dc.SelectObject(&small);
    RelativeToClientRect(CNX_RelativeRect(0.01, top + 0.04, 0.11, top + 0.04 + 0.22), box);
    ap::DrawTag(dc, box, label, colour, DT_LEFT | DT_TOP);
    dc.SelectObject(oldFont);
  }

  CRect band;
  RelativeToClientRect(CNX_RelativeRect(0, top, 1.0, bottom), band);
  CPen thick(PS_SOLID, 2, RGB(0, 0, 0));
  old = dc.SelectObject(&thick);
  Line(dc, band.left, band.top, band.right, band.top);
  Line(dc, band.left, band.bottom, band.right, band.bottom);
  dc.SelectObject(old);
}

void CNX_MorvessaFrameGUI::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  DrawBackground(&dc);
  ap::DrawChassis(*this, dc, kBlockRight);
  if (m_pMatrices) {
    CFont font;
    ap::MakeFont(font, 12, 6, 0);
    CFont* oldFont = dc.SelectObject(&font);
    for (int i = 0; i < m_pMatrices->GetCount(); ++i) {
      const CNX_Matrix& m = *m_pMatrices->GetMatrix(i);
      double top = 0, bottom = 0;
      MatrixBand(m, top, bottom);
      DrawBlock(dc, m, top, bottom);
    }
    dc.SelectObject(oldFont);
  }
  DrawSelection(&dc);
}
