// "Copy" of a control panel: the copy-panels dialog (through the
// subsystems' registry) works on a working copy of the whole device list;
// after OK every panel whose counterpart (same address) in the copy differs
// is assigned from it.
#pragma once

#include <functional>

#include "platform/core/WinTypes.h"

class CWnd;
class CNX_DeviceList;
class CControlPanel;

// The panel family the copy-panels dialog offers for a model.
int CopyPanelFamily(int nModel);
// Runs the dialog for the source panel; changed runs for each panel taken
// over. TRUE when any was; FALSE without the dialog or on Cancel.
BOOL CopyChosenPanels(CWnd* pParent, CNX_DeviceList& devices, const CControlPanel& source,
                      const std::function<void(CControlPanel&)>& changed);
