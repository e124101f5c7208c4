// Small text helpers of the control program's panels: breaking a key
// caption into two lines, cutting it at its first blank, and reading comma
// separated fields and numbers.
#pragma once

#include <cstddef>

#include "platform/core/String.h"

// Captions longer than this are never broken or cut.
constexpr int MAX_BREAKABLE_TEXT = 253;

// In place: the first blank becomes a line feed followed by a carriage
// return. Text over 253 characters, text without a blank, and text whose
// buffer (nCapacity bytes, terminator included) has no room for the extra
// character stay unchanged; FALSE then.
BOOL SplitAtFirstBlank(char* pszText, size_t nCapacity);
// The same on a string, which always has room.
BOOL SplitAtFirstBlank(CString& strText);

// In place: the text ends at its first blank (text over 253 characters
// stays whole). FALSE when nothing changed.
BOOL CutAtFirstBlank(char* pszText);
BOOL CutAtFirstBlank(CString& strText);

// Copies the characters before the next comma (or the end) into pszOut
// (nOutSize bytes, cut to fit); returns the position after that comma, or
// the end.
const char* NextCommaField(const char* pszText, char* pszOut, size_t nOutSize);
const char* NextCommaField(const char* pszText, CString& strOut);

// Reads up to the next comma (or the end), keeping only the decimal
// digits; *pnNumber is their decimal value (0 without digits, at most
// INT_MAX). Returns the position after that comma, or the end.
const char* ParseCommaNumber(const char* pszText, int* pnNumber);

// 0 to 9 for the digit characters, 0 for any other.
int DigitValue(char ch);
