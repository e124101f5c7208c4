// CNX_EditSourcesPreferences: the logical source grid's preferences, stored
// in "editsour.prf": the shared record plus whether status names are shown
// and whether reused physical sources are flagged as warnings.
#pragma once

#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"

class CNX_EditSourcesPreferences : public CNX_EditDatabasePreferences {
  DECLARE_SERIAL(CNX_EditSourcesPreferences)

 public:
  static constexpr WORD kSourcesSchema = 3;

  CNX_EditSourcesPreferences();
  // The defaults and columns for the device list (not owned); changed 0.
  explicit CNX_EditSourcesPreferences(const ILevelComponentSource* pDeviceList);
  CNX_EditSourcesPreferences(const CNX_EditSourcesPreferences& other);
  ~CNX_EditSourcesPreferences() override;

  // The shared record, then schema 3, show status names, duplicate level
  // inputs as warnings and the three widths. The columns always follow
  // the current device list: those of the record are replaced.
  void Serialize(CArchive& ar) override;
  // The shared defaults, level width 75, status names hidden, duplicates
  // flagged, then the columns again.
  void SetDefaults() override;
  // Deletes every column and builds the source name column, the icon
  // column and each level's columns.
  void BuildColumns();

  CNX_EditDatabasePreferences& operator=(const CNX_EditDatabasePreferences& other) override;
  CNX_EditSourcesPreferences& operator=(const CNX_EditSourcesPreferences& other);
  // The shared comparison and both options of the source grid.
  BOOL operator==(const CNX_EditDatabasePreferences& other) const override;
  BOOL operator!=(const CNX_EditDatabasePreferences& other) const override { return !(*this == other); }

  BOOL GetShowStatusNames() const { return m_bShowStatusNames; }
  void SetShowStatusNames(BOOL b) { m_bShowStatusNames = b ? 1 : 0; }
  BOOL GetDuplicateLevelInputsAsWarnings() const { return m_bDuplicateLevelInputsAsWarnings; }
  void SetDuplicateLevelInputsAsWarnings(BOOL b) { m_bDuplicateLevelInputsAsWarnings = b ? 1 : 0; }

 private:
  int m_bShowStatusNames = 0;
  int m_bDuplicateLevelInputsAsWarnings = 1;
};
