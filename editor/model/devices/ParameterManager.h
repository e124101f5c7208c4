// CParameterManager: the list of settings (CParameter) a card or module
// owns, in list order. The module type says which card class the list
// belongs to; it is neither stored, copied nor compared.
//
// Stored record (schema 1 only): w16 1 | i32 count | the parameters. A
// count that cannot fit in the rest of the file is refused.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"

class CArchive;
class CParameter;

class CParameterManager : public CObject {
  DECLARE_SERIAL(CParameterManager)
 public:
  CParameterManager();
  CParameterManager(const CParameterManager& other);
  ~CParameterManager() override;

  void Serialize(CArchive& ar) override;
  virtual CParameterManager& operator=(const CParameterManager& other) { return Copy(other); }
  virtual BOOL operator==(const CParameterManager& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CParameterManager& other) const { return !IsEqual(other); }

  int GetCount() const { return static_cast<int>(m_parameters.size()); }
  // Null outside 0..count-1.
  CParameter* GetParameter(int nIndex) const;
  // Appends (the list takes it over); returns its index.
  int AddParameter(CParameter* pParameter);
  void RemoveAll();
  // The first parameter with the group (name) and index; null when none.
  CParameter* FindParameter(int nGroup, int nIndex) const;
  CParameter* FindParameter(const char* lpszName, int nIndex) const;
  CParameter* FindParameterByName(const char* lpszName) const;

  int GetModuleType() const { return m_nModuleType; }
  int SetModuleType(int nType) { return m_nModuleType = nType; }

  // RemoveAll, then a copy of each of the other's parameters in order.
  CParameterManager& Copy(const CParameterManager& other);
  // Same count and pairwise equal parameters.
  BOOL IsEqual(const CParameterManager& other) const;

 private:
  std::vector<std::unique_ptr<CParameter>> m_parameters;
  int m_nModuleType = 0;
};
