// CNX_AlarmEntryDlg: what the add and edit alarm entry dialogs share
// (NX_AlarmConfigureDlg.h, NX_AlarmConfigureEditDlg.h): the same controls,
// a working alarm entry record, the two detection styles and the lists that
// follow the chosen keys.
//
// General style: a frame (or "[IGNORE]", any frame), a level of the router
// (or "[IGNORE]") and the general alarms that the entry list does not hold
// yet for them. Extended style: a frame, slot 0 or 1, a frame type and
// module of the alarm type catalogue and one of its 256 alarm types that
// the entry list does not hold yet for them, with its description. The
// spare general alarms are never offered.
#pragma once

#include "editor/model/alarms/NX_AlarmEntryList.h"
#include "platform/ui/Dialog.h"

class CComboBox;
class CListBox;
class CNX_AlarmDeviceManager;
class CNX_AlarmInfoList;

class CNX_AlarmEntryDlg : public CDialog {
  DECLARE_DYNAMIC(CNX_AlarmEntryDlg)
 public:
  // The controls of both templates.
  static constexpr int IDC_GENERAL = 228;
  static constexpr int IDC_EXTENDED = 789;
  static constexpr int IDC_LEVEL_LABEL = 422;
  static constexpr int IDC_LEVEL = 495;
  static constexpr int IDC_FRAME_ID = 437;
  static constexpr int IDC_GENERAL_ALARMS = 1001;
  static constexpr int IDC_ALARM_GROUP = 791;
  static constexpr int IDC_FRAME_TYPE_LABEL = 792;
  static constexpr int IDC_FRAME_TYPE = 612;
  static constexpr int IDC_MODULE_LABEL = 794;
  static constexpr int IDC_MODULE = 613;
  static constexpr int IDC_ALARM_TYPE_LABEL = 793;
  static constexpr int IDC_ALARM_TYPE = 788;
  static constexpr int IDC_DESCRIPTION_GROUP = 795;
  static constexpr int IDC_DESCRIPTION = 796;
  // The item value of "[IGNORE]".
  static constexpr int kIgnore = 0xFFFF;
  enum Mode { kGeneral = 0, kExtended = 1 };

  ~CNX_AlarmEntryDlg() override;

  // The working record (the add dialog's result after OK).
  const AlarmEntryRecord& GetRecord() const { return m_record; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
  // bMultipleAlarms: several general alarms may be chosen at once.
  CNX_AlarmEntryDlg(UINT nIDTemplate, const char* lpszCaption, BOOL bMultipleAlarms, UINT nHelpContext,
                    CNX_AlarmInfoList* pList, CNX_AlarmDeviceManager* pCatalogue, CWnd* pParent);

  // ---- what the two dialogs do their own way
  // Whether the dialog has what it edits; without it nothing is filled.
  virtual BOOL HasEntries() const { return m_pList != nullptr; }
  virtual Mode GetStartMode() const = 0;
  // After the general alarms of the keys are listed: what to select.
  virtual void SelectGeneralAlarm() = 0;
  // After the alarm types of the keys are listed (nPreviousType: the type
  // before the refill): what to select and describe.
  virtual void SelectAlarmType(int nPreviousType) = 0;
  // Extended keys, once the frame type is chosen and before the modules.
  virtual void OnExtendedKeysChosen() {}

  void EnterMode(Mode mode);
  void FillGeneralAlarms();
  void FillModules();
  void FillAlarmTypes();
  // The description of the chosen alarm type.
  void DescribeAlarmType();
  void ResetRecord();

  CComboBox& Combo(int nID) const;
  CListBox& GeneralAlarms() const;
  // The item whose value is nValue, or -1.
  static int FindValue(const CComboBox& combo, int nValue);
  static int FindValue(const CListBox& list, int nValue);

  CNX_AlarmInfoList* m_pList;
  CNX_AlarmDeviceManager* m_pCatalogue;
  AlarmEntryRecord m_record;
  Mode m_mode = kGeneral;
  UINT m_nHelpContext;

 private:
  void FillFrameLists();
  void SetupKeys();
  void SetupGeneralKeys();
  void SetupExtendedKeys();
  void ShowModeControls(Mode mode);
  void OnFrameIdChanged();
  void OnLevelChanged();
  void OnFrameTypeChanged();
  void OnModuleChanged();
  void OnAlarmTypeChanged();
  void OpenHelp();
};
