/*
 * Draws a matrix's components as blocks and lets the mouse resize them. BuildHotSpots turns the
 * port counts into one hot spot per component, and painting, hit tests and handles take their
 * pixels from those spots. A press stores the handle and an anchor point, each move may shift one
 * port per side through ApplySideRule, and a release runs CorrectStereo for an analog stereo
 * matrix. Whenever counts change, the ports must be renumbered and the hot spots rebuilt before
 * the next hit test or paint.
 */
#include "editor/ui/framepages/NX_MatrixPartitionContiguousGui.h"

#include <array>
#include <cstdio>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/framepages/PartitionDrawing.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

namespace pd = partitiondrawing;

namespace {

constexpr int kAnalogStereo = 6;
constexpr int kHandleSize = 6;

constexpr const char* kNotAllowedAndMoved =
    "Component can only be moved to other side of matrix if it is moved in a from to way.";
constexpr const char* kNotAllowed =
    "This setting is not allowed for a stereo component.  A stereo matrix must have at least one component on each "
    "side  and must not have sources or destinations that cross the left and right border.";
constexpr const char* kMoved = "Component has been moved to the other side of the Stereo Matrix.";

using Contiguous = CNX_MatrixPartitionContiguousGui;

// The eight 6 by 6 grab handles outside a block, by handle number.
std::array<CRect, 8> HandleRects(const CRect& b) {
  // The array is indexed by the Handle enum, so the eight handles must keep the values 0 to 7 and
  // kNone must stay outside them. Side handles are centred on their edge: a block from x 100 to
  // 140 has its top handle from 117 to 123.
  const int cx = b.left + b.Width() / 2, cy = b.top + b.Height() / 2;
  const int s = kHandleSize, h = kHandleSize / 2;
  std::array<CRect, 8> r;
  r[Contiguous::kBottom] = CRect(cx - h, b.bottom, cx + h, b.bottom + s);
  r[Contiguous::kLeft] = CRect(b.left - s, cy - h, b.left, cy + h);
  r[Contiguous::kRight] = CRect(b.right, cy - h, b.right + s, cy + h);
  r[Contiguous::kTop] = CRect(cx - h, b.top - s, cx + h, b.top);
  r[Contiguous::kBottomRight] = CRect(b.right, b.bottom, b.right + s, b.bottom + s);
  r[Contiguous::kBottomLeft] = CRect(b.left - s, b.bottom, b.left, b.bottom + s);
  r[Contiguous::kTopLeft] = CRect(b.left - s, b.top - s, b.left, b.top);
  r[Contiguous::kTopRight] = CRect(b.right, b.top - s, b.right + s, b.top);
  return r;
}

// Each corner answers yes to two of these four tests, which is how a corner drag moves two sides.
bool MovesBottom(int h) {
  return h == Contiguous::kBottom || h == Contiguous::kBottomRight || h == Contiguous::kBottomLeft;
}
bool MovesTop(int h) {
  return h == Contiguous::kTop || h == Contiguous::kTopLeft || h == Contiguous::kTopRight;
}
bool MovesRight(int h) {
  return h == Contiguous::kRight || h == Contiguous::kBottomRight || h == Contiguous::kTopRight;
}
bool MovesLeft(int h) {
  return h == Contiguous::kLeft || h == Contiguous::kBottomLeft || h == Contiguous::kTopLeft;
}

int Count(const CNX_Component* c, bool bInputs) { return bInputs ? c->GetInputCount() : c->GetOutputCount(); }
// A negative n takes ports away. Nothing is clamped here, so keeping a count in range is up to the
// caller.
void Add(CNX_Component* c, bool bInputs, int n) {
  if (bInputs) c->SetInputCount(c->GetInputCount() + n);
  else c->SetOutputCount(c->GetOutputCount() + n);
}
void SetCount(CNX_Component* c, bool bInputs, int n) {
  if (bInputs) c->SetInputCount(n);
  else c->SetOutputCount(n);
}

}  // namespace

CNX_MatrixPartitionContiguousGui::CNX_MatrixPartitionContiguousGui() : m_pDragTip(std::make_unique<CToolTipCtrl>()) {
  // Leaves 1.5 percent free at the right and bottom, where the last block's outer handles fall: 6
  // pixels in a window 400 wide.
  SetPictureArea(CNX_RelativeRect(0, 0, 0.985, 0.985));
}

// Defined here because the unique_ptr needs the complete CToolTipCtrl, which the header only
// declares.
CNX_MatrixPartitionContiguousGui::~CNX_MatrixPartitionContiguousGui() = default;

void CNX_MatrixPartitionContiguousGui::SetMatrix(CNX_Matrix* pMatrix) {
  m_pMatrix = pMatrix;
  BuildHotSpots();
  if (GetSafeHwnd()) {
    Invalidate();
    UpdateWindow();
  }
}

int CNX_MatrixPartitionContiguousGui::Halves() const {
  // The matrix size of an analog stereo matrix counts one half, so totals across the drawing are
  // doubled.
  return m_pMatrix && m_pMatrix->GetMatrixType() == kAnalogStereo ? 2 : 1;
}

void CNX_MatrixPartitionContiguousGui::BuildHotSpots() {
  // Rebuilding destroys the spots, so the selection is carried over by id and restored at the end.
  // Without this a drag would lose its block after the first port.
  const int selected = GetSelectedHotSpot() ? GetSelectedHotSpot()->GetId() : -1;
  RemoveAllHotSpots();
  if (!m_pMatrix) return;
  // Held as double so that the divisions below give fractions. With 32 inputs and 16 outputs, a
  // first component of 16 by 8 covers 0 to 0.5 both ways and the next one starts at 0.5.
  const double inputs = Halves() * m_pMatrix->GetMatrixSize()->GetLogicalInputs();
  const double outputs = Halves() * m_pMatrix->GetMatrixSize()->GetLogicalOutputs();
  if (inputs <= 0 || outputs <= 0) return;
  int in = 0, out = 0;
  for (int k = 0; k < m_pMatrix->GetComponentCount(); ++k) {
    const CNX_Component* c = m_pMatrix->GetComponent(k);
    auto* spot = new CNX_HotSpot;
    spot->SetName(c->GetName());
    spot->SetCursorId(pd::kCursorId);
    // The editor answers no tips over its blocks; the drag tip speaks.
    spot->SetToolTipsEnabled(FALSE);
    spot->SetRect(CNX_RelativeRect(in / inputs, out / outputs, (in + c->GetInputCount()) / inputs,
                                   (out + c->GetOutputCount()) / outputs));
    // Spots are added in component order because BlockPixels uses a component's position as its
    // place in this list.
    GetHotSpotList().AddHotSpot(spot);
    in += c->GetInputCount();
    out += c->GetOutputCount();
  }
  if (selected >= 0) SelectHotSpotById(selected, TRUE, TRUE);
}

void CNX_MatrixPartitionContiguousGui::RenameSelected(LPCTSTR lpszName) {
  // Renames the hot spot only. BuildHotSpots reads names from the components again, so the new
  // name lasts only if the component carries it too.
  if (CNX_HotSpot* spot = GetSelectedHotSpot()) spot->SetName(lpszName);
}

void CNX_MatrixPartitionContiguousGui::ShowEditor(int nCmdShow) {
  m_pDragTip = std::make_unique<CToolTipCtrl>();
  if (GetSafeHwnd() && m_pDragTip->Create(this, TTS_ALWAYSTIP)) {
    m_pDragTip->AddTool(this, "");
    m_pDragTip->SetDelayTime(TTDT_INITIAL, 0);
    m_pDragTip->SetMaxTipWidth(100);
    m_pDragTip->Activate(FALSE);
  }
  // The new tip starts switched off; a flag left over from the old one would make ShowDragTip
  // return before showing anything.
  m_bTipActive = FALSE;
  m_strTip.Empty();
  ResetToolTips(nCmdShow);
}

void CNX_MatrixPartitionContiguousGui::ShowDragTip(LPCTSTR lpszText, int, int) {
  if (!lpszText) {
    if (m_pDragTip && m_pDragTip->GetSafeHwnd()) m_pDragTip->Activate(FALSE);
    m_bTipActive = FALSE;
    return;
  }
  // To change the text of a visible tip, a caller must first pass null, as OnMouseMove does.
  if (m_bTipActive) return;
  m_bTipActive = TRUE;
  m_strTip = lpszText;
  if (m_pDragTip && m_pDragTip->GetSafeHwnd()) {
    m_pDragTip->Activate(TRUE);
    m_pDragTip->UpdateTipText(lpszText, this);
  }
}

BOOL CNX_MatrixPartitionContiguousGui::PreTranslateMessage(MSG* pMsg) {
  // The tip control sees mouse moves only through this relay; the message then goes on to the base
  // class as usual.
  if (pMsg && pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd && m_pDragTip && m_pDragTip->GetSafeHwnd())
    m_pDragTip->RelayEvent(pMsg);
  return CNX_HotSpotManager::PreTranslateMessage(pMsg);
}

// Gives the component's position, found by matching its index with the spot's id, or -1 without a
// selection, a matrix or a match.
int CNX_MatrixPartitionContiguousGui::SelectedComponent() const {
  const CNX_HotSpot* spot = GetSelectedHotSpot();
  if (!spot || !m_pMatrix) return -1;
  for (int k = 0; k < m_pMatrix->GetComponentCount(); ++k)
    if (m_pMatrix->GetComponent(k)->GetIndex() == spot->GetId()) return k;
  return -1;
}

CRect CNX_MatrixPartitionContiguousGui::BlockPixels(int nComponent) const {
  CRect rc;
  const auto& list = GetHotSpotList();
  // The range is checked against the spots, not the components, because BuildHotSpots can leave
  // the list empty while the matrix has components.
  if (nComponent >= 0 && nComponent < list.GetCount()) RelativeToClientRect(list.GetAt(nComponent)->GetRect(), rc);
  return rc;
}

int CNX_MatrixPartitionContiguousGui::HandleAt(CPoint p) const {
  const int k = SelectedComponent();
  if (k < 0) return kNone;
  const auto handles = HandleRects(BlockPixels(k));
  // Sides are tried before corners and edges count as hits. On a block 6 pixels wide the bottom
  // handle reaches the corner's first column, and there the side wins.
  for (int h : {kBottom, kTop, kRight, kLeft, kBottomRight, kBottomLeft, kTopLeft, kTopRight}) {
    const CRect& r = handles[static_cast<size_t>(h)];
    if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return h;
  }
  return kNone;
}

void CNX_MatrixPartitionContiguousGui::SetHandleCursor(int nHandle) const {
  LPCSTR cursor = IDC_ARROW;
  switch (nHandle) {
    case kBottom:
    case kTop: cursor = IDC_SIZENS; break;
    case kLeft:
    case kRight: cursor = IDC_SIZEWE; break;
    case kBottomRight:
    case kTopLeft: cursor = IDC_SIZENWSE; break;
    case kBottomLeft:
    case kTopRight: cursor = IDC_SIZENESW; break;
    default:
      // Away from the handles, a hovered spot's own cursor comes before the arrow.
      if (const CNX_HotSpot* spot = GetHoveredHotSpot(); spot && spot->GetCursorId() != 0) {
        ::SetCursor(spot->GetCursorHandle());
        return;
      }
      break;
  }
  ::SetCursor(::LoadCursor(nullptr, cursor));
}

// TRUE ends the cursor handling here; the default would put the class cursor back over the one
// SetHandleCursor chose.
BOOL CNX_MatrixPartitionContiguousGui::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

void CNX_MatrixPartitionContiguousGui::OnLButtonDown(UINT nFlags, CPoint point) {
  CNX_HotSpotManager::OnLButtonDown(nFlags, point);
  // Capture keeps moves and the release coming when the pointer leaves the window in mid-drag.
  SetCapture();
  // A press without a selection holds no handle: its release corrects nothing.
  m_nHandle = kNone;
  if (SelectedComponent() < 0) return;
  // The anchor from which ApplySideRule measures the pointer's travel.
  m_nLastX = point.x;
  m_nLastY = point.y;
  m_nHandle = HandleAt(point);
  SetHandleCursor(m_nHandle);
}

void CNX_MatrixPartitionContiguousGui::OnMouseMove(UINT nFlags, CPoint point) {
  CNX_HotSpotManager::OnMouseMove(nFlags, point);
  if (!m_bResizeAllowed) return;
  // Compares the whole flag word: with Shift or Ctrl held as well, the move counts as hovering and
  // resizes nothing.
  if (nFlags != MK_LBUTTON) {
    if (SelectedComponent() >= 0) {
      SetHandleCursor(HandleAt(point));
      ShowDragTip(nullptr, 0, 0);
    }
    return;
  }
  const int k = SelectedComponent();
  if (k < 0) return;
  // Set as soon as a handle is dragged, even if no port moves; OnLButtonUp then withholds the
  // release from the base class.
  if (m_nHandle != kNone) m_bStepTaken = 1;
  // Taken before the counts change, while the spots still give the old outline that has to be
  // erased.
  const CRect old = BlockPixels(k);
  if (!ApplyDragRules(k, point)) return;
  m_pMatrix->RenumberContiguousPorts();
  // Switching the tip off first lets the new text through below.
  ShowDragTip(nullptr, 0, 0);
  CRect grown(old);
  grown.InflateRect(kTrackerRedraw, kTrackerRedraw);
  if (GetSafeHwnd()) InvalidateRect(grown, TRUE);
  BuildHotSpots();
  if (GetSafeHwnd()) Invalidate();
  const CNX_Component* c = m_pMatrix->GetComponent(k);
  char tip[64];
  std::snprintf(tip, sizeof tip, " Src = %d-%d\n Dest = %d-%d", 1, c->GetInputCount(), 1, c->GetOutputCount());
  ShowDragTip(tip, point.x, point.y);
}

bool CNX_MatrixPartitionContiguousGui::ApplyDragRules(int k, CPoint point) {
  const CNX_MatrixSize* size = m_pMatrix->GetMatrixSize();
  if (size->GetLogicalInputs() <= 0 || size->GetLogicalOutputs() <= 0) return false;
  CRect area;
  RelativeToClientRect(CNX_RelativeRect(0, 0, 1, 1), area);
  // Pixels of travel per port: 640 pixels over 32 inputs give 20. With fewer pixels than ports the
  // step is 0, and ApplySideRule refuses it.
  const int sx = area.Width() / size->GetLogicalInputs();
  const int sy = area.Height() / size->GetLogicalOutputs();
  bool changed = false;
  // A corner moves its top or bottom side first, then its left or right.
  if (MovesBottom(m_nHandle)) changed |= ApplySideRule(k, false, true, point.y, m_nLastY, sy);
  if (MovesTop(m_nHandle)) changed |= ApplySideRule(k, false, false, point.y, m_nLastY, sy);
  if (MovesRight(m_nHandle)) changed |= ApplySideRule(k, true, true, point.x, m_nLastX, sx);
  if (MovesLeft(m_nHandle)) changed |= ApplySideRule(k, true, false, point.x, m_nLastX, sx);
  return changed;
}

// The bottom (right) side trades ports with the next component, the top
// (left) side with the previous one; no component falls below 2 and the
// first and last components grow only while the matrix has ports left.
bool CNX_MatrixPartitionContiguousGui::ApplySideRule(int k, bool bInputs, bool bForward, int v, int& last, int step) {
  if (step <= 0) return false;
  const int n = m_pMatrix->GetComponentCount();
  const CNX_MatrixSize* size = m_pMatrix->GetMatrixSize();
  const int limit = Halves() * (bInputs ? size->GetLogicalInputs() : size->GetLogicalOutputs());
  int total = 0;
  for (int j = 0; j < n; ++j) total += Count(m_pMatrix->GetComponent(j), bInputs);
  CNX_Component* self = m_pMatrix->GetComponent(k);
  const int neighbourIndex = bForward ? k + 1 : k - 1;
  CNX_Component* neighbour =
      neighbourIndex >= 0 && neighbourIndex < n ? m_pMatrix->GetComponent(neighbourIndex) : nullptr;
  // With last 100 and step 20, a forward side grows from 120 and shrinks from 80; between them
  // nothing happens. Backward sides mirror this.
  const bool grows = bForward ? v >= last + step : v <= last - step;
  const bool shrinks = bForward ? v <= last - step : v >= last + step;
  const int towards = bForward ? step : -step;
  if (grows) {
    bool changed = false;
    if (!neighbour) {
      // With no neighbour on this side the port must come from those no component holds.
      if (total < limit) {
        Add(self, bInputs, 1);
        changed = true;
      }
    } else if (Count(neighbour, bInputs) > 2) {
      Add(self, bInputs, 1);
      Add(neighbour, bInputs, -1);
      changed = true;
    }
    // The anchor moves one step, not to the pointer. After a jump from 100 to 165 it stands at
    // 120, and later moves catch up port by port. A refused step leaves it alone.
    if (changed) last += towards;
    return changed;
  }
  if (shrinks && Count(self, bInputs) > 2) {
    Add(self, bInputs, -1);
    // At either end of the matrix the port goes to no component, which lowers the total and lets
    // an end component grow again.
    if (neighbour) Add(neighbour, bInputs, 1);
    last -= towards;
    return true;
  }
  return false;
}

void CNX_MatrixPartitionContiguousGui::OnLButtonUp(UINT nFlags, CPoint point) {
  // Let go of the mouse first: the correction's message box needs it.
  ::ReleaseCapture();
  if (m_pMatrix && m_pMatrix->GetMatrixType() == kAnalogStereo) CorrectStereo();
  // After a drag the base class does not see the release; a plain click is passed on.
  if (!m_bStepTaken) CNX_HotSpotManager::OnLButtonUp(nFlags, point);
  if (CWnd* parent = GetParent()) {
    HotSpotMouseRecord record{};
    record.x = point.x;
    record.y = point.y;
    // SendMessage returns only after the parent has handled it, so a record on the stack is
    // enough.
    parent->SendMessage(WM_HOTSPOT_LBUTTONDOWN, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&record));
  }
  m_bStepTaken = 0;
}

void CNX_MatrixPartitionContiguousGui::AfterChange() {
  m_pMatrix->RenumberContiguousPorts();
  ShowDragTip(nullptr, 0, 0);
  BuildHotSpots();
  if (GetSafeHwnd()) Invalidate();
}

// Each half of a stereo matrix has L inputs and M outputs; a component must
// lie wholly in one half. A rule that would hand ports to a component that
// does not exist (before the first, after the last) is not applied.
void CNX_MatrixPartitionContiguousGui::CorrectStereo() {
  const int L = m_pMatrix->GetMatrixSize()->GetLogicalInputs();
  const int M = m_pMatrix->GetMatrixSize()->GetLogicalOutputs();
  const int n = m_pMatrix->GetComponentCount();
  const int h = m_nHandle;
  // Relies on kNone being the last enum value. Without a handle only the case of crossing both
  // borders is corrected.
  const bool onHandle = h >= kBottom && h <= kTopRight;
  // These choose the neighbour that receives the surplus: the next component for the handles
  // listed, otherwise the previous one.
  const bool inputsForward = h == kRight || h == kBottom || h == kBottomRight || h == kTopRight;
  const bool outputsForward = h == kBottom || h == kRight || h == kBottomRight || h == kBottomLeft;
  const bool spanForward = h == kBottom || h == kRight || h == kBottomRight;
  const int selected = SelectedComponent();
  bool changed = false, notAllowed = false, moved = false;
  auto comp = [this](int j) { return m_pMatrix->GetComponent(j); };
  // k gives (n < 0: takes) n ports to component j.
  auto give = [&](int k, int j, bool bInputs, int count) {
    Add(comp(k), bInputs, -count);
    Add(comp(j), bInputs, count);
  };
  for (int k = 0; k < n; ++k) {
    // Component k covers inputs a to b and outputs c to d, counted from 0 and inclusive. They are
    // summed afresh on each pass because earlier corrections change the counts.
    int a = 0, c = 0;
    for (int j = 0; j < k; ++j) {
      a += comp(j)->GetInputCount();
      c += comp(j)->GetOutputCount();
    }
    const int b = a + comp(k)->GetInputCount() - 1;
    const int d = c + comp(k)->GetOutputCount() - 1;
    const bool hasNext = k + 1 < n, hasPrevious = k > 0;
    bool corrected = false;
    if (onHandle && a < L && b < L - 1 && c < M && d == M - 1 && hasNext) {
      // The outputs end exactly at the border but the inputs stop short, so the next component
      // fills the gap. With L = 16 and b = 11 it hands over 4 inputs, and b becomes 15.
      give(k + 1, k, true, L - 1 - b);
      corrected = notAllowed = true;
    } else if (onHandle && a > L && b > L && c == M && d > M && hasPrevious) {
      // The outputs start exactly at the right half but the inputs start later. With L = 16 and a
      // = 20, the previous component hands over 4 inputs, and a becomes 16.
      give(k - 1, k, true, a - L);
      corrected = notAllowed = true;
    } else if (onHandle && a < L && b == L - 1 && c < M && d < M - 1 && hasNext) {
      // The same gap as in the first case, with inputs and outputs exchanged.
      give(k + 1, k, false, M - 1 - d);
      corrected = notAllowed = true;
    } else if (onHandle && a == L && b > L && c > M && d > M && hasPrevious) {
      // The second case for outputs: they are pulled back to start at M.
      give(k - 1, k, false, c - M);
      corrected = notAllowed = true;
    } else if (onHandle && a < L && b >= L - 1 && (c >= M || d < M - 1) &&
               (inputsForward ? hasNext : hasPrevious)) {
      // The inputs reach the border while the outputs do not cross it. With L = 16 and inputs 10
      // to 19, forward gives away 4 and leaves 10 to 15; backward gives away 6 and leaves 16 to
      // 19.
      if (inputsForward) give(k, k + 1, true, b - L + 1);
      else give(k, k - 1, true, L - a);
      corrected = notAllowed = true;
    } else if (onHandle && (a >= L || b < L - 1) && c < M && d >= M - 1 &&
               (outputsForward ? hasNext : hasPrevious)) {
      // The same choice for outputs, measured against M.
      if (outputsForward) give(k, k + 1, false, d - M + 1);
      else give(k, k - 1, false, M - c);
      corrected = notAllowed = true;
    } else if (a < L && L <= b && c < M && M <= d) {
      if (n == 2) {
        // The totals are read before the counts are overwritten. The first component gets the
        // whole left half and the second the rest: 30 inputs with L = 16 become 16 and 14.
        const int inputs = comp(0)->GetInputCount() + comp(1)->GetInputCount();
        const int outputs = comp(0)->GetOutputCount() + comp(1)->GetOutputCount();
        SetCount(comp(0), true, L);
        SetCount(comp(0), false, M);
        SetCount(comp(1), true, inputs - L);
        SetCount(comp(1), false, outputs - M);
        corrected = notAllowed = true;
      } else if (spanForward && k == 0 && hasNext) {
        // The first component keeps the left half and passes on everything beyond it.
        give(0, 1, true, b - L + 1);
        give(0, 1, false, d - M + 1);
        corrected = notAllowed = true;
      } else if (spanForward && k > 0) {
        // The part left of the border goes to the previous component, then k and those after it
        // share the right half: with L = 16, k = 2 and n = 4 each gets 8 inputs.
        give(k, k - 1, true, L - a);
        give(k, k - 1, false, M - c);
        for (int j = k; j < n; ++j) {
          SetCount(comp(j), true, L / (n - k));
          SetCount(comp(j), false, M / (n - k));
        }
        corrected = moved = true;
        // A move of a component other than the selected one also brings the not-allowed text.
        if (k != selected) notAllowed = true;
      } else if (!spanForward && !hasNext && hasPrevious) {
        // The last component gives up its left part and takes the whole right half.
        give(k, k - 1, true, L - a);
        give(k, k - 1, false, M - c);
        SetCount(comp(k), true, L);
        SetCount(comp(k), false, M);
        corrected = notAllowed = true;
      } else if (!spanForward && hasNext) {
        // The part beyond the border goes to the next component, and components 0 to k share the
        // left half.
        give(k, k + 1, true, b - L + 1);
        give(k, k + 1, false, d - M + 1);
        for (int j = 0; j < k; ++j) {
          SetCount(comp(j), true, L / (k + 1));
          SetCount(comp(j), false, M / (k + 1));
        }
        // Component k also takes the remainder: with L = 16 and k = 2 the inputs become 5, 5 and
        // 6.
        SetCount(comp(k), true, L - k * (L / (k + 1)));
        SetCount(comp(k), false, M - k * (M / (k + 1)));
        corrected = moved = true;
        if (k != selected) notAllowed = true;
      }
    }
    if (corrected) changed = true;
    // Once something was corrected, this runs on every later pass too, corrected or not.
    if (changed) AfterChange();
  }
  // Reported once after the loop, so several corrections bring up a single message.
  if (notAllowed && moved) AfxMessageBox(kNotAllowedAndMoved, MB_OK);
  else if (notAllowed) AfxMessageBox(kNotAllowed, MB_OK);
  else if (moved) AfxMessageBox(kMoved, MB_OK);
}

void CNX_MatrixPartitionContiguousGui::OnPaint() {
  PaintBuffered([this](CDC& dc) { DrawBlocks(dc); });
}

void CNX_MatrixPartitionContiguousGui::DrawBlocks(CDC& dc) {
  DrawBackground(&dc);
  CRect area;
  RelativeToClientRect(CNX_RelativeRect(0, 0, 1, 1), area);
  if (Halves() == 2) {
    // Components run down the diagonal, so only the top left and bottom right quarters can hold
    // them; the other two are labelled as empty.
    const int mx = area.left + area.Width() / 2, my = area.top + area.Height() / 2;
    const CRect quarters[] = {{area.left, area.top, mx, my},
                              {area.left, my, mx, area.bottom},
                              {mx, area.top, area.right, my},
                              {mx, my, area.right, area.bottom}};
    const int w = quarters[0].Width() / 25;
    dc.FillSolidRect(&quarters[0], pd::kLightGrey);
    pd::DrawLabel(dc, quarters[0], "Matrix Left ", w, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    for (int i : {1, 2}) {
      dc.FillSolidRect(&quarters[i], pd::kGrey);
      pd::DrawLabel(dc, quarters[i], "No Component In This Area", w, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.FillSolidRect(&quarters[3], pd::kLightGrey);
    pd::DrawLabel(dc, quarters[3], "Matrix Right ", w, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  } else {
    dc.FillSolidRect(&area, pd::kGrey);
  }
  CBrush black(pd::kBlack);
  dc.FrameRect(&area, &black);
  for (int k = 0; m_pMatrix && k < m_pMatrix->GetComponentCount() && k < GetHotSpotList().GetCount(); ++k)
    pd::DrawComponentBlock(dc, BlockPixels(k), *m_pMatrix->GetComponent(k), k);
  // Selection and handles are drawn last so that no block covers them.
  DrawSelection(&dc);
  const int k = SelectedComponent();
  if (k >= 0) {
    const auto handles = HandleRects(BlockPixels(k));
    for (const CRect& r : handles) dc.FillSolidRect(&r, m_crHandles);
  }
}
