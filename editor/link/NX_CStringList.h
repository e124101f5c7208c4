// CNX_CStringList: a list of text strings the list owns (the XY panel
// editors, the GPIO and wild-panel error lists and the main window use it).
// It stores nothing. Owners call RemoveAll before they drop a list; the
// destructor frees what is still held as well, so nothing leaks.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CNX_CStringList : public CObject {
  DECLARE_SERIAL(CNX_CStringList)
 public:
  CNX_CStringList();
  ~CNX_CStringList() override;
  CNX_CStringList(const CNX_CStringList&) = delete;
  CNX_CStringList& operator=(const CNX_CStringList&) = delete;

  // Appends a string the list then owns.
  void AddTail(CString* pString);
  int GetCount() const { return static_cast<int>(m_strings.size()); }
  // Null for an index outside 0..count-1.
  CString* GetAt(int nIndex) const;
  // Deletes and removes the string at a valid index; otherwise nothing.
  void RemoveAt(int nIndex);
  void RemoveAll();

 private:
  std::vector<CString*> m_strings;
};
