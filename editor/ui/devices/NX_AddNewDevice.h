// CNX_AddNewDevice: "Add a New Device to the Database", the question the
// router window asks before an add: which kind of device. The entries carry
// the device categories as item data (0 "Router Frame", 1 "Router Control
// Panel", 6 "Pindral", and 5 "Master Control" once the master-control add
// flow is registered); the last choice is kept in the profile section
// "AddNewDeviceDialog", value "LastSelectedEntry".
#pragma once

#include "platform/ui/Dialog.h"

class CNX_AddNewDevice : public CDialog {
  DECLARE_DYNAMIC(CNX_AddNewDevice)
 public:
  static constexpr UINT IDD = 250;
  static constexpr int IDC_KINDS = 421;
  static constexpr int IDC_HELP_BUTTON = 3;
  static constexpr UINT kHelpTopic = 705;
  static constexpr const char* kSection = "AddNewDeviceDialog";
  static constexpr const char* kEntry = "LastSelectedEntry";

  explicit CNX_AddNewDevice(CWnd* pParent = nullptr);
  ~CNX_AddNewDevice() override;

  // The kind chosen with OK; -1 when nothing was selected.
  int GetSelectedKind() const { return m_nKind; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  int m_nKind = 0;
};
