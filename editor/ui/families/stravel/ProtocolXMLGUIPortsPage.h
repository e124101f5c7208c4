// CProtocolXMLGUIPortsPage: the "Ports" page of the protocol settings
// sheet: which ports of the gateway are enabled (read only). Its OK is the
// sheet's last, and starts the download to the frame.
#pragma once

#include <memory>

#include "platform/ui/PropertyPage.h"

class CCheckListBox;
class CProtocolXMLGUIEditSheet;

class CProtocolXMLGUIPortsPage : public CPropertyPage {
  DECLARE_DYNAMIC(CProtocolXMLGUIPortsPage)
 public:
  enum { IDD = 520, IDC_PORTS = 1398, IDC_ENABLE_GROUP = 1396 };

  explicit CProtocolXMLGUIPortsPage(CProtocolXMLGUIEditSheet* pSheet);
  ~CProtocolXMLGUIPortsPage() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  CCheckListBox& GetList() { return *m_pList; }

 private:
  CProtocolXMLGUIEditSheet* m_pSheet;
  std::unique_ptr<CCheckListBox> m_pList;
};
