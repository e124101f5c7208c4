/*
 * Turns four vectors into VARIANT columns and passes them to the device interface, either to be
 * stored for a row or as the request of a read whose answer is converted back into the same
 * vectors. Both directions build their columns with one helper, so the order text, integer,
 * integer, text is the same for writing and reading.
 */
#include "editor/model/devices/DevicePropertyArrays.h"

#include "engine/RouterService.h"

namespace {

// The four arrays as the service's columns; the failing conversion's code.
HRESULT MakePropertyColumns(const std::vector<CString>& a, const std::vector<int>& b, const std::vector<int>& c,
                            const std::vector<CString>& d, VARIANT& va, VARIANT& vb, VARIANT& vc, VARIANT& vd) {
  HRESULT hr = MakeStringSafeArray(a, &va);
  if (SUCCEEDED(hr)) hr = MakeLongSafeArray(b, &vb);
  if (SUCCEEDED(hr)) hr = MakeLongSafeArray(c, &vc);
  if (SUCCEEDED(hr)) hr = MakeStringSafeArray(d, &vd);
  return hr;
}

}  // namespace

HRESULT PutDevicePropertyArrays(IDevice* pDevice, int nRowId, const std::vector<CString>& a, const std::vector<int>& b,
                                const std::vector<int>& c, const std::vector<CString>& d) {
  if (!pDevice) return E_POINTER;
  VARIANT va, vb, vc, vd;
  const HRESULT hr = MakePropertyColumns(a, b, c, d, va, vb, vc, vd);
  if (FAILED(hr)) return hr;
  pDevice->WritePropertyArrays(nRowId, va, vb, vc, vd);
  return S_OK;
}

HRESULT GetDevicePropertyArrays(IDevice* pDevice, int nRowId, std::vector<CString>& a, std::vector<int>& b,
                                std::vector<int>& c, std::vector<CString>& d) {
  if (!pDevice) return E_POINTER;
  VARIANT va, vb, vc, vd;
  HRESULT hr = MakePropertyColumns(a, b, c, d, va, vb, vc, vd);
  if (FAILED(hr)) return hr;
  pDevice->ReadPropertyArrays(nRowId, &va, &vb, &vc, &vd);
  // The answers are converted in column order up to the first failure, so after a failing code the
  // vectors behind it still hold the request.
  hr = ReadStringSafeArray(va, a);
  if (SUCCEEDED(hr)) hr = ReadLongSafeArray(vb, b);
  if (SUCCEEDED(hr)) hr = ReadLongSafeArray(vc, c);
  if (SUCCEEDED(hr)) hr = ReadStringSafeArray(vd, d);
  return FAILED(hr) ? hr : S_OK;
}
