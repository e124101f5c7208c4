#include "platform/ui/FormView.h"

#include <memory>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceTable.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

// The controls live on a borderless child dialog that fills the view and
// hands every command and notification on to the view.
class CFormView::CFormPanel : public CDialog {
 public:
  CFormPanel(const DialogTemplate& tmpl, CFormView* pView) : CDialog(tmpl, pView), m_pView(pView) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    return m_pView->SendMessage(WM_COMMAND, wParam, lParam) != 0 ? TRUE : CDialog::OnCommand(wParam, lParam);
  }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == WM_NOTIFY || message == WM_CONTEXTMENU) {
      *pResult = m_pView->SendMessage(message, wParam, lParam);
      return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
  }
  // Enter and Escape do not end a form.
  void OnOK() override {}
  void OnCancel() override {}

  // Follows the keyboard among the form's controls, so that the form
  // given the focus again hands it to the control that last had it.
  void TrackFocus() {
    QWidget* panel = GetWidget();
    if (!panel) return;
    // (Held apart from the panel: the widget may outlive this object.)
    std::shared_ptr<QPointer<QWidget>> last = m_pLastFocus;
    QObject::connect(qApp, &QApplication::focusChanged, panel, [last, panel](QWidget*, QWidget* now) {
      if (now && panel->isAncestorOf(now)) *last = now;
    });
  }
  // The control that last had the keyboard, when it can take it now.
  QWidget* LastFocus() const {
    QWidget* w = m_pLastFocus->data();
    return w && w->isVisible() && w->isEnabled() ? w : nullptr;
  }

 private:
  CFormView* m_pView;
  std::shared_ptr<QPointer<QWidget>> m_pLastFocus = std::make_shared<QPointer<QWidget>>();
};

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

CFormView::~CFormView() = default;

BOOL CFormView::CreateForm(CWnd* pParent, const RECT& rect, UINT nID) {
  const DialogTemplate* found = CResourceTable::Get().FindDialog(m_nIDTemplate);
  if (!found) return FALSE;
  if (!Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, nID)) return FALSE;
  DialogTemplate tmpl = *found;
  tmpl.style = (tmpl.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME)) | WS_CHILD |
               WS_VISIBLE;
  tmpl.x = 0;
  tmpl.y = 0;
  m_pPanel = std::make_unique<CFormPanel>(tmpl, this);
  if (!m_pPanel->CreateIndirect(tmpl, this)) {
    m_pPanel.reset();
    DestroyWindow();
    return FALSE;
  }
  CRect rc;
  GetClientRect(&rc);
  m_pPanel->MoveWindow(&rc);
  // Neither the view nor the form under its controls draws anything a
  // user could be on: they hand the keyboard on and are no stop of their
  // own for a reader to land on.
  for (QWidget* w : {GetWidget(), m_pPanel->GetWidget()})
    if (w) w->setFocusPolicy(Qt::NoFocus);
  m_pPanel->TrackFocus();
  return TRUE;
}

CWnd* CFormView::GetDlgItem(int nID) const { return m_pPanel ? m_pPanel->GetDlgItem(nID) : nullptr; }

CWnd* CFormView::GetForm() const { return m_pPanel.get(); }

LRESULT CFormView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETFONT && m_pPanel && m_pPanel->GetSafeHwnd()) return m_pPanel->SendMessage(WM_GETFONT, 0, 0);
  return CView::DefWindowProc(message, wParam, lParam);
}

void CFormView::OnSetFocus(CWnd* pOldWnd) {
  // As a dialog does: the control that last had the keyboard takes it
  // back (a poll that greyed the whole view ends on the button that
  // started it), else the form's first Tab stop.
  if (m_pPanel && m_pPanel->GetSafeHwnd()) {
    if (QWidget* last = m_pPanel->LastFocus()) {
      last->setFocus(Qt::OtherFocusReason);
      return;
    }
    if (CWnd* first = m_pPanel->GetNextDlgTabItem(nullptr)) {
      first->SetFocus();
      return;
    }
  }
  CView::OnSetFocus(pOldWnd);
}

void CFormView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (m_pPanel && m_pPanel->GetSafeHwnd()) m_pPanel->MoveWindow(0, 0, cx, cy);
}
