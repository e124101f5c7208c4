/*
 * Gives the placeholder its identity numbers on top of the XY panel base, which does the copying;
 * Edit opens no editor and only reports a message.
 */
#include "editor/model/panels/NX_UnkownDevice.h"

#include "editor/base/support/NX_EditorContext.h"

IMPLEMENT_SERIAL(CNX_UnkownDevice, CXYControlPanel, 1)

CNX_UnkownDevice::CNX_UnkownDevice() {
  SetPanelModelNumber(40);
  SetHardwareCode(24);
  SetDeviceType(0x1A);
}

CNX_UnkownDevice::CNX_UnkownDevice(const CNX_UnkownDevice& other) : CXYControlPanel(other) {}

CNX_UnkownDevice::~CNX_UnkownDevice() = default;

CNX_UnkownDevice& CNX_UnkownDevice::operator=(const CNX_UnkownDevice& other) {
  // The cast selects the overload for CNX_DownloadableDevice; this class adds no members to copy.
  CXYControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

void CNX_UnkownDevice::Edit(CWnd*) {
  GetEditorContext().ReportMessage(
      "This device was made after the current version of Tessaline. Please, contact your Norvex representative to get "
      "the latest version of Tessaline.",
      CNX_EditorContext::kInformation);
}
