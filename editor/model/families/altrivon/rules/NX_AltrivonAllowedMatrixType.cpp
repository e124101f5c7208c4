/*
 * Joins a type ID and an option word with a size list and a signal list, and leaves copying,
 * comparing and storing the lists to the lists themselves. Both lists exist from construction on
 * and are replaced whole by assignment, so a pointer taken from GetSizeList or GetSignalList does
 * not outlive an assignment to its owner.
 */
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"

#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

CNX_AltrivonAllowedMatrixType::CNX_AltrivonAllowedMatrixType()
    : m_pSizes(std::make_unique<CNX_AltrivonAllowedMatrixSizeList>()),
      m_pSignals(std::make_unique<CNX_AltrivonAllowedMatrixSignalList>()) {}

CNX_AltrivonAllowedMatrixType::CNX_AltrivonAllowedMatrixType(const CNX_AltrivonAllowedMatrixType& other)
    : CNX_AltrivonAllowedMatrixType() {
  *this = other;
}

CNX_AltrivonAllowedMatrixType::~CNX_AltrivonAllowedMatrixType() = default;

CNX_AltrivonAllowedMatrixType& CNX_AltrivonAllowedMatrixType::operator=(const CNX_AltrivonAllowedMatrixType& other) {
  if (this == &other) return *this;
  m_nTypeID = other.m_nTypeID;
  m_pSizes = std::make_unique<CNX_AltrivonAllowedMatrixSizeList>(*other.m_pSizes);
  m_pSignals = std::make_unique<CNX_AltrivonAllowedMatrixSignalList>(*other.m_pSignals);
  m_nValue = other.m_nValue;
  return *this;
}

BOOL CNX_AltrivonAllowedMatrixType::operator==(const CNX_AltrivonAllowedMatrixType& other) const {
  return m_nTypeID == other.m_nTypeID && *m_pSizes == *other.m_pSizes && *m_pSignals == *other.m_pSignals;
}

void CNX_AltrivonAllowedMatrixType::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_nTypeID);
    m_pSizes->Serialize(ar);
    ar << static_cast<WORD>(m_nValue);
    m_pSignals->Serialize(ar);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, "CNX_AltrivonAllowedMatrixType", "version")) return;
  WORD w = 0;
  ar >> w;
  // Read back unsigned: the initial type ID of -1 is stored as 65535 and returns as 65535.
  m_nTypeID = w;
  // The option word lies between the two list records, so reading it correctly depends on the size
  // list consuming exactly its own record.
  m_pSizes->Serialize(ar);
  ar >> w;
  m_nValue = w;
  m_pSignals->Serialize(ar);
}
