// The engine's exports of the column conversions (platform/com/Columns.h).
#include "engine/RouterService.h"
#include "platform/com/Columns.h"

// The four functions only forward: the HRESULT of the column conversion goes back unchanged.
HRESULT MakeLongSafeArray(const std::vector<int>& values, VARIANT* out) {
  return comcolumns::MakeLongColumn(values, out);
}

HRESULT MakeStringSafeArray(const std::vector<CString>& values, VARIANT* out) {
  return comcolumns::MakeStringColumn(values, out);
}

// The caller's vector is passed straight on, so its content after a failure is whatever the column
// reader left in it.
HRESULT ReadLongSafeArray(const VARIANT& value, std::vector<int>& out) { return comcolumns::ReadLongColumn(value, out); }

HRESULT ReadStringSafeArray(const VARIANT& value, std::vector<CString>& out) {
  return comcolumns::ReadStringColumn(value, out);
}
