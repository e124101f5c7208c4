/*
 * Builds the dialog templates of the key, assignment, Levels and name pages in memory. Each
 * builder starts from Page, which sets size and style from bSmall, appends its own controls, and
 * ends with AddWarning, so the four kinds of page carry the same hidden warning frame. The key and
 * assignment pages take their texts and IDs from a values struct; the other two have them written
 * here, apart from the template ID. Nothing is shared between calls, and each template is returned
 * by value.
 */
#include "editor/ui/paneledit/keypanels/KeyPanelTemplates.h"

#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "platform/ui/UiStyles.h"

namespace {

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_CONTROL;

int Width(bool bSmall) { return bSmall ? 410 : 518; }
int Height(bool bSmall) { return bSmall ? 220 : 292; }

// The hidden warning frame and its button, at the page's bottom left.
void AddWarning(DialogTemplate& t, int x, int y) {
  using namespace dlg;
  // Both controls start hidden and stay so until something shows them by ID. The button must stay
  // within the 58-unit frame: it covers y + 38 to y + 52.
  t.items.push_back(GROUPBOX("Warning", CNX_EditPropertyPage::IDC_WARNING, x, y, 170, 58).Hidden());
  t.items.push_back(PUSHBUTTON("View Errors>>", CNX_EditPropertyPage::IDC_VIEW_ERRORS, x + 57, y + 38, 60, 14)
                        .Hidden()
                        .With(WS_TABSTOP));
}

DialogTemplate Page(UINT nId, const char* caption, bool bSmall) {
  DialogTemplate t;
  t.id = nId;
  t.caption = caption;
  t.cx = Width(bSmall);
  t.cy = Height(bSmall);
  t.style = kPageStyle;
  return t;
}

}  // namespace

DialogTemplate KeyPageTemplate(const KeyPageValues& v, bool bSmall) {
  using namespace dlg;
  DialogTemplate t = Page(bSmall ? v.smallTemplate : v.largeTemplate, v.caption, bSmall);
  // The keys sit over the picture's keys (the picture is drawn 20 pixels
  // in from the page's corner).
  t.items.push_back(GROUPBOX(v.groupText, v.groupId, 7, 4, 230, 90));
  t.items.push_back(PUSHBUTTON(v.placeholderTexts[0], v.placeholders[0], 30, 30, 36, 34).Hidden());
  t.items.push_back(PUSHBUTTON(v.placeholderTexts[1], v.placeholders[1], 78, 30, 36, 34).Hidden());
  // The frame is 58 units high, so starting 66 above the page's lower edge leaves 8 below it: 226
  // to 284 on the large page, 154 to 212 on the small one.
  AddWarning(t, 7, t.cy - 66);
  return t;
}

DialogTemplate AssignPageTemplate(const AssignPageValues& v, bool bSmall) {
  using namespace dlg;
  DialogTemplate t = Page(bSmall ? v.smallTemplate : v.largeTemplate, v.caption, bSmall);
  // The sheet lays these out in pixels from its layout sizes.
  t.items.push_back(GROUPBOX(v.frameText, v.frameId, 7, 7, 300, 50));
  if (v.destinationLayout) t.items.push_back(GROUPBOX(v.frameText, 401, 7, 60, 300, 50));
  // A list ID of 0 means the page has no list, so its frame and column titles are left out.
  if (v.listId != 0) {
    t.items.push_back(
        GROUPBOX(v.destinationList ? "Logical Destinations" : "Logical Sources", keypage::IDC_LIST_FRAME, 7, 70, 100, 120));
    t.items.push_back(LTEXT(v.destinationList ? "Destination" : "Source", keypage::IDC_LIST_TITLE_NAME, 12, 80, 40, 8));
    t.items.push_back(LTEXT("Button", keypage::IDC_LIST_TITLE_KEY, 60, 80, 30, 8));
  }
  AddWarning(t, 150, 100);
  return t;
}

DialogTemplate LevelsPageTemplate(UINT nId, bool bSmall) {
  using namespace dlg;
  DialogTemplate t = Page(nId, "Levels", bSmall);
  // The list starts at 20 and is 20 shorter than the group, which starts at 7. On the small page
  // it ends at 150 and the group at 157, so the border stays visible.
  const int nGroupHeight = bSmall ? 150 : 200;
  t.items.push_back(GROUPBOX("Levels", 199, 7, 7, 150, nGroupHeight));
  // The check boxes take the consecutive IDs 241 to 248, 12 units apart: L3 has ID 244 at y = 56.
  // They lie in the area the list covers, hence hidden.
  for (int i = 0; i < 8; ++i) {
    CString text;
    text.Format("L%d", i);
    t.items.push_back(AUTOCHECKBOX(text, 241 + i, 15, 20 + i * 12, 40, 10).Hidden());
  }
  t.items.push_back(CONTROL("", CKeyPanelLevelsPage::IDC_LEVEL_LIST, "SysListView32",
                            LVS_LIST | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 15, 20, 134, nGroupHeight - 20));
  t.items.push_back(LTEXT("   The Levels controls allow you to set which Levels this panel will affect.\n\n"
                          "   This allows you to make audio break-away or video break-away panels.\n\n"
                          "   These settings take precedence over any Levels defined for Logical sources or destinations",
                          392, 170, 12, t.cx - 180, 80));
  AddWarning(t, 170, t.cy - 66);
  return t;
}

DialogTemplate NamePageTemplate(UINT nId, bool bSmall) {
  using namespace dlg;
  DialogTemplate t = Page(nId, "Name, ID, Style", bSmall);
  // The hint texts fill the space right of the groups up to 7 units from the edge: 361 units wide
  // on the large page, 253 on the small one.
  const int x2 = 150, w2 = t.cx - x2 - 7;
  t.items.push_back(GROUPBOX("Panel Name", 275, 7, 7, 135, 32));
  t.items.push_back(EDITTEXT(CKeyPanelNamePage::IDC_NAME, 15, 19, 119, 13, ES_AUTOHSCROLL | WS_TABSTOP));
  t.items.push_back(LTEXT("   You can type any text you want to help uniquely identify this panel in your database.",
                          IDC_STATIC, x2, 12, w2, 24));
  t.items.push_back(GROUPBOX("Panel ID", 276, 7, 44, 135, 32));
  // The 150 units of height include the dropped list, not just the closed box. CBS_HASSTRINGS
  // makes the box keep the item texts although its owner draws them.
  t.items.push_back(COMBOBOX(CKeyPanelNamePage::IDC_PANEL_ID, 15, 56, 60, 150,
                             CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP));
  t.items.push_back(LTEXT("   The Panel ID must match the ID set with dip switches on the panel you want to configure.",
                          CKeyPanelNamePage::IDC_ID_HINT, x2, 48, w2, 24));
  // Has the same rectangle as the ID hint above, so the two must not be visible together: showing
  // one means hiding the other.
  t.items.push_back(LTEXT("  The selected ID is used by another device.  Tolvan recommends using an ID not in use unless "
                          "this is an LCP panel.",
                          CKeyPanelNamePage::IDC_ID_WARNING, x2, 48, w2, 24)
                        .Hidden());
  t.items.push_back(GROUPBOX("Panel Style", 277, 7, 81, 135, 32));
  t.items.push_back(COMBOBOX(CKeyPanelNamePage::IDC_STYLE_PLACE, 15, 93, 119, 100));
  t.items.push_back(LTEXT("   The Panel Style must be the same as the real panel. If the Styles don't match, you won't be "
                          "allowed to Download the panel.",
                          IDC_STATIC, x2, 85, w2, 24));
  t.items.push_back(GROUPBOX(bSmall ? "Version:" : "Version", 393, 7, 118, 135, 40));
  t.items.push_back(LTEXT("Hardware:", IDC_STATIC, 15, 130, 40, 8));
  // The two values have IDs of their own so that their text can be replaced; the labels share
  // IDC_STATIC and cannot be told apart by ID.
  t.items.push_back(LTEXT("Unknown", CKeyPanelNamePage::IDC_HARDWARE, 60, 130, 70, 8));
  t.items.push_back(LTEXT("Software:", IDC_STATIC, 15, 143, 40, 8));
  t.items.push_back(LTEXT("Unknown", CKeyPanelNamePage::IDC_SOFTWARE, 60, 143, 70, 8));
  // Placed beside the version group, not under it: on the small page that group reaches down to
  // 158, while the frame already begins at 154.
  AddWarning(t, x2, t.cy - 66);
  return t;
}
