// VARIANT and SAFEARRAY: the small self-describing values that the
// router-service interfaces pass their columns in. A VARIANT here holds
// nothing (VT_EMPTY) or a safe array of 32-bit integers (VT_ARRAY | VT_I4) or
// of texts (VT_ARRAY | VT_BSTR), the array itself or by reference
// (VT_BYREF | VT_ARRAY | ...). Texts are byte strings in the system code
// page, carried as they are. A by-reference VARIANT shares the array it
// refers to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

using VARTYPE = USHORT;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_I4 = 3,
  VT_BSTR = 8,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

// One safe array: its element type, its number of dimensions, its lower
// bound and its elements (in the vector that matches the element type).
struct SAFEARRAY {
  VARTYPE vt = VT_EMPTY;  // VT_I4 or VT_BSTR
  USHORT cDims = 1;
  LONG lLbound = 0;
  std::vector<LONG> longs;
  std::vector<std::string> strings;

  // The number of elements of the matching vector.
  ULONG GetCount() const;
};

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  std::shared_ptr<SAFEARRAY> parray;
};

// Makes the variant empty (VT_EMPTY, no array).
void VariantInit(VARIANT* pv);
void VariantClear(VARIANT* pv);

// A one-dimensional array with lower bound 0 of the given element type and
// count (elements 0 and empty texts); nullptr for another element type.
std::shared_ptr<SAFEARRAY> SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG count);

// The array a variant holds, itself or by reference, when its element type
// is vt; nullptr otherwise.
const SAFEARRAY* VariantArrayOf(const VARIANT& v, VARTYPE vt);
