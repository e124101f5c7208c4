/*
 * Reads the button look once, in the constructor; a null or empty path keeps the defaults: no
 * pictures, red and yellow.
 */
#include "control/NXLockProtectPreferences.h"

#include "platform/core/Profile.h"
#include "platform/core/String.h"
#include "wizard/PanelValues.h"

CNXLockProtectPreferences::CNXLockProtectPreferences(const char* panelFilePath) {
  if (!panelFilePath || !*panelFilePath) return;
  m_useBitmap = GetPrivateProfileInt("Locks&Protects", "UseBitmap", 0, panelFilePath) != 0;
  // The default colour is passed as text, so a missing key goes through the same parsing as a
  // written one.
  const CString lock =
      GetPrivateProfileString("Locks&Protects", "LockColor", FormatColorTriple(m_lockColor), panelFilePath);
  ParseColorTriple(lock, m_lockColor);
  const CString protect =
      GetPrivateProfileString("Locks&Protects", "ProtectColor", FormatColorTriple(m_protectColor), panelFilePath);
  ParseColorTriple(protect, m_protectColor);
}
