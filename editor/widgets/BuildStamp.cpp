/*
 * Formats the stamp in one bounded snprintf call; the shorter overload passes on the compile date
 * and time of this source, so they change when it is recompiled.
 */
#include "editor/widgets/BuildStamp.h"

#include <cstdio>

const char* const g_szBuildNotice = "Copyright (C) Vantrel. All rights reserved.";

int FormatBuildStamp(LPCSTR lpszFirstLine, LPCSTR lpszSecondLine, LPSTR lpszOut, int nOutSize) {
  return FormatBuildStamp(lpszFirstLine, lpszSecondLine, __DATE__, __TIME__, lpszOut, nOutSize);
}

int FormatBuildStamp(LPCSTR lpszFirstLine, LPCSTR lpszSecondLine, LPCSTR lpszDate, LPCSTR lpszTime, LPSTR lpszOut,
                     int nOutSize) {
  char empty[1];
  // Without a usable buffer the text goes into one spare byte, which still gives the full length.
  if (!lpszOut || nOutSize <= 0) {
    lpszOut = empty;
    nOutSize = 1;
  }
  int n = std::snprintf(lpszOut, static_cast<size_t>(nOutSize), "%s\n\r%s\n\rDate: %s, Time: %s\n\r%s\n\r",
                        lpszFirstLine ? lpszFirstLine : "", lpszSecondLine ? lpszSecondLine : "",
                        lpszDate ? lpszDate : "", lpszTime ? lpszTime : "", g_szBuildNotice);
  return n < 0 ? 0 : n;
}
