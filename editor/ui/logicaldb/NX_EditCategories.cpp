#include "editor/ui/logicaldb/NX_EditCategories.h"

#include <algorithm>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NX_CategoryNameManager.h"
#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_CategoryIndexHelper.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/widgets/NX_MyLBEditBox.h"
#include "editor/widgets/NX_MyListBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditCategories, CNX_EditNameListPage)

namespace {

using CatPage = CNX_EditCategories;
using CatBase = CNX_EditNameListPage;

constexpr DWORD kCategoryListStyle = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT;

const DialogTemplate& CategoriesTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CatPage::IDD, logicalsheet::kCategoriesCaption, 330, 221, WS_CHILD | WS_CAPTION | DS_CONTROL,
      {
          LTEXT("Number of Categories: 16", CatPage::IDC_COUNT, 7, 4, 110, 10),
          LISTBOX(CatPage::IDC_PLACEHOLDER, 7, 16, 110, 112, kCategoryListStyle),
          AUTOCHECKBOX("Auto-Generate Categories", CatPage::IDC_AUTO_GENERATE, 7, 131, 110, 10, WS_TABSTOP),
          PUSHBUTTON("New", CatPage::IDC_NEW, 123, 16, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", CatPage::IDC_DELETE, 123, 34, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Delete All", CatPage::IDC_DELETE_ALL, 123, 52, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Delete Unused", CatPage::IDC_DELETE_UNUSED, 123, 70, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Generate", CatPage::IDC_GENERATE, 123, 88, 60, 14, WS_TABSTOP),
          LTEXT("Sources Affected", IDC_STATIC, 190, 4, 133, 8),
          LISTBOX(CatPage::IDC_SOURCES_AFFECTED, 190, 14, 133, 52, kCategoryListStyle),
          LTEXT("Destinations Affected", IDC_STATIC, 190, 68, 133, 8),
          LISTBOX(CatPage::IDC_DESTINATIONS_AFFECTED, 190, 78, 133, 50, kCategoryListStyle),
          GROUPBOX("Errors", CatBase::IDC_ERRORS_GROUP, 7, 144, 316, 74),
          LTEXT("Double-click to correct errors", CatBase::IDC_ERRORS_HINT, 200, 144, 118, 8, SS_RIGHT),
          GROUPBOX("Sources", CatBase::IDC_SOURCES_GROUP, 12, 154, 150, 60),
          LISTBOX(CatBase::IDC_SOURCES_PLACE, 17, 164, 140, 36, kCategoryListStyle),
          LTEXT("", CatBase::IDC_SOURCES_COUNT, 17, 202, 140, 8),
          GROUPBOX("Destinations", CatBase::IDC_DESTINATIONS_GROUP, 168, 154, 150, 60),
          LISTBOX(CatBase::IDC_DESTINATIONS_PLACE, 173, 164, 140, 36, kCategoryListStyle),
          LTEXT("", CatBase::IDC_DESTINATIONS_COUNT, 173, 202, 140, 8),
      }};
  return t;
}

const CatBase::Traits& CategoriesTraits() {
  static const CatBase::Traits traits{TRUE, CatPage::IDC_PLACEHOLDER, CatPage::IDC_COUNT, CatPage::IDC_NEW, CatPage::IDC_DELETE,
                                CatPage::IDC_DELETE_ALL, 179};
  return traits;
}

// A character a category may not hold.
bool RefusedInCategory(unsigned char c) { return c == '~' || c == '\\' || c == ',' || c > 128; }

}  // namespace

CNX_EditCategories::CNX_EditCategories(CRouterImage* pImage, CNX_LogicalDatabaseErrors*,
                                       CNX_EditLogicalDatabase* pSheet)
    : CNX_EditNameListPage(CategoriesTemplate(), CNX_EditLogicalDatabase::kCategories, CategoriesTraits(), pImage,
                           pSheet) {}

CNX_EditCategories::~CNX_EditCategories() = default;

CListBox* CNX_EditCategories::Affected(BOOL bSources) {
  return dynamic_cast<CListBox*>(GetDlgItem(bSources ? IDC_SOURCES_AFFECTED : IDC_DESTINATIONS_AFFECTED));
}

void CNX_EditCategories::BuildControls() {
  CNX_EditNameListPage::BuildControls();
  m_bAutoGenerate = m_pSheet->GetAutoGenerateCategories();
  CheckDlgButton(IDC_AUTO_GENERATE, m_bAutoGenerate ? BST_CHECKED : BST_UNCHECKED);
}

void CNX_EditCategories::SetAutoGenerateCheck(int bOn) {
  m_bAutoGenerate = bOn ? 1 : 0;
  if (GetSafeHwnd() && GetDlgItem(IDC_AUTO_GENERATE))
    CheckDlgButton(IDC_AUTO_GENERATE, m_bAutoGenerate ? BST_CHECKED : BST_UNCHECKED);
}

void CNX_EditCategories::OnSelectionChanged() {
  if (m_bEditing) return;
  CNX_EditNameListPage::OnSelectionChanged();
  RefreshAffected();
}

void CNX_EditCategories::EmptyAffected() {
  for (BOOL bSources : {TRUE, FALSE})
    if (CListBox* list = Affected(bSources)) list->ResetContent();
}

void CNX_EditCategories::RefreshAffected() {
  CListBox* sources = Affected(TRUE);
  CListBox* destinations = Affected(FALSE);
  if (!sources || !destinations || !m_pList) return;
  EmptyAffected();
  for (int number : SelectedNumbers()) {
    const char* category = Names().GetName(number);
    if (!category || !*category) continue;
    for (int i = 0; i < m_pImage->GetSourceCount(); ++i) {
      CLogicalSource* item = m_pImage->GetLogicalSource(i);
      if (item && CNX_CategoryIndexHelper::StartsWith(item->GetName(), category))
        sources->SetItemDataPtr(sources->AddString(item->GetName()), item);
    }
    for (int i = 0; i < m_pImage->GetDestinationCount(); ++i) {
      CLogicalDestination* item = m_pImage->GetLogicalDestination(i);
      if (item && CNX_CategoryIndexHelper::StartsWith(item->GetName(), category))
        destinations->SetItemDataPtr(destinations->AddString(item->GetName()), item);
    }
  }
}

void CNX_EditCategories::RefreshDetails() {
  RefreshAffected();
  CNX_EditNameListPage::RefreshDetails();
}

CString CNX_EditCategories::DeleteQuestion(int nSelected) const {
  if (nSelected == 1) return logicalsheet::kDeleteCategory;
  CString text;
  text.Format(logicalsheet::kDeleteCategories, nSelected);
  return text;
}

CString CNX_EditCategories::DeleteAllQuestion() const { return logicalsheet::kDeleteAllCategories; }

void CNX_EditCategories::BeginEdit() {
  int longest = 0;
  for (BOOL bSources : {TRUE, FALSE}) {
    CListBox* list = Affected(bSources);
    if (!list) continue;
    for (int i = 0; i < list->GetCount(); ++i)
      longest = std::max(longest, list->GetTextLen(i) - m_strOldName.GetLength());
  }
  // No room left: the editor takes what the end of the edit reads, so
  // nothing typed is cut silently.
  m_nEditLimit = 8 - longest > 0 ? 8 - longest : kUnboundedLimit;
  if (CNX_MyLBEditBox* edit = m_pList->GetEditBox()) edit->LimitText(m_nEditLimit);
}

void CNX_EditCategories::EditChanged() {
  const CString text = EditorText();
  for (int i = 0; i < text.GetLength(); ++i) {
    if (RefusedInCategory(static_cast<unsigned char>(text[i]))) {
      RefuseEditorChange();
      return;
    }
  }
  m_strLastGood = text;
}

BOOL CNX_EditCategories::EndEdit(BOOL bKeep) {
  const CString text = EditorText();
  if (!bKeep || text.IsEmpty() || m_nSelectedNumber < 0) {
    if (m_nSelectedNumber >= 0 && !m_strOldName.IsEmpty()) Names().SetName(m_nSelectedNumber, m_strOldName);
    return FALSE;
  }
  if (text != m_strOldName) {
    Names().SetName(m_nSelectedNumber, text);
    if (AfxMessageBox(logicalsheet::kRenameNames, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      for (BOOL bSources : {TRUE, FALSE}) {
        CListBox* list = Affected(bSources);
        if (!list) continue;
        std::vector<CLogicalRouterObject*> items;
        for (int i = 0; i < list->GetCount(); ++i)
          items.push_back(static_cast<CLogicalRouterObject*>(list->GetItemDataPtr(i)));
        list->ResetContent();
        for (CLogicalRouterObject* item : items) {
          if (!item) continue;
          CString name(item->GetName());
          CNX_CategoryIndexHelper::ReplacePrefix(m_strOldName, text, name);
          item->SetName(name);
          list->SetItemDataPtr(list->AddString(name), item);
        }
      }
      m_strOldName = text;
    }
    PostMessage(WM_REFRESH_DETAILS, 0, 0);
  }
  return TRUE;
}

void CNX_EditCategories::OnDeleteUnused() {
  MessageBeep(MB_OK);
  if (AfxMessageBox(logicalsheet::kDeleteUnused, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  m_pHelper->RemoveUnusedCategories();
  FullRefresh();
}

void CNX_EditCategories::OnGenerate() {
  m_pHelper->AddCategoriesFromNames();
  FullRefresh();
}

BOOL CNX_EditCategories::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == 0 || code == BN_CLICKED) {
    if (id == ID_MENU_DELETE_UNUSED || id == IDC_DELETE_UNUSED) {
      OnDeleteUnused();
      return TRUE;
    }
    if (id == ID_MENU_GENERATE || id == IDC_GENERATE) {
      OnGenerate();
      return TRUE;
    }
    if (id == IDC_AUTO_GENERATE && lParam != 0) {
      m_bAutoGenerate = IsDlgButtonChecked(IDC_AUTO_GENERATE) ? 1 : 0;
      m_pSheet->SetAutoGenerateCategories(m_bAutoGenerate);
      return TRUE;
    }
  }
  return CNX_EditNameListPage::OnCommand(wParam, lParam);
}
