// Small serialisable classes and archive helpers shared by the archive and
// collection tests.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

// A named value with a non-owning link to another node.
class CTestNode : public CObject {
  DECLARE_SERIAL(CTestNode)
 public:
  CTestNode() = default;
  CTestNode(const char* name, LONG value) : m_strName(name), m_nValue(value) {}
  void Serialize(CArchive& ar) override;

  CString m_strName;
  LONG m_nValue = 0;
  CTestNode* m_pNext = nullptr;
};

// A second serialisable class (a plain WORD payload).
class CTestLeaf : public CObject {
  DECLARE_SERIAL(CTestLeaf)
 public:
  void Serialize(CArchive& ar) override;
  WORD m_wData = 0;
};

// A class that reads every stored schema up to its current one (2).
class CTestVersioned : public CObject {
  DECLARE_SERIAL(CTestVersioned)
 public:
  void Serialize(CArchive& ar) override;
  UINT m_nLoadedSchema = 0;
  LONG m_nOld = 0;
  LONG m_nNew = 0;
};

using Bytes = std::vector<BYTE>;

// What an archive writes when fn stores into it.
Bytes StoreBytes(const std::function<void(CArchive&)>& fn);
// Runs fn on a loading archive over the bytes.
void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& fn);
// "FF FF 01 00" style text of bytes, for readable failures.
std::string Hex(const Bytes& bytes);
Bytes FromHex(const char* text);
