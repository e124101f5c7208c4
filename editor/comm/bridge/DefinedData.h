// CDefinedData: the document's copy of the router service's fifteen lists
// of defined values (connection types, protocols, signal types, device
// types and categories, partition types, ...), each entry an id with one or
// two names, so that a name the editor knows can be turned into the
// service's id and an id back into its entry. The load or save that first
// needs the lists fills them from the service's DefinedData object; once
// loaded they are not read again for the document.
//
// Lists as they are read (ReadList1 ... ReadList15 of IDefinedData), the
// first column always the ids:
//   6, 7, 13                      ids, names      (13: its mask says text,
//                                                  which stays empty)
//   8, 12                         ids, names, texts, integers
//   1-5, 9-11, 14, 15             ids, names, texts
// A list keeps one entry per id, the first the reply carried, in ascending
// id order. A reply whose name, text or integer column is shorter than its
// id column fails that list (and so the load).
#pragma once

#include <map>

#include "platform/core/String.h"

struct IDefinedData;

// One entry of a defined-data list.
class DataEntry {
 public:
  // Bits of m_nValid: the fields the list supplies.
  static constexpr int kId = 1;
  static constexpr int kName = 2;
  static constexpr int kText = 4;
  static constexpr int kExtra = 8;

  virtual ~DataEntry() = default;

  int m_nValid = 0;
  int m_nId = 0;
  CString m_strName;
  CString m_strText;
  int m_nExtra = 0;
};

class CDefinedData {
 public:
  static constexpr int kListCount = 15;

  CDefinedData() = default;
  virtual ~CDefinedData() = default;

  BOOL IsLoaded() const { return m_bLoaded ? TRUE : FALSE; }
  // Reads the fifteen lists in list order, stopping at the first that
  // fails; true when all were read (the lists then stay loaded, and a
  // later call reads nothing). False for a null object. A failing call of
  // the service is thrown on (CComError) with the flag clear.
  bool Load(IDefinedData* pService);

  // The family of finders, a by-name and a by-id one for each list (1-15):
  // a copy of the entry in out; FALSE (out untouched) when there is none.
  // By name: the entry of the smallest id whose name has the same bytes.
  BOOL FindByName(int nList, LPCTSTR lpszName, DataEntry& out) const;
  BOOL FindById(int nList, int nId, DataEntry& out) const;

  // The finders the editor calls by name.
  BOOL FindProtocol(LPCTSTR lpszName, DataEntry& out) const { return FindByName(6, lpszName, out); }
  BOOL FindConnectionType(LPCTSTR lpszName, DataEntry& out) const { return FindByName(7, lpszName, out); }
  BOOL FindSignalTypeById(int nId, DataEntry& out) const { return FindById(9, nId, out); }
  BOOL FindDeviceType(LPCTSTR lpszName, DataEntry& out) const { return FindByName(12, lpszName, out); }
  BOOL FindDeviceCategory(LPCTSTR lpszName, DataEntry& out) const { return FindByName(13, lpszName, out); }
  BOOL FindPartitionTypeById(int nId, DataEntry& out) const { return FindById(14, nId, out); }

  // The entries of a list in id order (empty for a list outside 1-15).
  const std::map<int, DataEntry>& GetList(int nList) const;

 private:
  // Empties and reads one list; false when a reply cannot fill it.
  bool LoadList(IDefinedData* pService, int nList);

  bool m_bLoaded = false;
  std::map<int, DataEntry> m_lists[kListCount];
};
