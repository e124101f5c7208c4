// CNX_EditNameListPage: what the pages "Categories" and "Indexes" share.
// Each edits one name list of the working router image (renamed in place,
// New, Delete, Delete All) and keeps an "Errors" area that lists every
// logical source and destination whose name no category followed by index
// names produces, so that ABA panels cannot reach it; a double-click there
// offers to add the category and index it needs. The categories page also
// shows which names use the selected categories, can rename those names
// with their category, derives categories from the names and deletes the
// unused ones. The two pages say what differs.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/logicaldb/NX_LogicalDbPage.h"
#include "platform/core/String.h"
#include "platform/ui/Geometry.h"

class CListBox;
class CNX_CategoryIndexHelper;
class CNX_CategoryNameManager;
class CNX_LogicalDatabaseErrors;
class CNX_MyListBox;
class CRouterImage;

class CNX_EditNameListPage : public CNX_LogicalDbPage {
  DECLARE_DYNAMIC(CNX_EditNameListPage)
 public:
  // What differs between the two pages.
  struct Traits {
    BOOL bCategories;
    int nPlaceholder;  // the list's placeholder in the template
    int nCountStatic;  // the count static the page paints over
    int nNewButton;
    int nDeleteButton;
    int nDeleteAllButton;
    UINT nMenu;  // 179 or 180
  };

  // The controls both pages have.
  static constexpr int IDC_NAME_LIST = 5100;
  static constexpr int IDC_INACCESSIBLE_SOURCES = 5120;
  static constexpr int IDC_INACCESSIBLE_DESTINATIONS = 5130;
  static constexpr int IDC_ERRORS_GROUP = 353;
  static constexpr int IDC_SOURCES_GROUP = 354;
  static constexpr int IDC_SOURCES_PLACE = 355;
  static constexpr int IDC_SOURCES_COUNT = 356;
  static constexpr int IDC_DESTINATIONS_GROUP = 357;
  static constexpr int IDC_DESTINATIONS_COUNT = 358;
  static constexpr int IDC_DESTINATIONS_PLACE = 359;
  static constexpr int IDC_ERRORS_HINT = 362;
  // The context menu's commands.
  static constexpr UINT ID_MENU_NEW = 32801;
  static constexpr UINT ID_MENU_DELETE = 32802;
  static constexpr UINT ID_MENU_DELETE_ALL = 32803;
  static constexpr UINT ID_MENU_DELETE_UNUSED = 32804;
  static constexpr UINT ID_MENU_GENERATE = 32805;
  // Posted to the page after a rename: the lists below the name list again.
  static constexpr UINT WM_REFRESH_DETAILS = WM_USER + 0x2A0;

  ~CNX_EditNameListPage() override;

  CNX_MyListBox* GetNameList() const { return m_pList.get(); }
  CNX_MyListBox* GetInaccessibleList(BOOL bSources) const {
    return bSources ? m_pInaccessibleSources.get() : m_pInaccessibleDestinations.get();
  }
  int GetInaccessibleCount(BOOL bSources) const { return bSources ? m_nInaccessibleSources : m_nInaccessibleDestinations; }
  int GetDisplayedCount() const { return m_nDisplayedCount; }
  // The editor's limit the current in-place edit was given (0: none).
  int GetEditLimit() const { return m_nEditLimit; }

  // The commands, as the buttons and the context menu run them.
  void OnNew();
  void OnDelete();
  void OnDeleteAll();

  BOOL OnSetActive() override;

 protected:
  CNX_EditNameListPage(const DialogTemplate& tmpl, int nPageIndex, const Traits& traits, CRouterImage* pImage,
                       CNX_EditLogicalDatabase* pSheet);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnPaint() override;
  // The painted count reads as a text of the page.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;
  int GetAccessibleChildCount() override;

  // The first build of the controls; the categories page adds its check box.
  virtual void BuildControls();
  // After a selection change (the categories page refreshes the affected
  // lists too).
  virtual void OnSelectionChanged();
  // A new entry affects no names: the categories page empties its lists.
  virtual void EmptyAffected() {}
  // The question of a Delete of nSelected entries; empty asks nothing.
  virtual CString DeleteQuestion(int nSelected) const = 0;
  virtual CString DeleteAllQuestion() const = 0;
  // The in-place edit: begins, the text changes, ends (TRUE keeps the text).
  virtual void BeginEdit() = 0;
  virtual void EditChanged() = 0;
  virtual BOOL EndEdit(BOOL bKeep) = 0;
  // The refresh the page needs after the list changed.
  virtual void RefreshDetails();

  // The list from the image again, with its count call to the sheet.
  void RebuildList();
  // The count as painted; bTellSheet also calls the sheet (warnings).
  void UpdateCount(BOOL bTellSheet);
  void RefreshInaccessible();
  void ShowErrorsArea();
  // Rebuild, then the details.
  void FullRefresh();
  CNX_CategoryNameManager& Names() const;
  CString EditorText() const;
  // Numbers of the selected entries, in list order.
  std::vector<int> SelectedNumbers() const;
  // A refused change of the editor's text: beep and the last good text back.
  void RefuseEditorChange();

  // The editor's text before the change being checked.
  CString m_strLastGood;
  int m_bRestoring = 0;

  Traits m_traits;
  int m_bFirstActivation = 1;
  CRouterImage* m_pImage;
  int m_bNewEntry = 0;
  int m_nSelected = -1;
  int m_nSelectedNumber = -1;
  std::unique_ptr<CNX_CategoryIndexHelper> m_pHelper;
  CString m_strOldName;
  int m_bEditing = 0;
  int m_nEditLimit = 0;
  CRect m_countRect;
  int m_nDisplayedCount = 0;
  int m_nInaccessibleSources = 0;
  int m_nInaccessibleDestinations = 0;
  std::unique_ptr<CNX_MyListBox> m_pList;
  std::unique_ptr<CNX_MyListBox> m_pInaccessibleSources;
  std::unique_ptr<CNX_MyListBox> m_pInaccessibleDestinations;

 private:
  void OnContextMenu();
  void OnInaccessibleDoubleClick(int nList);
};
