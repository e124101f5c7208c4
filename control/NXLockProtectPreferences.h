// CNXLockProtectPreferences: the panel file's [Locks&Protects] look of the
// lock and protect buttons: whether they show pictures, and the two colours
// the panels hand to the lock and protect control unchanged.
#pragma once

#include "platform/core/WinTypes.h"

class CNXLockProtectPreferences {
 public:
  // Reads the section of the panel file at once.
  explicit CNXLockProtectPreferences(const char* panelFilePath);

  BOOL UseBitmaps() const { return m_useBitmap; }
  COLORREF GetLockColor() const { return m_lockColor; }
  COLORREF GetProtectColor() const { return m_protectColor; }

 private:
  BOOL m_useBitmap = FALSE;
  COLORREF m_lockColor = RGB(255, 0, 0);
  COLORREF m_protectColor = RGB(255, 255, 0);
};
