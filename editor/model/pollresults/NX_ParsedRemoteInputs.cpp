/*
 * Keeps a set of input numbers as bits, sized by a capacity that is given at construction or taken
 * over by assignment, along with the highest number added.
 */
#include "editor/model/pollresults/NX_ParsedRemoteInputs.h"

IMPLEMENT_SERIAL(CNX_ParsedRemoteInputs, CObject, 1)

CNX_ParsedRemoteInputs::CNX_ParsedRemoteInputs() : CNX_ParsedRemoteInputs(kDefaultCapacity) {}

// A negative capacity becomes 0, a set in which HasInput finds nothing.
CNX_ParsedRemoteInputs::CNX_ParsedRemoteInputs(int nCapacity) : m_nCapacity(nCapacity < 0 ? 0 : nCapacity) {
  m_inputs.Create(m_nCapacity);
}

CNX_ParsedRemoteInputs::CNX_ParsedRemoteInputs(const CNX_ParsedRemoteInputs& other) : CObject() { *this = other; }

CNX_ParsedRemoteInputs::~CNX_ParsedRemoteInputs() = default;

void CNX_ParsedRemoteInputs::Serialize(CArchive& /*ar*/) {}

CNX_ParsedRemoteInputs& CNX_ParsedRemoteInputs::operator=(const CNX_ParsedRemoteInputs& other) {
  if (this == &other) return *this;
  m_nCapacity = other.m_nCapacity;
  m_inputs.Free();
  m_inputs.Create(m_nCapacity);
  m_inputs.CopyBits(other.m_inputs);
  m_nHighestInput = 0;
  // The highest input is found again from the copied bits: with 3 and 17 set, the scan runs down
  // and stops at 17. Bit 0 needs no test, as the result is 0 with or without it.
  for (int n = m_nCapacity - 1; n > 0; --n) {
    if (m_inputs.TestBit(n)) {
      m_nHighestInput = n;
      break;
    }
  }
  m_nLevel = other.m_nLevel;
  m_nID = other.m_nID;
  return *this;
}

BOOL CNX_ParsedRemoteInputs::operator==(const CNX_ParsedRemoteInputs& other) const {
  return m_nCapacity == other.m_nCapacity && m_inputs.CountSet() == other.m_inputs.CountSet() &&
         m_inputs.IsEqual(other.m_inputs) && m_nLevel == other.m_nLevel && m_nID == other.m_nID;
}

void CNX_ParsedRemoteInputs::AddInput(int nInput) {
  if (nInput > m_nHighestInput) m_nHighestInput = nInput;
  m_inputs.SetBit(nInput);
}

int CNX_ParsedRemoteInputs::HasInput(int nInput) const {
  if (nInput < 0 || nInput >= m_nCapacity) return 0;
  return m_inputs.TestBit(nInput) ? 1 : 0;
}
