// CNX_ErrorList: the records of one configuration check, in the order they
// were added. The list owns its records: removing a record deletes it, and
// so does destroying the list. Nothing of it is stored.
#pragma once

#include <memory>
#include <vector>

#include "editor/link/NX_Error.h"

class CNX_ErrorList : public CObject {
  DECLARE_SERIAL(CNX_ErrorList)
 public:
  CNX_ErrorList();
  ~CNX_ErrorList() override;
  CNX_ErrorList(const CNX_ErrorList&) = delete;
  CNX_ErrorList& operator=(const CNX_ErrorList&) = delete;

  int GetCount() const { return static_cast<int>(m_errors.size()); }
  // Appends the record and takes it over.
  void AddError(CNX_Error* pError);
  // The record at the index; nullptr outside 0..count-1.
  CNX_Error* GetAt(int nIndex) const;
  // Deletes and removes the record; an index outside the list changes nothing.
  void RemoveAt(int nIndex);
  void DeleteAll() { m_errors.clear(); }

 private:
  std::vector<std::unique_ptr<CNX_Error>> m_errors;
};
