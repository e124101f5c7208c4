// CPhysicalObject: one physical input or output of a Stravel hardware
// matrix: its number within the matrix, where it sits (card type 1 input
// card, 2 output card, 3 the monitor connection; slot; port) and its
// direction (1 in, 2 out). Every field is -1 until set; users read and
// write them directly.
#pragma once

#include "platform/core/Object.h"

class CPhysicalObject : public CObject {
 public:
  CPhysicalObject() = default;
  CPhysicalObject(int nNumber, int nCardType, int nSlot, int nPort, int nDirection)
      : m_nNumber(nNumber), m_nCardType(nCardType), m_nSlot(nSlot), m_nPort(nPort), m_nDirection(nDirection) {}
  CPhysicalObject(const CPhysicalObject& other);
  CPhysicalObject& operator=(const CPhysicalObject& other);
  ~CPhysicalObject() override;
  bool operator==(const CPhysicalObject& other) const {
    return m_nNumber == other.m_nNumber && m_nCardType == other.m_nCardType && m_nSlot == other.m_nSlot &&
           m_nPort == other.m_nPort && m_nDirection == other.m_nDirection;
  }
  bool operator!=(const CPhysicalObject& other) const { return !(*this == other); }

  int m_nNumber = -1;
  int m_nCardType = -1;
  int m_nSlot = -1;
  int m_nPort = -1;
  int m_nDirection = -1;
};
