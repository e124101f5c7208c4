#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"

#include "editor/model/logicaldb/NX_ColumnDefinition.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_EditDestinationsPreferences, CNX_EditDatabasePreferences, 1)

CNX_EditDestinationsPreferences::CNX_EditDestinationsPreferences() : CNX_EditDestinationsPreferences(nullptr) {}

CNX_EditDestinationsPreferences::CNX_EditDestinationsPreferences(const ILevelComponentSource* pDeviceList)
    : CNX_EditDatabasePreferences(pDeviceList) {
  SetMapsGridRows();
  SetDefaults();
  SetChanged(FALSE);
}

CNX_EditDestinationsPreferences::CNX_EditDestinationsPreferences(const CNX_EditDestinationsPreferences& other)
    : CNX_EditDatabasePreferences(other) {}

CNX_EditDestinationsPreferences::~CNX_EditDestinationsPreferences() = default;

void CNX_EditDestinationsPreferences::SetDefaults() {
  CNX_EditDatabasePreferences::SetDefaults();
  SetLevelWidth(75);
  BuildColumns();
}

void CNX_EditDestinationsPreferences::BuildColumns() {
  BuildColumnsOfKind(CNX_ColumnDefinition::kDestinationName);
}

CNX_EditDestinationsPreferences& CNX_EditDestinationsPreferences::operator=(
    const CNX_EditDestinationsPreferences& other) {
  CNX_EditDatabasePreferences::operator=(other);
  return *this;
}

void CNX_EditDestinationsPreferences::Serialize(CArchive& ar) {
  if (!SerializeBase(ar)) return;
  if (ar.IsStoring()) {
    ar << kDestinationsSchema;
    SerializeWidths(ar);
    return;
  }
  // The shared part has replaced the columns by those of the record: the
  // columns are built again from the devices whatever happens next.
  try {
    WORD schema = 0;
    ar >> schema;
    BuildColumns();
    if (schema >= 2 && schema <= kDestinationsSchema) SerializeWidths(ar);
  } catch (...) {
    BuildColumns();
    throw;
  }
}
