// Saves one icon as an ".ico" file of one 16-colour image (the document's
// export of a database's icons, and the tool that draws the built-in set).
#pragma once

#include "platform/ui/UiTypes.h"

// 1 when written; 0 when the icon's bitmaps cannot be read or the file
// cannot be created. An existing file is replaced.
int SaveIconFile(HICON hIcon, LPCSTR lpszPath);

// The 16 colours of the file's palette, in palette order.
extern const COLORREF g_aIconFileColors[16];
