/*
 * Holds the legends of one panel and ties each to a key bank and key index. BuildForPanel sets
 * that tie from the device type, and RefreshFromPanel later uses it to ask the panel for the key's
 * current assignment, so building or loading has to come first. The block of 64 legends is made on
 * demand; copying, comparing and storing cope with its absence and use only the legends within the
 * count.
 */
#include "editor/model/xylcd/PanelLCDDisplayContainer.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace {

constexpr int kDestinationBank = 1, kSourceBank = 2;

// Bank and key of legend i by device type (rows of 8 legends).
void KeyOfLegend(int nType, int i, int& bank, int& key) {
  // Legend 20 is row 2, column 4. On 0x4D it shows destination key 8 * 1 + 4 = 12, on 0x4E source
  // key 12, on 0x50 source key 4. Legend 12, in row 1, is source key 4 on 0x4D and source key 36
  // on 0x4E.
  const int row = i / 8, column = i % 8;
  switch (nType) {
    case 0x4D:
      bank = (row % 2) ? kSourceBank : kDestinationBank;
      key = 8 * (row / 2) + column;
      break;
    case 0x4E:
      bank = kSourceBank;
      key = ((row % 2) ? 32 : 0) + 8 * (row / 2) + column;
      break;
    case 0x50:
      bank = i < 16 ? kDestinationBank : kSourceBank;
      key = i % 16;
      break;
    default:  // 0x4F, 0x51
      bank = kSourceBank;
      key = i;
      break;
  }
}

int CountOf(int nType) {
  switch (nType) {
    case 0x4D: case 0x4E: return 64;
    case 0x4F: case 0x50: return 32;
    case 0x51: return 16;
    default: return 0;
  }
}

}  // namespace

PanelLCDDisplayObject* PanelLCDDisplayContainer::GetLegend(int nIndex) {
  if (nIndex < 0 || nIndex >= kLegendCount) return nullptr;
  if (!m_legends) NewBlock();
  return &m_legends[nIndex];
}

const PanelLCDDisplayObject* PanelLCDDisplayContainer::GetLegend(int nIndex) const {
  // A const container cannot make the block, so a missing one gives nullptr even for a valid
  // index.
  if (nIndex < 0 || nIndex >= kLegendCount || !m_legends) return nullptr;
  return &m_legends[nIndex];
}

PanelLCDDisplayContainer& PanelLCDDisplayContainer::operator=(const PanelLCDDisplayContainer& other) {
  if (this == &other) return *this;
  m_nCount = other.m_nCount;
  contrast = other.contrast;
  aux1Brightness = other.aux1Brightness;
  aux1Background = other.aux1Background;
  aux2Brightness = other.aux2Brightness;
  aux2Background = other.aux2Background;
  NewBlock();
  // SetCount takes any number, so the block size bounds the loop too. If the other side has no
  // block, the fresh default legends stand.
  for (int i = 0; i < m_nCount && i < kLegendCount && other.m_legends; ++i) m_legends[i] = other.m_legends[i];
  return *this;
}

bool PanelLCDDisplayContainer::operator==(const PanelLCDDisplayContainer& o) const {
  if (m_nCount != o.m_nCount || contrast != o.contrast || aux1Brightness != o.aux1Brightness ||
      aux1Background != o.aux1Background || aux2Brightness != o.aux2Brightness || aux2Background != o.aux2Background)
    return false;
  // A missing block compares as default legends, so a container whose block was never made can
  // equal one whose legends are untouched.
  const PanelLCDDisplayObject fallback;
  for (int i = 0; i < m_nCount && i < kLegendCount; ++i) {
    const PanelLCDDisplayObject& a = m_legends ? m_legends[i] : fallback;
    const PanelLCDDisplayObject& b = o.m_legends ? o.m_legends[i] : fallback;
    if (a != b) return false;
  }
  return true;
}

void PanelLCDDisplayContainer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const int n = std::min(std::max(m_nCount, 0), kLegendCount);
    ar << WORD(2) << static_cast<WORD>(n) << static_cast<WORD>(contrast);
    // GetLegend makes the block if needed, so a count set without one stores default legends.
    for (int i = 0; i < n; ++i) GetLegend(i)->Serialize(ar);
    ar << static_cast<WORD>(aux1Brightness) << static_cast<WORD>(aux1Background) << static_cast<WORD>(aux2Brightness)
       << static_cast<WORD>(aux2Background);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 2, "PanelLCDDisplayContainer", "version")) return;
  // A legend is at least 40 bytes.
  const int n = ReadCount16(ar, kLegendCount, "PanelLCDDisplayContainer", "legend count", 40);
  WORD w = 0;
  ar >> w;
  contrast = w;
  if (version == 1) ar >> w;
  NewBlock();
  m_nCount = n;
  for (int i = 0; i < n; ++i) m_legends[i].Serialize(ar);
  if (version == 2) {
    for (int* p : {&aux1Brightness, &aux1Background, &aux2Brightness, &aux2Background}) {
      ar >> w;
      *p = w;
    }
  }
}

void PanelLCDDisplayContainer::BuildForPanel(const CNX_LCDKeySource& panel) {
  const int type = panel.GetDeviceType();
  const int count = CountOf(type);
  m_nCount = count;
  // An unknown device type leaves the count at 0 but keeps the old block and settings.
  if (!count) return;
  NewBlock();
  for (int i = 0; i < count; ++i) {
    PanelLCDDisplayObject& legend = m_legends[i];
    KeyOfLegend(type, i, legend.bank, legend.index);
    const ButtonFunctionTriple t = panel.GetButtonFunction(legend.bank, legend.index);
    legend.SetTriple(t);
    PanelLCDDisplayObject::DefaultText(panel, t, true, legend.line1, legend.line2);
    legend.iconIndex = PanelLCDDisplayObject::DefaultIcon(panel, t);
    legend.fontName = "Default Font";
    legend.fontSize = 12;
    legend.bold = legend.italic = legend.underline = 0;
    legend.useDefaultText = legend.showText = 1;
    legend.opaque = 0;
    legend.centre = 1;
    legend.iconX = 6;
    legend.iconY = 0;
    legend.iconSize = 24;
    legend.useDefaultIcon = 1;
    legend.showIcon = 0;
    legend.inactiveGreen = 2;
    legend.inactiveRed = 0;
    legend.activeGreen = 15;
    legend.activeRed = 0;
    // Has to follow DefaultText, since the positions come from the lengths of the two lines.
    legend.CentreLines();
  }
}

void PanelLCDDisplayContainer::RefreshFromPanel(const CNX_LCDKeySource& panel) {
  if (!m_legends) NewBlock();
  // The search needs the legends as they were before the loop. If keys 0 and 1 swap assignments,
  // legend 0 takes the look of legend 1 first; without the copy, the old look of legend 0 would be
  // gone when legend 1 looks for it.
  auto before = std::make_unique<PanelLCDDisplayObject[]>(kLegendCount);
  for (int i = 0; i < kLegendCount; ++i) before[i] = m_legends[i];
  for (int i = 0; i < m_nCount && i < kLegendCount; ++i) {
    PanelLCDDisplayObject& legend = m_legends[i];
    const ButtonFunctionTriple t = panel.GetButtonFunction(legend.bank, legend.index);
    if (!(legend.GetTriple() == t)) {
      int found = -1;
      for (int j = 0; j < kLegendCount && found < 0; ++j)
        if (before[j].GetTriple() == t) found = j;
      if (found >= 0) {
        // Bank and index say which key the legend sits on, so they stay while the rest of the look
        // moves in.
        const int bank = legend.bank, index = legend.index;
        legend = before[found];
        legend.bank = bank;
        legend.index = index;
      } else {
        // No legend had this assignment: text and icon start from the defaults even if the legend
        // had its own, while font, colours and layout stay.
        legend.SetTriple(t);
        PanelLCDDisplayObject::DefaultText(panel, t, true, legend.line1, legend.line2);
        legend.iconIndex = PanelLCDDisplayObject::DefaultIcon(panel, t);
      }
    }
    if (legend.useDefaultText) PanelLCDDisplayObject::DefaultText(panel, t, true, legend.line1, legend.line2);
    if (legend.useDefaultIcon) legend.iconIndex = PanelLCDDisplayObject::DefaultIcon(panel, t);
  }
}
