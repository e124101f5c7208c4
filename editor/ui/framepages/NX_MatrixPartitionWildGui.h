// CNX_MatrixPartitionWildGui: the wild partition editor: wild components
// have no picture, so the user picks one from the list "Select Component"
// ("1 Red", "2 Green" ...), with a note on where their wiring is edited.
#pragma once

#include <memory>

#include "editor/ui/framepages/NX_MatrixPartitionGuiBase.h"

class CButton;
class CListBox;
class CNX_Matrix;
class CStatic;

class CNX_MatrixPartitionWildGui : public CNX_MatrixPartitionGuiBase {
 public:
  enum { IDC_GROUP = 554, IDC_LIST = 555, IDC_NOTE = 566 };

  CNX_MatrixPartitionWildGui();
  ~CNX_MatrixPartitionWildGui() override;

  // The window, then its group, list and note at fixed offsets from the
  // rectangle's top left, in the editor's own client coordinates.
  BOOL CreateEditor(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID);
  void SetMatrix(CNX_Matrix* pMatrix);
  // The list again, keeping its selected line while it is in range.
  void Rebuild();
  void SelectComponent(int nIndex, BOOL bSelect, BOOL bRedraw);
  // The page rebuilds the list instead.
  void RenameSelected(LPCTSTR) {}
  CListBox* GetList() const { return m_pList.get(); }

 private:
  void OnSelChange();

  std::unique_ptr<CButton> m_pGroup;
  std::unique_ptr<CListBox> m_pList;
  std::unique_ptr<CStatic> m_pNote;
};
