/*
 * Builds a small child window with a group box and two buttons, and moves it between a lit and a
 * dark look. Create makes the children, lays them out and ends idle. A click on either button is
 * sent on to the panel pointer given at construction, and the look changes when someone calls
 * Activate or Deactivate. Both also set the pending flag that IsPending reports.
 */
#include "control/ui/NXPresetControl.h"

#include "editor/widgets/CustomButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"

IMPLEMENT_DYNAMIC(CNXPresetControl, CWnd)

namespace {

// The grid rule of the salvo control: columns and rows of
// equal size with margins and gaps of m; no rows spans the full height.
CRect ButtonRowCell(const CRect& area, int columns, int column, int m) {
  // With a width of 200, two columns and m = 10, each cell is (200 - 30) / 2 = 85 wide, so the
  // cells span 10 to 95 and 105 to 190. A remainder of the division stays as extra space at the
  // right. columns must not be zero.
  const int width = (area.Width() - m * (columns + 1)) / columns;
  const int left = area.left + m + column * (width + m);
  return CRect(left, area.top + m, left + width, area.bottom - m);
}

}  // namespace

CNXPresetControl::CNXPresetControl(CWnd* pPanel)
    : m_pPanel(pPanel),
      m_takeColor(GetSysColor(COLOR_BTNFACE)),
      m_cancelColor(GetSysColor(COLOR_BTNFACE)),
      m_idleColor(GetSysColor(COLOR_BTNFACE)) {}

// The buttons go while both objects are whole.
CNXPresetControl::~CNXPresetControl() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CNXPresetControl::Create(const RECT& rect, CWnd* pParent, UINT nID) {
  if (!CWnd::Create(nullptr, "", WS_CHILD, rect, pParent, nID)) return FALSE;
  const CRect none(0, 0, 10, 10);
  m_box = std::make_unique<CButton>();
  m_box->Create("Preset", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, none, this, IDC_PRESET_BOX);
  m_take = std::make_unique<CCustomButton>();
  m_take->Create(nullptr, "Take", WS_CHILD | WS_VISIBLE, none, this, ID_PRESET_TAKE);
  m_take->SetText("Take");
  m_cancel = std::make_unique<CCustomButton>();
  m_cancel->Create(nullptr, "Cancel", WS_CHILD | WS_VISIBLE, none, this, ID_PRESET_CANCEL);
  m_cancel->SetText("Cancel");
  for (CCustomButton* b : {m_take.get(), m_cancel.get()}) {
    b->EnableDrag(0);
    b->SetSunkenWhenDisabled(FALSE);
  }
  // Size messages that arrive before all three children exist are ignored by Arrange, so the
  // placeholder rectangles are replaced here.
  Arrange();
  Deactivate();
  return TRUE;
}

// The colours are read at this moment: one set through SetTakeColor or SetCancelColor while the
// group is already lit shows from the next Activate.
void CNXPresetControl::Activate() {
  if (m_take) {
    m_take->EnableButton(TRUE);
    m_take->SetFaceColor(m_takeColor);
    m_take->SetCheckedFaceColor(m_takeColor);
    m_take->Invalidate();
  }
  if (m_cancel) {
    m_cancel->EnableButton(TRUE);
    m_cancel->SetFaceColor(m_cancelColor);
    m_cancel->SetCheckedFaceColor(m_cancelColor);
    m_cancel->SetTextColor(RGB(255, 255, 255));
    m_cancel->Invalidate();
  }
  m_pending = 1;
}

void CNXPresetControl::Deactivate() {
  for (CCustomButton* b : {m_take.get(), m_cancel.get()}) {
    if (!b) continue;
    b->SetFaceColor(m_idleColor);
    b->SetCheckedFaceColor(m_idleColor);
  }
  // Undoes the white text that Activate gives Cancel; Take's text colour is not touched by either
  // method.
  if (m_cancel) m_cancel->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  for (CCustomButton* b : {m_take.get(), m_cancel.get()}) {
    if (!b) continue;
    b->EnableButton(FALSE);
    b->Invalidate();
  }
  m_pending = 0;
}

void CNXPresetControl::SetButtonFont(CFont* pFont, BOOL bRedraw) {
  if (m_take) m_take->SetFont(pFont, bRedraw);
  if (m_cancel) m_cancel->SetFont(pFont, bRedraw);
}

BOOL CNXPresetControl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == ID_PRESET_TAKE || id == ID_PRESET_CANCEL) {
    // The panel takes or releases the preset and switches our look.
    if (m_pPanel) m_pPanel->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CNXPresetControl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Arrange();
}

void CNXPresetControl::Arrange() {
  if (!m_box || !m_take || !m_cancel) return;
  CRect client;
  GetClientRect(&client);
  m_box->MoveWindow(&client);
  CRect buttons = client;
  // Keeps the buttons below the top edge of the box. In a client of 200 by 60, Take gets 10, 25 to
  // 95, 50.
  buttons.top += 15;
  m_take->MoveWindow(ButtonRowCell(buttons, 2, 0, 10));
  m_cancel->MoveWindow(ButtonRowCell(buttons, 2, 1, 10));
}

BOOL CNXPresetControl::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}
