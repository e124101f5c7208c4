/*
 * Thin wrapper that passes copying and comparing on to its owned table, so this class keeps no
 * state of its own beside m_positions.
 */
#include "editor/model/tielines/NX_FrameOffsetPositionList.h"

IMPLEMENT_SERIAL(CNX_FrameOffsetPositionList, CObject, 1)

CNX_FrameOffsetPositionList::CNX_FrameOffsetPositionList() = default;

CNX_FrameOffsetPositionList::CNX_FrameOffsetPositionList(const CNX_FrameOffsetPositionList& other)
    : CObject(), m_positions(other.m_positions) {}

CNX_FrameOffsetPositionList::~CNX_FrameOffsetPositionList() = default;

CNX_FrameOffsetPositionList& CNX_FrameOffsetPositionList::operator=(const CNX_FrameOffsetPositionList& other) {
  m_positions = other.m_positions;
  return *this;
}

// The result rests entirely on the table's own IsEqual.
BOOL CNX_FrameOffsetPositionList::operator==(const CNX_FrameOffsetPositionList& other) const {
  return m_positions.IsEqual(other.m_positions);
}
