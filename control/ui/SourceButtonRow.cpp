#include "control/ui/SourceButtonRow.h"

#include <algorithm>

#include "control/ControlMap.h"
#include "control/ui/NXRouterPanel.h"
#include "control/ui/PanelHelpers.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NXFontManager.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"

namespace {

// Where the keys wait until the panel's first layout places them.
const CRect kPlaceholder(5, 5, 25, 25);

}  // namespace

CSourceButtonRow::CSourceButtonRow() = default;

CSourceButtonRow::~CSourceButtonRow() { Destroy(); }

void CSourceButtonRow::SetIcon(int i, HICON icon) {
  if (m_buttons[i]) m_buttons[i]->SetIcon(icon);
  if (m_icons[i] && m_icons[i] != icon) DestroyIcon(m_icons[i]);
  m_icons[i] = icon;
}

bool CSourceButtonRow::Create(CWnd* parent) {
  for (int i = 0; i < kButtons; ++i) {
    m_buttons[i] = std::make_unique<CCustomButton>();
    if (!m_buttons[i]->Create(nullptr, "", WS_CHILD, kPlaceholder, parent, kFirstButtonId + i)) return false;
    m_buttons[i]->EnableDrag(0);
    m_buttons[i]->SetWrapAtBlank(TRUE);
  }
  m_pScroll = std::make_unique<CScrollBar>();
  return m_pScroll->Create(WS_CHILD | SBS_HORZ, kPlaceholder, parent, kScrollBarId) != 0;
}

void CSourceButtonRow::Destroy() {
  for (auto& b : m_buttons) {
    if (b && b->GetSafeHwnd()) b->DestroyWindow();
    b.reset();
  }
  if (m_pScroll && m_pScroll->GetSafeHwnd()) m_pScroll->DestroyWindow();
  m_pScroll.reset();
  m_pMap = nullptr;
  for (HICON& icon : m_icons) {
    if (icon) DestroyIcon(icon);
    icon = nullptr;
  }
}

CCustomButton* CSourceButtonRow::Button(int i) const { return i >= 0 && i < kButtons ? m_buttons[i].get() : nullptr; }

CNXBitFlag CSourceButtonRow::GetLevels(int i) const { return i >= 0 && i < kButtons ? m_levels[i] : CNXBitFlag(); }

int CSourceButtonRow::SourceOf(int i) const {
  return m_pMap && i >= 0 && i < m_count ? m_pMap->GetSourceAt(m_offset + i) : -1;
}

void CSourceButtonRow::SetColours(COLORREF selectedFace, COLORREF selectedText, COLORREF face, COLORREF text) {
  m_selectedFace = selectedFace;
  m_selectedText = selectedText;
  m_face = face;
  m_text = text;
}

void CSourceButtonRow::Reset(const CControlMap* map) {
  m_pMap = map;
  m_count = map ? map->GetVisibleSourceCount(kButtons) : 0;
  m_groupSize = map ? map->GetSourceGroupSize() : 0;
  m_scrollMax = std::max(0, m_groupSize - m_count);
  m_offset = 0;
  if (m_pScroll && m_pScroll->GetSafeHwnd()) {
    m_pScroll->SetScrollRange(0, m_scrollMax, FALSE);
    m_pScroll->SetScrollPos(0);
  }
}

void CSourceButtonRow::Colour(int i) {
  CCustomButton* b = m_buttons[i].get();
  if (!b) return;
  const bool selected = m_offset + i == m_selected;
  // Both faces alike: a press toggles the key's check, which must not show.
  b->SetFaceColor(selected ? m_selectedFace : m_face);
  b->SetCheckedFaceColor(selected ? m_selectedFace : m_face);
  b->SetTextColor(selected ? m_selectedText : m_text);
}

void CSourceButtonRow::Refresh(CNXRouterPanel& panel) {
  for (int i = 0; i < m_count; ++i) {
    const int source = SourceOf(i);
    m_buttons[i]->SetText(RouterSourceName(source));
    SetIcon(i, source >= 0 ? panel.SourceIconHandle(source) : nullptr);
    Colour(i);
    m_levels[i] = SourceValidLevels(source);
  }
  for (int i = m_count; i < kButtons; ++i) m_levels[i].Clear();
}

void CSourceButtonRow::RefreshSource(CNXRouterPanel& panel, int source) {
  const int i = FindSource(source);
  if (i < 0) return;
  m_buttons[i]->SetText(RouterSourceName(source));
  SetIcon(i, panel.SourceIconHandle(source));
  m_levels[i] = SourceValidLevels(source);
  m_buttons[i]->Invalidate();
}

bool CSourceButtonRow::Select(int i) {
  const int p = m_offset + i;
  if (p == m_selected) return false;
  const int old = m_selected - m_offset;
  m_selected = p;
  if (old >= 0 && old < m_count) {
    Colour(old);
    m_buttons[old]->Invalidate();
  }
  Colour(i);
  m_buttons[i]->Invalidate();
  return true;
}

bool CSourceButtonRow::Scroll(UINT code, UINT pos) {
  int next = m_offset;
  switch (code) {
    case SB_LINELEFT:
      next -= 1;
      break;
    case SB_LINERIGHT:
      next += 1;
      break;
    case SB_PAGELEFT:
      next -= m_count;
      break;
    case SB_PAGERIGHT:
      next += m_count;
      break;
    case SB_THUMBPOSITION:
      next = static_cast<int>(pos);
      break;
    case SB_LEFT:
      next = 0;
      break;
    case SB_RIGHT:
      next = m_scrollMax;
      break;
    default:  // thumb tracking and the end of a scroll change nothing
      return false;
  }
  next = std::clamp(next, 0, m_scrollMax);
  if (next == m_offset) return false;
  m_offset = next;
  return true;
}

void CSourceButtonRow::UpdateEnables(const CNXBitFlag& usable) {
  for (int i = 0; i < m_count; ++i) {
    const BOOL enable = (m_levels[i] & usable).Value() != 0;
    if (m_buttons[i]->IsButtonEnabled() != enable) m_buttons[i]->EnableButton(enable);
  }
}

int CSourceButtonRow::FindSource(int source) const {
  if (source < 0) return -1;
  for (int i = 0; i < m_count; ++i)
    if (SourceOf(i) == source) return i;
  return -1;
}

void CSourceButtonRow::PlaceKeys(int x, int y, int width, int height) {
  for (int i = 0; i < kButtons; ++i) {
    if (i < m_count) {
      m_buttons[i]->MoveWindow(x + i * width, y, width, height, FALSE);
      m_buttons[i]->ShowWindow(SW_SHOW);
    } else {
      m_buttons[i]->ShowWindow(SW_HIDE);
    }
  }
}

int CSourceButtonRow::PlaceBar(int x, int y, int right, int keysBottom) {
  if (!IsBarNeeded()) {
    m_pScroll->ShowWindow(SW_HIDE);
    return keysBottom;
  }
  const int height = GetSystemMetrics(SM_CXHTHUMB);
  m_pScroll->MoveWindow(x, y, right - x, height, FALSE);
  m_pScroll->ShowWindow(SW_SHOW);
  return y + height;
}

void CSourceButtonRow::FitFont(CNXFontManager& fonts, const LOGFONTA& record) {
  fonts.RemoveAll();
  fonts.ReadFontRecord(record);
  for (int i = 0; i < m_count; ++i) fonts.AddButton(m_buttons[i].get());
  if (m_count > 0) fonts.CreateFonts();
}
