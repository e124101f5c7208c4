/*
 * Plain value holder of three integers, which copying and comparing treat field by field; a
 * default-constructed object has -1 in all of them.
 */
#include "editor/model/tielines/NX_FrameOffsetPosition.h"

IMPLEMENT_SERIAL(CNX_FrameOffsetPosition, CObject, 1)

CNX_FrameOffsetPosition::CNX_FrameOffsetPosition() = default;

CNX_FrameOffsetPosition::CNX_FrameOffsetPosition(int nFrameID, int nLevel, int nFirstIndex)
    : m_nFrameID(nFrameID), m_nLevel(nLevel), m_nFirstIndex(nFirstIndex) {}

CNX_FrameOffsetPosition::CNX_FrameOffsetPosition(const CNX_FrameOffsetPosition& other) : CObject() { *this = other; }

CNX_FrameOffsetPosition::~CNX_FrameOffsetPosition() = default;

// Needs no self-assignment check, since it only copies integers and frees nothing.
CNX_FrameOffsetPosition& CNX_FrameOffsetPosition::operator=(const CNX_FrameOffsetPosition& other) {
  m_nFrameID = other.m_nFrameID;
  m_nLevel = other.m_nLevel;
  m_nFirstIndex = other.m_nFirstIndex;
  return *this;
}

BOOL CNX_FrameOffsetPosition::operator==(const CNX_FrameOffsetPosition& other) const {
  return m_nFrameID == other.m_nFrameID && m_nLevel == other.m_nLevel && m_nFirstIndex == other.m_nFirstIndex;
}
