// PanelLCDPageButton: one key assignment on an LCD panel page.
//
// Stored record: w16 1 | w16 code | w16 arg1 | w16 arg2 (read back
// unsigned: -1 comes back as 65535). Another version reads nothing more
// and leaves the button as it was (an archive error in a database file).
#pragma once

#include "editor/model/xylcd/LCDKeySource.h"

class CArchive;

class PanelLCDPageButton {
 public:
  PanelLCDPageButton() = default;
  PanelLCDPageButton(const PanelLCDPageButton&) = default;
  virtual ~PanelLCDPageButton() = default;
  virtual PanelLCDPageButton& operator=(const PanelLCDPageButton& other) = default;
  virtual bool operator==(const PanelLCDPageButton& other) const { return m_triple == other.m_triple; }
  virtual bool operator!=(const PanelLCDPageButton& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  void SetAssignment(int nCode, int nArg1, int nArg2) { m_triple = {nCode, nArg1, nArg2}; }
  ButtonFunctionTriple GetAssignment() const { return m_triple; }

 private:
  ButtonFunctionTriple m_triple;
};
