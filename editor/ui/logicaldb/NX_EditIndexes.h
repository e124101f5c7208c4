// CNX_EditIndexes: the page "Indexes" (page 4 of the "Edit Logical
// Database" sheet): the index list of the working router image, renamed
// while the user types; in a system with master control the default
// indexes 0-9 and A-D are guarded by their own questions and a note.
#pragma once

#include "editor/ui/logicaldb/NX_EditNameListPage.h"

class CNX_EditIndexes : public CNX_EditNameListPage {
  DECLARE_DYNAMIC(CNX_EditIndexes)
 public:
  static constexpr UINT IDD = 223;
  static constexpr int IDC_NEW = 365;
  static constexpr int IDC_DELETE = 340;
  static constexpr int IDC_DELETE_ALL = 370;
  static constexpr int IDC_PLACEHOLDER = 369;
  static constexpr int IDC_COUNT = 371;
  static constexpr int IDC_NOTE_GROUP = 763;
  static constexpr int IDC_NOTE = 764;
  static constexpr int kEditLimit = 8;

  CNX_EditIndexes(CRouterImage* pImage, CNX_LogicalDatabaseErrors* pErrors, CNX_EditLogicalDatabase* pSheet);
  ~CNX_EditIndexes() override;

  // "0" to "9", "A" to "D", exactly.
  static BOOL IsDefaultIndex(const char* lpszName);

 protected:
  void BuildControls() override;
  CString DeleteQuestion(int nSelected) const override;
  CString DeleteAllQuestion() const override;
  void BeginEdit() override;
  void EditChanged() override;
  BOOL EndEdit(BOOL bKeep) override;

};
