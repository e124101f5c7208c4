// CNX_EditCategories: the page "Categories" (page 3 of the "Edit Logical
// Database" sheet): the category list of the working router image, the
// sources and destinations that use the selected categories, renaming
// their names with a category, Generate, Delete Unused and the
// "Auto-Generate Categories" switch the grids share.
#pragma once

#include "editor/ui/logicaldb/NX_EditNameListPage.h"

class CNX_EditCategories : public CNX_EditNameListPage {
  DECLARE_DYNAMIC(CNX_EditCategories)
 public:
  static constexpr UINT IDD = 222;
  static constexpr int IDC_SOURCES_AFFECTED = 1001;
  static constexpr int IDC_DESTINATIONS_AFFECTED = 1003;
  static constexpr int IDC_AUTO_GENERATE = 361;
  static constexpr int IDC_NEW = 340;
  static constexpr int IDC_DELETE = 338;
  static constexpr int IDC_DELETE_ALL = 341;
  static constexpr int IDC_DELETE_UNUSED = 342;
  static constexpr int IDC_GENERATE = 343;
  static constexpr int IDC_PLACEHOLDER = 360;
  static constexpr int IDC_COUNT = 352;
  // When the affected names leave the editor no room, it takes what the
  // end of the edit reads.
  static constexpr int kUnboundedLimit = 19;

  CNX_EditCategories(CRouterImage* pImage, CNX_LogicalDatabaseErrors* pErrors, CNX_EditLogicalDatabase* pSheet);
  ~CNX_EditCategories() override;

  // The sheet's switch, shown in the check box once it exists.
  void SetAutoGenerateCheck(int bOn);

  void OnDeleteUnused();
  void OnGenerate();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void BuildControls() override;
  void OnSelectionChanged() override;
  void EmptyAffected() override;
  CString DeleteQuestion(int nSelected) const override;
  CString DeleteAllQuestion() const override;
  void BeginEdit() override;
  void EditChanged() override;
  BOOL EndEdit(BOOL bKeep) override;
  void RefreshDetails() override;

 private:
  void RefreshAffected();
  CListBox* Affected(BOOL bSources);

  int m_bAutoGenerate = 1;
};
