// CNX_PageManager: the pages of one ABA-style panel, in list order; the
// manager owns them.
//
// Stored record: w16 1 | w16 page count | the pages (NX_PageDefinition.h).
// Another schema leaves the manager as it was (an archive error in a
// database file); a load replaces every page.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_PageDefinition;

class CNX_PageManager : public CObject {
  DECLARE_SERIAL(CNX_PageManager)
 public:
  CNX_PageManager();
  // Copies every page (operator=).
  CNX_PageManager(const CNX_PageManager& other);
  ~CNX_PageManager() override;

  void Serialize(CArchive& ar) override;
  // RemoveAll, then appends a copy of every page of the other.
  virtual CNX_PageManager& operator=(const CNX_PageManager& other);
  virtual bool operator==(const CNX_PageManager& other) const;
  virtual bool operator!=(const CNX_PageManager& other) const { return !(*this == other); }

  // Appends the page; the manager takes it over.
  void AddPage(CNX_PageDefinition* pPage);
  int GetCount() const { return static_cast<int>(m_pages.GetCount()); }
  // The first page in list order with that number; nullptr when none.
  CNX_PageDefinition* FindPage(int nPageNumber) const;
  // Deletes and removes the first page with that number.
  void RemovePage(int nPageNumber);
  void RemoveAll();

  POSITION GetHeadPosition() const { return m_pages.GetHeadPosition(); }
  // The page at the position (nullptr for a null position), and advances it.
  CNX_PageDefinition* GetNext(POSITION& pos) const;

 private:
  CList<CNX_PageDefinition*, CNX_PageDefinition*> m_pages;
};
