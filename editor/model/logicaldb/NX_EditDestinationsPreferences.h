// CNX_EditDestinationsPreferences: the logical destination grid's
// preferences, stored in "editdest.prf": the shared record and the three
// widths.
#pragma once

#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"

class CNX_EditDestinationsPreferences : public CNX_EditDatabasePreferences {
  DECLARE_SERIAL(CNX_EditDestinationsPreferences)

 public:
  static constexpr WORD kDestinationsSchema = 2;

  CNX_EditDestinationsPreferences();
  // The defaults and columns for the device list (not owned); changed 0.
  explicit CNX_EditDestinationsPreferences(const ILevelComponentSource* pDeviceList);
  CNX_EditDestinationsPreferences(const CNX_EditDestinationsPreferences& other);
  ~CNX_EditDestinationsPreferences() override;

  // The shared record, then schema 2 and the three widths. The columns
  // always follow the current device list: those of the record are
  // replaced.
  void Serialize(CArchive& ar) override;
  // The shared defaults, level width 75, then the columns again.
  void SetDefaults() override;
  // Deletes every column and builds the destination name column, the icon
  // column and each level's columns.
  void BuildColumns();

  using CNX_EditDatabasePreferences::operator=;
  CNX_EditDestinationsPreferences& operator=(const CNX_EditDestinationsPreferences& other);
};
