/*
 * Creates, empties and inspects variants whose array is held by shared_ptr, so emptying one
 * variant frees the array only when no other variant shares it.
 */
#include "platform/com/Variant.h"

ULONG SAFEARRAY::GetCount() const {
  if (vt == VT_I4) return static_cast<ULONG>(longs.size());
  if (vt == VT_BSTR) return static_cast<ULONG>(strings.size());
  return 0;
}

void VariantInit(VARIANT* pv) {
  if (!pv) return;
  pv->vt = VT_EMPTY;
  pv->parray.reset();
}

void VariantClear(VARIANT* pv) { VariantInit(pv); }

std::shared_ptr<SAFEARRAY> SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG count) {
  if (vt != VT_I4 && vt != VT_BSTR) return nullptr;
  auto array = std::make_shared<SAFEARRAY>();
  array->vt = vt;
  array->cDims = 1;
  array->lLbound = lLbound;
  if (vt == VT_I4)
    array->longs.assign(count, 0);
  else
    array->strings.assign(count, std::string());
  return array;
}

const SAFEARRAY* VariantArrayOf(const VARIANT& v, VARTYPE vt) {
  // Dropping the by-reference bit lets both forms match: 0x6003 and 0x2003 both pass for VT_I4.
  const VARTYPE base = static_cast<VARTYPE>(v.vt & ~VT_BYREF);
  if (base != (VT_ARRAY | vt) || !v.parray || v.parray->vt != vt) return nullptr;
  return v.parray.get();
}
