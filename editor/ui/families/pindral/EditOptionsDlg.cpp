/*
 * Lets the user choose the protocol of a gateway port and edit its options in a two-column list
 * with in-place editors. The dialog fills the protocol combo box from m_pInfo, and FillOptions
 * turns the options of the chosen protocol into typed rows. The row kind decides which editor
 * opens; its result comes back to the list as a notification, is stored in the row and is then
 * passed on to the dialog. m_protocol supplies the starting values and is rewritten from the rows
 * on OK, whereas the matrix map in m_pConfigured is changed directly by the mappings button.
 */
#include "editor/ui/families/pindral/EditOptionsDlg.h"

#include <cstdlib>
#include <stdexcept>

#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/widgets/InPlaceComboBox.h"
#include "editor/widgets/InPlaceEdit.h"
#include "editor/widgets/InPlaceIPEdit.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CEditableListCtrl, CListCtrl)
IMPLEMENT_DYNAMIC(CEditOptionsDlg, CDialog)

using Info = CPindralGatewayConfigurationInformation;

// ---------------------------------------------------------------------------
// CEnum

void CEnum::AddChoice(int nValue, LPCTSTR lpszName) {
  // Values and names are two arrays joined by their index, so both have to grow together. AddRow
  // looks up a value in one and takes the name from the other.
  m_values.Add(static_cast<DWORD>(nValue));
  m_names.Add(CString(lpszName));
}

// ---------------------------------------------------------------------------
// CEditableListCtrl

CEditableListCtrl::CEditableListCtrl() = default;
CEditableListCtrl::~CEditableListCtrl() = default;

void CEditableListCtrl::SetColumns(LPCTSTR lpszFirst, LPCTSTR lpszSecond) {
  // The first call wins; later ones change neither titles nor columns. The list needs its window
  // by then, because the style and the columns are set on the control itself.
  if (m_bColumns) return;
  m_bColumns = true;
  m_strFirst = lpszFirst;
  m_strSecond = lpszSecond;
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  InsertColumn(0, m_strFirst, LVCFMT_LEFT, 150);
  InsertColumn(1, m_strSecond, LVCFMT_LEFT, 200);
}

// Adds a row at the end and returns its index. The row takes ownership of pChoices. For an
// enumeration the name belonging to nEnumValue is shown in place of lpszValue; if no choice has
// that value, lpszValue stays as the text.
int CEditableListCtrl::AddRow(LPCTSTR lpszName, LPCTSTR lpszValue, int nOptionId, int nKind, int nEnumValue,
                              CEnum* pChoices) {
  Row row;
  row.nKind = nKind;
  row.nOptionId = nOptionId;
  row.nEnumValue = nEnumValue;
  row.pChoices.reset(pChoices);
  CString value(lpszValue);
  if (nKind == kEnumeration && pChoices) {
    for (int i = 0; i < pChoices->GetCount(); ++i)
      if (static_cast<int>(pChoices->GetValues()[i]) == nEnumValue) {
        value = pChoices->GetNames()[i];
        break;
      }
  }
  // The entry in m_rows and the list item share one index, which the other methods rely on. Both
  // are therefore added at the end, and sorting or removing single items would break the match.
  const int at = GetItemCount();
  m_rows.push_back(std::move(row));
  const int item = InsertItem(at, lpszName);
  SetItemText(item, 1, value);
  SetItemData(item, static_cast<DWORD_PTR>(nKind));
  return item;
}

void CEditableListCtrl::RemoveAllRows() {
  // The rows can be cleared without a window, but list items exist only with one.
  if (GetSafeHwnd()) DeleteAllItems();
  m_rows.clear();
}

// The row getters and SetRowEnumValue go through this check, so an index outside the rows throws
// std::invalid_argument.
const CEditableListCtrl::Row& CEditableListCtrl::RowAt(int nRow) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) throw std::invalid_argument("no such row");
  return m_rows[static_cast<std::size_t>(nRow)];
}

int CEditableListCtrl::GetRowOptionId(int nRow) const { return RowAt(nRow).nOptionId; }
int CEditableListCtrl::GetRowEnumValue(int nRow) const { return RowAt(nRow).nEnumValue; }
int CEditableListCtrl::GetRowKind(int nRow) const { return RowAt(nRow).nKind; }
const CEnum* CEditableListCtrl::GetRowChoices(int nRow) const { return RowAt(nRow).pChoices.get(); }

void CEditableListCtrl::SetRowEnumValue(int nRow, int nValue) {
  // Called for its range check alone; the const reference it returns cannot be used for the
  // change.
  RowAt(nRow);
  m_rows[static_cast<std::size_t>(nRow)].nEnumValue = nValue;
}

// Finds the cell under a point in client coordinates. On a miss it returns false and both results
// are -1.
bool CEditableListCtrl::CellAt(CPoint point, int& nRow, int& nColumn) const {
  nRow = nColumn = -1;
  for (int row = GetTopIndex(); row < GetItemCount(); ++row) {
    CRect bounds;
    if (!GetItemRect(row, &bounds, LVIR_BOUNDS)) continue;
    // Rows are visited from top to bottom, so once one starts below the point no later row can
    // contain it.
    if (bounds.top > point.y) break;
    if (!bounds.PtInRect(point)) continue;
    int x = bounds.left;
    for (int c = 0; c < 2; ++c) {
      // The left edge belongs to a column and the right edge to the next one. With widths of 150
      // and 200 and no scrolling, x = 149 is column 0 and x = 150 is column 1. Scrolling sideways
      // is covered because x starts at the left edge of the row.
      const int cx = GetColumnWidth(c);
      if (point.x >= x && point.x < x + cx) {
        nRow = row;
        nColumn = c;
        return true;
      }
      x += cx;
    }
    return false;
  }
  return false;
}

CRect CEditableListCtrl::ValueCellRect(int nRow) const {
  CRect rect;
  if (!GetItemRect(nRow, &rect, LVIR_BOUNDS)) return CRect();
  // The bounds cover the whole row, so the value cell is worked out from the column widths: 150 to
  // 350 at the initial widths. The right side is cut at the client area, so in a list 300 wide the
  // editor ends at 300.
  rect.left += GetColumnWidth(0);
  rect.right = rect.left + GetColumnWidth(1);
  CRect client;
  GetClientRect(&client);
  if (rect.right > client.right) rect.right = client.right;
  return rect;
}

// Opens the editor that fits the kind of the row and returns FALSE if there is none, as for
// read-only rows. The result does not come back from here: the editor reports it later under
// kEditorId, and OnNotify picks it up.
BOOL CEditableListCtrl::EditValue(int nRow) {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return FALSE;
  const Row& row = m_rows[static_cast<std::size_t>(nRow)];
  const CString text = GetItemText(nRow, 1);
  const CRect cell = ValueCellRect(nRow);
  CWnd* pEditor = nullptr;
  switch (row.nKind) {
    case kText: pEditor = new CInPlaceEdit(this, cell, 0, kEditorId, nRow, 1, text); break;
    case kNumber: pEditor = new CInPlaceEdit(this, cell, ES_NUMBER, kEditorId, nRow, 1, text); break;
    case kEnumeration:
      if (!row.pChoices) return FALSE;
      pEditor = new CInPlaceComboBox(this, cell, 0, kEditorId, nRow, 1, row.pChoices->GetNames(),
                                     row.pChoices->GetValues(), text);
      break;
    case kIPAddress:
      pEditor = new CInPlaceIPEdit(this, cell, 0, IPEDIT_CHECK_ADDRESS, kEditorId, nRow, 1, text);
      break;
    default: return FALSE;
  }
  // An editor without a window cannot report or close itself, so it is deleted here. Once the
  // window exists, this method keeps no pointer to it.
  if (!pEditor->GetSafeHwnd()) {
    delete pEditor;
    return FALSE;
  }
  return TRUE;
}

// A click on the value of the selected row edits it; any other click
// selects as usual.
void CEditableListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  int row = -1, column = -1;
  // The first click on a row selects it and a second one on its value opens the editor. Clicks
  // with Shift or Ctrl are left to the selection, as are clicks for which EditValue opens nothing.
  if (CellAt(point, row, column) && column == 1 && (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) &&
      !(nFlags & (MK_SHIFT | MK_CONTROL))) {
    if (EditValue(row)) return;
  }
  CListCtrl::OnLButtonDown(nFlags, point);
}

// Scrolling sideways ends an open editor: it loses the focus.
void CEditableListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Done before the base class scrolls, because the editor was placed over the cell's old
  // position.
  if (GetFocus() != this) SetFocus();
  CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

// Stores the result of an editor in the row. A null text leaves the shown value alone, and the
// enumeration value changes only if the mask says that lParam carries one.
void CEditableListCtrl::EndEdit(NMLVDISPINFO& info) {
  const int row = info.item.iItem;
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  if (info.item.pszText) SetItemText(row, info.item.iSubItem, info.item.pszText);
  if (info.item.mask & LVIF_PARAM) m_rows[static_cast<std::size_t>(row)].nEnumValue = static_cast<int>(info.item.lParam);
  // Sent after the row has been updated, so the parent can read the new text and correct it.
  // SendMessage returns after the parent has finished, which keeps the pointer to info valid for
  // it.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_VALUE_EDITED, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

// The in-place editors report to the list itself.
BOOL CEditableListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The control identifier tells the in-place editors apart from other senders of the same
  // notification, which go on to the base class.
  if (hdr && hdr->code == LVN_ENDLABELEDIT && hdr->idFrom == kEditorId) {
    EndEdit(*reinterpret_cast<NMLVDISPINFO*>(lParam));
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, pResult);
}

// Read-only rows are drawn in the grey of disabled text.
BOOL CEditableListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (message == WM_NOTIFY && hdr && hdr->hwndFrom == m_hWnd && hdr->code == NM_CUSTOMDRAW) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    LRESULT result = CDRF_DODEFAULT;
    // The list control asks about single items only if the first stage returns
    // CDRF_NOTIFYITEMDRAW. Without this answer the item stage below would not be reached and no
    // row would turn grey.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
      result = CDRF_NOTIFYITEMDRAW;
    } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      const int row = static_cast<int>(cd->nmcd.dwItemSpec);
      if (row >= 0 && row < static_cast<int>(m_rows.size()) && m_rows[static_cast<std::size_t>(row)].nKind == kReadOnly)
        cd->clrText = GetSysColor(COLOR_GRAYTEXT);
    }
    if (pResult) *pResult = result;
    return TRUE;
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CEditableListCtrl::OnDestroy() {
  m_rows.clear();
  CListCtrl::OnDestroy();
}

// ---------------------------------------------------------------------------
// CEditOptionsDlg

namespace {

using Dlg = CEditOptionsDlg;

const DialogTemplate& OptionsTemplate() {
  using namespace dlg;
  // Built on the first call and then shared by all dialogs of this class. The protocol list is
  // sorted, so the position of an entry says nothing about the order in which it was added.
  static const DialogTemplate t{
      Dlg::IDD, "Options", 262, 196, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Interface:", IDC_STATIC, 7, 9, 40, 9),
          LTEXT("", Dlg::IDC_INTERFACE, 50, 9, 200, 9),
          LTEXT("Protocol:", IDC_STATIC, 7, 27, 40, 9),
          COMBOBOX(Dlg::IDC_PROTOCOL, 50, 25, 160, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Options", IDC_STATIC, 7, 44, 248, 124),
          CONTROL("", Dlg::IDC_OPTIONS, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER |
                                                       WS_TABSTOP,
                  14, 56, 234, 104),
          PUSHBUTTON("Mappings...", Dlg::IDC_MAPPINGS, 7, 175, 60, 14, WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 146, 175, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 205, 175, 50, 14, WS_TABSTOP),
      }};
  return t;
}

// Holds the one wizard function used by all dialogs of this class. As a static inside a function
// it is built on first use, whenever SetMappingWizard is called. Until then it is empty and
// OnMappings opens nothing.
Dlg::MappingWizard& MappingWizardSlot() {
  static Dlg::MappingWizard fn;
  return fn;
}

// The names of the two rows whose selection makes every enumeration row
// store "0" (and the last one "1" when an address was given).
bool IsAddressRowName(const CString& name) {
  return name == "Primary Server Address" || name == "Backup Server Address";
}

}  // namespace

CEditOptionsDlg::CEditOptionsDlg(CWnd* pParent) : CDialog(OptionsTemplate(), pParent) {
  m_protocol.Clear();
  MapCommand(IDC_MAPPINGS, &CEditOptionsDlg::OnMappings);
  MapControl(CBN_SELCHANGE, IDC_PROTOCOL, &CEditOptionsDlg::FillOptions);
  MapMessage(CEditableListCtrl::WM_VALUE_EDITED, &CEditOptionsDlg::OnValueEdited);
  MapNotify(LVN_ITEMCHANGED, IDC_OPTIONS, &CEditOptionsDlg::OnRowChanged);
  // Serves both help messages. The topic is worked out when help is asked for, since it depends on
  // the port kind held at that moment.
  auto help = [this](WPARAM, LPARAM) -> LRESULT {
    if (CWinApp* app = AfxGetApp()) app->HtmlHelp(GetHelpTopic(), HH_HELP_CONTEXT);
    return TRUE;
  };
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>(help));
  MapMessage(WM_HELP, std::function<LRESULT(WPARAM, LPARAM)>(help));
}

CEditOptionsDlg::~CEditOptionsDlg() = default;

void CEditOptionsDlg::SetMappingWizard(MappingWizard fn) { MappingWizardSlot() = std::move(fn); }

UINT CEditOptionsDlg::GetHelpTopic() const {
  switch (m_nPortKind) {
    case kSerialPort: return 903;
    case kEthernetPort: return 904;
    case kCoaxPort: return 107;
    default: return 902;
  }
}

BOOL CEditOptionsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The list has to be attached to its window before SetColumns and FillOptions work on it.
  m_list.SubclassDlgItem(IDC_OPTIONS, this);
  SetDlgItemText(IDC_INTERFACE, m_strPortName);
  m_list.SetColumns("Option", "Value");
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PROTOCOL));
  // A port kind other than Ethernet or coax is treated as serial.
  const int wanted = m_nPortKind == kEthernetPort ? Info::kEthernet : m_nPortKind == kCoaxPort ? Info::kCoax : Info::kSerial;
  if (m_pInfo) {
    for (POSITION pos = m_pInfo->GetFirstProtocolPosition(); pos;) {
      int id = 0;
      Info::CProtocol def;
      m_pInfo->GetNextProtocol(pos, id, def);
      if (def.GetPortType() != wanted) continue;
      if (m_nPortKind == kCoaxPort && def.GetId() == 29) continue;
      // The combo box sorts its entries, so the identifier is attached at the position AddString
      // returns. GetChosenProtocolId later reads it from there.
      const int at = combo->AddString(def.GetName());
      if (at >= 0) combo->SetItemData(at, static_cast<DWORD_PTR>(def.GetId()));
    }
  }
  // A serial port can be allowed a choice or not, an Ethernet port keeps its protocol, and for
  // coax the list stays enabled.
  if (m_nPortKind == kSerialPort) combo->EnableWindow(m_bProtocolChoice ? TRUE : FALSE);
  else if (m_nPortKind == kEthernetPort) combo->EnableWindow(FALSE);
  // Starts with no selection, so that a configured protocol that is not in the list leaves the box
  // empty instead of showing another one.
  combo->SetCurSel(-1);
  for (int i = 0; i < combo->GetCount(); ++i)
    if (static_cast<int>(combo->GetItemData(i)) == m_protocol.GetProtocolId()) {
      combo->SetCurSel(i);
      break;
    }
  FillOptions();
  return TRUE;
}

// Returns CB_ERR, which is negative, when nothing is selected. The tests for the protocols 22 to
// 25 then fail without a check of their own.
int CEditOptionsDlg::GetChosenProtocolId() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PROTOCOL));
  const int at = combo ? combo->GetCurSel() : CB_ERR;
  if (at < 0) return CB_ERR;
  return static_cast<int>(combo->GetItemData(at));
}

// Rebuilds the rows for the chosen protocol, at the start and after a change of protocol. Values
// come from m_protocol or the defaults, so edits made in the old rows are dropped: they reach
// m_protocol only in SaveOptions.
void CEditOptionsDlg::FillOptions() {
  m_list.RemoveAllRows();
  const int id = GetChosenProtocolId();
  Info::CProtocol def;
  if (!m_pInfo || !m_pInfo->GetProtocol(id, def)) return;
  // Without a configured matrix list there is no map to make.
  const bool bProbel = id >= 22 && id <= 25 && m_pConfigured;
  if (CWnd* pMappings = GetDlgItem(IDC_MAPPINGS)) pMappings->ShowWindow(bProbel ? SW_SHOW : SW_HIDE);
  for (POSITION pos = def.GetStartPosition(); pos;) {
    int nOption = 0;
    Info::CProtocolOption option;
    def.GetNextOption(pos, nOption, option);
    Info::CConfigurationOption optionDef;
    // An option without a definition has neither name nor type to show and gets no row, so
    // SaveOptions does not store it either.
    if (!m_pInfo->GetConfigurationOption(option.GetOptionId(), optionDef)) continue;
    const CString name = optionDef.GetName();
    if (option.IsEditable()) {
      CString value;
      if (!m_protocol.GetOption(option.GetOptionId(), value)) value = option.GetDefaultValue();
      switch (optionDef.GetType()) {
        case Info::kEnumeration: {
          // Handed over to the row in AddRow, which frees it with the row.
          auto* choices = new CEnum;
          const Info::CEnumeration& e = optionDef.GetEnumeration();
          for (POSITION ep = e.GetStartPosition(); ep;) {
            int v = 0;
            CString n;
            e.GetNextEntry(ep, v, n);
            choices->AddChoice(v, n);
          }
          // The stored value is a number in text form: "2" becomes 2, and the row shows the name
          // of choice 2. Text that is not a number counts as 0.
          m_list.AddRow(name, value, option.GetOptionId(), CEditableListCtrl::kEnumeration, std::atoi(value), choices);
          break;
        }
        case Info::kRangedInteger:
          m_list.AddRow(name, value, option.GetOptionId(), CEditableListCtrl::kNumber, 0, nullptr);
          break;
        case Info::kString: m_list.AddRow(name, value, option.GetOptionId(), CEditableListCtrl::kText, 0, nullptr); break;
        case Info::kIPAddress:
          m_list.AddRow(name, value, option.GetOptionId(), CEditableListCtrl::kIPAddress, 0, nullptr);
          break;
        default: m_list.AddRow(name, value, option.GetOptionId(), CEditableListCtrl::kReadOnly, 0, nullptr); break;
      }
    } else {
      // An option that cannot be edited shows its default, whatever m_protocol holds. An
      // enumeration is shown by name, which SaveOptions has to turn back into the number.
      CString value = option.GetDefaultValue();
      if (optionDef.GetType() == Info::kEnumeration) {
        const CString shown = optionDef.GetEnumeration().GetName(std::atoi(value));
        if (!shown.IsEmpty()) value = shown;
      }
      m_list.AddRow(name, value, option.GetOptionId(), CEditableListCtrl::kReadOnly, 0, nullptr);
    }
  }
}

LRESULT CEditOptionsDlg::OnValueEdited(WPARAM wParam, LPARAM lParam) {
  if (static_cast<int>(wParam) != IDC_OPTIONS || !lParam) return 0;
  const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
  const int row = info->item.iItem;
  if (row < 0 || row >= m_list.GetItemCount()) return 0;
  // Limits one option, number 10 with this name in any case, to 20 clients: 25 becomes 20, while
  // 20 and an empty value stay. The text is set directly in the list, which does not send
  // WM_VALUE_EDITED again.
  if (m_list.GetRowOptionId(row) != 10 || m_list.GetItemText(row, 0).CompareNoCase("Maximum Clients") != 0) return 0;
  const CString value = m_list.GetItemText(row, 1);
  if (!value.IsEmpty() && std::atoi(value) > 20) m_list.SetItemText(row, 1, "20");
  return 0;
}

void CEditOptionsDlg::OnRowChanged(NMHDR* pHdr, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<const NMLISTVIEW*>(pHdr);
  if (pResult) *pResult = 0;
  if (!nm || nm->iItem < 0 || !(nm->uChanged & LVIF_STATE)) return;
  // Counts just the step from unselected to selected, since the list reports other state changes,
  // such as focus, in the same way. Selecting an address row is enough to set the flag; its value
  // need not be edited.
  if (!(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED)) return;
  if (IsAddressRowName(m_list.GetItemText(nm->iItem, 0))) m_bAddressRows = true;
}

void CEditOptionsDlg::OnMappings() {
  const int id = GetChosenProtocolId();
  const int old = m_protocol.GetProtocolId();
  // A map is kept within the pairs 22 and 23 or 24 and 25. Going from 22 to 23 keeps it, going
  // from 23 to 24 empties it before the wizard starts. The comparison is with the protocol in
  // m_protocol, not with the one last chosen in the box.
  const bool bSamePair = ((old == 22 || old == 23) && (id == 22 || id == 23)) ||
                         ((old == 24 || old == 25) && (id == 24 || id == 25));
  if (!bSamePair && m_pConfigured) m_pConfigured->RemoveAll();
  if (const MappingWizard& fn = MappingWizardSlot()) fn(this, id, m_pConfigured, m_pDetected);
}

void CEditOptionsDlg::OnOK() {
  const int id = GetChosenProtocolId();
  // The protocols 22 to 25 need at least one entry in the map. Returning without the base class
  // keeps the dialog open so that the user can add it. Without a configured list there is nothing
  // to check.
  if (id >= 22 && id <= 25 && m_pConfigured && m_pConfigured->GetCount() == 0) {
    MessageBox("The selected protocol requires matrix map setup.\nPlease provide matrix map before continuing.",
               "Pindral Physical Map", MB_OK | MB_ICONWARNING);
    return;
  }
  // The rows are the source of the result, so they are read before the dialog ends and the list is
  // destroyed.
  SaveOptions();
  CDialog::OnOK();
}

void CEditOptionsDlg::SaveOptions() {
  const int id = GetChosenProtocolId();
  // Everything is cleared first, so options of the former protocol do not stay beside those of the
  // new one.
  m_protocol.Clear();
  m_protocol.SetProtocolId(id);
  int nLastEnumRow = -1;
  bool bAddress = false;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const int option = m_list.GetRowOptionId(row);
    const CString text = m_list.GetItemText(row, 1);
    CString value;
    switch (m_list.GetRowKind(row)) {
      case CEditableListCtrl::kEnumeration:
        // Once an address row has been selected, the choices shown in the enumeration rows are
        // ignored and "0" is stored. The last of these rows is remembered, as it may be
        // overwritten after the loop.
        if (m_bAddressRows) value = "0";
        else value.Format("%d", m_list.GetRowEnumValue(row));
        nLastEnumRow = row;
        break;
      case CEditableListCtrl::kIPAddress:
        value = text;
        if (m_bAddressRows && text != "0.0.0.0") bAddress = true;
        break;
      case CEditableListCtrl::kText:
      case CEditableListCtrl::kNumber: value = text; break;
      default: {
        // A read-only enumeration shows a name, so the name is looked up to store its number: the
        // name of entry 2 is stored as "2". Text that matches no name is stored unchanged.
        value = text;
        Info::CConfigurationOption def;
        if (m_pInfo && m_pInfo->GetConfigurationOption(option, def) && def.GetType() == Info::kEnumeration) {
          const Info::CEnumeration& e = def.GetEnumeration();
          for (POSITION pos = e.GetStartPosition(); pos;) {
            int v = 0;
            CString n;
            e.GetNextEntry(pos, v, n);
            if (n == text) {
              value.Format("%d", v);
              break;
            }
          }
        }
        break;
      }
    }
    m_protocol.SetOption(option, value);
  }
  // The mapping option is kept for the protocols 24 and 25 and set back to 0 for all others.
  if (id != 24 && id != 25 && m_pConfigured) m_pConfigured->SetMappingOption(0);
  // Has to come after the loop, because it replaces the "0" stored there. With enumeration rows 2
  // and 5 and an address given, row 2 keeps "0" and row 5 gets "1". Without an enumeration row the
  // option of row 0 is set.
  if (bAddress && m_list.GetItemCount() > 0) m_protocol.SetOption(m_list.GetRowOptionId(nLastEnumRow >= 0 ? nLastEnumRow : 0), "1");
}
