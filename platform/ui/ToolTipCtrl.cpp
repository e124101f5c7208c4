/*
 * Keeps a list of tip texts keyed by window handle and tool id, and writes them to the window's Qt
 * widget as its tool tip. Adding, deleting, updating and activating go through ShowText, which
 * looks the window up again by its handle, so a window that is gone is skipped. The list stays the
 * record of the texts: switching the control off clears the tips on the widgets but not the stored
 * texts, so switching it on can put them back. A widget holds a single tip, so of several tools on
 * one window the one written last shows.
 */
#include "platform/ui/ToolTipCtrl.h"

#include <QAbstractButton>
#include <QWidget>

#include <vector>

#include "platform/ui/ResourceTable.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

struct CToolTipCtrl::Impl {
  // A tool is identified by the pair of wnd and id. The handle is kept rather than the CWnd
  // pointer, so an entry can outlive its window without dangling.
  struct Tool {
    HWND wnd;
    UINT_PTR id;
    CString text;
  };
  std::vector<Tool> tools;
  bool active = true;
  // Only remembered, so that SetMaxTipWidth can return the previous value; -1 until the first
  // call.
  int maxWidth = -1;
};

CToolTipCtrl::CToolTipCtrl() : m_impl(new Impl) {}
CToolTipCtrl::~CToolTipCtrl() { delete m_impl; }

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  if (!pParentWnd) return FALSE;
  // The control itself is a hidden window of the parent.
  return CWnd::CreateEx(0, nullptr, nullptr, (dwStyle | WS_CHILD) & ~WS_VISIBLE, 0, 0, 0, 0, pParentWnd->m_hWnd,
                        nullptr);
}

namespace {

void ShowText(HWND h, const CString& text, bool active) {
  CWnd* w = CWnd::FromHandlePermanent(h);
  if (!w || !w->GetWidget()) return;
  w->GetWidget()->setToolTip(active ? uiqt::Q(text) : QString());
  // A button that shows a picture and no text is named by its tip, shown
  // or not: what a reader hears is what the mouse finds out.
  auto* b = qobject_cast<QAbstractButton*>(w->GetWidget());
  if (b && b->text().isEmpty()) uiqt::SetAccessibleText(b, text, true);
}

}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT, UINT_PTR nIDTool) {
  if (!pWnd) return FALSE;
  // Drops an earlier entry for the same pair first, so a tool added twice is replaced and counted
  // once.
  DelTool(pWnd, nIDTool);
  m_impl->tools.push_back({pWnd->m_hWnd, nIDTool, lpszText ? lpszText : ""});
  ShowText(pWnd->m_hWnd, m_impl->tools.back().text, m_impl->active);
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  return AddTool(pWnd, AfxLoadString(nIDText), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  if (!pWnd) return;
  auto& t = m_impl->tools;
  for (auto it = t.begin(); it != t.end(); ++it) {
    if (it->wnd == pWnd->m_hWnd && it->id == nIDTool) {
      ShowText(it->wnd, "", false);
      t.erase(it);
      return;
    }
  }
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  if (!pWnd) return;
  for (auto& tool : m_impl->tools)
    if (tool.wnd == pWnd->m_hWnd && tool.id == nIDTool) {
      tool.text = lpszText ? lpszText : "";
      ShowText(tool.wnd, tool.text, m_impl->active);
    }
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  UpdateTipText(AfxLoadString(nIDText), pWnd, nIDTool);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  str.Empty();
  if (!pWnd) return;
  for (const auto& tool : m_impl->tools)
    if (tool.wnd == pWnd->m_hWnd && tool.id == nIDTool) str = tool.text;
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(m_impl->tools.size()); }

void CToolTipCtrl::Activate(BOOL bActivate) {
  m_impl->active = bActivate != FALSE;
  for (const auto& tool : m_impl->tools) ShowText(tool.wnd, tool.text, m_impl->active);
}

BOOL CToolTipCtrl::IsActive() const { return m_impl->active; }

int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
  int old = m_impl->maxWidth;
  m_impl->maxWidth = iWidth;
  return old;
}

void CToolTipCtrl::SetDelayTime(DWORD, int) {}
void CToolTipCtrl::SetDelayTime(UINT) {}

namespace uiqt {
void RegisterToolTipClass() {}
}  // namespace uiqt
