// CNX_MorvessaSourceTiming: one row of a Morvessa frame's clean-switch
// timing list: the timing state of one matrix input as the frame reports
// it. Negative times and values other than 0 and 1 mean "not known"; the
// row is kept by the page that reads the frame and is never stored.
#pragma once

#include "editor/widgets/ItemInfo.h"

class CNX_MorvessaSourceTiming : public CItemInfo {
 public:
  CNX_MorvessaSourceTiming() = default;
  CNX_MorvessaSourceTiming(const CNX_MorvessaSourceTiming& other);
  CNX_MorvessaSourceTiming& operator=(const CNX_MorvessaSourceTiming& other) { return Assign(other); }

  // The item ID and all eight fields.
  CNX_MorvessaSourceTiming& Assign(const CNX_MorvessaSourceTiming& other);
  BOOL IsEqual(const CNX_MorvessaSourceTiming& other) const;
  BOOL operator==(const CNX_MorvessaSourceTiming& other) const { return IsEqual(other); }
  BOOL operator!=(const CNX_MorvessaSourceTiming& other) const { return !IsEqual(other); }

  // The matrix input (0-based).
  int m_nSourceIndex = -1;
  int m_nVerticalTime = -1;
  int m_nHorizontalTime = -1;
  // 1 in time, 0 not.
  int m_nInTime = -1;
  // 1 present, 0 lost.
  int m_nSignal = -1;
  // 1: the input takes part in auto timing.
  int m_nIncluded = 1;
  // The component's level and the input within the level (0-based).
  int m_nLevel = -1;
  int m_nLevelInput = -1;
};
