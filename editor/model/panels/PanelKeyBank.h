// Key banks of the panels that keep their keys as CNX_ButtonDefinition
// objects (the 16x1 SBA, 12x2 and Vestra ABA panels), and the default
// level masks of their breakaway keys.
//
// A stored bank: w16 count, then each key's record. A count above the
// bank's size ends the record there (nothing of the bank is read; an
// archive error in a database file).
#pragma once

#include "platform/core/WinTypes.h"

class CArchive;
class CNX_ButtonDefinition;

void StoreKeyBank(CArchive& ar, CNX_ButtonDefinition* pKeys, int nCount);
// FALSE when the record ends at the bank's count.
BOOL LoadKeyBank(CArchive& ar, CNX_ButtonDefinition* pKeys, int nSize, const char* pszClass, const char* pszField);

// The masks of the two default breakaway keys: the lowest of levels
// 0..nTop enabled in dwEnables, and every enabled level above it up to nTop.
void DefaultBreakawayMasks(DWORD dwEnables, int nTop, DWORD& dwFirst, DWORD& dwRest);

// The valid levels that the breakaway keys among the auxiliary keys allow:
// with none, every enabled level 0..nTop; otherwise every enabled level
// 0..nTop in the mask of some breakaway key.
DWORD BreakawayValidLevels(const CNX_ButtonDefinition* pKeys, int nCount, DWORD dwEnables, int nTop);

// Copies a fixed-size text field: texts of nSize characters or more are
// ignored. Returns the position after the stored text's terminator, or the
// text itself when it was ignored.
const char* SetTextField(char* pField, int nSize, const char* pszText);
