#include "editor/model/panels/SingleBusPanel.h"

IMPLEMENT_SERIAL(CSingleBusPanel, CSoftControlPanel, 1)

CSingleBusPanel::CSingleBusPanel() {
  SetDeviceType(0x1C);
  SetPanelModelNumber(31);
}

CSingleBusPanel::CSingleBusPanel(const CSingleBusPanel& other) : CSoftControlPanel(other) {}

CSingleBusPanel::~CSingleBusPanel() = default;

CSingleBusPanel& CSingleBusPanel::operator=(const CSingleBusPanel& other) {
  CSoftControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

void CSingleBusPanel::SerializeDevice(CArchive& ar) {
  CSoftControlPanel::SerializeDevice(ar);
  SerializeVersionWord(ar);
}
