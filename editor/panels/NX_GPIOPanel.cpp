#include "editor/panels/NX_GPIOPanel.h"

IMPLEMENT_SERIAL(CNX_GPIOPanel, CXYControlPanel, 1)

namespace {

struct GPIModelRow {
  int model, sources, destinations, hardwareCode, deviceType;
};

constexpr GPIModelRow kGPIModels[] = {
    {21, 32, 32, 12, 0x12}, {22, 64, 64, 13, 0x13}, {23, 32, 64, 14, 0x14}, {24, 64, 32, 15, 0x15},
    {25, 32, 0, 16, 0x16},  {26, 64, 0, 17, 0x17},  {27, 0, 32, 18, 0x18},  {28, 0, 64, 19, 0x19},
};

}  // namespace

CNX_GPIOPanel::CNX_GPIOPanel() = default;
CNX_GPIOPanel::CNX_GPIOPanel(const CNX_GPIOPanel& other) : CXYControlPanel(other) {}
CNX_GPIOPanel::~CNX_GPIOPanel() = default;

CNX_GPIOPanel& CNX_GPIOPanel::operator=(const CNX_GPIOPanel& other) {
  CXYControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

int CNX_GPIOPanel::ChangeGPIModel(int nModel) {
  const int nPrevious = GetPanelModel();
  for (const GPIModelRow& row : kGPIModels) {
    if (row.model != nModel) continue;
    SetPanelModelNumber(row.model);
    SetKeyCounts(row.sources, row.destinations);
    SetHardwareCode(row.hardwareCode);
    SetDeviceType(row.deviceType);
  }
  return nPrevious;
}

void CNX_GPIOPanel::SetPanelModel(int nModel) { ChangeGPIModel(nModel); }
