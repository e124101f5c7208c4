// PanelLCDPageContainer: the pages of an LCD panel, page 1 first.
//
// Stored record: w16 1 | w16 page count | the pages. A load appends the
// pages read to those held (a panel loads into a fresh container); another
// version reads nothing more (an archive error in a database file).
#pragma once

#include <vector>

#include "editor/model/xylcd/PanelLCDPageObject.h"

class CArchive;

class PanelLCDPageContainer {
 public:
  PanelLCDPageContainer() = default;
  PanelLCDPageContainer(const PanelLCDPageContainer&) = default;
  virtual ~PanelLCDPageContainer() = default;
  virtual PanelLCDPageContainer& operator=(const PanelLCDPageContainer& other) = default;
  virtual bool operator==(const PanelLCDPageContainer& other) const { return m_pages == other.m_pages; }
  virtual bool operator!=(const PanelLCDPageContainer& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // Page 0..count-1; nullptr outside.
  PanelLCDPageObject* GetPage(int nIndex);
  void AddPage(const PanelLCDPageObject& page) { m_pages.push_back(page); }
  void RemoveLastPage() {
    if (!m_pages.empty()) m_pages.pop_back();
  }

 private:
  std::vector<PanelLCDPageObject> m_pages;
};
