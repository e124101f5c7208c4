// The number and address texts of the gateway's documents: reading numbers
// out of a text by a small printf-like pattern, and the dotted form of an
// address (first octet most significant).
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

namespace pindral_text {

// Reads the numbers of a pattern in which "%d" stands for a decimal number
// (blanks before it, a sign, the leading digits; kept within an int) and
// every other character must stand as it is. Fills values in order, at most
// nMax, and returns how many were read before the text stopped matching.
int ScanNumbers(LPCTSTR lpszText, LPCTSTR lpszPattern, int* pValues, int nMax);

// A number as atol reads it (0 when the text does not start with one),
// kept within an int.
int ReadNumber(LPCTSTR lpszText);

// The address of four numbers 0-255 joined by dots and nothing else; FALSE
// (and dwAddress untouched) for any other text.
BOOL ParseDottedAddress(LPCTSTR lpszText, DWORD& dwAddress);
// Four octets, first one most significant, as an address; FALSE when one
// lies outside 0-255.
BOOL MakeAddress(const int* pOctets, DWORD& dwAddress);
// "%d".
CString FormatDecimal(int n);
// "%d.%d.%d.%d".
CString FormatDottedAddress(DWORD dwAddress);

}  // namespace pindral_text
