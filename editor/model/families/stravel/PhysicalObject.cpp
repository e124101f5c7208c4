/*
 * Copies a physical input or output field by field, with the CObject base default-constructed. A
 * new field has to be added to both copy members here and to operator== in the header.
 */
#include "editor/model/families/stravel/PhysicalObject.h"

CPhysicalObject::CPhysicalObject(const CPhysicalObject& other)
    : CObject(),
      m_nNumber(other.m_nNumber),
      m_nCardType(other.m_nCardType),
      m_nSlot(other.m_nSlot),
      m_nPort(other.m_nPort),
      m_nDirection(other.m_nDirection) {}

CPhysicalObject& CPhysicalObject::operator=(const CPhysicalObject& other) {
  m_nNumber = other.m_nNumber;
  m_nCardType = other.m_nCardType;
  m_nSlot = other.m_nSlot;
  m_nPort = other.m_nPort;
  m_nDirection = other.m_nDirection;
  return *this;
}

CPhysicalObject::~CPhysicalObject() = default;
