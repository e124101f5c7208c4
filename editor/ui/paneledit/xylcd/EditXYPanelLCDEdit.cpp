/*
 * Edits the legends of a panel's LCD keys: text, icon and colours, plus the brightness of the
 * auxiliary keys and the panel's contrast. One key is current; MakeCurrent copies its legend into
 * a working copy, which feeds the tabs and previews, and into an undo copy. Each command changes
 * the working copy and the panel's own legend together, then redraws the key, and with Ctrl or
 * Shift it reaches the other selected keys as well. Activating the page makes the keys, markers
 * and previews anew, because the key count may differ, and it needs the controls that OnInitDialog
 * prepared. With no current key, as in the auxiliary modes, the key commands do nothing.
 */
#include "editor/ui/paneledit/xylcd/EditXYPanelLCDEdit.h"

#include <algorithm>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_ButtonInitializer.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"
#include "editor/ui/paneledit/xylcd/LCDLegendButton.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorButton.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorPicker.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorPopup.h"
#include "editor/ui/paneledit/xylcd/PanelLCDFontComboBox.h"
#include "editor/ui/paneledit/base/KeyButtonRow.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NXFontManager.h"
#include "editor/widgets/IconCombo.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CEditXYPanelLCDEdit, CPropertyPage)

using Page = CEditXYPanelLCDEdit;

namespace lcdedit {

void RegisterResources() {
  CResourceTable& table = CResourceTable::Get();
  // The marker bitmap is the first entry added, so finding it means that an earlier page has
  // registered the whole set. This keeps a second page from adding the files twice.
  if (!table.FindFile(CResourceTable::Kind::Bitmap, kMarkerBitmap).IsEmpty()) return;
  table.AddFile(CResourceTable::Kind::Bitmap, kMarkerBitmap, "paneledit/lcdmarker.bmp");
  const struct {
    UINT id;
    const char* file;
  } icons[] = {{kBoldIcon, "paneledit/lcdbold.ico"},   {kItalicIcon, "paneledit/lcditalic.ico"},
               {kUnderlineIcon, "paneledit/lcdunderline.ico"}, {kRightIcon, "paneledit/lcdright.ico"},
               {kLeftIcon, "paneledit/lcdleft.ico"},   {kUpIcon, "paneledit/lcdup.ico"},
               {kDownIcon, "paneledit/lcddown.ico"}};
  for (const auto& icon : icons) table.AddFile(CResourceTable::Kind::Icon, icon.id, icon.file);
}

}  // namespace lcdedit

namespace {

using Def = CNX_ButtonDefinition;

constexpr const char* kBadLineText = "Display items cannot contain ~, \\, or any non-printable ASCII characters.";
// GetKeyCount clamps to this and ClearSelection runs up to it, so m_selected must hold at least
// this many entries.
constexpr int kMaxKeys = 64;
// Function codes with both ends included: 30, 31 and 32 count as alarm keys in
// KeyShowsAlarmColour.
constexpr int kAlarmFirst = 30, kAlarmLast = 32, kParametric = 33;
// Shown to the user as 5 * 24 - 55 = 65 percent.
constexpr int kDefaultIconSize = 24;
// Counted from 0 as the slider does, but shown one higher, so the default reads 17.
constexpr int kDefaultContrast = 16;
// The font size the legends of a new panel get.
constexpr int kNewLegendFontSize = 12;

// The page's template: the key picture on top (placed in pixels at run
// time), the key's definition and the auxiliary keys at the left, the
// tabs in the middle with the auxiliary and panel settings in their place,
// the page selector at the right.
DialogTemplate LcdDisplayTemplate() {
  using namespace dlg;
  // The tab control, both brightness groups and the contrast group share the corner 134, 128, so
  // one of these sets at most may show at a time. ShowEditing and ShowAuxiliaryControls switch
  // between them, and the items marked Hidden are those the page does not start with or uses only
  // as places for run-time controls.
  DialogTemplate t;
  t.id = lcdedit::kTemplateId;
  t.caption = "LCD Display";
  t.cx = 536;
  t.cy = 292;
  t.style = WS_CHILD | WS_CAPTION | DS_CONTROL;
  const DWORD tab = WS_TABSTOP;
  const DWORD pushCheck = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP;
  auto arrow = [&](int id, int x, int y) { return PUSHBUTTON("", id, x, y, 14, 14, BS_ICON | tab); };
  // The group boxes inside the tabs' box start below its frame, which lies
  // half a caption height under its top: their captions stay clear of it.
  t.items = {
      GROUPBOX("", Page::IDC_PICTURE, 0, 9, 531, 116),
      // The key's definition and the auxiliary keys.
      GROUPBOX("Button Definition", Page::IDC_DEFINITION_GROUP, 4, 128, 124, 62),
      LTEXT("", Page::IDC_KEY_PLACE, 10, 140, 34, 31).Hidden(),
      LTEXT("", Page::IDC_FUNCTION, 48, 142, 76, 18),
      PUSHBUTTON("Undo", Page::IDC_UNDO, 48, 168, 40, 14, tab),
      GROUPBOX("Auxiliary Keys", Page::IDC_AUX_GROUP, 4, 194, 124, 44),
      PUSHBUTTON("Key 1", Page::IDC_AUX1, 12, 206, 50, 26, tab),
      PUSHBUTTON("Key 2", Page::IDC_AUX2, 70, 206, 50, 26, tab),
      PUSHBUTTON("Panel", Page::IDC_PANEL, 4, 244, 60, 14, tab),
      // The tabs.
      CONTROL("", Page::IDC_TABS, "SysTabControl32", tab, 134, 128, 296, 160),
      GROUPBOX("", Page::IDC_GROUP_ALL, 140, 144, 284, 140),
      // "Text".
      LTEXT("Line 1", Page::IDC_LINE1_LABEL, 148, 156, 24, 8),
      EDITTEXT(Page::IDC_LINE1, 174, 154, 60, 12, ES_AUTOHSCROLL | tab),
      LTEXT("Line 2", Page::IDC_LINE2_LABEL, 148, 172, 24, 8),
      EDITTEXT(Page::IDC_LINE2, 174, 170, 60, 12, ES_AUTOHSCROLL | tab),
      AUTOCHECKBOX("Use Default Text", Page::IDC_DEFAULT_TEXT, 148, 188, 86, 10, tab),
      AUTOCHECKBOX("Show Text", Page::IDC_SHOW_TEXT, 148, 202, 86, 10, tab),
      AUTOCHECKBOX("Center Text", Page::IDC_CENTRE, 148, 216, 86, 10, tab),
      COMBOBOX(Page::IDC_FONT, 148, 232, 100, 120, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | tab),
      COMBOBOX(Page::IDC_FONT_SIZE, 252, 232, 32, 120, CBS_DROPDOWNLIST | WS_VSCROLL | tab),
      CONTROL("", Page::IDC_BOLD, "Button", pushCheck | BS_ICON, 288, 232, 14, 14),
      CONTROL("", Page::IDC_ITALIC, "Button", pushCheck | BS_ICON, 304, 232, 14, 14),
      CONTROL("", Page::IDC_UNDERLINE, "Button", pushCheck | BS_ICON, 320, 232, 14, 14),
      CONTROL("OB", Page::IDC_OPAQUE, "Button", pushCheck, 336, 232, 18, 14),
      PUSHBUTTON("Apply To All", Page::IDC_TEXT_TO_ALL, 148, 262, 60, 14, tab),
      GROUPBOX("Text Position", Page::IDC_TEXT_GROUP, 244, 150, 176, 76),
      arrow(Page::IDC_LINE1_UP, 276, 160),
      arrow(Page::IDC_LINE1_LEFT, 262, 174),
      arrow(Page::IDC_LINE1_RIGHT, 290, 174),
      arrow(Page::IDC_LINE1_DOWN, 276, 188),
      arrow(Page::IDC_LINE2_UP, 356, 160),
      arrow(Page::IDC_LINE2_LEFT, 342, 174),
      arrow(Page::IDC_LINE2_RIGHT, 370, 174),
      arrow(Page::IDC_LINE2_DOWN, 356, 188),
      CTEXT("Line 1", 1164, 262, 208, 42, 8),
      CTEXT("Line 2", 1165, 342, 208, 42, 8),
      // "Icon".
      AUTOCHECKBOX("Show Icon", Page::IDC_SHOW_ICON, 148, 156, 70, 10, tab),
      AUTOCHECKBOX("Use Default Icon", Page::IDC_DEFAULT_ICON, 148, 170, 70, 10, tab),
      LTEXT("", Page::IDC_ICON_PLACE, 222, 154, 60, 14),
      LTEXT("Icon Size", Page::IDC_ICON_SIZE_LABEL, 148, 190, 40, 8),
      CONTROL("", Page::IDC_ICON_SIZE, "msctls_trackbar32", TBS_AUTOTICKS | TBS_HORZ | tab, 148, 200, 120, 16),
      LTEXT("65%", Page::IDC_ICON_SIZE_VALUE, 272, 204, 24, 8),
      PUSHBUTTON("Default Size", Page::IDC_DEFAULT_SIZE, 148, 222, 60, 14, tab),
      PUSHBUTTON("Apply To All", Page::IDC_ICON_TO_ALL, 148, 262, 60, 14, tab),
      GROUPBOX("Icon Position", Page::IDC_ICON_GROUP, 300, 150, 120, 76),
      arrow(Page::IDC_ICON_UP, 346, 162),
      arrow(Page::IDC_ICON_LEFT, 332, 176),
      arrow(Page::IDC_ICON_RIGHT, 360, 176),
      arrow(Page::IDC_ICON_DOWN, 346, 190),
      // "Color".
      GROUPBOX("Active Preview", Page::IDC_PREVIEW_GROUP, 148, 150, 120, 56),
      LTEXT("", Page::IDC_INACTIVE_PLACE, 160, 162, 36, 24).Hidden(),
      LTEXT("", Page::IDC_ACTIVE_PLACE, 214, 162, 36, 24).Hidden(),
      LTEXT("Active", Page::IDC_ACTIVE_LABEL, 280, 153, 40, 8),
      PUSHBUTTON("", Page::IDC_ACTIVE, 324, 150, 60, 14, tab),
      LTEXT("Inactive", Page::IDC_INACTIVE_LABEL, 280, 171, 40, 8),
      PUSHBUTTON("", Page::IDC_INACTIVE, 324, 168, 60, 14, tab),
      LTEXT("Alarm Color", Page::IDC_ALARM_LABEL, 280, 189, 42, 8),
      PUSHBUTTON("", Page::IDC_ALARM, 324, 186, 60, 14, tab),
      AUTOCHECKBOX("Inverse Image", Page::IDC_INVERSE, 148, 214, 70, 10, tab),
      PUSHBUTTON("Apply To All", Page::IDC_COLOUR_TO_ALL, 148, 262, 60, 14, tab),
      LTEXT("Color", Page::IDC_COLOUR_LABEL, 280, 214, 30, 8).Hidden(),
      COMBOBOX(Page::IDC_COLOUR_LIST, 310, 212, 50, 80).Hidden(),
      COMBOBOX(Page::IDC_INACTIVE_LEVEL, 364, 212, 26, 80).Hidden(),
      COMBOBOX(Page::IDC_ACTIVE_LEVEL, 394, 212, 26, 80).Hidden(),
      // The auxiliary keys' brightness and the panel's contrast, in the
      // tabs' place.
      GROUPBOX("Brightness", Page::IDC_AUX1_GROUP, 134, 128, 190, 64).Hidden(),
      LTEXT("Auxiliary Key 1", Page::IDC_AUX1_IMAGE, 142, 142, 60, 8).Hidden(),
      LTEXT("Active", Page::IDC_AUX1_ACTIVE_LABEL, 142, 157, 40, 8).Hidden(),
      PUSHBUTTON("", Page::IDC_AUX1_ACTIVE, 190, 154, 60, 14, tab).Hidden(),
      LTEXT("Inactive", Page::IDC_AUX1_INACTIVE_LABEL, 142, 175, 40, 8).Hidden(),
      PUSHBUTTON("", Page::IDC_AUX1_INACTIVE, 190, 172, 60, 14, tab).Hidden(),
      GROUPBOX("Brightness", Page::IDC_AUX2_GROUP, 134, 128, 190, 64).Hidden(),
      LTEXT("Auxiliary Key 2", Page::IDC_AUX2_IMAGE, 142, 142, 60, 8).Hidden(),
      LTEXT("Active", Page::IDC_AUX2_ACTIVE_LABEL, 142, 157, 40, 8).Hidden(),
      PUSHBUTTON("", Page::IDC_AUX2_ACTIVE, 190, 154, 60, 14, tab).Hidden(),
      LTEXT("Inactive", Page::IDC_AUX2_INACTIVE_LABEL, 142, 175, 40, 8).Hidden(),
      PUSHBUTTON("", Page::IDC_AUX2_INACTIVE, 190, 172, 60, 14, tab).Hidden(),
      GROUPBOX("Panel LCD Contrast", Page::IDC_CONTRAST_GROUP, 134, 128, 200, 72).Hidden(),
      CONTROL("", Page::IDC_CONTRAST, "msctls_trackbar32", TBS_AUTOTICKS | TBS_HORZ | tab, 142, 142, 150, 16).Hidden(),
      LTEXT("1", Page::IDC_CONTRAST_MIN, 144, 160, 10, 8).Hidden(),
      RTEXT("32", Page::IDC_CONTRAST_MAX, 278, 160, 14, 8).Hidden(),
      LTEXT("17", Page::IDC_CONTRAST_VALUE, 300, 146, 20, 8).Hidden(),
      PUSHBUTTON("Restore Default", Page::IDC_RESTORE_CONTRAST, 142, 176, 64, 14, tab).Hidden(),
      LTEXT("For every LCD key of the panel", Page::IDC_PANEL_NOTE, 212, 179, 116, 8).Hidden(),
      // The LCD pages.
      GROUPBOX("Selected Page", Page::IDC_PAGE_GROUP, 436, 236, 92, 40),
      COMBOBOX(Page::IDC_PAGES, 444, 252, 36, 120, CBS_DROPDOWNLIST | WS_VSCROLL | tab),
      LTEXT("of 10", Page::IDC_PAGE_OF, 484, 254, 40, 8),
  };
  return t;
}

// The controls of each tab.
const std::initializer_list<int> kTextControls = {
    Page::IDC_LINE1_LABEL, Page::IDC_LINE1,      Page::IDC_LINE2_LABEL, Page::IDC_LINE2,     Page::IDC_DEFAULT_TEXT,
    Page::IDC_SHOW_TEXT,   Page::IDC_CENTRE,     Page::IDC_FONT,        Page::IDC_FONT_SIZE, Page::IDC_BOLD,
    Page::IDC_ITALIC,      Page::IDC_UNDERLINE,  Page::IDC_OPAQUE,      Page::IDC_TEXT_TO_ALL, Page::IDC_TEXT_GROUP,
    Page::IDC_LINE1_UP,    Page::IDC_LINE1_LEFT, Page::IDC_LINE1_RIGHT, Page::IDC_LINE1_DOWN, Page::IDC_LINE2_UP,
    Page::IDC_LINE2_LEFT,  Page::IDC_LINE2_RIGHT, Page::IDC_LINE2_DOWN, 1164,               1165};
// IDC_ICONS belongs to the list that FillIcons makes at run time, not to the template.
// ShowControls still finds it, because Item falls back on GetDlgItem for such ids; the two
// previews in the colour list work the same way.
const std::initializer_list<int> kIconControls = {
    Page::IDC_SHOW_ICON,   Page::IDC_DEFAULT_ICON, Page::IDC_ICON_SIZE_LABEL, Page::IDC_ICON_SIZE,
    Page::IDC_ICON_SIZE_VALUE, Page::IDC_DEFAULT_SIZE, Page::IDC_ICON_TO_ALL, Page::IDC_ICON_GROUP,
    Page::IDC_ICON_UP,     Page::IDC_ICON_LEFT,    Page::IDC_ICON_RIGHT,      Page::IDC_ICON_DOWN,
    Page::IDC_ICONS};
const std::initializer_list<int> kColourControls = {
    Page::IDC_COLOUR_TO_ALL, Page::IDC_INACTIVE_PREVIEW, Page::IDC_ACTIVE_PREVIEW, Page::IDC_PREVIEW_GROUP,
    Page::IDC_ACTIVE,        Page::IDC_INACTIVE,         Page::IDC_ACTIVE_LABEL,   Page::IDC_INACTIVE_LABEL,
    Page::IDC_INVERSE};
// Kept apart from the colour controls because they show only when the current key has an alarm
// colour.
const std::initializer_list<int> kAlarmControls = {Page::IDC_ALARM, Page::IDC_ALARM_LABEL};
// ShowWorkingLegend keeps the selections of these lists in step with the legend, although ShowTab
// hides them on every tab.
const std::initializer_list<int> kHiddenLists = {Page::IDC_COLOUR_LIST, Page::IDC_INACTIVE_LEVEL,
                                                 Page::IDC_ACTIVE_LEVEL, Page::IDC_COLOUR_LABEL};
const std::initializer_list<int> kDefinitionControls = {Page::IDC_DEFINITION_GROUP, Page::IDC_FUNCTION,
                                                        Page::IDC_UNDO, Page::IDC_KEY_PREVIEW};
const std::initializer_list<int> kAux1Controls = {Page::IDC_AUX1_GROUP, Page::IDC_AUX1_IMAGE,
                                                  Page::IDC_AUX1_ACTIVE_LABEL, Page::IDC_AUX1_ACTIVE,
                                                  Page::IDC_AUX1_INACTIVE_LABEL, Page::IDC_AUX1_INACTIVE};
const std::initializer_list<int> kAux2Controls = {Page::IDC_AUX2_GROUP, Page::IDC_AUX2_IMAGE,
                                                  Page::IDC_AUX2_ACTIVE_LABEL, Page::IDC_AUX2_ACTIVE,
                                                  Page::IDC_AUX2_INACTIVE_LABEL, Page::IDC_AUX2_INACTIVE};
const std::initializer_list<int> kContrastControls = {
    Page::IDC_CONTRAST_GROUP, Page::IDC_CONTRAST,         Page::IDC_CONTRAST_MIN, Page::IDC_CONTRAST_MAX,
    Page::IDC_CONTRAST_VALUE, Page::IDC_RESTORE_CONTRAST, Page::IDC_PANEL_NOTE};

// The position arrows: field, step and range.
struct ArrowRule {
  int id;
  // A pointer to the member the arrow moves, which lets OnArrow serve all twelve buttons with one
  // piece of code.
  int PanelLCDDisplayObject::*field;
  int step, low, high;
};
// The limits belong to the allowed range. Y grows downwards, so Up steps by -1. Text lines stop at
// 0 on the left, while an icon may go 20 pixels beyond the left or top edge. Both arrows of a pair
// need the same range, or a value reached with one could lie outside the other's.
const ArrowRule kArrows[] = {
    {Page::IDC_LINE1_UP, &PanelLCDDisplayObject::line1Y, -1, -6, 24},
    {Page::IDC_LINE1_DOWN, &PanelLCDDisplayObject::line1Y, 1, -6, 24},
    {Page::IDC_LINE1_LEFT, &PanelLCDDisplayObject::line1X, -1, 0, 36},
    {Page::IDC_LINE1_RIGHT, &PanelLCDDisplayObject::line1X, 1, 0, 36},
    {Page::IDC_LINE2_UP, &PanelLCDDisplayObject::line2Y, -1, -6, 24},
    {Page::IDC_LINE2_DOWN, &PanelLCDDisplayObject::line2Y, 1, -6, 24},
    {Page::IDC_LINE2_LEFT, &PanelLCDDisplayObject::line2X, -1, 0, 36},
    {Page::IDC_LINE2_RIGHT, &PanelLCDDisplayObject::line2X, 1, 0, 36},
    {Page::IDC_ICON_UP, &PanelLCDDisplayObject::iconY, -1, -20, 24},
    {Page::IDC_ICON_DOWN, &PanelLCDDisplayObject::iconY, 1, -20, 24},
    {Page::IDC_ICON_LEFT, &PanelLCDDisplayObject::iconX, -1, -20, 36},
    {Page::IDC_ICON_RIGHT, &PanelLCDDisplayObject::iconX, 1, -20, 36},
};
const std::initializer_list<int> kTextArrows = {Page::IDC_LINE1_UP,   Page::IDC_LINE1_DOWN, Page::IDC_LINE1_LEFT,
                                                Page::IDC_LINE1_RIGHT, Page::IDC_LINE2_UP,  Page::IDC_LINE2_DOWN,
                                                Page::IDC_LINE2_LEFT, Page::IDC_LINE2_RIGHT};

// The brightness colour of an auxiliary key: pale to full green.
COLORREF BrightnessColour(int v) { return RGB((15 - v) * 15, 255, (15 - v) * 15); }

COLORREF LedColorRef(int nGreen, int nRed) {
  // LedColour returns red in the high byte and blue in the low one, while a COLORREF has them the
  // other way round. 0xFFBF00 therefore becomes RGB(255, 191, 0), which is stored as 0x00BFFF.
  const uint32_t rgb = PanelLCDDisplayObject::LedColour(nGreen, nRed);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

bool IsLevel(int n) { return n >= 0 && n <= 15; }

// A 32 x 32 icon of the document's icon list.
HICON MakeDocumentIcon(int nIndex) {
  std::vector<COLORREF> pixels;
  // No icon is made unless the document delivers exactly 32 * 32 = 1024 pixels, as the loop and
  // the bitmap sizes below assume.
  if (!GetEditorContext().GetIconPixels(nIndex, pixels) || pixels.size() != 32u * 32u) return nullptr;
  std::vector<BYTE> bgra(32u * 32u * 4u);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // A 32-bit bitmap wants its bytes in the order blue, green, red, alpha. Alpha is full for each
    // pixel, so the icon has no transparent parts.
    bgra[4 * i] = GetBValue(pixels[i]);
    bgra[4 * i + 1] = GetGValue(pixels[i]);
    bgra[4 * i + 2] = GetRValue(pixels[i]);
    bgra[4 * i + 3] = 0xFF;
  }
  CBitmap colour, mask;
  if (!colour.CreateBitmap(32, 32, 1, 32, nullptr) || !mask.CreateBitmap(32, 32, 1, 1, nullptr)) return nullptr;
  colour.SetBitmapBits(static_cast<DWORD>(bgra.size()), bgra.data());
  // A mask of zero bits lets the colour bitmap cover the whole square. One row of 32 one-bit
  // pixels takes 4 bytes, which makes 128 for the mask.
  std::vector<BYTE> none(32u * 4u, 0);
  mask.SetBitmapBits(static_cast<DWORD>(none.size()), none.data());
  ICONINFO info{TRUE, 0, 0, static_cast<HBITMAP>(mask.GetSafeHandle()), static_cast<HBITMAP>(colour.GetSafeHandle())};
  // The system copies both bitmaps into the icon, so the local ones may go when the function
  // returns. The icon handle passes to the caller.
  return ::CreateIconIndirect(&info);
}

}  // namespace

// ---------------------------------------------------------------- set-up

CEditXYPanelLCDEdit::CEditXYPanelLCDEdit(CEditXYLCDPanel* pSheet)
    : CPropertyPage(LcdDisplayTemplate()), m_pSheet(pSheet) {
  // The files must be in the resource table before FillLists loads the button icons and
  // MakeRuntimeControls loads the marker.
  lcdedit::RegisterResources();
  MapMessage(WM_KEY_CLICKED, &Page::OnKeyClicked);
  MapMessage(WM_LCD_COLOUR_CHOSEN, &Page::OnColourChosen);
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
  // The id is captured by value, here and for the arrows, because the handler runs long after the
  // loop variable is gone.
  for (int nId : {IDC_BOLD, IDC_ITALIC, IDC_UNDERLINE, IDC_OPAQUE})
    MapCommand(nId, [this, nId] { OnStyleBox(nId); });
  for (const ArrowRule& rule : kArrows) MapCommand(rule.id, [this, id = rule.id] { OnArrow(id); });
  MapCommand(IDC_CENTRE, &Page::OnCentreText);
  MapCommand(IDC_SHOW_TEXT, &Page::OnShowText);
  MapCommand(IDC_SHOW_ICON, &Page::OnShowIcon);
  MapCommand(IDC_DEFAULT_ICON, &Page::OnUseDefaultIcon);
  MapCommand(IDC_INVERSE, &Page::OnInverseImage);
  MapCommand(IDC_DEFAULT_TEXT, &Page::OnUseDefaultText);
  MapCommand(IDC_UNDO, &Page::OnUndo);
  MapCommand(IDC_RESTORE_CONTRAST, &Page::OnRestoreDefaultContrast);
  MapCommand(IDC_DEFAULT_SIZE, &Page::OnDefaultIconSize);
  MapCommand(IDC_TEXT_TO_ALL, &Page::OnApplyTextToAll);
  MapCommand(IDC_ICON_TO_ALL, &Page::OnApplyIconToAll);
  MapCommand(IDC_COLOUR_TO_ALL, &Page::OnApplyColourToAll);
  MapCommand(IDC_AUX1, [this] { OnAuxiliaryMode(IDC_AUX1); });
  MapCommand(IDC_AUX2, [this] { OnAuxiliaryMode(IDC_AUX2); });
  MapCommand(IDC_PANEL, [this] { OnAuxiliaryMode(IDC_PANEL); });
  MapControl(EN_CHANGE, IDC_LINE1, [this] { OnLineChanged(1); });
  MapControl(EN_CHANGE, IDC_LINE2, [this] { OnLineChanged(2); });
  MapControl(CBN_SELCHANGE, IDC_FONT, &Page::OnFontSelected);
  MapControl(CBN_SELCHANGE, IDC_FONT_SIZE, &Page::OnFontSizeSelected);
  MapControl(CBN_SELCHANGE, IDC_ICONS, &Page::OnIconSelected);
  MapControl(CBN_SELCHANGE, IDC_PAGES, &Page::OnPageSelected);
  MapNotify(TCN_SELCHANGE, IDC_TABS, [this](NMHDR*, LRESULT*) { OnTabChanged(); });
  // Every legend of the panel is drawn before the page first shows.
  m_pInitializer = std::make_unique<CNX_ButtonInitializer>();
}

CEditXYPanelLCDEdit::~CEditXYPanelLCDEdit() {
  // The run-time controls go while the page is whole.
  m_pickers.clear();
  m_keys.clear();
  m_markers.clear();
  // The handle was detached from its CBitmap in MakeRuntimeControls, so the page itself has to
  // delete it. The markers that show it are destroyed first.
  if (m_hMarker != nullptr) ::DeleteObject(m_hMarker);
}

CXYControlPanel& CEditXYPanelLCDEdit::Panel() const { return *m_pSheet->GetXYPanel(); }

// Null for an index outside the keys, -1 included. RenderKey, MakeCurrent and OnKeyClicked rely on
// this instead of checking the range themselves.
PanelLCDDisplayObject* CEditXYPanelLCDEdit::Legend(int i) const {
  if (i < 0 || i >= GetKeyCount()) return nullptr;
  return Panel().GetLCDLegends().GetLegend(i);
}

int CEditXYPanelLCDEdit::GetKeyCount() const {
  return std::clamp(Panel().GetLCDLegends().GetCount(), 0, kMaxKeys);
}

bool CEditXYPanelLCDEdit::IsSelected(int i) const { return i >= 0 && i < kMaxKeys && m_selected[i]; }

// Null until OnSetActive has made the keys, and for an index beyond them.
CLCDLegendButton* CEditXYPanelLCDEdit::GetKeyButton(int i) const {
  return i >= 0 && i < static_cast<int>(m_keys.size()) ? m_keys[static_cast<size_t>(i)].get() : nullptr;
}

CStatic* CEditXYPanelLCDEdit::GetMarker(int i) const {
  return i >= 0 && i < static_cast<int>(m_markers.size()) ? m_markers[static_cast<size_t>(i)].get() : nullptr;
}

CLCDLegendButton* CEditXYPanelLCDEdit::GetPreview(bool bActive) const {
  return bActive ? m_pActivePreview.get() : m_pInactivePreview.get();
}

BOOL CEditXYPanelLCDEdit::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (const DialogTemplate* pTemplate = GetTemplate())
    for (const DialogItem& item : pTemplate->items)
      if ((item.style & WS_VISIBLE) == 0)
        if (CWnd* pItem = GetDlgItem(item.id)) pItem->ShowWindow(SW_HIDE);
  // The order is fixed: ShowTab takes 0 as text, 1 as icon and 2 as colour.
  if (auto* pTabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS))) {
    pTabs->InsertItem(0, "Text");
    pTabs->InsertItem(1, "Icon");
    pTabs->InsertItem(2, "Color");
  }
  m_pFonts = std::make_unique<CPanelLCDFontComboBox>();
  m_pFonts->SubclassDlgItem(IDC_FONT, this);
  m_pFonts->FillFonts();
  m_pAux1 = std::make_unique<CPanelLCDColorButton>();
  m_pAux1->SubclassDlgItem(IDC_AUX1, this);
  m_pAux2 = std::make_unique<CPanelLCDColorButton>();
  m_pAux2->SubclassDlgItem(IDC_AUX2, this);
  for (int nId : {IDC_ACTIVE, IDC_INACTIVE, IDC_ALARM, IDC_AUX1_ACTIVE, IDC_AUX1_INACTIVE, IDC_AUX2_ACTIVE,
                  IDC_AUX2_INACTIVE}) {
    auto pPicker = std::make_unique<CPanelLCDColorPicker>();
    pPicker->SubclassDlgItem(nId, this);
    // The three colour pickers choose a green and a red level, the four brightness pickers a
    // single level. OnColourChosen accordingly reads row and column for the first kind and just
    // the row for the second.
    const bool bBrightness = nId != IDC_ACTIVE && nId != IDC_INACTIVE && nId != IDC_ALARM;
    pPicker->SetPopupType(bBrightness ? 1 : 0);
    m_pickers.push_back(std::move(pPicker));
  }
  m_pToolTips = std::make_unique<CToolTipCtrl>();
  if (m_pToolTips->Create(this)) {
    const struct {
      int id;
      const char* tip;
    } tips[] = {{IDC_OPAQUE, "Opaque Background For Text"},
                {IDC_BOLD, "Bold"},
                {IDC_UNDERLINE, "Underline"},
                {IDC_ITALIC, "Italic"}};
    for (const auto& tip : tips)
      if (CWnd* pItem = GetDlgItem(tip.id)) m_pToolTips->AddTool(pItem, tip.tip);
    // The arrows show a picture only: a reader hears what each moves.
    const struct {
      int id;
      const char* name;
    } arrows[] = {{IDC_LINE1_UP, "Line 1 Up"},       {IDC_LINE1_LEFT, "Line 1 Left"}, {IDC_LINE1_RIGHT, "Line 1 Right"},
                  {IDC_LINE1_DOWN, "Line 1 Down"},   {IDC_LINE2_UP, "Line 2 Up"},     {IDC_LINE2_LEFT, "Line 2 Left"},
                  {IDC_LINE2_RIGHT, "Line 2 Right"}, {IDC_LINE2_DOWN, "Line 2 Down"}, {IDC_ICON_UP, "Icon Up"},
                  {IDC_ICON_LEFT, "Icon Left"},      {IDC_ICON_RIGHT, "Icon Right"},  {IDC_ICON_DOWN, "Icon Down"}};
    for (const auto& arrow : arrows)
      if (CWnd* pItem = GetDlgItem(arrow.id)) SetAccessibleName(pItem, arrow.name);
    m_pToolTips->Activate(TRUE);
    m_pToolTips->SetDelayTime(TTDT_INITIAL, 200);
  }
  m_pParametricInfo = std::make_unique<CValidParametricInformation>();
  // KeyShowsAlarmColour looks up rule conditions here. If the file cannot be loaded, parametric
  // keys never get the alarm colour picker.
  m_pParametricInfo->Load(GetParametricInfoPath());
  // The template's controls, looked up once: the page has some 200
  // children and a search walks them all.
  if (const DialogTemplate* pTemplate = GetTemplate())
    for (const DialogItem& item : pTemplate->items)
      if (item.id != IDC_STATIC)
        if (CWnd* pItem = GetDlgItem(item.id)) m_items.emplace(item.id, pItem);
  m_bInitialised = true;
  return TRUE;
}


// Controls made at run time are left out of m_items on purpose: MakeRuntimeControls destroys and
// remakes them on each activation, and a stored pointer would then lead to a deleted window.
// GetDlgItem finds the present one.
CWnd* CEditXYPanelLCDEdit::Item(int nId) const {
  const auto it = m_items.find(nId);
  return it != m_items.end() ? it->second : GetDlgItem(nId);
}

void CEditXYPanelLCDEdit::SetItemText(int nId, LPCSTR lpszText) {
  if (CWnd* pItem = Item(nId)) pItem->SetWindowText(lpszText);
}

void CEditXYPanelLCDEdit::Check(int nId, bool bChecked) {
  if (auto* pButton = static_cast<CButton*>(Item(nId))) pButton->SetCheck(bChecked ? BST_CHECKED : BST_UNCHECKED);
}

bool CEditXYPanelLCDEdit::IsChecked(int nId) const {
  auto* pButton = static_cast<CButton*>(Item(nId));
  return pButton != nullptr && pButton->GetCheck() == BST_CHECKED;
}

// Runs on every activation, so each list is emptied first; otherwise its entries would double. The
// number lists start at 1, which makes the list index one less than the value: font size 12 is
// entry 11.
void CEditXYPanelLCDEdit::FillLists() {
  auto fill = [this](int nId, int nFirst, int nLast) {
    auto* pCombo = static_cast<CComboBox*>(Item(nId));
    if (pCombo == nullptr) return;
    pCombo->ResetContent();
    for (int i = nFirst; i <= nLast; ++i) {
      CString text;
      text.Format("%d", i);
      pCombo->AddString(text);
    }
  };
  if (auto* pColours = static_cast<CComboBox*>(Item(IDC_COLOUR_LIST))) {
    pColours->ResetContent();
    // The order matters, since ShowWorkingLegend selects 0 for green, 1 for red and 2 for amber.
    for (const char* name : {"Green", "Red", "Amber"}) pColours->AddString(name);
  }
  fill(IDC_INACTIVE_LEVEL, 1, 15);
  fill(IDC_ACTIVE_LEVEL, 1, 15);
  fill(IDC_FONT_SIZE, 1, 50);
  const struct {
    int id;
    UINT icon;
  } icons[] = {{IDC_ITALIC, lcdedit::kItalicIcon},     {IDC_UNDERLINE, lcdedit::kUnderlineIcon},
               {IDC_BOLD, lcdedit::kBoldIcon},         {IDC_LINE1_UP, lcdedit::kUpIcon},
               {IDC_LINE2_UP, lcdedit::kUpIcon},       {IDC_ICON_UP, lcdedit::kUpIcon},
               {IDC_LINE1_DOWN, lcdedit::kDownIcon},   {IDC_LINE2_DOWN, lcdedit::kDownIcon},
               {IDC_ICON_DOWN, lcdedit::kDownIcon},    {IDC_LINE1_LEFT, lcdedit::kLeftIcon},
               {IDC_LINE2_LEFT, lcdedit::kLeftIcon},   {IDC_ICON_LEFT, lcdedit::kLeftIcon},
               {IDC_LINE1_RIGHT, lcdedit::kRightIcon}, {IDC_LINE2_RIGHT, lcdedit::kRightIcon},
               {IDC_ICON_RIGHT, lcdedit::kRightIcon}};
  for (const auto& icon : icons)
    if (auto* pButton = static_cast<CButton*>(Item(icon.id)))
      pButton->SetIcon(::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(icon.icon)));
  for (int nId : {IDC_LINE1, IDC_LINE2})
    if (auto* pEdit = static_cast<CEdit*>(Item(nId))) pEdit->LimitText(8);
  if (auto* pSize = static_cast<CSliderCtrl*>(Item(IDC_ICON_SIZE))) {
    // In the percentage shown beside the slider, 16 is 25% and 48 is 185%, with 5% for each step.
    pSize->SetRange(16, 48);
    pSize->SetTicFreq(1);
  }
  if (auto* pContrast = static_cast<CSliderCtrl*>(Item(IDC_CONTRAST))) {
    // Positions 0 to 31 are shown to the user as 1 to 32.
    pContrast->SetRange(0, 31);
    pContrast->SetTicFreq(1);
  }
}

void CEditXYPanelLCDEdit::FillIcons() {
  m_pIcons = std::make_unique<CIconCombo>();
  CRect place(0, 0, 90, 175);
  if (CWnd* pPlace = Item(IDC_ICON_PLACE)) {
    pPlace->GetWindowRect(&place);
    ScreenToClient(&place);
    pPlace->ShowWindow(SW_HIDE);
    // The placeholder gives just the corner. The height of 175 is for the opened list, as usual
    // for a drop-down combo box.
    place.right = place.left + 90;
    place.bottom = place.top + 175;
  }
  m_pIcons->Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, place, this, IDC_ICONS);
  if (CFont* pFont = GetFont()) m_pIcons->SetFont(pFont);
  const int nIcons = GetEditorContext().GetIconCount();
  // Icons go in by document order, because OnIconSelected uses the list index directly as the
  // legend's icon index. Leaving one out would shift those after it.
  for (int i = 0; i < nIcons && i < CIconCombo::kMaxIcons; ++i) m_pIcons->AddIcon(MakeDocumentIcon(i));
  if (m_pIcons->GetCount() > 0) m_pIcons->SetCurSel(0);
}

// Every activation makes the keys, markers, icon list and previews again:
// the panel's key count may have changed with its style.
void CEditXYPanelLCDEdit::MakeRuntimeControls() {
  m_keys.clear();
  m_markers.clear();
  // The tool tip control refers to the preview's window, so the tool has to be taken off while
  // that window still exists.
  if (m_pToolTips && m_pKeyPreview) m_pToolTips->DelTool(m_pKeyPreview.get());
  m_pKeyPreviewFonts.reset();
  m_pKeyPreview.reset();
  m_pInactivePreview.reset();
  m_pActivePreview.reset();
  m_pIcons.reset();
  FillIcons();
  // Turns a hidden placeholder from the template into the rectangle of a run-time control: the
  // corner comes from the placeholder, the size in pixels from the caller. A missing placeholder
  // leaves the control at 0, 0.
  auto placed = [this](int nId, int cx, int cy) {
    CRect rc(0, 0, cx, cy);
    if (CWnd* pPlace = Item(nId)) {
      pPlace->GetWindowRect(&rc);
      ScreenToClient(&rc);
      rc.right = rc.left + cx;
      rc.bottom = rc.top + cy;
    }
    return rc;
  };
  m_pInactivePreview = std::make_unique<CLCDLegendButton>();
  m_pInactivePreview->Create(WS_CHILD, placed(IDC_INACTIVE_PLACE, 44, 32), this, IDC_INACTIVE_PREVIEW);
  m_pActivePreview = std::make_unique<CLCDLegendButton>();
  m_pActivePreview->Create(WS_CHILD, placed(IDC_ACTIVE_PLACE, 44, 32), this, IDC_ACTIVE_PREVIEW);
  // Pictures of the key: a reader hears which.
  SetAccessibleName(m_pInactivePreview.get(), "Inactive Preview");
  SetAccessibleName(m_pActivePreview.get(), "Active Preview");
  m_pKeyPreview = std::make_unique<CCustomButton>();
  m_pKeyPreview->Create(nullptr, "1", WS_CHILD, placed(IDC_KEY_PLACE, 50, 50), this, IDC_KEY_PREVIEW);
  m_pKeyPreview->SetWrapAtBlank(TRUE);
  m_pKeyPreview->SetCheck(TRUE);
  // The key as the panel shows it: in the engine's hard-panel font, its
  // function in the tool tip.
  if (m_pToolTips) m_pToolTips->AddTool(m_pKeyPreview.get(), "");
  // Loaded once and kept for later activations. Detach takes the handle out of the local CBitmap,
  // whose destructor would otherwise delete the bitmap the markers show.
  if (m_hMarker == nullptr) {
    CBitmap marker;
    if (marker.LoadBitmap(lcdedit::kMarkerBitmap)) m_hMarker = static_cast<HBITMAP>(marker.Detach());
  }
  const int n = GetKeyCount();
  // The markers first: each frame lies under its key, 3 pixels around it.
  for (int i = 0; i < n; ++i) {
    auto pMarker = std::make_unique<CStatic>();
    // The ids follow the key count: 16 keys give their markers 617 to 632. Reach a marker through
    // GetMarker and not through a fixed id.
    pMarker->Create("", WS_CHILD | SS_BITMAP, CRect(0, 0, 53, 41), this, static_cast<UINT>(n + 601 + i));
    if (m_hMarker != nullptr) pMarker->SetBitmap(m_hMarker);
    m_markers.push_back(std::move(pMarker));
  }
  for (int i = 0; i < n; ++i) {
    auto pKey = std::make_unique<CLCDLegendButton>();
    // OnCommand subtracts IDC_FIRST_KEY again to get the key's index, so the ids must run without
    // gaps in key order.
    pKey->Create(WS_CHILD | WS_TABSTOP, CRect(0, 0, 46, 34), this, static_cast<UINT>(IDC_FIRST_KEY + i));
    // The key shows its legend as a picture: a reader hears its number.
    CString name;
    name.Format("Key %d", i + 1);
    SetAccessibleName(pKey.get(), name);
    m_keys.push_back(std::move(pKey));
  }
}

void CEditXYPanelLCDEdit::LayOutKeyPicture() {
  const int n = GetKeyCount();
  if (CWnd* pGroup = Item(IDC_PICTURE)) {
    // Two rows of 16 keys make the box 2 * 37 + 40 = 114 pixels high.
    pGroup->MoveWindow(0, 15, 796, (n / 16) * 37 + 40);
    pGroup->SetWindowText(CControlPanel::GetPanelModelNameOf(Panel().GetPanelModel()));
  }
  for (int i = 0; i < n; ++i) {
    // Sixteen keys to a row, 49 pixels apart, with 37 pixels between rows. Index 17 is the second
    // key of the second row: x = 8 + 49 = 57 and y = 45 + 37 = 82, with its marker at 54, 79.
    const int x = 8 + (i % 16) * 49, y = 45 + (i / 16) * 37;
    if (CStatic* pMarker = GetMarker(i)) {
      pMarker->MoveWindow(x - 3, y - 3, 46 + 7, 34 + 7);
      pMarker->ShowWindow(SW_HIDE);
    }
    if (CLCDLegendButton* pKey = GetKeyButton(i)) {
      pKey->MoveWindow(x, y, 46, 34);
      pKey->ShowWindow(SW_SHOW);
    }
  }
}

void CEditXYPanelLCDEdit::ColourAuxiliaryKeys() {
  // The buttons show the active brightness as a shade of green, from RGB(225, 255, 225) at level 0
  // to RGB(0, 255, 0) at level 15. The background levels do not appear here.
  const PanelLCDDisplayContainer& legends = Panel().GetLCDLegends();
  if (m_pAux1) m_pAux1->SetColour(RGB(0, 0, 0), BrightnessColour(legends.aux1Brightness));
  if (m_pAux2) m_pAux2->SetColour(RGB(0, 0, 0), BrightnessColour(legends.aux2Brightness));
}

// Rebuilds the whole page each time, since other pages may have changed the model, the keys or the
// number of LCD pages. The order counts: first the legends, then lists and run-time controls, then
// the drawing, and at the end the choice of the current key, whose legend fills the controls.
BOOL CEditXYPanelLCDEdit::OnSetActive() {
  const BOOL bResult = CPropertyPage::OnSetActive();
  CXYControlPanel& panel = Panel();
  PanelLCDDisplayContainer& legends = panel.GetLCDLegends();
  // Must come before RenderAllKeys, so that the drawn legends follow the keys as the other pages
  // left them.
  legends.RefreshFromPanel(panel);
  ColourAuxiliaryKeys();
  m_pInitializer = std::make_unique<CNX_ButtonInitializer>();
  m_pInitializer->SetColorTable(PanelEditorButtonColors());
  FillLists();
  MakeRuntimeControls();
  RenderAllKeys();
  if (auto* pContrast = static_cast<CSliderCtrl*>(Item(IDC_CONTRAST))) pContrast->SetPos(legends.contrast);
  CString value;
  value.Format("%d", legends.contrast + 1);
  SetItemText(IDC_CONTRAST_VALUE, value);
  const struct {
    int id, level;
  } brightness[] = {{IDC_AUX1_ACTIVE, legends.aux1Brightness},
                    {IDC_AUX2_ACTIVE, legends.aux2Brightness},
                    {IDC_AUX1_INACTIVE, legends.aux1Background},
                    {IDC_AUX2_INACTIVE, legends.aux2Background}};
  for (const auto& b : brightness)
    if (auto* pPicker = dynamic_cast<CPanelLCDColorPicker*>(Item(b.id)))
      pPicker->SetColour(BrightnessColour(b.level));
  if (auto* pTabs = static_cast<CTabCtrl*>(Item(IDC_TABS))) pTabs->SetCurSel(0);
  // Of the text, icon and colour controls, just the text ones stay visible. This has to follow
  // MakeRuntimeControls, because the new icon list and previews are among the controls it shows or
  // hides.
  ShowTab(0);
  LayOutKeyPicture();
  ShowAuxiliaryControls(0);
  ShowControls({IDC_AUX1, IDC_AUX2, IDC_AUX_GROUP}, true);
  ShowEditing(true);
  FillPageSelector();
  m_bCtrl = m_bShift = false;
  if (GetKeyCount() > 0) {
    // MakeCurrent fills the working copy that ShowWorkingLegend reads below. A panel without LCD
    // keys gets -1 instead, and the key commands then return at their first test.
    MakeCurrent(0);
    SelectOnly(0);
    m_nAnchor = 0;
  } else {
    m_nCurrent = m_nAnchor = -1;
    ClearSelection();
  }
  ShowWorkingLegend();
  for (int nId : {IDC_INACTIVE, IDC_ACTIVE, IDC_ALARM})
    if (auto* pPicker = dynamic_cast<CPanelLCDColorPicker*>(Item(nId))) pPicker->SetPopupType(0);
  m_pSheet->SetActivePageIndex();
  return bResult;
}

BOOL CEditXYPanelLCDEdit::OnKillActive() { return CPropertyPage::OnKillActive(); }

BOOL CEditXYPanelLCDEdit::OnApply() {
  // Edits live in the panel's keys and legends until they are stored in their LCD page. Without
  // this call, the changes to the page on screen would not reach the page list.
  m_pSheet->CommitLcdPages();
  return CPropertyPage::OnApply();
}

void CEditXYPanelLCDEdit::OnCancel() { CPropertyPage::OnCancel(); }

// Page indexes count from 0 and the list shows them from 1, so the selected entry is directly the
// index of the current page. Without pages, the current page becomes -1 and the selector
// disappears.
void CEditXYPanelLCDEdit::FillPageSelector() {
  auto* pPages = static_cast<CComboBox*>(Item(IDC_PAGES));
  if (pPages == nullptr) return;
  pPages->ResetContent();
  const int nPages = m_pSheet->GetLcdPageCount();
  if (nPages == 0) {
    m_pSheet->SetCurrentLcdPage(-1);
    ShowControls({IDC_PAGES, IDC_PAGE_GROUP, IDC_PAGE_OF}, false);
    return;
  }
  ShowControls({IDC_PAGES, IDC_PAGE_GROUP, IDC_PAGE_OF}, true);
  for (int i = 1; i <= nPages; ++i) {
    CString text;
    text.Format("%d", i);
    pPages->AddString(text);
  }
  CString of;
  of.Format(" of %d", nPages);
  SetItemText(IDC_PAGE_OF, of);
  pPages->SetCurSel(m_pSheet->GetCurrentLcdPage());
}

// ---------------------------------------------------------------- drawing

void CEditXYPanelLCDEdit::RenderKey(int i) {
  PanelLCDDisplayObject* pLegend = Legend(i);
  CLCDLegendButton* pKey = GetKeyButton(i);
  if (pLegend == nullptr || pKey == nullptr) return;
  // The legend's bitmap exists only for this one drawing: create, compose, hand to the button,
  // delete. Composing needs the panel as well as the legend, so a change to either calls for a new
  // RenderKey.
  pLegend->CreateInactivePreviewBitmap();
  pLegend->ComposeInactivePreview(Panel());
  pKey->SetPicture(pLegend->GetInactivePreviewBitmap());
  pLegend->DeleteInactivePreviewBitmap();
}

void CEditXYPanelLCDEdit::RenderAllKeys() {
  for (int i = 0; i < GetKeyCount(); ++i) RenderKey(i);
}

void CEditXYPanelLCDEdit::UpdatePreview() {
  // Draws the working copy, not the legend stored in the panel. A command that has changed
  // m_working must come through here before the two pictures on the colour tab show it.
  m_working.CreateInactivePreviewBitmap();
  m_working.CreateActivePreviewBitmap();
  m_working.ComposeInactivePreview(Panel());
  m_working.ComposeActivePreview(Panel());
  if (m_pInactivePreview) m_pInactivePreview->SetPicture(m_working.GetInactivePreviewBitmap());
  if (m_pActivePreview) m_pActivePreview->SetPicture(m_working.GetActivePreviewBitmap());
  m_working.DeleteInactivePreviewBitmap();
  m_working.DeleteActivePreviewBitmap();
}

// ---------------------------------------------------------------- showing

void CEditXYPanelLCDEdit::ShowControls(std::initializer_list<int> ids, bool bShow) {
  // An id without a control is passed over, so the lists may name run-time controls that do not
  // exist yet.
  for (int nId : ids)
    if (CWnd* pItem = Item(nId)) pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CEditXYPanelLCDEdit::ShowTab(int nTab) {
  // Also catches the -1 a tab control reports when it has no selection.
  if (nTab < 0 || nTab > 2) return;
  m_nTab = nTab;
  ShowControls(kTextControls, nTab == 0);
  ShowControls(kIconControls, nTab == 1);
  ShowControls(kColourControls, nTab == 2);
  // Hidden first on any tab; ShowAlarmPicker then brings the picker back on the colour tab if the
  // current key has an alarm colour.
  ShowControls(kAlarmControls, false);
  if (nTab == 2) ShowAlarmPicker();
  ShowControls({IDC_GROUP_ALL}, true);
  ShowControls(kHiddenLists, false);
}

void CEditXYPanelLCDEdit::ShowEditing(bool bShow) {
  ShowControls({IDC_TABS, IDC_GROUP_ALL}, bShow);
  ShowControls(kDefinitionControls, bShow);
  if (bShow) {
    // m_nTab still holds the tab last shown, so ending an auxiliary mode returns to it unless the
    // caller chooses another.
    ShowTab(m_nTab);
    return;
  }
  ShowControls(kTextControls, false);
  ShowControls(kIconControls, false);
  ShowControls(kColourControls, false);
  ShowControls(kAlarmControls, false);
}

// nMode: 0 none, else the button of the mode.
void CEditXYPanelLCDEdit::ShowAuxiliaryControls(int nMode) {
  ShowControls(kAux1Controls, nMode == IDC_AUX1);
  ShowControls(kAux2Controls, nMode == IDC_AUX2);
  ShowControls(kContrastControls, nMode == IDC_PANEL);
}

// Alarm keys, and parametric keys whose rule set blinks, have an alarm
// colour.
bool CEditXYPanelLCDEdit::KeyShowsAlarmColour() const {
  const PanelLCDDisplayObject* pLegend = Current();
  if (pLegend == nullptr) return false;
  // The function comes from the panel at the legend's bank and index, because a legend itself does
  // not say what its key does.
  const ButtonFunctionTriple t = Panel().GetButtonFunction(pLegend->bank, pLegend->index);
  if (t.code >= kAlarmFirst && t.code <= kAlarmLast) return true;
  if (t.code != kParametric || !m_pParametricInfo || !m_pParametricInfo->IsLoaded()) return false;
  const CNX_Parametric* pRules = Panel().GetParametricManager()->FindParametric(t.arg1);
  if (pRules == nullptr) return false;
  for (POSITION pos = pRules->GetHeadPosition(); pos != nullptr;) {
    const CNX_ParametricInfo* pRule = pRules->GetNextRule(pos);
    int nType = -1;
    // One rule whose condition has operator type 2 is enough for the whole set.
    if (pRule != nullptr && m_pParametricInfo->FindNumOperator(pRule->GetCondition(), nType) && nType == 2) return true;
  }
  return false;
}

void CEditXYPanelLCDEdit::ShowAlarmPicker() {
  // The test for a visible tab control keeps the picker away in the auxiliary modes, where m_nTab
  // may still be 2 while the tabs are hidden.
  ShowControls(kAlarmControls, m_nTab == 2 && KeyShowsAlarmColour() && Item(IDC_TABS)->IsWindowVisible());
}

// Size and style need a named font, since the built-in one has none of its own, and the arrows
// need text that is not centred. The multi-selection test comes last because it must overrule the
// enabling of the two lines further up.
void CEditXYPanelLCDEdit::EnableTextControls() {
  const bool bShow = m_working.showText != 0;
  const bool bOwnFont = m_working.fontName != CPanelLCDFontComboBox::kDefaultFont;
  for (int nId : {IDC_OPAQUE, IDC_CENTRE, IDC_DEFAULT_TEXT, IDC_FONT, IDC_LINE1, IDC_LINE2})
    if (CWnd* p = Item(nId)) p->EnableWindow(bShow);
  for (int nId : {IDC_FONT_SIZE, IDC_BOLD, IDC_ITALIC, IDC_UNDERLINE})
    if (CWnd* p = Item(nId)) p->EnableWindow(bShow && bOwnFont);
  for (int nId : kTextArrows)
    if (CWnd* p = Item(nId)) p->EnableWindow(bShow && !m_working.centre);
  // A key click with Ctrl or Shift leaves the lines to the current key.
  if (IsMulti())
    for (int nId : {IDC_LINE1, IDC_LINE2})
      if (CWnd* p = Item(nId)) p->EnableWindow(FALSE);
}

// The default icon greys only the icon list. Size and position can still be changed, as they apply
// to whichever icon the legend shows.
void CEditXYPanelLCDEdit::EnableIconControls() {
  const bool bShow = m_working.showIcon != 0;
  if (m_pIcons) m_pIcons->EnableWindow(bShow && !m_working.useDefaultIcon);
  for (int nId : {IDC_ICON_SIZE, IDC_ICON_SIZE_VALUE, IDC_ICON_SIZE_LABEL, IDC_DEFAULT_SIZE, IDC_ICON_UP, IDC_ICON_LEFT,
                  IDC_ICON_RIGHT, IDC_ICON_DOWN, IDC_ICON_PLACE, IDC_DEFAULT_ICON})
    if (CWnd* p = Item(nId)) p->EnableWindow(bShow);
}

void CEditXYPanelLCDEdit::ShowWorkingLegend() {
  // Writing the line edits below sends the same change messages as typing. While this flag is set,
  // OnLineChanged ignores them; without it, the program's own text would go back into the legend
  // as user input.
  m_bShowing = true;
  const PanelLCDDisplayObject& w = m_working;
  auto select = [this](int nId, int nIndex) {
    if (auto* pCombo = static_cast<CComboBox*>(Item(nId))) pCombo->SetCurSel(nIndex);
  };
  // Both components above 0 select amber, red alone selects red, and the rest, including a dark
  // legend, select green.
  select(IDC_COLOUR_LIST, w.activeGreen > 0 && w.activeRed > 0 ? 2 : w.activeGreen == 0 && w.activeRed > 0 ? 1 : 0);
  // The stronger component sets the level, less one for the list index: green 15 with red 7
  // selects entry 14. Level 0 has no entry and falls back on the first.
  select(IDC_ACTIVE_LEVEL, std::max(0, std::max(w.activeGreen, w.activeRed) - 1));
  select(IDC_INACTIVE_LEVEL, std::max(0, std::max(w.inactiveGreen, w.inactiveRed) - 1));
  const struct {
    int id, green, red;
  } pickers[] = {{IDC_ACTIVE, w.activeGreen, w.activeRed},
                 {IDC_INACTIVE, w.inactiveGreen, w.inactiveRed},
                 {IDC_ALARM, w.alarmGreen, w.alarmRed}};
  for (const auto& p : pickers)
    if (auto* pPicker = dynamic_cast<CPanelLCDColorPicker*>(Item(p.id))) {
      pPicker->SetColour(LedColorRef(p.green, p.red));
      // Green is the row and red the column, the same order in which OnColourChosen reads a choice
      // back.
      pPicker->SetChosenCell(p.green, p.red);
    }
  ShowControls(kAlarmControls, false);
  if (m_nTab == 2) ShowAlarmPicker();
  Check(IDC_INVERSE, w.inverseImage);
  // A size outside the list (none, or -1 read back as 65535) selects none.
  select(IDC_FONT_SIZE, w.fontSize >= 1 && w.fontSize <= 50 ? w.fontSize - 1 : -1);
  Check(IDC_BOLD, w.bold);
  Check(IDC_ITALIC, w.italic);
  Check(IDC_UNDERLINE, w.underline);
  Check(IDC_OPAQUE, w.opaque);
  Check(IDC_CENTRE, w.centre);
  Check(IDC_DEFAULT_TEXT, w.useDefaultText);
  for (int nId : {IDC_LINE1, IDC_LINE2})
    if (auto* pEdit = static_cast<CEdit*>(Item(nId))) pEdit->SetReadOnly(w.useDefaultText != 0);
  Check(IDC_DEFAULT_ICON, w.useDefaultIcon);
  Check(IDC_SHOW_TEXT, w.showText);
  EnableTextControls();
  // An icon index beyond the list, or a negative one, shows an empty selection; the legend's value
  // stays as it is.
  if (m_pIcons) m_pIcons->SetCurSel(w.iconIndex >= 0 && w.iconIndex < m_pIcons->GetIconCount() ? w.iconIndex : -1);
  Check(IDC_SHOW_ICON, w.showIcon);
  EnableIconControls();
  SetItemText(IDC_LINE1, w.line1);
  SetItemText(IDC_LINE2, w.line2);
  if (auto* pSize = static_cast<CSliderCtrl*>(Item(IDC_ICON_SIZE))) pSize->SetPos(w.iconSize);
  CString percent;
  // Each step is 5 percent: size 24 reads 65% and size 48 reads 185%. OnHScroll and
  // OnDefaultIconSize use the same formula, and the three must agree.
  percent.Format("%d%%", 5 * w.iconSize - 55);
  SetItemText(IDC_ICON_SIZE_VALUE, percent);
  if (m_pFonts) {
    const int nFont = m_pFonts->FindStringExact(-1, w.fontName);
    // A font missing from the list shows as the first entry, while the legend keeps its font name.
    m_pFonts->SetCurSel(nFont >= 0 ? nFont : 0);
  }
  // The key's number, then its caption and colours.
  if (m_pKeyPreview && Current() != nullptr) {
    CString number;
    number.Format("%d", Current()->index + 1);
    m_pKeyPreview->SetText(number);
    // Read from the panel each time, so the preview shows the key's present function, whatever the
    // legend's text says.
    const ButtonFunctionTriple t = Panel().GetButtonFunction(Current()->bank, Current()->index);
    m_pInitializer->InitButton(m_pKeyPreview.get(), t.code, t.arg1, t.arg2);
    if (m_pToolTips) {
      CString tip;
      CNX_ButtonDefinition(t.code, t.arg1, t.arg2).GetDisplayText(tip);
      m_pToolTips->UpdateTipText(tip, m_pKeyPreview.get());
    }
    m_pSheet->ShowKeyReferenceName(m_pKeyPreview.get(), CNX_ButtonDefinition(t.code, t.arg1, t.arg2));
    SetItemText(IDC_FUNCTION, CNX_ButtonDefinition::FunctionName(t.code));
    // The hard-panel font sized for the caption the key now shows.
    m_pKeyPreviewFonts = KeyButtonRow::MakeFonts({m_pKeyPreview.get()});
    m_pKeyPreview->Invalidate();
  }
  UpdatePreview();
  m_bShowing = false;
}

// ---------------------------------------------------------------- selection

void CEditXYPanelLCDEdit::SetMarker(int i, bool bShown) {
  // The flag is the selection and the frame just its picture, so both are set here together. The
  // flag changes even when no marker window exists.
  if (i >= 0 && i < kMaxKeys) m_selected[i] = bShown;
  if (CStatic* pMarker = GetMarker(i)) pMarker->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
}

void CEditXYPanelLCDEdit::ClearSelection() {
  // Runs over all 64 flags and not over the key count, which also clears flags left by a model
  // with more keys.
  for (int i = 0; i < kMaxKeys; ++i) SetMarker(i, false);
}

void CEditXYPanelLCDEdit::SelectOnly(int i) {
  ClearSelection();
  SetMarker(i, true);
}

// The undo copy is taken here and at no later edit, so Undo goes back to the legend as it was when
// the key became current. An index without a legend becomes current but leaves both copies alone.
void CEditXYPanelLCDEdit::MakeCurrent(int i) {
  m_nCurrent = i;
  if (const PanelLCDDisplayObject* pLegend = Legend(i)) {
    m_working = *pLegend;
    m_undo = *pLegend;
  }
}

BOOL CEditXYPanelLCDEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  const int nKey = nId - IDC_FIRST_KEY;
  // The handle is compared as well as the id, so a command with a matching number from another
  // source goes on to the base class.
  if (nCode == BN_CLICKED && nKey >= 0 && nKey < static_cast<int>(m_keys.size()) &&
      static_cast<HWND>(lParam) == m_keys[static_cast<size_t>(nKey)]->m_hWnd) {
    // The modifiers of the click, before the posted message runs.
    m_bClickCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    m_bClickShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Posted, so that the button finishes handling its click before the selection changes.
    PostMessage(WM_KEY_CLICKED, static_cast<WPARAM>(nKey), 0);
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CEditXYPanelLCDEdit::OnKeyClicked(WPARAM wParam, LPARAM) {
  const int i = static_cast<int>(wParam);
  // The message was posted, and by the time it arrives the key may no longer exist.
  if (Legend(i) == nullptr) return 0;
  ShowAuxiliaryControls(0);
  // The modifiers are those held at the click, not those held now.
  m_bCtrl = m_bClickCtrl;
  m_bShift = m_bClickShift;
  // No key is current after an auxiliary mode. The first click then brings the tabs back and makes
  // the key current even with Ctrl or Shift held, so the tabs have a legend to show.
  if (m_nCurrent < 0) {
    MakeCurrent(i);
    ShowEditing(true);
    if (auto* pTabs = static_cast<CTabCtrl*>(Item(IDC_TABS))) pTabs->SetCurSel(0);
    ShowTab(0);
  }
  if (m_nAnchor < 0) m_nAnchor = i;
  if (m_bShift) {
    const int first = std::min(m_nAnchor, i), last = std::max(m_nAnchor, i);
    // The range runs from the key clicked last to this one. If part of it is unselected, the whole
    // range becomes selected; if all of it is selected, just the clicked key stays. After a click
    // on key 2, a Shift click on 5 selects 2 to 5, and another on 2 leaves 2 alone.
    bool bAll = true;
    for (int k = first; k <= last; ++k) bAll = bAll && m_selected[k];
    for (int k = first; k <= last; ++k) SetMarker(k, !bAll || k == i);
  } else if (m_bCtrl) {
    // Ctrl toggles this key only. The current key stays current, even if its own selection is the
    // one taken away.
    SetMarker(i, !m_selected[i]);
  } else {
    SelectOnly(i);
    // Only a plain click changes the current key once there is one, so a multi-selection is edited
    // with the values of the key clicked before it.
    MakeCurrent(i);
  }
  // The line edits follow "Show Text" and go grey with a multi-selection.
  ShowWorkingLegend();
  // m_undo holds one legend and could not restore several keys.
  if (CWnd* pUndo = Item(IDC_UNDO)) pUndo->EnableWindow(!IsMulti());
  m_nAnchor = i;
  return 0;
}

// ---------------------------------------------------------------- rules

void CEditXYPanelLCDEdit::ForSelected(const std::function<void(PanelLCDDisplayObject&)>& set) {
  for (int i = 0; i < GetKeyCount(); ++i) {
    if (!m_selected[i]) continue;
    if (PanelLCDDisplayObject* pLegend = Legend(i)) {
      set(*pLegend);
      RenderKey(i);
    }
  }
}

// Changes the current key in any case and then, with a multi-selection, the selected keys too. A
// current key that was taken out of the selection with Ctrl still follows.
void CEditXYPanelLCDEdit::RuleA(const std::function<void(PanelLCDDisplayObject&)>& set) {
  set(m_working);
  if (PanelLCDDisplayObject* pCurrent = Current()) {
    set(*pCurrent);
    RenderKey(m_nCurrent);
  }
  UpdatePreview();
  // A selected current key is set a second time here, so the function passed in must assign a
  // value and not step one.
  if (IsMulti()) ForSelected(set);
}

// With a multi-selection only the selected keys change: a current key that is not among them keeps
// its legend, while the working copy and previews show the new value. Passing false for bPreview
// skips the previews but still sets the keys.
void CEditXYPanelLCDEdit::RuleB(const std::function<void(PanelLCDDisplayObject&)>& set, bool bPreview) {
  set(m_working);
  if (bPreview) UpdatePreview();
  if (IsMulti()) {
    ForSelected(set);
  } else if (PanelLCDDisplayObject* pCurrent = Current()) {
    set(*pCurrent);
    RenderKey(m_nCurrent);
  }
}

// ---------------------------------------------------------------- commands

void CEditXYPanelLCDEdit::OnStyleBox(int nId) {
  if (Current() == nullptr) return;
  const int v = IsChecked(nId) ? 1 : 0;
  // Returns a reference, so that one function can write whichever of the four fields belongs to
  // the box. An id other than the first three means the opaque background.
  auto field = [nId](PanelLCDDisplayObject& l) -> int& {
    switch (nId) {
      case IDC_BOLD: return l.bold;
      case IDC_ITALIC: return l.italic;
      case IDC_UNDERLINE: return l.underline;
      default: return l.opaque;
    }
  };
  const auto set = [&](PanelLCDDisplayObject& l) { field(l) = v; };
  // The opaque background follows RuleB and leaves an unselected current key alone; the other
  // three boxes follow RuleA.
  if (nId == IDC_OPAQUE) RuleB(set);
  else RuleA(set);
}

void CEditXYPanelLCDEdit::OnArrow(int nId) {
  if (Current() == nullptr) return;
  for (const ArrowRule& rule : kArrows) {
    if (rule.id != nId) continue;
    const int before = m_working.*rule.field;
    const int after = before + rule.step;
    // A step beyond the limits keeps the old value: 36 plus 1 for a line's X stays 36, and the
    // previews are not redrawn.
    const int value = after >= rule.low && after <= rule.high ? after : before;
    // With a multi-selection the selected keys all take the current key's resulting position; they
    // are not moved by one step each. Keys that stood in different places line up.
    RuleB([&](PanelLCDDisplayObject& l) { l.*rule.field = value; }, value != before);
    return;
  }
}

void CEditXYPanelLCDEdit::OnCentreText() {
  if (Current() == nullptr) return;
  const int v = IsChecked(IDC_CENTRE) ? 1 : 0;
  RuleA([v](PanelLCDDisplayObject& l) { l.centre = v; });
  // Centred text ignores the arrows, so they turn grey or come back at once.
  EnableTextControls();
}

void CEditXYPanelLCDEdit::OnShowText() {
  if (Current() == nullptr) return;
  const int v = IsChecked(IDC_SHOW_TEXT) ? 1 : 0;
  RuleA([v](PanelLCDDisplayObject& l) { l.showText = v; });
  EnableTextControls();
}

void CEditXYPanelLCDEdit::OnShowIcon() {
  if (Current() == nullptr) return;
  const int v = IsChecked(IDC_SHOW_ICON) ? 1 : 0;
  RuleA([v](PanelLCDDisplayObject& l) { l.showIcon = v; });
  EnableIconControls();
}

void CEditXYPanelLCDEdit::OnUseDefaultIcon() {
  if (Current() == nullptr) return;
  const bool bSet = IsChecked(IDC_DEFAULT_ICON);
  CXYControlPanel& panel = Panel();
  // Taking the tick away leaves the icon last used, which the user can then replace from the list.
  RuleA([&](PanelLCDDisplayObject& l) {
    l.useDefaultIcon = bSet ? 1 : 0;
    // Each legend takes the icon of its own key's source or destination.
    if (bSet) l.iconIndex = PanelLCDDisplayObject::DefaultIcon(panel, panel.GetButtonFunction(l.bank, l.index));
  });
  if (m_pIcons) {
    if (bSet)
      m_pIcons->SetCurSel(m_working.iconIndex >= 0 && m_working.iconIndex < m_pIcons->GetIconCount() ? m_working.iconIndex
                                                                                                      : -1);
    // The list opens only for a legend that shows an icon of its own, the same condition as in
    // EnableIconControls.
    m_pIcons->EnableWindow(!bSet && m_working.showIcon);
  }
}

void CEditXYPanelLCDEdit::OnInverseImage() {
  if (Current() == nullptr) return;
  const int v = IsChecked(IDC_INVERSE) ? 1 : 0;
  RuleA([v](PanelLCDDisplayObject& l) { l.inverseImage = v; });
}

void CEditXYPanelLCDEdit::OnIconSelected() {
  if (Current() == nullptr || !m_pIcons) return;
  const int nIcon = m_pIcons->GetCurSel();
  if (nIcon < 0 || nIcon >= GetEditorContext().GetIconCount()) return;
  m_working.iconIndex = nIcon;
  Current()->iconIndex = nIcon;
  RenderKey(m_nCurrent);
  UpdatePreview();
  if (!IsMulti()) return;
  ForSelected([nIcon](PanelLCDDisplayObject& l) {
    // Legends set to the default icon are skipped, since theirs follows the function of their key.
    if (!l.useDefaultIcon) l.iconIndex = nIcon;
  });
}

void CEditXYPanelLCDEdit::OnTabChanged() {
  if (auto* pTabs = static_cast<CTabCtrl*>(Item(IDC_TABS))) ShowTab(pTabs->GetCurSel());
}

LRESULT CEditXYPanelLCDEdit::OnColourChosen(WPARAM wParam, LPARAM lParam) {
  const int nId = static_cast<int>(lParam);
  auto* pPicker = dynamic_cast<CPanelLCDColorPicker*>(Item(nId));
  // A double click on the page itself carries a point, not a picker.
  if (pPicker == nullptr || pPicker->GetColour() != static_cast<COLORREF>(wParam)) return 0;
  const int row = pPicker->GetChosenRow(), column = pPicker->GetChosenColumn();
  PanelLCDDisplayContainer& legends = Panel().GetLCDLegends();
  switch (nId) {
    case IDC_ACTIVE:
    case IDC_INACTIVE:
    case IDC_ALARM: {
      // The test comes before anything is changed, so a cell outside 0 to 15 leaves the working
      // copy and the keys untouched.
      if (Current() == nullptr || !IsLevel(row) || !IsLevel(column)) return 0;
      RuleB([&](PanelLCDDisplayObject& l) {
        if (nId == IDC_ACTIVE) l.activeGreen = row, l.activeRed = column;
        else if (nId == IDC_INACTIVE) l.inactiveGreen = row, l.inactiveRed = column;
        else l.alarmGreen = row, l.alarmRed = column;
      });
      return 0;
    }
    // These levels belong to the panel as a whole, so they go straight into the legend container
    // and need neither a current key nor a selection. Just the row counts.
    case IDC_AUX1_ACTIVE:
    case IDC_AUX1_INACTIVE:
    case IDC_AUX2_ACTIVE:
    case IDC_AUX2_INACTIVE:
      if (!IsLevel(row)) return 0;
      if (nId == IDC_AUX1_ACTIVE) legends.aux1Brightness = row;
      else if (nId == IDC_AUX1_INACTIVE) legends.aux1Background = row;
      else if (nId == IDC_AUX2_ACTIVE) legends.aux2Brightness = row;
      else legends.aux2Background = row;
      // The key buttons are coloured by the active brightness alone; a new background level
      // changes nothing on them.
      if (nId == IDC_AUX1_ACTIVE || nId == IDC_AUX2_ACTIVE) ColourAuxiliaryKeys();
      return 0;
    default: return 0;
  }
}

void CEditXYPanelLCDEdit::OnLineChanged(int nLine) {
  // Changes the program makes itself arrive here too and are ignored while m_bShowing is set.
  if (m_bShowing || Current() == nullptr) return;
  const int nId = nLine == 1 ? IDC_LINE1 : IDC_LINE2;
  CString& working = nLine == 1 ? m_working.line1 : m_working.line2;
  CString text;
  if (CWnd* pEdit = Item(nId)) pEdit->GetWindowText(text);
  bool bRefused = false;
  for (int k = 0; k < text.GetLength(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    // Allowed are the characters 32 to 126 without the tilde and the backslash. One bad character
    // refuses the whole text, which matters when several are pasted at once.
    if (c == '~' || c == '\\' || c < 32 || c > 126) bRefused = true;
  }
  if (bRefused) {
    AfxMessageBox(kBadLineText, MB_OK | MB_ICONEXCLAMATION);
    // Puts back the last accepted text. The flag keeps the change message of this very write from
    // coming in as a new edit.
    m_bShowing = true;
    SetItemText(nId, working);
    m_bShowing = false;
    return;
  }
  // A line is text of one key, so it goes to the current key only and not to a selection; the
  // edits are grey during a multi-selection.
  working = text;
  (nLine == 1 ? Current()->line1 : Current()->line2) = text;
  UpdatePreview();
  RenderKey(m_nCurrent);
}

void CEditXYPanelLCDEdit::OnUseDefaultText() {
  if (Current() == nullptr) return;
  const bool bSet = IsChecked(IDC_DEFAULT_TEXT);
  CXYControlPanel& panel = Panel();
  // Each legend gets the text of its own key's source or destination, not a copy of the current
  // key's. Taking the tick away keeps that text and makes it editable.
  auto apply = [&](PanelLCDDisplayObject& l) {
    l.useDefaultText = bSet ? 1 : 0;
    if (bSet) PanelLCDDisplayObject::DefaultText(panel, panel.GetButtonFunction(l.bank, l.index), true, l.line1, l.line2);
  };
  apply(m_working);
  apply(*Current());
  // The edits take the new text from the working copy; without the flag, OnLineChanged would treat
  // it as typed.
  m_bShowing = true;
  SetItemText(IDC_LINE1, m_working.line1);
  SetItemText(IDC_LINE2, m_working.line2);
  m_bShowing = false;
  for (int nId : {IDC_LINE1, IDC_LINE2})
    if (auto* pEdit = static_cast<CEdit*>(Item(nId))) pEdit->SetReadOnly(bSet);
  UpdatePreview();
  RenderKey(m_nCurrent);
  if (IsMulti()) ForSelected(apply);
}

void CEditXYPanelLCDEdit::OnFontSelected() {
  if (Current() == nullptr || !m_pFonts) return;
  const int nFont = m_pFonts->GetCurSel();
  if (nFont < 0) return;
  CString name;
  m_pFonts->GetLBText(nFont, name);
  // A legend of the built-in font has no size of its own; a named font
  // without one would draw nothing, so it starts at a new legend's size.
  const bool bNamed = name != CPanelLCDFontComboBox::kDefaultFont;
  const auto set = [&](PanelLCDDisplayObject& l) {
    l.fontName = name;
    if (bNamed && (l.fontSize < 1 || l.fontSize > 50)) l.fontSize = kNewLegendFontSize;
  };
  set(m_working);
  set(*Current());
  // Shows the size that set may just have given the legend. A size outside 1 to 50 selects
  // nothing.
  if (auto* pSizes = static_cast<CComboBox*>(Item(IDC_FONT_SIZE)))
    pSizes->SetCurSel(m_working.fontSize >= 1 && m_working.fontSize <= 50 ? m_working.fontSize - 1 : -1);
  // Size and style boxes are available only for a named font, so they change with the choice.
  EnableTextControls();
  UpdatePreview();
  RenderKey(m_nCurrent);
  if (IsMulti()) ForSelected(set);
}

void CEditXYPanelLCDEdit::OnFontSizeSelected() {
  auto* pSizes = static_cast<CComboBox*>(Item(IDC_FONT_SIZE));
  if (Current() == nullptr || pSizes == nullptr || pSizes->GetCurSel() < 0) return;
  // The list starts at size 1, so entry 11 is size 12.
  const int nSize = pSizes->GetCurSel() + 1;
  const auto set = [nSize](PanelLCDDisplayObject& l) { l.fontSize = nSize; };
  set(m_working);
  set(*Current());
  UpdatePreview();
  RenderKey(m_nCurrent);
  if (IsMulti()) ForSelected(set);
}

void CEditXYPanelLCDEdit::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
  // A slider reports its movement as a scroll message and arrives in the scroll bar parameter.
  // Null means that the message came from no control.
  auto* pSlider = reinterpret_cast<CSliderCtrl*>(pScrollBar);
  if (pSlider == nullptr) return;
  const int nId = pSlider->GetDlgCtrlID();
  const int nValue = pSlider->GetPos();
  if (nId == IDC_CONTRAST) {
    // The contrast belongs to the panel, so it is stored without a current key, unlike the icon
    // size below. Position 16 is shown as 17.
    Panel().GetLCDLegends().contrast = nValue;
    CString text;
    text.Format("%d", nValue + 1);
    SetItemText(IDC_CONTRAST_VALUE, text);
    return;
  }
  if (nId != IDC_ICON_SIZE || Current() == nullptr) return;
  const auto set = [nValue](PanelLCDDisplayObject& l) { l.iconSize = nValue; };
  set(m_working);
  set(*Current());
  CString percent;
  percent.Format("%d%%", 5 * nValue - 55);
  SetItemText(IDC_ICON_SIZE_VALUE, percent);
  UpdatePreview();
  RenderKey(m_nCurrent);
  if (IsMulti()) ForSelected(set);
}

void CEditXYPanelLCDEdit::OnUndo() {
  if (Current() == nullptr) return;
  // Goes back in one step over all edits since the key became current. The undo copy stays, so a
  // second Undo gives the same result.
  m_working = m_undo;
  *Current() = m_working;
  ShowWorkingLegend();
  RenderKey(m_nCurrent);
}

void CEditXYPanelLCDEdit::OnRestoreDefaultContrast() {
  Panel().GetLCDLegends().contrast = kDefaultContrast;
  CString text;
  text.Format("%d", kDefaultContrast + 1);
  SetItemText(IDC_CONTRAST_VALUE, text);
  if (auto* pContrast = static_cast<CSliderCtrl*>(Item(IDC_CONTRAST))) pContrast->SetPos(kDefaultContrast);
}

void CEditXYPanelLCDEdit::OnDefaultIconSize() {
  if (Current() == nullptr) return;
  const auto set = [](PanelLCDDisplayObject& l) { l.iconSize = kDefaultIconSize; };
  set(m_working);
  set(*Current());
  if (auto* pSize = static_cast<CSliderCtrl*>(Item(IDC_ICON_SIZE))) pSize->SetPos(kDefaultIconSize);
  CString percent;
  percent.Format("%d%%", 5 * kDefaultIconSize - 55);
  SetItemText(IDC_ICON_SIZE_VALUE, percent);
  UpdatePreview();
  RenderKey(m_nCurrent);
  if (IsMulti()) ForSelected(set);
}

void CEditXYPanelLCDEdit::OnApplyTextToAll() {
  if (Current() == nullptr) return;
  // The look of the text goes to each key, selected or not, while the lines themselves, their
  // positions and the default-text choice stay with the key. The undo copy receives the same
  // fields, so a later Undo on the current key keeps the common look.
  const PanelLCDDisplayObject w = m_working;
  const auto set = [&w](PanelLCDDisplayObject& l) {
    l.fontName = w.fontName;
    l.fontSize = w.fontSize;
    l.bold = w.bold;
    l.italic = w.italic;
    l.underline = w.underline;
    l.showText = w.showText;
    l.opaque = w.opaque;
    l.centre = w.centre;
  };
  for (int i = 0; i < GetKeyCount(); ++i) {
    set(*Legend(i));
    RenderKey(i);
  }
  set(m_undo);
}

void CEditXYPanelLCDEdit::OnApplyIconToAll() {
  if (Current() == nullptr) return;
  for (int i = 0; i < GetKeyCount(); ++i) {
    // Only visibility and size are shared; which icon a key has and where it stands remain its
    // own. The undo copy is not changed, so Undo gives the current key its former values back.
    Legend(i)->showIcon = m_working.showIcon;
    Legend(i)->iconSize = m_working.iconSize;
    RenderKey(i);
  }
}

void CEditXYPanelLCDEdit::OnApplyColourToAll() {
  if (Current() == nullptr) return;
  for (int i = 0; i < GetKeyCount(); ++i) {
    PanelLCDDisplayObject& l = *Legend(i);
    // The alarm colours are left out, as they belong to particular keys. Undo can still restore
    // the former colours of the current key, since m_undo does not change here.
    l.inactiveGreen = m_working.inactiveGreen;
    l.inactiveRed = m_working.inactiveRed;
    l.activeGreen = m_working.activeGreen;
    l.activeRed = m_working.activeRed;
    l.inverseImage = m_working.inverseImage;
    RenderKey(i);
  }
}

void CEditXYPanelLCDEdit::OnPageSelected() {
  auto* pPages = static_cast<CComboBox*>(Item(IDC_PAGES));
  if (pPages == nullptr) return;
  const int nPage = pPages->GetCurSel();
  // Choosing the page already shown ends here, and so does an index beyond the page list.
  if (nPage < 0 || nPage == m_pSheet->GetCurrentLcdPage() || nPage >= m_pSheet->GetLcdPageCount()) return;
  // Storing has to come first: loading writes the new page's keys and legends over those in the
  // panel, and edits to the old page would be lost.
  m_pSheet->StoreCurrentLcdPage();
  m_pSheet->LoadLcdPage(nPage);
  // Only after the load, because it copies the legend the panel holds now. Copied earlier, the
  // working legend would be the old page's, and the next edit would carry it into the new one.
  MakeCurrent(0);
  RenderAllKeys();
  SelectOnly(0);
  m_bCtrl = m_bShift = false;
  m_nAnchor = 0;
  ShowAuxiliaryControls(0);
  ShowEditing(true);
  if (auto* pTabs = static_cast<CTabCtrl*>(Item(IDC_TABS))) pTabs->SetCurSel(0);
  ShowTab(0);
  ShowWorkingLegend();
}

void CEditXYPanelLCDEdit::OnAuxiliaryMode(int nMode) {
  // With the selection gone and the current key at -1, the key commands return at once, so nothing
  // can change a legend in this mode. A click on a key leaves it again through OnKeyClicked.
  ClearSelection();
  m_bCtrl = m_bShift = false;
  m_nCurrent = m_nAnchor = -1;
  // The tabs go before the mode's controls appear, as both use the same place on the page.
  ShowEditing(false);
  ShowAuxiliaryControls(nMode);
}
