/*
 * Turns vectors into VARIANT columns and back. Both writers go through MakeArray, which sizes a
 * safe array and lets a lambda fill it; both readers go through ArrayOf, which checks the variant
 * and lends a pointer into it. The readers copy the elements out, so the vector does not depend on
 * the variant afterwards.
 */
#include "platform/com/Columns.h"

#include <memory>
#include <new>

namespace comcolumns {

namespace {

template <class Fill>
HRESULT MakeArray(VARTYPE vt, std::size_t count, VARIANT* out, Fill fill) {
  if (!out) return E_POINTER;
  VariantInit(out);
  if (count == 0) return S_OK;
  try {
    std::shared_ptr<SAFEARRAY> array = SafeArrayCreateVector(vt, 0, static_cast<ULONG>(count));
    if (!array) return E_OUTOFMEMORY;
    fill(*array);
    // The type is set only once the array is filled, so a bad_alloc on the way leaves out as an
    // empty variant.
    out->vt = static_cast<VARTYPE>(VT_ARRAY | vt);
    out->parray = std::move(array);
  } catch (const std::bad_alloc&) {
    VariantInit(out);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// The array of the element type that the value holds; E_INVALIDARG for
// anything else that is not empty.
HRESULT ArrayOf(const VARIANT& value, VARTYPE vt, const SAFEARRAY*& array) {
  array = nullptr;
  if (value.vt == VT_EMPTY) return S_OK;
  array = VariantArrayOf(value, vt);
  if (!array || array->cDims != 1) {
    array = nullptr;
    return E_INVALIDARG;
  }
  return S_OK;
}

}  // namespace

HRESULT MakeLongColumn(const std::vector<int>& values, VARIANT* out) {
  return MakeArray(VT_I4, values.size(), out, [&](SAFEARRAY& array) {
    for (std::size_t i = 0; i < values.size(); ++i) array.longs[i] = values[i];
  });
}

HRESULT MakeStringColumn(const std::vector<CString>& values, VARIANT* out) {
  return MakeArray(VT_BSTR, values.size(), out, [&](SAFEARRAY& array) {
    for (std::size_t i = 0; i < values.size(); ++i) array.strings[i] = values[i].str();
  });
}

HRESULT ReadLongColumn(const VARIANT& value, std::vector<int>& out) {
  out.clear();
  const SAFEARRAY* array = nullptr;
  const HRESULT hr = ArrayOf(value, VT_I4, array);
  // A null array with S_OK is the empty variant: the vector stays cleared and the call succeeds.
  if (FAILED(hr) || !array) return hr;
  out.assign(array->longs.begin(), array->longs.end());
  return S_OK;
}

HRESULT ReadStringColumn(const VARIANT& value, std::vector<CString>& out) {
  out.clear();
  const SAFEARRAY* array = nullptr;
  const HRESULT hr = ArrayOf(value, VT_BSTR, array);
  if (FAILED(hr) || !array) return hr;
  out.reserve(array->strings.size());
  for (const std::string& text : array->strings) out.emplace_back(text);
  return S_OK;
}

}  // namespace comcolumns
