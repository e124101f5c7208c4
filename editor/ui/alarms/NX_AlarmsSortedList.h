// CNX_AlarmsSortedList: the list of the alarm editing dialog: one row per
// item of the alarm being edited (NX_AlarmInfo.h), the item as the row's
// data (owned by the entry list, not the control). Its seven columns show
// the frame, frame type, module, level or slot, the alarm number or mask,
// its name and its description, the extended alarms named from the alarm
// type catalogue. Frame ID sorts by number, every other column by the text
// it shows.
#pragma once

#include "editor/widgets/SortedListCtrl.h"
#include "platform/core/String.h"

class CNX_AlarmDeviceManager;
class CNX_AlarmInfo;

class CNX_AlarmsSortedList : public CSortedListCtrl {
  DECLARE_DYNAMIC(CNX_AlarmsSortedList)
 public:
  enum Column {
    kColFrameId = 0, kColFrameType, kColModule, kColLevelSlot, kColAlarm, kColAlarmName, kColDescription,
    kColumnCount
  };

  CNX_AlarmsSortedList();
  ~CNX_AlarmsSortedList() override;

  void SetAlarmDeviceManager(const CNX_AlarmDeviceManager* pCatalogue) { m_pCatalogue = pCatalogue; }
  // The seven columns, their widths taken from the list's client width.
  void CreateColumns();
  // Inserts a row for the item at the index; the row's index.
  int InsertAlarm(int nIndex, CNX_AlarmInfo* pItem);
  // Writes the row's texts again from its item.
  void UpdateRow(int nRow);
  CNX_AlarmInfo* GetAlarm(int nRow) const;
  // The text a column shows for an item.
  CString GetCellText(const CNX_AlarmInfo& item, int nColumn) const;

  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;

 private:
  const CNX_AlarmDeviceManager* m_pCatalogue = nullptr;
};
