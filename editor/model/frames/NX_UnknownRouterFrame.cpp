/*
 * Extends the router frame with the configuration a router reported, which travels through
 * assignment, comparison, display and the device-list record. The base class handles the frame
 * part first in each of these, and the reported values follow. The reported frame ID is shown and
 * compared but not stored.
 */
#include "editor/model/frames/NX_UnknownRouterFrame.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_UnknownRouterFrame, CNX_RouterFrame, 1)

CNX_UnknownRouterFrame::CNX_UnknownRouterFrame() { SetDeviceType(kTypeCode); }

CNX_UnknownRouterFrame::~CNX_UnknownRouterFrame() = default;

CNX_DownloadableDevice& CNX_UnknownRouterFrame::operator=(const CNX_DownloadableDevice& other) {
  if (!IsSameFrameType(other) || this == &other) return *this;
  AssignSameType(other);
  // The type code can be changed with SetDeviceType, so a matching code does not prove the class;
  // the cast does.
  if (const auto* pUnknown = dynamic_cast<const CNX_UnknownRouterFrame*>(&other)) m_reported = pUnknown->m_reported;
  return *this;
}

CNX_UnknownRouterFrame& CNX_UnknownRouterFrame::operator=(const CNX_UnknownRouterFrame& other) {
  // The cast selects the overload above; without it this operator would call itself without end.
  operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

BOOL CNX_UnknownRouterFrame::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pUnknown = dynamic_cast<const CNX_UnknownRouterFrame*>(&other);
  return pUnknown != nullptr && IsEqualSameType(other) && m_reported == pUnknown->m_reported;
}

void CNX_UnknownRouterFrame::SetReportedConfiguration(int nFrameID, int nLevel, int nInputs, int nOutputs,
                                                      int nFirstInput, int nFirstOutput) {
  m_reported = {nFrameID, nLevel, nInputs, nOutputs, nFirstInput, nFirstOutput};
}

DeviceInfo& CNX_UnknownRouterFrame::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = 23;
  if (m_reported.nFrameID == -1) {
    info.strNumber = " ";
  } else {
    info.strNumber.Format("%3d", m_reported.nFrameID);
  }
  return info;
}

void CNX_UnknownRouterFrame::SerializeDevice(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kUnknownSchema;
    CNX_RouterFrame::SerializeDevice(ar);
    // Each value is cut to 16 bits, so -1 would read back as 65535.
    ar << static_cast<WORD>(m_reported.nLevel) << static_cast<WORD>(m_reported.nFirstInput)
       << static_cast<WORD>(m_reported.nFirstOutput) << static_cast<WORD>(m_reported.nInputs)
       << static_cast<WORD>(m_reported.nOutputs);
    return;
  }
  WORD wSchema = 0;
  // A refused schema returns before m_reported is touched.
  if (!ReadSchema16(ar, wSchema, 1, kUnknownSchema, "CNX_UnknownRouterFrame")) return;
  CNX_RouterFrame::SerializeDevice(ar);
  // Cleared for schema 1 too, while its other reported values stay as they were.
  m_reported.nFrameID = -1;
  if (wSchema < 2) return;
  WORD wLevel = 0, wFirstInput = 0, wFirstOutput = 0, wInputs = 0, wOutputs = 0;
  ar >> wLevel >> wFirstInput >> wFirstOutput >> wInputs >> wOutputs;
  m_reported.nLevel = wLevel;
  m_reported.nFirstInput = wFirstInput;
  m_reported.nFirstOutput = wFirstOutput;
  m_reported.nInputs = wInputs;
  m_reported.nOutputs = wOutputs;
}
