// CopyDataFile: copies one file byte for byte to another path. The editor's
// document uses it while saving, for files that belong to a database and go
// to a new path (the ".GPI" file of GPIO panels).
#pragma once

#include "platform/core/WinTypes.h"

// 1 when copied (or when both texts are equal: nothing is touched), 0 when
// the source cannot be opened, the destination cannot be made, or the
// destination is the source itself under another path (its content is kept).
int CopyDataFile(LPCSTR lpszSource, LPCSTR lpszDestination);
