// CNX_EditSalvoButton: the editor of Salvo keys: one of the engine's salvos
// by name. "Add" and "Edit" run the control program's salvo editor through
// what the program installs (the document's salvo editing); the list is
// refreshed whenever the dialog is activated again.
#pragma once

#include <functional>
#include <memory>

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNXSalvoMap;

class CNX_EditSalvoButton : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditSalvoButton)
 public:
  static constexpr UINT IDC_SALVO = 200;
  static constexpr UINT IDC_ADD = 210;
  static constexpr UINT IDC_EDIT = 220;
  static constexpr int kMaxSalvos = 255;

  // What the open document does for the editor: reload its local salvos
  // from the engine, and run the control program's salvo editor on a salvo
  // (-1 new) with the map read from the layout file (TRUE when salvos were
  // saved; the document is then marked modified). Without them the list
  // shows what the editor context holds and "Add"/"Edit" do nothing.
  struct SalvoEditing {
    std::function<void()> reload;
    std::function<BOOL(CWnd* pParent, const CNXSalvoMap& map, int nSalvoID)> edit;
  };
  static void SetSalvoEditing(SalvoEditing editing);

  CNX_EditSalvoButton();
  ~CNX_EditSalvoButton() override;

  void SetTabOrder(CWnd* pAfter, CWnd* pBefore) override;
  void UpdateContents(UINT nState, CWnd* pOther, BOOL bMinimized) override;

 protected:
  const char* GetSection() const override { return "EditSalvoPositions"; }
  void CreateControls() override;
  void LoadValues() override;
  void SetNewFlag(BOOL bNew) override { m_bNew = bNew; }

 private:
  void FillList();
  void SelectSalvo(int nSalvoID);
  void OnSalvoChanged();
  void OnAdd();
  void OnEdit();
  void RunSalvoEditor(int nSalvoID);
  CComboBox* m_pSalvos = nullptr;
  CButton* m_pAdd = nullptr;
  CButton* m_pEdit = nullptr;
  std::unique_ptr<CNXSalvoMap> m_pMap;
  int m_nSalvo = 0;
  BOOL m_bNew = FALSE;
};
