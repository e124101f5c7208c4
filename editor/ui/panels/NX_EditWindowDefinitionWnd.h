// CNX_EditWindowDefinitionWnd: the settings pane of one window of an ABA
// panel page, a child window of the panel editor's page next to the panel
// picture. Each window definition makes its own kind of editor
// (CNX_WindowDefinition::CreateEditor); the owner gives it the panel's
// level count, the page's layout file and whether the status level shows,
// calls ShowControls and shows it. Controls are placed from the layout
// file in the parent dialog's dialog units.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CDialog;
class CNX_WindowDefinition;

class CNX_EditWindowDefinitionWnd : public CWnd {
  DECLARE_DYNAMIC(CNX_EditWindowDefinitionWnd)
 public:
  static constexpr int kMaxLayoutPath = 263;

  CNX_EditWindowDefinitionWnd();
  ~CNX_EditWindowDefinitionWnd() override;

  // A hidden child of the parent (a dialog gives its font and dialog units).
  BOOL CreateEditorWindow(CWnd* pParent, const RECT& rect, UINT nID);

  virtual void SetTabOrder(CWnd* pFirst, CWnd* pLast);
  // The definition to edit (the base edits none).
  virtual void SetDefinition(CNX_WindowDefinition* pDefinition);
  // Creates, places and fills the controls (the base has none).
  virtual void ShowControls();

  void SetLayoutFile(LPCTSTR lpszPath);
  const CString& GetLayoutFile() const { return m_strLayout; }
  void HideStatusLevel(BOOL bHide = TRUE) { m_bHideStatus = bHide; }
  BOOL IsStatusLevelHidden() const { return m_bHideStatus; }
  void SetLevelCount(int nCount) { m_nLevelCount = nCount; }
  int GetLevelCount() const { return m_nLevelCount; }
  CDialog* GetParentDialog() const { return m_pParentDialog; }

  // Installs the source and single-bus editors as the makers of their
  // window definitions' editors.
  static void InstallEditors();

 protected:
  // Places one control from a section of the layout file, shown or hidden.
  void Place(LPCTSTR lpszSection, LPCTSTR lpszKey, CWnd* pControl, BOOL bShow);
  // The parent dialog's font for a control made here.
  void TakeDialogFont(CWnd* pControl) const;

 private:
  CDialog* m_pParentDialog = nullptr;
  CString m_strLayout;
  BOOL m_bHideStatus = FALSE;
  int m_nLevelCount = 8;
};
