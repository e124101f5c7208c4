// CNX_AlarmConfigureDlg ("Add Alarm Entry"): composes a new alarm entry in
// the style the caller opens it in: one or several general alarms, or one
// extended alarm type. After OK the caller adds items from GetRecord(); a
// record whose detection style is unset (nothing was chosen) adds nothing.
#pragma once

#include "editor/ui/alarms/NX_AlarmEntryDlg.h"

class CNX_AlarmConfigureDlg : public CNX_AlarmEntryDlg {
  DECLARE_DYNAMIC(CNX_AlarmConfigureDlg)
 public:
  static constexpr UINT IDD = 350;
  static constexpr UINT kHelpContext = 857;

  // nStartMode: 0 general, 1 extended.
  CNX_AlarmConfigureDlg(CNX_AlarmInfoList* pList, CNX_AlarmDeviceManager* pCatalogue, int nStartMode,
                        CWnd* pParent = nullptr);
  ~CNX_AlarmConfigureDlg() override;

 protected:
  Mode GetStartMode() const override { return m_nStartMode == 1 ? kExtended : kGeneral; }
  void SelectGeneralAlarm() override;
  void SelectAlarmType(int nPreviousType) override;
  void OnOK() override;

 private:
  int m_nStartMode;
};
