// CNX_AlarmConfigureEditDlg ("Edit Alarm Entry"): changes one item of the
// alarm being edited in place. It opens in the item's style with the item's
// own alarm chosen (offered although the entry list holds it) and writes
// the whole working record into the item on OK when an alarm is chosen.
#pragma once

#include "editor/ui/alarms/NX_AlarmEntryDlg.h"

class CNX_AlarmInfo;

class CNX_AlarmConfigureEditDlg : public CNX_AlarmEntryDlg {
  DECLARE_DYNAMIC(CNX_AlarmConfigureEditDlg)
 public:
  static constexpr UINT IDD = 353;
  static constexpr UINT kHelpContext = 860;

  CNX_AlarmConfigureEditDlg(CNX_AlarmInfoList* pList, CNX_AlarmInfo* pItem, CNX_AlarmDeviceManager* pCatalogue,
                            CWnd* pParent = nullptr);
  ~CNX_AlarmConfigureEditDlg() override;

  // Whether the chosen keys are the item's own in a style: the frame or
  // the level (slot) is the item's, and the item's alarm is among those of
  // its keys.
  BOOL IsOwnKeySelection(Mode mode) const;

 protected:
  BOOL HasEntries() const override { return m_pList != nullptr && m_pItem != nullptr; }
  Mode GetStartMode() const override;
  void SelectGeneralAlarm() override;
  void SelectAlarmType(int nPreviousType) override;
  void OnExtendedKeysChosen() override;
  void OnOK() override;

 private:
  void LoadRecord();

  CNX_AlarmInfo* m_pItem;
};
