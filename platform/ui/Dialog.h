// CDialog: a dialog built from its template (the program's resource table,
// or a template given directly). DoModal runs a nested event loop (timers
// and messages from other processes keep flowing) until EndDialog; Create
// makes a modeless dialog. The controls of the template exist before
// OnInitDialog, whose base version fills them through DoDataExchange.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Wnd.h"

struct ModalInfo;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // A template that is not in the resource table (message boxes, tests).
  explicit CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Shows the dialog and waits until it ends; returns EndDialog's value,
  // or -1 when the dialog could not be made.
  virtual INT_PTR DoModal();
  // A modeless dialog (shown when its template says WS_VISIBLE).
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL CreateIndirect(const DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Called before WM_INITDIALOG, once the controls exist.
  virtual void PreInitDialog();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  // Dialog units to pixels with this dialog's font.
  void MapDialogRect(LPRECT lpRect) const;
  const DialogTemplate* GetTemplate() const;
  // The value EndDialog was given (-1 before).
  int GetModalResult() const { return m_nModalResult; }
  BOOL IsModal() const { return m_bModal; }

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  QWidget* CreatePlainWidget(QWidget* parent, const CREATESTRUCT& cs) override;
  // Fills in what a test harness sees of this modal dialog.
  virtual void DescribeModal(ModalInfo& info);
  // Builds the window and its controls from the template.
  BOOL CreateFromTemplate(const DialogTemplate& tmpl, CWnd* pParentWnd, bool modal);

  std::unique_ptr<DialogTemplate> m_pOwnTemplate;
  const DialogTemplate* m_pTemplate = nullptr;
  CFont m_font;
  // The objects of the template's controls (until code subclasses them).
  std::vector<std::unique_ptr<CWnd>> m_items;
  int m_nModalResult = -1;
  bool m_bModal = false;
  bool m_bEnded = false;
  void* m_pLoop = nullptr;  // the nested QEventLoop while modal
  UINT m_nDefID = IDOK;
};
