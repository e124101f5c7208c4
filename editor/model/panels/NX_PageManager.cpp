/*
 * Keeps pages in a linked list of owned pointers; taking a page out of the list also deletes it.
 * Callers walk the list with GetHeadPosition and GetNext or search by page number, which need not
 * be unique. The pointers they get stay the manager's and become invalid once RemovePage,
 * RemoveAll, an assignment or a load deletes the page.
 */
#include "editor/model/panels/NX_PageManager.h"

#include <memory>

#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_PageManager, CObject, 1)

CNX_PageManager::CNX_PageManager() = default;

CNX_PageManager::CNX_PageManager(const CNX_PageManager& other) : CObject() { *this = other; }

CNX_PageManager::~CNX_PageManager() { RemoveAll(); }

void CNX_PageManager::AddPage(CNX_PageDefinition* pPage) {
  // Null is dropped here, which lets the loops below dereference each entry without a test.
  if (pPage) m_pages.AddTail(pPage);
}

CNX_PageDefinition* CNX_PageManager::GetNext(POSITION& pos) const {
  if (!pos) return nullptr;
  return m_pages.GetNext(pos);
}

CNX_PageDefinition* CNX_PageManager::FindPage(int nPageNumber) const {
  for (POSITION pos = m_pages.GetHeadPosition(); pos;) {
    CNX_PageDefinition* pPage = m_pages.GetNext(pos);
    if (pPage->GetPageNumber() == nPageNumber) return pPage;
  }
  return nullptr;
}

void CNX_PageManager::RemovePage(int nPageNumber) {
  for (POSITION pos = m_pages.GetHeadPosition(); pos;) {
    // GetNext moves pos past the page before its number is tested, so the page's own position is
    // kept for RemoveAt.
    const POSITION at = pos;
    CNX_PageDefinition* pPage = m_pages.GetNext(pos);
    if (pPage->GetPageNumber() == nPageNumber) {
      m_pages.RemoveAt(at);
      delete pPage;
      return;
    }
  }
}

void CNX_PageManager::RemoveAll() {
  // The list holds bare pointers, so the pages must be deleted while it can still be walked;
  // emptying it first would leak them.
  for (POSITION pos = m_pages.GetHeadPosition(); pos;) delete m_pages.GetNext(pos);
  m_pages.RemoveAll();
}

CNX_PageManager& CNX_PageManager::operator=(const CNX_PageManager& other) {
  if (this == &other) return *this;
  RemoveAll();
  for (POSITION pos = other.m_pages.GetHeadPosition(); pos;)
    m_pages.AddTail(new CNX_PageDefinition(*other.m_pages.GetNext(pos)));
  return *this;
}

bool CNX_PageManager::operator==(const CNX_PageManager& other) const {
  // Equal counts make both walks end together. Pages are compared place by place, so the same
  // pages in another order are unequal.
  if (m_pages.GetCount() != other.m_pages.GetCount()) return FALSE;
  POSITION a = m_pages.GetHeadPosition();
  POSITION b = other.m_pages.GetHeadPosition();
  while (a && b) {
    if (*m_pages.GetNext(a) != *other.m_pages.GetNext(b)) return FALSE;
  }
  return TRUE;
}

void CNX_PageManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_pages.GetCount());
    for (POSITION pos = m_pages.GetHeadPosition(); pos;) m_pages.GetNext(pos)->Serialize(ar);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_PageManager")) return;
  RemoveAll();
  // A page is at least four words.
  const int n = ReadCount16(ar, 0xFFFF, "CNX_PageManager", "page count", 8);
  for (int i = 0; i < n; ++i) {
    // The unique_ptr frees a half-read page if its Serialize throws; the list receives the page
    // after a full read.
    auto pPage = std::make_unique<CNX_PageDefinition>();
    pPage->Serialize(ar);
    m_pages.AddTail(pPage.release());
  }
}
