// Dialog templates: every dialog and property page of the suite is one
// declarative record (id, caption, size in dialog units, font, style, and
// per control its class, text, id, rectangle in dialog units and style),
// kept as data in one table per program and registered with the program's
// resource table. The layer creates the controls from it when the dialog
// starts; code reaches them by id.
//
// The helpers read like the statements of a resource script:
//
//   using namespace dlg;
//   const DialogTemplate kAbout{IDD_ABOUTBOX, "About Pellum", 235, 55,
//       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, {
//     ICON(IDR_MAINFRAME, IDC_STATIC, 11, 17),
//     LTEXT("Pellum Version 1.0", IDC_STATIC, 40, 10, 119, 8).Without(WS_GROUP),
//     DEFPUSHBUTTON("OK", IDOK, 178, 7, 50, 14),
//   }};
//
// Dialog units: a horizontal unit is a quarter of the dialog font's average
// character width, a vertical unit an eighth of its height. The face names
// map to bundled fonts (see CFont), so for the default "MS Sans Serif" 8
// point font the base is fixed at 6 x 13 pixels on every machine: 4 units
// are 6 pixels across, 8 units 13 pixels down.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/Wnd.h"

// One control of a template.
struct DialogItem {
  CString cls;    // window class: WC_BUTTON, WC_EDIT, ... or a registered class
  CString text;   // caption; for SS_ICON / SS_BITMAP statics the resource ("#123" or a name)
  int id = IDC_STATIC;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD style = 0;                   // WS_CHILD is always added
  DWORD exStyle = 0;

  DialogItem Without(DWORD bits) const { DialogItem d = *this; d.style &= ~bits; return d; }
  DialogItem With(DWORD bits) const { DialogItem d = *this; d.style |= bits; return d; }
  DialogItem Hidden() const { return Without(WS_VISIBLE); }
  DialogItem Disabled() const { return With(WS_DISABLED); }
  DialogItem Ex(DWORD bits) const { DialogItem d = *this; d.exStyle |= bits; return d; }
};

// One dialog or property page.
struct DialogTemplate {
  UINT id = 0;
  CString caption;
  int cx = 0, cy = 0;  // dialog units (the client area)
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  std::vector<DialogItem> items;
  CString font = "MS Sans Serif";
  int pointSize = 8;
  DWORD exStyle = 0;
  int x = 0, y = 0;  // position in dialog units (0, 0: centred on the owner)

  DialogTemplate() = default;
  DialogTemplate(UINT id_, const char* caption_, int cx_, int cy_, DWORD style_, std::initializer_list<DialogItem> items_,
                 const char* font_ = "MS Sans Serif", int pointSize_ = 8)
      : id(id_), caption(caption_), cx(cx_), cy(cy_), style(style_), items(items_), font(font_), pointSize(pointSize_) {}

  const DialogItem* Find(int itemId) const;
};

// Pixels of a rectangle in dialog units for a dialog font's base units.
CRect MapDialogUnits(const CRect& dlu, CSize baseUnits);
// The base units of a template's font (6 x 13 for "MS Sans Serif" 8).
CSize TemplateBaseUnits(const DialogTemplate& t);
// The dialog font of a template (caller deletes the handle).
HFONT CreateTemplateFont(const DialogTemplate& t);
// Base units of the system dialog font.
LONG GetDialogBaseUnits();

// The statements of a resource script, as functions that make items.
namespace dlg {

DialogItem LTEXT(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem RTEXT(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem CTEXT(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem PUSHBUTTON(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem DEFPUSHBUTTON(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem CHECKBOX(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem AUTOCHECKBOX(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem STATE3(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem RADIOBUTTON(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem AUTORADIOBUTTON(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem GROUPBOX(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem EDITTEXT(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem COMBOBOX(int id, int x, int y, int cx, int cy, DWORD style = CBS_DROPDOWNLIST | WS_VSCROLL);
DialogItem LISTBOX(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem SCROLLBAR(int id, int x, int y, int cx, int cy, DWORD style = 0);
// An icon static showing resource iconId (cx, cy 0: the icon's size).
DialogItem ICON(UINT iconId, int id, int x, int y, int cx = 0, int cy = 0, DWORD style = 0);
// A control of any class (list views, trees, spins, sliders, progress bars,
// tabs, headers, IP address fields, registered classes).
DialogItem CONTROL(const char* text, int id, const char* cls, DWORD style, int x, int y, int cx, int cy,
                   DWORD exStyle = 0);

}  // namespace dlg
