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
const CRect kKeyPlaceholder(5, 5, 25, 25);

}  // namespace

CSourceButtonRow::CSourceButtonRow(int buttons, const std::unique_ptr<CControlMap>* liveMap)
    : m_buttonCount(buttons), m_liveMap(liveMap), m_buttons(buttons), m_icons(buttons, nullptr), m_levels(buttons) {}

CSourceButtonRow::~CSourceButtonRow() { Destroy(); }

void CSourceButtonRow::SetIcon(int i, HICON icon) {
  if (m_buttons[i]) m_buttons[i]->SetIcon(icon);
  if (m_icons[i] && m_icons[i] != icon) DestroyIcon(m_icons[i]);
  m_icons[i] = icon;
}

bool CSourceButtonRow::Create(CWnd* parent) { return Create(parent, kFirstButtonId, kScrollBarId, kKeyPlaceholder); }

bool CSourceButtonRow::Create(CWnd* parent, UINT firstId, UINT scrollId, const RECT& placeholder) {
  for (int i = 0; i < m_buttonCount; ++i) {
    m_buttons[i] = std::make_unique<CCustomButton>();
    if (!m_buttons[i]->Create(nullptr, "", WS_CHILD, placeholder, parent, firstId + i)) return false;
    m_buttons[i]->EnableDrag(0);
    m_buttons[i]->SetWrapAtBlank(TRUE);
  }
  m_pScroll = std::make_unique<CScrollBar>();
  return m_pScroll->Create(WS_CHILD | SBS_HORZ, placeholder, parent, scrollId) != 0;
}

void CSourceButtonRow::SetSourceInfo(NameOf name, LevelsOf levels) {
  m_nameOf = std::move(name);
  m_levelsOf = std::move(levels);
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

CCustomButton* CSourceButtonRow::Button(int i) const {
  return i >= 0 && i < m_buttonCount ? m_buttons[i].get() : nullptr;
}

const CControlMap* CSourceButtonRow::Map() const { return m_liveMap ? m_liveMap->get() : m_pMap; }

int CSourceButtonRow::GetCount() const {
  if (!m_liveMap) return m_count;
  return *m_liveMap ? (*m_liveMap)->GetVisibleSourceCount(m_buttonCount) : 0;
}

int CSourceButtonRow::GroupSize() const {
  if (!m_liveMap) return m_groupSize;
  return *m_liveMap ? (*m_liveMap)->GetSourceGroupSize() : 0;
}

bool CSourceButtonRow::IsBarNeeded() const { return GroupSize() > GetCount(); }

CNXBitFlag CSourceButtonRow::GetLevels(int i) const {
  return i >= 0 && i < m_buttonCount ? m_levels[i] : CNXBitFlag();
}

int CSourceButtonRow::SourceOf(int i) const {
  const CControlMap* map = Map();
  return map && i >= 0 && i < GetCount() ? map->GetSourceAt(m_offset + i) : -1;
}

void CSourceButtonRow::SetColours(COLORREF selectedFace, COLORREF selectedText, COLORREF face, COLORREF text) {
  m_selectedFace = selectedFace;
  m_selectedText = selectedText;
  m_face = face;
  m_text = text;
}

void CSourceButtonRow::Reset(const CControlMap* map) {
  m_pMap = map;
  m_count = map ? map->GetVisibleSourceCount(m_buttonCount) : 0;
  m_groupSize = map ? map->GetSourceGroupSize() : 0;
  m_scrollMax = std::max(0, GroupSize() - GetCount());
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
  b->SetLit(selected);
}

CString CSourceButtonRow::NameOfSource(int source) const {
  return m_nameOf ? m_nameOf(source) : RouterSourceName(source);
}

CNXBitFlag CSourceButtonRow::LevelsOfSource(int source) const {
  return m_levelsOf ? m_levelsOf(source) : SourceValidLevels(source);
}

void CSourceButtonRow::Refresh(CNXRouterPanel& panel) {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    const int source = SourceOf(i);
    m_buttons[i]->SetText(NameOfSource(source));
    SetIcon(i, source >= 0 ? panel.SourceIconHandle(source) : nullptr);
    Colour(i);
    m_levels[i] = LevelsOfSource(source);
  }
  for (int i = count; i < m_buttonCount; ++i) m_levels[i].Clear();
}

void CSourceButtonRow::RefreshSource(CNXRouterPanel& panel, int source) {
  const int i = FindSource(source);
  if (i < 0) return;
  m_buttons[i]->SetText(NameOfSource(source));
  SetIcon(i, panel.SourceIconHandle(source));
  m_levels[i] = LevelsOfSource(source);
  m_buttons[i]->Invalidate();
}

bool CSourceButtonRow::Select(int i) {
  const int p = m_offset + i;
  if (p == m_selected) return false;
  const int old = m_selected - m_offset;
  m_selected = p;
  if (old >= 0 && old < GetCount()) {
    Colour(old);
    m_buttons[old]->Invalidate();
  }
  Colour(i);
  m_buttons[i]->Invalidate();
  return true;
}

void CSourceButtonRow::SelectPosition(int position) {
  if (position == m_selected) return;
  const int old = m_selected - m_offset;
  m_selected = position;
  for (int i : {old, position - m_offset}) {
    if (i < 0 || i >= GetCount() || !m_buttons[i]) continue;
    Colour(i);
    m_buttons[i]->Invalidate();
  }
}

bool CSourceButtonRow::Scroll(UINT code, UINT pos) {
  return ScrollTo(ScrollPosition(code, pos, m_offset, GetCount(), 0, m_scrollMax));
}

bool CSourceButtonRow::ScrollTo(int first) {
  const int next = std::clamp(first, 0, m_scrollMax);
  if (next == m_offset) return false;
  m_offset = next;
  return true;
}

bool CSourceButtonRow::StepPastEdge(const CWnd* key, bool back) {
  const int count = GetCount();
  if (count <= 0 || !m_pScroll || !m_pScroll->GetSafeHwnd()) return false;
  if (m_buttons[static_cast<size_t>(back ? 0 : count - 1)].get() != key) return false;
  if (back ? m_offset <= 0 : m_offset >= m_scrollMax) return false;
  CWnd* owner = m_pScroll->GetParent();
  if (!owner) return false;
  owner->SendMessage(WM_HSCROLL, MAKEWPARAM(back ? SB_LINELEFT : SB_LINERIGHT, 0),
                     static_cast<LPARAM>(m_pScroll->GetSafeHwnd()));
  return true;
}

void CSourceButtonRow::UpdateEnables(const CNXBitFlag& usable) {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    const BOOL enable = (m_levels[i] & usable).Value() != 0;
    if (m_buttons[i]->IsButtonEnabled() != enable) m_buttons[i]->EnableButton(enable);
  }
}

int CSourceButtonRow::FindSource(int source) const {
  if (source < 0) return -1;
  const int count = GetCount();
  for (int i = 0; i < count; ++i)
    if (SourceOf(i) == source) return i;
  return -1;
}

void CSourceButtonRow::PlaceKeys(int x, int y, int width, int height, int perRow) {
  const int count = GetCount();
  const int columns = perRow > 0 ? perRow : m_buttonCount;
  for (int i = 0; i < m_buttonCount; ++i) {
    if (i < count) {
      m_buttons[i]->MoveWindow(x + (i % columns) * width, y + (i / columns) * height, width, height, FALSE);
      m_buttons[i]->ShowWindow(SW_SHOW);
    } else {
      m_buttons[i]->ShowWindow(SW_HIDE);
    }
  }
}

int CSourceButtonRow::PlaceBar(int x, int y, int right, int keysBottom, bool placeHidden, int height) {
  const bool needed = IsBarNeeded();
  if (!needed && !placeHidden) {
    m_pScroll->ShowWindow(SW_HIDE);
    return keysBottom;
  }
  if (height <= 0) height = GetSystemMetrics(SM_CXHTHUMB);
  m_pScroll->MoveWindow(x, y, right - x, height, FALSE);
  m_pScroll->ShowWindow(needed ? SW_SHOW : SW_HIDE);
  return needed ? y + height : keysBottom;
}

void CSourceButtonRow::FitFont(CNXFontManager& fonts, const LOGFONTA& record) {
  fonts.RemoveAll();
  fonts.ReadFontRecord(record);
  const int count = GetCount();
  for (int i = 0; i < count; ++i) fonts.AddButton(m_buttons[i].get());
  if (count > 0) fonts.CreateFonts();
}
