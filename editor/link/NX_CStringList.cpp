/*
 * Keeps an ordered list of heap strings and deletes each one when it is removed or when the list
 * ends.
 */
#include "editor/link/NX_CStringList.h"

IMPLEMENT_SERIAL(CNX_CStringList, CObject, 1)

CNX_CStringList::CNX_CStringList() = default;
CNX_CStringList::~CNX_CStringList() { RemoveAll(); }

void CNX_CStringList::AddTail(CString* pString) {
  if (pString) m_strings.push_back(pString);
}

// The list still owns the string: the pointer dies with RemoveAt or RemoveAll.
CString* CNX_CStringList::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_strings[static_cast<std::size_t>(nIndex)];
}

void CNX_CStringList::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  delete m_strings[static_cast<std::size_t>(nIndex)];
  m_strings.erase(m_strings.begin() + nIndex);
}

void CNX_CStringList::RemoveAll() {
  for (CString* p : m_strings) delete p;
  m_strings.clear();
}
