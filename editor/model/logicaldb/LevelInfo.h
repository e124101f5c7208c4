// CLevelInfo: one level as the edit-levels dialog takes and gives it: its
// name, active state, number, colour, physical size and limits, and the
// size the frames use. The callers fill one record per level from the
// router image and write the edited records back.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CLevelInfo {
 public:
  CLevelInfo() = default;

  CString m_strName;
  int m_nActive = 0;
  int m_nID = 0;
  COLORREF m_color = 0;
  int m_nMaxInputs = 0;
  int m_nMaxOutputs = 0;
  int m_nInputs = 0;
  int m_nOutputs = 0;
  // The highest source (destination) number any frame uses on the level,
  // plus one.
  int m_nActualInputs = 0;
  int m_nActualOutputs = 0;

  bool operator==(const CLevelInfo& other) const = default;
};

using CLevelInfoArray = CArray<CLevelInfo, const CLevelInfo&>;
