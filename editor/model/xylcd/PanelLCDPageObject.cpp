#include "editor/model/xylcd/PanelLCDPageObject.h"

#include "editor/base/support/StoredRecord.h"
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
