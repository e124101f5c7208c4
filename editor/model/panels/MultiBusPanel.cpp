/*
 * Gives the soft control panel its own device type and model number, hands copying and assignment
 * to the base, and stores one version word after the base's record.
 */
#include "editor/model/panels/MultiBusPanel.h"

IMPLEMENT_SERIAL(CMultiBusPanel, CSoftControlPanel, 1)

CMultiBusPanel::CMultiBusPanel() {
  SetDeviceType(0x1D);
  SetPanelModelNumber(32);
}

CMultiBusPanel::CMultiBusPanel(const CMultiBusPanel& other) : CSoftControlPanel(other) {}

CMultiBusPanel::~CMultiBusPanel() = default;

CMultiBusPanel& CMultiBusPanel::operator=(const CMultiBusPanel& other) {
  CSoftControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

void CMultiBusPanel::SerializeDevice(CArchive& ar) {
  CSoftControlPanel::SerializeDevice(ar);
  SerializeVersionWord(ar);
}
