/*
 * Defines the runtime class data for the collection and map classes, and the HashKey
 * specialisations for string keys, which all end in the LPCTSTR one.
 */
#include "platform/core/Collections.h"

#include "platform/core/Map.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

// Bernstein's string hash, as the class library used for string keys.
template <>
UINT HashKey<LPCTSTR>(LPCTSTR key) {
  // Each step is hash * 33 + byte, wrapping in UINT: "ab" gives 97 * 33 + 98 = 3299. Null and
  // empty keys both hash to 0.
  UINT nHash = 0;
  if (key) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p) nHash = (nHash << 5) + nHash + *p;
  }
  return nHash;
}

// Hashes the characters, so a CString and an LPCTSTR with equal text give the same value.
template <>
UINT HashKey<const CString&>(const CString& key) {
  return HashKey<LPCTSTR>(key.GetString());
}

template <>
UINT HashKey<CString>(CString key) {
  return HashKey<LPCTSTR>(key.GetString());
}
