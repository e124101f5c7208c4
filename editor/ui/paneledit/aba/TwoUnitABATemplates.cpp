/*
 * Builds the dialog templates for the pages of the two-unit panel editor in code. Page supplies
 * the common child-page frame and ViewErrors the shared button, while the assignments page is left
 * to abatemplates, which gets only a filled-in layout.
 */
#include "editor/ui/paneledit/aba/TwoUnitABATemplates.h"

#include "editor/ui/paneledit/aba/ABAPageTemplates.h"
#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"
#include "platform/ui/UiStyles.h"

namespace aba2rutemplates {

namespace {

DialogTemplate Page(UINT nId, const char* caption, int cx, int cy) {
  DialogTemplate t;
  t.id = nId;
  t.caption = caption;
  t.cx = cx;
  t.cy = cy;
  t.style = WS_CHILD | WS_CAPTION | DS_CONTROL;
  return t;
}

// Created hidden, like the warning frames around it, so a page opens without it until something
// shows it.
DialogItem ViewErrors(int x, int y) {
  return dlg::PUSHBUTTON("View Errors>>", CNX_EditPropertyPage::IDC_VIEW_ERRORS, x, y, 60, 14).Hidden().With(WS_TABSTOP);
}

}  // namespace

DialogTemplate FunctionKeysTemplate(bool bSmall) {
  using namespace dlg;
  using namespace abatemplates::ids;
  DialogTemplate t = Page(bSmall ? 220 : 219, "Auxiliary Keys", bSmall ? 430 : 560, bSmall ? 246 : 330);
  // The keys lie over the keys of "vpx_2ru.BMP", drawn at (30, 20).
  const int xs[] = {25, 75, 148, 199};
  const int ids[] = {kPlaceLeftLock, kPlaceLeftShift, kPlaceRightLock, kPlaceRightShift};
  // The four key buttons start hidden too; xs and ids are parallel arrays and must keep the same
  // order.
  for (int i = 0; i < 4; ++i) t.items.push_back(PUSHBUTTON("", ids[i], xs[i], 21, 42, 40).Hidden());
  if (bSmall) {
    t.items.push_back(ViewErrors(7, t.cy - 20));
  } else {
    t.items.push_back(GROUPBOX("Warning", CNX_EditPropertyPage::IDC_WARNING, 7, t.cy - 70, 230, 64).Hidden());
    // Centres the 60-unit button in the 230-unit frame: 7 + 85 = 92. At y 306 it ends at 320,
    // inside the frame's bottom edge at 324.
    t.items.push_back(ViewErrors(7 + (230 - 60) / 2, t.cy - 24));
  }
  return t;
}

DialogTemplate LevelsTemplate() {
  DialogTemplate t = Page(228, "Windows + Paging", 560, 330);
  t.items.push_back(dlg::GROUPBOX("Warning", CNX_EditPropertyPage::IDC_WARNING, t.cx - 200, t.cy - 70, 193, 64).Hidden());
  // The same centring in a frame 193 wide: 360 + 66 = 426.
  t.items.push_back(ViewErrors(t.cx - 200 + (193 - 60) / 2, t.cy - 24));
  return t;
}

DialogTemplate AssignmentsTemplate(bool bSmall) {
  abatemplates::AssignmentsLayout layout;
  layout.id = bSmall ? 215 : 216;
  layout.cx = bSmall ? 430 : 560;
  layout.cy = bSmall ? 246 : 330;
  layout.listTop = bSmall ? 106 : 112;
  layout.listHeight = bSmall ? 62 : 130;
  layout.scrollX = bSmall ? 342 : 360;
  layout.wordButtons = !bSmall;
  // The small page has no room set aside for a warning frame and asks for the button alone; the
  // large one gives the frame's rectangle.
  if (bSmall) layout.viewErrorsOnly = true;
  else layout.warning = CRect(360, 56, 553, 108);
  return abatemplates::AssignmentsTemplate(layout, bSmall);
}

}  // namespace aba2rutemplates
