// CNX_KeyCapText: the legend printed on a key cap of a physical panel, by
// the key's function: source, destination, salvo and level names of the
// database, command-string texts, the short names of the fixed functions.
// The print job makes one per job and sets the physical panel before each
// panel; names come from the editor context.
#pragma once

#include "platform/core/String.h"

class CNXPhysicalPanel;

class CNX_KeyCapText {
 public:
  CNX_KeyCapText() = default;
  void SetPhysicalPanel(const CNXPhysicalPanel* pPanel) { m_pPanel = pPanel; }
  const CNXPhysicalPanel* GetPhysicalPanel() const { return m_pPanel; }
  // The legend of the key at the bank and position (empty without a panel).
  CString GetKeyCapText(int nBank, int nKey) const;
  // The legend of a key triple.
  static CString TextOf(int nCode, int nArg1, int nArg2);

 private:
  const CNXPhysicalPanel* m_pPanel = nullptr;
};
