// CPindralUserConfigurationDlg: the "Web Users" page of a gateway: the web
// users of the device's web-user server; Add, Edit and Delete go to the
// server at once, and for each of the ten panel styles the configuration
// the selected users get is chosen here (the "Web Panels" page makes them).
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertyPage.h"

class CNX_WebUserServer;

class CPindralUserConfigurationDlg : public CPropertyPage {
  DECLARE_DYNAMIC(CPindralUserConfigurationDlg)
 public:
  static constexpr UINT IDD = 526;
  static constexpr int IDC_USERS = 1002;
  static constexpr int IDC_ADD = 1323;
  static constexpr int IDC_EDIT = 1385;
  static constexpr int IDC_DELETE = 1324;
  // The ten styles' lists in the order of the styles table.
  static constexpr int kStyleListIds[10] = {1334, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344, 1345};

  CPindralUserConfigurationDlg();

  // Not owned; null: nothing is stored.
  void SetServer(CNX_WebUserServer* pServer) { m_pServer = pServer; }
  void SetHelpOnPage(BOOL bOn) { m_bHelpOnPage = bOn; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  void FillUserList();
  void RefreshStyleLists();
  void FillStyleList(int nIndex);
  void OnUserSelChange();
  void OnAssign(int nIndex);
  void OnAdd();
  void OnEdit();
  void DeleteUsers(bool bFromButton);
  std::vector<CString> SelectedUsers() const;
  LRESULT OnHelp(WPARAM, LPARAM);

  CNX_WebUserServer* m_pServer = nullptr;
  BOOL m_bHelpOnPage = FALSE;
  CString m_strCurrentUser;
  bool m_bFilling = false;
  CListBox m_users;
  CComboBox m_styles[10];
};
