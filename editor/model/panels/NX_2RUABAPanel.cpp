#include "editor/model/panels/NX_2RUABAPanel.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_2RUABAPanel, CNX_ABAPanel, 1)

CNX_2RUABAPanel::CNX_2RUABAPanel() {
  SetPanelModelNumber(37);
  SetDeviceType(0x22);
  SetCounts(48, 5);
}

CNX_2RUABAPanel::CNX_2RUABAPanel(const CNX_2RUABAPanel& other) : CNX_2RUABAPanel() {
  InitPanel();
  SetPanelModelNumber(37);
  SetDeviceType(0x22);
  SetCounts(48, 5);
  CNX_ABAPanel::SetDefaults();
  CopyFrom(other);
}

CNX_2RUABAPanel::~CNX_2RUABAPanel() = default;

CNX_2RUABAPanel& CNX_2RUABAPanel::operator=(const CNX_2RUABAPanel& other) {
  CNX_ABAPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

void CNX_2RUABAPanel::SetDefaults() {
  SetCounts(48, 5);
  CNX_ABAPanel::SetDefaults();
}

void CNX_2RUABAPanel::SerializeDevice(CArchive& ar) {
  CNX_ABAPanel::SerializeDevice(ar);
  if (ar.IsStoring()) {
    ar << WORD(1);
  } else {
    WORD wSkipped = 0;
    ar >> wSkipped;
  }
}

void CNX_2RUABAPanel::MarkDestination(int nDestination, int bOn) {
  if (bOn) {
    GetDestinationSet().SetBit(nDestination);
  } else {
    GetDestinationSet().ClearBit(nDestination);
  }
}

void CNX_2RUABAPanel::MarkSource(int nSource, int bOn) {
  if (bOn) {
    GetSourceSet().SetBit(nSource);
  } else {
    GetSourceSet().ClearBit(nSource);
  }
}
