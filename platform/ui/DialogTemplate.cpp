/*
 * Makes the items and fonts of dialog templates and converts dialog units to pixels. The functions
 * in dlg go through Make, which fills a plain DialogItem record; no window is created here. To
 * place items, the base units of the template's font are measured with TemplateBaseUnits and
 * handed to MapDialogUnits.
 */
#include "platform/ui/DialogTemplate.h"

#include <cstring>

#include "platform/ui/qt/QtGdi.h"

// Several items may share an id such as IDC_STATIC; the first in template order wins. The pointer
// leads into items and becomes invalid when that vector changes.
const DialogItem* DialogTemplate::Find(int itemId) const {
  for (const auto& i : items)
    if (i.id == itemId) return &i;
  return nullptr;
}

// MulDiv rounds to the nearest pixel: with a base of 6 x 13, 55 units down are 55 * 13 / 8 = 89.4,
// so 89. Edges are converted rather than widths, so controls that touch in dialog units still
// touch in pixels.
CRect MapDialogUnits(const CRect& dlu, CSize bu) {
  return CRect(MulDiv(dlu.left, bu.cx, 4), MulDiv(dlu.top, bu.cy, 8), MulDiv(dlu.right, bu.cx, 4),
               MulDiv(dlu.bottom, bu.cy, 8));
}

HFONT CreateTemplateFont(const DialogTemplate& t) {
  LOGFONT lf{};
  // A negative height asks for the character height, without internal leading. 8 points at 96 dpi
  // give -11.
  lf.lfHeight = -MulDiv(t.pointSize > 0 ? t.pointSize : 8, 96, 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copying one character less than the array holds leaves the zero from lf{} as terminator, even
  // for an overlong face name.
  std::strncpy(lf.lfFaceName, t.font.IsEmpty() ? "MS Sans Serif" : t.font.GetString(), LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

CSize TemplateBaseUnits(const DialogTemplate& t) {
  HFONT f = CreateTemplateFont(t);
  // The font must live until it has been measured; only the resulting size outlasts this function.
  CSize bu = uiqt::DialogBaseUnits(uiqt::QFontOf(f));
  DeleteObject(f);
  return bu;
}

// The horizontal base goes in the low word, the vertical one in the high word: 6 x 13 would be
// 0x000D0006.
LONG GetDialogBaseUnits() {
  CSize bu = uiqt::DialogBaseUnits(uiqt::QFontOf(uiqt::DefaultGuiFont()));
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(bu.cx), static_cast<WORD>(bu.cy)));
}

namespace dlg {

namespace {
DialogItem Make(const char* cls, const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  DialogItem d;
  d.cls = cls;
  d.text = text ? text : "";
  d.id = id;
  d.x = x;
  d.y = y;
  d.cx = cx;
  d.cy = cy;
  // The caller's style can only add bits. To drop a default, apply Without or Hidden to the
  // finished item.
  d.style = WS_CHILD | WS_VISIBLE | style;
  return d;
}
}  // namespace

DialogItem LTEXT(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_STATIC, t, id, x, y, cx, cy, SS_LEFT | WS_GROUP | s); }
DialogItem RTEXT(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_STATIC, t, id, x, y, cx, cy, SS_RIGHT | WS_GROUP | s); }
DialogItem CTEXT(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_STATIC, t, id, x, y, cx, cy, SS_CENTER | WS_GROUP | s); }
DialogItem PUSHBUTTON(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_BUTTON, t, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | s); }
DialogItem DEFPUSHBUTTON(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_BUTTON, t, id, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | s); }
DialogItem CHECKBOX(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_BUTTON, t, id, x, y, cx, cy, BS_CHECKBOX | WS_TABSTOP | s); }
DialogItem AUTOCHECKBOX(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_BUTTON, t, id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | s); }
DialogItem STATE3(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_BUTTON, t, id, x, y, cx, cy, BS_3STATE | WS_TABSTOP | s); }
// Radio buttons get neither WS_TABSTOP nor WS_GROUP by default, so the item that starts a group
// needs them passed in s.
DialogItem RADIOBUTTON(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_BUTTON, t, id, x, y, cx, cy, BS_RADIOBUTTON | s); }
DialogItem AUTORADIOBUTTON(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_BUTTON, t, id, x, y, cx, cy, BS_AUTORADIOBUTTON | s); }
DialogItem GROUPBOX(const char* t, int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_BUTTON, t, id, x, y, cx, cy, BS_GROUPBOX | s); }
DialogItem EDITTEXT(int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_EDIT, "", id, x, y, cx, cy, ES_LEFT | WS_BORDER | WS_TABSTOP | s); }
DialogItem COMBOBOX(int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_COMBOBOX, "", id, x, y, cx, cy, WS_TABSTOP | s); }
DialogItem LISTBOX(int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_LISTBOX, "", id, x, y, cx, cy, LBS_NOTIFY | WS_BORDER | WS_TABSTOP | s); }
DialogItem SCROLLBAR(int id, int x, int y, int cx, int cy, DWORD s) { return Make(WC_SCROLLBAR, "", id, x, y, cx, cy, s); }

DialogItem ICON(UINT iconId, int id, int x, int y, int cx, int cy, DWORD s) {
  CString text;
  text.Format("#%u", iconId);
  // Make copies the text into the item, so the local string may go away afterwards.
  return Make(WC_STATIC, text, id, x, y, cx, cy, SS_ICON | s);
}

DialogItem CONTROL(const char* text, int id, const char* cls, DWORD style, int x, int y, int cx, int cy, DWORD exStyle) {
  DialogItem d = Make(cls, text, id, x, y, cx, cy, style);
  d.exStyle = exStyle;
  return d;
}

}  // namespace dlg
