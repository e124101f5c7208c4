// CNX_OutOfRangeMatrix: a report row the Morvessa poll makes for a
// component whose level or offsets lie outside what the logical database
// can address: the frame, its device type, the matrix and component, the
// level and offsets the component asks for, and one further number. A new
// row has device type 0x1A, every number -1 and the extra value 0.
#pragma once

#include "editor/widgets/ItemInfo.h"

class CNX_OutOfRangeMatrix : public CItemInfo {
  DECLARE_SERIAL(CNX_OutOfRangeMatrix)
 public:
  CNX_OutOfRangeMatrix();
  CNX_OutOfRangeMatrix(const CNX_OutOfRangeMatrix& other);
  ~CNX_OutOfRangeMatrix() override;

  CItemInfo& operator=(const CItemInfo& other) override;
  BOOL operator==(const CItemInfo& other) const override;
  BOOL operator!=(const CItemInfo& other) const override { return !operator==(other); }
  virtual CNX_OutOfRangeMatrix& operator=(const CNX_OutOfRangeMatrix& other);
  virtual BOOL operator==(const CNX_OutOfRangeMatrix& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_OutOfRangeMatrix& other) const { return !IsEqual(other); }

  void Copy(const CNX_OutOfRangeMatrix& other);
  BOOL IsEqual(const CNX_OutOfRangeMatrix& other) const;

  int m_nFrameID = -1;
  int m_nDeviceType = 0x1A;
  int m_nMatrixID = -1;
  int m_nComponentID = -1;
  int m_nLevel = -1;
  int m_nSourceOffset = -1;
  int m_nDestinationOffset = -1;
  int m_nExtra = 0;
};
