/*
 * Sets the Tornel type code, wraps the record in Serialize and shows 25 instead of 19 once any
 * configured matrix is partitioned.
 */
#include "editor/model/frames/NX_TornelFrame.h"

IMPLEMENT_SERIAL(CNX_TornelFrame, CNX_RouterFrame, 1)

CNX_TornelFrame::CNX_TornelFrame() {
  SetDeviceType(kTypeCode);
}

CNX_TornelFrame::~CNX_TornelFrame() = default;

void CNX_TornelFrame::Serialize(CArchive& ar) { SerializeWrapped(ar, "CNX_TornelFrame"); }

DeviceInfo& CNX_TornelFrame::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = HasPartitionedMatrix() ? 25 : 19;
  return info;
}
