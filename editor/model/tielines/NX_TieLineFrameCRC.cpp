/*
 * Holds two checksums for one frame, and HasChanged compares them. A new entry has only the build
 * value, so its answer has meaning once the commit value is set: build 5 with the initial commit 0
 * already reads as changed.
 */
#include "editor/model/tielines/NX_TieLineFrameCRC.h"

IMPLEMENT_SERIAL(CNX_TieLineFrameCRC, CItemInfo, 1)

CNX_TieLineFrameCRC::CNX_TieLineFrameCRC() = default;

CNX_TieLineFrameCRC::CNX_TieLineFrameCRC(int nFrameID, WORD wBuildChecksum)
    : m_nFrameID(nFrameID), m_wBuild(wBuildChecksum) {}

CNX_TieLineFrameCRC::CNX_TieLineFrameCRC(const CNX_TieLineFrameCRC& other)
    : CItemInfo(other), m_nFrameID(other.m_nFrameID), m_wBuild(other.m_wBuild), m_wCommit(other.m_wCommit) {}

CNX_TieLineFrameCRC::~CNX_TieLineFrameCRC() = default;

CNX_TieLineFrameCRC& CNX_TieLineFrameCRC::operator=(const CNX_TieLineFrameCRC& other) {
  // Of the base part, assignment takes over the ID only.
  m_nID = other.m_nID;
  m_nFrameID = other.m_nFrameID;
  m_wBuild = other.m_wBuild;
  m_wCommit = other.m_wCommit;
  return *this;
}

BOOL CNX_TieLineFrameCRC::operator==(const CNX_TieLineFrameCRC& other) const {
  return m_nID == other.m_nID && m_nFrameID == other.m_nFrameID && m_wBuild == other.m_wBuild &&
         m_wCommit == other.m_wCommit;
}
