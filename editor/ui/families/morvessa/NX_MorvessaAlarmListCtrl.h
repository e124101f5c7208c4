// CNX_MorvessaAlarmListCtrl: the list of alarms on a frame's signal-type
// alarm page: one row per alarm of the Morvessa device type and the
// module chosen on the page, showing whether it is enabled, its number and
// its port alarm type and alarm type names from the alarm type catalogue.
// Its rows' data are the page's alarm entries.
#pragma once

#include "editor/widgets/SortedListCtrl.h"
#include "platform/core/String.h"

class CNX_AlarmDeviceManager;

class CNX_MorvessaAlarmListCtrl : public CSortedListCtrl {
  DECLARE_DYNAMIC(CNX_MorvessaAlarmListCtrl)
 public:
  // What the list reads of one of the page's alarm entries.
  struct Entry {
    int nAlarmNumber = 0;  // from 0
    int nEnabled = 0;
  };
  enum Column { kEnabled = 0, kNumber, kPortAlarmType, kAlarmType, kColumnCount };

  CNX_MorvessaAlarmListCtrl();
  ~CNX_MorvessaAlarmListCtrl() override;

  void SetAlarmDeviceManager(const CNX_AlarmDeviceManager* pManager) { m_pManager = pManager; }
  void SetDeviceAndModule(int nDeviceType, int nModule) {
    m_nDeviceType = nDeviceType;
    m_nModule = nModule;
  }

  // The text a column shows for an entry.
  CString GetCellText(const Entry& entry, int nColumn) const;
  // Adds a row for the entry (the page keeps it); the row's index.
  int AddEntry(Entry* pEntry);
  // Writes a row's texts again from its entry.
  void UpdateRow(int nItem);
  Entry* GetEntry(int nItem) const;

  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;

 private:
  const CNX_AlarmDeviceManager* m_pManager = nullptr;
  int m_nDeviceType = 0;
  int m_nModule = 0;
};
