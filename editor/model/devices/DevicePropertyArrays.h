// The four parallel property arrays that the router service keeps per
// device row (or child row): texts A, integers B, integers C, texts D; the
// caller gives them their meaning (the control card: names, two integer
// columns, values). Both operations return 0, or the failing code of a
// conversion (nothing sent when the request could not be made); a failing
// call of the service is thrown on (CComError) to the caller.
#pragma once

#include <vector>

#include "platform/com/ComTypes.h"
#include "platform/core/String.h"

struct IDevice;

// Stores the four arrays for the row (WritePropertyArrays).
HRESULT PutDevicePropertyArrays(IDevice* pDevice, int nRowId, const std::vector<CString>& a, const std::vector<int>& b,
                                const std::vector<int>& c, const std::vector<CString>& d);
// Reads the row's arrays (ReadPropertyArrays) with the four vectors as the
// request; each vector then holds only the answer.
HRESULT GetDevicePropertyArrays(IDevice* pDevice, int nRowId, std::vector<CString>& a, std::vector<int>& b,
                                std::vector<int>& c, std::vector<CString>& d);
