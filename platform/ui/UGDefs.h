// The grid kit's shared values: result codes, cell alignments, find flags,
// scroll modes, menu sections, the numbers of the built-in cell types and
// the identifier record every cell type gives.
#pragma once

#include "platform/core/String.h"

// Results of the kit's operations.
constexpr int UG_SUCCESS = 0;
constexpr int UG_ERROR = 1;
constexpr int UG_NA = -1;

// Cell alignments (combine one horizontal and one vertical value).
constexpr short UG_ALIGNLEFT = 0x01;
constexpr short UG_ALIGNRIGHT = 0x02;
constexpr short UG_ALIGNCENTER = 0x04;
constexpr short UG_ALIGNTOP = 0x08;
constexpr short UG_ALIGNBOTTOM = 0x10;
constexpr short UG_ALIGNVCENTER = 0x20;

// Flags of a data source's next-match search.
constexpr int UG_FIND_PARTIAL = 0x01;
constexpr int UG_FIND_CASEINSENSITIVE = 0x02;  // both texts upper-cased first
constexpr int UG_FIND_UP = 0x04;               // backwards

// Vertical and horizontal scroll modes: the view moves when the thumb is
// let go, or follows it while it is dragged.
constexpr int UG_SCROLLNORMAL = 0;
constexpr int UG_SCROLLTRACKING = 1;

// Sections of a grid's pop-up menus.
constexpr int UG_GRID = 1;
constexpr int UG_TOPHEADING = 2;
constexpr int UG_SIDEHEADING = 3;
constexpr int UG_CORNERBUTTON = 4;

// Built-in cell types: plain text, and the arrow that marks the current row
// in the side heading.
constexpr int UGCT_NORMAL = 0;
constexpr int UGCT_ARROW = 3;
// Extension of a heading cell: the current-row mark.
constexpr long UGCT_HEADINGCURRENT = 3;

// Notification messages of the drop-list cell types.
constexpr long UGCT_DROPLISTSTART = 100;
constexpr long UGCT_DROPLISTSELECT = 101;

// A cell type's identifier, laid out as a class identifier.
struct UGID {
  unsigned long Data1;
  unsigned short Data2;
  unsigned short Data3;
  unsigned char Data4[8];
};
using LPCUGID = const UGID*;

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
CString UGIDToString(const UGID& id);
