/*
 * Builds a row object of the start-up delay list; a null name is stored as an empty string.
 */
#include "editor/ui/tielines/NX_TielineFrameStartupInfo.h"

IMPLEMENT_DYNAMIC(CNX_TielineFrameStartupInfo, CItemInfo)

CNX_TielineFrameStartupInfo::CNX_TielineFrameStartupInfo(int nItemID, int nFrameID, LPCTSTR lpszName, int nDelay)
    : CItemInfo(nItemID), m_nFrameID(nFrameID), m_strFrameName(lpszName ? lpszName : ""), m_nDelay(nDelay) {}

CNX_TielineFrameStartupInfo::~CNX_TielineFrameStartupInfo() = default;
