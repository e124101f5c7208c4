#include "editor/model/frames/NX_Marl16Frame.h"

IMPLEMENT_SERIAL(CNX_Marl16Frame, CNX_RouterFrame, 1)

CNX_Marl16Frame::CNX_Marl16Frame() {
  SetDeviceType(kTypeCode);
}

CNX_Marl16Frame::~CNX_Marl16Frame() = default;

void CNX_Marl16Frame::Serialize(CArchive& ar) { SerializeWrapped(ar, "CNX_Marl16Frame"); }

DeviceInfo& CNX_Marl16Frame::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = 19;
  return info;
}
