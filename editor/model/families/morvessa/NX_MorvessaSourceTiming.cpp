/*
 * Copies and compares timing rows field by field. The copy constructor and the assignment operator
 * both end in Assign, and both comparison operators end in IsEqual, so a new field has to go into
 * both lists, or copies drop it and changes go unnoticed.
 */
#include "editor/model/families/morvessa/NX_MorvessaSourceTiming.h"

CNX_MorvessaSourceTiming::CNX_MorvessaSourceTiming(const CNX_MorvessaSourceTiming& other) : CItemInfo(other) {
  Assign(other);
}

CNX_MorvessaSourceTiming& CNX_MorvessaSourceTiming::Assign(const CNX_MorvessaSourceTiming& other) {
  // Of the base's state, assignment carries over the ID alone.
  m_nID = other.m_nID;
  m_nSourceIndex = other.m_nSourceIndex;
  m_nVerticalTime = other.m_nVerticalTime;
  m_nHorizontalTime = other.m_nHorizontalTime;
  m_nInTime = other.m_nInTime;
  m_nSignal = other.m_nSignal;
  m_nIncluded = other.m_nIncluded;
  m_nLevel = other.m_nLevel;
  m_nLevelInput = other.m_nLevelInput;
  return *this;
}

BOOL CNX_MorvessaSourceTiming::IsEqual(const CNX_MorvessaSourceTiming& other) const {
  return m_nID == other.m_nID && m_nSourceIndex == other.m_nSourceIndex && m_nVerticalTime == other.m_nVerticalTime &&
                 m_nHorizontalTime == other.m_nHorizontalTime && m_nInTime == other.m_nInTime &&
                 m_nSignal == other.m_nSignal && m_nIncluded == other.m_nIncluded && m_nLevel == other.m_nLevel &&
                 m_nLevelInput == other.m_nLevelInput
             ? TRUE
             : FALSE;
}
