#include "editor/model/xylcd/PanelLCDPageObject.h"

#include <cstdio>

#include "editor/base/support/StoredRecord.h"
#include "editor/link/PanelInterface.h"
#include "platform/core/Archive.h"

namespace {

template <class T>
void StoreArray(CArchive& ar, std::vector<T>& items) {
  ar << static_cast<WORD>(items.size());
  for (T& item : items) item.Serialize(ar);
}

template <class T>
void AppendArray(CArchive& ar, std::vector<T>& items, LPCTSTR lpszField, UINT nMinSize) {
  const int n = ReadCount16(ar, 0xFFFF, "PanelLCDPageObject", lpszField, nMinSize);
  for (int i = 0; i < n; ++i) {
    T item;
    item.Serialize(ar);
    items.push_back(item);
  }
}

}  // namespace

bool PanelLCDPageObject::operator==(const PanelLCDPageObject& o) const {
  return sourceKeys == o.sourceKeys && destinationKeys == o.destinationKeys && legends == o.legends;
}

void PanelLCDPageObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1);
    StoreArray(ar, sourceKeys);
    StoreArray(ar, destinationKeys);
    StoreArray(ar, legends);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, "PanelLCDPageObject", "version")) return;
  AppendArray(ar, sourceKeys, "source key count", 8);
  AppendArray(ar, destinationKeys, "destination key count", 8);
  AppendArray(ar, legends, "legend count", 40);
}

// ---- the legend pictures of an LCD download

namespace {

// The most repeats one run carries: its count is two hex digits.
constexpr int kMaxRepeat = 250;
static_assert(kMaxRepeat <= 0xFF, "a run's count is one byte");
constexpr size_t kLineLength = 36;

// A run of a byte: the byte alone (r 0), "#<r><byte>" (r 1-15) or
// "$<rr><byte>"; it stands for r + 1 copies of the byte.
std::string Run(BYTE b, BYTE r) {
  char text[8];
  if (r == 0)
    std::snprintf(text, sizeof text, "%02X", unsigned{b});
  else if (r < 16)
    std::snprintf(text, sizeof text, "#%X%02X", unsigned{r}, unsigned{b});
  else
    std::snprintf(text, sizeof text, "$%02X%02X", unsigned{r}, unsigned{b});
  return text;
}

}  // namespace

std::vector<std::string> PanelLCDPageObject::EncodeImage(const BYTE* pBytes) {
  std::vector<std::string> lines;
  std::string line;
  const int nLast = PanelLCDDisplayObject::kImageBytes - 1;
  BYTE pending = pBytes[0];
  BYTE r = 0;
  for (int i = 1; i <= nLast; ++i) {
    const BYTE b = pBytes[i];
    if (i == nLast) {
      line += Run(pending, r) + Run(b, 0);
    } else if (r < kMaxRepeat && b == pending) {
      ++r;
    } else {
      line += Run(pending, r);
      pending = b;
      r = 0;
    }
    if (line.size() >= kLineLength) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool PanelLCDPageObject::Credit::Renew(CPanelInterface& channel) {
  if (nSent == nCredit) {
    nCredit = channel.WaitForAckValue();
    nSent = 0;
  }
  return nCredit > 0;
}

int PanelLCDPageObject::SendLegendImage(int nLegend, int nNumber, CPanelInterface& channel) const {
  if (nLegend < 0 || nLegend >= static_cast<int>(legends.size())) return -2;
  BYTE bytes[PanelLCDDisplayObject::kImageBytes];
  legends[static_cast<size_t>(nLegend)].GetImageBytes(bytes);
  WORD wSum = 0;
  for (const std::string& line : EncodeImage(bytes))
    if (channel.SendLCDImageLine(nNumber, line.c_str(), wSum, 0) != 0) return -2;
  return 0;
}

int PanelLCDPageObject::SendLegendImageCredited(int nLegend, int nNumber, CPanelInterface& channel,
                                                Credit& credit) const {
  if (nLegend < 0 || nLegend >= static_cast<int>(legends.size())) return -2;
  BYTE bytes[PanelLCDDisplayObject::kImageBytes];
  legends[static_cast<size_t>(nLegend)].GetImageBytes(bytes);
  for (const std::string& line : EncodeImage(bytes)) {
    if (!credit.Renew(channel)) return -2;
    if (channel.SendLCDImageLine(nNumber, line.c_str(), credit.wSum, 1) != 0) return -2;
    ++credit.nSent;
  }
  return 0;
}
