/*
 * Shows the sheet's port entries in a check list box and writes the marks back on OK. Each row
 * carries the index of its entry in the sheet's vector as item data, and OnInitDialog and OnOK
 * meet through that index alone. The list is disabled once it is filled, so the user can look at
 * the marks but not change them.
 */
#include "editor/ui/families/stravel/ProtocolXMLGUIPortsPage.h"

#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CProtocolXMLGUIPortsPage, CPropertyPage)

namespace {

using PortsPg = CProtocolXMLGUIPortsPage;

const DialogTemplate& PortsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      PortsPg::IDD,
      "Ports",
      460,
      292,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Enable Ports", PortsPg::IDC_ENABLE_GROUP, 7, 7, 286, 160),
          LISTBOX(PortsPg::IDC_PORTS, 14, 19, 272, 140,
                  LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CProtocolXMLGUIPortsPage::CProtocolXMLGUIPortsPage(CProtocolXMLGUIEditSheet* pSheet)
    : CPropertyPage(PortsTemplate()), m_pSheet(pSheet), m_pList(std::make_unique<CCheckListBox>()) {
  // Help is handled by the sheet, so the message is posted on to it, provided it still has a
  // window. TRUE marks it as handled here.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) -> LRESULT {
               if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->PostMessage(WM_COMMANDHELP, w, l);
               return TRUE;
             }));
}

CProtocolXMLGUIPortsPage::~CProtocolXMLGUIPortsPage() = default;

BOOL CProtocolXMLGUIPortsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_pList->SubclassDlgItem(IDC_PORTS, this);
  std::vector<StravelPortEntry>& ports = m_pSheet->GetPorts();
  for (size_t i = 0; i < ports.size(); ++i) {
    const int nItem = m_pList->AddString(ports[i].strName);
    // The index, not the row number, ties a row to its entry.
    m_pList->SetItemData(nItem, static_cast<DWORD_PTR>(i));
    // "yes" in any case is enabled, as on the protocols page.
    m_pList->SetCheck(nItem, ports[i].strEnabled.CompareNoCase("Yes") == 0 ? 1 : 0);
  }
  m_pList->EnableWindow(FALSE);
  return TRUE;
}

void CProtocolXMLGUIPortsPage::OnOK() {
  std::vector<StravelPortEntry>& ports = m_pSheet->GetPorts();
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    const size_t n = m_pList->GetItemData(i);
    // The text is normalised on the way back: "yes" becomes "Yes", and a value such as "off"
    // becomes "No". An index past the vector is skipped.
    if (n < ports.size()) ports[n].strEnabled = m_pList->GetCheck(i) ? "Yes" : "No";
  }
  // Must come last, once the vector holds the final values.
  m_pSheet->DownloadToFrame();
}
