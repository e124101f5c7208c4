/*
 * Moves the settings of a hot-spot window between an archive and plain public members. Serialize
 * reads the path, picture area, hot spots and display settings in the order it writes them. An
 * unaccepted schema answers FALSE before any member has changed; after that the members are filled
 * as the reading goes on.
 */
#include "editor/model/panels/NX_HotSpotWindowRecord.h"

#include <vector>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/LocalPath.h"

CNX_HotSpotWindowRecord::CNX_HotSpotWindowRecord() : m_area(0.1, 0.1, 0.9, 0.9) {}

BOOL CNX_HotSpotWindowRecord::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_strPath.GetLength());
    ar.Write(m_strPath.GetString(), static_cast<UINT>(m_strPath.GetLength()));
    m_area.Serialize(ar);
    m_hotSpots.Serialize(ar);
    ar << static_cast<WORD>(m_bEditMode) << static_cast<WORD>(m_bPaintNotify) << m_dwSelectionColor
       << static_cast<WORD>(m_nPenWidth) << static_cast<WORD>(m_nMargin);
    return TRUE;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_HotSpotManager")) return FALSE;
  WORD length = 0;
  ar >> length;
  // The length is checked before that many bytes are allocated.
  ar.CheckCount(length, 1);
  std::vector<char> path(length);
  if (length) ar.EnsureRead(path.data(), length);
  m_strPath = CString(path.data(), static_cast<int>(path.size()));
  // A cut path would name another picture: one longer than the system opens names none.
  if (m_strPath.GetLength() > MaxLocalPathLength()) m_strPath.Empty();
  // The path's bytes are consumed even when the path is dropped, so the area's record starts in
  // the right place.
  m_area.Serialize(ar);
  m_hotSpots.Serialize(ar);
  WORD edit = 0, notify = 0, width = 0, margin = 0;
  ar >> edit >> notify >> m_dwSelectionColor >> width >> margin;
  m_bEditMode = edit ? TRUE : FALSE;
  m_bPaintNotify = notify ? TRUE : FALSE;
  m_nPenWidth = width;
  m_nMargin = margin;
  return TRUE;
}
