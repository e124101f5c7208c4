#include "editor/ui/families/stravel/StravelParameterList.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"

namespace stravelparams {

namespace {

constexpr int kParameterColumnWidth = 150;
constexpr int kParameterMinWidth = 341;
constexpr int kParameterMinHeight = 300;

// A control's rectangle in the dialog's client coordinates.
CRect ParameterClientRect(CDialog& dlg, CWnd& item) {
  CRect rc;
  item.GetWindowRect(&rc);
  dlg.ScreenToClient(&rc);
  return rc;
}

// Moves a control so that its right side (bottom) lies nRight (nBottom)
// pixels inside the window's outer border; bStretch keeps its left (top)
// side and changes its size instead. A negative distance leaves that
// direction alone.
void PlaceParameterControl(CDialog& dlg, int nId, const CRect& window, int nRight, int nBottom, bool bStretch) {
  CWnd* item = dlg.GetDlgItem(nId);
  if (!item) return;
  CRect rc = ParameterClientRect(dlg, *item);
  CPoint corner(window.right, window.bottom);
  dlg.ScreenToClient(&corner);
  if (nRight >= 0) {
    const int right = corner.x - nRight;
    if (bStretch) rc.right = right;
    else rc.OffsetRect(right - rc.right, 0);
  }
  if (nBottom >= 0) {
    const int bottom = corner.y - nBottom;
    if (bStretch) rc.bottom = bottom;
    else rc.OffsetRect(0, bottom - rc.bottom);
  }
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  item->MoveWindow(&rc, TRUE);
}

}  // namespace

DialogTemplate ParameterListTemplate(UINT nId, LPCTSTR lpszCaption, DWORD dwStyle, int nGroupHeight) {
  using namespace dlg;
  return DialogTemplate{nId,
                        lpszCaption,
                        196,
                        152,
                        dwStyle,
                        {
                            LTEXT("Slot:", IDC_STATIC, 7, 7, 42, 9),
                            LTEXT("", IDC_SLOT, 52, 7, 137, 9, SS_NOPREFIX),
                            LTEXT("Module:", IDC_STATIC, 7, 18, 42, 9),
                            LTEXT("", IDC_MODULE, 52, 18, 137, 9, SS_NOPREFIX),
                            LTEXT("SW Version:", IDC_STATIC, 7, 29, 42, 9),
                            LTEXT("", IDC_VERSION, 52, 29, 137, 9, SS_NOPREFIX),
                            GROUPBOX("Parameters", IDC_GROUP, 7, 41, 182, nGroupHeight),
                            LTEXT("", IDC_LIST, 13, 52, 170, nGroupHeight - 17, WS_BORDER),
                        }};
}

BOOL CreateParameterList(CDialog& dlg, CMultiColumnTreeCtrl& list, LPCTSTR lpszValueHeading) {
  CWnd* frame = dlg.GetDlgItem(IDC_LIST);
  if (!frame) return FALSE;
  const CRect rc = ParameterClientRect(dlg, *frame);
  // The frame only gives the place; the list takes its id.
  frame->DestroyWindow();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                      TVS_LINESATROOT | TVS_SHOWSELALWAYS;
  if (!list.Create(style, TVXS_FULLROWSEL, rc, &dlg, IDC_LIST)) return FALSE;
  list.SetNotifyDeletions(FALSE);
  list.InsertColumn(0, "Parameter", LVCFMT_LEFT, kParameterColumnWidth);
  CRect client;
  list.GetClientRect(&client);
  const int value = client.Width() - kParameterColumnWidth - ::GetSystemMetrics(SM_CXVSCROLL);
  list.InsertColumn(1, lpszValueHeading, LVCFMT_LEFT, value > 20 ? value : 20);
  return TRUE;
}

void FitValueColumn(CMultiColumnTreeCtrl& list) {
  if (!list.GetSafeHwnd() || list.GetColumnCount() < 2) return;
  CRect client;
  list.GetClientRect(&client);
  const int value = client.Width() - list.GetColumnWidth(0);
  list.SetColumnWidth(1, value > 20 ? value : 20);
}

CString InstanceRowName(int nGroup, BOOL bTdmCard, int nCount, int nIndex) {
  CString name;
  if (bTdmCard) {
    if (nCount >= 32) name.Format("Channel %d", nIndex + 1);
    else name.Format("Channel %d-%d", 2 * nIndex + 1, 2 * nIndex + 2);
    return name;
  }
  name.Format("%s %d", nGroup == 1 ? "IN" : nGroup == 2 ? "OUT" : "Instance", nIndex + 1);
  return name;
}

void ApplyResizeRules(CDialog& dlg, BOOL bLive) {
  CRect window;
  dlg.GetWindowRect(&window);
  const bool wide = window.Width() > kParameterMinWidth;
  const bool high = window.Height() > kParameterMinHeight;
  if (!wide && !high) return;
  const int h = wide ? 1 : 0;
  const int v = high ? 1 : 0;
  // A distance of -1 leaves that direction where it is.
  auto at = [](int on, int distance) { return on ? distance : -1; };
  PlaceParameterControl(dlg, IDCANCEL, window, at(h, 19), at(v, 19), false);
  if (!bLive) PlaceParameterControl(dlg, IDOK, window, at(h, 100), at(v, 19), false);
  PlaceParameterControl(dlg, IDC_GROUP, window, at(h, 19), at(v, 48), true);
  PlaceParameterControl(dlg, IDC_LIST, window, at(h, 29), at(v, 58), true);
  if (bLive) {
    PlaceParameterControl(dlg, IDC_STATUS, window, -1, at(v, 32), false);
    PlaceParameterControl(dlg, IDC_PROGRESS, window, -1, at(v, 19), false);
  }
}

}  // namespace stravelparams
