// CProtocolXMLGUIPropertyPage: the "Protocols" page of the protocol
// settings sheet. It shows which protocols of the gateway are enabled (the
// list is read only) and lets the user switch the signal presence messages
// of the pass-through protocol.
#pragma once

#include <memory>

#include "platform/ui/PropertyPage.h"

class CCheckListBox;
class CProtocolXMLGUIEditSheet;

class CProtocolXMLGUIPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CProtocolXMLGUIPropertyPage)
 public:
  enum {
    IDD = 522,
    IDC_PROTOCOLS = 1001,
    IDC_ENABLE_GROUP = 1399,
    IDC_PRESENCE_GROUP = 1400,
    IDC_INPUT_PRESENCE = 1394,
    IDC_OUTPUT_PRESENCE = 1395,
  };

  explicit CProtocolXMLGUIPropertyPage(CProtocolXMLGUIEditSheet* pSheet);
  ~CProtocolXMLGUIPropertyPage() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  CCheckListBox& GetList() { return *m_pList; }

 private:
  void OnSelectionChange();
  void OnPresence(int nId);

  CProtocolXMLGUIEditSheet* m_pSheet;
  std::unique_ptr<CCheckListBox> m_pList;
};
