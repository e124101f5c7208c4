// The names file ("names.txt") a Stravel download sends with the frame's
// configuration: the logical database's names exported by the editor's
// names export, which the program installs at start-up (the model knows no
// dialog). Without an exporter nothing is written, and the file's transfer
// then fails its step.
#pragma once

#include "platform/core/WinTypes.h"

// Writes the names file to the path; shown to the user with bShow. With
// bSalvos FALSE the preference "ExportSalvos" counts as off for this
// export (the frame's firmware takes no salvos in its names file). TRUE
// when the file was written.
using StravelNamesExporter = BOOL (*)(LPCTSTR lpszPath, BOOL bShow, BOOL bSalvos);
// Installs the exporter (null: none); returns the one before.
StravelNamesExporter SetStravelNamesExporter(StravelNamesExporter fnExport);
BOOL ExportStravelNames(LPCTSTR lpszPath, BOOL bShow, BOOL bSalvos);
