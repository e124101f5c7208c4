/*
 * Builds the editor sheet's pages as in-memory dialog templates, with positions worked out in
 * dialog units from the page size. Most pages start from Page and append their controls; the name
 * page extends the key panels' template instead. The assignments page is driven by an
 * AssignmentsLayout, so that pages of other sizes share its arithmetic, and it calls AddListColumn
 * once for destinations and once for sources. As in dialog templates generally, the order in which
 * items are appended matters: it sets the tab order and decides which radio buttons form a group.
 */
#include "editor/ui/paneledit/aba/ABAPageTemplates.h"

#include <algorithm>

#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"
#include "editor/ui/paneledit/keypanels/KeyPanelTemplates.h"
#include "platform/ui/UiStyles.h"

namespace abatemplates {

namespace {

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_CONTROL;
constexpr DWORD kHiddenSortedList = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER;

// These two sizes are repeated in SingleUnitAssignmentsLayout, so a change of page size has to be
// made in both places.
DialogTemplate Page(UINT nId, const char* caption, bool bSmall) {
  DialogTemplate t;
  t.id = nId;
  t.caption = caption;
  t.cx = bSmall ? 410 : 518;
  t.cy = bSmall ? 220 : 292;
  t.style = kPageStyle;
  return t;
}

// The button is 60 wide and centred, with its top 18 above the frame's bottom edge. A frame at x =
// 7 with width 230 puts it at 7 + 85 = 92. Both controls start hidden, so the page has to show
// them when there is something to report.
void AddWarning(DialogTemplate& t, int x, int y, int cx, int cy) {
  using namespace dlg;
  t.items.push_back(GROUPBOX("Warning", CNX_EditPropertyPage::IDC_WARNING, x, y, cx, cy).Hidden());
  t.items.push_back(PUSHBUTTON("View Errors>>", CNX_EditPropertyPage::IDC_VIEW_ERRORS, x + (cx - 60) / 2, y + cy - 18,
                               60, 14)
                        .Hidden()
                        .With(WS_TABSTOP));
}

// One of the two list columns (destinations or sources) of the
// assignments page.
struct ListColumn {
  // AssignmentsTemplate fills this struct by position, and nearly all its members are ints.
  // Reordering them would still compile but would give controls the wrong IDs.
  const char* title;
  int x, groupId, dbLabelId, panelLabelId, orderLabelId;
  int dbList, panelList;
  int assign, assignAll, remove, removeAll;
  int alpha, logical, count;
};

// Lays out one column: database list, a gap holding the four buttons, panel list, and the view
// order below. With width 154 and arrow buttons the gap is 24, so each list is (154 - 10 - 24) / 2
// = 60 wide and the panel list ends 5 short of the frame. Word buttons widen the gap to 48 at the
// expense of the lists.
void AddListColumn(DialogTemplate& t, const ListColumn& c, int nWidth, int nTop, int nListHeight, bool bWords) {
  using namespace dlg;
  const int nGap = bWords ? 48 : 24;
  const int nListWidth = (nWidth - 10 - nGap) / 2;
  const int nListTop = nTop + 20;
  const int nBelow = nListTop + nListHeight + 4;
  t.items.push_back(GROUPBOX(c.title, c.groupId, c.x, nTop, nWidth, nBelow + 26 - nTop));
  t.items.push_back(LTEXT("Global Database", c.dbLabelId, c.x + 5, nTop + 10, nListWidth, 8));
  t.items.push_back(LTEXT("This Panel", c.panelLabelId, c.x + 5 + nListWidth + nGap, nTop + 10, nListWidth, 8));
  t.items.push_back(LISTBOX(c.dbList, c.x + 5, nListTop, nListWidth, nListHeight, kHiddenSortedList).Hidden());
  t.items.push_back(
      LISTBOX(c.panelList, c.x + 5 + nListWidth + nGap, nListTop, nListWidth, nListHeight, kHiddenSortedList).Hidden());
  // The buttons leave 3 units free on either side of the gap. The last one ends 10 + 3 * 18 + 14 =
  // 78 below the list top, so a shorter list would no longer reach down beside it.
  const int nButtonX = c.x + 5 + nListWidth + 3;
  const char* const symbols[] = {">", ">>", "<", "<<"};
  const char* const words[] = {"Assign", "Assign All", "Delete", "Delete All"};
  const int buttons[] = {c.assign, c.assignAll, c.remove, c.removeAll};
  for (int i = 0; i < 4; ++i)
    t.items.push_back(PUSHBUTTON(bWords ? words[i] : symbols[i], buttons[i], nButtonX, nListTop + 10 + i * 18, nGap - 6, 14)
                          .With(WS_TABSTOP));
  t.items.push_back(LTEXT("View Order:", c.orderLabelId, c.x + 5, nBelow, 50, 8));
  // WS_GROUP starts a new radio group here; the Logical button has none and so belongs to the same
  // pair. Without it the choices of the two columns could clear each other.
  t.items.push_back(AUTORADIOBUTTON("Alphabetical", c.alpha, c.x + 5, nBelow + 11, 52, 10).With(WS_GROUP));
  t.items.push_back(AUTORADIOBUTTON("Logical", c.logical, c.x + 58, nBelow + 11, 40, 10));
  t.items.push_back(LTEXT("", c.count, c.x + 5 + nListWidth + nGap, nBelow, nListWidth, 20).Hidden());
}

}  // namespace

DialogTemplate FunctionKeysTemplate(bool bSmall) {
  using namespace dlg;
  DialogTemplate t = Page(bSmall ? 208 : 209, "Auxiliary Keys", bSmall);
  // The keys lie over the picture's keys (the picture is drawn 20 pixels in
  // from the page's corner).
  t.items.push_back(GROUPBOX("Auxiliary Buttons Left", 380, 7, 4, 110, 66));
  // The four keys are hidden placeholders: they give the page a position and size for each fixed
  // key.
  t.items.push_back(PUSHBUTTON("Lock", ids::kPlaceLeftLock, 18, 20, 40, 38).Hidden());
  t.items.push_back(PUSHBUTTON("Shift", ids::kPlaceLeftShift, 66, 20, 40, 38).Hidden());
  t.items.push_back(GROUPBOX("Auxiliary Buttons Right", 381, 124, 4, 110, 66));
  t.items.push_back(PUSHBUTTON("Lock", ids::kPlaceRightLock, 135, 20, 40, 38).Hidden());
  t.items.push_back(PUSHBUTTON("Shift", ids::kPlaceRightShift, 183, 20, 40, 38).Hidden());
  AddWarning(t, 7, t.cy - 70, 230, 64);
  return t;
}

DialogTemplate LevelsTemplate(bool bSmall) {
  DialogTemplate t = Page(bSmall ? 236 : 237, "Windows + Paging", bSmall);
  // The frame ends 7 units from the right edge: 518 - 200 + 193 = 511.
  if (!bSmall) AddWarning(t, t.cx - 200, t.cy - 70, 193, 64);
  return t;
}

DialogTemplate AssignmentsTemplate(bool bSmall) { return AssignmentsTemplate(SingleUnitAssignmentsLayout(bSmall), bSmall); }

AssignmentsLayout SingleUnitAssignmentsLayout(bool bSmall) {
  AssignmentsLayout layout;
  layout.id = bSmall ? 200 : 203;
  layout.cx = bSmall ? 410 : 518;
  layout.cy = bSmall ? 220 : 292;
  layout.listTop = 62;
  layout.listHeight = bSmall ? 90 : 150;
  layout.scrollX = bSmall ? 262 : 440;
  // The large page has room between x = 262 and 434, left of the scroll order box at 440 and above
  // the lists at 62. The small page keeps the empty rectangle, and since viewErrorsOnly stays
  // false it gets no "View Errors>>" button either.
  if (!bSmall) layout.warning = CRect(262, 2, 262 + 172, 2 + 56);
  return layout;
}

DialogTemplate AssignmentsTemplate(const AssignmentsLayout& layout, bool bSmall) {
  using namespace dlg;
  DialogTemplate t = Page(layout.id, "Assignments", bSmall);
  // The layout's size replaces the one Page chose from bSmall; after this bSmall only affects the
  // category column's width and its list height.
  t.cx = layout.cx;
  t.cy = layout.cy;
  const int nCategoryWidth = bSmall ? 80 : 96;
  // Takes off two outer margins of 7, two gaps of 4 and the category column, then halves the rest.
  // Small page: (410 - 14 - 8 - 80) / 2 = 154, which puts the category column at 323 and ends it
  // at 403, 7 from the edge.
  const int nColumnWidth = (t.cx - 14 - 8 - nCategoryWidth) / 2;
  const int nTop = layout.listTop;
  const int nListHeight = layout.listHeight;
  AddListColumn(t,
                {"Destinations", 7, ids::kDestGroup, ids::kDestDbLabel, ids::kDestPanelLabel, ids::kDestOrderLabel,
                 ids::kHiddenDbDest, ids::kHiddenPanelDest, ids::kAssignDest, ids::kAssignAllDest, ids::kDeleteDest,
                 ids::kDeleteAllDest, ids::kDestAlpha, ids::kDestLogical, ids::kDestCount},
                nColumnWidth, nTop, nListHeight, layout.wordButtons);
  AddListColumn(t,
                {"Sources", 7 + nColumnWidth + 4, IDC_STATIC, IDC_STATIC, IDC_STATIC, IDC_STATIC, ids::kHiddenDbSource,
                 ids::kHiddenPanelSource, ids::kAssignSource, ids::kAssignAllSource, ids::kDeleteSource,
                 ids::kDeleteAllSource, ids::kSourceAlpha, ids::kSourceLogical, ids::kSourceCount},
                nColumnWidth, nTop, nListHeight, layout.wordButtons);
  const int x = 7 + 2 * (nColumnWidth + 4);
  // The subtracted terms reserve room for what stands above and below the list: title, gap, count
  // text, Clear All and Trash. On the small page 220 - 62 - 89 = 69 is available, so the cap of 60
  // applies; a lower page shrinks the list so that Trash stays inside the frame.
  const int nCategoryList = std::min(bSmall ? 60 : 100, t.cy - nTop - 12 - 4 - 20 - 17 - 36);
  t.items.push_back(GROUPBOX("Categories", IDC_STATIC, x, nTop, nCategoryWidth, t.cy - 4 - nTop));
  t.items.push_back(LISTBOX(ids::kHiddenCategories, x + 5, nTop + 12, nCategoryWidth - 10, nCategoryList,
                            kHiddenSortedList)
                        .Hidden());
  int y = nTop + 12 + nCategoryList + 4;
  t.items.push_back(LTEXT("", ids::kCategoryCount, x + 5, y, nCategoryWidth - 10, 18).Hidden());
  y += 20;
  t.items.push_back(PUSHBUTTON("Clear All", ids::kClearAll, x + 5, y, nCategoryWidth - 10, 14).With(WS_TABSTOP));
  y += 17;
  t.items.push_back(PUSHBUTTON("Trash", ids::kTrashPlace, x + (nCategoryWidth - 40) / 2, y, 40, 26).Hidden());
  // The scroll order sits right of the keys, above the lists.
  const int nScrollX = layout.scrollX;
  t.items.push_back(GROUPBOX("Panel Scroll Order", IDC_STATIC, nScrollX, 4, t.cx - 7 - nScrollX, 50));
  t.items.push_back(AUTORADIOBUTTON("Alphabetical", ids::kScrollAlpha, nScrollX + 6, 18, 60, 10).With(WS_GROUP));
  t.items.push_back(AUTORADIOBUTTON("Logical", ids::kScrollLogical, nScrollX + 6, 32, 60, 10));
  if (!layout.warning.IsRectEmpty())
    AddWarning(t, layout.warning.left, layout.warning.top, layout.warning.Width(), layout.warning.Height());
  else if (layout.viewErrorsOnly)
    t.items.push_back(PUSHBUTTON("View Errors>>", CNX_EditPropertyPage::IDC_VIEW_ERRORS, nScrollX + 6, 4 + 50 + 4, 60, 14)
                          .Hidden()
                          .With(WS_TABSTOP));
  return t;
}

DialogTemplate NameTemplate(bool bSmall) {
  using namespace dlg;
  DialogTemplate t = NamePageTemplate(bSmall ? 206 : 207, bSmall);
  // The key panels' name page leaves its right half below the texts free.
  const int x = 150, y = 111, w = t.cx - x - 7;
  t.items.push_back(GROUPBOX("Panel Brand", ids::kBrandGroup, x, y, w, 40));
  t.items.push_back(LTEXT("   Panel is Tolvan brand or Norvex brand?", ids::kBrandText, x + 6, y + 11, w - 12, 8));
  // WS_GROUP keeps the brand pair apart from radio buttons that the base template may hold before
  // it.
  t.items.push_back(AUTORADIOBUTTON("Tolvan", ids::kFirstBrand, x + 10, y + 24, 50, 10).With(WS_GROUP | WS_TABSTOP));
  t.items.push_back(AUTORADIOBUTTON("Norvex", ids::kSecondBrand, x + 70, y + 24, 50, 10));
  t.items.push_back(GROUPBOX("Ethernet Information", ids::kEthernetGroup, 7, 163, 135, 32));
  t.items.push_back(PUSHBUTTON("Protocol...", ids::kProtocol, 15, 175, 60, 14).With(WS_TABSTOP));
  return t;
}

}  // namespace abatemplates
