// CNX_EditCategoryButton: the editor of Category Index keys: a category and
// an index of the database's name tables, each or both "None".
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_EditCategoryButton : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditCategoryButton)
 public:
  static constexpr UINT IDC_CATEGORY = 800;
  static constexpr UINT IDC_INDEX = 810;
  CNX_EditCategoryButton();

 protected:
  const char* GetSection() const override { return "EditCategoryPositions"; }
  void CreateControls() override;
  void LoadValues() override;

 private:
  void OnCategoryChanged();
  void OnIndexChanged();
  CComboBox* m_pCategories = nullptr;
  CComboBox* m_pIndexes = nullptr;
};
