// The build stamp of the about boxes: product, version, build date and
// time, and the rights holder's notice.
#pragma once

#include "platform/core/WinTypes.h"

// The last line of every build stamp.
extern const char* const g_szBuildNotice;

// Writes "first\n\rsecond\n\rDate: <date>, Time: <time>\n\r<notice>\n\r"
// with this build's date and time into lpszOut (nOutSize bytes, always
// terminated; a short buffer gets the stamp cut). Returns the length of
// the whole stamp.
int FormatBuildStamp(LPCSTR lpszFirstLine, LPCSTR lpszSecondLine, LPSTR lpszOut, int nOutSize);
// The same with a given date and time.
int FormatBuildStamp(LPCSTR lpszFirstLine, LPCSTR lpszSecondLine, LPCSTR lpszDate, LPCSTR lpszTime, LPSTR lpszOut,
                     int nOutSize);
