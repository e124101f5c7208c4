// CVistrelUserCreation: adds or edits one web user of a gateway or a
// Morvessa frame: name, password twice, group, timeout and an optional
// panel ID. It strips what may not be typed as it is typed, holds the two
// numbers to their ranges and checks the whole entry on OK; it stores
// nothing itself: the web users page fills it and reads it back.
#pragma once

#include "platform/core/String.h"
#include "editor/ui/devicecomm/HelpTopicDialog.h"

class CVistrelUserCreation : public CHelpTopicDialog {
  DECLARE_DYNAMIC(CVistrelUserCreation)
 public:
  static constexpr UINT IDD = 530;
  static constexpr int IDC_NAME = 1380;
  static constexpr int IDC_PASSWORD = 1390;
  static constexpr int IDC_CONFIRM = 1389;
  static constexpr int IDC_TIMEOUT = 1384;
  static constexpr int IDC_GROUP = 1386;
  static constexpr int IDC_USE_PANEL_ID = 1391;
  static constexpr int IDC_PANEL_ID = 2009;

  enum Mode { kAddMode = 0, kEditMode = 1 };

  explicit CVistrelUserCreation(CWnd* pParent = nullptr);

  // ---- before the run
  void SetMode(int nMode) { m_nMode = nMode; }
  void SetName(LPCTSTR lpsz) { m_strName = lpsz; }
  void SetPassword(LPCTSTR lpsz) { m_strPassword = lpsz; }
  void SetConfirmation(LPCTSTR lpsz) { m_strConfirm = lpsz; }
  // The group and the group the list snaps back to.
  void SetGroup(int nGroup) { m_nGroup = m_nInitialGroup = nGroup; }
  void SetTimeout(int nMinutes);
  void SetPanelId(int nPanelId) { m_nPanelId = nPanelId; }
  void SetAllowGroupChange(BOOL bAllow) { m_bAllowGroupChange = bAllow; }

  // ---- after OK
  const CString& GetName() const { return m_strName; }
  const CString& GetPassword() const { return m_strPassword; }
  int GetGroup() const { return m_nGroup; }
  int GetTimeout() const { return m_nTimeout; }
  int GetPanelId() const { return m_nPanelId; }
  short GetCreationFlag() const { return m_nCreation; }

  // What typing leaves of a name (letters and digits) and of a password
  // (the 89 characters a device accepts).
  static CString FilterName(const CString& text);
  static CString FilterPassword(const CString& text);

  // 75 while editing, 69 while adding.
  UINT HelpTopic() const override { return m_nMode == kEditMode ? 75 : 69; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnNameChange();
  void OnPasswordChange(int nId);
  // Holds a number box to 0..nUpper; value gets what it shows.
  void OnNumberChange(int nId, int nUpper, int& value, LPCTSTR lpszCaption, LPCTSTR lpszText);
  void OnPanelIdChange();
  void OnUsePanelId();
  void OnGroupChange();

  int m_nMode = kEditMode;
  CString m_strName;
  CString m_strPassword;
  CString m_strConfirm;
  int m_nTimeout = 60;
  CString m_strTimeout = "60";
  int m_nPanelId = -1;
  CString m_strPanelId = "0";
  int m_nGroup = 2;
  int m_nInitialGroup = 2;
  BOOL m_bAllowGroupChange = TRUE;
  short m_nCreation = 1;
  // Set while the dialog fills its own fields.
  bool m_bFilling = false;
};
