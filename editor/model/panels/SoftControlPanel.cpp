#include "editor/model/panels/SoftControlPanel.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CSoftControlPanel, CControlPanel, 1)

CSoftControlPanel::CSoftControlPanel() { SetDeviceType(0); }

CSoftControlPanel::CSoftControlPanel(const CSoftControlPanel& other) : CControlPanel(other) {}

CSoftControlPanel::~CSoftControlPanel() = default;

CNX_DownloadableDevice& CSoftControlPanel::operator=(const CNX_DownloadableDevice& other) {
  const auto* pPanel = dynamic_cast<const CControlPanel*>(&other);
  if (pPanel != nullptr && pPanel != this && IsSameClassAs(other)) CopyPanelData(*pPanel);
  return *this;
}

CSoftControlPanel& CSoftControlPanel::operator=(const CSoftControlPanel& other) {
  CSoftControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

void CSoftControlPanel::SerializeVersionWord(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSoftVersion;
  } else {
    WORD wVersion = 0;
    ar >> wVersion;
  }
}

void CSoftControlPanel::SerializeDeviceID(CArchive& ar) { SerializePanel(ar); }

void CSoftControlPanel::SerializeDevice(CArchive& ar) {
  CControlPanel::SerializeDevice(ar);
  SerializeVersionWord(ar);
}
