/*
 * Runs one page on which the user edits a list of records: check marks, input and output ranges
 * for each level, and device ids. The page works on the caller's records through pointers from
 * GetEntry, and the item data of each list row holds the record's index. Opening decodes every
 * record's setting pairs into ranges, the handlers change those ranges as the user works, and OnOK
 * encodes them back into pairs before it calls FinishOK. The current entry and level decide what
 * ShowEntry displays and where the handlers write, so a change of either must be followed by a
 * refresh.
 */
#include "editor/ui/families/stravel/ProtocolXMLGUIEntryPage.h"

#include <algorithm>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/families/stravel/ProtocolRangeSettings.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "editor/ui/families/stravel/ProtocolXMLViewIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CProtocolXMLGUIEntryPage, CPropertyPage)

namespace {

using EntryPg = CProtocolXMLGUIEntryPage;

// Levels are numbered from 0, so the combo box offers 0 to 15.
constexpr int kLevels = 16;
// Extended selection lets several rows be picked at once, which is why the handlers read the
// selection with GetSelCount and GetSelItems rather than GetCurSel.
constexpr DWORD kListStyle = LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

const DialogTemplate& EntryTemplate() {
  using namespace dlg;
  // Built once and shared by every page of this class. The server address controls and the
  // listening port controls occupy the same place (both edit fields start at 282, 232), so only
  // one of the two sets can be visible at a time. The "all devices" check box has no text of its
  // own; ShowEntry writes its wording into the static control beside it, where it can wrap over
  // several lines.
  static const DialogTemplate t{
      EntryPg::IDD,
      "Connections",
      460,
      292,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Enable Connections", IDC_STATIC, 7, 7, 180, 122),
          LISTBOX(EntryPg::IDC_ENTRIES, 14, 19, 166, 68,
                  LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          PUSHBUTTON("Add", EntryPg::IDC_ADD, 14, 91, 52, 14, WS_TABSTOP),
          PUSHBUTTON("Edit", EntryPg::IDC_EDIT, 70, 91, 52, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", EntryPg::IDC_DELETE, 126, 91, 54, 14, WS_TABSTOP),
          LTEXT("* - Default connections can not be edited nor deleted", IDC_STATIC, 14, 109, 166, 18),
          GROUPBOX("Specifies inputs && outputs for status message postings", IDC_STATIC, 192, 7, 261, 160),
          LTEXT("Level:", IDC_STATIC, 199, 21, 24, 9),
          COMBOBOX(EntryPg::IDC_LEVEL, 225, 19, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          PUSHBUTTON("View Allowable Inputs && Outputs...", EntryPg::IDC_VIEW, 309, 18, 138, 14, WS_TABSTOP),
          LTEXT("Available Inputs", IDC_STATIC, 199, 37, 105, 9),
          LISTBOX(EntryPg::IDC_AVAILABLE_INPUTS, 199, 47, 105, 52, kListStyle),
          PUSHBUTTON(">", EntryPg::IDC_INPUT_ADD, 308, 47, 26, 12, WS_TABSTOP),
          PUSHBUTTON("<", EntryPg::IDC_INPUT_REMOVE, 308, 60, 26, 12, WS_TABSTOP),
          PUSHBUTTON(">>", EntryPg::IDC_INPUT_ADD_ALL, 308, 73, 26, 12, WS_TABSTOP),
          PUSHBUTTON("<<", EntryPg::IDC_INPUT_REMOVE_ALL, 308, 86, 26, 12, WS_TABSTOP),
          LTEXT("Allow Inputs", IDC_STATIC, 338, 37, 109, 9),
          LISTBOX(EntryPg::IDC_ALLOWED_INPUTS, 338, 47, 109, 52, kListStyle),
          LTEXT("Available Outputs", IDC_STATIC, 199, 103, 105, 9),
          LISTBOX(EntryPg::IDC_AVAILABLE_OUTPUTS, 199, 113, 105, 50, kListStyle),
          PUSHBUTTON(">", EntryPg::IDC_OUTPUT_ADD, 308, 113, 26, 12, WS_TABSTOP),
          PUSHBUTTON("<", EntryPg::IDC_OUTPUT_REMOVE, 308, 126, 26, 12, WS_TABSTOP),
          PUSHBUTTON(">>", EntryPg::IDC_OUTPUT_ADD_ALL, 308, 139, 26, 12, WS_TABSTOP),
          PUSHBUTTON("<<", EntryPg::IDC_OUTPUT_REMOVE_ALL, 308, 152, 26, 12, WS_TABSTOP),
          LTEXT("Allow Outputs", IDC_STATIC, 338, 103, 109, 9),
          LISTBOX(EntryPg::IDC_ALLOWED_OUTPUTS, 338, 113, 109, 50, kListStyle),
          GROUPBOX("Specifies device IDs for status message postings", IDC_STATIC, 7, 133, 180, 153),
          LISTBOX(EntryPg::IDC_DEVICE_IDS, 14, 145, 90, 82, kListStyle | WS_HSCROLL),
          PUSHBUTTON("Delete", EntryPg::IDC_DEVICE_ID_DELETE, 110, 145, 70, 14, WS_TABSTOP | WS_DISABLED),
          PUSHBUTTON("Delete All", EntryPg::IDC_DEVICE_ID_DELETE_ALL, 110, 163, 70, 14, WS_TABSTOP),
          EDITTEXT(EntryPg::IDC_DEVICE_ID_EDIT, 14, 231, 110, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          PUSHBUTTON("Add", EntryPg::IDC_DEVICE_ID_ADD, 128, 230, 52, 14, WS_TABSTOP),
          LTEXT("Enter the device ID and/or device ranges separated by commas, from 0-511.  For example 1, 2-8, 15.",
                IDC_STATIC, 14, 248, 166, 34),
          GROUPBOX("Connection property settings", IDC_STATIC, 192, 171, 261, 115),
          CHECKBOX("", EntryPg::IDC_ALL_DEVICES, 199, 184, 10, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
          LTEXT("", EntryPg::IDC_ALL_DEVICES_TEXT, 211, 184, 236, 44),
          LTEXT("Server IP Connection", EntryPg::IDC_SERVER_IP_LABEL, 199, 234, 80, 9),
          CONTROL("", EntryPg::IDC_SERVER_IP, WC_IPADDRESS, WS_TABSTOP, 282, 232, 100, 13),
          LTEXT("Server Port", EntryPg::IDC_SERVER_PORT_LABEL, 199, 252, 80, 9),
          EDITTEXT(EntryPg::IDC_SERVER_PORT, 282, 250, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          AUTOCHECKBOX("Allow auto reconnect when server connection fails", EntryPg::IDC_RECONNECT, 199, 268, 246, 10,
                       WS_TABSTOP),
          LTEXT("Listening Port:", EntryPg::IDC_LISTENING_PORT_LABEL, 199, 234, 80, 9),
          EDITTEXT(EntryPg::IDC_LISTENING_PORT, 282, 232, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Max Clients (0-64):", EntryPg::IDC_MAX_CLIENTS_LABEL, 199, 252, 80, 9),
          EDITTEXT(EntryPg::IDC_MAX_CLIENTS, 282, 250, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP),
      }};
  return t;
}

// The cast is unchecked: the id must belong to a list box of the template, and the page window
// must already exist.
CListBox* List(CWnd& page, int nId) { return static_cast<CListBox*>(page.GetDlgItem(nId)); }

// The numbers a list box's items carry, top to bottom.
std::vector<int> Numbers(CListBox& list) {
  std::vector<int> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(static_cast<int>(list.GetItemData(i)));
  return out;
}

// Inserts a numbered item before the first item with a greater number.
void InsertSorted(CListBox& list, int nNumber, const CString& text) {
  // Equal numbers go after those already there. With 1, 4 and 7 listed, a 5 passes 1 and 4 and
  // lands at position 2.
  int nAt = 0;
  while (nAt < list.GetCount() && static_cast<int>(list.GetItemData(nAt)) <= nNumber) ++nAt;
  const int nItem = list.InsertString(nAt, text);
  // The number lives in the item data, not in the label, so Numbers can read it back without
  // parsing text.
  list.SetItemData(nItem, static_cast<DWORD_PTR>(nNumber));
}

}  // namespace

// Only the check list object is made here; it has no window until OnInitDialog attaches it. The
// handlers capture this, so the page must stay at the same address while it is in use.
CProtocolXMLGUIEntryPage::CProtocolXMLGUIEntryPage(CProtocolXMLGUIEditSheet* pSheet, const Texts& texts)
    : CPropertyPage(EntryTemplate()), m_pSheet(pSheet), m_texts(texts), m_pEntries(std::make_unique<CCheckListBox>()) {
  MapControl(LBN_SELCHANGE, IDC_ENTRIES, [this] { OnSelectEntry(); });
  MapControl(BN_CLICKED, IDC_ADD, [this] { OnAdd(); });
  MapControl(BN_CLICKED, IDC_EDIT, [this] { OnEdit(); });
  MapControl(BN_CLICKED, IDC_DELETE, [this] { OnDelete(); });
  MapControl(CBN_SELCHANGE, IDC_LEVEL, [this] { OnLevel(); });
  // The three flags of OnMove are inputs or outputs, towards the allowed list or away from it, and
  // all rows or just the selected ones. IDC_INPUT_REMOVE, for instance, passes true, false, false:
  // the selected inputs go back from allowed to available.
  MapControl(BN_CLICKED, IDC_INPUT_ADD, [this] { OnMove(true, true, false); });
  MapControl(BN_CLICKED, IDC_INPUT_REMOVE, [this] { OnMove(true, false, false); });
  MapControl(BN_CLICKED, IDC_INPUT_ADD_ALL, [this] { OnMove(true, true, true); });
  MapControl(BN_CLICKED, IDC_INPUT_REMOVE_ALL, [this] { OnMove(true, false, true); });
  MapControl(BN_CLICKED, IDC_OUTPUT_ADD, [this] { OnMove(false, true, false); });
  MapControl(BN_CLICKED, IDC_OUTPUT_REMOVE, [this] { OnMove(false, false, false); });
  MapControl(BN_CLICKED, IDC_OUTPUT_ADD_ALL, [this] { OnMove(false, true, true); });
  MapControl(BN_CLICKED, IDC_OUTPUT_REMOVE_ALL, [this] { OnMove(false, false, true); });
  MapControl(BN_CLICKED, IDC_VIEW, [this] { OnView(); });
  MapControl(LBN_SELCHANGE, IDC_DEVICE_IDS, [this] { OnDeviceIdSelection(); });
  MapControl(EN_CHANGE, IDC_DEVICE_ID_EDIT, [this] { OnDeviceIdChange(); });
  MapControl(EN_SETFOCUS, IDC_DEVICE_ID_EDIT, [this] { OnDeviceIdFocus(true); });
  MapControl(EN_KILLFOCUS, IDC_DEVICE_ID_EDIT, [this] { OnDeviceIdFocus(false); });
  MapControl(BN_CLICKED, IDC_DEVICE_ID_ADD, [this] { OnAddDeviceIds(); });
  MapControl(BN_CLICKED, IDC_DEVICE_ID_DELETE, [this] { OnDeleteDeviceIds(); });
  MapControl(BN_CLICKED, IDC_DEVICE_ID_DELETE_ALL, [this] { OnDeleteAllDeviceIds(); });
  MapControl(BN_CLICKED, IDC_ALL_DEVICES, [this] { OnAllDevices(); });
  // Help requests are handed on to the sheet, provided its window exists. They count as handled
  // either way.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) -> LRESULT {
               if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->PostMessage(WM_COMMANDHELP, w, l);
               return TRUE;
             }));
}

// Defined here because the header only forward-declares CCheckListBox, and unique_ptr needs the
// complete type to delete it.
CProtocolXMLGUIEntryPage::~CProtocolXMLGUIEntryPage() = default;

// Falls back to a generic label when there is no name or it is empty. The number in front counts
// from 0 and the one in brackets from 1, so input 3 without a name reads "3 - [IN 4]".
CString CProtocolXMLGUIEntryPage::InputText(int n) {
  CString name, text;
  if (GetEditorContext().GetSourceName(n, name) && !name.IsEmpty()) text.Format("%d - [%s]", n, name.GetString());
  else text.Format("%d - [IN %d]", n, n + 1);
  return text;
}

CString CProtocolXMLGUIEntryPage::OutputText(int n) {
  CString name, text;
  if (GetEditorContext().GetDestinationName(n, name) && !name.IsEmpty())
    text.Format("%d - [%s]", n, name.GetString());
  else text.Format("%d - [OUT %d]", n, n + 1);
  return text;
}

// An empty text also gives -1, so a caller that requires a number must test for emptiness itself.
// "80a1" gives 2.
int CProtocolXMLGUIEntryPage::FindNonDigit(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return i;
  return -1;
}

// Expects digits only, so FindNonDigit has to be asked first; an empty text reads as 0.
long CProtocolXMLGUIEntryPage::ReadPortNumber(const CString& text) {
  long n = 0;
  // Clamping at every digit, not once at the end, keeps a long text from overflowing. For "70000"
  // the value runs 7, 70, 700, 7000 and then 65536; any further digit computes at most 655369 and
  // is cut back to 65536.
  for (int i = 0; i < text.GetLength(); ++i) n = std::min(65536L, n * 10 + (text[i] - '0'));
  return n;
}

BOOL CProtocolXMLGUIEntryPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Must come before FillEntryList, which sets check marks through this object. The template
  // creates the box owner-drawn with strings, as a check list box needs.
  m_pEntries->SubclassDlgItem(IDC_ENTRIES, this);
  for (int i = 0; i < GetEntryCount(); ++i) {
    Fields f = GetEntry(i);
    // From here on the decoded ranges are what the page edits; the pairs are not rebuilt until
    // OnOK. Hidden records are decoded as well, because OnOK encodes all of them.
    protocol_ranges::ParseRangeSettings(*f.pPairs, *f.pDestinations, *f.pSources, *f.pDeviceIds);
  }
  InitPropertyControls();
  FillEntryList();
  auto* pLevels = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL));
  for (int nLevel = 0; nLevel < kLevels; ++nLevel) {
    CString name, text;
    if (GetEditorContext().GetLevelName(nLevel, name) && !name.IsEmpty())
      text.Format("%d - [%s]", nLevel, name.GetString());
    else text.Format("%d", nLevel);
    const int nItem = pLevels->AddString(text);
    pLevels->SetItemData(nItem, static_cast<DWORD_PTR>(nLevel));
  }
  // Selecting from code sends no CBN_SELCHANGE, so OnLevel does not run and the current level is
  // set by hand.
  pLevels->SetCurSel(0);
  m_nCurrentLevel = 0;
  static_cast<CEdit*>(GetDlgItem(IDC_DEVICE_ID_EDIT))->SetLimitText(32);
  if (m_pEntries->GetCount() > 0) {
    m_pEntries->SetCurSel(0);
    m_nCurrentItem = 0;
    // The first row need not be record 0, since FillEntryList may have skipped records before it.
    m_nCurrentEntry = static_cast<int>(m_pEntries->GetItemData(0));
  }
  ShowEntry(true);
  return TRUE;
}

// Row numbers and record indexes drift apart as soon as one record is hidden, so code that goes
// from a row to a record must use the item data.
void CProtocolXMLGUIEntryPage::FillEntryList() {
  m_pEntries->ResetContent();
  for (int i = 0; i < GetEntryCount(); ++i) {
    Fields f = GetEntry(i);
    // An entry is listed once when it connects to any protocol but the
    // terminal one; those that connect only to it stay hidden.
    bool bListed = false, bXY = false;
    // A record whose connections are just "XYTerm", or that has none, is not listed. One with
    // "XYTerm" and "XY" is listed and gets its flag set to true. For a skipped record the flag is
    // left as it was.
    for (const SettingPair& pair : *f.pConnectTo) {
      if (pair.strValue == "XYTerm") continue;
      bListed = true;
      bXY = bXY || pair.strValue == "XY";
    }
    if (!bListed) continue;
    *f.pConnectsToXY = bXY;
    CString text = *f.pName;
    // The star is more than a hint for the user: IsDefaultItem reads it back from the row text to
    // refuse Edit and Delete.
    if (*f.pEditable != "Yes") text += " *";
    const int nItem = m_pEntries->AddString(text);
    m_pEntries->SetItemData(nItem, static_cast<DWORD_PTR>(i));
    m_pEntries->SetCheck(nItem, f.pEnabled->CompareNoCase("yes") == 0 ? 1 : 0);
  }
}

void CProtocolXMLGUIEntryPage::ListNames(CStringArray& names) {
  names.RemoveAll();
  for (int i = 0; i < GetEntryCount(); ++i) names.Add(*GetEntry(i).pName);
}

// The entry list and the Add, Edit and Delete buttons beside it are left out on purpose of use:
// Add must work while nothing is listed, and the other two return early without a selection.
void CProtocolXMLGUIEntryPage::EnableEntryControls(bool bEnable) {
  for (int nId : {IDC_LEVEL, IDC_VIEW, IDC_AVAILABLE_INPUTS, IDC_INPUT_ADD, IDC_INPUT_REMOVE, IDC_INPUT_ADD_ALL,
                  IDC_INPUT_REMOVE_ALL, IDC_ALLOWED_INPUTS, IDC_AVAILABLE_OUTPUTS, IDC_OUTPUT_ADD, IDC_OUTPUT_REMOVE,
                  IDC_OUTPUT_ADD_ALL, IDC_OUTPUT_REMOVE_ALL, IDC_ALLOWED_OUTPUTS, IDC_DEVICE_IDS, IDC_DEVICE_ID_EDIT,
                  IDC_DEVICE_ID_DELETE_ALL, IDC_DEVICE_ID_ADD, IDC_ALL_DEVICES, IDC_ALL_DEVICES_TEXT})
    if (CWnd* p = GetDlgItem(nId)) p->EnableWindow(bEnable);
  // The button that deletes selected device ids is only ever disabled here. Enabling it depends on
  // a selection in the id list, which OnDeviceIdSelection checks.
  if (!bEnable)
    if (CWnd* p = GetDlgItem(IDC_DEVICE_ID_DELETE)) p->EnableWindow(FALSE);
}

// Shows one level at a time and expands its ranges with both ends included. At level 2, a range of
// level 2 from 3 to 5 adds rows 3, 4 and 5, while ranges of other levels add nothing.
void CProtocolXMLGUIEntryPage::FillNumbers(int nListId, const std::vector<LevelRange>& ranges, bool bInputs) {
  CListBox* pList = List(*this, nListId);
  pList->ResetContent();
  for (const LevelRange& range : ranges) {
    if (range.nLevel != m_nCurrentLevel) continue;
    for (int n = range.nStart; n <= range.nEnd; ++n) {
      const int nItem = pList->AddString(bInputs ? InputText(n) : OutputText(n));
      pList->SetItemData(nItem, static_cast<DWORD_PTR>(n));
    }
  }
}

// Offers what the allowed list does not hold, read from the list box itself, so FillNumbers must
// have filled that box first. With a count of 8 and 2 and 3 allowed, the rows are 0, 1, 4, 5, 6
// and 7. An allowed number at or above the count stays in its own list and is not offered here.
void CProtocolXMLGUIEntryPage::FillAvailable(int nAvailableId, int nAllowedId, int nCount, bool bInputs) {
  CListBox* pList = List(*this, nAvailableId);
  pList->ResetContent();
  std::vector<int> allowed = Numbers(*List(*this, nAllowedId));
  // binary_search needs ascending input. Only the copy is sorted; the list box keeps its order.
  std::sort(allowed.begin(), allowed.end());
  for (int n = 0; n < nCount; ++n) {
    if (std::binary_search(allowed.begin(), allowed.end(), n)) continue;
    const int nItem = pList->AddString(bInputs ? InputText(n) : OutputText(n));
    pList->SetItemData(nItem, static_cast<DWORD_PTR>(n));
  }
}

// Redraws the page from the current record. A partial call refreshes just the four input and
// output lists, which depend on the level; a full call also covers the device ids, the check box,
// its text and the page's own properties.
void CProtocolXMLGUIEntryPage::ShowEntry(bool bFull) {
  if (m_nCurrentEntry < 0 || m_nCurrentEntry >= GetEntryCount()) {
    // Nothing listed: nothing to show or change.
    m_nCurrentEntry = -1;
    for (int nId : {IDC_ALLOWED_OUTPUTS, IDC_ALLOWED_INPUTS, IDC_AVAILABLE_INPUTS, IDC_AVAILABLE_OUTPUTS,
                    IDC_DEVICE_IDS})
      List(*this, nId)->ResetContent();
    CheckDlgButton(IDC_ALL_DEVICES, BST_UNCHECKED);
    SetDlgItemText(IDC_ALL_DEVICES_TEXT, "");
    EnableEntryControls(false);
    ShowProperties();
    return;
  }
  EnableEntryControls(true);
  Fields f = GetEntry(m_nCurrentEntry);
  FillNumbers(IDC_ALLOWED_OUTPUTS, *f.pDestinations, false);
  FillNumbers(IDC_ALLOWED_INPUTS, *f.pSources, true);
  // The flag starts at 1 and is raised again by SelectItem, so the id list is rebuilt once per
  // selected entry. A full refresh after an edit leaves that list, with its selection and scroll
  // position, alone.
  if (bFull && m_byRefreshDeviceIds) {
    m_byRefreshDeviceIds = 0;
    std::vector<int> ids;
    // The level stored with a device id range is ignored: the ids of all ranges are merged into
    // one list.
    for (const LevelRange& range : *f.pDeviceIds) protocol_ranges::InsertDeviceIds(ids, range.nStart, range.nEnd);
    FillDeviceIds(ids);
  }
  FillAvailable(IDC_AVAILABLE_INPUTS, IDC_ALLOWED_INPUTS, GetEditorContext().GetSourceCount(), true);
  FillAvailable(IDC_AVAILABLE_OUTPUTS, IDC_ALLOWED_OUTPUTS, GetEditorContext().GetDestinationCount(), false);
  if (!bFull) return;
  CheckDlgButton(IDC_ALL_DEVICES, *f.pAutoDeviceFilter == "Yes" ? BST_CHECKED : BST_UNCHECKED);
  CString text;
  text.Format("Allow status message postings of all detected devices from %s ", f.pName->GetString());
  text += "connection (Please note that if this option is unchecked, the status message postings will be based on "
          "specified device IDs list.";
  SetDlgItemText(IDC_ALL_DEVICES_TEXT, text);
  ShowProperties();
}

// Does not save the entry being left, so a caller whose old record still exists must run
// StoreProperties first. An item of -1 clears the selection and makes ShowEntry empty and disable
// the page.
void CProtocolXMLGUIEntryPage::SelectItem(int nItem) {
  m_pEntries->SetCurSel(nItem);
  m_nCurrentItem = nItem;
  m_nCurrentEntry = nItem >= 0 ? static_cast<int>(m_pEntries->GetItemData(nItem)) : -1;
  m_byRefreshDeviceIds = 1;
  ShowEntry(true);
}

void CProtocolXMLGUIEntryPage::OnSelectEntry() {
  const int nItem = m_pEntries->GetCurSel();
  // A click on the row already shown does nothing, so it neither triggers validation nor rebuilds
  // the lists.
  if (nItem < 0 || nItem == m_nCurrentItem) return;
  if (!StoreProperties()) {
    // The list box has already moved its selection when this handler runs. If the old entry's
    // properties are refused, the selection is put back so that it matches the record still on
    // display.
    m_pEntries->SetCurSel(m_nCurrentItem);
    return;
  }
  SelectItem(nItem);
}

void CProtocolXMLGUIEntryPage::OnAdd() {
  // Unsaved properties of the current entry are checked before the dialog opens; a refusal leaves
  // the page as it is.
  if (!StoreProperties()) return;
  const int nIndex = AddEntry();
  if (nIndex < 0) return;
  // The fields are fetched after AddEntry, because appending to the records can move them and
  // leave older pointers dangling.
  Fields f = GetEntry(nIndex);
  const int nItem = m_pEntries->AddString(*f.pName);
  m_pEntries->SetItemData(nItem, static_cast<DWORD_PTR>(nIndex));
  // The new row starts checked. The mark reaches the record's enabled field in OnOK, like the
  // marks of the other rows.
  m_pEntries->SetCheck(nItem, 1);
  SelectItem(nItem);
}

// Also returns the row text, star included, which the callers put into their messages.
bool CProtocolXMLGUIEntryPage::IsDefaultItem(int nItem, CString& strText) {
  m_pEntries->GetText(nItem, strText);
  return !strText.IsEmpty() && strText[strText.GetLength() - 1] == '*';
}

void CProtocolXMLGUIEntryPage::OnEdit() {
  const int nItem = m_pEntries->GetCurSel();
  if (nItem < 0 || m_nCurrentEntry < 0) return;
  CString text;
  if (IsDefaultItem(nItem, text)) {
    CString message;
    message.Format("The %s, %s, cannot be edited.  Only %ss without an * can be edited.", m_texts.lpszKind,
                   text.GetString(), m_texts.lpszKind);
    ShowMessageBox(this, message, m_texts.lpszEditCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  CString newName;
  if (!EditEntry(newName)) return;
  // Fetched after the dialog has run, so the pointers reflect whatever EditEntry did to the
  // records.
  Fields f = GetEntry(m_nCurrentEntry);
  if (newName != *f.pName) {
    // A list box cannot rename a row, so the row is deleted and inserted again at the same
    // position. Deleting loses the check mark, the record index and the selection, hence they are
    // saved first and restored afterwards.
    const int nCheck = m_pEntries->GetCheck(nItem);
    const DWORD_PTR data = m_pEntries->GetItemData(nItem);
    m_pEntries->DeleteString(nItem);
    m_pEntries->InsertString(nItem, newName);
    m_pEntries->SetItemData(nItem, data);
    m_pEntries->SetCheck(nItem, nCheck);
    m_pEntries->SetCurSel(nItem);
    *f.pName = newName;
  }
  ShowEntry(true);
}

void CProtocolXMLGUIEntryPage::OnDelete() {
  const int nItem = m_pEntries->GetCurSel();
  if (nItem < 0 || m_nCurrentEntry < 0) return;
  CString text;
  if (IsDefaultItem(nItem, text)) {
    CString message;
    message.Format("The %s, %s, cannot be deleted.  Only %ss without an * can be deleted.", m_texts.lpszKind,
                   text.GetString(), m_texts.lpszKind);
    ShowMessageBox(this, message, m_texts.lpszDeleteCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  CString question;
  question.Format("Are you sure you wish to delete %s %s?  Operation cannot be undone.", m_texts.lpszKind,
                  text.GetString());
  if (ShowMessageBox(this, question, m_texts.lpszDeleteQuestionCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The record index must be read before the row is deleted, as it is stored in that row.
  const int nIndex = static_cast<int>(m_pEntries->GetItemData(nItem));
  EraseEntry(nIndex);
  m_pEntries->DeleteString(nItem);
  // Erasing a record moves the later ones down by one, and the rows must follow or they would
  // point at the wrong record. If the rows hold 0, 2, 3 and 5 and record 2 goes, the remaining
  // rows become 0, 2 and 4.
  for (int i = 0; i < m_pEntries->GetCount(); ++i) {
    const int n = static_cast<int>(m_pEntries->GetItemData(i));
    if (n > nIndex) m_pEntries->SetItemData(i, static_cast<DWORD_PTR>(n - 1));
  }
  // StoreProperties is not called here, since the record those properties belonged to is gone.
  // When the last row was deleted, -1 leaves the page empty and disabled.
  SelectItem(m_pEntries->GetCount() > 0 ? 0 : -1);
}

void CProtocolXMLGUIEntryPage::OnLevel() {
  auto* pLevels = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL));
  if (pLevels->GetCurSel() < 0) return;
  m_nCurrentLevel = static_cast<int>(pLevels->GetItemData(pLevels->GetCurSel()));
  // A partial refresh is enough, because nothing but the input and output lists changes with the
  // level.
  ShowEntry(false);
}

// Moves rows between the two list boxes first, then derives the record's ranges from the allowed
// box. The record is therefore up to date after each click, and OnLevel can refill the boxes
// without saving anything.
void CProtocolXMLGUIEntryPage::OnMove(bool bInputs, bool bToAllowed, bool bAll) {
  if (m_nCurrentEntry < 0) return;
  const int nAvailable = bInputs ? IDC_AVAILABLE_INPUTS : IDC_AVAILABLE_OUTPUTS;
  const int nAllowed = bInputs ? IDC_ALLOWED_INPUTS : IDC_ALLOWED_OUTPUTS;
  CListBox& from = *List(*this, bToAllowed ? nAvailable : nAllowed);
  CListBox& to = *List(*this, bToAllowed ? nAllowed : nAvailable);
  if (bAll) {
    for (int i = 0; i < from.GetCount(); ++i) {
      CString text;
      from.GetText(i, text);
      const int nItem = to.AddString(text);
      to.SetItemData(nItem, from.GetItemData(i));
    }
    from.ResetContent();
  } else {
    // GetSelCount can return a negative error value, which max turns into an empty selection.
    std::vector<int> selected(static_cast<size_t>(std::max(0, from.GetSelCount())));
    if (!selected.empty()) from.GetSelItems(static_cast<int>(selected.size()), selected.data());
    std::sort(selected.begin(), selected.end());
    // Rows are removed from the bottom up so that the remaining indexes stay valid. With rows 1
    // and 3 selected, deleting 1 first would shift the old row 3 to 2.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
      CString text;
      from.GetText(*it, text);
      const int n = static_cast<int>(from.GetItemData(*it));
      from.DeleteString(static_cast<UINT>(*it));
      InsertSorted(to, n, text);
    }
  }
  // The level's ranges again, from the allowed list.
  Fields f = GetEntry(m_nCurrentEntry);
  std::vector<LevelRange>& ranges = bInputs ? *f.pSources : *f.pDestinations;
  // Just the shown level is replaced; the ranges of the other levels stay. The new ranges are
  // appended, so the vector is not kept in order of level.
  ranges.erase(std::remove_if(ranges.begin(), ranges.end(),
                              [this](const LevelRange& r) { return r.nLevel == m_nCurrentLevel; }),
               ranges.end());
  for (const LevelRange& range : protocol_ranges::RunsToRanges(Numbers(*List(*this, nAllowed)), m_nCurrentLevel))
    ranges.push_back(range);
}

void CProtocolXMLGUIEntryPage::OnView() {
  if (m_nCurrentEntry < 0) return;
  Fields f = GetEntry(m_nCurrentEntry);
  // The dialog receives the ranges of all levels, not only those of the level selected on the
  // page.
  CProtocolXMLViewIO dlg(*f.pSources, *f.pDestinations, this);
  dlg.DoModal();
}

// Refuses a character outside the permitted set by restoring the last accepted text. This also
// covers pasted text: "1;2" is rejected as a whole, not just its semicolon. Whether the numbers
// and ranges make sense is not examined here.
void CProtocolXMLGUIEntryPage::OnDeviceIdChange() {
  if (m_bRestoringDeviceIds) return;
  CString text;
  GetDlgItemText(IDC_DEVICE_ID_EDIT, text);
  for (int i = 0; i < text.GetLength(); ++i) {
    if (m_strDeviceIdChars.Find(text[i]) < 0) {
      // Setting the text raises EN_CHANGE again from within this call; the flag makes that nested
      // call return at once.
      m_bRestoringDeviceIds = true;
      SetDlgItemText(IDC_DEVICE_ID_EDIT, m_strLastDeviceIdText);
      m_bRestoringDeviceIds = false;
      return;
    }
  }
  m_strLastDeviceIdText = text;
}

void CProtocolXMLGUIEntryPage::OnDeviceIdFocus(bool bFocus) {
  m_byDeviceIdFocus = bFocus ? 1 : 0;
  // Enter adds the typed ids while the edit has the focus; the sheet's OK
  // is the default button again when it loses it.
  SetDefID(bFocus ? IDC_DEVICE_ID_ADD : IDOK);
  // The OK button belongs to the sheet and not to this page, so its default look has to be
  // switched separately from the page's default id.
  if (auto* pOk = static_cast<CButton*>(m_pSheet->GetDlgItem(IDOK)))
    pOk->SetButtonStyle(bFocus ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON);
}

// Rebuilds the whole list, which drops any selection in it. An id without a name in the sheet's
// device list is shown as the bare number.
void CProtocolXMLGUIEntryPage::FillDeviceIds(const std::vector<int>& ids) {
  CListBox* pList = List(*this, IDC_DEVICE_IDS);
  pList->ResetContent();
  for (int id : ids) {
    const CString name = m_pSheet->GetDeviceName(id);
    CString text;
    if (name.IsEmpty()) text.Format("%d", id);
    else text.Format("%d - [%s]", id, name.GetString());
    const int nItem = pList->AddString(text);
    pList->SetItemData(nItem, static_cast<DWORD_PTR>(id));
  }
}

std::vector<int> CProtocolXMLGUIEntryPage::ListedDeviceIds() { return Numbers(*List(*this, IDC_DEVICE_IDS)); }

// Replaces all device id ranges of the record with what the list box holds, so the box must
// already show the current entry's ids. The current level is merely stamped on the ranges;
// ShowEntry does not look at it when it reads them.
void CProtocolXMLGUIEntryPage::StoreDeviceIds() {
  if (m_nCurrentEntry < 0) return;
  *GetEntry(m_nCurrentEntry).pDeviceIds = protocol_ranges::RunsToRanges(ListedDeviceIds(), m_nCurrentLevel);
}

void CProtocolXMLGUIEntryPage::OnAddDeviceIds() {
  if (m_nCurrentEntry < 0) return;
  CString text;
  GetDlgItemText(IDC_DEVICE_ID_EDIT, text);
  if (text.IsEmpty()) return;
  // New ids are merged into those already listed, so typing adds to the list and does not replace
  // it.
  std::vector<int> ids = ListedDeviceIds();
  protocol_ranges::AddDeviceIdText(ids, text);
  FillDeviceIds(ids);
  StoreDeviceIds();
}

void CProtocolXMLGUIEntryPage::OnDeleteDeviceIds() {
  CListBox* pList = List(*this, IDC_DEVICE_IDS);
  std::vector<int> selected(static_cast<size_t>(std::max(0, pList->GetSelCount())));
  if (!selected.empty()) pList->GetSelItems(static_cast<int>(selected.size()), selected.data());
  std::sort(selected.begin(), selected.end());
  // Deletes from the bottom up, as in OnMove, to keep the remaining indexes valid.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) pList->DeleteString(static_cast<UINT>(*it));
  // Deleting rows from code sends no LBN_SELCHANGE, so the button is disabled here and not by
  // OnDeviceIdSelection.
  GetDlgItem(IDC_DEVICE_ID_DELETE)->EnableWindow(FALSE);
  StoreDeviceIds();
}

void CProtocolXMLGUIEntryPage::OnDeleteAllDeviceIds() {
  List(*this, IDC_DEVICE_IDS)->ResetContent();
  GetDlgItem(IDC_DEVICE_ID_DELETE)->EnableWindow(FALSE);
  if (m_nCurrentEntry >= 0) GetEntry(m_nCurrentEntry).pDeviceIds->clear();
}

void CProtocolXMLGUIEntryPage::OnDeviceIdSelection() {
  GetDlgItem(IDC_DEVICE_ID_DELETE)->EnableWindow(List(*this, IDC_DEVICE_IDS)->GetSelCount() > 0);
}

void CProtocolXMLGUIEntryPage::OnAllDevices() {
  if (m_nCurrentEntry < 0) return;
  *GetEntry(m_nCurrentEntry).pAutoDeviceFilter = IsDlgButtonChecked(IDC_ALL_DEVICES) == BST_CHECKED ? "Yes" : "No";
}

// Hidden records keep their enabled value, since only listed rows have a check mark to read. The
// ranges of every record, hidden or not, are then encoded into its pairs.
void CProtocolXMLGUIEntryPage::OnOK() {
  for (int i = 0; i < m_pEntries->GetCount(); ++i) {
    const int n = static_cast<int>(m_pEntries->GetItemData(i));
    if (n < GetEntryCount()) *GetEntry(n).pEnabled = m_pEntries->GetCheck(i) ? "Yes" : "No";
  }
  if (m_nCurrentEntry >= 0)
    *GetEntry(m_nCurrentEntry).pAutoDeviceFilter = IsDlgButtonChecked(IDC_ALL_DEVICES) == BST_CHECKED ? "Yes" : "No";
  // Every setting pair that is not a range stays, ahead of the ranges.
  for (int i = 0; i < GetEntryCount(); ++i) {
    Fields f = GetEntry(i);
    *f.pPairs = protocol_ranges::BuildRangeSettings(*f.pPairs, *f.pDestinations, *f.pSources, *f.pDeviceIds);
  }
  // Must stay last: a derived page that acts on the records here finds the enabled fields and
  // setting pairs already written.
  FinishOK();
}
