/*
 * Builds and reads columns through the SAFEARRAY's own storage vectors, longs and strings, so no
 * element is converted on the way. Reading asks VariantArrayOf for an array of the wanted type and
 * gives an empty vector when there is none.
 */
#include "tools/routersvc/testing/ServiceColumns.h"

namespace routersvc::test {

VARIANT IntColumn(const std::vector<int>& values) {
  VARIANT v;
  if (values.empty()) return v;
  v.vt = VT_ARRAY | VT_I4;
  // Created without elements; the assignment below gives the array its size.
  v.parray = SafeArrayCreateVector(VT_I4, 0, 0);
  v.parray->longs.assign(values.begin(), values.end());
  return v;
}

VARIANT TextColumn(const std::vector<std::string>& values) {
  VARIANT v;
  if (values.empty()) return v;
  v.vt = VT_ARRAY | VT_BSTR;
  v.parray = SafeArrayCreateVector(VT_BSTR, 0, 0);
  v.parray->strings = values;
  return v;
}

std::vector<int> IntsOf(const VARIANT& column) {
  const SAFEARRAY* array = VariantArrayOf(column, VT_I4);
  return array ? std::vector<int>(array->longs.begin(), array->longs.end()) : std::vector<int>();
}

std::vector<std::string> TextsOf(const VARIANT& column) {
  const SAFEARRAY* array = VariantArrayOf(column, VT_BSTR);
  return array ? array->strings : std::vector<std::string>();
}

}  // namespace routersvc::test
