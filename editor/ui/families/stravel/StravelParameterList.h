// What the two module parameter list windows share: the control ids of
// their templates, the tree-list of parameters with its two columns, the
// names of a parameter's instance rows, and the resizing rules that keep
// the buttons, the "Parameters" box, the list, the status line and the
// progress bar at fixed distances from the window's right and bottom
// borders once the window grows past its first size.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDialog;
class CMultiColumnTreeCtrl;
class CWnd;
struct DialogTemplate;

namespace stravelparams {

enum : int {
  IDC_LIST = 1001,
  IDC_TEST = 1045,
  IDC_SLOT = 1124,
  IDC_MODULE = 1125,
  IDC_VERSION = 1126,
  IDC_GROUP = 1127,
  IDC_PROGRESS = 1275,
  IDC_STATUS = 1276,
};

// The text a row shows while its value is not known.
constexpr LPCTSTR kUnknownValue = "----";

// The template both list windows start from: the "Slot:", "Module:" and
// "SW Version:" lines, the "Parameters" box of nGroupHeight dialog units
// and the list's frame inside it; each window adds its buttons.
DialogTemplate ParameterListTemplate(UINT nId, LPCTSTR lpszCaption, DWORD dwStyle, int nGroupHeight);

// Creates the tree-list over the template's frame control (the id IDC_LIST)
// with the columns "Parameter" (150 pixels) and the value column across
// the rest of the client width, less a vertical scroll bar.
BOOL CreateParameterList(CDialog& dlg, CMultiColumnTreeCtrl& list, LPCTSTR lpszValueHeading);
// After a resize: the value column takes what the first column leaves.
void FitValueColumn(CMultiColumnTreeCtrl& list);

// The name of instance nIndex (0-based) of a parameter with nCount
// instances on a module of that group: "IN 1", "OUT 2", "Instance 3";
// a TDM card's "Channel 5" (32 instances or more) or "Channel 1-2".
CString InstanceRowName(int nGroup, BOOL bTdmCard, int nCount, int nIndex);

// Places the controls by the window's new outer size (no move at or below
// 341 x 300). bLive: the live window's status line and progress bar;
// otherwise the configuring dialog's "OK" button.
void ApplyResizeRules(CDialog& dlg, BOOL bLive);

}  // namespace stravelparams
