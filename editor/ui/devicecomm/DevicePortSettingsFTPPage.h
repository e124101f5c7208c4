// CDevicePortSettingsFTPPage: "FTP Login", the first page of a Stravel
// frame's communication settings: the user name and password the editor
// logs in to the frame with. The page writes them into the frame itself
// (the sheet's caller keeps the old ones for Cancel). For a device that is
// not a Stravel frame the edits stay empty and nothing is written.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/PropertyPage.h"

class CNX_DownloadableDevice;
class CStravelRouter;

class CDevicePortSettingsFTPPage : public CPropertyPage {
  DECLARE_DYNAMIC(CDevicePortSettingsFTPPage)
 public:
  static constexpr UINT IDD = 510;
  static constexpr int IDC_USERNAME = 970;
  static constexpr int IDC_PASSWORD = 971;
  static constexpr int IDC_CONFIRM = 972;
  static constexpr int kUserNameLength = 8;
  static constexpr int kPasswordLength = 20;

  CDevicePortSettingsFTPPage();

  // Remembers the device and, for a Stravel frame, its type.
  void SetDevice(CNX_DownloadableDevice* pDevice);
  int GetDeviceType() const { return m_nDeviceType; }

  // Removes what a name may not hold: ! # $ % & ' ( ) * + , . / : ; < = >
  // ? @ [ \ ] ^ { | } ~ and every byte above 128.
  static CString RemoveForbidden(const CString& text);

  BOOL OnInitDialog() override;
  // Writes the texts into the frame, then checks the confirmation.
  BOOL OnKillActive() override;
  // Checks the confirmation first and writes only when it passes.
  BOOL OnApply() override;

 private:
  CStravelRouter* Frame() const;
  // TRUE when the check passes (a hidden page is not checked); otherwise
  // the message, and the focus goes to "Confirm".
  BOOL CheckConfirmation();
  void WriteLogin();
  // Cleans an edit after a change; TRUE when something was removed.
  BOOL CleanEdit(int nId);
  void PutCaretAtEnd(int nId);
  void OnUserNameChange();

  CNX_DownloadableDevice* m_pDevice = nullptr;
  int m_nDeviceType = 0;
};
