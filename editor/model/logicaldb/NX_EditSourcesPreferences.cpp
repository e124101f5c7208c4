#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"

#include "editor/model/logicaldb/NX_ColumnDefinition.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_EditSourcesPreferences, CNX_EditDatabasePreferences, 1)

CNX_EditSourcesPreferences::CNX_EditSourcesPreferences() : CNX_EditSourcesPreferences(nullptr) {}

CNX_EditSourcesPreferences::CNX_EditSourcesPreferences(const ILevelComponentSource* pDeviceList)
    : CNX_EditDatabasePreferences(pDeviceList) {
  SetMapsGridRows();
  SetDefaults();
  SetChanged(FALSE);
}

CNX_EditSourcesPreferences::CNX_EditSourcesPreferences(const CNX_EditSourcesPreferences& other)
    : CNX_EditDatabasePreferences(other),
      m_bShowStatusNames(other.m_bShowStatusNames),
      m_bDuplicateLevelInputsAsWarnings(other.m_bDuplicateLevelInputsAsWarnings) {}

CNX_EditSourcesPreferences::~CNX_EditSourcesPreferences() = default;

void CNX_EditSourcesPreferences::SetDefaults() {
  CNX_EditDatabasePreferences::SetDefaults();
  SetLevelWidth(75);
  m_bShowStatusNames = 0;
  m_bDuplicateLevelInputsAsWarnings = 1;
  BuildColumns();
}

void CNX_EditSourcesPreferences::BuildColumns() { BuildColumnsOfKind(CNX_ColumnDefinition::kSourceName); }

CNX_EditDatabasePreferences& CNX_EditSourcesPreferences::operator=(const CNX_EditDatabasePreferences& other) {
  CNX_EditDatabasePreferences::operator=(other);
  if (const auto* sources = dynamic_cast<const CNX_EditSourcesPreferences*>(&other)) {
    m_bShowStatusNames = sources->m_bShowStatusNames;
    m_bDuplicateLevelInputsAsWarnings = sources->m_bDuplicateLevelInputsAsWarnings;
  }
  return *this;
}

CNX_EditSourcesPreferences& CNX_EditSourcesPreferences::operator=(const CNX_EditSourcesPreferences& other) {
  operator=(static_cast<const CNX_EditDatabasePreferences&>(other));
  return *this;
}

// Both options are compared too: the source preferences dialog changes
// "Treat Duplicate Level Inputs As Warnings" without touching anything
// else, and the grid takes an edited copy over only when it differs.
BOOL CNX_EditSourcesPreferences::operator==(const CNX_EditDatabasePreferences& other) const {
  const auto* sources = dynamic_cast<const CNX_EditSourcesPreferences*>(&other);
  return CNX_EditDatabasePreferences::operator==(other) && sources &&
         sources->m_bShowStatusNames == m_bShowStatusNames &&
         sources->m_bDuplicateLevelInputsAsWarnings == m_bDuplicateLevelInputsAsWarnings;
}

void CNX_EditSourcesPreferences::Serialize(CArchive& ar) {
  if (!SerializeBase(ar)) return;
  if (ar.IsStoring()) {
    ar << kSourcesSchema << static_cast<WORD>(m_bShowStatusNames)
       << static_cast<WORD>(m_bDuplicateLevelInputsAsWarnings);
    SerializeWidths(ar);
    return;
  }
  // The shared part has replaced the columns by those of the record: the
  // columns are built again from the devices whatever happens next.
  try {
    WORD schema = 0;
    ar >> schema;
    if (schema == 0 || schema > kSourcesSchema) {
      BuildColumns();
      return;
    }
    WORD word = 0;
    ar >> word;
    m_bShowStatusNames = word;
    if (schema >= 2) {
      ar >> word;
      m_bDuplicateLevelInputsAsWarnings = word;
    }
    BuildColumns();
    if (schema >= 3) SerializeWidths(ar);
  } catch (...) {
    BuildColumns();
    throw;
  }
}
