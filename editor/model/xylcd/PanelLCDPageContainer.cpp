#include "editor/model/xylcd/PanelLCDPageContainer.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

PanelLCDPageObject* PanelLCDPageContainer::GetPage(int nIndex) {
  if (nIndex < 0 || nIndex >= GetPageCount()) return nullptr;
  return &m_pages[static_cast<std::size_t>(nIndex)];
}

void PanelLCDPageContainer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_pages.size());
    for (PanelLCDPageObject& page : m_pages) page.Serialize(ar);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, "PanelLCDPageContainer", "version")) return;
  // A page is at least four words.
  const int n = ReadCount16(ar, 0xFFFF, "PanelLCDPageContainer", "page count", 8);
  for (int i = 0; i < n; ++i) {
    PanelLCDPageObject page;
    page.Serialize(ar);
    m_pages.push_back(page);
  }
}
