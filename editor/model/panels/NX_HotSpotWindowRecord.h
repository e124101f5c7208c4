// CNX_HotSpotWindowRecord: the stored form of a hot-spot window (the
// device pictures keep it inside their own records), read whole before the
// window takes any of it.
//
// Record (little-endian): w16 schema 1 | w16 path length n | n path bytes |
// the picture area's record | the hot-spot list's record | w16 edit mode |
// w16 paint notification | u32 selection colour | w16 pen width | w16
// margin. Another schema reads nothing more; a path longer than 263
// characters is read whole and cut.
#pragma once

#include "editor/model/panels/NX_HotSpotList.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "platform/core/String.h"

class CArchive;

class CNX_HotSpotWindowRecord {
 public:
  CNX_HotSpotWindowRecord();
  // Stores, or reads; reading answers FALSE for a schema it does not accept.
  BOOL Serialize(CArchive& ar);

  CString m_strPath;
  CNX_RelativeRect m_area;
  CNX_HotSpotList m_hotSpots;
  BOOL m_bEditMode = FALSE;
  BOOL m_bPaintNotify = FALSE;
  DWORD m_dwSelectionColor = 0;
  int m_nPenWidth = 1;
  int m_nMargin = 0;
};
