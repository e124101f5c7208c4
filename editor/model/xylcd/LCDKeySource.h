// CNX_LCDKeySource: what the LCD legends read from the hardware panel that
// owns them: its device type, its key assignments, a key's display text,
// the names of its alarms and parametric rule sets, and the icons of the
// logical sources and destinations. The hardware control panel implements
// it; tests use a fixture.
//
// Key banks: 1 the destination keys, 2 the source keys.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CLCDSurface;

// One key assignment: function code 0-39 and its two arguments.
struct ButtonFunctionTriple {
  int code = 0;
  int arg1 = -1;
  int arg2 = -1;
  bool operator==(const ButtonFunctionTriple&) const = default;
};

class CNX_LCDKeySource {
 public:
  virtual ~CNX_LCDKeySource() = default;

  // The panel's device type code (0x4D-0x51 for the LCD panels).
  virtual int GetDeviceType() const = 0;
  // The assignment of key nIndex of bank nBank.
  virtual ButtonFunctionTriple GetButtonFunction(int nBank, int nIndex) const = 0;
  // The display text of a key definition built from the triple (the key
  // initializer's text: a source or destination name, a salvo, a function).
  virtual CString GetKeyDisplayText(const ButtonFunctionTriple& triple) const = 0;
  // The names of the panel's alarm and parametric rule set of that ID;
  // FALSE when the panel has none.
  virtual BOOL GetAlarmName(int nAlarmId, CString& name) const = 0;
  virtual BOOL GetRuleSetName(int nRuleSetId, CString& name) const = 0;
  // The icon index of a logical source (destination); -1 for none.
  virtual int GetSourceIconIndex(int nSource) const = 0;
  virtual int GetDestinationIconIndex(int nDestination) const = 0;
  // The document's icons: their number, and icon nIndex drawn at (0, 0) of
  // a surface at its natural 32 by 32 size (FALSE when there is none).
  virtual int GetIconCount() const { return 0; }
  virtual BOOL DrawIconAt(int /*nIndex*/, CLCDSurface& /*surface*/) const { return FALSE; }
};
