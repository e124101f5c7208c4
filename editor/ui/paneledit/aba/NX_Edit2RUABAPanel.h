// CNX_Edit2RUABAPanel: the editor sheet of a two-unit ABA panel (models
// 37-39, CNX_2RUABAPanel) on a working copy: the ABA sheet with the
// two-unit pages ("Auxiliary Keys", "Windows + Paging", "Assignments" with
// 48 keys, "Name, ID, Style"), its own help topics and its settings in
// "Edit2RU.ini".
#pragma once

#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"

class CNX_2RUABAPanel;

class CNX_Edit2RUABAPanel : public CNX_EditABAPanel {
  DECLARE_DYNAMIC(CNX_Edit2RUABAPanel)
 public:
  static constexpr const char* kIniFile = "Edit2RU.ini";

  CNX_Edit2RUABAPanel(CNX_2RUABAPanel* pPanel, bool bSmall, CWnd* pParent = nullptr);
  ~CNX_Edit2RUABAPanel() override;

  CNX_2RUABAPanel* Get2RUPanel() const { return m_p2RUPanel; }
  // The "Edit2RU.ini" of the data folder (seeded from the shipped copy).
  static CString GetEdit2RUIniPath();
  static int ReadEdit2RUInt(const char* pszSection, const char* pszKey);
  static void WriteEdit2RUInt(const char* pszSection, const char* pszKey, int nValue);

  UINT GetHelpTopic(int nPage) const override;
  CString GetIniPath() const override { return GetEdit2RUIniPath(); }

 protected:
  std::unique_ptr<CHardControlPanel> MakeDownloadCopy() const override;

 private:
  CNX_2RUABAPanel* m_p2RUPanel;
};

// Editing a two-unit ABA panel (device types 0x22-0x24): the device's Edit
// runs CNX_Edit2RUABAPanel on a working copy, with the small templates at
// screen-size class 0, and adopts the copy after OK when it differs.
void Edit2RUABAPanel(CNX_2RUABAPanel& panel, CWnd* pParent);
void Install2RUABAPanelEditor();
