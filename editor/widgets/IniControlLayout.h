// CIniControlLayout: places the controls of an editor window from a layout
// file, an ini file beside the program that holds each control's position
// and size in dialog units. Made on the stack for one layout pass (a size
// handler, a page becoming active) and dropped at its end.
#pragma once

#include "platform/core/WinTypes.h"

class CNX_IniFile;
class CDialog;
class CWnd;

// Reads one control's place from a section of the layout file, converts it
// to pixels and moves the control there.
class CIniControlLayout {
 public:
  // The layout file's full path, and the dialog whose dialog units apply,
  // or null to convert with the system's dialog base units.
  CIniControlLayout(LPCSTR lpszPath, CDialog* pDialog);
  ~CIniControlLayout();
  CIniControlLayout(const CIniControlLayout&) = delete;
  CIniControlLayout& operator=(const CIniControlLayout&) = delete;

  // Reads "x,y" from the position key and "cx,cy" from the size key of
  // the section, moves the control to that rectangle (repainting it) and
  // shows it when nShow is non-zero. A missing or unreadable key leaves
  // the control where it is.
  void PlaceControl(LPCSTR lpszSection, LPCSTR lpszPosKey, LPCSTR lpszSizeKey, CWnd* pControl, int nShow);

  // Converts a rectangle in place with the stored base units: x values
  // times the horizontal unit / 4, y values times the vertical unit / 8.
  void DialogToPixels(RECT& rect) const;
  int ScaleX(int nValue) const;
  int ScaleY(int nValue) const;
  void SetBaseUnits(int nHorizontal, int nVertical);

  int GetBaseUnitX() const { return m_nBaseUnitX; }
  int GetBaseUnitY() const { return m_nBaseUnitY; }
  // The layout file, for the single values and rectangles callers read.
  CNX_IniFile* GetIniFile() const { return m_pIniFile; }

 private:
  CNX_IniFile* m_pIniFile;
  CDialog* m_pDialog;
  int m_nBaseUnitX = 0;
  int m_nBaseUnitY = 0;
};
