// Numbers as the router service keeps them: signed decimal texts ("%d"),
// read back with the C library's decimal conversion (leading white space,
// an optional sign, digits; anything else gives 0) and taken to 32 bits, so
// that an address written negative comes back as the same address.
#pragma once

#include "platform/core/String.h"

int ServiceNumber(const char* lpszText);
CString ServiceText(int nValue);
