// CFormView: a view whose controls come from a dialog template, laid out in
// dialog units as in a dialog. The controls' commands, notifications and
// WM_CONTEXTMENU reach the view.
#pragma once

#include <memory>

#include "platform/ui/View.h"

struct DialogTemplate;

class CFormView : public CView {
  DECLARE_DYNAMIC(CFormView)
 public:
  explicit CFormView(UINT nIDTemplate);
  ~CFormView() override;

  UINT GetTemplateId() const { return m_nIDTemplate; }
  // Creates the view as a child of the parent and its controls from the
  // template of the program's resources; FALSE when there is no template.
  BOOL CreateForm(CWnd* pParent, const RECT& rect, UINT nID);
  // The template's control.
  CWnd* GetDlgItem(int nID) const;
  using CWnd::GetDlgItem;
  // The window that holds the template's controls (it fills the view);
  // controls the view adds itself go there too.
  CWnd* GetForm() const;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  // The focus given to the view goes on to one of its controls.
  void OnSetFocus(CWnd* pOldWnd) override;
  // The view answers WM_GETFONT with its template's font, as a dialog does:
  // controls the view adds take the font its own controls have.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  class CFormPanel;
  UINT m_nIDTemplate;
  std::unique_ptr<CFormPanel> m_pPanel;
};
