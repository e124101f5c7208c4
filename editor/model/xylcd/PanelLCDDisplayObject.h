// PanelLCDDisplayObject: the legend of one key of an LCD panel: the key it
// labels and that key's assignment, up to two text lines, an icon, the
// inactive, active and alarm LED levels and the inverse-image switch.
//
// Stored record (version 4; words keep the low 16 bits and read back
// unsigned, so -1 comes back as 65535): w16 4 | w16 bank, index, code,
// arg1, arg2 | font name | w16 size, bold, italic, underline | 4 x i32 line
// positions | w16 use default text, show text | line 1 | line 2 | w16
// opaque, centre | 2 x i32 icon x, y | w16 icon size, use default icon,
// show icon, icon index | w16 inactive green, inactive red, active green,
// active red, inverse image, alarm green, alarm red. Versions 1-3 are read
// too; another version reads nothing more (an archive error in a database
// file). With centre text on, the line positions are recomputed after
// every read.
#pragma once

#include "editor/model/xylcd/LCDKeySource.h"
#include "platform/core/String.h"

class CArchive;

class PanelLCDDisplayObject {
 public:
  PanelLCDDisplayObject() = default;
  PanelLCDDisplayObject(const PanelLCDDisplayObject&) = default;
  virtual ~PanelLCDDisplayObject() = default;
  virtual PanelLCDDisplayObject& operator=(const PanelLCDDisplayObject& other) = default;
  virtual bool operator==(const PanelLCDDisplayObject& other) const;
  virtual bool operator!=(const PanelLCDDisplayObject& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  // Lines and icon from the stored triple and the current names: the text
  // (not for alarm and parametric keys) when shown and following the key,
  // the icon of a source or destination key when shown and following it.
  void RefreshDefaults(const CNX_LCDKeySource& keys);

  ButtonFunctionTriple GetTriple() const { return {code, arg1, arg2}; }
  void SetTriple(const ButtonFunctionTriple& t) {
    code = t.code;
    arg1 = t.arg1;
    arg2 = t.arg2;
  }
  // The line positions by the centring rule; with both lines empty all
  // four are 0, or, after a load, line 1 at (5, 5) and line 2 at (5, 15).
  void CentreLines(bool bAfterLoad = false);

  // The key's default text split at its first blank (blanks at the ends
  // dropped first); bWithNames takes alarm and rule-set names for codes 30
  // and 33.
  static void DefaultText(const CNX_LCDKeySource& keys, const ButtonFunctionTriple& t, bool bWithNames,
                          CString& line1, CString& line2);
  // The icon of a source key (its source) or destination key; else -1.
  static int DefaultIcon(const CNX_LCDKeySource& keys, const ButtonFunctionTriple& t);

  // The legend's fields (the editing pages and the panel model use them
  // directly).
  int bank = 2;
  int index = 0;
  int code = 0;
  int arg1 = -1;
  int arg2 = -1;
  CString fontName = "Default Font";
  int fontSize = -1;
  int bold = 0, italic = 0, underline = 0;
  int line1X = 0, line1Y = 0, line2X = 0, line2Y = 0;
  int useDefaultText = 1;
  int showText = 1;
  CString line1, line2;
  int opaque = 0;
  int centre = 1;
  int iconX = 0, iconY = 0;
  int iconSize = 24;
  int useDefaultIcon = 1;
  int showIcon = 1;
  int iconIndex = -1;
  int inactiveGreen = 2, inactiveRed = 0;
  int activeGreen = 15, activeRed = 0;
  int inverseImage = 1;
  int alarmGreen = 0, alarmRed = 15;
};
