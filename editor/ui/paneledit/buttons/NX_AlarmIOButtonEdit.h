// CNX_AlarmIOButtonEdit: the editor of Alarm, Source Alarm and Destination
// Alarm keys: the key's source or destination, the name of the key's alarm
// list and "Configure...", which edits the list in the alarm editing
// dialog with the alarm types of "DeviceAlarm.ini".
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_AlarmIOButtonEdit : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_AlarmIOButtonEdit)
 public:
  static constexpr UINT IDC_DESTINATION = 700;
  static constexpr UINT IDC_SOURCE = 510;
  static constexpr UINT IDC_NAME = 480;
  static constexpr UINT IDC_CONFIGURE = 230;
  static constexpr int kNameLimit = 20;

  explicit CNX_AlarmIOButtonEdit(int nKind);

 protected:
  const char* GetSection() const override { return "EditAlarmPositions"; }
  void CreateControls() override;
  void LoadValues() override;
  void ShowControls() override;

 private:
  void OnSourceChanged();
  void OnDestinationChanged();
  void OnNameChanged();
  void OnConfigure();
  CIconCombo* m_pDestinations = nullptr;
  CIconCombo* m_pSources = nullptr;
  CStatic* m_pDestinationLegend = nullptr;
  CStatic* m_pSourceLegend = nullptr;
  CEdit* m_pName = nullptr;
  CString m_strLastName;
  int m_nSource = -1;
  int m_nDestination = -1;
  bool m_bRestoring = false;
};
