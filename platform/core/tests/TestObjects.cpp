/*
 * Implements the serialisable test classes and the helpers that turn archive actions into bytes
 * and back. StoreBytes runs a callback on a storing archive over a memory file, and LoadBytes runs
 * one on a loading archive over given bytes. In each Serialize, loading must read the fields in
 * the order storing wrote them.
 */
#include "platform/core/tests/TestObjects.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "platform/core/File.h"

IMPLEMENT_SERIAL(CTestNode, CObject, 1)
IMPLEMENT_SERIAL(CTestLeaf, CObject, 1)
IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

void CTestNode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strName << m_nValue << m_pNext;
  } else {
    ar >> m_strName >> m_nValue >> m_pNext;
  }
}

void CTestLeaf::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_wData;
  } else {
    ar >> m_wData;
  }
}

void CTestVersioned::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nOld << m_nNew;
    return;
  }
  m_nLoadedSchema = ar.GetObjectSchema();
  ar >> m_nOld;
  // Schema 1 holds m_nOld alone; reading on would take bytes that belong to whatever follows, so
  // m_nNew keeps its value.
  if (m_nLoadedSchema >= 2) ar >> m_nNew;
}

Bytes StoreBytes(const std::function<void(CArchive&)>& fn) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    fn(ar);
    // Closing flushes the archive's buffer into the file, which must happen before its bytes are
    // copied.
    ar.Close();
  }
  const BYTE* p = file.GetData();
  return Bytes(p, p + file.GetLength());
}

void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& fn) {
  // A private copy, so that a read past the end shows up under the sanitizer.
  BYTE* copy = static_cast<BYTE*>(std::malloc(bytes.size() + 1));
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  CMemFile file(copy, static_cast<UINT>(bytes.size()));
  try {
    // Declared inside the try block, so the archive is gone before the file is closed and the
    // buffer freed on either path.
    CArchive ar(&file, CArchive::load);
    fn(ar);
  } catch (...) {
    file.Close();
    std::free(copy);
    throw;
  }
  file.Close();
  std::free(copy);
}

std::string Hex(const Bytes& bytes) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
    if (i) s += ' ';
    s += buf;
  }
  return s;
}

// Characters that are not hex digits are skipped, even within a pair; an odd last digit is
// dropped, so "FF 0" gives one byte.
Bytes FromHex(const char* text) {
  Bytes out;
  unsigned v = 0;
  int digits = 0;
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (d < 0) continue;
    v = v * 16 + static_cast<unsigned>(d);
    if (++digits == 2) {
      out.push_back(static_cast<BYTE>(v));
      v = 0;
      digits = 0;
    }
  }
  return out;
}
