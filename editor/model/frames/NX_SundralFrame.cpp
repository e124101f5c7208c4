/*
 * Makes the base router frame a 0-configured Sundral model: Serialize wraps its record, and nKind
 * becomes 19 even with partitioned matrices.
 */
#include "editor/model/frames/NX_SundralFrame.h"

IMPLEMENT_SERIAL(CNX_SundralFrame, CNX_RouterFrame, 1)

CNX_SundralFrame::CNX_SundralFrame() {
  SetDeviceType(kTypeCode);
}

CNX_SundralFrame::~CNX_SundralFrame() = default;

void CNX_SundralFrame::Serialize(CArchive& ar) { SerializeWrapped(ar, "CNX_SundralFrame"); }

DeviceInfo& CNX_SundralFrame::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = 19;
  return info;
}
