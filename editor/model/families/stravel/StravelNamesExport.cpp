/*
 * Holds one process-wide exporter pointer, null until one is installed, and forwards each export
 * to it; with none installed the result is FALSE.
 */
#include "editor/model/families/stravel/StravelNamesExport.h"

namespace {
StravelNamesExporter g_fnExport = nullptr;
}  // namespace

StravelNamesExporter SetStravelNamesExporter(StravelNamesExporter fnExport) {
  const StravelNamesExporter previous = g_fnExport;
  g_fnExport = fnExport;
  return previous;
}

BOOL ExportStravelNames(LPCTSTR lpszPath, BOOL bShow, BOOL bSalvos) {
  return g_fnExport != nullptr && g_fnExport(lpszPath, bShow, bSalvos);
}
