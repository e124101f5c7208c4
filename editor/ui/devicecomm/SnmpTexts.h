// The rules the SNMP dialogs apply to what is typed: port numbers kept
// within 1 to 65535, and names cleaned of what the agent file cannot hold.
#pragma once

#include "platform/core/String.h"

class CWnd;

namespace snmptexts {

// An empty port text, or a number of 0 or less, becomes "1"; a number of
// 65536 or more "65535" (the edit is rewritten; TRUE then).
BOOL CorrectPort(CWnd& parent, int nId);
// Removes, from the end, every "~", "\" and byte outside 32-126, and for a
// community name every space as well.
CString CleanName(const CString& text, bool bCommunity);

}  // namespace snmptexts
