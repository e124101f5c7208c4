// Numbers in stored files, dialogs, ini values and the environment are
// always read and written in the "C" form ("-6.5", never "-6,5"), whatever
// locale the user runs: the file formats and the peers expect it, and a
// comma locale must not turn a typed "-6.5" into -6.
//
// The Qt application puts the numeric locale back to "C" when it starts
// (the rest of the user's locale stays), and CString::Format prints in the
// "C" form whatever the process's locale; these helpers are for the places
// that read numbers.
#pragma once

#include <locale.h>

#include "platform/core/String.h"

// Reads a number in the "C" form at text: leading blanks skipped, an
// optional sign, digits with an optional '.' fraction and exponent (what
// strtod reads in the "C" locale, "inf" and "nan" included). Returns false
// when no number starts there. *end (when given) points past what was read.
bool ParseCDouble(const char* text, double* out, const char** end = nullptr);

// Like atof in the "C" locale: 0 when no number starts at text.
double CAtof(const char* text);

// The "C" locale as a handle for the *_l calls and uselocale (made once,
// never freed).
locale_t CNumericLocale();
