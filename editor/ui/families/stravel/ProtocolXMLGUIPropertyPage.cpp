/*
 * Shows the sheet's protocol entries in a disabled check list and edits the two presence flags of
 * the pass-through entry. Rows refer to their entries by the vector index kept as item data. A
 * click on a presence box goes straight into the entry of the selected row, while the enabled
 * marks are written back only in OnOK. OnSelectionChange keeps the two boxes and their group in
 * step with the selected row.
 */
#include "editor/ui/families/stravel/ProtocolXMLGUIPropertyPage.h"

#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CProtocolXMLGUIPropertyPage, CPropertyPage)

namespace {

using ProtocolsPg = CProtocolXMLGUIPropertyPage;

const DialogTemplate& ProtocolsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      ProtocolsPg::IDD,
      "Protocols",
      460,
      292,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Enable Protocols", ProtocolsPg::IDC_ENABLE_GROUP, 7, 7, 286, 104),
          LISTBOX(ProtocolsPg::IDC_PROTOCOLS, 14, 19, 272, 86,
                  LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          GROUPBOX("XY Pass Through Setttings", ProtocolsPg::IDC_PRESENCE_GROUP, 7, 118, 286, 48),
          AUTOCHECKBOX("Allow input signal presence messages  ", ProtocolsPg::IDC_INPUT_PRESENCE, 14, 131, 200, 10,
                       WS_TABSTOP),
          AUTOCHECKBOX("Allow output signal presence messages", ProtocolsPg::IDC_OUTPUT_PRESENCE, 14, 148, 200, 10,
                       WS_TABSTOP),
      }};
  return t;
}

// Compared with strType and with the row text by exact, case-sensitive match.
constexpr LPCTSTR kPassThrough = "XYPassThrough";

}  // namespace

CProtocolXMLGUIPropertyPage::CProtocolXMLGUIPropertyPage(CProtocolXMLGUIEditSheet* pSheet)
    : CPropertyPage(ProtocolsTemplate()), m_pSheet(pSheet), m_pList(std::make_unique<CCheckListBox>()) {
  MapControl(LBN_SELCHANGE, IDC_PROTOCOLS, [this] { OnSelectionChange(); });
  MapControl(BN_CLICKED, IDC_INPUT_PRESENCE, [this] { OnPresence(IDC_INPUT_PRESENCE); });
  MapControl(BN_CLICKED, IDC_OUTPUT_PRESENCE, [this] { OnPresence(IDC_OUTPUT_PRESENCE); });
  // Passes help on to the sheet by posting, so this handler returns before the sheet acts on it.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) -> LRESULT {
               if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->PostMessage(WM_COMMANDHELP, w, l);
               return TRUE;
             }));
}

CProtocolXMLGUIPropertyPage::~CProtocolXMLGUIPropertyPage() = default;

BOOL CProtocolXMLGUIPropertyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_pList->SubclassDlgItem(IDC_PROTOCOLS, this);
  std::vector<ProtocolEntry>& protocols = m_pSheet->GetProtocols();
  for (size_t i = 0; i < protocols.size(); ++i) {
    const ProtocolEntry& entry = protocols[i];
    const int nItem = m_pList->AddString(entry.strType);
    // OnSelectionChange, OnPresence and OnOK all find the entry again through this index.
    m_pList->SetItemData(nItem, static_cast<DWORD_PTR>(i));
    // "yes" in any case is enabled: the list is read only, so a protocol
    // shown unchecked would be switched off at OK.
    m_pList->SetCheck(nItem, entry.strEnabled.CompareNoCase("Yes") == 0 ? 1 : 0);
    if (entry.strType == kPassThrough) {
      CheckDlgButton(IDC_INPUT_PRESENCE, entry.strInputPresence == "Yes" ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(IDC_OUTPUT_PRESENCE, entry.strOutputPresence == "Yes" ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  m_pList->SetCurSel(0);
  // Selecting a row from code raises no LBN_SELCHANGE, so the handler is called by hand to set the
  // presence boxes for the first row. With an empty list there is no selection and it returns at
  // once.
  OnSelectionChange();
  m_pList->EnableWindow(FALSE);
  return TRUE;
}

void CProtocolXMLGUIPropertyPage::OnSelectionChange() {
  const int nItem = m_pList->GetCurSel();
  if (nItem < 0) return;
  CString text;
  m_pList->GetText(nItem, text);
  // The row text is the entry's strType, so it decides whether the presence boxes apply.
  const bool bPassThrough = text == kPassThrough;
  for (int nId : {IDC_INPUT_PRESENCE, IDC_OUTPUT_PRESENCE, IDC_PRESENCE_GROUP})
    if (CWnd* p = GetDlgItem(nId)) p->EnableWindow(bPassThrough);
  // For another protocol the boxes are greyed and cleared. Only the display changes; the flags
  // stored in the entries stay as they are.
  if (!bPassThrough) {
    CheckDlgButton(IDC_INPUT_PRESENCE, BST_UNCHECKED);
    CheckDlgButton(IDC_OUTPUT_PRESENCE, BST_UNCHECKED);
    return;
  }
  // The index was stored while filling from this same vector; at() would throw if the vector had
  // since become shorter.
  const ProtocolEntry& entry = m_pSheet->GetProtocols().at(m_pList->GetItemData(nItem));
  CheckDlgButton(IDC_INPUT_PRESENCE, entry.strInputPresence == "Yes" ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_OUTPUT_PRESENCE, entry.strOutputPresence == "Yes" ? BST_CHECKED : BST_UNCHECKED);
}

// Writes the clicked box into the sheet's entry at once, which is why OnOK does not deal with the
// presence flags. The boxes are enabled only for a pass-through row, so a click cannot reach
// another protocol's entry.
void CProtocolXMLGUIPropertyPage::OnPresence(int nId) {
  const int nItem = m_pList->GetCurSel();
  if (nItem < 0) return;
  ProtocolEntry& entry = m_pSheet->GetProtocols().at(m_pList->GetItemData(nItem));
  (nId == IDC_INPUT_PRESENCE ? entry.strInputPresence : entry.strOutputPresence) =
      IsDlgButtonChecked(nId) == BST_CHECKED ? "Yes" : "No";
}

void CProtocolXMLGUIPropertyPage::OnOK() {
  std::vector<ProtocolEntry>& protocols = m_pSheet->GetProtocols();
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    const size_t n = m_pList->GetItemData(i);
    // Stores one of two spellings, so a loaded "YES" leaves as "Yes".
    if (n < protocols.size()) protocols[n].strEnabled = m_pList->GetCheck(i) ? "Yes" : "No";
  }
}
