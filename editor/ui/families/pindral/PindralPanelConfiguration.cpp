/*
 * Lists web panels by name and style and lets the user add, edit and delete them and mark a
 * default for a style. The service object holds the data and the list is only a view: a change
 * goes to the service first, then FillList rebuilds the rows. A click remembers the row's name and
 * kind for OnEdit, while deleting and double-clicking read the rows themselves. Without a service
 * the list stays empty.
 */
#include "editor/ui/families/pindral/PindralPanelConfiguration.h"

#include <vector>

#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "editor/ui/families/pindral/WebPanelStyles.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CPindralPanelConfiguration, CPropertyPage)

namespace {

using PanelsPage = CPindralPanelConfiguration;

const DialogTemplate& PanelsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      PanelsPage::IDD,
      "Web Panels",
      360,
      190,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Custom Panels", IDC_STATIC, 7, 7, 346, 160),
          CONTROL("", PanelsPage::IDC_PANELS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 14, 20,
                  276, 140),
          PUSHBUTTON("Add", PanelsPage::IDC_ADD, 296, 20, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Edit", PanelsPage::IDC_EDIT, 296, 38, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", PanelsPage::IDC_DELETE, 296, 56, 50, 14, WS_TABSTOP),
          LTEXT("Web Panels will be saved when clicking OK.", IDC_STATIC, 7, 173, 200, 9),
      }};
  return t;
}

}  // namespace

CPindralPanelConfiguration::CPindralPanelConfiguration() : CPropertyPage(PanelsTemplate()) {
  MapNotify(NM_CLICK, IDC_PANELS, &PanelsPage::OnClick);
  MapNotify(NM_DBLCLK, IDC_PANELS, &PanelsPage::OnDoubleClick);
  MapCommand(IDC_ADD, &PanelsPage::OnAdd);
  MapCommand(IDC_EDIT, &PanelsPage::OnEdit);
  MapCommand(IDC_DELETE, &PanelsPage::OnDelete);
  MapMessage(WM_COMMANDHELP, &PanelsPage::OnHelp);
  // The template's Help command asks for help too.
  MapCommand(3, std::function<void()>([this] { OnHelp(0, 0); }));
}

BOOL CPindralPanelConfiguration::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_list.SubclassDlgItem(IDC_PANELS, this);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // Column 0 has no width and its text is blank; what the user sees is in the subitems.
  m_list.InsertColumn(0, "", LVCFMT_LEFT, 0);
  m_list.InsertColumn(kNameColumn, "Configuration Name", LVCFMT_LEFT, 280);
  m_list.InsertColumn(kStyleColumn, "Panel Style", LVCFMT_LEFT, 70);
  m_list.InsertColumn(kDefaultColumn, "Default", LVCFMT_CENTER, 50);
  FillList();
  return TRUE;
}

// The default is asked for once per style, so a name found under two styles is marked only where
// it is that style's default. Clearing the rows also drops the selection.
void CPindralPanelConfiguration::FillList() {
  m_list.DeleteAllItems();
  if (!m_pServer) return;
  for (const WebPanelStyle& style : WebPanelStyles()) {
    const CString def = m_pServer->GetDefaultPanelConfiguration(style.kind);
    for (const CString& name : SplitWebServerList(m_pServer->GetPanelConfigurationNames(style.kind))) {
      const int row = m_list.InsertItem(m_list.GetItemCount(), "");
      m_list.SetItemText(row, kNameColumn, name);
      m_list.SetItemText(row, kStyleColumn, style.label);
      // A style without a default marks nothing, not even an empty name.
      m_list.SetItemText(row, kDefaultColumn, !def.IsEmpty() && name == def ? "X" : "");
    }
  }
}

void CPindralPanelConfiguration::OnClick(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  POSITION pos = m_list.GetFirstSelectedItemPosition();
  if (!pos) {
    // Kind 0 stands for no remembered row, so after a click on empty space OnEdit asks for a
    // selection.
    m_nKind = 0;
    return;
  }
  const int row = m_list.GetNextSelectedItem(pos);
  m_strName = m_list.GetItemText(row, kNameColumn);
  m_nKind = WebPanelKindOf(m_list.GetItemText(row, kStyleColumn));
}

// Works as a toggle: a marked row loses its place as the default of its style, and an unmarked one
// takes it. The refill then moves the mark, since FillList compares the names with one default per
// style.
void CPindralPanelConfiguration::OnDoubleClick(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  POSITION pos = m_list.GetFirstSelectedItemPosition();
  if (!pos || !m_pServer) return;
  const int row = m_list.GetNextSelectedItem(pos);
  const int kind = WebPanelKindOf(m_list.GetItemText(row, kStyleColumn));
  if (!m_list.GetItemText(row, kDefaultColumn).IsEmpty())
    m_pServer->SetDefaultPanelConfiguration(kind, "");
  else
    m_pServer->SetDefaultPanelConfiguration(kind, m_list.GetItemText(row, kNameColumn));
  // The view stays where it was after the refill.
  const int top = m_list.GetTopIndex();
  // Both numbers must be read before FillList empties the list. Scrolling to the last row of the
  // old view restores it: with top 10 and 8 rows a page, row 17 is brought to the bottom and row
  // 10 is first again. The cap covers a list that ends before that row.
  const int perPage = m_list.GetCountPerPage();
  FillList();
  const int last = top + perPage - 1;
  if (m_list.GetItemCount() > 0) m_list.EnsureVisible(last < m_list.GetItemCount() ? last : m_list.GetItemCount() - 1, FALSE);
}

void CPindralPanelConfiguration::OnAdd() {
  if (!m_pServer) return;
  m_pServer->AddPanelConfiguration();
  FillList();
}

// Needs a remembered kind and name as well as exactly one selected row. A refill leaves nothing
// selected, so a second Edit without a new selection shows the message even though the kind is
// still remembered.
void CPindralPanelConfiguration::OnEdit() {
  const UINT nSelected = m_list.GetSelectedCount();
  if (m_nKind != 0 && nSelected >= 1) {
    if (nSelected > 1) {
      AfxMessageBox("You may only edit one panel at a time.", MB_OK);
      return;
    }
    if (!m_strName.IsEmpty()) {
      if (m_pServer) m_pServer->EditPanelConfiguration(m_nKind, m_strName);
      FillList();
      return;
    }
  }
  AfxMessageBox("Please select a configuration to edit.", MB_OK);
}

void CPindralPanelConfiguration::OnDelete() {
  std::vector<int> rows;
  for (POSITION pos = m_list.GetFirstSelectedItemPosition(); pos;) rows.push_back(m_list.GetNextSelectedItem(pos));
  if (rows.empty()) {
    AfxMessageBox("Please select a configuration to delete.", MB_OK);
    return;
  }
  // The two vectors run in parallel: entry i of both describes one panel, and the service is asked
  // to delete by kind and name together.
  std::vector<CString> names;
  std::vector<int> kinds;
  for (int row : rows) {
    names.push_back(m_list.GetItemText(row, kNameColumn));
    kinds.push_back(WebPanelKindOf(m_list.GetItemText(row, kStyleColumn)));
  }
  const CString question = "Delete configuration " + JoinNamesInLines(names) + "?";
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (m_pServer)
    for (size_t i = 0; i < names.size(); ++i) m_pServer->DeletePanelConfiguration(kinds[i], names[i]);
  // Forgets the clicked row, which may be one of those just deleted.
  m_nKind = 0;
  FillList();
}

// Opens the page's own topic or passes the request to the sheet and returns the sheet's answer.
// FALSE, without a sheet, reports it as not handled.
LRESULT CPindralPanelConfiguration::OnHelp(WPARAM, LPARAM) {
  if (m_bHelpOnPage) {
    CHelpTopicDialog::OpenHelpTopic(103);
    return TRUE;
  }
  if (CPropertySheet* pSheet = GetParentSheet()) return pSheet->SendMessage(WM_COMMANDHELP, 0, 0);
  return FALSE;
}
