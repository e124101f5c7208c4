// The combiner-system error report of the router window: what "System
// &Report" (command 32830) and the end of a system poll call with the
// main window's error manager.
//
//   ShowCombinerSystemReport(&errorManager, this, FALSE);  // "System &Report"
//   ShowCombinerSystemReport(&errorManager, this, TRUE);   // after a system poll
#pragma once

#include "platform/core/WinTypes.h"

class CNX_TieLineSysErrorManager;
class CWnd;

// When some system of the manager has errors, runs the report
// (CNX_TieLineSysErrorReport) and returns TRUE. Otherwise on demand
// (bAfterPoll FALSE) tells "The last router system poll detected no system
// error!" in a box titled "System Issue Report"; after a poll it shows
// nothing. FALSE when the report was not shown.
BOOL ShowCombinerSystemReport(const CNX_TieLineSysErrorManager* pManager, CWnd* pParent, BOOL bAfterPoll);

// Puts the report after a system poll into the router window's registry
// (CNX_RouterWindowFlows::systemErrorReport). sadira's start calls it.
void InstallCombinerSystemReport();
